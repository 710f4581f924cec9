// The built-in advertising provider of a game without an ad network: no ad
// ever loads, so every caller takes its "nothing ready" branch. A rewarded
// video asked for directly finds no ad object and shows the message popup.
#pragma once

#include "ui/AdmobController.h"

namespace hexpop {

class OfflineAds final : public AdmobController {
public:
    bool IsInterstialsLoaded() const override { return false; }
    bool IsRewardVideoLoaded() const override { return false; }
    void ShowInterstitial(float) override {}
    void ForceShowInterstitial2() override {}
    void ShowRewardVideo(RewardVideoType type) override;
};

}  // namespace hexpop
