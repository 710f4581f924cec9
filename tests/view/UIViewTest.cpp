// The popups as the view draws them, checked without a window: the sim's
// session started, popups opened through its commands, the draw list read
// by picture and text.
#include "view/UIView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "flow/GameScene.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/SimReplies.h"
#include "sim/SimSession.h"
#include "view/SceneView.h"

namespace hexpop {
namespace {

class UIViewTest : public ::testing::Test {
protected:
    void Send(const std::string& line) { test::SendOk(session, line); }
    // A returning player's launch with the offered level's popup closed:
    // the home screen's menu bar alone.
    void StartOnHome() {
        Send("set key_first_time 1");
        Send("set key_daily_count 7");
        Send("start");
        Send("back");
    }
    const DrawList& Build() {
        return view.Build(*session.Game(), {.width = 720, .height = 1280, .notice = {}, .look = 0});
    }
    static std::vector<std::string> Texts(const DrawList& list) {
        std::vector<std::string> texts;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawCommand::Kind::Text) texts.emplace_back(list.TextOf(c));
        return texts;
    }
    static std::size_t CountPictures(const DrawList& list, std::string_view name) {
        const PictureId id = ArtSynth::Id(name);
        return static_cast<std::size_t>(std::count_if(
            list.Commands().begin(), list.Commands().end(),
            [&](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Picture && c.picture == id; }));
    }

    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE, .screenWidth = 720, .screenHeight = 1280}};
    SceneView view;
};

TEST_F(UIViewTest, TheSettingsPopupShowsEachSwitchInItsStoredState) {
    Send("set key_setting_music 0");
    StartOnHome();
    Send("tap ButtonSetting");
    const DrawList& list = Build();
    const std::vector<std::string> texts = Texts(list);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "ON"), 1);   // sound
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "OFF"), 2);  // music, colour-blind
    for (const char* word : {"Settings", "Sound", "Music", "Colour-blind"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), word), texts.end()) << word;
    EXPECT_EQ(CountPictures(list, "SoundOn"), 1u);
    EXPECT_EQ(CountPictures(list, "MusicOff"), 1u);
}

TEST_F(UIViewTest, AStaticPopupScreenDrawsTheSameFrameAgain) {
    StartOnHome();
    Send("tap ButtonSetting");
    const uint64_t settled = Build().Signature();
    session.Backend()->RunFrames(30);
    EXPECT_EQ(Build().Signature(), settled);
    Send("back");  // the hide animation has run out and the menu bar is left
    const uint64_t menu = Build().Signature();
    EXPECT_NE(menu, settled);
    EXPECT_EQ(CountPictures(view.List(), "ui_icon_gear"), 1u);
}

TEST_F(UIViewTest, TheMenuBarShowsLivesCoinsAndTheCountdown) {
    Send("set key_gold 321");
    Send("set LifeRefill 3");
    StartOnHome();
    session.Backend()->RunFor(0.2);
    const std::vector<std::string> texts = Texts(Build());
    for (const char* text : {"3", "321", "14:59", "Play"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

}  // namespace
}  // namespace hexpop
