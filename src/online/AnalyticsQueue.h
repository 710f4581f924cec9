// The durable local queue of analytics events in the settings store: events
// are appended in order and survive restarts until a sender delivers them.
// Each event is one entry "analytics_event_" + its sequence number (a JSON
// text of its name and parameters); "analytics_head" and "analytics_tail"
// hold the first queued and the next free number. An append writes the
// event and the new tail in one batch, a delivery removes the event and
// moves the head in one batch, so a crash never loses or repeats a step.
// An entry that cannot be read (damaged by hand) is dropped when reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/Analytics.h"
#include "platform/SettingsBatch.h"
#include "platform/SettingsStore.h"

namespace hexpop {

class AnalyticsQueue {
public:
    static constexpr const char* KEY_HEAD = "analytics_head";
    static constexpr const char* KEY_TAIL = "analytics_tail";
    static constexpr const char* KEY_EVENT = "analytics_event_";
    // Beyond this many queued events the oldest is dropped with each append,
    // so a game that never meets a sender keeps a bounded store.
    static constexpr int32_t MAX_QUEUED = 1000;

    explicit AnalyticsQueue(SettingsStore& store) : m_Store(store) {}

    void Append(const AnalyticsEvent& event);
    std::size_t Size();
    // The queued events, oldest first.
    std::vector<AnalyticsEvent> Peek();
    // Hands the events to `sender` oldest first and removes each one it
    // delivered; stops at the first it could not. Returns how many left.
    std::size_t Drain(AnalyticsSender& sender);

private:
    int32_t Head() { return m_Store.GetInt(KEY_HEAD, 0); }
    int32_t Tail() { return m_Store.GetInt(KEY_TAIL, 0); }
    std::optional<AnalyticsEvent> Read(int32_t index);
    void PopFront(int32_t head);
    // The entry's key and an event's text, written into buffers kept from
    // append to append, so appending allocates nothing beyond what the
    // store needs for the new entry.
    std::string_view EventKey(int32_t index);
    std::string_view ToText(const AnalyticsEvent& event);

    SettingsStore& m_Store;
    std::string m_Key;
    std::string m_Text;
    SettingsBatch m_Batch;
};

}  // namespace hexpop
