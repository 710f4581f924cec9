// The journey between levels: the level map, the quests, the chest popup
// and the daily gift, made together over the game manager and wired to
// each other (a claimed quest opens the chest of its tier, the seventh
// daily gift a legend chest; chests pay through the game manager and ask
// the ads whether the double can be offered), and the map's part of the
// after-level chain: after a newly unlocked level the quest popup when a
// quest is complete; after the level chest the quest popup 2 s later, or
// the rest of the chain. The models decide when their popups show (a chest
// set up here starts opening at once); the scene controller opens their
// popups on its canvas as they ask and continues the chain through the two
// hooks below.
//
// Making a journey draws no random numbers and writes nothing: GameAppear
// does, at the game's first showing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "platform/WallClock.h"
#include "progress/CalendarDay.h"
#include "progress/ChestServices.h"
#include "progress/QuestItem.h"

namespace hexpop {

class GameManager;
class MapNextLevel;
class PopupQuest;
class PanelDailyGift;
class PanelOpenChest;
class ProgressMap;
class QuestManager;
class Scene;
class SettingsStore;

class Journey {
public:
    struct Setup {
        Scene& scene;
        GameManager& manager;
        SettingsStore& store;
        const WallClock& clock;
        ChestAds& ads;
        // The daily gift counts days in the device's time zone; the sim
        // counts them in UTC.
        bool localTime = true;
    };

    explicit Journey(Setup setup);

    // The scene controller's continuations of the chain: the let-go after a
    // delay (touches blocked meanwhile, then the rating prompt or the next
    // level's offer), and that rate-or-offer step at once.
    std::function<void(double)> m_LetGoDelay;
    std::function<void()> m_RateOrOffer;
    // The scene's touch blocker, up while the quest popup waits to show
    // after the level chest.
    std::function<void(bool)> m_BlockTouches;
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // The game's first showing: the quests start, the map is set up on the
    // player's level and, except on the very first start (which goes
    // straight into level 1), the daily gift is offered when due. True
    // when the gift was offered.
    bool GameAppear(bool firstStart);
    bool MapShown() const { return m_MapShown; }
    // Sets a chest up (amount 1, no continuation of the level flow) and
    // opens it.
    void OpenChest(CHEST_ID chest);
    // A won level's quest counting, in the result's order once its stars
    // and crown are stored: the easy slot counts the stars gained over the
    // previous best, the strip of what was collected is read, then the
    // counts are added to the quests. Returns the strip.
    std::vector<QuestItemCollected> OnLevelWon(int32_t previousBest, int32_t stars);
    CalendarDay Today() const;
    // Something the player started still runs: the map's part of the
    // chain, a scroll or walk of the map, a chest opening or its let-go, a
    // gift being paid, a quest popup waiting to show.
    bool Busy() const;

    QuestManager& Quests() { return *m_Quests; }
    const QuestManager& Quests() const { return *m_Quests; }
    PanelOpenChest& Chest() { return m_Chest; }
    const PanelOpenChest& Chest() const { return m_Chest; }
    PanelDailyGift& DailyGift() { return m_DailyGift; }
    const PanelDailyGift& DailyGift() const { return m_DailyGift; }
    MapNextLevel& NextLevel() { return m_NextLevel; }
    PopupQuest& QuestPopup() { return m_QuestPopup; }
    ProgressMap& Map() { return m_Map; }
    const ProgressMap& Map() const { return m_Map; }

private:
    void ContinueAfterUnlock();
    void OnCloseOpenChest(CHEST_ID chest);

    const WallClock& m_Clock;
    bool m_LocalTime;
    std::unique_ptr<QuestManager> m_Quests;
    PanelOpenChest& m_Chest;
    PanelDailyGift& m_DailyGift;
    ProgressMap& m_Map;
    MapNextLevel& m_NextLevel;
    PopupQuest& m_QuestPopup;
    bool m_MapShown = false;
};

}  // namespace hexpop
