// The coins won on the map drawn in flight: from the chest popup in the
// middle of the view up to the menu bar's coin counter, where they land;
// and the notice line drawn over the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "flow/GameScene.h"
#include "flow/Journey.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PanelOpenChest.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"
#include "ui/PopupMainMenu.h"
#include "view/MapView.h"

namespace hexpop {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

class MapFlightsViewTest : public ::testing::Test {
protected:
    // Goes to the map and records the coin pictures at rest before any chest is opened.
    // FlyingCoins subtracts this record, so a test that scrolls the map or moves the bar would see
    // resting coins counted as flying.
    MapFlightsViewTest() {
        Send("set key_first_time 1");
        Send("set key_daily_count 7");
        Send("start");
        Send("back");
        m_Still = CoinRects();
    }

    void Send(const std::string& line) { test::SendOk(m_Session, line); }
    GameScene& Game() { return *m_Session.Game(); }
    const DrawList& Build(std::string_view notice = {}) {
        return m_View.Build(*Game().playScene->progressMap, kWidth, kHeight, 0, m_Session.Game(), notice);
    }
    std::vector<DrawRect> CoinRects() {
        std::vector<DrawRect> rects;
        for (const DrawCommand& c : Build().Commands())
            if (c.kind == DrawCommand::Kind::Picture && c.picture == m_Coin) rects.push_back(c.rect);
        return rects;
    }
    // The centres of the coin pictures that the map at rest does not have.
    std::vector<Vec2> FlyingCoins() {
        std::vector<Vec2> centres;
        for (const DrawRect& r : CoinRects()) {
            // Exact comparison works because an unmoved picture gets the same numbers in every
            // frame; a difference in any one of them marks a coin as flying.
            const bool still = std::any_of(m_Still.begin(), m_Still.end(), [&](const DrawRect& s) {
                return s.x == r.x && s.y == r.y && s.w == r.w && s.h == r.h;
            });
            // Centres, so that a coin can be compared with the counter whatever its drawn size.
            if (!still) centres.push_back({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        }
        return centres;
    }
    UIBox Counter() {
        const PlayScene& scene = *Game().playScene;
        const auto& bar = dynamic_cast<const PopupMainMenu&>(*scene.GetPopup(PopupName::PopupMainMenu));
        return scene.BoxOf(*bar.m_CoinIcon);
    }
    // The wait lets the chest reveal its cards first; OnOpen then collects them and sends the
    // coins off.
    void CollectChest() {
        m_Session.GetJourney()->OpenChest(CHEST_ID::LEVEL);
        Send("wait 1.5");
        m_Session.GetJourney()->Chest().OnOpen();
    }

    SimSession m_Session{
        SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE, .screenWidth = kWidth, .screenHeight = kHeight}};
    MapView m_View;
    // Set before the constructor body runs, which already needs it to pick out the coins at rest.
    PictureId m_Coin = ArtSynth::Id("coin");
    std::vector<DrawRect> m_Still;
};

TEST_F(MapFlightsViewTest, CoinsFlyFromThePopupUpToTheCounter) {
    CollectChest();
    // Long enough for the coins to have left the popup and too short for them all to have landed.
    m_Session.Backend()->RunFrames(30);
    const std::vector<Vec2> coins = FlyingCoins();
    ASSERT_FALSE(coins.empty()) << "the coins are drawn on their way";
    const UIBox counter = Counter();
    for (const Vec2 c : coins) {
        // Screen y grows downwards, so a larger y is lower. The limit below is 0.55 * 1280 = 704,
        // 64 pixels under the middle of the view.
        EXPECT_GT(c.y, counter.Centre().y) << "below the counter";
        // The path swings a little below its start before it rises.
        EXPECT_LT(c.y, kHeight * 0.55f) << "not below the popup, where they left";
    }
}

TEST_F(MapFlightsViewTest, TheCoinsEndAtTheCounterAndAreCreditedThere) {
    const int32_t gold = Game().manager.m_PlayerInfo.GetGold();
    CollectChest();
    std::vector<Vec2> last;
    // Steps one frame at a time and keeps the last set of flying coins that was not empty, since a
    // coin is no longer drawn once it has landed.
    for (int frame = 0; frame < 180; ++frame) {
        m_Session.Backend()->RunFrames(1);
        if (std::vector<Vec2> coins = FlyingCoins(); !coins.empty()) last = std::move(coins);
    }
    EXPECT_GT(Game().manager.m_PlayerInfo.GetGold(), gold);
    ASSERT_FALSE(last.empty());
    const UIBox counter = Counter();
    // The counter's box grown by its own height on each side: a 40 by 40 box at (100, 50) becomes
    // 120 by 120 at (60, 10). The margin is needed because the last frame in flight is a step
    // short of the landing.
    const UIBox near{counter.x - counter.h, counter.y - counter.h, counter.w + 2 * counter.h, 3 * counter.h};
    for (const Vec2 c : last) EXPECT_TRUE(near.Contains(c)) << c.x << "," << c.y << " far from the counter";
    EXPECT_TRUE(FlyingCoins().empty()) << "all landed";
}

TEST_F(MapFlightsViewTest, TheNoticeLineIsDrawnOverTheMap) {
    const DrawList& list = Build("Progress could not be saved");
    ASSERT_FALSE(list.Commands().empty());
    // Commands are drawn in order, so the last one lies on top. The list must be known not to be
    // empty before back() is called.
    const DrawCommand& top = list.Commands().back();
    ASSERT_EQ(top.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(list.TextOf(top), "Progress could not be saved");
}

}  // namespace
}  // namespace hexpop
