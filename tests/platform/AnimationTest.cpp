/*
 * Drives the animation player and the state animator by hand with fixed time steps and checks what
 * plays, what waits and which events are reported. Player tests set or queue animations on
 * numbered tracks, advance time, then read the track or the recorded events. Animator tests set
 * triggers, which take effect only in a later Advance. Two further tests cover the tables of
 * animation lengths that players share. The expected values follow from the set lengths and the
 * number of steps.
 */
#include "platform/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Scene.h"

namespace hexpop {
namespace {

class AnimationPlayerTest : public ::testing::Test {
protected:
    // Records each event as "start name@track" or "complete name@track", so a test can compare the
    // whole sequence at once.
    void SetUp() override {
        anim.SetDuration("idle1", 1.0f);
        anim.SetDuration("idle2", 0.5f);
        anim.SetDuration("break", 0.4f);
        anim.SetListener([this](const AnimationEvent& e) {
            events.push_back(std::string(e.type == AnimationEventType::Start ? "start " : "complete ") +
                             std::string(e.animation) + "@" + std::to_string(e.track));
        });
    }
    // At the default step 20 frames make one second.
    void Run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) anim.Advance(dt);
    }

    AnimationPlayer anim;
    std::vector<std::string> events;
};

TEST_F(AnimationPlayerTest, LoopingAnimationCompletesEachCycle) {
    anim.SetAnimation(0, "idle1", true);
    EXPECT_EQ(anim.CurrentAnimation(0), "idle1");
    EXPECT_TRUE(anim.IsLooping(0));
    Run(50);  // 2.5 s
    // Track time runs on across loops instead of wrapping: 2.5 s of a 1 s loop reads 2.5, with two
    // cycles reported complete.
    EXPECT_NEAR(anim.TrackTime(0), 2.5f, 1e-4f);
    EXPECT_FALSE(anim.IsComplete(0));
    EXPECT_EQ(events, (std::vector<std::string>{"start idle1@0", "complete idle1@0", "complete idle1@0"}));
}

TEST_F(AnimationPlayerTest, FidgetThenQueuedIdleLoop) {
    anim.SetAnimation(0, "idle1", true);
    Run(10);
    // Drops the start of idle1, so the list compared below begins with the fidget.
    events.clear();
    anim.SetAnimation(0, "idle2", false);
    anim.AddAnimation(0, "idle1", true, 0);
    EXPECT_EQ(anim.QueueLength(0), 1);
    EXPECT_EQ(anim.QueuedAnimation(0, 0), "idle1");
    // 9 frames are 0.45 s, just short of the 0.5 s of idle2.
    Run(9);
    EXPECT_EQ(anim.CurrentAnimation(0), "idle2");
    Run(2);  // 0.55 s: idle2 has ended 0.05 s ago
    EXPECT_EQ(anim.CurrentAnimation(0), "idle1");
    EXPECT_TRUE(anim.IsLooping(0));
    EXPECT_EQ(anim.QueueLength(0), 0);
    // The time left over after idle2 ends is passed on to the next entry: 0.55 - 0.5 = 0.05 s.
    EXPECT_NEAR(anim.TrackTime(0), 0.05f, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string>{"start idle2@0", "complete idle2@0", "start idle1@0"}));
}

// The look can change while an entry plays its first cycle or one is
// queued; a still animation's first cycle does not count.
TEST_F(AnimationPlayerTest, ChangingWhileAFirstCycleOrAQueueLasts) {
    struct Case {
        const char* what;
        float seconds;
        const char* still;
        bool changing;
    };
    // idle2 ends at 0.5 s, so 0.75 s is 0.25 s into the first cycle of idle1, and 1.75 s is 1.25 s
    // into it, past that cycle.
    const Case cases[] = {
        {"fidget with the idle queued", 0.25f, "", true},
        {"idle's first cycle", 0.75f, "", true},
        {"idle's first cycle, idle still", 0.75f, "idle1", false},
        {"idle after its first cycle", 1.75f, "", false},
    };
    for (const Case& c : cases) {
        AnimationPlayer player;
        player.SetDuration("idle1", 1.0f);
        player.SetDuration("idle2", 0.5f);
        player.SetAnimation(0, "idle2", false);
        player.AddAnimation(0, "idle1", true);
        // The small margin keeps rounding in the summed steps from adding one step too many.
        for (float t = 0; t + 1e-4f < c.seconds; t += 0.05f) player.Advance(0.05f);
        EXPECT_EQ(player.Changing(c.still), c.changing) << c.what;
    }
    anim.SetAnimation(0, "break", false);
    Run(20);
    EXPECT_FALSE(anim.Changing()) << "a one-shot held at its end";
    anim.ClearTracks();
    EXPECT_FALSE(anim.Changing()) << "nothing plays";
}

