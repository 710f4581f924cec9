// The advertising controller as the game's callers see it: whether an
// interstitial or a rewarded video is loaded, the paced and the forced
// interstitial, a rewarded video shown for a reason, and the payout of its
// reward. A provider implements the showing (the built-in offline one loads
// nothing; the house one always has both ready; the online issue adds the
// real network). Reward() is the same for every provider: it hands the
// reward of the video being shown to the handler the flow installed and
// sends the "reward_video" analytics event for the rewards that have one.
//
// Instance() is the installed controller (GameServices installs one), or
// null. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"

#define HEXPOP_REWARD_VIDEO_TYPE(X) \
    X(NONE, 0)                      \
    X(DOUBLE_DAILY, 1)              \
    X(CONTINUE, 2)                  \
    X(GOLD, 3)                      \
    X(TIMECHEST, 4)                 \
    X(AddLife, 5) X(PREBOOST, 6) X(BOOST_INGAME, 7) X(ADD_FULL_LIFE, 8) X(RESTART_W_BOOSTER, 9) X(DOUBLE_CHEST, 10)

namespace hexpop {

#define HEXPOP_ENUMERATOR(name, value) name = value,
enum class RewardVideoType : int32_t { HEXPOP_REWARD_VIDEO_TYPE(HEXPOP_ENUMERATOR) };
#undef HEXPOP_ENUMERATOR

std::string EnumName(RewardVideoType v);
template <>
std::optional<RewardVideoType> ParseEnum<RewardVideoType>(std::string_view name);

class AdmobController {
public:
    using RewardHandler = std::function<void(RewardVideoType)>;
    // Told of every ad shown ("interstitial", "reward_video") for the
    // recorders; may be empty.
    using ShowListener = std::function<void(const char* kind, RewardVideoType type)>;

    virtual ~AdmobController() = default;

    virtual bool IsInterstialsLoaded() const = 0;
    virtual bool IsRewardVideoLoaded() const = 0;
    // An interstitial at a natural break, subject to the pacing.
    virtual void ShowInterstitial(float time) = 0;
    // The interstitial when one is loaded, without pacing; otherwise nothing.
    virtual void ForceShowInterstitial2() = 0;
    // Shows a rewarded video for `type`; its reward is paid through Reward().
    virtual void ShowRewardVideo(RewardVideoType type) = 0;
    // Called before an action that takes the player out of the game (store
    // page, social login); it changes nothing.
    virtual void NotGoodToShowFocus() { ++m_FocusLossWarnings; }

    // Pays the reward of the video being shown.
    void Reward();
    void SetRewardHandler(RewardHandler handler) { m_RewardHandler = std::move(handler); }
    void SetShowListener(ShowListener listener) { m_ShowListener = std::move(listener); }
    RewardVideoType CurrentRewardType() const { return currentRewardType; }
    int FocusLossWarnings() const { return m_FocusLossWarnings; }

    static AdmobController* Instance() { return m_sInstnace; }
    static void SetInstance(AdmobController* controller) { m_sInstnace = controller; }

protected:
    void TellShown(const char* kind, RewardVideoType type) const;

    RewardVideoType currentRewardType = RewardVideoType::NONE;

private:
    RewardHandler m_RewardHandler;
    ShowListener m_ShowListener;
    int m_FocusLossWarnings = 0;

    static inline AdmobController* m_sInstnace = nullptr;
};

}  // namespace hexpop
