// The in-game bar's booster buttons and the buy popup, played through
// hexpop-sim from a cold start on the flow bundle (level 19: every booster
// but Nuclear above its introduction; 24: Nuclear locked; 25: Nuclear
// introduced; 40: pairs of bubbles between stones, each popped by a shot
// under it).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupIngame.h"
#include "flow/popups/PopupLevelInfo.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"
#include "ui/UIControl.h"

namespace hexpop::test {
namespace {

class IngameBarSimTest : public ::testing::Test {
protected:
    SimJson Send(const std::string& line) { return SendOk(*m_Session, line); }
    void Renew() {
        m_Session.reset();
        m_Session = std::make_unique<SimSession>(SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE});
    }
    // A returning player with `gold` coins and the stocks of BOOST1 and
    // BOOST2 playing `level`.
    SimJson Play(int level, int gold, int fire, int lightning) {
        Send("set key_first_time 1");
        Send("set key_daily_count 7");
        Send("set key_current_level " + std::to_string(level));
        Send("set key_gold " + std::to_string(gold));
        Send("set key_boosterBOOST1 " + std::to_string(fire));
        Send("set key_boosterBOOST2 " + std::to_string(lightning));
        Send("start");
        Send("select " + std::to_string(level));
        return Send("press PopupLevelInfo StartGame");
    }
    static std::string Loaded(const SimJson& s) { return s["queue"][0]["kind"]; }
    static int Stock(const SimJson& s, BOOSTER_TYPE type) { return s["profile"]["m_BoostAmount"][ToInt(type)]; }
    static std::string Top(const SimJson& s) { return s["popups"].back(); }
    PlayScene& Scene() { return *m_Session->Game()->playScene; }

    std::unique_ptr<SimSession> m_Session =
        std::make_unique<SimSession>(SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE});
};

TEST_F(IngameBarSimTest, ATapLoadsUnloadsAndSwitchesThroughTheStock) {
    Play(19, 0, 1, 1);
    const std::string colour = Send("state")["queue"][0]["color"];
    SimJson s = Send("booster BOOST1");
    EXPECT_EQ(Loaded(s), "METEOR");
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST1), 0);
    s = Send("booster BOOST2");
    EXPECT_EQ(Loaded(s), "LIGHTING") << "a switch loads the other booster";
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST1), 1) << "and gives the first back";
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST2), 0);
    s = Send("booster BOOST2");
    EXPECT_EQ(Loaded(s), "BUBBLE");
    EXPECT_EQ(s["queue"][0]["color"], colour) << "the bubble comes back in its colour";
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST2), 1);
}

TEST_F(IngameBarSimTest, LockedDoesNothingAndTheIntroductionIsFree) {
    struct Case {
        int level;
        const char* loaded;
    };
    for (const Case c : {Case{24, "BUBBLE"}, Case{25, "BOOMERANG"}}) {
        Renew();
        const SimJson before = Play(c.level, 0, 0, 0);
        const SimJson s = Send("booster BOOST3");
        EXPECT_EQ(Loaded(s), c.loaded) << c.level;
        EXPECT_EQ(s["popups"], before["popups"]) << c.level;
        EXPECT_EQ(s["profile"]["m_BoostAmount"], before["profile"]["m_BoostAmount"]) << c.level;
    }
}

// An empty stock opens the buy popup; a purchase spends the price once per
// showing, however often the buy control is clicked.
TEST_F(IngameBarSimTest, AnEmptyStockOpensTheBuyPopupThatSellsOncePerShowing) {
    const int price = GameManager::GetBoosterPrice(ToInt(BOOSTER_TYPE::BOOST2));
    Play(19, price + 5, 0, 0);
    SimJson s = Send("booster BOOST2");
    EXPECT_EQ(Top(s), "PopupBuyBoost");
    EXPECT_EQ(Loaded(s), "BUBBLE");
    UIControl* buy = Scene().FindControl(PopupName::PopupBuyBoost, "OnBuy");
    ASSERT_NE(buy, nullptr);
    buy->Click();
    buy->Click();
    s = Send("state");
    EXPECT_EQ(s["profile"]["m_Gold"], 5);
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST2), 1);
    EXPECT_EQ(Top(s), "PopupIngame");
    EXPECT_EQ(Loaded(Send("booster BOOST2")), "LIGHTING") << "the bought booster is tapped again to load";
}

