// Names of the settings-store entries of the profile, the switches and the
// social login, and the helpers that form the per-element keys of the
// profile's lists. A list element's key is its prefix followed by a decimal
// number without leading zeros (level number for stars and crowns, slot or
// index for quests and challenges); a booster key is the prefix followed by
// the BOOSTER_TYPE name.
#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"

namespace hexpop {

struct KeyString {
    static constexpr char KEY_SETTING_SOUND[] = "key_setting_sound";
    static constexpr char KEY_SETTING_MUSIC[] = "key_setting_music";
    static constexpr char KEY_CURRENT_LEVEL[] = "key_current_level";
    static constexpr char KEY_PLAYING_LEVEL[] = "key_playing_level";
    static constexpr char KEY_FIRST_TIME[] = "key_first_time";
    static constexpr char KEY_RATE_US[] = "key_rate_us";
    static constexpr char KEY_GOLD[] = "key_gold";
    static constexpr char KEY_REWARD_PROGRESS[] = "key_reward_progress";
    static constexpr char KEY_DAILY_GIFT[] = "key_daily_gift";
    static constexpr char KEY_DAILY_COUNT[] = "key_daily_count";
    static constexpr char KEY_STAR_LEVEL[] = "key_star_level_";
    static constexpr char KEY_CROWN_LEVEL[] = "key_crown_level_";
    static constexpr char KEY_BOOSTER[] = "key_booster";
    static constexpr char KEY_QUEST_ID[] = "key_quest_id";
    static constexpr char KEY_QUEST_PROGRESS[] = "key_quest_progress";
    static constexpr char KEY_STAR_CHEST_PROGRESS[] = "key_star_chest_progress";
    static constexpr char KEY_LEVEL_CHEST_PROGRESS[] = "key_level_chest_progress";
    static constexpr char KEY_CHEST_COLLECTED[] = "key_chest_collected";
    static constexpr char KEY_CHALLENGE_PROGRESS[] = "key_challenge_progress_";
    static constexpr char KEY_CHALLENGE_COMPLETED[] = "key_challenge_completed_";
    static constexpr char KEY_UNLIMITED_LIFE[] = "key_unlimited_life";
    static constexpr char KEY_LEVEL_EDITOR_LEVEL[] = "key_level_editor_level";

    // Social login: first successful login flag, user id and display name.
    static constexpr char KEY_FIRST_TIME_LOGIN[] = "key_first_time_login";
    static constexpr char KEY_FACEBOOK_ID[] = "FacebookID";
    static constexpr char DEFAULT_FACEBOOK_ID[] = "none";
    static constexpr char KEY_FACEBOOK_NAME[] = "FacebookName";
    static constexpr char DEFAULT_FACEBOOK_NAME[] = "Guess";

    // Lives counter: its value key, and the prefix of its reference-time key.
    static constexpr char KEY_LIFE_REFILL[] = "LifeRefill";
    static constexpr char KEY_LAST_TIME_ADD[] = "LastTimeAdd";

    static std::string StarLevelKey(int32_t level) { return KEY_STAR_LEVEL + std::to_string(level); }
    static std::string CrownLevelKey(int32_t level) { return KEY_CROWN_LEVEL + std::to_string(level); }
    static std::string BoosterKey(BOOSTER_TYPE type) { return KEY_BOOSTER + EnumName(type); }
    static std::string QuestIdKey(int32_t slot) { return KEY_QUEST_ID + std::to_string(slot); }
    static std::string QuestProgressKey(int32_t slot) { return KEY_QUEST_PROGRESS + std::to_string(slot); }
    static std::string ChallengeProgressKey(int32_t index) { return KEY_CHALLENGE_PROGRESS + std::to_string(index); }
    static std::string ChallengeCompletedKey(int32_t index) { return KEY_CHALLENGE_COMPLETED + std::to_string(index); }
};

}  // namespace hexpop
