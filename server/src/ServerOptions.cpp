/*
 * Turns the command line into a ServerConfig and, where one is given, an operator command.
 * ParseCommandLine takes the database from the environment, then reads the arguments from left to
 * right, so a later option overrides an earlier one. Options with a value are looked up in a table
 * of setters that check the text and write to the configuration.
 */
#include "ServerOptions.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

namespace hexpop::server {

namespace {

double Number(const std::string& option, const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "10s" leaves end at the s and is
    // refused. Empty text needs its own test, since end would then point at the terminator and the
    // value would be 0.
    if (text.empty() || *end != '\0' || value < 0) throw std::invalid_argument(option + " needs a number ≥ 0");
    return value;
}

int Whole(const std::string& option, const std::string& text) {
    const double value = Number(option, text);
    // The cast drops the fraction: 2.5 becomes 2, differs and is refused. 0 passes that test and
    // fails the second.
    if (value != static_cast<int>(value) || value < 1)
        throw std::invalid_argument(option + " needs a whole number ≥ 1");
    return static_cast<int>(value);
}

void SetListen(ServerConfig& config, const std::string& text) {
    // The last colon is the separator, because an IPv6 address holds colons itself: [::1]:8787
    // splits into [::1] and 8787.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("--listen needs ADDRESS:PORT");
    config.m_Host = text.substr(0, colon);
    // Takes the brackets off an IPv6 address, so [::1] is stored as ::1.
    if (config.m_Host.size() > 2 && config.m_Host.front() == '[')
        config.m_Host = config.m_Host.substr(1, config.m_Host.size() - 2);
    // Number rather than Whole, since port 0 is valid and asks for any free port.
    const double port = Number("--listen", text.substr(colon + 1));
    // The range is tested first, as casting a double that does not fit an int is undefined.
    if (port > 65535 || port != static_cast<int>(port)) throw std::invalid_argument("--listen needs a port 0-65535");
    config.m_Port = static_cast<int>(port);
}

using Setter = std::function<void(ServerConfig&, const std::string&)>;

const std::map<std::string, Setter>& ValueOptions() {
    // Built once, on the first call, and shared by later ones.
    static const std::map<std::string, Setter> options = {
        {"--listen", SetListen},
        {"--database", [](ServerConfig& c, const std::string& v) { c.m_Database = v; }},
        {"--threads", [](ServerConfig& c, const std::string& v) { c.m_Http.m_Threads = Whole("--threads", v); }},
        {"--db-connections",
         [](ServerConfig& c, const std::string& v) { c.m_DbConnections = Whole("--db-connections", v); }},
        {"--request-timeout",
         [](ServerConfig& c, const std::string& v) {
             // Converted after parsing, so fractions of a second count: 0.5 gives 500 ms.
             c.m_Http.m_RequestTimeoutMs = static_cast<int>(Number("--request-timeout", v) * 1000);
         }},
        {"--token-lifetime",
         [](ServerConfig& c, const std::string& v) {
             c.m_TokenLifetime = static_cast<int64_t>(Number("--token-lifetime", v) * kMicrosPerSecond);
         }},
        {"--address-rate",
         [](ServerConfig& c, const std::string& v) {
             // The burst is derived from the rate, so it cannot be set by itself: 50 a second
             // allows 100 at once.
             c.m_Api.m_AddressRate = Number("--address-rate", v);
             c.m_Api.m_AddressBurst = 2 * c.m_Api.m_AddressRate;
         }},
        {"--uid-rate",
         [](ServerConfig& c, const std::string& v) {
             c.m_Api.m_UidRate = Number("--uid-rate", v);
             c.m_Api.m_UidBurst = 2 * c.m_Api.m_UidRate;
         }},
        {"--password-rate",
         [](ServerConfig& c, const std::string& v) {
             c.m_Api.m_PasswordRate = Number("--password-rate", v);
             // The factor is 10 here, not 2, so that a low rate still leaves room for several
             // tries in a row: 0.5 a second gives a burst of 5.
             c.m_Api.m_PasswordBurst = 10 * c.m_Api.m_PasswordRate;
         }},
    };
    return options;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    // A variable that is set but empty counts as unset. It is read before the loop so that
    // --database overrides it.
    if (const char* database = std::getenv("HEXPOP_DATABASE"); database && *database) {
        line.m_Config.m_Database = database;
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a bad option later in the line still throws.
            line.m_Help = true;
        } else if (arg == "--access-log") {
            line.m_Config.m_Api.m_AccessLog = true;
        } else if (arg == "--trust-forwarded-for") {
            line.m_Config.m_Api.m_TrustForwardedFor = true;
        } else if (auto it = ValueOptions().find(arg); it != ValueOptions().end()) {
            if (i + 1 >= args.size()) throw std::invalid_argument(arg + " needs a value");
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with --, and ++i keeps the loop from reading it again.
            it->second(line.m_Config, args[++i]);
        } else if (arg.rfind("--", 0) == 0) {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            // The first plain word ends the options. It and all that follows go to the command
            // unparsed, so options have to come before it.
            line.m_Command.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
    }
    // Left until the end because DefaultDatabase may create a folder, which a line that names its
    // database does not need.
    if (line.m_Config.m_Database.empty()) line.m_Config.m_Database = DefaultDatabase();
    return line;
}

std::string DefaultDatabase() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/hexpop/server.db; without
    // it, HOME=/home/me gives /home/me/.local/share/hexpop/server.db, and with neither the path
    // starts at the current folder.
    fs::path folder = xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".local" / "share";
    folder /= "hexpop";
    std::error_code error;
    // The mode is set only on a folder missing until now; an existing one keeps its own. Errors go
    // into `error` instead of being thrown, and the path is returned either way.
    if (!fs::exists(folder, error)) {
        fs::create_directories(folder, error);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    }
    return (folder / "server.db").string();
}

std::string UsageText() {
    // The defaults are typed out in this text, so a change in ServerConfig has to be repeated
    // here: its token lifetime of 30 * 24 * 3600 seconds appears as 2592000.
    return R"(usage: hexpop-server [OPTIONS]                 serve (default: SQLite in the data folder, 127.0.0.1:8787)
       hexpop-server [--database D] config set KEY VALUE
       hexpop-server [--database D] config show
       hexpop-server [--database D] events count
       hexpop-server [--database D] events tail [N]
       hexpop-server [--database D] leaderboard show
       hexpop-server [--database D] user show UID

options:
  --listen ADDRESS:PORT   where to listen (default 127.0.0.1:8787; port 0 picks a free port)
  --database PATH|URI     a SQLite file, or postgresql://USER@HOST:PORT/DB (the password in
                          PGPASSWORD or ~/.pgpass); default $HEXPOP_DATABASE, else
                          $XDG_DATA_HOME/hexpop/server.db or ~/.local/share/hexpop/server.db
  --threads N             connections served at once (128)
  --db-connections N      PostgreSQL connections (16)
  --request-timeout S     seconds a whole request may take to arrive (10)
  --token-lifetime S      seconds a sign-in token stays valid (2592000, 30 days)
  --address-rate N        requests a second per client address, burst 2N (100; 0 = off)
  --uid-rate N            requests a second per player, burst 2N (20; 0 = off)
  --password-rate N       register/login attempts a second per address, burst 10N (1)
  --trust-forwarded-for   behind a reverse proxy on this machine: rate-limit by X-Forwarded-For
  --access-log            one line per request on standard error (never tokens or bodies)
)";
}

}  // namespace hexpop::server
