// An in-game booster button fed by play (the in-game bar's m_PowerBooster1
// for Nuclear and m_PowerBooster2 for the Bomb): its charge fills with
// progress and the button is powered (its next shot free) when full.
//
// The charge moves only above the button's introduction level (at it the
// button is free anyway, below it locked). The combo label pops up with
// each charging shot from the second on and hides 1 s after it was last
// shown; the view reads m_ComboText, m_ComboColor, ComboShown() and the
// drawn charge m_FollowingProgress.
#pragma once

#include <cstdint>
#include <string>

#include "board/BoosterCharge.h"
#include "core/Enums.h"
#include "flow/BoosterAccess.h"
#include "platform/Sprite.h"

namespace hexpop {

class PowerBooster : public BoosterCharge {
public:
    static constexpr float LABEL_SECONDS = 1.0f;
    static constexpr float FOLLOW_STEP = 0.016f;
    // The quest slot that counts charged bombs (the legend quest).
    static constexpr int32_t BOMB_QUEST_SLOT = 2;

    // Adds a fraction of a full charge and counts one more charging shot.
    // Reaching 1 powers the button (the label says "BOMB POWER!!!" the
    // first time and a BOMB quest item is reported); short of that, from
    // the second shot on the label says "ComboX" followed by the count.
    void AddProgress(float fraction) override;
    // Loses the charge gathered so far (not a full, powered charge).
    void DestroyProgress() override;
    // No charge, no charging shots counted; a powered button stays powered.
    void ResetProgress();
    void SetPowered(bool powered) override { m_IsPowered = powered; }

    // The level being played, for the button's access; set at level start.
    void SetPlayingLevel(int32_t level) { m_PlayingLevel = level; }
    BoosterAccess Access() const { return AccessAt(m_LevelToUnlock, m_PlayingLevel); }
    // The in-game bar is shown: label hidden, no charge, not powered.
    void StartUncharged();
    // Once a frame: the drawn charge follows the charge, the label ages.
    void Update(float deltaTime);
    bool ComboShown() const { return m_ComboTimer > 0; }
    float ComboSecondsLeft() const { return m_ComboTimer; }
    // The ring still moves towards the charge.
    bool Following() const { return m_FollowingProgress != m_Progress && Access() != BoosterAccess::Free; }
    BoosterMarks Marks(int32_t stock) const { return PowerMarks(Access(), stock, m_IsPowered, m_FollowingProgress); }

    BOOSTER_TYPE m_Id = BOOSTER_TYPE::BOOST4;
    int32_t m_LevelToUnlock = 0;
    float m_Progress = 0;
    float m_FollowingProgress = 0;
    bool m_IsPowered = false;
    // Consecutive charging shots.
    int32_t comboCount = 0;
    // The combo label last shown (empty before any) and its colour.
    std::string m_ComboText;
    Rgba m_ComboColor;

private:
    bool Charges() const { return Access() == BoosterAccess::Stock; }
    void ShowLabel(std::string text, Rgba color);

    int32_t m_PlayingLevel = 1;
    float m_ComboTimer = 0;
};

}  // namespace hexpop