TEST_F(AnimationPlayerTest, OneShotWithNothingQueuedIsHeldAtItsEnd) {
    anim.SetAnimation(0, "break", false);
    Run(20);
    EXPECT_EQ(anim.CurrentAnimation(0), "break");
    EXPECT_TRUE(anim.IsComplete(0));
    // Completion is reported once, although 0.6 s pass after the end.
    EXPECT_EQ(events, (std::vector<std::string>{"start break@0", "complete break@0"}));
}

TEST_F(AnimationPlayerTest, QueueTiming) {
    struct Case {
        const char* label;
        bool currentLoops;
        float playedBeforeQueue;
        float delay;
        float switchesAfter;  // seconds of 0.01 s steps after queueing
    };
    // "break" lasts 0.4 s.
    const Case cases[] = {
        {"after the end", false, 0.0f, 0.0f, 0.4f},
        {"with a delay", false, 0.0f, 0.3f, 0.7f},
        {"negative delay begins before the end", false, 0.0f, -0.1f, 0.3f},
        {"a loop already past its first cycle", true, 1.0f, 0.0f, 0.01f},
    };
    // A queued entry begins at the end of the current one plus the delay: 0.4 + 0.3 = 0.7 s, or
    // 0.4 - 0.1 = 0.3 s. The loop has played 1.0 s, past its first end at 0.4 s, so the switch
    // comes on the very next step and does not wait for the cycle to finish at 1.2 s.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AnimationPlayer a;
        a.SetDuration("break", 0.4f);
        a.SetAnimation(1, "break", c.currentLoops);
        if (c.playedBeforeQueue > 0) a.Advance(c.playedBeforeQueue);
        a.AddAnimation(1, "next", false, c.delay);
        float t = 0;
        // The limit of 5 s turns a switch that never comes into a failure instead of an endless
        // loop.
        while (a.CurrentAnimation(1) == "break" && t < 5) {
            a.Advance(0.01f);
            t += 0.01f;
        }
        // The tolerance is half a step, so switching one step early or late fails.
        EXPECT_NEAR(t, c.switchesAfter, 0.005f);
        EXPECT_EQ(a.CurrentAnimation(1), "next");
    }
}

TEST_F(AnimationPlayerTest, AddingToAnEmptyTrack) {
    // With no delay an entry added to an empty track starts at once, without an Advance.
    anim.AddAnimation(2, "idle2", false);
    EXPECT_EQ(anim.CurrentAnimation(2), "idle2");
    // With a delay the entry waits in the queue and the track has no current animation. Three
    // frames reach 0.15 s; the fourth reaches 0.2 s and starts it at time 0.
    anim.AddAnimation(3, "idle1", true, 0.2f);
    EXPECT_EQ(anim.CurrentAnimation(3), "");
    EXPECT_EQ(anim.QueueLength(3), 1);
    Run(3);
    EXPECT_EQ(anim.CurrentAnimation(3), "");
    Run(1);
    EXPECT_EQ(anim.CurrentAnimation(3), "idle1");
    EXPECT_NEAR(anim.TrackTime(3), 0.0f, 1e-4f);
}

