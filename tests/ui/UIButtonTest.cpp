#include <gtest/gtest.h>

#include "progress/KeyString.h"
#include "support/ShellFixture.h"
#include "ui/HouseAds.h"
#include "ui/SocialLogin.h"
#include "ui/UIButton.h"

namespace hexpop::test {
namespace {

using P = PopupName;
using B = ButtonName;

class UIButtonTest : public ShellFixture {
protected:
    UIButtonTest() {
        canvas.m_Social = &social;
        canvas.ShowPopup(P::PopupMainMenu);
        // A bare popup on top that holds one button of each name.
        UIPopup& popup = AddChild<UIPopup>(canvas, P::PopupQuest);
        // Goes through the numeric range of the enum; EnumName gives the bare number for a value
        // without a name, and those are skipped.
        for (int v = 0; v <= 32; ++v) {
            const auto name = static_cast<B>(v);
            if (EnumName(name) == std::to_string(v)) continue;
            // x runs from 40 at v = 0 to 680 at v = 32, which stays within the 720 wide screen.
            AddChild<UIButton>(popup, name).m_Rect = {{0, 0}, {40.0f + 20 * v, 600}, {16, 16}};
        }
        // The base fixture has already run Init, but these buttons were added after it.
        canvas.Init();
        canvas.ShowPopup(P::PopupMainMenu);
        canvas.ShowPopup(P::PopupQuest);
        RunFor(0.4);
    }
    // Finds the button by its enum name and checks that the first sound it makes is the click. The
    // ASSERTs only leave this helper; the calling test goes on.
    void Click(B name) {
        UIControl* button = canvas.FindControl(P::PopupQuest, EnumName(name));
        ASSERT_NE(button, nullptr);
        const std::size_t clicks = backend.Sounds().size();
        button->Click();
        ASSERT_GT(backend.Sounds().size(), clicks);
        EXPECT_EQ(backend.Sounds()[clicks].name, SoundName::ButtonClick);
    }

    OfflineSocialLogin social;
};

TEST_F(UIButtonTest, SoundAndMusicFlipTheirStoredSwitchAndPicture) {
    for (auto [name, key] : {std::pair{B::ButtonSound, KeyString::KEY_SETTING_SOUND},
                             std::pair{B::ButtonMusic, KeyString::KEY_SETTING_MUSIC}}) {
        auto& button = static_cast<UIButton&>(*canvas.FindControl(P::PopupQuest, EnumName(name)));
        EXPECT_TRUE(button.m_SwitchOn);
        Click(name);
        // The default is the opposite of the expected value here and below, so a key that was not
        // written fails the check.
        EXPECT_EQ(store.GetInt(key, 1), 0);
        EXPECT_FALSE(button.m_SwitchOn);
        EXPECT_EQ(button.m_Image.picture, name == B::ButtonSound ? "SoundOff" : "MusicOff");
        Click(name);
        EXPECT_EQ(store.GetInt(key, 0), 1);
        EXPECT_TRUE(button.m_SwitchOn);
    }
}

TEST_F(UIButtonTest, PopupButtonsOpenTheirPopupAndTheLeaveButtonsSetTheHomeType) {
    struct Case {
        B button;
        bool blocked;
        P expectTop;
        int32_t homeType;
    };
    const Case cases[] = {
        {B::ButtonSetting, false, P::PopupSetting, 0}, {B::ButtonSetting, true, P::PopupQuest, 0},
        {B::ButtonPause, false, P::PopupPause, 0},     {B::ButtonHomeRetry, false, P::PopupLoseLife, 1},
        {B::ButtonHome, false, P::PopupLoseLife, 0},
    };
    for (const Case& c : cases) {
        scene.blocked = c.blocked;
        // 7 is neither of the expected values, so a 0 or 1 afterwards was written by the click.
        scene.m_HomeType = 7;
        Click(c.button);
        EXPECT_EQ(canvas.TopPopup()->m_PopUpName, c.expectTop) << EnumName(c.button);
        if (c.expectTop == P::PopupLoseLife) {
            EXPECT_EQ(scene.m_HomeType, c.homeType);
        }
        // Puts PopupQuest back on top for the next case.
        if (c.expectTop != P::PopupQuest) canvas.HidePopup(c.expectTop);
    }
}

TEST_F(UIButtonTest, FlowButtonsCallTheSceneController) {
    Click(B::ButtonStart);
    Click(B::ButtonRetry);
    EXPECT_EQ(scene.m_HomeType, 1);
    Click(B::ButtonHomeConfirm);  // home type 1: retry
    // Set by hand so that the same confirm button takes its other branch and goes home instead of
    // retrying.
    scene.m_HomeType = 0;
    Click(B::ButtonHomeConfirm);
    Click(B::ButtonAdsPreboost);
    Click(B::ButtonVibrate);  // click sound only
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"PlayLevel:0", "OnRetry", "OnRetry", "OnHome", "LoadScene:LevelEditor"}));
}

