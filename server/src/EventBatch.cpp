/*
 * Turns a posted analytics body into a list of events, checking shape and size on the way. The
 * outer object and the event count are checked first, then each entry is parsed in order. The
 * first bad entry throws, so a caller gets the whole batch or nothing.
 */
#include "EventBatch.h"

#include <cctype>

#include "ServerError.h"

namespace hexpop::server {

namespace {

bool IsEventName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        // isalnum is undefined for negative values, and a byte such as 0xC3 is negative where char
        // is signed, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

std::string TextMember(const Json& event, const char* key) {
    auto it = event.find(key);
    if (it == event.end() || !it->is_string()) throw ApiError(400, std::string("an event has no \"") + key + "\" text");
    return it->get<std::string>();
}

Event ParseEvent(const Json& event) {
    if (!event.is_object()) throw ApiError(400, "every event is an object");
    Event parsed;
    parsed.m_EventId = TextMember(event, "id");
    if (!IsPlainText(parsed.m_EventId, 64)) throw ApiError(400, "an event id is 1 to 64 characters");
    parsed.m_Name = TextMember(event, "name");
    if (!IsEventName(parsed.m_Name)) throw ApiError(400, "an event name is 1 to 64 letters, digits or _");
    auto time = event.find("time");
    // A fraction such as 1.5 or a number in quotes is refused, not converted.
    if (time == event.end() || !time->is_number_integer()) throw ApiError(400, "an event has no integer \"time\"");
    parsed.m_ClientTime = time->get<int64_t>();
    auto params = event.find("params");
    if (params != event.end() && !params->is_object()) throw ApiError(400, "\"params\" is an object");
    parsed.m_Params = params == event.end() ? "{}" : Compact(*params);
    // The limit applies to the compacted text that is kept, in bytes; exactly 4096 still passes.
    if (parsed.m_Params.size() > 4096) throw ApiError(400, "an event's params are over 4 KiB");
    return parsed;
}

}  // namespace

std::vector<Event> ParseEventBatch(const Json& body) {
    if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) {
        throw ApiError(400, "the batch is an object with an \"events\" array");
    }
    const Json& list = body["events"];
    // Checked before any event is parsed or memory reserved: 500 events pass, 501 do not.
    if (list.size() > kMaxEventsPerBatch) throw ApiError(400, "a batch holds at most 500 events");
    std::vector<Event> events;
    events.reserve(list.size());
    for (const Json& event : list) events.push_back(ParseEvent(event));
    return events;
}

}  // namespace hexpop::server
