// What the chest and daily-gift popups ask of the rest of the game, as
// narrow interfaces the game and the ads controller implement.
//
// ChestRewards credits rewards: coins (they fly to the counter and are
// saved as they arrive), booster stock (saved at once) and the fly-in of a
// booster icon, which credits nothing.
//
// ChestAds answers whether an interstitial or a rewarded video is loaded,
// shows a rewarded video whose reward calls `onReward` (later, on the main
// thread, or never when the player leaves it), and forces an interstitial.
// NoChestAds is the offline provider: nothing is ever loaded.
#pragma once

#include <cstdint>
#include <functional>

namespace hexpop {

class ChestRewards {
public:
    virtual ~ChestRewards() = default;
    virtual void AddGold(int32_t amount) = 0;
    virtual void AddBooster(int32_t boosterType, int32_t num) = 0;
    virtual void FlyerBoosterEffect(int32_t boosterType, int32_t wait) = 0;
};

class ChestAds {
public:
    virtual ~ChestAds() = default;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsRewardVideoLoaded() const = 0;
    // The reward of a rewarded video watched for the double chest.
    virtual void ShowRewardVideoDoubleChest(std::function<void()> onReward) = 0;
    virtual void ForceInterstitial() = 0;
};

class NoChestAds final : public ChestAds {
public:
    bool IsInterstitialLoaded() const override { return false; }
    bool IsRewardVideoLoaded() const override { return false; }
    void ShowRewardVideoDoubleChest(std::function<void()>) override {}
    void ForceInterstitial() override {}
};

}  // namespace hexpop