TEST_F(AnimationPlayerTest, ChestOpeningAndStarsSequences) {
    // Clear, reset the pose, play once and queue the next (looping) one.
    anim.SetAnimation(0, "idle1", true);
    anim.SetSkin("lv2");
    // Clearing the tracks leaves the skin alone, as the check of "lv2" below shows.
    anim.ClearTracks();
    anim.SetToSetupPose();
    anim.SetAnimation(0, "fall down", false);
    anim.AddAnimation(0, "open phase1", false);
    anim.AddAnimation(0, "2star2", true);
    EXPECT_EQ(anim.Skin(), "lv2");
    EXPECT_EQ(anim.SetupPoseCount(), 1u);
    EXPECT_EQ(anim.Duration("fall down"), AnimationPlayer::kDefaultDuration);
    // None of these names has a set length, so the default applies. The run counts depend on it:
    // the first must end within one second, and the first two together after one second but within
    // two.
    Run(20);
    EXPECT_EQ(anim.CurrentAnimation(0), "open phase1");
    Run(20);
    EXPECT_EQ(anim.CurrentAnimation(0), "2star2");
    EXPECT_TRUE(anim.IsLooping(0));
}

TEST_F(AnimationPlayerTest, SetReplacesAndClearsTheQueueAndTracksAreIndependent) {
    anim.SetAnimation(0, "idle2", false);
    anim.AddAnimation(0, "idle1", true);
    anim.SetAnimation(1, "idle1", true);
    // Setting an animation also drops the idle1 queued on track 0, so "break" is held at its end
    // instead of giving way to it. Track 1 goes on looping.
    anim.SetAnimation(0, "break", false);
    EXPECT_EQ(anim.QueueLength(0), 0);
    Run(20);
    EXPECT_EQ(anim.CurrentAnimation(0), "break");
    EXPECT_EQ(anim.CurrentAnimation(1), "idle1");
    anim.ClearTrack(1);
    EXPECT_EQ(anim.CurrentAnimation(1), "");
    EXPECT_EQ(anim.TrackTime(1), 0);
}

TEST_F(AnimationPlayerTest, BadTracksQueueOverflowAndTimeScale) {
    // Track numbers outside 0 to kTrackCount - 1 are ignored: nothing starts, no event is sent,
    // and reading such a track gives an empty name.
    anim.SetAnimation(-1, "idle1", true);
    anim.SetAnimation(AnimationPlayer::kTrackCount, "idle1", true);
    anim.AddAnimation(99, "idle1", true);
    EXPECT_EQ(anim.CurrentAnimation(-1), "");
    EXPECT_TRUE(events.empty());

    anim.SetAnimation(0, "idle1", true);
    // Three entries more than fit; the surplus is dropped and the queue stays at its capacity.
    for (int i = 0; i < AnimationPlayer::kQueueCapacity + 3; ++i) anim.AddAnimation(0, "idle2", false);
    EXPECT_EQ(anim.QueueLength(0), AnimationPlayer::kQueueCapacity);

    anim.SetTimeScale(0);
    Run(10);
    EXPECT_EQ(anim.TrackTime(0), 0);
    // At scale 2 a step of 0.25 s moves the track by 0.5 s. That is still inside the first cycle
    // of idle1, so the queue does not take over.
    anim.SetTimeScale(2);
    anim.Advance(0.25f);
    EXPECT_NEAR(anim.TrackTime(0), 0.5f, 1e-5f);
}

TEST_F(AnimationPlayerTest, ListenerMayChangeTheTrackItHears) {
    // Replaces the fixture's listener with one that alters the player from inside a callback. When
    // "break" completes it sets idle2, which discards the queued idle1; when idle2 completes it
    // clears the tracks. Each name is therefore recorded twice, for start and completion, and
    // idle1 never appears.
    anim.SetListener([this](const AnimationEvent& e) {
        events.push_back(std::string(e.animation));
        if (e.type != AnimationEventType::Complete) return;
        if (e.animation == "break") anim.SetAnimation(e.track, "idle2", false);
        if (e.animation == "idle2") anim.ClearTracks();
    });
    anim.SetAnimation(0, "break", false);
    anim.AddAnimation(0, "idle1", true);
    Run(30);
    EXPECT_EQ(anim.CurrentAnimation(0), "");
    EXPECT_EQ(events, (std::vector<std::string>{"break", "break", "idle2", "idle2"}));
}

