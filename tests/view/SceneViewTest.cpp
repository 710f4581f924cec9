// What the view would draw, checked without a window: scenes built by the
// game's session set-up on the headless backend (the sim session), turned
// into draw commands and read by picture, place and text.
#include "view/SceneView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/art/ArtSynth.h"
#include "assets/art/Backdrop.h"
#include "flow/GameScene.h"
#include "flow/ShotScript.h"
#include "platform/headless/HeadlessBackend.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

// Both data paths hang on the HEXPOP_SOURCE_DIR macro, not on the directory the tests are started
// from.
const std::string kLooks = std::string(HEXPOP_SOURCE_DIR) + "/tests/view/data/looks.txt";
const std::string kEveryKind = std::string(HEXPOP_SOURCE_DIR) + "/tests/sim/data/every_kind.txt";

// GoogleTest builds a new fixture object for each TEST_F, so every test starts with its own
// session and view and no test sees the moves or stored values of another.
class SceneViewTest : public ::testing::Test {
protected:
    // Fails when the session gives no reply or one without the exact text "ok":true, written
    // without spaces. A failed ASSERT leaves only this helper: the test that called it runs on.
    void Send(const std::string& line) {
        const std::optional<std::string> reply = session.Execute(line);
        ASSERT_TRUE(reply) << line;
        ASSERT_NE(reply->find("\"ok\":true"), std::string::npos) << line << " -> " << *reply;
    }
    // Hands on the reference that view.Build returns. What a test compares across builds, such as
    // signatures and texts, is copied out first.
    const DrawList& Build(int width = 1080, int height = 1920) {
        return view.Build(*session.Game(), {.width = width, .height = height, .notice = {}, .look = 0});
    }
    // Looks the name up once as a picture id and keeps the matching commands in drawing order. The
    // result holds copies, so its size and rectangles can be read without the list.
    static std::vector<DrawCommand> Pictures(const DrawList& list, std::string_view name) {
        const PictureId id = ArtSynth::Id(name);
        std::vector<DrawCommand> found;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawCommand::Kind::Picture && c.picture == id) found.push_back(c);
        return found;
    }
    // Each text becomes a string of its own, so a test can keep the texts of one frame while it
    // builds the next.
    static std::vector<std::string> Texts(const DrawList& list) {
        std::vector<std::string> texts;
        for (const DrawCommand& c : list.Commands())
            if (c.kind == DrawCommand::Kind::Text) texts.emplace_back(list.TextOf(c));
        return texts;
    }
    // Compares whole texts: "5" is not found in "25" or "0/5", which lets the tests look for bare
    // numbers.
    static bool Holds(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The edges count as inside.
    static bool Covers(const DrawRect& r, float x, float y) {
        return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
    }

    SimSession session{SimSession::Options{.bundlePath = HEXPOP_TEST_BUNDLE}};
    SceneView view;
};

