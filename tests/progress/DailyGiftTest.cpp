// The daily gift: once per day of the month, seven offers at most, the
// reward of each day, and a clock set back to a day already given.
#include <gtest/gtest.h>

#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PanelDailyGift.h"

namespace hexpop {
namespace {

// Counts gold only. Booster rewards and their effects are dropped, so these tests say nothing
// about them.
struct Coins final : ChestRewards {
    void AddGold(int32_t amount) override { gold += amount; }
    void AddBooster(int32_t, int32_t) override {}
    void FlyerBoosterEffect(int32_t, int32_t) override {}
    int32_t gold = 0;
};

// 2026-05-01 is day 20574 since 1970-01-01.
CalendarDay May(int32_t day) { return {day, 20573 + day}; }

class DailyGiftTest : public ::testing::Test {
protected:
    DailyGiftTest() {
        m_Profile.Load();
        m_Gift.m_OpenLegendChest = [this] { ++legendChests; };
        m_Gift.m_OnAnalytics = [this](const std::string& e) { events.push_back(e); };
    }
    // Offers and takes today's gift if it is due; whether it was.
    bool Visit(CalendarDay day) {
        // CheckDailyGift has to come first, since it sets the m_CurrentDay that GetGift is then
        // asked for. The 0.4 s lets the panel pay and close before the next visit.
        if (!m_Gift.CheckDailyGift(day)) return false;
        m_Gift.GetGift(m_Gift.m_CurrentDay);
        m_Backend.RunFor(0.4);
        return true;
    }

    HeadlessBackend m_Backend;
    MemorySettingsStore m_Store;
    PlayerInfo m_Profile{m_Store};
    Coins m_Coins;
    // The panel gets both the profile and the store: the count lives in the profile, while the
    // date of the last gift has its own key in the store. All three arguments must be declared
    // above this line.
    PanelDailyGift& m_Gift = m_Backend.GetScene().Create<PanelDailyGift>(m_Profile, m_Store, m_Coins);
    int legendChests = 0;
    std::vector<std::string> events;
};

TEST(CalendarDayTest, CountsDaysInUtc) {
    // 1777629600 s is 20574 full days of 86400 s plus 36000 s, which is 10:00. The part of a day
    // is dropped.
    const CalendarDay day = CalendarDayOf(WallTime{std::chrono::seconds{1777629600}}, false);  // 2026-05-01T10:00Z
    EXPECT_EQ(day.dayOfMonth, 1);
    EXPECT_EQ(day.daysSinceEpoch, 20574);
}

TEST_F(DailyGiftTest, OncePerDaySevenTimesWithTheRewardOfEachDay) {
    EXPECT_TRUE(Visit(May(5)));
    EXPECT_FALSE(Visit(May(5))) << "the same day again";
    EXPECT_EQ(m_Coins.gold, 20);
    // Six visits, for gifts two to seven. Together with the first they add only six amounts of
    // gold, because the seventh gift calls m_OpenLegendChest instead of paying coins.
    for (int32_t day = 6; day <= 11; ++day) EXPECT_TRUE(Visit(May(day))) << day;
    EXPECT_EQ(m_Coins.gold, 20 + 30 + 40 + 60 + 70 + 80);
    EXPECT_EQ(legendChests, 1) << "day seven is a legend chest";
    EXPECT_EQ(events.back(), "get_daily_gift_day_7");
    EXPECT_EQ(m_Store.GetInt("key_daily_count", 0), 7);
    for (int32_t day = 12; day <= 40; ++day) EXPECT_FALSE(Visit(May(day))) << "never after the seventh";
}

TEST_F(DailyGiftTest, SetupTicksTheDaysTakenAndOffersOnlyToday) {
    // Setting the count directly makes gift 3 the next one, whatever the date. Day N sits at index
    // N - 1, so indexes 0 and 1 are ticked and only index 2 has its button.
    m_Profile.m_DailyGiftCount = 2;
    ASSERT_TRUE(m_Gift.CheckDailyGift(May(9)));
    EXPECT_EQ(m_Gift.m_CurrentDay, 3);
    EXPECT_EQ(m_Gift.miniTicks, (std::array<bool, 7>{true, true, false, false, false, false, false}));
    EXPECT_EQ(m_Gift.miniButtons, (std::array<bool, 7>{false, false, true, false, false, false, false}));
    // Day 2 is not the one on offer and is ignored. The first call for day 3 pays 40 and the
    // repeated call pays nothing.
    m_Gift.GetGift(2);
    m_Gift.GetGift(3);
    m_Gift.GetGift(3);
    m_Backend.RunFor(0.4);
    EXPECT_EQ(m_Coins.gold, 40) << "only today's, only once";
    EXPECT_FALSE(m_Gift.m_Visible);
}

TEST_F(DailyGiftTest, AClockSetBackNeverGivesADayAgain) {
    EXPECT_TRUE(Visit(May(6)));
    EXPECT_FALSE(Visit(May(5))) << "back to the day before";
    // The day of the month equals that of the last gift, but the day number is lower: 20579 - 31 =
    // 20548. Refused visits leave the count alone, so it ends at 2 after the gift on May 7.
    EXPECT_FALSE(Visit({6, May(6).daysSinceEpoch - 31})) << "the same day of the month before";
    EXPECT_TRUE(Visit(May(7)));
    EXPECT_EQ(m_Profile.m_DailyGiftCount, 2);
}

TEST_F(DailyGiftTest, StoredValuesOutOfRangeDoNotBlockOrCrash) {
    struct Case {
        int32_t day, count;
        bool offered;
        int32_t offer;
    };
    // A negative count is treated as none taken, so gift 1 is offered. A count of seven or more
    // ends the offers, however large it is. The last column is read only where a gift is offered.
    const Case cases[] = {{45, -3, true, 1}, {-1, 0, true, 1}, {0, 7, false, 0}, {3, 1000, false, 0}};
    for (const Case& c : cases) {
        m_Store.SetInt("key_daily_gift", c.day);
        m_Store.SetInt("key_daily_count", c.count);
        // Without a stored date, only the day and count of the case decide the result.
        m_Store.DeleteKey(PanelDailyGift::KEY_DAILY_GIFT_DATE);
        // The panel works from the values held in the profile, so changes made directly in the
        // store count only after a new Load.
        m_Profile.Load();
        EXPECT_EQ(m_Gift.CheckDailyGift(May(3)), c.offered) << c.day << " " << c.count;
        if (c.offered) {
            EXPECT_EQ(m_Gift.m_CurrentDay, c.offer);
        }
    }
    // Read as numbers, each of these would refuse the gift: day 3 is today, 9 is past the seventh,
    // and 99999 lies after May 3, which is day 20576. The offer of gift 1 shows that they were
    // not.
    m_Store.SetString("key_daily_gift", "3");
    m_Store.SetString("key_daily_count", "9");
    m_Store.SetString(PanelDailyGift::KEY_DAILY_GIFT_DATE, "99999");
    m_Profile.Load();
    EXPECT_TRUE(m_Gift.CheckDailyGift(May(3))) << "texts where numbers belong read as missing";
    EXPECT_EQ(m_Gift.m_CurrentDay, 1);
}

}  // namespace
}  // namespace hexpop