TEST(AnimatorTest, PopupShowAndHideEndInTheEndState) {
    Animator a;
    a.AddState("Idle");
    a.AddState("Show", 0.3f, "Idle");
    a.AddState("Hide", 0.3f, "End");
    a.AddTransition("Show", "Show");
    a.AddTransition("Hide", "Hide");
    EXPECT_EQ(a.CurrentState(), "Idle");

    a.SetTrigger("Show");
    EXPECT_EQ(a.CurrentState(), "Idle");  // takes effect when it advances
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentState(), "Show");
    EXPECT_FALSE(a.IsTriggerSet("Show"));
    // The step that took the trigger also counted towards Show: 0.1 + 0.25 - 0.3 leaves 0.05 s,
    // which is carried into Idle.
    a.Advance(0.25f);
    EXPECT_EQ(a.CurrentState(), "Idle");
    EXPECT_NEAR(a.StateTime(), 0.05f, 1e-5f);

    a.SetTrigger("Hide");
    // Five steps make 0.25 s, still inside the 0.3 s of Hide; the next 0.1 s passes its end. End
    // was not added as a state, yet it is entered and kept.
    for (int i = 0; i < 5; ++i) a.Advance(0.05f);
    EXPECT_EQ(a.CurrentState(), "Hide");
    a.Advance(0.1f);
    EXPECT_TRUE(a.IsInState("End"));
    a.Advance(1.0f);
    EXPECT_TRUE(a.IsInState("End"));
}

TEST(AnimatorTest, TriggersWaitForATransitionThatUsesThem) {
    Animator a;
    a.AddState("Normal");
    a.AddState("Pressed");
    // The third argument names the state a transition may start from, which is why the trigger
    // "Normal" has to wait while the state is Normal.
    a.AddTransition("Pressed", "Pressed", "Normal");
    a.AddTransition("Normal", "Normal", "Pressed");

    a.SetTrigger("Normal");  // no transition from Normal uses it: stays set
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentState(), "Normal");
    EXPECT_TRUE(a.IsTriggerSet("Normal"));
    a.SetTrigger("Pressed");
    // Both triggers are set now, but one Advance makes only one transition; "Normal" is used by
    // the next one.
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentState(), "Pressed");
    a.Advance(0.1f);  // the waiting "Normal" now applies
    EXPECT_EQ(a.CurrentState(), "Normal");

    a.SetTrigger("Pressed");
    // A trigger taken back before the next Advance leaves no trace.
    a.ResetTrigger("Pressed");
    a.Advance(0.1f);
    EXPECT_EQ(a.CurrentState(), "Normal");
}

TEST(AnimatorTest, DisabledAnimatorKeepsItsTriggerAndState) {
    Animator a;
    a.AddState("Idle");
    a.AddTransition("warning", "Warn");
    a.SetEnabled(false);
    a.SetTrigger("warning");
    // While disabled, Advance neither uses the trigger nor changes state. Once enabled, even a
    // step of zero length applies it.
    a.Advance(1);
    EXPECT_EQ(a.CurrentState(), "Idle");
    a.SetEnabled(true);
    a.Advance(0);
    EXPECT_EQ(a.CurrentState(), "Warn");
}

TEST_F(AnimationPlayerTest, TracksNotPlayedYetReadEmptyAndPlayOnceUsed) {
    // Nothing has played yet, so this also checks that clearing an unused player is harmless and
    // that later reads find empty tracks.
    anim.ClearTracks();
    for (int t = 1; t < AnimationPlayer::kTrackCount; ++t) {
        EXPECT_EQ(anim.CurrentAnimation(t), "") << t;
        EXPECT_FALSE(anim.IsLooping(t));
        EXPECT_FALSE(anim.IsComplete(t));
        EXPECT_EQ(anim.TrackTime(t), 0);
        EXPECT_EQ(anim.QueueLength(t), 0);
        EXPECT_EQ(anim.QueuedAnimation(t, 0), "");
    }
    EXPECT_FALSE(anim.Changing());
    anim.AddAnimation(3, "break", false, 0.1f);
    EXPECT_EQ(anim.QueueLength(3), 1);
    // A waiting entry counts as changing even though no track plays anything.
    EXPECT_TRUE(anim.Changing());
    Run(4);  // 0.2 s: begun after 0.1 s
    EXPECT_EQ(anim.CurrentAnimation(3), "break");
    EXPECT_NEAR(anim.TrackTime(3), 0.1f, 1e-4f);
    EXPECT_EQ(anim.CurrentAnimation(0), "");
}

