// The chest popup's view of the advertising controller installed now
// (AdmobController::Instance): whether an interstitial or a rewarded video
// is loaded, the rewarded video for the double chest and the forced
// interstitial. The video's reward reaches the scene controller
// (PlayScene::OnReward with DOUBLE_CHEST), which hands it to PayDoubleChest.
#pragma once

#include <functional>

#include "progress/ChestServices.h"

namespace hexpop {

class AdmobChestAds final : public ChestAds {
public:
    bool IsInterstitialLoaded() const override;
    bool IsRewardVideoLoaded() const override;
    void ShowRewardVideoDoubleChest(std::function<void()> onReward) override;
    void ForceInterstitial() override;
    // Pays the double chest the last video was shown for, once.
    void PayDoubleChest();

private:
    std::function<void()> m_Pending;
};

}  // namespace hexpop
