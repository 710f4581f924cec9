// The sim's side of the journey between levels: the commands of the map,
// quests, chests and daily gift (scroll, and press on the quest, chest and
// daily-gift popups) and the state fields they show (map, and the
// profile's quests and daily_gift, while the map is the screen).
//
// scroll drags the map and runs the game until the map is at rest and the
// game waits for input (`settled`). The popups' controls are pressed
// through the canvas like the others; this side refuses what they would
// silently ignore (a quest below its target, another day's gift, a chest
// still opening) and delivers the double chest's video reward
// (OnOpenDoubleRewarded).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimJson.h"

namespace hexpop {

class HeadlessBackend;
class Journey;

class SimJourney {
public:
    using Words = std::vector<std::string>;

    SimJourney(Journey& journey, HeadlessBackend& backend, std::function<bool()> settled);
    ~SimJourney();
    SimJourney(const SimJourney&) = delete;
    SimJourney& operator=(const SimJourney&) = delete;

    // The reply of one of its commands, or nullopt for a command it does
    // not know. A reply of {"ok":true,"state":true} asks for the state.
    std::optional<SimJson> Dispatch(const Words& words);
    // Adds "map" and the profile's "quests" and "daily_gift" to a state
    // reply while the map is the screen (`onMap`) and has been shown.
    void AddState(SimJson& reply, bool onMap) const;

    static SimJson StateReply() { return SimJson{{"ok", true}, {"state", true}}; }

private:
    SimJson Scroll(const Words& words);
    std::optional<SimJson> Press(const Words& words);
    std::optional<SimJson> PressQuest(const Words& words);
    std::optional<SimJson> PressChest(const Words& words);
    std::optional<SimJson> PressDailyGift(const Words& words);
    SimJson MapState() const;
    SimJson QuestState() const;
    SimJson DailyGiftState() const;
    // Runs until `done` or the longest run.
    template <class Done>
    void RunUntil(Done done);

    Journey& m_Journey;
    HeadlessBackend& m_Backend;
    std::function<bool()> m_Settled;
};

}  // namespace hexpop