TEST(AnimationClipsTest, PlayersOfOneTableShareItsDurationsAndKeepTracksOfTheirOwn) {
    auto clips = std::make_shared<AnimationClips>();
    clips->SetDuration("fidget", 0.5f);
    AnimationPlayer a(clips), b(clips);
    a.SetAnimation(0, "fidget", false);
    b.SetAnimation(0, "idle", true);  // a name new to the table lasts the default
    a.Advance(0.6f);
    EXPECT_TRUE(a.IsComplete(0));
    EXPECT_EQ(b.CurrentAnimation(0), "idle");
    EXPECT_EQ(a.Duration("idle"), AnimationPlayer::kDefaultDuration);
    // Both players hold the same table, so a length set through b is read through a. A player
    // built without a table, like the one below, does not see it.
    b.SetDuration("fidget", 2.0f);
    EXPECT_EQ(a.Duration("fidget"), 2.0f);
    AnimationPlayer own;
    EXPECT_EQ(own.Duration("fidget"), AnimationPlayer::kDefaultDuration);
}

TEST(AnimationClipsTest, ASceneSharesOneTablePerListWhileTheTableHoldsJustThatList) {
    Scene scene;
    // The entry with the empty name is left out of the table, so finding it gives -1.
    const AnimationClips::Length dino[] = {{"idle", 1.0f}, {"", 3.0f}, {"fidget", 1.2f}};
    const AnimationClips::Length moss[] = {{"idle", 1.0f}, {"frozen", 0.5f}};
    const auto first = scene.SharedClips(dino);
    // The pointers are compared, so this asks for the very same table and not merely an equal one.
    EXPECT_EQ(scene.SharedClips(dino), first);
    EXPECT_NE(scene.SharedClips(moss), first);
    EXPECT_EQ(first->Duration(first->Find("fidget")), 1.2f);
    EXPECT_EQ(first->Find(""), -1);
    // Index adds the unknown name to the shared table, which then no longer matches the list. The
    // scene must build a new table for the next request, and hands that one out from then on.
    first->Index("break");  // a player played a name outside the list
    const auto next = scene.SharedClips(dino);
    EXPECT_NE(next, first);
    EXPECT_EQ(next->Find("break"), -1);
    EXPECT_EQ(scene.SharedClips(dino), next);
}

TEST(AnimatorTest, PlayRebindAndTriggerHistory) {
    Animator a;
    EXPECT_FALSE(a.HasState());
    a.SetTrigger("Show");  // an animator without states only records
    a.Advance(1);
    EXPECT_EQ(a.CurrentState(), "");
    a.Play("animation");
    EXPECT_TRUE(a.IsInState("animation"));
    a.AddState("Idle");
    a.Advance(0.5f);
    // Rebind restarts the current state at time 0 and clears the waiting trigger, but does not
    // return to a state added by AddState.
    a.Rebind();
    EXPECT_TRUE(a.IsInState("animation"));
    EXPECT_EQ(a.StateTime(), 0);
    EXPECT_FALSE(a.IsTriggerSet("Show"));

    // Of the 20 triggers the newest 16, "4" to "19", are kept; the oldest go first.
    for (int i = 0; i < 20; ++i) a.SetTrigger(std::to_string(i));
    ASSERT_EQ(a.LastTriggers().size(), Animator::kTriggerHistory);
    EXPECT_EQ(a.LastTriggers().front(), "4");
    EXPECT_EQ(a.LastTriggers().back(), "19");
    a.ClearLastTriggers();
    EXPECT_TRUE(a.LastTriggers().empty());
}

}  // namespace
}  // namespace hexpop
