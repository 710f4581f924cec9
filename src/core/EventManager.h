// String-keyed event bus of parameterless listeners.
//
// TriggerEvent calls the listeners of an event in the order they started
// listening; an event nobody listens to does nothing. Listeners may start
// or stop listening (on any event) while a trigger runs: one that stops is
// not called afterwards, one that starts is first called by the next
// trigger. The scene owns the instance and registers it with SetCurrent;
// once it is gone Current() is null, so late unsubscribers can skip it.
// Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hexpop {

class EventManager {
public:
    using Listener = std::function<void()>;

    // Names of the events the game raises.
    static constexpr std::string_view UPDATE_TEXT_COIN = "UpdateTextCoin";
    static constexpr std::string_view RESET_BOOSTER_BUTTON = "ResetBoosterButton";
    static constexpr std::string_view ON_FACEBOOK_LOGIN = "OnFacebookLogin";

    // Identifies one subscription; a default-made id matches none.
    struct ListenerId {
        uint64_t value = 0;
        explicit operator bool() const { return value != 0; }
        friend bool operator==(ListenerId, ListenerId) = default;
    };

    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;
    ~EventManager();

    // Adds the listener at the end of the event's list. An empty listener
    // is not added and gives a null id.
    ListenerId StartListening(std::string_view eventName, Listener listener);
    // Removes the subscription; an unknown or already removed id does nothing.
    void StopListening(ListenerId id);
    void TriggerEvent(std::string_view eventName);

    std::size_t ListenerCount(std::string_view eventName) const;

    static EventManager* Current() { return s_Current; }
    static void SetCurrent(EventManager* manager) { s_Current = manager; }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        bool active;
    };
    // A deque keeps the entry being called in place when a listener adds
    // another one; removed entries are erased once no trigger is running.
    using List = std::deque<Entry>;

    void Compact();

    std::map<std::string, List, std::less<>> m_Events;
    std::unordered_map<uint64_t, List*> m_ListOf;
    uint64_t m_NextId = 1;
    int m_TriggerDepth = 0;
    bool m_NeedsCompact = false;

    static inline EventManager* s_Current = nullptr;
};

}  // namespace hexpop
