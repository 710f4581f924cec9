// The chest popup's model: opens a chest by itself as soon as it is shown,
// lays the rewards out on two cards (coins, then the booster), and lets the
// player collect them, or collect double after an ad (never for a LEGEND
// chest). The booster goes into the stock at the reveal; the coins only
// when collected. The popup shell shows and hides it and binds its buttons;
// the hooks below are where it hands back to the game.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/Node.h"
#include "progress/ChestServices.h"
#include "progress/PlayerInfo.h"

namespace hexpop {

// One reward card: a picture at its native size and "x" + the count.
struct CardOpen {
    std::string m_Image;
    std::string m_Count;
    bool m_Shown = false;
    void Setup(const std::string& image, int32_t count);
};

class PanelOpenChest : public Node {
public:
    PanelOpenChest(Scene& scene, PlayerInfo& profile, ChestRewards& rewards, ChestAds& ads);

    CHEST_ID m_Id = CHEST_ID::LEVEL;
    int32_t m_Amount = 1;
    bool m_LetGoAfter = false;
    bool m_Opened = false;
    int32_t m_CoinAdd = 0;
    std::vector<BOOSTER_TYPE> rewardBoosters;
    // Which chest model shows, its skin and its animation queue.
    bool m_QuestModelShown = false;
    std::string m_Skin;
    std::vector<std::string> m_AnimQueue;
    float m_ModelAlpha = 1;
    std::array<CardOpen, 2> m_Cards;
    // Element 0 the coin picture, element t + 1 the picture of booster t.
    std::vector<std::string> m_RewardSprites;
    bool m_ButtonOpenShown = false;
    bool m_ButtonDoubleShown = false;
    bool m_ButtonClaimAloneShown = false;
    bool m_ButtonRewardShown = false;
    bool m_ButtonCloseShown = false;
    bool m_Visible = false;

    // Hands back to the game: the popup hides; the level flow continues
    // (2 s after collecting, when m_LetGoAfter); the chest closed
    // (PlayScene.OnCloseOpenChest); the no-internet banner.
    std::function<void()> m_OnHide;
    std::function<void()> m_OnLetGo;
    std::function<void(CHEST_ID)> m_OnClosed;
    std::function<void()> m_OnNoInternet;

    // Chooses the chest and its model; callers then show the popup.
    void Setup(CHEST_ID chestId, int32_t amount, bool isLetGo);
    // The popup became visible: everything hidden, the opening starts
    // (two frames, then the reveal of 0.95 s).
    void Appear();
    // The collect and claim-alone buttons; the opening also calls it.
    void OnOpen();
    // The collect-double button: a rewarded video pays through its reward,
    // an interstitial alone pays at once and is then forced, nothing loaded
    // shows the no-internet banner and leaves the chest to be collected.
    void OnOpenDouble();
    // Pays twice the coins and one more of each booster drawn.
    void OnOpenDoubleRewarded();
    // The picture of a booster type; NONE (or any other value) the coins.
    const std::string& GetRewardSprite(BOOSTER_TYPE type) const;
    // The reveal has run and the buttons wait for the player.
    bool Revealed() const { return m_Opened && (m_ButtonOpenShown || m_ButtonClaimAloneShown); }

private:
    Sequence coOpening();
    Sequence coReveal();
    Sequence coLetGo();
    void Reveal();
    void Close();
    void HideButtons();

    PlayerInfo& m_Profile;
    ChestRewards& m_Rewards;
    ChestAds& m_Ads;
};

}  // namespace hexpop
