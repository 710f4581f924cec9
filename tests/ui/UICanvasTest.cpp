/*
 * Drives the popup canvas through a fixture that supplies the canvas, a scene with settable
 * answers, a profile, an event bus and helpers for taps, the back key and time. The tests show or
 * hide popups by name, or send input, and compare the ordered list of open popups, top one last,
 * with the expected one. Being in that list and being active are separate states, because an
 * animated popup leaves the list before its object goes inactive. Time advances through RunFor and
 * RunFrames, so a check placed before such a call sees the state at the moment of the request.
 */
#include <gtest/gtest.h>

#include "support/ShellFixture.h"
#include "ui/PopupMainMenu.h"
#include "ui/UILabel.h"

namespace hexpop::test {
namespace {

using P = PopupName;

class UICanvasTest : public ShellFixture {};

TEST_F(UICanvasTest, InitCollectsTheChildPopupsInOrderClosed) {
    // Fatal, because the next lines index the collection; as a lower bound it leaves room for
    // further popups.
    ASSERT_GE(canvas.Popups().size(), 5u);
    EXPECT_EQ(canvas.Popups()[0]->m_PopUpName, P::PopupMainMenu);
    EXPECT_EQ(canvas.Popups()[1]->m_PopUpName, P::PopupSetting);
    for (const UIPopup* p : canvas.Popups()) EXPECT_FALSE(p->ActiveSelf());
    // A name with no child popup gives null, the case the next test relies on when it shows and
    // hides PopupQuest.
    EXPECT_EQ(canvas.GetPopup(P::PopupQuest), nullptr);
}

TEST_F(UICanvasTest, ShowingTwiceOpensOnceAndUnknownOrClosedNamesDoNothing) {
    canvas.ShowPopup(P::PopupSetting);
    canvas.ShowPopup(P::PopupSetting);
    canvas.ShowPopup(P::PopupQuest);     // no such popup on this canvas
    canvas.HidePopup(P::PopupFillLife);  // not open
    canvas.HidePopup(P::PopupQuest);
    EXPECT_EQ(Open(), std::vector<P>{P::PopupSetting});
    // The repeated show, the unknown name and both hides of popups that are not open add no event,
    // so just the first show is recorded.
    ASSERT_EQ(events.popups.size(), 1u);
    EXPECT_EQ(events.popups[0], std::make_pair(std::string("PopupSetting"), true));
}

TEST_F(UICanvasTest, PauseOpensOnlyWhenTheSceneAllowsIt) {
    scene.canPause = false;
    canvas.ShowPopup(P::PopupPause);
    EXPECT_TRUE(Open().empty());
    scene.canPause = true;
    // The scene is asked on each show, so the very call refused above succeeds once the flag is
    // up.
    canvas.ShowPopup(P::PopupPause);
    EXPECT_EQ(Open(), std::vector<P>{P::PopupPause});
}

TEST_F(UICanvasTest, AHiddenPopupLeavesTheListAtOnceAndDeactivatesAtTheEndOfItsAnimation) {
    canvas.ShowPopup(P::PopupIngame);
    canvas.ShowPopup(P::PopupSetting);
    // The extra 0.05 s carries the clock past the end of the show animation, so the hide starts
    // from a fully shown popup.
    RunFor(UIPopup::SHOW_SECONDS + 0.05);
    UIPopup& setting = *canvas.GetPopup(P::PopupSetting);
    EXPECT_FLOAT_EQ(setting.ShowAmount(), 1.0f);
    canvas.HidePopup(P::PopupSetting);
    EXPECT_EQ(Open(), std::vector<P>{P::PopupIngame});  // the shooter may aim again
    // The list dropped the popup within the call, but its object must stay active to play the hide
    // animation.
    EXPECT_TRUE(setting.ActiveSelf());
    RunFor(UIPopup::HIDE_SECONDS * 0.5);
    EXPECT_TRUE(setting.ActiveSelf());
    EXPECT_TRUE(setting.IsTransitioning());
    // With the half above this makes 1.5 times the hide duration, well past its end however the
    // frames divide it.
    RunFor(UIPopup::HIDE_SECONDS);
    EXPECT_FALSE(setting.ActiveSelf());
    EXPECT_FALSE(canvas.IsAnimating());
    canvas.ShowPopup(P::PopupSetting);  // and it opens again from the start
    EXPECT_TRUE(setting.ActiveSelf());
    // No frame has run since the show, so 0 means the amount was reset and did not carry on from
    // the earlier showing.
    EXPECT_FLOAT_EQ(setting.ShowAmount(), 0.0f);
}

TEST_F(UICanvasTest, TheMainMenuIsNeverAnimated) {
    canvas.ShowPopup(P::PopupMainMenu);
    UIPopup& menu = *canvas.GetPopup(P::PopupMainMenu);
    // The menu does have an animator, so the empty trigger lists below mean it was left alone, not
    // that there was none to trigger.
    ASSERT_NE(menu.m_Anim, nullptr);
    EXPECT_TRUE(menu.m_Anim->LastTriggers().empty());
    EXPECT_FLOAT_EQ(menu.ShowAmount(), 1.0f);
    EXPECT_FALSE(canvas.IsAnimating());
    canvas.HidePopup(P::PopupMainMenu);
    // No time passes after the hide: without an animation to wait for, the menu goes inactive in
    // the same call.
    EXPECT_FALSE(menu.ActiveSelf());
    EXPECT_TRUE(menu.m_Anim->LastTriggers().empty());
}

// Each row opens one popup on an empty canvas and presses back once. The result and the tutorial
// ignore the key, the main menu opens the settings unless the scene is blocked, the in-game bar
// opens pause, and the last two simply close.
TEST_F(UICanvasTest, TheBackKeyHidesTheTopPopupUnlessItsRuleSaysOtherwise) {
    struct Case {
        P top;
        bool blocked;
        std::vector<P> after;
    };
    const Case cases[] = {
        {P::PopupResult, false, {P::PopupResult}},
        {P::PopupTutorial, false, {P::PopupTutorial}},
        {P::PopupMainMenu, false, {P::PopupMainMenu, P::PopupSetting}},
        {P::PopupMainMenu, true, {P::PopupMainMenu}},
        {P::PopupIngame, false, {P::PopupIngame, P::PopupPause}},
        {P::PopupFillLife, false, {}},
        {P::PopupLevelInfo, false, {}},
    };
    for (const Case& c : cases) {
        for (P open : Open()) canvas.HidePopup(open);
        // Gives the hide animations of the previous row time to run before the next popup is
        // shown.
        RunFor(0.5);
        scene.blocked = c.blocked;
        canvas.ShowPopup(c.top);
        Back();
        EXPECT_EQ(Open(), c.after) << EnumName(c.top);
    }
    Back();  // PopupPause may go back: the in-game bar stays
    // The last row already left the list empty, so this press finds no popup open and changes
    // nothing.
    EXPECT_EQ(Open(), std::vector<P>{});
}

TEST_F(UICanvasTest, BackOnTheInGameBarOpensPauseAndAgainClosesIt) {
    canvas.ShowPopup(P::PopupIngame);
    Back();
    EXPECT_EQ(Open(), (std::vector<P>{P::PopupIngame, P::PopupPause}));
    Back();
    EXPECT_EQ(Open(), std::vector<P>{P::PopupIngame});
    scene.canPause = false;  // during the opening scroll or a pending result
    // The same press that opened pause above is now refused by the scene, and the bar itself stays
    // open.
    Back();
    EXPECT_EQ(Open(), std::vector<P>{P::PopupIngame});
}

TEST_F(UICanvasTest, OnlyTheTopPopupsControlsReactToATouch) {
    canvas.ShowPopup(P::PopupMainMenu);
    UIControl& setting = *canvas.FindControl(P::PopupMainMenu, "ButtonSetting");
    // Taken while the menu is on top, so the same point can be tapped again once the settings
    // cover it.
    const Vec2 settingAt = canvas.BoxOf(setting).Centre();
    // Tap tells whether the canvas took the touch; false leaves it for what lies underneath.
    EXPECT_FALSE(Tap({360, 700}));  // beside the bar's controls: the map gets it
    EXPECT_TRUE(Tap(settingAt));
    EXPECT_EQ(Open(), (std::vector<P>{P::PopupMainMenu, P::PopupSetting}));
    RunFor(0.5);
    EXPECT_TRUE(Tap(settingAt));  // now under the modal settings: taken, nothing happens
    // Even a corner of the screen counts as taken while the modal popup is open.
    EXPECT_TRUE(Tap({20, 20}));
    EXPECT_EQ(Open(), (std::vector<P>{P::PopupMainMenu, P::PopupSetting}));
    EXPECT_TRUE(TapControl(P::PopupSetting, "ButtonClose"));
    EXPECT_EQ(Open(), std::vector<P>{P::PopupMainMenu});
}

TEST_F(UICanvasTest, AControlNotOnScreenOrBehindTheBlockerNeverReacts) {
    canvas.ShowPopup(P::PopupMainMenu);
    UIControl& setting = *canvas.FindControl(P::PopupMainMenu, "ButtonSetting");
    const Vec2 at = canvas.BoxOf(setting).Centre();
    // Three ways to miss the button differ in who gets the touch: an inactive control and a hidden
    // popup let it through, while the blocker swallows it.
    setting.SetActive(false);
    EXPECT_FALSE(Tap(at));
    setting.SetActive(true);
    scene.blocked = true;
    EXPECT_TRUE(Tap(at));  // the blocker takes it
    EXPECT_EQ(Open(), std::vector<P>{P::PopupMainMenu});
    scene.blocked = false;
    canvas.HidePopup(P::PopupMainMenu);
    EXPECT_FALSE(Tap(at));
    EXPECT_TRUE(Open().empty());
}

TEST_F(UICanvasTest, APressThatSlidesOffTheControlDoesNotClick) {
    canvas.ShowPopup(P::PopupMainMenu);
    UIControl& setting = *canvas.FindControl(P::PopupMainMenu, "ButtonSetting");
    const Vec2 at = canvas.BoxOf(setting).Centre();
    // Boxes measure y down from the top and touches measure it up from the bottom, hence the flip:
    // a centre at y 100 is sent as 1180.
    canvas.HandleInput({.phase = TouchPhase::Began, .screenPosition = {at.x, 1280 - at.y}});
    RunFor(0.2);
    // The shrunken button proves that the press was registered, so the missing click below is due
    // to where the finger was lifted.
    EXPECT_LT(setting.m_PressAnim.Scale(), 1.0f);
    canvas.HandleInput({.phase = TouchPhase::Ended, .screenPosition = {360, 640}});
    EXPECT_EQ(Open(), std::vector<P>{P::PopupMainMenu});
}

TEST_F(UICanvasTest, TheRegistryListsTheControlsOfTheOpenPopups) {
    canvas.ShowPopup(P::PopupMainMenu);
    canvas.ShowPopup(P::PopupSetting);
    // Popups come in opening order, and the covered menu is listed too although its controls do
    // not react. The match is exact, so adding, renaming or reordering a control in either popup
    // means changing this text.
    EXPECT_EQ(canvas.DescribeOpenControls(),
              "PopupMainMenu: ButtonAddLife ButtonRewardCoin ButtonSetting ButtonQuest ButtonStart; PopupSetting: "
              "ButtonClose ButtonSound "
              "ButtonMusic ColourBlind ButtonRate ButtonPolicy");
    EXPECT_EQ(canvas.FindControl(P::PopupSetting, "Nothing"), nullptr);
}

TEST_F(UICanvasTest, TheMainMenuShowsTheLivesAndTheirCountdownEveryFrame) {
    canvas.ShowPopup(P::PopupMainMenu);
    auto& menu = static_cast<PopupMainMenu&>(*canvas.GetPopup(P::PopupMainMenu));
    scene.lives = 3;
    scene.lifeText = "14:59";
    // One frame is enough and no event is sent: the menu reads both values from the scene as it
    // updates.
    backend.RunFrames(1);
    EXPECT_EQ(menu.m_LabelLife->m_Text, "3");
    EXPECT_EQ(menu.m_LabelLifeCounter->m_Text, "14:59");
    scene.lifeText = "14:58";
    backend.RunFrames(1);
    EXPECT_EQ(menu.m_LabelLifeCounter->m_Text, "14:58");
}

TEST_F(UICanvasTest, TheCoinLabelRedrawsAfterItStartsAndOnEveryCoinUpdate) {
    profile.m_Gold = 120;
    canvas.ShowPopup(P::PopupMainMenu);
    auto& menu = static_cast<PopupMainMenu&>(*canvas.GetPopup(P::PopupMainMenu));
    // Showing the menu does not fill the label yet; its first redraw comes after a short start
    // delay, which the 0.15 s outlast.
    EXPECT_NE(menu.m_LabelGold->m_Text, "120");
    RunFor(0.15);
    EXPECT_EQ(menu.m_LabelGold->m_Text, "120");
    profile.m_Gold = 95;
    // Changing the profile alone redraws nothing; the label waits for the coin event.
    EXPECT_EQ(menu.m_LabelGold->m_Text, "120");
    bus.TriggerEvent(EventManager::UPDATE_TEXT_COIN);
    EXPECT_EQ(menu.m_LabelGold->m_Text, "95");
}

TEST_F(UICanvasTest, LayoutKeepsControlsInsideTheSafeAreaAtAnyAspect) {
    canvas.ShowPopup(P::PopupMainMenu);
    // Two sizes of 9:16, then a wide 5:4 and a narrow 6:13, all applied while the popup stays
    // open.
    for (Vec2 size : {Vec2{720, 1280}, Vec2{1080, 1920}, Vec2{1280, 1024}, Vec2{480, 1040}}) {
        canvas.Layout().SetScreen(size.x, size.y);
        const UIBox box = canvas.BoxOf(*canvas.FindControl(P::PopupMainMenu, "ButtonSetting"));
        EXPECT_GE(box.x, 0) << size.x;
        EXPECT_LE(box.x + box.w, size.x) << size.x;
        EXPECT_GE(box.y, 0);
        // The button is 92 layout units wide at every size, so its pixel width follows the unit
        // alone.
        EXPECT_NEAR(box.w, 92 * canvas.Layout().Unit(), 0.01);
    }
}

// The menu bar hidden before its coin label's first redraw (a level
// started at once) shows the coins when it is shown again.
TEST_F(UICanvasTest, TheCoinLabelShowsTheCoinsWhenTheMenuBarComesBack) {
    profile.m_Gold = 340;
    canvas.ShowPopup(P::PopupMainMenu);
    canvas.HidePopup(P::PopupMainMenu);
    // The delay runs out while the bar is hidden, so the first redraw falls due with no visible
    // label.
    RunFor(UILabel::START_DELAY * 2);
    canvas.ShowPopup(P::PopupMainMenu);
    const auto* label = dynamic_cast<const PopupMainMenu*>(canvas.GetPopup(P::PopupMainMenu))->m_LabelGold;
    // Checked without running a frame, so the text must be right as soon as the bar is back.
    EXPECT_EQ(label->m_Text, "340");
}

}  // namespace
}  // namespace hexpop::test
