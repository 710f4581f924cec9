// Where the reward flights aim, played through the sim: on the map the
// coins go to the menu bar's coin icon and the boosters to its Play
// button; in a level with the buy popup open the coins go to its coins
// line. The markers are world points; the camera shows them over the
// controls' centres.
#include <gtest/gtest.h>

#include <string>

#include "board/CameraScaler.h"
#include "flow/GameScene.h"
#include "flow/PlayScene.h"
#include "flow/popups/PopupBuyBoost.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"
#include "ui/PopupMainMenu.h"

namespace hexpop {
namespace {

class FlyerTargetsTest : public ::testing::Test {
protected:
    FlyerTargetsTest() {
        for (const char* line : {"set key_first_time 1", "set key_daily_count 7", "set key_current_level 19",
                                 "set key_boosterBOOST2 0", "start"})
            test::SendOk(m_Session, line);
    }
    GameScene& Game() { return *m_Session.Game(); }
    // Where `marker` shows on screen, in canvas pixels (y down).
    Vec2 OnCanvas(const Node& marker) {
        const Vec2 p = Game().camera->WorldToScreen(marker.Position().xy());
        return {p.x, Game().playScene->Layout().ScreenHeight() - p.y};
    }
    void ExpectOver(const Node* marker, const UIControl* control, const char* what) {
        ASSERT_NE(marker, nullptr) << what;
        ASSERT_NE(control, nullptr) << what;
        const Vec2 at = OnCanvas(*marker), centre = Game().playScene->BoxOf(*control).Centre();
        EXPECT_NEAR(at.x, centre.x, 0.5f) << what;
        EXPECT_NEAR(at.y, centre.y, 0.5f) << what;
    }

    SimSession m_Session{SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE}};
};

TEST_F(FlyerTargetsTest, OnTheMapCoinsAimAtTheCoinIconAndBoostersAtPlay) {
    const PlayScene& scene = *Game().playScene;
    const auto& bar = dynamic_cast<const PopupMainMenu&>(*scene.GetPopup(PopupName::PopupMainMenu));
    ExpectOver(Game().manager.m_CoinBar, bar.m_CoinIcon, "coins");
    ExpectOver(Game().manager.m_PlayButton, scene.FindControl(PopupName::PopupMainMenu, "ButtonStart"), "boosters");
}

TEST_F(FlyerTargetsTest, InALevelTheBuyPopupsCoinsLineTakesTheCoins) {
    test::SendOk(m_Session, "select 19");
    test::SendOk(m_Session, "press PopupLevelInfo StartGame");
    test::SendOk(m_Session, "booster BOOST2");
    test::SendOk(m_Session, "wait 0.5");
    ExpectOver(Game().manager.m_CoinBar, Game().playScene->BuyBoost().m_Coins, "coins");
}

}  // namespace
}  // namespace hexpop
