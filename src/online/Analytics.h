// Analytics events on their way to the analytics service. The game sends an
// event through Analytics::LogEvent: it is told to the game-event recorder
// (the sim's replies) and appended to the installed durable queue, which a
// sender drains when one exists (the online issue adds it). With no queue
// installed the event is only recorded. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexpop {

class AnalyticsQueue;

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// Delivers one event to the analytics service; false when it could not
// (the event stays queued and is tried again by the next drain).
class AnalyticsSender {
public:
    virtual ~AnalyticsSender() = default;
    virtual bool Send(const AnalyticsEvent& event) = 0;
};

class Analytics {
public:
    static void LogEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters = {});

    static AnalyticsQueue* Queue() { return s_Queue; }
    static void SetQueue(AnalyticsQueue* queue) { s_Queue = queue; }

private:
    static inline AnalyticsQueue* s_Queue = nullptr;
};

}  // namespace hexpop
