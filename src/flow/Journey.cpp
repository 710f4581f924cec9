/*
 * Builds the map, quests, chest popup and daily gift, and joins them with callbacks so that one
 * leads to the next. Quests, gift and map all open chests through OpenChest, and a closed chest
 * comes back through OnCloseOpenChest, which either brings up the quest popup or lets the level
 * flow go on. The callbacks hold this journey's address, so it must outlive their use.
 */
#include "flow/Journey.h"

#include "flow/GameManager.h"
#include "platform/Scene.h"
#include "progress/MapNextLevel.h"
#include "progress/PanelDailyGift.h"
#include "progress/PanelOpenChest.h"
#include "progress/PopupQuest.h"
#include "progress/ProgressMap.h"
#include "progress/QuestManager.h"

namespace hexpop {

// Members are made in the order the class declares them, not the order of this list: m_Quests must
// stay ahead of m_QuestPopup, and m_Map ahead of m_NextLevel, since the later ones are built on
// them.
Journey::Journey(Setup setup)
    : m_Clock(setup.clock),
      m_LocalTime(setup.localTime),
      m_Quests(std::make_unique<QuestManager>(setup.manager.m_PlayerInfo)),
      m_Chest(setup.scene.Create<PanelOpenChest>(setup.manager.m_PlayerInfo, setup.manager, setup.ads)),
      m_DailyGift(setup.scene.Create<PanelDailyGift>(setup.manager.m_PlayerInfo, setup.store, setup.manager)),
      m_Map(setup.scene.Create<ProgressMap>(setup.manager.m_PlayerInfo)),
      m_NextLevel(setup.scene.Create<MapNextLevel>(m_Map, setup.manager.m_PlayerInfo)),
      m_QuestPopup(setup.scene.Create<PopupQuest>(*m_Quests)) {
    m_Map.m_Context.modes = &setup.manager.m_GameModeLevels;
    // Nothing of the map runs until the game first shows it.
    m_Map.SetActive(false);
    m_Quests->m_OpenChest = [this](CHEST_ID chest) { OpenChest(chest); };
    m_DailyGift.m_OpenLegendChest = [this] { OpenChest(CHEST_ID::LEGEND); };
    m_NextLevel.m_OpenLevelChest = [this] { OpenChest(CHEST_ID::LEVEL); };
    m_NextLevel.m_ContinueChain = [this] { ContinueAfterUnlock(); };
    m_Chest.m_OnClosed = [this](CHEST_ID chest) { OnCloseOpenChest(chest); };
    m_QuestPopup.m_OnShow = [this] {
        // Lifts the block that OnCloseOpenChest set while the popup was waiting.
        if (m_BlockTouches) m_BlockTouches(false);
    };
    m_QuestPopup.m_OnLetGo = [this] {
        if (m_LetGoDelay) m_LetGoDelay(0.5);
    };
}

Journey::~Journey() = default;

bool Journey::GameAppear(bool firstStart) {
    m_Map.SetActive(true);
    m_Map.Refresh();
    m_MapShown = true;
    // On the first start the check itself is skipped, not just its answer.
    const bool offered = !firstStart && m_DailyGift.CheckDailyGift(Today());
    m_Quests->Init();
    return offered;
}

void Journey::OpenChest(CHEST_ID chest) {
    m_Chest.Setup(chest, 1, false);
    m_Chest.Appear();
}

std::vector<QuestItemCollected> Journey::OnLevelWon(int32_t previousBest, int32_t stars) {
    m_Quests->SetStarsGained(previousBest, stars);
    std::vector<QuestItemCollected> strip = m_Quests->CollectedStrip();
    m_Quests->AddQuestProgress();
    return strip;
}

void Journey::ContinueAfterUnlock() {
    if (m_Quests->IsQuestCompleted()) {
        m_QuestPopup.Show(true);
    } else if (m_RateOrOffer) {
        m_RateOrOffer();
    }
}

void Journey::OnCloseOpenChest(CHEST_ID chest) {
    // Only the level chest is part of the chain; a LEGEND chest from the daily gift, for one, ends
    // here.
    if (chest != CHEST_ID::LEVEL) return;
    if (m_Quests->IsQuestCompleted()) {
        if (m_BlockTouches) m_BlockTouches(true);
        m_QuestPopup.ShowAfter(2.0, true);
    } else if (m_LetGoDelay) {
        m_LetGoDelay(2.0);
    }
}

bool Journey::Busy() const {
    // A revealed chest is waiting for the player, so it no longer counts as busy.
    const bool opening = m_Chest.m_Visible && !m_Chest.Revealed();
    // The map starts inactive, and until GameAppear activates it its movement is not asked about.
    const bool mapMoving = m_Map.ActiveSelf() && (!m_Map.AtRest() || !m_Map.RingSettled());
    return m_NextLevel.Running() || opening || mapMoving || m_Chest.RunningSequenceCount() > 0 ||
           m_DailyGift.RunningSequenceCount() > 0 || m_QuestPopup.RunningSequenceCount() > 0;
}

CalendarDay Journey::Today() const { return CalendarDayOf(m_Clock.Now(), m_LocalTime); }

}  // namespace hexpop
