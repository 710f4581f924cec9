// Quests: the three slots chosen and kept, what each slot counts, the cap
// at the target, claiming and renewal, the rows and the result count-up,
// and stored entries that cannot be used.
#include "progress/QuestManager.h"

#include <gtest/gtest.h>

#include "core/Random.h"
#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/KeyString.h"

namespace hexpop {
namespace {

constexpr int32_t kRed = 9;   // table index of the red hard quest
constexpr int32_t kBlue = 4;  // the blue one

// Sets up a quest manager on a memory store with a seeded generator, so the quests drawn are the
// same in each run. The profile gets the id limits of the quest table, and the manager is declared
// after the profile it works on.
class QuestManagerTest : public ::testing::Test {
protected:
    QuestManagerTest() { Random::SetCurrent(&m_Random); }
    // The current generator points at a member of this fixture, so it must be unset before that
    // member is destroyed.
    ~QuestManagerTest() override { Random::SetCurrent(nullptr); }

    // A profile loaded from the store, its quests set up.
    QuestManager& Started() {
        // Load has to come before Init, which decides from the loaded ids which quests are kept
        // and which are drawn anew.
        m_Profile.Load();
        m_Quests.Init();
        return m_Quests;
    }
    void Store(int32_t slot, int32_t id, int32_t progress) {
        m_Store.SetInt(KeyString::QuestIdKey(slot), id);
        m_Store.SetInt(KeyString::QuestProgressKey(slot), progress);
    }
    // The default of -999 marks a missing entry; it can't be mistaken for a usable id or progress.
    int32_t Stored(const std::string& key) { return m_Store.GetInt(key, -999); }

