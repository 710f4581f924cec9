// The sim's record of what happened in play: effects (pool name and world
// point), scores, popups opened and closed, banners, coin changes and
// analytics events reported through GameEvents, merged with the sounds the headless backend recorded,
// in the order they happened. Every event carries the game time `t` in
// seconds since the level was loaded. A state reply drains the record.
//
// Sounds are taken over from the backend just before each other event is
// recorded and when the record is drained, so a sound asked for before an
// effect of the same frame stays before it. The backend's sound list is
// cleared on each drain.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/GameEvents.h"
#include "sim/SimJson.h"

namespace hexpop {

class HeadlessBackend;

class SimEvents final : public GameEvents {
public:
    explicit SimEvents(HeadlessBackend& backend);

    // A level is being loaded: its time 0 is now; everything recorded
    // before is dropped.
    void StartLevelClock();
    // Game seconds since the level was loaded.
    double LevelTime() const;

    // The events since the last drain, oldest first; empties the record.
    SimJson Drain();

    void OnEffect(EFFECT_ID id, Vec2 at) override;
    void OnScore(int points) override;
    void OnPopup(std::string_view name, bool shown) override;
    void OnAnalytics(std::string_view name,
                     const std::vector<std::pair<std::string, std::string>>& parameters) override;
    void OnQuestItem(int32_t questId, QUEST_TYPE type, OBJECT_COLOR color) override;
    void OnBanner(std::string_view text) override;
    // The player's coins changed by `change`.
    void OnCoins(int32_t change);

private:
    void TakeSounds();
    SimJson Stamp(double time, const char* type) const;

    HeadlessBackend& m_Backend;
    double m_LevelStart = 0;
    std::size_t m_SoundsTaken = 0;
    SimJson m_Events = SimJson::array();
};

}  // namespace hexpop
