/*
 * Counts and reports each ad the moment it is asked for; a rewarded video stores its type before
 * Reward() reads it.
 */
#include "ui/HouseAds.h"

namespace hexpop {

void HouseAds::ShowInterstitial(float) { ForceShowInterstitial2(); }

void HouseAds::ForceShowInterstitial2() {
    ++m_InterstitialsShown;
    TellShown("interstitial", RewardVideoType::NONE);
}

void HouseAds::ShowRewardVideo(RewardVideoType type) {
    currentRewardType = type;
    ++m_RewardVideosShown;
    TellShown("reward_video", type);
    Reward();
}

}  // namespace hexpop
