// What the pet's reward asks of advertising: whether an interstitial or a
// rewarded video is loaded, showing one, and the no-internet banner when
// neither is. The level flow adapts its advertising controller to it;
// without one nothing is ever loaded.
#pragma once

namespace hexpop {

class PetAds {
public:
    virtual ~PetAds() = default;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsRewardedLoaded() const = 0;
    // A rewarded video for an in-game booster (reason BOOST_INGAME).
    virtual void ShowRewardedBoostIngame() = 0;
    virtual void ForceInterstitial() = 0;
    virtual void ShowNoInternet() = 0;
};

}  // namespace hexpop