// A caged dino beside a thunder cloud and a two-hit balloon beside two blue
// bubbles; one blue shot pops the pair, hits the balloon once and lets the
// cloud count down and warn the dino below it.
TEST_F(SceneViewTest, KindsShowTheirStateInTheirPictures) {
    // How often a picture must be drawn before the shot and after it.
    struct Case {
        const char* picture;
        std::size_t before, after;
    };
    // The cage stays shut, so the free dino's picture counts 0 both times. The balloon's picture
    // gives way to the one with the suffix _1 after a single hit, the cloud stays, and the warning
    // is new.
    const Case cases[] = {
        {"kind_DINO_IN_CAGE", 1, 1},  {"kind_DINO", 0, 0},          {"kind_BALLOON_2HP", 1, 0},
        {"kind_BALLOON_2HP_1", 0, 1}, {"kind_THUNDER_CLOUD", 1, 1}, {"warning", 0, 1},
    };
    Send("load-file " + kLooks);
    // This build has to come before the loop below, which reads the same frame through
    // view.List().
    const std::vector<std::string> textsBefore = Texts(Build());
    for (const Case& c : cases) EXPECT_EQ(Pictures(view.List(), c.picture).size(), c.before) << c.picture;
    EXPECT_TRUE(Holds(textsBefore, "5")) << "the cloud's count";

    Send("land 2 3");
    const DrawList& after = Build();
    for (const Case& c : cases) EXPECT_EQ(Pictures(after, c.picture).size(), c.after) << c.picture;
    EXPECT_TRUE(Holds(Texts(after), "5")) << "the count shows after the cloud's bloom";
    // The count is still 5 in the first frame after the landing and reads 4 only once a second of
    // simulated time has run.
    session.Backend()->RunFor(1.0);
    EXPECT_TRUE(Holds(Texts(Build()), "4")) << "the cloud counted down";
    const std::vector<DrawCommand> warnings = Pictures(after, "warning");
    const std::vector<DrawCommand> dinos = Pictures(after, "kind_DINO_IN_CAGE");
    // ASSERT and not EXPECT: the lines below take element 0, which an empty vector does not have.
    ASSERT_EQ(warnings.size(), 1u);
    ASSERT_EQ(dinos.size(), 1u);
    // Only the middle of the mark, x + w/2 and y + h/2, has to lie on the dino; its edges may
    // reach past it.
    const DrawRect& mark = warnings[0].rect;
    EXPECT_TRUE(Covers(dinos[0].rect, mark.x + mark.w * 0.5f, mark.y + mark.h * 0.5f))
        << "the warning is drawn over the caged dino";
}

TEST_F(SceneViewTest, TheTargetsPanelShowsTheMovesTheTargetAndTheLevel) {
    Send("load-file " + kLooks);
    const std::vector<std::string> before = Texts(Build());
    for (const char* text : {"Moves", "20", "0/1", "Lvl.100"}) EXPECT_TRUE(Holds(before, text)) << text;
    EXPECT_EQ(Pictures(view.List(), "topbar").size(), 1u);
    EXPECT_EQ(Pictures(view.List(), "order_0").size(), 1u) << "the dino target's picture";
    Send("land 2 3");
    const std::vector<std::string> after = Texts(Build());
    // One landed shot costs one move, 20 to 19. The check that "20" is gone shows that the number
    // was replaced and not drawn beside the old one.
    EXPECT_TRUE(Holds(after, "19"));
    EXPECT_FALSE(Holds(after, "20"));
}

TEST_F(SceneViewTest, TheAimingGuideDrawsItsDotsOnlyWhileAiming) {
    Send("load 1");
    const DrawList& idle = Build();
    EXPECT_TRUE(Pictures(idle, "preview_dot").empty());
    EXPECT_TRUE(Pictures(idle, "marker_landing").empty());

    Send("aim 30");  // held: bounces off the left wall
    const DrawList& aiming = Build();
    // Copied out of the list, since the loop further down goes through the colours of these dots.
    const std::vector<DrawCommand> dots = Pictures(aiming, "preview_dot");
    EXPECT_GT(dots.size(), 10u);
    EXPECT_EQ(Pictures(aiming, "marker_landing").size(), 1u);
    EXPECT_FALSE(Pictures(aiming, "mark_bounce").empty());
    // The dots take the loaded bubble's colour, not plain white.
    for (const DrawCommand& d : dots) EXPECT_FALSE(d.colour.r == 255 && d.colour.g == 255 && d.colour.b == 255);

    // The shot ends the aim, so the very next frame must be free of dots.
    Send("shoot 30");
    EXPECT_TRUE(Pictures(Build(), "preview_dot").empty());
}

