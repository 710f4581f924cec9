/*
 * Pins the exact text of the names under which the player's progress is stored. A changed letter
 * would make the game look for an entry that existing saves do not have, so progress would seem
 * lost. One test covers the fixed constants and the other the keys built from a number or booster,
 * and both walk a table of actual and expected texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/KeyString.h"

namespace hexpop {
namespace {

// The actual side owns its text, so results returned by the key builders stay valid for as long as
// the table does. Comparing a std::string with a C string compares characters, not addresses.
struct KeyCase {
    std::string actual;
    const char* expected;
};

// Some entries are only prefixes for the list keys, and not all of them end in an underscore:
// key_star_level_ does, key_quest_id and key_booster do not. The "none" default is a value, which
// PlayerInfo treats as having no social id.
TEST(KeyString, ConstantsHaveTheirStoredNames) {
    const KeyCase cases[] = {
        {KeyString::KEY_SETTING_SOUND, "key_setting_sound"},
        {KeyString::KEY_SETTING_MUSIC, "key_setting_music"},
        {KeyString::KEY_CURRENT_LEVEL, "key_current_level"},
        {KeyString::KEY_PLAYING_LEVEL, "key_playing_level"},
        {KeyString::KEY_FIRST_TIME, "key_first_time"},
        {KeyString::KEY_RATE_US, "key_rate_us"},
        {KeyString::KEY_GOLD, "key_gold"},
        {KeyString::KEY_REWARD_PROGRESS, "key_reward_progress"},
        {KeyString::KEY_DAILY_GIFT, "key_daily_gift"},
        {KeyString::KEY_DAILY_COUNT, "key_daily_count"},
        {KeyString::KEY_STAR_LEVEL, "key_star_level_"},
        {KeyString::KEY_CROWN_LEVEL, "key_crown_level_"},
        {KeyString::KEY_BOOSTER, "key_booster"},
        {KeyString::KEY_QUEST_ID, "key_quest_id"},
        {KeyString::KEY_QUEST_PROGRESS, "key_quest_progress"},
        {KeyString::KEY_STAR_CHEST_PROGRESS, "key_star_chest_progress"},
        {KeyString::KEY_LEVEL_CHEST_PROGRESS, "key_level_chest_progress"},
        {KeyString::KEY_CHEST_COLLECTED, "key_chest_collected"},
        {KeyString::KEY_CHALLENGE_PROGRESS, "key_challenge_progress_"},
        {KeyString::KEY_CHALLENGE_COMPLETED, "key_challenge_completed_"},
        {KeyString::KEY_UNLIMITED_LIFE, "key_unlimited_life"},
        {KeyString::KEY_LEVEL_EDITOR_LEVEL, "key_level_editor_level"},
        {KeyString::KEY_FIRST_TIME_LOGIN, "key_first_time_login"},
        {KeyString::KEY_FACEBOOK_ID, "FacebookID"},
        {KeyString::DEFAULT_FACEBOOK_ID, "none"},
        {KeyString::KEY_FACEBOOK_NAME, "FacebookName"},
        {KeyString::DEFAULT_FACEBOOK_NAME, "Guess"},
        {KeyString::KEY_LIFE_REFILL, "LifeRefill"},
        {KeyString::KEY_LAST_TIME_ADD, "LastTimeAdd"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Numbers are appended as they are, without padding. Level 1 gives key_star_level_1, while quest
// slots start at 0 and give key_quest_id0. Boosters use their name instead of their number, so the
// names are part of the save format too.
TEST(KeyString, ListKeysAppendTheNumberOrBoosterName) {
    const KeyCase cases[] = {
        {KeyString::StarLevelKey(1), "key_star_level_1"},
        {KeyString::StarLevelKey(10), "key_star_level_10"},
        {KeyString::StarLevelKey(3304), "key_star_level_3304"},
        {KeyString::CrownLevelKey(1), "key_crown_level_1"},
        {KeyString::CrownLevelKey(205), "key_crown_level_205"},
        {KeyString::QuestIdKey(0), "key_quest_id0"},
        {KeyString::QuestIdKey(2), "key_quest_id2"},
        {KeyString::QuestProgressKey(0), "key_quest_progress0"},
        {KeyString::QuestProgressKey(2), "key_quest_progress2"},
        {KeyString::ChallengeProgressKey(0), "key_challenge_progress_0"},
        {KeyString::ChallengeCompletedKey(11), "key_challenge_completed_11"},
        {KeyString::BoosterKey(BOOSTER_TYPE::PREBOOST1), "key_boosterPREBOOST1"},
        {KeyString::BoosterKey(BOOSTER_TYPE::PREBOOST2), "key_boosterPREBOOST2"},
        {KeyString::BoosterKey(BOOSTER_TYPE::BOOST1), "key_boosterBOOST1"},
        {KeyString::BoosterKey(BOOSTER_TYPE::BOOST2), "key_boosterBOOST2"},
        {KeyString::BoosterKey(BOOSTER_TYPE::BOOST3), "key_boosterBOOST3"},
        {KeyString::BoosterKey(BOOSTER_TYPE::BOOST4), "key_boosterBOOST4"},
        {KeyString::BoosterKey(BOOSTER_TYPE::PREBOOST3), "key_boosterPREBOOST3"},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(c.actual, c.expected);
}

}  // namespace
}  // namespace hexpop
