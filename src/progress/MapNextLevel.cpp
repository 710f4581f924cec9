/*
 * Plays the map's reaction to a won level as a timed coroutine. Start blocks touches and picks one
 * of two sequences from the profile, and both finish through End, which releases the touches. Only
 * the newest-level sequence goes on to the chest or the rest of the chain.
 */
#include "progress/MapNextLevel.h"

#include "platform/SoundPlayer.h"
#include "progress/PlayerInfo.h"
#include "progress/ProgressMap.h"

namespace hexpop {

MapNextLevel::MapNextLevel(Scene& scene, ProgressMap& map, PlayerInfo& profile)
    : Node(scene, "MapNextLevel"),
      m_Map(map),
      m_Profile(profile) {}

void MapNextLevel::Start() {
    // Ends a sequence still under way, so two never move the map at once.
    StopAllSequences();
    m_Running = true;
    if (m_BlockTouches) m_BlockTouches(true);
    // The profile must already have advanced: winning level 9 for the first time means playing
    // level 9 and current level 10.
    const bool newestWon = m_Profile.m_CurrentLevel == m_Profile.m_PlayingLevel + 1;
    StartSequence(newestWon ? coNewestWon() : coReplayed());
}

Sequence MapNextLevel::coNewestWon() {
    for (int frame = 0; frame < 3; ++frame) co_await WaitForFrame{};
    m_Map.SetAvatarToPlayingLevel();
    co_await WaitForSeconds(1.0);
    const int32_t unlocked = m_Profile.m_CurrentLevel;
    if (unlocked % CLOUD_SAVE_EVERY == 0 && m_SendToCloud) m_SendToCloud();
    SoundPlayer::Play(SoundName::Collected);
    m_Map.UpdateButtonStatus(m_Profile.m_PlayingLevel, true);
    co_await WaitForSeconds(1.0);
    m_Map.MoveAvatarToCurrent();
    co_await WaitForSeconds(0.75);
    SoundPlayer::Play(SoundName::Unlocked);
    const LevelButton* button = m_Map.GetLevelButton(unlocked);
    // Read before the status update below, because LevelButton drops its chest icon when laid out
    // as the current level.
    const bool chest = unlocked % CHEST_EVERY == 0 && button && button->m_ChestIcon;
    m_Map.UpdateButtonStatus(unlocked, false);
    co_await WaitForSeconds(chest ? 0.5 : 1.0);
    // Touches are released and Running is false before the hooks run, so whatever they open can
    // take input.
    End();
    if (chest && m_OpenLevelChest) m_OpenLevelChest();
    if (!chest && m_ContinueChain) m_ContinueChain();
}

Sequence MapNextLevel::coReplayed() {
    co_await WaitForSeconds(1.0);
    SoundPlayer::Play(SoundName::Collected);
    m_Map.UpdateButtonStatus(m_Profile.m_PlayingLevel, false);
    m_Profile.Save();
    co_await WaitForSeconds(0.5);
    End();
}

void MapNextLevel::End() {
    m_Running = false;
    if (m_BlockTouches) m_BlockTouches(false);
}

}  // namespace hexpop
