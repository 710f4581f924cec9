/*
 * Sets up a temporary PostgreSQL cluster by running PostgreSQL's own command-line programs as
 * children. The constructor makes the folder, hands it to the account the programs run as, runs
 * initdb and calls Start; CreateDatabase needs the server running. Commands go through Run and
 * AsOwner, which give them the same user, CPUs, password and log, and turn a non-zero exit status
 * into an exception that carries the logs.
 */
#include "PrivatePostgres.h"

#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace hexpop::support {

namespace fs = std::filesystem;

namespace {

std::string RandomHex(size_t length) {
    std::random_device device;
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) text.push_back(digits[device() % 16]);
    return text;
}

// Null when this process is not root or the account does not exist; callers then leave owner and
// user as they are.
const passwd* Nobody() { return getuid() == 0 ? getpwnam("nobody") : nullptr; }

}  // namespace

std::string PostgresBinFolder() {
    if (const char* given = std::getenv("HEXPOP_PG_BIN"); given && *given) return given;
    std::string best;
    int bestVersion = 0;
    std::error_code error;
    // With an error_code, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        // Versions compare as numbers, so 16 beats 9, which text order would reverse. A name that
        // does not start with a number gives 0 and is passed over.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && fs::exists(entry.path() / "bin" / "initdb")) {
            bestVersion = version;
            best = (entry.path() / "bin").string();
        }
    }
    return best;
}

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address asks the kernel for a free port; getsockname then reads which
    // one it chose.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

PrivatePostgres::PrivatePostgres(const PostgresOptions& options)
    : m_Options(options),
      m_Bin(PostgresBinFolder()),
      m_Password(RandomHex(32)) {
    if (m_Bin.empty()) throw std::runtime_error("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
    char folder[] = "/tmp/hexpop-pg-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("cannot make a temporary folder");
    m_Folder = folder;
    const std::string passwordFile = m_Folder + "/password";
    std::ofstream(passwordFile) << m_Password << "\n";
    // mkdtemp opens the folder to its owner only, so initdb running as another user could not
    // enter it without this change of owner.
    if (const passwd* user = Nobody()) {
        chown(m_Folder.c_str(), user->pw_uid, user->pw_gid);
        chown(passwordFile.c_str(), user->pw_uid, user->pw_gid);
    }
    fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    // The password travels in a file so that it does not appear among the arguments; initdb is its
    // one reader, so the file goes right afterwards.
    Run({m_Bin + "/initdb", "-D", m_Folder + "/data", "-U", "hexpop", "-A", "scram-sha-256", "--pwfile=" + passwordFile,
         "-N", "-E", "UTF8", "--locale=C"},
        "initdb");
    fs::remove(passwordFile);
    Start();
}

PrivatePostgres::~PrivatePostgres() {
    // Stop throws when pg_ctl fails, and an exception leaving a destructor would end the program.
    try {
        Stop();
    } catch (const std::exception&) {
        // Still gone with the folder below; nothing to report from here.
    }
    std::error_code error;
    fs::remove_all(m_Folder, error);
}

std::string PrivatePostgres::Uri(const std::string& database) const {
    return "postgresql://hexpop@127.0.0.1:" + std::to_string(m_Port) + "/" + database;
}

ChildOptions PrivatePostgres::AsOwner(std::vector<std::string> argv) const {
    ChildOptions child;
    child.m_Argv = std::move(argv);
    child.m_Cpus = m_Options.m_Cpus;
    child.m_OutputFile = m_Folder + "/commands.log";
    // The password lets createdb sign in without a prompt.
    child.m_Environment = {"LC_ALL=C", "PGPASSWORD=" + m_Password};
    if (const passwd* user = Nobody()) {
        child.m_User = user->pw_uid;
        child.m_Group = user->pw_gid;
    }
    return child;
}

void PrivatePostgres::Run(std::vector<std::string> argv, const std::string& what) const {
    if (RunToEnd(AsOwner(std::move(argv))) != 0) {
        throw std::runtime_error("PostgreSQL " + what + " failed:\n" + ReadTextFile(m_Folder + "/commands.log") +
                                 ReadTextFile(m_Folder + "/server.log"));
    }
}

std::vector<std::string> PrivatePostgres::PgCtl(const std::string& action) const {
    // -w makes pg_ctl wait, for up to 60 seconds, until the server is up or down, so callers can
    // go on as soon as Run returns.
    return {m_Bin + "/pg_ctl", action, "-D", m_Folder + "/data", "-w", "-t", "60", "-l", m_Folder + "/server.log"};
}

void PrivatePostgres::Start() {
    const bool restart = m_Port != 0;  // a restart keeps its port: clients hold its address
    for (int attempt = 0;; ++attempt) {
        if (!restart) m_Port = FreeLoopbackPort();
        std::vector<std::string> argv = PgCtl("start");
        argv.push_back("-o");
        argv.push_back("-p " + std::to_string(m_Port) +
                       " -c listen_addresses=127.0.0.1 -c unix_socket_directories='' -c max_connections=200" +
                       (m_Options.m_Durable ? "" : " -c fsync=off -c synchronous_commit=off"));
        try {
            Run(argv, "start");
            m_Running = true;
            return;
        } catch (const std::runtime_error&) {
            // A restart gets one try; a first start gets five (attempts 0 to 4), each on a newly
            // chosen port.
            if (restart || attempt == 4) throw;  // the port was taken meanwhile: try another
        }
    }
}

void PrivatePostgres::Stop() {
    if (!m_Running) return;
    std::vector<std::string> argv = PgCtl("stop");
    // The fast mode ends open sessions instead of waiting for clients to leave.
    argv.insert(argv.end(), {"-m", "fast"});
    // Cleared before the command runs, so the destructor does not repeat a stop that has failed.
    m_Running = false;
    Run(argv, "stop");
}

void PrivatePostgres::CreateDatabase(const std::string& name) {
    Run({m_Bin + "/createdb", "-h", "127.0.0.1", "-p", std::to_string(m_Port), "-U", "hexpop", name}, "createdb");
}

}  // namespace hexpop::support