// Every kind a level can place, every effect and flight of a fan of shots
// played frame by frame: the view names no picture the art catalogue lacks.
TEST_F(SceneViewTest, EveryKindAndEffectDrawsAPictureOfTheCatalogue) {
    Send("load-file " + kEveryKind);
    std::vector<ShotCommand> commands;
    std::string error;
    // Nine shots: one straight up the middle, then 20, 40, 10 and 55 degrees to either side.
    const char* shots = "shoot 0\nshoot 20\nshoot -20\nshoot 40\nshoot -40\nshoot 10\nshoot -10\nshoot 55\nshoot -55\n";
    ASSERT_TRUE(ParseShotScript(shots, commands, error)) << error;
    // Takes over the parsed commands. A message from the script fails the test but lets the frames
    // go on.
    ShotScript script(std::move(commands), [](const std::string& m) { ADD_FAILURE() << m; });
    GameScene& game = *session.Game();
    std::size_t pictures = 0, effects = 0;
    // Every frame until a second after the last shot came to rest.
    for (int frame = 0, settled = 0; frame < 3600 && settled < 60; ++frame) {
        // The script acts first and the backend then runs one frame, so the list built below
        // already shows what the command set off.
        script.Step(game);
        session.Backend()->RunFrames(1);
        // Counts the frames in which the script is done and the game waits for the player; the
        // 60th ends the loop. The cap of 3600 frames stops a script that never finishes, which the
        // check of Done() after the loop then reports.
        if (script.Done() && ShotScript::WaitsForPlayer(game)) ++settled;
        for (const DrawCommand& c : Build().Commands()) {
            if (c.kind != DrawCommand::Kind::Picture) continue;
            ++pictures;
            // ASSERT ends the test at the first fallback picture, before the same failure repeats
            // on every later frame.
            ASSERT_NE(c.picture, ArtSynth::Fallback()) << "frame " << frame;
            effects += ArtSynth::Catalogue()[c.picture.index].name.starts_with("effect_") ? 1 : 0;
        }
    }
    EXPECT_TRUE(script.Done());
    // The two lower bounds keep the test from passing on nothing: with empty lists the loop would
    // never have met a wrong picture.
    EXPECT_GT(pictures, 10000u);
    EXPECT_GT(effects, 50u) << "the shots set effects off";
}

TEST_F(SceneViewTest, OnlyAFrameThatLooksDifferentHasAnotherSignature) {
    Send("load-file " + kLooks);
    // Kept as a number, so it can be compared with the frames built later.
    const uint64_t first = Build().Signature();
    EXPECT_EQ(Build().Signature(), first) << "nothing changed";
    EXPECT_NE(Build(720, 1280).Signature(), first) << "another output";
    // Back at the first size the first value returns: the signature follows from what is drawn,
    // not from how many frames were built before.
    EXPECT_EQ(Build().Signature(), first);
    Send("aim 30");
    EXPECT_NE(Build().Signature(), first) << "the aiming guide shows";
    const uint64_t aiming = view.List().Signature();
    // No command is sent here; only time passes, so a new signature must come from the guide's own
    // movement.
    session.Backend()->RunFrames(6);
    EXPECT_NE(Build().Signature(), aiming) << "the dots flow along the path";
}

// The backdrop opens the frame: opaque bands of the gradient filling every
// row across the output, then its bubbles, on any output.
TEST_F(SceneViewTest, TheBackdropFillsEveryRowAndThenShowsItsBubbles) {
    Send("load-file " + kLooks);
    // Three sizes of the same 9:16 shape.
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1080, 1920}}) {
        const auto commands = Build(w, h).Commands();
        float next = 0;
        std::size_t i = 0;
        // The index outlives the loop: it stops at the first command that is not a rectangle,
        // where the bubbles must begin.
        for (; i < commands.size() && commands[i].kind == DrawCommand::Kind::Rect; ++i) {
            const DrawCommand& band = commands[i];
            // Compared exactly, so the bands may neither overlap nor leave a gap: after a band at
            // 0 that is 32 high, the next must start at 32.
            EXPECT_EQ(band.rect.y, next) << w << "x" << h;
            EXPECT_EQ(band.rect.x, 0);
            EXPECT_EQ(band.rect.w, static_cast<float>(w));
            EXPECT_EQ(band.colour.a, 255);
            next = band.rect.y + band.rect.h;
        }
        EXPECT_EQ(next, static_cast<float>(h)) << w << "x" << h;
        const auto bubbles = BackdropBubbles();
        // Guards the indexing below against a list that ends before the last bubble.
        ASSERT_GE(commands.size(), i + bubbles.size());
        for (const BackdropBubble& bubble : bubbles) EXPECT_EQ(commands[i++].picture, bubble.picture);
    }
}

