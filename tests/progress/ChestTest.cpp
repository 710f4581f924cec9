// Chests: the contents of each tier, the opening and its reveal, collect
// and collect double through the ads (and their absence), and presses that
// must not pay twice.
#include <gtest/gtest.h>

#include <map>

#include "core/Random.h"
#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/ChestContents.h"
#include "progress/PanelOpenChest.h"

namespace hexpop {
namespace {

// Stands in for the game's reward side and only keeps totals. Boosters add up per type in stock,
// while flights keeps just the wait of each effect, in call order, so a test can check both how
// many effects ran and their timing.
struct FakeRewards final : ChestRewards {
    void AddGold(int32_t amount) override { gold += amount; }
    void AddBooster(int32_t type, int32_t num) override { stock[type] += num; }
    void FlyerBoosterEffect(int32_t, int32_t wait) override { flights.push_back(wait); }
    int32_t gold = 0;
    std::map<int32_t, int32_t> stock;
    std::vector<int32_t> flights;
};

// The video call stores its callback instead of running it, so a test decides when the video pays.
// The callback stays stored after being called, which lets a test fire the same reward twice.
struct FakeAds final : ChestAds {
    bool IsInterstitialLoaded() const override { return interstitial; }
    bool IsRewardVideoLoaded() const override { return rewarded; }
    void ShowRewardVideoDoubleChest(std::function<void()> onReward) override { reward = std::move(onReward); }
    void ForceInterstitial() override { ++forced; }
    bool interstitial = false, rewarded = false;
    std::function<void()> reward;
    int forced = 0;
};

class ChestTest : public ::testing::Test {
protected:
    ChestTest() {
        m_Profile.Load();
        m_Chest.m_OnClosed = [this](CHEST_ID id) { closed.push_back(id); };
        m_Chest.m_OnNoInternet = [this] { ++banners; };
    }
    // Shows a chest and runs its opening and reveal.
    void Open(CHEST_ID id) {
        // The ad flags in m_Ads must be set before Open, because the buttons that tests check
        // afterwards depend on them.
        m_Chest.Setup(id, 1, false);
        m_Chest.Appear();
        m_Backend.RunFor(1.1);
        // A failed ASSERT leaves only this helper, not the test that called it, so later checks in
        // that test still run and may fail as well.
        ASSERT_TRUE(m_Chest.Revealed());
    }
    // Sums over all types because the boosters are drawn from a pool. Tests can rely on how many
    // were given, not on which.
    int32_t Stock() const {
        int32_t all = 0;
        for (auto [type, n] : m_Rewards.stock) all += n;
        return all;
    }