TEST_F(IngameBarSimTest, TooFewCoinsBuyNothingAndTheBuyPopupStays) {
    const int price = GameManager::GetBoosterPrice(ToInt(BOOSTER_TYPE::BOOST1));
    Play(19, price - 1, 0, 0);
    Send("booster BOOST1");
    const SimJson s = Send("press PopupBuyBoost OnBuy");
    EXPECT_EQ(Top(s), "PopupBuyBoost");
    EXPECT_EQ(s["profile"]["m_Gold"], price - 1);
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST1), 0);
    const SimJson covered = SimJson::parse(*m_Session->Execute("booster BOOST2"));
    EXPECT_FALSE(covered["ok"]) << "the bar lies under the buy popup";
    EXPECT_EQ(Top(Send("tap ButtonClose")), "PopupIngame");
}

// Bought from the level-info popup, a pre-game booster is equipped at once
// and paid from the stock when Play starts the level.
TEST_F(IngameBarSimTest, APreGameBoosterBoughtOnTheLevelInfoIsEquipped) {
    const int price = GameManager::GetBoosterPrice(ToInt(BOOSTER_TYPE::PREBOOST1));
    Send("set key_first_time 1");
    Send("set key_daily_count 7");
    Send("set key_current_level 19");
    Send("set key_gold " + std::to_string(price));
    Send("start");
    Send("select 19");
    EXPECT_EQ(Top(Send("booster-equip PREBOOST1")), "PopupBuyBoost");
    SimJson s = Send("press PopupBuyBoost OnBuy");
    EXPECT_EQ(Top(s), "PopupLevelInfo");
    EXPECT_EQ(s["profile"]["m_Gold"], 0);
    EXPECT_TRUE(Scene().LevelInfo().Selection().IsEquipped(BOOSTER_TYPE::PREBOOST1));
    s = Send("press PopupLevelInfo StartGame");
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::PREBOOST1), 0);
    EXPECT_EQ(s["queue"].size(), 3u) << "Triple Swap's third bubble";
}

// Level 40: each shot under a pair of bubbles pops it. Three in a row
// charge the Bomb half way, six power it, which its ring, mark and label
// show; a powered Bomb loads with no stock.
TEST_F(IngameBarSimTest, MatchingShotsInARowChargeAndPowerTheBomb) {
    Play(40, 0, 0, 0);
    const PopupIngame::BoosterButton& bomb = *Scene().Ingame().Button(BOOSTER_TYPE::BOOST4);
    for (const char* shot : {"land 1 6", "land 4 6", "land 7 6"}) Send(shot);
    EXPECT_EQ(bomb.ring->m_Image.picture, "ui_charge_12");
    EXPECT_TRUE(bomb.combo->ActiveSelf());
    EXPECT_EQ(bomb.combo->m_Text, "ComboX3");
    Send("wait 1.1");
    EXPECT_FALSE(bomb.combo->ActiveSelf()) << "the label goes after a second";
    for (const char* shot : {"land 0 4", "land 3 4", "land 6 4"}) Send(shot);
    EXPECT_EQ(bomb.combo->m_Text, "BOMB POWER!!!");
    EXPECT_EQ(bomb.combo->m_Style, UIStyle::Orange) << "in gold";
    EXPECT_TRUE(bomb.fullPower->ActiveSelf());
    EXPECT_FALSE(bomb.add->ActiveSelf());
    const SimJson s = Send("booster BOOST4");
    EXPECT_EQ(Loaded(s), "BOMB_FIVE");
    EXPECT_EQ(Stock(s, BOOSTER_TYPE::BOOST4), 0);
}

// The buttons lie on screen where a finger finds them, with their marks.
TEST_F(IngameBarSimTest, TheButtonsAreHitOnScreenAndShowTheirMarks) {
    Play(19, 0, 3, 0);
    const PopupIngame& bar = Scene().Ingame();
    for (BOOSTER_TYPE type : {BOOSTER_TYPE::BOOST1, BOOSTER_TYPE::BOOST2, BOOSTER_TYPE::BOOST3, BOOSTER_TYPE::BOOST4}) {
        const PopupIngame::BoosterButton& b = *bar.Button(type);
        EXPECT_EQ(Scene().HitTest(Scene().BoxOf(*b.button).Centre()), b.button) << EnumName(type);
    }
    const PopupIngame::BoosterButton& fire = *bar.Button(BOOSTER_TYPE::BOOST1);
    EXPECT_TRUE(fire.count->ActiveSelf());
    EXPECT_EQ(fire.count->m_Text, "3");
    EXPECT_TRUE(bar.Button(BOOSTER_TYPE::BOOST2)->add->ActiveSelf()) << "no stock: the + mark";
    EXPECT_TRUE(bar.Button(BOOSTER_TYPE::BOOST3)->lock->ActiveSelf()) << "Nuclear comes at 25";
    const SimJson s = Send("press PopupIngame BOOST1");
    EXPECT_EQ(Loaded(s), "METEOR") << "a click on the button is the booster command's tap";
    EXPECT_EQ(fire.button->m_Style, UIStyle::Orange) << "the loaded look";
}

}  // namespace
}  // namespace hexpop::test
