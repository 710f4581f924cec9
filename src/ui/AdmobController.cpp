/*
 * Holds what the ad providers share: the names of the reward types, the payout and the report to
 * the show listener. A provider sets currentRewardType before it calls Reward(), which takes the
 * type from there.
 */
#include "ui/AdmobController.h"

#include "core/EnumNaming.h"
#include "online/Analytics.h"

namespace hexpop {
namespace {

// The "reward_type" of the rewards that are reported; null for the others.
const char* RewardTypeText(RewardVideoType type) {
    switch (type) {
        case RewardVideoType::CONTINUE: return "continue";
        case RewardVideoType::BOOST_INGAME: return "boost_ingame";
        case RewardVideoType::ADD_FULL_LIFE: return "add_full_life";
        case RewardVideoType::RESTART_W_BOOSTER: return "restart_w_booster";
        case RewardVideoType::DOUBLE_CHEST: return "double_chest";
        default: return nullptr;
    }
}

}  // namespace

#define HEXPOP_NAME_CASE(name, value) \
    case value: return #name;
std::string EnumName(RewardVideoType v) {
    // A value outside the list falls through to its number, so 11 becomes "11".
    switch (static_cast<int32_t>(v)) { HEXPOP_REWARD_VIDEO_TYPE(HEXPOP_NAME_CASE) }
    return std::to_string(static_cast<int32_t>(v));
}
#undef HEXPOP_NAME_CASE

void AdmobController::Reward() {
    // Copied first, so the event still names this reward if the handler changes currentRewardType.
    const RewardVideoType type = currentRewardType;
    const char* text = RewardTypeText(type);
    if (!text) return;
    if (m_RewardHandler) m_RewardHandler(type);
    Analytics::LogEvent("reward_video", {{"reward_type", text}});
}

void AdmobController::TellShown(const char* kind, RewardVideoType type) const {
    if (m_ShowListener) m_ShowListener(kind, type);
}

}  // namespace hexpop