    Random m_Random{3};
    MemorySettingsStore m_Store;
    PlayerInfo m_Profile{m_Store, QuestManager::QuestIdLimits(DefaultQuestTable())};
    QuestManager m_Quests{m_Profile};
};

TEST_F(QuestManagerTest, TheTableFillsEverySlot) {
    const auto& table = DefaultQuestTable();
    for (int32_t slot = 0; slot < 3; ++slot) {
        int32_t count = 0;
        // The comparison adds 1 for each quest of the slot's tier.
        for (const QuestModel& q : table) count += q.questDifficult == QuestManager::SlotDifficulty(slot);
        EXPECT_GE(count, 4) << slot;
    }
    for (const QuestModel& q : table) {
        // The collecting tests below build on these rules: bubbles are reported to the hard slot
        // with a colour, and items for the legend slot with NONE.
        if (q.questDifficult == QUEST_DIFFICULT::HARD) {
            EXPECT_EQ(q.questType, QUEST_TYPE::BUBBLE);
        }
        if (q.questDifficult == QUEST_DIFFICULT::LEGEND) {
            EXPECT_EQ(q.questColor, OBJECT_COLOR::NONE);
        }
    }
    // Pins the two table indices, since later tests store kRed as an id and count on its colour.
    EXPECT_EQ(table[kRed].questColor, OBJECT_COLOR::RED);
    EXPECT_EQ(table[kBlue].questColor, OBJECT_COLOR::BLUE);
}

TEST_F(QuestManagerTest, AFreshProfileGetsThreeQuestsOfItsSlotsStoredWithNoProgress) {
    QuestManager& q = Started();
    ASSERT_EQ(q.m_CurrentQuest.size(), 3u);
    for (int32_t slot = 0; slot < 3; ++slot) {
        const int32_t id = Stored(KeyString::QuestIdKey(slot));
        // Stops the test here, because a missing id would be used as an index into m_QuestConfig
        // on the next line.
        ASSERT_GE(id, 0);
        EXPECT_EQ(q.m_QuestConfig[id].questDifficult, QuestManager::SlotDifficulty(slot));
        EXPECT_EQ(m_Profile.m_QuestId[slot], id);
        EXPECT_EQ(q.Progress(slot), 0);
    }
}

TEST_F(QuestManagerTest, StoredEntriesThatCannotBeUsedFallBack) {
    struct Case {
        int32_t id, progress;
        bool keepsId;
        int32_t progressAfter;
    };
    // Slot 1 (hard): its own quest kept, another slot's quest, one past the
    // table or negative replaced; progress held to 0..target.
    const Case cases[] = {
        {kRed, 5, true, 5}, {kRed, 500, true, 70}, {kRed, -3, true, 0},
        {0, 5, false, 5},   {99, 1, false, 1},     {-7, 2, false, 2},
    };
    for (const Case& c : cases) {
        Store(1, c.id, c.progress);
        PlayerInfo profile(m_Store, QuestManager::QuestIdLimits(DefaultQuestTable()));
        profile.Load();
        QuestManager quests(profile);
        quests.Init();
        const int32_t id = profile.m_QuestId[1];
        EXPECT_EQ(quests.m_QuestConfig[id].questDifficult, QUEST_DIFFICULT::HARD) << c.id;
        // For a replaced id the new quest is drawn at random, so only its tier can be checked.
        if (c.keepsId) {
            EXPECT_EQ(id, c.id);
        }
        const int32_t target = quests.m_QuestConfig[id].target;
        // The target of a drawn quest isn't known in advance, so the expected progress is held to
        // whatever target it has.
        EXPECT_EQ(quests.Progress(1), std::min(c.progressAfter, target)) << c.id << " " << c.progress;
        EXPECT_EQ(Stored(KeyString::QuestIdKey(1)), id) << "the usable id is stored";
    }
}

TEST_F(QuestManagerTest, EntriesOfTheWrongTypeReadAsMissing) {
    // Both texts look like numbers, yet they must not be converted: the progress reads as 0, not
    // 4.
    m_Store.SetString(KeyString::QuestIdKey(2), "11");
    m_Store.SetString(KeyString::QuestProgressKey(2), "4");
    QuestManager& q = Started();
    EXPECT_EQ(q.m_CurrentQuest[2].questDifficult, QUEST_DIFFICULT::LEGEND);
    EXPECT_EQ(q.Progress(2), 0);
    EXPECT_EQ(Stored(KeyString::QuestIdKey(2)), m_Profile.m_QuestId[2]) << "a usable id written over it";
}

TEST_F(QuestManagerTest, StarsGainedCountForTheEasySlotOnlyAboveThePreviousBest) {
    QuestManager& q = Started();
    // The arguments are the previous best and the new stars: 3 - 1 = 2 are gained here, and 3 - 3
    // = 0 in the second call.
    q.SetStarsGained(1, 3);
    q.AddQuestProgress();
    EXPECT_EQ(q.Progress(0), 2);
    q.SetStarsGained(3, 3);
    q.AddQuestProgress();
    EXPECT_EQ(q.Progress(0), 2) << "the same stars again add nothing";
    EXPECT_EQ(Stored(KeyString::QuestProgressKey(0)), 2);
}

TEST_F(QuestManagerTest, BubblesCountOnlyForTheHardQuestOfTheirColourUpToTheTarget) {
    Store(1, kRed, 65);
    QuestManager& q = Started();
    // Nothing is handed the manager here: the static call has to reach the one started above. Of
    // the 17 reports only the 12 red ones for slot 1 count, as its quest is red and slot 2
    // collects no bubbles.
    for (int i = 0; i < 12; ++i) QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, OBJECT_COLOR::RED);
    for (int i = 0; i < 4; ++i) QuestProgress::CollectedQuestItem(1, QUEST_TYPE::BUBBLE, OBJECT_COLOR::BLUE);
    QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BUBBLE, OBJECT_COLOR::RED);
    EXPECT_EQ(q.m_QuestCollecting[1], 12);
    EXPECT_EQ(q.m_QuestCollecting[2], 0);
    // Crediting adds 65 + 12 = 77, holds it to the target of 70 and empties the collected count,
    // so a second call would not credit the same bubbles again.
    q.AddQuestProgress();
    EXPECT_EQ(q.Progress(1), 70) << "capped at the target, not 77";
    EXPECT_EQ(q.m_QuestCollecting[1], 0);
    // One slot at its target is enough; the other two have no progress.
    EXPECT_TRUE(q.IsQuestCompleted());
}

TEST_F(QuestManagerTest, BombChargesCountForTheLegendSlotAndWaitForAWin) {
    QuestManager& q = Started();
    // Collected items wait in m_QuestCollecting, apart from the progress, until AddQuestProgress
    // credits them.
    QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    EXPECT_EQ(q.Progress(2), 0) << "credited only by a won level";
    EXPECT_EQ(q.m_QuestCollecting[2], 2);
    q.AddQuestProgress();
    EXPECT_EQ(q.Progress(2), 2);
}

TEST_F(QuestManagerTest, ClaimingBelowTheTargetDoesNothing) {
    QuestManager& q = Started();
    // TIME serves as the mark for "no chest opened", since the legend slot opens a different one.
    CHEST_ID opened = CHEST_ID::TIME;
    q.m_OpenChest = [&](CHEST_ID chest) { opened = chest; };
    const int32_t id = m_Profile.m_QuestId[2];
    EXPECT_FALSE(q.OnClaimQuest(2));
    EXPECT_EQ(opened, CHEST_ID::TIME);
    EXPECT_EQ(m_Profile.m_QuestId[2], id);
}