// The hints of the first levels on the flow bundle: the first level's
// shooting hint until the first shot, the second's swap tutorial until the
// swap; and the in-game bar's marks.
class FlowViewTest : public SceneViewTest {
protected:
    void SetUp() override { Renew(); }
    void Renew() {
        // The old session is destroyed before the new one is built. The assignment below alone
        // would build the new one first and have both alive for a moment.
        flow.reset();
        flow = std::make_unique<SimSession>(SimSession::Options{.bundlePath = HEXPOP_FLOW_BUNDLE});
    }
    // Speaks to the flow session. The inherited Send still speaks to the fixture's other session,
    // so the two must not be mixed up in a test.
    void Run(const std::string& line) {
        const std::optional<std::string> reply = flow->Execute(line);
        ASSERT_TRUE(reply) << line;
        ASSERT_NE(reply->find("\"ok\":true"), std::string::npos) << line << " -> " << *reply;
    }
    // Builds with the inherited view, so view.List() holds the flow scene's frame afterwards.
    std::vector<std::string> FlowTexts() {
        return Texts(view.Build(*flow->Game(), {.width = 720, .height = 1280, .notice = {}, .look = 0}));
    }

    std::unique_ptr<SimSession> flow;
};

TEST_F(FlowViewTest, TheFirstLevelsShowTheirHintsUntilTheyAreFollowed) {
    struct Case {
        int level;
        const char* hint;
        const char* follow;
    };
    for (const Case& c : {Case{1, "Drag to aim, release to shoot!", "aim 10"}, Case{2, "Tap here to swap!", "swap"}}) {
        // Level 2 must not inherit what the round for level 1 did to its session.
        Renew();
        if (c.level == 2) {
            Run("set key_first_time 1");
            Run("set key_daily_count 7");
            Run("set key_current_level 2");
        }
        Run("start");
        if (c.level == 1) Run("tap ButtonClose");
        else Run("press PopupLevelInfo StartGame");
        EXPECT_TRUE(Holds(FlowTexts(), c.hint)) << c.level;
        // For level 1 holding the aim is enough: the hint has gone before any shot is fired.
        Run(c.follow);
        EXPECT_FALSE(Holds(FlowTexts(), c.hint)) << c.level;
    }
}

TEST_F(FlowViewTest, TheBarDrawsStockLocksAndThePetsRing) {
    Run("set key_first_time 1");
    Run("set key_daily_count 7");
    // Level 19 lies below 25, so exactly one lock must show.
    Run("set key_current_level 19");
    Run("set key_boosterBOOST1 7");
    Run("start");
    Run("press PopupLevelInfo StartGame");
    const std::vector<std::string> texts = FlowTexts();
    EXPECT_TRUE(Holds(texts, "7")) << "the Fire Bubble's stock badge";
    EXPECT_EQ(Pictures(view.List(), "ui_icon_lock").size(), 1u) << "Nuclear comes at 25";
    EXPECT_EQ(Pictures(view.List(), "ui_icon_plus").size(), 2u) << "no Lightning, no Bomb in stock";
    EXPECT_EQ(Pictures(view.List(), "ui_charge_0").size(), 2u) << "the Bomb's empty charge and the pet's ring";
    const uint64_t atRest = view.List().Signature();
    flow->Backend()->RunFrames(30);
    // Called only to build the frame again; the texts are not used.
    FlowTexts();
    EXPECT_EQ(view.List().Signature(), atRest) << "the bar at rest is not drawn again";
}

}  // namespace
}  // namespace hexpop
