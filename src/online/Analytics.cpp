/*
 * Passes each event to the recorder, then to the queue, skipping an absent one; the queue comes
 * last because its step moves the parameters away.
 */
#include "online/Analytics.h"

#include "online/AnalyticsQueue.h"
#include "platform/GameEvents.h"

namespace hexpop {

void Analytics::LogEvent(std::string_view name, std::vector<std::pair<std::string, std::string>> parameters) {
    if (GameEvents* events = GameEvents::Current()) events->OnAnalytics(name, parameters);
    if (s_Queue) s_Queue->Append({std::string(name), std::move(parameters)});
}

}  // namespace hexpop
