/*
 * Keeps one ordered listener list per event name, plus an index from id to list so that
 * StopListening needs no name. While a trigger runs, a removal only marks the entry inactive, and
 * Compact erases the marked entries when the outermost trigger returns.
 */
#include "core/EventManager.h"

#include <algorithm>

namespace hexpop {

EventManager::~EventManager() {
    // A manager that has since been replaced as current leaves the newer one in place.
    if (s_Current == this) s_Current = nullptr;
}

EventManager::ListenerId EventManager::StartListening(std::string_view eventName, Listener listener) {
    if (!listener) return {};
    auto it = m_Events.find(eventName);
    if (it == m_Events.end()) it = m_Events.emplace(std::string(eventName), List{}).first;
    const uint64_t id = m_NextId++;
    it->second.push_back(Entry{id, std::move(listener), true});
    // The stored pointer stays valid because map nodes do not move and events are not erased, even
    // when their list is empty.
    m_ListOf.emplace(id, &it->second);
    return ListenerId{id};
}

void EventManager::StopListening(ListenerId id) {
    auto owner = m_ListOf.find(id.value);
    if (owner == m_ListOf.end()) return;
    List& list = *owner->second;
    m_ListOf.erase(owner);
    auto entry = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id.value; });
    if (entry == list.end()) return;
    if (m_TriggerDepth > 0) {
        // The listener may be the one running now: keep it alive until the
        // trigger is over.
        entry->active = false;
        m_NeedsCompact = true;
    } else {
        list.erase(entry);
    }
}

void EventManager::TriggerEvent(std::string_view eventName) {
    auto it = m_Events.find(eventName);
    if (it == m_Events.end()) return;
    List& list = it->second;
    const std::size_t count = list.size();
    ++m_TriggerDepth;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            if (list[i].active) list[i].listener();
        }
    } catch (...) {
        // Restores the depth so that later removals are not deferred for good; entries already
        // marked stay until a later outermost trigger ends normally.
        --m_TriggerDepth;
        throw;
    }
    if (--m_TriggerDepth == 0 && m_NeedsCompact) Compact();
}

std::size_t EventManager::ListenerCount(std::string_view eventName) const {
    auto it = m_Events.find(eventName);
    if (it == m_Events.end()) return 0;
    return static_cast<std::size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](const Entry& e) { return e.active; }));
}

void EventManager::Compact() {
    m_NeedsCompact = false;
    for (auto& [name, list] : m_Events) std::erase_if(list, [](const Entry& e) { return !e.active; });
}

}  // namespace hexpop