TEST_F(QuestManagerTest, ClaimingRenewsTheSlotAndOpensTheChestOfItsTier) {
    QuestManager& q = Started();
    CHEST_ID opened = CHEST_ID::TIME;
    q.m_OpenChest = [&](CHEST_ID chest) { opened = chest; };
    // Five bombs have to reach the target of whichever legend quest was drawn; the assertion on
    // IsClaimable checks that before the claim.
    for (int32_t i = 0; i < 5; ++i) QuestProgress::CollectedQuestItem(2, QUEST_TYPE::BOMB, OBJECT_COLOR::NONE);
    q.AddQuestProgress();
    ASSERT_TRUE(q.IsClaimable(2));
    EXPECT_TRUE(q.m_QuestItems[2].m_ClaimShown);
    // Claims through the row, as a press on its button would, which also checks that the row is
    // connected to the manager.
    q.m_QuestItems[2].OnClaim();
    EXPECT_EQ(opened, CHEST_ID::LEGEND);
    EXPECT_EQ(q.Progress(2), 0);
    EXPECT_EQ(q.m_CurrentQuest[2].questDifficult, QUEST_DIFFICULT::LEGEND);
    EXPECT_EQ(Stored(KeyString::QuestProgressKey(2)), 0);
    EXPECT_EQ(Stored(KeyString::QuestIdKey(2)), m_Profile.m_QuestId[2]);
    EXPECT_FALSE(q.m_QuestItems[2].m_ClaimShown);
    // The renewed quest starts at 0, below its target, so the second claim is refused.
    EXPECT_FALSE(q.OnClaimQuest(2)) << "a second press claims nothing";
}

TEST(QuestRowTest, LaysOutTextsAndTheBar) {
    QuestItem row;
    row.Init("Pop", 5, 10, "icon");
    EXPECT_EQ(row.m_ProgressText, "5/<color=\"white\">10</color>");
    EXPECT_EQ(row.m_TargetCountText, "x10");
    // The full bar is 280 wide: 5 of 10 gives 140, and 12 of 10 further down is held to 280. At
    // the target the claim button takes the place of the progress text.
    EXPECT_FLOAT_EQ(row.m_ProgressWidth, 140);
    EXPECT_TRUE(row.m_ProgressTextShown);
    EXPECT_FALSE(row.m_ClaimShown);
    row.Init("Pop", 0, 10, "");
    EXPECT_FALSE(row.m_ProgressShown) << "an empty bar is hidden";
    EXPECT_EQ(row.m_TargetIcon, "icon") << "no icon given keeps the last";
    row.Init("Pop", 12, 10, "");
    EXPECT_FLOAT_EQ(row.m_ProgressWidth, 280);
    EXPECT_TRUE(row.m_ClaimShown);
    EXPECT_FALSE(row.m_ProgressTextShown);
}

TEST(QuestItemResultTest, CountsUpFromTheOldValueAndLightsTheTickAtTheTarget) {
    struct Case {
        int32_t from, to, target;
        double seconds;  // enough for the count-up
        float tick;
    };
    // The time is a quarter second of waiting, 0.05 seconds (3 frames of 1/60) for each unit
    // counted, and 0.1 to spare: 0.5 seconds for 2 to 5, and 1.85 for 0 to 30. The first row ends
    // below its target and keeps a dim tick; the second reaches it.
    const Case cases[] = {{2, 5, 10, 0.25 + 3 * 0.05 + 0.1, QuestItemResult::TICK_DIM_ALPHA},
                          {0, 30, 30, 0.25 + 30 * 3 / 60.0 + 0.1, 1.0f}};
    for (const Case& c : cases) {
        HeadlessBackend backend;
        auto& row = backend.GetScene().Create<QuestItemResult>();
        row.Init("Pop", c.from, c.to, c.target, "");
        EXPECT_EQ(row.m_Shown, c.from);
        // 0.2 seconds is still inside the waiting time of 0.25, so no unit may have been counted
        // yet.
        backend.RunFor(0.2);
        EXPECT_EQ(row.m_Shown, c.from) << "waits a quarter second first";
        backend.RunFor(c.seconds);
        EXPECT_EQ(row.m_Shown, c.to);
        EXPECT_FALSE(row.m_Counting);
        EXPECT_FLOAT_EQ(row.m_TickAlpha, c.tick);
        EXPECT_EQ(row.m_ProgressText, QuestRow::ProgressText(c.to, c.target));
    }
}

}  // namespace
}  // namespace hexpop
