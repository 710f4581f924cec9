/*
 * Turns charging shots into a powered button and lets the drawn charge trail the real one. Shots
 * change m_Progress at once; Update then moves m_FollowingProgress towards it and ages the label.
 * Charging and resetting do nothing unless Access() is Stock, so the playing level must be set
 * first.
 */
#include "flow/PowerBooster.h"

#include <cmath>

#include "core/Saturating.h"
#include "progress/QuestProgress.h"

namespace hexpop {
namespace {

constexpr Rgba kYellow{1, 0.92f, 0.016f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

}  // namespace

void PowerBooster::AddProgress(float fraction) {
    if (!Charges()) return;
    m_Progress += fraction;
    comboCount = SaturatingAdd(comboCount, 1);
    if (m_Progress >= 1) {
        // Further shots on a powered button skip this, so one powering reports one bomb.
        if (!m_IsPowered) {
            ShowLabel("BOMB POWER!!!", kYellow);
            QuestProgress::CollectedQuestItem(BOMB_QUEST_SLOT, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
        }
        m_Progress = 1;
        m_IsPowered = true;
    } else if (comboCount >= 2) {
        ShowLabel("ComboX" + std::to_string(comboCount), kWhite);
    }
}

void PowerBooster::DestroyProgress() {
    if (!m_IsPowered) ResetProgress();
}

void PowerBooster::ResetProgress() {
    if (!Charges()) return;
    m_Progress = 0;
    comboCount = 0;
}

void PowerBooster::StartUncharged() {
    m_ComboTimer = 0;
    m_Progress = m_FollowingProgress = 0;
    comboCount = 0;
    m_IsPowered = false;
}

void PowerBooster::Update(float deltaTime) {
    if (m_ComboTimer > 0) m_ComboTimer = std::max(0.0f, m_ComboTimer - deltaTime);
    if (Access() == BoosterAccess::Free) {
        m_FollowingProgress = 1;
        return;
    }
    const float gap = m_Progress - m_FollowingProgress;
    // Snapping within one step stops the ring swinging around its target. Steps are per frame: 0
    // to 1 takes 63.
    if (std::abs(gap) < FOLLOW_STEP) m_FollowingProgress = m_Progress;
    else m_FollowingProgress += gap > 0 ? FOLLOW_STEP : -FOLLOW_STEP;
}

void PowerBooster::ShowLabel(std::string text, Rgba color) {
    m_ComboText = std::move(text);
    m_ComboColor = color;
    m_ComboTimer = LABEL_SECONDS;
}

}  // namespace hexpop
