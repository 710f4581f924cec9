/*
 * Adapts the ad controller singleton for chests and holds the reward callback from the moment a
 * video is requested until PayDoubleChest runs it. Without a controller, nothing counts as loaded
 * and show requests do nothing.
 */
#include "flow/AdmobChestAds.h"

#include <utility>

#include "ui/AdmobController.h"

namespace hexpop {

bool AdmobChestAds::IsInterstitialLoaded() const {
    const AdmobController* ads = AdmobController::Instance();
    return ads && ads->IsInterstialsLoaded();
}

bool AdmobChestAds::IsRewardVideoLoaded() const {
    const AdmobController* ads = AdmobController::Instance();
    return ads && ads->IsRewardVideoLoaded();
}

void AdmobChestAds::ShowRewardVideoDoubleChest(std::function<void()> onReward) {
    AdmobController* ads = AdmobController::Instance();
    if (!ads) return;
    m_Pending = std::move(onReward);
    ads->ShowRewardVideo(RewardVideoType::DOUBLE_CHEST);
}

void AdmobChestAds::ForceInterstitial() {
    if (AdmobController* ads = AdmobController::Instance()) ads->ForceShowInterstitial2();
}

void AdmobChestAds::PayDoubleChest() {
    // Emptied before the call, so a second payout does nothing and the callback may itself request
    // another video.
    if (std::function<void()> pay = std::exchange(m_Pending, {})) pay();
}

}  // namespace hexpop
