/*
 * Tests the counter that gives back one life per 900 seconds, up to five. Its state is a pair kept
 * in memory and in the store: the number of lives and the reference time from which the running
 * interval is counted. Load reads the pair and adds what was earned while closed, Update adds what
 * has elapsed since, and Consume and Add change the number. The clock stands still until a test
 * sets it, so a test moves it and then calls Update before it looks at the lives or the countdown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "RecordingStore.h"
#include "core/GlobalConfig.h"
#include "progress/KeyString.h"
#include "progress/TimeRefillUnit.h"
#include "progress/UtcTimeText.h"

namespace hexpop {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

// A time on 2026-12-23 (UTC), from "HH:MM:SS".
WallTime At(const std::string& clock) { return *ParseUtcTime("2026-12-23T" + clock + "Z"); }

class LivesTest : public ::testing::Test {
protected:
    TimeRefillUnit MakeLives() {
        return TimeRefillUnit(900, GlobalConfig::MAX_LIFE, GlobalConfig::MAX_LIFE, KeyString::KEY_LIFE_REFILL, m_Store,
                              m_Clock);
    }
    // Each call builds a new counter on the same store, so a second call in a test acts like a
    // restart of the game.
    TimeRefillUnit Loaded() {
        TimeRefillUnit lives = MakeLives();
        lives.Load();
        return lives;
    }
    void Store(int32_t lives, const std::string& referenceClock) {
        // The keys are spelled out instead of taken from KeyString, so renaming one, which would
        // lose lives already stored, makes these tests fail.
        m_Store.SetInt("LifeRefill", lives);
        m_Store.SetString("LastTimeAddLifeRefill", FormatUtcTime(At(referenceClock)));
    }
    int32_t StoredLives() { return m_Store.GetInt("LifeRefill", -1); }
    std::string StoredTime() { return m_Store.GetString("LastTimeAddLifeRefill", ""); }
    // Type 2 is minutes and seconds; the given text appears instead when the counter is full.
    std::string Countdown(const TimeRefillUnit& lives) { return lives.GetTimeToNextAdd(2, "FULL"); }

    test::RecordingStore m_Store;
    ManualWallClock m_Clock{At("12:00:00")};
};

TEST_F(LivesTest, ConstructionSetsKeysAndStartValues) {
    const TimeRefillUnit lives = MakeLives();
    EXPECT_EQ(lives.m_KeyValue, "LifeRefill");
    EXPECT_EQ(lives.m_KeyTime, "LastTimeAddLifeRefill");
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(lives.m_TimeToNextAdd, 0);
    EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00"));
}

TEST_F(LivesTest, FreshStoreLoadsFullWithoutWriting) {
    const TimeRefillUnit lives = Loaded();
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(Countdown(lives), "FULL");
    EXPECT_TRUE(m_Store.Writes().empty());
}

TEST_F(LivesTest, ConsumingTheFifthLifeStartsTheClock) {
    // The stored text holds whole seconds, so the 700 milliseconds must be dropped from the
    // reference time in memory as well.
    m_Clock.Set(At("12:00:00") + milliseconds(700));
    TimeRefillUnit lives = Loaded();
    lives.Consume();
    EXPECT_EQ(lives.m_CurrentValue, 4);
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_EQ(StoredTime(), "2026-12-23T12:00:00Z");
    EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00")) << "memory keeps what the store keeps";

    // 899 of the 900 seconds have passed, so one is left; the life arrives exactly at 900.
    m_Clock.Set(At("12:14:59"));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 4);
    EXPECT_EQ(Countdown(lives), "00:01");

    m_Clock.Set(At("12:15:00"));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(Countdown(lives), "FULL");
    EXPECT_EQ(StoredLives(), 5);
}

TEST_F(LivesTest, ConsumeWhileNotFullKeepsTheReferenceTime) {
    // Five minutes of the interval have passed. Losing another life must not restart it, or the
    // player would lose that time too.
    Store(3, "11:55:00");
    TimeRefillUnit lives = Loaded();
    lives.Consume();
    EXPECT_EQ(lives.m_CurrentValue, 2);
    EXPECT_EQ(StoredTime(), "2026-12-23T11:55:00Z");
}

TEST_F(LivesTest, ElapsedIntervalsRefillAndTheRemainderCarriesOver) {
    Store(2, "12:00:00");
    TimeRefillUnit lives = Loaded();
    // 40 minutes hold two whole intervals and 10 minutes over. The reference time moves by 30
    // minutes, not to now, so the 10 minutes count toward the next life and 5 remain.
    m_Clock.Set(At("12:40:00"));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 4);
    EXPECT_EQ(lives.m_LastTimeChange, At("12:30:00"));
    EXPECT_EQ(Countdown(lives), "05:00");
    EXPECT_EQ(StoredLives(), 4);
    EXPECT_EQ(StoredTime(), "2026-12-23T12:30:00Z");
}

TEST_F(LivesTest, FractionsOfASecondCountDownTowardZero) {
    Store(4, "12:00:00");
    // 899.6 seconds remain, and the fraction is cut off, not rounded up to 15:00.
    m_Clock.Set(At("12:00:00") + milliseconds(400));
    const TimeRefillUnit lives = Loaded();
    EXPECT_EQ(Countdown(lives), "14:59");
}

TEST_F(LivesTest, ClockSetBackShowsMoreThanOneInterval) {
    // The reference time is 10 seconds ahead of the clock, less than one interval, so it is kept
    // and the wait is 900 + 10 = 910 seconds.
    Store(4, "12:00:10");
    TimeRefillUnit lives = Loaded();
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 4);
    EXPECT_EQ(Countdown(lives), "15:10");
}

TEST_F(LivesTest, AReferenceTimeMoreThanAnIntervalAheadCountsAsNow) {
    // The clock was set back by years.
    m_Store.SetInt("LifeRefill", 4);
    // Kept as it is, this time would hold back the next life for decades.
    m_Store.SetString("LastTimeAddLifeRefill", "2094-01-19T03:14:07Z");
    TimeRefillUnit lives = Loaded();
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 4);
    EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00"));
    EXPECT_EQ(Countdown(lives), "15:00");
    m_Clock.Set(At("12:15:00"));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 5) << "a life a quarter of an hour later";
    // Set back by an hour while playing: the countdown starts again from now.
    Store(3, "12:00:00");
    TimeRefillUnit again = Loaded();
    // The reference time is now 3600 seconds ahead, more than the 900 allowed, and it is Update,
    // not Load, that has to notice.
    m_Clock.Set(At("11:00:00"));
    again.Update();
    EXPECT_EQ(Countdown(again), "15:00");
}

TEST_F(LivesTest, TheLivesAndTheirReferenceTimeAreOneWrite) {
    TimeRefillUnit lives = Loaded();
    m_Store.ClearLog();
    lives.Consume();
    m_Clock.Set(At("12:15:00"));
    lives.Update();
    // Consume and the refill each write both keys in one batch. Written apart, a kill in between
    // could keep the new life with the old time, and the same interval would be paid twice.
    const std::vector<std::string> together{"LifeRefill", "LastTimeAddLifeRefill"};
    EXPECT_EQ(m_Store.Batches(), (std::vector<std::vector<std::string>>{together, together}));
}

TEST_F(LivesTest, ClockSetForwardRefillsUpToTheMaximum) {
    Store(1, "12:00:00");
    TimeRefillUnit lives = Loaded();
    m_Clock.Set(At("12:35:00"));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 3);
    EXPECT_EQ(Countdown(lives), "10:00");

    // A year holds 35040 intervals; the sum has to stop at five, with no countdown left.
    m_Clock.Advance(std::chrono::hours(24 * 365));
    lives.Update();
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(lives.m_TimeToNextAdd, 0);
    EXPECT_EQ(StoredLives(), 5);
}

TEST_F(LivesTest, LoadAddsTheLivesEarnedWhileClosed) {
    // The 20 minutes since 11:40 hold one interval and 5 minutes, so the reference time moves to
    // 11:55 and 10 minutes remain.
    Store(2, "11:40:00");
    const TimeRefillUnit lives = Loaded();
    EXPECT_EQ(lives.m_CurrentValue, 3);
    EXPECT_EQ(lives.m_LastTimeChange, At("11:55:00"));
    EXPECT_EQ(Countdown(lives), "10:00");
    EXPECT_EQ(StoredLives(), 3);
}

TEST_F(LivesTest, LoadWhenFullKeepsTheStoredReferenceTime) {
    // While full, the reference time has no effect and stays. The first Consume replaces it with
    // now; otherwise the four hours since 08:00 would refill the life at once.
    Store(5, "08:00:00");
    TimeRefillUnit lives = Loaded();
    EXPECT_EQ(lives.m_LastTimeChange, At("08:00:00"));
    lives.Consume();
    EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00"));
}

TEST_F(LivesTest, LoadClampsTheStoredValue) {
    // The clock equals the stored time, so no life is earned and only the limits 0 and 5 act on
    // the value.
    const std::pair<int32_t, int32_t> cases[] = {{1000, 5}, {-3, 0}, {0, 0}, {5, 5}};
    for (const auto& [stored, loaded] : cases) {
        Store(stored, "12:00:00");
        EXPECT_EQ(Loaded().m_CurrentValue, loaded) << stored;
    }
}

TEST_F(LivesTest, UnreadableStoredTimeFallsBackToNow) {
    // Among these are a day that 2026 doesn't have, an hour past 23, and a well-formed time far in
    // the future. The lives are kept in each case, and only the time is replaced.
    const char* cases[] = {
        "", "garbage", "23/12/2026 12:00:00", "2026-02-29T10:00:00Z", "2026-12-23T25:00:00Z", "9999-12-31T23:59:59Z"};
    for (const char* text : cases) {
        m_Store.SetInt("LifeRefill", 3);
        m_Store.SetString("LastTimeAddLifeRefill", text);
        const TimeRefillUnit lives = Loaded();
        EXPECT_EQ(lives.m_CurrentValue, 3) << text;
        EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00")) << text;
        EXPECT_EQ(Countdown(lives), "15:00") << text;
    }
}

TEST_F(LivesTest, StoredTimeIsIsoUtcAndReadsBackExactly) {
    // 999 milliseconds are cut off, not rounded up to the next second, so memory and a reload
    // agree.
    m_Clock.Set(At("09:08:07") + milliseconds(999));
    TimeRefillUnit first = Loaded();
    first.Consume();
    EXPECT_EQ(StoredTime(), "2026-12-23T09:08:07Z");

    const TimeRefillUnit second = Loaded();
    EXPECT_EQ(second.m_LastTimeChange, first.m_LastTimeChange);
    EXPECT_EQ(second.m_CurrentValue, first.m_CurrentValue);
}

TEST_F(LivesTest, AddReachesTheStoreAtOnce) {
    Store(3, "12:00:00");
    TimeRefillUnit lives = Loaded();
    EXPECT_TRUE(lives.Add(1));
    EXPECT_EQ(Loaded().m_CurrentValue, 4) << "a second counter on the same store sees the life";
}

TEST_F(LivesTest, AddToFullFromZeroAndOnAFullCounter) {
    Store(0, "12:00:00");
    TimeRefillUnit lives = Loaded();
    EXPECT_TRUE(lives.Add(GlobalConfig::MAX_LIFE - lives.m_CurrentValue));
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(StoredLives(), 5);

    m_Store.ClearLog();
    // On a full counter the first call adds 0 and the second 1. Both return false, and neither may
    // write.
    EXPECT_FALSE(lives.Add(GlobalConfig::MAX_LIFE - lives.m_CurrentValue));
    EXPECT_FALSE(lives.Add(1));
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_TRUE(m_Store.Writes().empty());
}

TEST_F(LivesTest, AddNeverPassesTheLimits) {
    Store(2, "12:00:00");
    TimeRefillUnit lives = Loaded();
    // The largest int32_t added to 2 would overflow, so the limit has to be applied without
    // forming that sum in 32 bits.
    EXPECT_TRUE(lives.Add(2'147'483'647));
    EXPECT_EQ(lives.m_CurrentValue, 5);
    // Set directly in the counter; a negative amount is then accepted and stops at 0.
    lives.m_CurrentValue = 2;
    EXPECT_TRUE(lives.Add(-10));
    EXPECT_EQ(lives.m_CurrentValue, 0);
}

TEST_F(LivesTest, WinReturnsTheLifeAndLeavesTheReferenceTime) {
    TimeRefillUnit lives = Loaded();
    lives.Consume();
    m_Clock.Set(At("12:05:00"));
    lives.Update();
    // Add leaves the reference time at 12:00, when the life was consumed. That does no harm at
    // five lives, as the next Consume from full starts the interval anew.
    EXPECT_TRUE(lives.Add(1));
    EXPECT_EQ(lives.m_CurrentValue, 5);
    EXPECT_EQ(lives.m_LastTimeChange, At("12:00:00"));
    EXPECT_EQ(Countdown(lives), "FULL");
    EXPECT_EQ(StoredLives(), 5);
}

TEST_F(LivesTest, ConsumeAtZeroStaysAtZero) {
    Store(0, "12:00:00");
    TimeRefillUnit lives = Loaded();
    lives.Consume();
    EXPECT_EQ(lives.m_CurrentValue, 0);
    EXPECT_EQ(StoredLives(), 0);
}

TEST_F(LivesTest, CountdownFormats) {
    struct Case {
        int32_t type;
        int32_t seconds;
        const char* text;
    };
    // Type 2 doesn't wrap minutes at 60 (4500 seconds is 75:00), while type 3 splits off hours
    // (01:15:00). The leading part grows past two digits when needed, and types 1 and 4 give an
    // empty text.
    const Case cases[] = {
        {2, 900, "15:00"},     {2, 4500, "75:00"},     {2, 5, "00:05"},          {2, 0, "00:00"},
        {2, 6000, "100:00"},   {2, 599, "09:59"},      {3, 900, "00:15:00"},     {3, 4500, "01:15:00"},
        {3, 3661, "01:01:01"}, {3, 86399, "23:59:59"}, {3, 360000, "100:00:00"}, {1, 900, ""},
        {4, 900, ""},
    };
    TimeRefillUnit lives = MakeLives();
    // Has to be below the maximum, because a full counter returns the given text whatever the
    // seconds are.
    lives.m_CurrentValue = 4;
    for (const Case& c : cases) {
        lives.m_TimeToNextAdd = c.seconds;
        EXPECT_EQ(lives.GetTimeToNextAdd(c.type, "FULL"), c.text) << c.type << " " << c.seconds;
    }
    lives.m_CurrentValue = 5;
    EXPECT_EQ(lives.GetTimeToNextAdd(3, "full!"), "full!");
}

}  // namespace
}  // namespace hexpop
