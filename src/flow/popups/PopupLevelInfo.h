// The level-info popup shown before a level: "Level N", the mode's text,
// the level's best stars, the pre-game booster slots and the Play control
// (StartGame). Play with no life left opens the fill-lives popup instead;
// otherwise it starts the level with the equipped pre-game boosters, each
// taken from the stock unless the level is its free introduction level.
// Each control acts once per showing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Enums.h"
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
    // Equips or unequips a pre-game booster (PREBOOST1..3) when it is in
    // stock or free on this level.
    void EquipPreboost(BOOSTER_TYPE type);
    // A refill of the lives reached the popup (its heart pops).
    void OnLifeAdded() { ++m_LifeAdded; }

    int32_t Level() const { return m_Level; }
    const std::vector<BOOSTER_TYPE>& Equipped() const { return m_Equipped; }
    int32_t LifeAddedCount() const { return m_LifeAdded; }

    UIControl* m_TextLevel = nullptr;
    UIControl* m_TextMode = nullptr;
    std::array<UIControl*, 3> m_Stars{};
    std::array<UIControl*, PREBOOSTERS> m_Preboosts{};

private:
    void Build();
    void RefreshPreboosts();
    bool IsFree(BOOSTER_TYPE type) const;

    PlayScene& m_PlayScene;
    int32_t m_Level = 1;
    std::vector<BOOSTER_TYPE> m_Equipped;
    bool pressed = false;
    int32_t m_LifeAdded = 0;
};

}  // namespace hexpop
