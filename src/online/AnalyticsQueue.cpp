/*
 * Stores events as a numbered range in the settings store, from head up to but not including tail.
 * Append writes at the tail and may trim the head; Drain sends from the head and pops. ToText
 * writes the form that FromText reads, so the two must change together. The key, text and batch
 * buffers are reused, so a returned view lasts only until its buffer is next written.
 */
#include "online/AnalyticsQueue.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string_view>

namespace hexpop {
namespace {

// `text` as a JSON string: quoted, with quotes, backslashes and control
// characters escaped; other bytes as they are.
void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would pass the
        // control-character test without this cast.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::optional<AnalyticsEvent> FromText(const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value, which the object test
    // below turns into nullopt.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    AnalyticsEvent event{json["name"].get<std::string>(), {}};
    const nlohmann::json& parameters = json.value("parameters", nlohmann::json::array());
    if (!parameters.is_array()) return std::nullopt;
    for (const nlohmann::json& p : parameters) {
        // One malformed pair rejects the whole event, not just that parameter.
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) return std::nullopt;
        event.parameters.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
    return event;
}

}  // namespace

void AnalyticsQueue::Append(const AnalyticsEvent& event) {
    const int32_t tail = Tail();
    m_Batch.Clear();
    m_Batch.SetString(EventKey(tail), ToText(event));
    m_Batch.SetInt(KEY_TAIL, tail + 1);
    const int32_t head = Head();
    // Counts the new event too: with head 0 and tail 1000 the result is 1001, so entry 0 goes and
    // the head becomes 1.
    if (tail + 1 - head > MAX_QUEUED) {
        m_Batch.DeleteKey(EventKey(head));
        m_Batch.SetInt(KEY_HEAD, head + 1);
    }
    m_Store.WriteBatch(m_Batch);
}

// {"name":…,"parameters":[[key,value],…]}
std::string_view AnalyticsQueue::ToText(const AnalyticsEvent& event) {
    m_Text.assign("{\"name\":");
    AppendJsonString(m_Text, event.name);
    m_Text += ",\"parameters\":[";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        m_Text += i == 0 ? "[" : ",[";
        AppendJsonString(m_Text, event.parameters[i].first);
        m_Text += ',';
        AppendJsonString(m_Text, event.parameters[i].second);
        m_Text += ']';
    }
    m_Text += "]}";
    return m_Text;
}

std::string_view AnalyticsQueue::EventKey(int32_t index) {
    // An int32_t needs at most 11 characters, sign included, so the conversion cannot run out of
    // room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    m_Key.assign(KEY_EVENT);
    m_Key.append(digits, end);
    return m_Key;
}

std::size_t AnalyticsQueue::Size() {
    const int32_t head = Head(), tail = Tail();
    return tail > head ? static_cast<std::size_t>(tail - head) : 0;
}

std::vector<AnalyticsEvent> AnalyticsQueue::Peek() {
    std::vector<AnalyticsEvent> events;
    // Unreadable entries are passed over but not removed, so the list can be shorter than Size().
    for (int32_t i = Head(); i < Tail(); ++i)
        if (auto event = Read(i)) events.push_back(std::move(*event));
    return events;
}

std::size_t AnalyticsQueue::Drain(AnalyticsSender& sender) {
    for (int32_t head = Head(); head < Tail(); head = Head()) {
        const std::optional<AnalyticsEvent> event = Read(head);
        // A failed send leaves before PopFront, which keeps the event at the head; an unreadable
        // entry is popped without being sent.
        if (event && !sender.Send(*event)) break;
        PopFront(head);
    }
    return Size();
}

std::optional<AnalyticsEvent> AnalyticsQueue::Read(int32_t index) {
    // Called for its effect on m_Key, which the lookup below uses.
    EventKey(index);
    return FromText(m_Store.GetString(m_Key, ""));
}

void AnalyticsQueue::PopFront(int32_t head) {
    m_Batch.Clear();
    m_Batch.DeleteKey(EventKey(head));
    m_Batch.SetInt(KEY_HEAD, head + 1);
    m_Store.WriteBatch(m_Batch);
}

}  // namespace hexpop