TEST_F(UIButtonTest, CloseHidesItsOwnPopupAndQuitAsksTheDevice) {
    // Quit comes first, because Close hides the popup that holds both buttons.
    Click(B::ButtonQuit);
    EXPECT_TRUE(device.QuitRequested());
    Click(B::ButtonClose);
    EXPECT_EQ(Open(), std::vector<P>{P::PopupMainMenu});
}

TEST_F(UIButtonTest, AddLifeOffersTheRefillOnlyBelowFullLives) {
    // The stub starts with 5 lives, which counts as full, so no popup opens; with 4 the refill is
    // offered.
    Click(B::ButtonAddLife);
    EXPECT_EQ(canvas.TopPopup()->m_PopUpName, P::PopupQuest);
    scene.lives = 4;
    Click(B::ButtonAddLife);
    EXPECT_EQ(canvas.TopPopup()->m_PopUpName, P::PopupFillLife);
}

TEST_F(UIButtonTest, RateAndAddressButtonsOpenTheirAddress) {
    // Only the page address is stored; the policy button falls back to its default.
    store.SetString(UIButton::KEY_PAGE_URL, "https://example.org/page");
    Click(B::ButtonRate);
    Click(B::ButtonPolicy);
    Click(B::ButtonFacebookPage);
    EXPECT_EQ(device.OpenedURLs(),
              (std::vector<std::string>{"market://details?id=com.hexpop.game", UIButton::DEFAULT_POLICY_URL,
                                        "https://example.org/page"}));
}

TEST_F(UIButtonTest, NetworkButtonsShowTheNoInternetBannerWithoutNetwork) {
    Click(B::ButtonRewardCoin);
    Click(B::ButtonLeaderboard);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"ShowNoInternet", "ShowNoInternet"}));
    device.SetNetworkReachable(true);
    Click(B::ButtonLeaderboard);  // this canvas has no leaderboard: nothing opens
    Click(B::ButtonRewardCoin);   // the offline provider has no video: the message
    EXPECT_EQ(canvas.TopPopup()->m_PopUpName, P::PopupMessage);
}

TEST_F(UIButtonTest, RewardButtonsUseTheHouseVideoWhenOneIsReady) {
    HouseAds house;
    std::vector<RewardVideoType> rewards;
    house.SetRewardHandler([&](RewardVideoType t) { rewards.push_back(t); });
    services.SetAds(&house);
    device.SetNetworkReachable(true);
    Click(B::ButtonRewardCoin);
    Click(B::ButtonRewadLife);
    EXPECT_EQ(house.m_RewardVideosShown, 2);
    EXPECT_EQ(rewards, std::vector<RewardVideoType>{RewardVideoType::ADD_FULL_LIFE});  // GOLD pays nothing
    // The reward goes through the handler, so the scene's AddFullLife is not called as well.
    EXPECT_TRUE(scene.calls.empty());
    // house dies at the end of this test, before the fixture's services, which must not keep a
    // pointer to it.
    services.SetAds(nullptr);
}

TEST_F(UIButtonTest, RewardLifeWithoutAVideoRefillsAtOnceAndHidesTheOffer) {
    canvas.ShowPopup(P::PopupFillLife);
    Click(B::ButtonRewadLife);
    // The device has no network here, yet the life button refills instead of showing the banner
    // that the coin button shows.
    EXPECT_EQ(scene.calls, std::vector<std::string>{"AddFullLife"});
    EXPECT_FALSE(canvas.IsOpen(P::PopupFillLife));
}

TEST_F(UIButtonTest, SocialButtonsWarnTheAdsOfTheFocusLossFirst) {
    Click(B::ButtonFacebook);
    Click(B::ButtonFacebookLogout);
    EXPECT_EQ(social.m_LoginRequests, 1);
    EXPECT_EQ(social.m_LogoutRequests, 1);
    // One warning for the login and one for the logout.
    EXPECT_EQ(AdmobController::Instance()->FocusLossWarnings(), 2);
}

TEST_F(UIButtonTest, TheLeaveConfirmationAsksForAnInterstitialAfterItsDelay) {
    HouseAds house;
    services.SetAds(&house);
    Click(B::ButtonHomeConfirm);
    // Nothing may show at the click itself; the request waits for the delay, and the extra 0.02 s
    // below carries the clock past it.
    EXPECT_EQ(house.m_InterstitialsShown, 0);
    RunFor(UIButton::INTERSTITIAL_DELAY + 0.02);
    EXPECT_EQ(house.m_InterstitialsShown, 1);
    services.SetAds(nullptr);
}

}  // namespace
}  // namespace hexpop::test
