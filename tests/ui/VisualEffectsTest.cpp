// The small animations of pictures and texts: fades with their end states,
// the pop of a text that ignores a second request while it runs, and the
// constant spin.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Scene.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/Fade.h"
#include "ui/SelfRotate.h"
#include "ui/TextAnim.h"

namespace hexpop {
namespace {

// About 0.765: a fade-in ends at this alpha, and the fade-outs run down from it.
constexpr float kShown = 195.0f / 255.0f;

class VisualEffectsTest : public ::testing::Test {
protected:
    Scene& scene() { return backend.GetScene(); }
    void RunFor(double seconds) { backend.RunFor(seconds); }

    HeadlessBackend backend;
};

float SmoothStep(float x) { return x * x * (3 - 2 * x); }

TEST_F(VisualEffectsTest, FadesFollowTheSmoothCurveToTheirEndStates) {
    auto& in = scene().Create<FadeIn>();
    auto& out = scene().Create<FadeOut>();
    in.m_Image.color = {0.2f, 0.4f, 0.6f, 1};
    in.StartFadeIn();
    out.StartFadeOut();
    EXPECT_EQ(in.m_Image.color.a, 0);
    EXPECT_EQ(out.m_Image.color.a, 1);
    // Halfway through a 0.8 s fade: SmoothStep(0.5) = 0.25 * 2 = 0.5, so both alphas are near
    // 0.382. The fade-out gets there from kShown, not from the 1 it had at its start.
    RunFor(0.4);
    const float s = SmoothStep(0.5f);
    EXPECT_NEAR(in.m_Image.color.a, s * kShown, 1e-3);
    EXPECT_NEAR(out.m_Image.color.a, kShown - s * kShown, 1e-3);
    EXPECT_TRUE(out.ActiveSelf());
    RunFor(0.45);
    EXPECT_FLOAT_EQ(in.m_Image.color.a, kShown) << "a fade-in stops at 195/255, not 1";
    // Alpha is replaced by 1 on both sides to compare the colour alone, which a fade must leave as
    // it was.
    EXPECT_EQ((Rgba{in.m_Image.color.r, in.m_Image.color.g, in.m_Image.color.b, 1}), (Rgba{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FALSE(in.IsFading());
    EXPECT_FALSE(out.ActiveSelf()) << "a fade-out leaves its object inactive";
    EXPECT_EQ(out.m_Image.color.a, 0);
    RunFor(1);
    EXPECT_FLOAT_EQ(in.m_Image.color.a, kShown);
}

TEST_F(VisualEffectsTest, AFadeOutSpriteStartsEachTimeItIsShownAndStaysAtZero) {
    auto& sprite = scene().Create<FadeOutSprite>();
    // No start call is needed: being created active already begins the fade.
    EXPECT_TRUE(sprite.IsFading());
    RunFor(1);
    EXPECT_EQ(sprite.m_Image.color.a, 0);
    // Unlike FadeOut, the sprite stays active at alpha 0, so it has to be switched off and on to
    // fade again.
    EXPECT_TRUE(sprite.ActiveSelf());
    sprite.SetActive(false);
    sprite.SetActive(true);
    EXPECT_EQ(sprite.m_Image.color.a, 1);
    RunFor(0.2);
    EXPECT_LT(sprite.m_Image.color.a, kShown);
    EXPECT_GT(sprite.m_Image.color.a, 0);
}

TEST_F(VisualEffectsTest, StopFadeStopsWhereTheFadeIs) {
    auto& in = scene().Create<FadeIn>();
    in.StartFadeIn();
    RunFor(0.3);
    in.StopFade();
    const float where = in.m_Image.color.a;
    EXPECT_GT(where, 0);
    RunFor(1);
    // Exact equality holds because nothing writes the alpha once the fade is stopped.
    EXPECT_EQ(in.m_Image.color.a, where);
    auto& out = scene().Create<FadeOut>();
    out.StartFadeOut();
    RunFor(0.3);
    out.StopFade();
    RunFor(1);
    EXPECT_TRUE(out.ActiveSelf()) << "a stopped fade-out never deactivates";
}

TEST_F(VisualEffectsTest, APopGrowsAndShrinksBackAndASecondRequestDuringItIsIgnored) {
    auto& text = scene().Create<Node>("Score");
    auto& pop = scene().Create<TextAnim>();
    pop.textScore = &text;
    pop.scaleTo = {1.5f, 1.5f};
    // A scale other than 1, to show that the pop resets it instead of growing from the current
    // value.
    text.SetLocalScale(0.7f);
    ASSERT_TRUE(pop.TextBubbleAnim());
    EXPECT_EQ(text.LocalScale().x, 1) << "a pop starts from scale 1";
    RunFor(0.1);
    EXPECT_GT(text.LocalScale().x, 1);
    EXPECT_FALSE(pop.TextBubbleAnim()) << "0.1 s later the first pop still runs";
    // 0.15 s after the first request is the peak. Had the refused request restarted the pop, the
    // scale would still be short of 1.5 here; the way back takes another 0.15 s.
    RunFor(0.05);
    EXPECT_FLOAT_EQ(text.LocalScale().x, 1.5f);
    RunFor(0.15);
    EXPECT_EQ(text.LocalScale(), (Vec2{1, 1}));
    EXPECT_FALSE(pop.bubbleAnim);
    EXPECT_TRUE(pop.TextBubbleAnim()) << "after the pop a new one starts";
}

TEST_F(VisualEffectsTest, APopWithoutATextOrCutShortLeavesNothingRunning) {
    auto& pop = scene().Create<TextAnim>();
    EXPECT_FALSE(pop.TextBubbleAnim());
    // A refused pop must leave the flag down, or it would block the pop requested below once a
    // text is set.
    EXPECT_FALSE(pop.bubbleAnim);
    auto& text = scene().Create<Node>("Count");
    pop.textScore = &text;
    ASSERT_TRUE(pop.TextBubbleAnim());
    RunFor(0.1);
    // Deactivating in mid-pop has to restore the scale and clear the flag; a flag left up would
    // refuse the pop after reactivation.
    pop.SetActive(false);
    EXPECT_EQ(text.LocalScale(), (Vec2{1, 1}));
    EXPECT_FALSE(pop.bubbleAnim);
    pop.SetActive(true);
    EXPECT_TRUE(pop.TextBubbleAnim());
}

TEST_F(VisualEffectsTest, SelfRotateTurnsAtItsSpeed) {
    auto& spin = scene().Create<SelfRotate>();
    auto& slow = scene().Create<SelfRotate>();
    slow.speed = -90;
    RunFor(0.5);
    // The default speed is 180 degrees a second, so half a second gives 90. A negative speed turns
    // the other way and reads -45, not 315.
    EXPECT_NEAR(spin.LocalRotation(), 90, 1e-3);
    EXPECT_NEAR(slow.LocalRotation(), -45, 1e-3);
}

}  // namespace
}  // namespace hexpop
