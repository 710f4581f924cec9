// The house advertising provider (the sim's "ads ready"): an interstitial
// and a rewarded video are always loaded; showing one is instant, a
// rewarded video pays its reward at once, and each showing is followed by
// a fresh ad of its kind. Interstitials are shown whenever asked (no
// pacing). Counts what it showed, for the tests.
#pragma once

#include "ui/AdmobController.h"

namespace hexpop {

class HouseAds final : public AdmobController {
public:
    bool IsInterstialsLoaded() const override { return true; }
    bool IsRewardVideoLoaded() const override { return true; }
    void ShowInterstitial(float) override;
    void ForceShowInterstitial2() override;
    void ShowRewardVideo(RewardVideoType type) override;

    int m_InterstitialsShown = 0;
    int m_RewardVideosShown = 0;
};

}  // namespace hexpop
