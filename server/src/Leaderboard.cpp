/*
 * Serves the top of the leaderboard from a cached view and merges in a player's own level. A view
 * is immutable and shared, so readers may keep one while the cache moves on. The cache is used
 * only while the storage watch is live, since the watch is what reports changes. A generation
 * counter keeps a slow query from caching a list that was invalidated meanwhile.
 */
#include "Leaderboard.h"

#include <algorithm>

#include "Crypto.h"
#include "ServerError.h"

namespace hexpop::server {

namespace {

// The JSON is built before the rows are moved into the view. The tag comes from that JSON, so
// equal boards get equal tags even when rebuilt.
std::shared_ptr<const BoardView> MakeView(std::vector<LeaderboardRow> rows) {
    Json infos = Json::array();
    for (const LeaderboardRow& row : rows) {
        infos.push_back(Json{{"level", row.m_Level}, {"userName", row.m_Name}, {"facebookId", row.m_Uid}});
    }
    auto view = std::make_shared<BoardView>();
    view->m_Rows = std::move(rows);
    view->m_Json = Compact(Json{{"infos", std::move(infos)}});
    view->m_Tag = ContentTag(view->m_Json);
    return view;
}

struct OwnEntry {
    int m_Level = 0;
    std::string m_Name;
};

// The caller's entry of a whole-list body; nullopt when the list has none.
std::optional<OwnEntry> FindOwnEntry(const std::string& uid, const Json& body) {
    if (!body.is_object() || !body.contains("infos") || !body["infos"].is_array()) {
        throw ApiError(400, "the leaderboard is an object with an \"infos\" array");
    }
    // A separate first pass, because the search below stops at the caller's entry and would miss a
    // malformed one after it.
    for (const Json& entry : body["infos"]) {
        if (!entry.is_object()) throw ApiError(400, "every leaderboard entry is an object");
    }
    for (const Json& entry : body["infos"]) {
        auto id = entry.find("facebookId");
        if (id == entry.end() || !id->is_string() || id->get<std::string>() != uid) continue;
        const int level = ReadInt32(entry, "level", 0);
        if (level < 1) throw ApiError(400, "\"level\" is a level number from 1");
        auto name = entry.find("userName");
        std::string text = name != entry.end() && name->is_string() ? name->get<std::string>() : "";
        // A missing name is allowed and stays empty, but one that is present must pass the check;
        // a non-string is checked as empty text.
        if (name != entry.end() && !IsPlainText(text, 64)) {
            throw ApiError(400, "\"userName\" is 1 to 64 characters without control characters");
        }
        return OwnEntry{level, text};
    }
    return std::nullopt;
}

}  // namespace

Leaderboard::Leaderboard(Storage& storage, Clock clock) : m_Storage(storage), m_Clock(std::move(clock)) {
    // The callback holds a bare pointer to this object, so the destructor has to unregister it.
    m_Storage.WatchLeaderboard([this] { Invalidate(); });
}

Leaderboard::~Leaderboard() { m_Storage.WatchLeaderboard(nullptr); }

std::shared_ptr<const BoardView> Leaderboard::Top() {
    const bool trusted = m_Storage.LeaderboardWatchLive();
    // Read before the query. If it is 7 here and a change makes it 8 while the query runs, the
    // view is returned but not cached, because it may lack that change.
    const uint64_t generation = m_Generation.load();
    if (trusted) {
        std::lock_guard lock(m_Mutex);
        if (m_Cached) return m_Cached;
    }
    // The query runs without the lock, so a slow store does not block Invalidate; several callers
    // may query at once.
    auto view = MakeView(m_Storage.TopLevels(kLeaderboardSize));
    if (trusted) {
        std::lock_guard lock(m_Mutex);
        if (generation == m_Generation.load()) m_Cached = view;
    }
    return view;
}

void Leaderboard::Invalidate() {
    std::lock_guard lock(m_Mutex);
    // Raised under the mutex that Top holds while comparing and storing, so no change can slip
    // between those two steps.
    ++m_Generation;
    m_Cached.reset();
}

// True when merging `level` for `uid` cannot change the cached top 50: the
// list is full, the caller is not on it, and the level does not beat the
// last entry (an equal level ranks after it, being reached later).
bool Leaderboard::Unchanged(const std::string& uid, int level) const {
    std::lock_guard lock(m_Mutex);
    if (!m_Cached || m_Cached->m_Rows.size() < static_cast<size_t>(kLeaderboardSize)) return false;
    // With a last entry at level 40, level 41 may enter the list and 40 may not.
    if (level > m_Cached->m_Rows.back().m_Level) return false;
    return std::none_of(m_Cached->m_Rows.begin(), m_Cached->m_Rows.end(),
                        [&](const LeaderboardRow& row) { return row.m_Uid == uid; });
}

std::shared_ptr<const BoardView> Leaderboard::Submit(const std::string& uid,
                                                     const std::optional<std::string>& accountName, const Json& body) {
    const std::optional<OwnEntry> entry = FindOwnEntry(uid, body);
    if (!entry) return Top();
    // The account's name wins over the one in the body, which serves only players without a name.
    std::string name = accountName ? *accountName : entry->m_Name;
    if (name.empty()) name = "Guess";
    // Decided before the write, because a change notice caused by the write may empty the cache
    // this check needs.
    const bool unchanged = m_Storage.LeaderboardWatchLive() && Unchanged(uid, entry->m_Level);
    if (!m_Storage.SubmitLevel(uid, name, entry->m_Level, m_Clock())) {
        throw ApiError(403, "the level is above the level of your stored profile");
    }
    // Drops the cache at once instead of waiting for the watch, so the board returned below is
    // read after the caller's own write.
    if (!unchanged) Invalidate();
    return Top();
}

}  // namespace hexpop::server
