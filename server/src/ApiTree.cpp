// The JSON tree's nodes: profiles, the leaderboard, remote configuration
// and the analytics intake.
#include "Api.h"
#include "Crypto.h"
#include "EventBatch.h"
#include "ProfileCopy.h"
#include "ServerError.h"

namespace hexpop::server {

namespace {

// If-Match / If-None-Match: * of a write, as a store condition.
WriteCondition ConditionOf(const httplib::Request& request, Storage& storage, const std::string& uid) {
    // Without either header the condition keeps its default kind. Only the value * of
    // If-None-Match counts, and it wins over If-Match.
    WriteCondition condition;
    if (request.get_header_value("If-None-Match") == "*") {
        condition.m_Kind = WriteCondition::Kind::IfAbsent;
    } else if (request.has_header("If-Match")) {
        condition.m_Kind = WriteCondition::Kind::IfTag;
        condition.m_Tag = request.get_header_value("If-Match");
        if (condition.m_Tag == "*") {
            // "If-Match: *" is turned into the tag stored right now. The write then depends on
            // that exact version, so a profile that changes between this read and the write gives
            // 412 instead of being overwritten.
            const std::optional<StoredValue> current = storage.GetProfile(uid);
            if (!current) throw ApiError(412, "nothing is stored there yet");
            condition.m_Tag = current->m_Tag;
        }
    }
    return condition;
}

}  // namespace

Api::Reply Api::GetConfig(Call& call) {
    const auto view = m_Services.m_Config.Current();
    if (auto notModified = NotModified(call.m_Request, view->m_Tag)) return *notModified;
    Reply reply = Json200(view->m_Json, view->m_Tag);
    // no-cache lets a client keep its copy but makes it ask again before each use; the tag then
    // turns an unchanged configuration into a short 304.
    reply.m_Headers = {{"Cache-Control", "no-cache"}};
    return reply;
}

Api::Reply Api::GetLeaderboard(Call& call) {
    const auto view = m_Services.m_Leaderboard.Top();
    if (auto notModified = NotModified(call.m_Request, view->m_Tag)) return *notModified;
    return Json200(view->m_Json, view->m_Tag);
}

Api::Reply Api::PutLeaderboard(Call& call) {
    const Json body = ReadJsonBody(call);
    const httplib::Request& request = call.m_Request;
    // A leaderboard can be computed at any time, even with no rows, so a create-only write can
    // never hold. For the same reason "If-Match: *" passes below.
    if (request.get_header_value("If-None-Match") == "*") throw ApiError(412, "the leaderboard exists");
    if (request.has_header("If-Match") && request.get_header_value("If-Match") != "*" &&
        request.get_header_value("If-Match") != m_Services.m_Leaderboard.Top()->m_Tag) {
        throw ApiError(412, "the leaderboard has changed");
    }
    // The body is merged, not stored: the reply is the resulting board, which can differ from what
    // the client sent.
    const auto view = m_Services.m_Leaderboard.Submit(call.m_Uid, m_Services.m_Accounts.NameOf(call.m_Uid), body);
    return Json200(view->m_Json, view->m_Tag);
}

Api::Reply Api::GetProfile(Call& call) {
    const std::optional<StoredValue> profile = m_Services.m_Storage.GetProfile(call.m_Uid);
    // A player without a profile gets JSON null with status 200, not 404, and no tag to match
    // against.
    if (!profile) return Json200("null");
    if (auto notModified = NotModified(call.m_Request, profile->m_Tag)) return *notModified;
    return Json200(profile->m_Text, profile->m_Tag);
}

Api::Reply Api::PutProfile(Call& call) {
    const Json copy = ReadJsonBody(call);
    const int level = CheckProfileCopy(copy);
    // The text kept is the parsed copy written out again, not the client's bytes. The tag is
    // computed from that text and both are returned, so the client ends up with what the server
    // holds.
    StoredValue value{Compact(copy), {}};
    value.m_Tag = ContentTag(value.m_Text);
    const WriteCondition condition = ConditionOf(call.m_Request, m_Services.m_Storage, call.m_Uid);
    if (!m_Services.m_Storage.PutProfile(call.m_Uid, value, level, condition)) {
        throw ApiError(412, "the stored profile does not match the condition");
    }
    return Json200(std::move(value.m_Text), std::move(value.m_Tag));
}

Api::Reply Api::PostEvents(Call& call) {
    const std::vector<Event> events = ParseEventBatch(ReadJsonBody(call));
    const int stored = m_Services.m_Storage.AddEvents(call.m_Uid, events, m_Clock());
    // AddEvents returns how many events were new. A batch of 10 with 7 stored reports 3
    // duplicates.
    return Json200(Compact(Json{{"stored", stored}, {"duplicates", static_cast<int>(events.size()) - stored}}));
}

}  // namespace hexpop::server
