// The journey's popups as the view draws them over the map, checked
// without a window: the quest rows with their claim button, the chest's
// reward cards once revealed, the seven days of the daily gift; and the
// map drawn with the popups over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "flow/GameScene.h"
#include "flow/Journey.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/ProgressMap.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"
#include "view/MapView.h"
#include "view/SceneView.h"

namespace hexpop {
namespace {

using Strings = std::vector<std::string>;

// Runs a whole session through its text commands and reads back the texts of the built frame.
// Saved keys are set before the start command, so that the game comes up with them.
class JourneyPopupsViewTest : public ::testing::Test {
protected:
    void Send(const std::string& line) { test::SendOk(session, line); }
    // Builds a new frame on each call and copies its texts, so an earlier result stays valid when
    // the view builds again.
    Strings Texts() {
        const DrawList& list = view.Build(*session.Game(), {.width = 720, .height = 1280, .notice = {}, .look = 0});
        Strings texts;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawCommand::Kind::Text) texts.emplace_back(list.TextOf(c));
        return texts;
    }
    // Compares whole texts, so looking for "x2" does not match "x20".
    static bool Has(const Strings& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE, .screenWidth = 720, .screenHeight = 1280}};
    SceneView view;
};

TEST_F(JourneyPopupsViewTest, TheQuestRowsShowProgressOrTheClaimButton) {
    Send("set key_first_time 1");
    Send("set key_daily_count 7");
    // The first slot holds a quest at its target, 5 of 5, and the second one still under way, 22
    // of 50, so both forms of a row appear in one frame.
    Send("set key_quest_id0 1");
    Send("set key_quest_progress0 5");
    Send("set key_quest_id1 4");
    Send("set key_quest_progress1 22");
    Send("start");
    // Back leads from the started level to the home screen, whose menu bar holds the quest button.
    Send("back");
    Send("tap ButtonQuest");
    const Strings texts = Texts();
    for (const char* text : {"Quests", "Collect 5 stars", "Pop 50 Blue bubbles", "22/50", "x50", "Claim"})
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_FALSE(Has(texts, "5/5")) << "a quest at its target shows the claim button instead";
    // Exactly one, so the unfinished row has no claim button.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Claim"), 1);
}

TEST_F(JourneyPopupsViewTest, TheChestShowsItsCardsOnlyOnceRevealed) {
    Send("set key_first_time 1");
    Send("set key_daily_count 7");
    Send("start");
    // Opens the chest directly, without playing a level to earn it.
    session.GetJourney()->OpenChest(CHEST_ID::LEVEL);
    // Ten frames fall short of the reveal, while the 1.5 s waited below go past it.
    session.Backend()->RunFrames(10);
    Strings texts = Texts();
    EXPECT_TRUE(Has(texts, "Level chest"));
    EXPECT_FALSE(Has(texts, "Collect")) << "still opening";
    Send("wait 1.5");
    texts = Texts();
    EXPECT_TRUE(Has(texts, "Collect")) << "no ad loaded: collect alone";
    EXPECT_FALSE(Has(texts, "x2"));
    // Reward amounts are written with a leading x. The doubling label "x2" was ruled out just
    // above, so at least two of these belong to cards.
    EXPECT_GE(std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.starts_with("x"); }), 2);
}

TEST_F(JourneyPopupsViewTest, TheDailyGiftShowsSevenDaysWithTodaysButton) {
    // Fixes the clock before the start, so the day's gift does not depend on the date of the
    // machine.
    Send("clock 2026-05-05T08:00:00Z");
    Send("set key_first_time 1");
    Send("set key_daily_count 2");
    Send("set key_daily_gift 3");
    Send("start");
    const Strings texts = Texts();
    for (int day = 1; day <= 7; ++day) EXPECT_TRUE(Has(texts, "Day " + std::to_string(day))) << day;
    // All seven days are listed, but a single one offers the button.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Take"), 1);
    EXPECT_TRUE(Has(texts, "x40")) << "day 3's coins";
    EXPECT_TRUE(Has(texts, "Chest"));
}

// The home screen: the map's own line of stars and coins gives way to the
// menu bar drawn over it.
TEST_F(JourneyPopupsViewTest, TheMapIsDrawnWithThePopupsOverIt) {
    Send("set key_first_time 1");
    Send("set key_daily_count 7");
    Send("set key_gold 321");
    Send("start");
    Send("back");
    MapView map;
    const PlayScene& scene = *session.Game()->playScene;
    // Passing the game along with the map is what brings the popups into this frame.
    const DrawList& list = map.Build(*scene.progressMap, 720, 1280, 0, session.Game());
    Strings texts;
    for (const DrawCommand& c : list.Commands())
        if (c.kind == DrawCommand::Kind::Text) texts.emplace_back(list.TextOf(c));
    // The saved coins appear through the menu bar, which shows that it was drawn along with the
    // map.
    EXPECT_TRUE(Has(texts, "321"));
    EXPECT_TRUE(Has(texts, "Play"));
    EXPECT_FALSE(Has(texts, "Level 1")) << "the map's own line is not drawn under the bar";
}

}  // namespace
}  // namespace hexpop
