#include "online/AnalyticsQueue.h"

#include <nlohmann/json.hpp>

namespace hexpop {
namespace {

std::string EventKey(int32_t index) { return AnalyticsQueue::KEY_EVENT + std::to_string(index); }

std::string ToText(const AnalyticsEvent& event) {
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& [key, value] : event.parameters) parameters.push_back({key, value});
    return nlohmann::json{{"name", event.name}, {"parameters", parameters}}.dump();
}

std::optional<AnalyticsEvent> FromText(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) return std::nullopt;
    AnalyticsEvent event{json["name"].get<std::string>(), {}};
    const nlohmann::json& parameters = json.value("parameters", nlohmann::json::array());
    if (!parameters.is_array()) return std::nullopt;
    for (const nlohmann::json& p : parameters) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) return std::nullopt;
        event.parameters.emplace_back(p[0].get<std::string>(), p[1].get<std::string>());
    }
    return event;
}

}  // namespace

void AnalyticsQueue::Append(const AnalyticsEvent& event) {
    const int32_t tail = Tail();
    SettingsBatch batch;
    batch.SetString(EventKey(tail), ToText(event));
    batch.SetInt(KEY_TAIL, tail + 1);
    const int32_t head = Head();
    if (tail + 1 - head > MAX_QUEUED) {
        batch.DeleteKey(EventKey(head));
        batch.SetInt(KEY_HEAD, head + 1);
    }
    m_Store.WriteBatch(batch);
}

std::size_t AnalyticsQueue::Size() {
    const int32_t head = Head(), tail = Tail();
    return tail > head ? static_cast<std::size_t>(tail - head) : 0;
}

std::vector<AnalyticsEvent> AnalyticsQueue::Peek() {
    std::vector<AnalyticsEvent> events;
    for (int32_t i = Head(); i < Tail(); ++i)
        if (auto event = Read(i)) events.push_back(std::move(*event));
    return events;
}

std::size_t AnalyticsQueue::Drain(AnalyticsSender& sender) {
    for (int32_t head = Head(); head < Tail(); head = Head()) {
        const std::optional<AnalyticsEvent> event = Read(head);
        if (event && !sender.Send(*event)) break;
        PopFront(head);
    }
    return Size();
}

std::optional<AnalyticsEvent> AnalyticsQueue::Read(int32_t index) {
    return FromText(m_Store.GetString(EventKey(index), ""));
}

void AnalyticsQueue::PopFront(int32_t head) {
    SettingsBatch batch;
    batch.DeleteKey(EventKey(head));
    batch.SetInt(KEY_HEAD, head + 1);
    m_Store.WriteBatch(batch);
}

}  // namespace hexpop