    HeadlessBackend m_Backend;
    MemorySettingsStore m_Store;
    PlayerInfo m_Profile{m_Store};
    FakeRewards m_Rewards;
    FakeAds m_Ads;
    // The panel receives the profile, rewards and ads, so these must be declared above it. Members
    // are initialised in declaration order.
    PanelOpenChest& m_Chest = m_Backend.GetScene().Create<PanelOpenChest>(m_Profile, m_Rewards, m_Ads);
    std::vector<CHEST_ID> closed;
    int banners = 0;
};

TEST(ChestContentsTest, EachTierHoldsItsCoinsPoolAndCount) {
    struct Case {
        CHEST_ID id;
        int32_t coins, pool, boosters;
        bool doubleOffered;
        std::string_view skin;
    };
    const Case cases[] = {{CHEST_ID::LEVEL, 15, 4, 1, true, ""},
                          {CHEST_ID::EASY, 10, 4, 1, true, "lv1"},
                          {CHEST_ID::HARD, 20, 6, 2, true, "lv2"},
                          {CHEST_ID::LEGEND, 25, 6, 3, false, "lv3"}};
    for (const Case& c : cases) {
        // The ASSERT below stops the test on null before the contents are dereferenced.
        const ChestContents* contents = ContentsOf(c.id);
        ASSERT_NE(contents, nullptr);
        EXPECT_EQ(contents->coins, c.coins);
        EXPECT_EQ(static_cast<int32_t>(contents->pool.size()), c.pool);
        EXPECT_EQ(contents->boosters, c.boosters);
        EXPECT_EQ(contents->doubleOffered, c.doubleOffered);
        EXPECT_EQ(contents->skin, c.skin);
    }
    // A chest id without contents gives null, as does a value outside the enum, so callers have to
    // test the result before using it.
    EXPECT_EQ(ContentsOf(CHEST_ID::TIME), nullptr);
    EXPECT_EQ(ContentsOf(static_cast<CHEST_ID>(-1)), nullptr);
}

TEST_F(ChestTest, TheRevealAddsTheBoostersAtOnceAndTheCoinsOnlyWhenCollected) {
    m_Chest.Setup(CHEST_ID::HARD, 1, false);
    m_Chest.Appear();
    m_Backend.RunFor(0.5);
    // Half a second in, the chest is open but not yet revealed. The further 0.6 s brings the total
    // to the 1.1 s that Open uses.
    EXPECT_TRUE(m_Chest.m_Opened);
    EXPECT_EQ(Stock(), 0) << "nothing before the reveal";
    m_Backend.RunFor(0.6);
    EXPECT_EQ(Stock(), 2);
    // Card 0 carries the coins and card 1 the boosters, and the booster image must match the type
    // actually drawn.
    EXPECT_EQ(m_Chest.m_Cards[0].m_Count, "x20");
    EXPECT_EQ(m_Chest.m_Cards[1].m_Count, "x2");
    EXPECT_EQ(m_Chest.m_Cards[1].m_Image, m_Chest.GetRewardSprite(m_Chest.rewardBoosters.at(0)));
    // The collected count rises and reaches the store at the reveal, before any press on collect,
    // while the gold is still 0 at this point.
    EXPECT_EQ(m_Profile.m_ChestCollected, 1);
    EXPECT_EQ(m_Store.GetInt("key_chest_collected", 0), 1);
    EXPECT_EQ(m_Rewards.gold, 0);
    m_Chest.OnOpen();
    EXPECT_EQ(m_Rewards.gold, 20);
    EXPECT_EQ(closed, std::vector<CHEST_ID>{CHEST_ID::HARD});
    m_Chest.OnOpen();
    EXPECT_EQ(m_Rewards.gold, 20) << "a second press pays nothing";
}

TEST_F(ChestTest, WithNoAdOnlyTheClaimAloneButtonShowsAndTheDoubleShowsTheBanner) {
    Open(CHEST_ID::HARD);
    EXPECT_TRUE(m_Chest.m_ButtonClaimAloneShown);
    EXPECT_FALSE(m_Chest.m_ButtonDoubleShown);
    EXPECT_FALSE(m_Chest.m_ButtonOpenShown);
    // With neither ad loaded, the double press must not use up the chest: it raises the banner,
    // pays nothing, and leaves the normal collect working.
    m_Chest.OnOpenDouble();
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(m_Rewards.gold, 0);
    EXPECT_TRUE(m_Chest.m_Visible) << "still open, still collectable";
    m_Chest.OnOpen();
    EXPECT_EQ(m_Rewards.gold, 20);
}

TEST_F(ChestTest, TheDoubleByVideoPaysTwiceTheCoinsAndOneMoreBooster) {
    m_Ads.rewarded = true;
    Open(CHEST_ID::HARD);
    EXPECT_TRUE(m_Chest.m_ButtonDoubleShown);
    EXPECT_TRUE(m_Chest.m_ButtonOpenShown);
    m_Chest.OnOpenDouble();
    EXPECT_EQ(m_Rewards.gold, 0) << "paid by the video's reward";
    ASSERT_TRUE(m_Ads.reward);
    m_Ads.reward();
    // A HARD chest holds 20 coins and 2 boosters. The reveal has already added the 2, so the
    // reward pays 20 * 2 = 40 coins and 1 more booster, 3 in total.
    EXPECT_EQ(m_Rewards.gold, 40);
    EXPECT_EQ(Stock(), 3);
    EXPECT_EQ(m_Rewards.flights, (std::vector<int32_t>{0, 1}));
    m_Ads.reward();
    EXPECT_EQ(m_Rewards.gold, 40) << "a reward after closing pays nothing";
}

TEST_F(ChestTest, TheDoubleByInterstitialPaysAtOnceThenForcesIt) {
    m_Ads.interstitial = true;
    Open(CHEST_ID::LEVEL);
    m_Chest.OnOpenDouble();
    // No video callback is involved here. The press itself pays 15 * 2 = 30, and the interstitial
    // is forced once.
    EXPECT_EQ(m_Rewards.gold, 30);
    EXPECT_EQ(m_Ads.forced, 1);
}

TEST_F(ChestTest, ALegendChestNeverOffersTheDouble) {
    // Both ads are ready, so a missing ad cannot be what hides the double button. It stays hidden
    // because this tier does not offer it.
    m_Ads.rewarded = m_Ads.interstitial = true;
    Open(CHEST_ID::LEGEND);
    EXPECT_FALSE(m_Chest.m_ButtonDoubleShown);
    EXPECT_TRUE(m_Chest.m_ButtonClaimAloneShown);
    EXPECT_TRUE(m_Chest.m_QuestModelShown);
    EXPECT_EQ(m_Chest.m_Skin, "lv3");
    EXPECT_EQ(Stock(), 3);
}

}  // namespace
}  // namespace hexpop
