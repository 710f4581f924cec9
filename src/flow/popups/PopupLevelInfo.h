// The level-info popup shown before a level: "Level N", the mode's text,
// the level's best stars, the pre-game booster buttons (PREBOOST1..3,
// PreboostSelection) and the Play control (StartGame). Play with no life
// left opens the fill-lives popup instead; otherwise it starts the level
// with the equipped pre-game boosters, each taken from the stock unless the
// level is its free introduction level. Play acts once per showing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "flow/PreboostSelection.h"
#include "ui/UIPopup.h"

namespace hexpop {

class PlayScene;

class PopupLevelInfo : public UIPopup {
public:
    static constexpr int32_t PREBOOSTERS = 3;

    PopupLevelInfo(Scene& scene, PlayScene& playScene);

    void Setup(int32_t level, GAME_MODE gameMode);
    void OnShow() override;
    void StartGame();
    // A tap on a pre-game booster button (PREBOOST1..3).
    void EquipPreboost(BOOSTER_TYPE type);
    // A refill of the lives reached the popup (its heart pops).
    void OnLifeAdded() { ++m_LifeAdded; }
    // Redraws the pre-game buttons and the Play control from the selection.
    void RefreshPreboosts();

    int32_t Level() const { return m_Level; }
    const PreboostSelection& Selection() const { return m_Selection; }
    PreboostSelection& Selection() { return m_Selection; }
    int32_t LifeAddedCount() const { return m_LifeAdded; }

    UIControl* m_TextLevel = nullptr;
    UIControl* m_TextMode = nullptr;
    std::array<UIControl*, 3> m_Stars{};
    std::array<UIControl*, PREBOOSTERS> m_Preboosts{};
    // Under each button: its stock, "Free", "+" or nothing (locked).
    std::array<UIControl*, PREBOOSTERS> m_Badges{};
    UIControl* m_Play = nullptr;

private:
    void Build();

    PlayScene& m_PlayScene;
    PreboostSelection m_Selection;
    int32_t m_Level = 1;
    bool pressed = false;
    int32_t m_LifeAdded = 0;
};

}  // namespace hexpop
