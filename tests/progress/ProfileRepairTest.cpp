/*
 * Checks that profile values outside their range are brought back into it, whether they arrive
 * from the settings store through Load or from a cloud copy through FromUserData, and that values
 * in range stay as they are. The fixture collects the Warning lines sent to DebugLog, so the tests
 * can also check that one load or copy with bad values gives one line, however many values were
 * bad, and that a good profile gives none. Each test fills its source first, then loads, then
 * compares the fields and the warnings.
 */
#include "progress/ProfileRepair.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/DebugLog.h"
#include "core/GlobalConfig.h"
#include "platform/MemorySettingsStore.h"
#include "progress/KeyString.h"
#include "progress/PlayerInfo.h"
#include "progress/UserData.h"

namespace hexpop {
namespace {

constexpr int32_t kLast = GlobalConfig::MAX_LEVEL;

class ProfileRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalConfig::isDebugMode = true;
        DebugLog::SetSink([this](DebugLog::Level level, std::string_view text) {
            if (level == DebugLog::Level::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to be replaced before the fixture dies; a
        // later log line would otherwise append to a destroyed vector.
        DebugLog::SetSink({});
        GlobalConfig::isDebugMode = false;
    }

    MemorySettingsStore store;
    std::vector<std::string> warnings;
};

TEST_F(ProfileRepairTest, StoredEntriesOutOfRangeLoadAsTheirDefaultsWithOneLogLine) {
    struct Case {
        const char* name;
        std::function<void(MemorySettingsStore&)> store;
        std::function<void(const PlayerInfo&)> check;
    };
    const Case cases[] = {
        {"negative coins", [](auto& s) { s.SetInt(KeyString::KEY_GOLD, -50); },
         [](const PlayerInfo& p) { EXPECT_EQ(p.m_Gold, 0); }},
        {"negative stock", [](auto& s) { s.SetInt(KeyString::BoosterKey(BOOSTER_TYPE::BOOST2), -3); },
         [](const PlayerInfo& p) { EXPECT_EQ(p.GetBoostAmount(BOOSTER_TYPE::BOOST2), 0); }},
        {"level reached past the last", [](auto& s) { s.SetInt(KeyString::KEY_CURRENT_LEVEL, kLast + 9); },
         [](const PlayerInfo& p) {
             // kLast + 1 is a legal value, with the last level won as well. The star list has one
             // entry for each level before the current one, hence kLast entries.
             EXPECT_EQ(p.m_CurrentLevel, kLast + 1);
             EXPECT_EQ(p.m_LevelStars.size(), static_cast<std::size_t>(kLast));
         }},
        {"level played of nothing", [](auto& s) { s.SetInt(KeyString::KEY_PLAYING_LEVEL, -2); },
         [](const PlayerInfo& p) { EXPECT_EQ(p.m_PlayingLevel, 1); }},
        {"stars and crown out of range",
         [](auto& s) {
             // Current level 3 gives entries for levels 1 and 2 only. Stars of 9 are held to the
             // maximum of 3, while a crown of 5 falls back to 0 and is not held to 1.
             s.SetInt(KeyString::KEY_CURRENT_LEVEL, 3);
             s.SetInt(KeyString::StarLevelKey(1), 9);
             s.SetInt(KeyString::CrownLevelKey(2), 5);
         },
         [](const PlayerInfo& p) {
             EXPECT_EQ(p.m_LevelStars, (std::vector<int32_t>{3, 0}));
             EXPECT_EQ(p.m_LevelCrown, (std::vector<int32_t>{0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case keeps the bad entry of one case from adding to the next.
        store = MemorySettingsStore{};
        warnings.clear();
        c.store(store);
        PlayerInfo profile(store);
        profile.Load();
        c.check(profile);
        EXPECT_EQ(warnings.size(), 1u);
    }
}

TEST_F(ProfileRepairTest, ACloudCopyLosesWhatNoLevelOrBoosterHolds) {
    UserData copy;
    copy.m_CurrentLevel = kLast + 1;
    copy.m_Gold = -1;
    // Both lists run 40 entries past the last level and are cut at kLast. Of the nine booster
    // amounts the first seven are kept, and the two dropped ones are the count in the warning.
    copy.m_LevelStars.assign(kLast + 40, 2);
    copy.m_LevelCrown.assign(kLast + 40, 1);
    copy.m_BoostAmount = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    PlayerInfo profile(store);
    profile.FromUserData(copy);
    EXPECT_EQ(profile.m_Gold, 0);
    EXPECT_EQ(profile.m_LevelStars.size(), static_cast<std::size_t>(kLast));
    EXPECT_EQ(profile.m_LevelCrown.size(), static_cast<std::size_t>(kLast));
    EXPECT_EQ(profile.m_BoostAmount, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("unknown boosters (2)"), std::string::npos) << warnings[0];
}

TEST_F(ProfileRepairTest, AProfileInRangeIsLeftAlone) {
    store.SetInt(KeyString::KEY_CURRENT_LEVEL, 4);
    store.SetInt(KeyString::KEY_GOLD, 250);
    store.SetInt(KeyString::StarLevelKey(2), 3);
    // A crown of -1 is a legal value, so it must come through unchanged.
    store.SetInt(KeyString::CrownLevelKey(1), -1);
    PlayerInfo profile(store);
    profile.Load();
    EXPECT_EQ(RepairProfile(profile), "");
    EXPECT_EQ(profile.m_LevelStars, (std::vector<int32_t>{0, 3, 0}));
    EXPECT_EQ(profile.m_LevelCrown, (std::vector<int32_t>{-1, 0, 0}));
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace hexpop
