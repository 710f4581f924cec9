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
//
// Play records into plain records and one text buffer that keep their
// capacity from drain to drain, so recording allocates nothing once a game
// has warmed them up; the JSON is built when the record is drained.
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
    enum class Kind : uint8_t { Sound, Effect, Score, Popup, Analytics, Quest, Banner, Coins };
    // Text lies in m_Text: [textBegin, textEnd) is a name; an analytics
    // event's parameters are m_Parameters[paramBegin, paramEnd).
    struct Record {
        double time;
        Kind kind;
        bool shown;
        int32_t value;  // sound or effect id, points, quest slot, coins
        int32_t type;   // quest type
        int32_t color;  // quest colour
        Vec2 at;
        uint32_t textBegin, textEnd;
        uint32_t paramBegin, paramEnd;
    };
    struct Parameter {
        uint32_t keyBegin, keyEnd, valueBegin, valueEnd;
    };

    void TakeSounds();
    Record& Add(double time, Kind kind);
    uint32_t AddText(std::string_view text);
    std::string_view Text(uint32_t begin, uint32_t end) const;
    SimJson ToJson(const Record& r) const;
    void Clear();

    HeadlessBackend& m_Backend;
    double m_LevelStart = 0;
    std::size_t m_SoundsTaken = 0;
    std::vector<Record> m_Records;
    std::vector<Parameter> m_Parameters;
    std::string m_Text;
};

}  // namespace hexpop
