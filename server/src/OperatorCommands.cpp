/*
 * Looks up one operator command in a table and runs it against the store. RunOperatorCommand joins
 * the first two words into a key, finds the entry from Commands(), checks the word count and only
 * then calls the handler, so handlers may index into `args` without checks of their own. A handler
 * writes its result to `out` and returns 0. ApiError and std::invalid_argument thrown on the way
 * become a line on `err` and status 2.
 */
#include "OperatorCommands.h"

#include <ctime>
#include <functional>
#include <map>

#include "Leaderboard.h"
#include "RemoteConfig.h"
#include "ServerError.h"
#include "TreeJson.h"

namespace hexpop::server {

namespace {

using Args = std::vector<std::string>;

// The division drops the fraction of a second, so 1,500,000 micros gives 1970-01-01T00:00:01Z.
// gmtime_r fills the local `utc` instead of a buffer shared between threads.
std::string UtcText(int64_t micros) {
    const std::time_t seconds = static_cast<std::time_t>(micros / kMicrosPerSecond);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

int ConfigSet(Storage& storage, const Args& args, std::ostream& out) {
    // If Set throws, the confirmation below is not printed.
    RemoteConfig::Set(storage, args[2], args[3]);
    out << "set " << args[2] << "\n";
    return 0;
}

int ConfigShow(Storage& storage, const Args&, std::ostream& out) {
    RemoteConfig config(storage, SystemMicros, 0);
    out << config.Current()->m_Json << "\n";
    return 0;
}

int EventsCount(Storage& storage, const Args&, std::ostream& out) {
    out << storage.CountEvents() << "\n";
    return 0;
}

int EventsTail(Storage& storage, const Args& args, std::ostream& out) {
    // Without a count, 20 events are shown. stoi throws std::invalid_argument for text that is no
    // number, which RunOperatorCommand reports; 0 or -3 is raised to 1 below.
    const int count = args.size() > 2 ? std::stoi(args[2]) : 20;
    for (const StoredEvent& stored : storage.LatestEvents(count < 1 ? 1 : count)) {
        // The final `false` stops parse from throwing, so params that are not valid JSON do not
        // end the listing.
        Json line{{"received", UtcText(stored.m_ReceivedAt)},
                  {"uid", stored.m_Uid},
                  {"id", stored.m_Event.m_EventId},
                  {"name", stored.m_Event.m_Name},
                  {"time", stored.m_Event.m_ClientTime},
                  {"params", Json::parse(stored.m_Event.m_Params, nullptr, false)}};
        out << Compact(line) << "\n";
    }
    return 0;
}

int LeaderboardShow(Storage& storage, const Args&, std::ostream& out) {
    int rank = 0;
    for (const LeaderboardRow& row : storage.TopLevels(kLeaderboardSize)) {
        // The rank is the position in the list, so two rows on the same level still get different
        // ranks.
        out << ++rank << "\t" << row.m_Level << "\t" << row.m_Uid << "\t" << row.m_Name << "\t"
            << UtcText(row.m_ReachedAt) << "\n";
    }
    return 0;
}

int UserShow(Storage& storage, const Args& args, std::ostream& out) {
    const std::string& uid = args[2];
    // These are three separate reads, and each may find nothing while the others do.
    const std::optional<Account> account = storage.FindAccount(uid);
    const std::optional<StoredValue> profile = storage.GetProfile(uid);
    const std::optional<LeaderboardRow> row = storage.FindLeaderboardRow(uid);
    out << "uid: " << uid << "\n";
    out << "account: " << (account ? account->m_Name : "(none: a device player, or no such uid)") << "\n";
    out << "profile: " << (profile ? profile->m_Text : "null") << "\n";
    out << "leaderboard: ";
    if (row) out << "level " << row->m_Level << " as " << row->m_Name << ", reached " << UtcText(row->m_ReachedAt);
    else out << "none";
    out << "\n";
    return 0;
}

struct Command {
    // Both limits count the two words of the name: "config set" needs 4, the name plus a key and a
    // value.
    size_t m_MinArgs;
    size_t m_MaxArgs;
    std::function<int(Storage&, const Args&, std::ostream&)> m_Run;
};

const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"config set", {4, 4, ConfigSet}},
        {"config show", {2, 2, ConfigShow}},
        {"events count", {2, 2, EventsCount}},
        {"events tail", {2, 3, EventsTail}},
        {"leaderboard show", {2, 2, LeaderboardShow}},
        {"user show", {3, 3, UserShow}},
    };
    return commands;
}

}  // namespace

int RunOperatorCommand(Storage& storage, const Args& command, std::ostream& out, std::ostream& err) {
    // A single word is kept as it is; it matches no two-word key but still appears in the error
    // message.
    const std::string name = command.size() >= 2 ? command[0] + " " + command[1] : (command.empty() ? "" : command[0]);
    auto it = Commands().find(name);
    // The end() test must come first, because the other two read through `it`.
    if (it == Commands().end() || command.size() < it->second.m_MinArgs || command.size() > it->second.m_MaxArgs) {
        err << "hexpop-server: unknown or incomplete command \"" << name << "\" (see --help)\n";
        return 2;
    }
    try {
        return it->second.m_Run(storage, command, out);
    } catch (const ApiError& e) {
        err << "hexpop-server: " << e.what() << "\n";
        return 2;
    } catch (const std::invalid_argument&) {
        err << "hexpop-server: a count is a whole number\n";
        return 2;
    }
}

}  // namespace hexpop::server
