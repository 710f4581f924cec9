/*
 * Answers a rewarded video request with the message popup and does not call Reward().
 */
#include "ui/OfflineAds.h"

#include "ui/UIManager.h"

namespace hexpop {

void OfflineAds::ShowRewardVideo(RewardVideoType type) {
    currentRewardType = type;
    UIManager::Show(PopupName::PopupMessage);
}

}  // namespace hexpop
