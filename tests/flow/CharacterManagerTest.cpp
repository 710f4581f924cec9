/*
 * Plays levels through the shared play fixture with a fake advertisement provider and checks what
 * the pet and the chosen character give the player. Landed shots fill the pet's mana, and a tap on
 * a full pet trades an advertisement for a special shot, which is loaded after a delay. The tests
 * therefore run the simulated clock before they look at the loaded bubble. Character abilities are
 * checked the same way, around the start of a level.
 */
#include "flow/CharacterManager.h"

#include <gtest/gtest.h>

#include "flow/PlayFixture.h"
#include "ui/AdmobController.h"

namespace hexpop {
namespace {

// Reports availability from two flags the test sets and counts the shows that matter, so a test
// can tell which kind of advertisement was used.
class FakeAds final : public AdmobController {
public:
    bool IsInterstialsLoaded() const override { return interstitial; }
    bool IsRewardVideoLoaded() const override { return rewarded; }
    void ShowInterstitial(float) override {}
    void ForceShowInterstitial2() override { ++interstitials; }
    // Adds 1 only for the in-game boost type; a video asked for with another type leaves the count
    // alone.
    void ShowRewardVideo(RewardVideoType type) override { videos += type == RewardVideoType::BOOST_INGAME; }

    bool interstitial = false, rewarded = false;
    int videos = 0, interstitials = 0;
};

class CharacterManagerTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        services.SetAds(&ads);
    }
    // The ads member is destroyed before the base fixture's members, so the services must let go
    // of it here while it still exists.
    void TearDown() override { services.SetAds(nullptr); }
    CharacterManager& Characters() { return *game->characters; }
    Vec2 OnPet() { return Characters().PetPosition() + Vec2{0, 1}; }
    // Press and release are separate points so that a test can begin a touch away from the pet and
    // end it on the pet.
    void TapAt(Vec2 press, Vec2 release, int32_t level) {
        Characters().OnPress(press, level, false);
        Characters().OnRelease(release, level, false);
    }
    // Jumps straight to the target instead of landing fifteen shots.
    void FillMana() { Characters().m_PetMana.progress = Characters().m_PetMana.target; }

    FakeAds ads;
};

TEST(PetMana, FifteenShotsFillTheRingAndItStaysFull) {
    PetMana mana;
    EXPECT_FLOAT_EQ(mana.RingAngle(), 180.0f);
    // Five shots more than needed show that progress stops at 15. The ring angle runs down from
    // 180 when empty to 25 when full.
    for (int shot = 0; shot < 20; ++shot) mana.AddProgress();
    EXPECT_EQ(mana.progress, 15);
    EXPECT_TRUE(mana.IsFullProgress());
    EXPECT_FLOAT_EQ(mana.RingAngle(), 25.0f);
}

TEST_F(CharacterManagerTest, LandedShotsFeedThePet) {
    Start(20);
    game->controller->AddPetProgress();
    EXPECT_EQ(Characters().m_PetMana.progress, 1);
    Start(21);
    EXPECT_EQ(Characters().m_PetMana.progress, 1) << "the mana carries over to the next level";
}

// Each row spoils one condition of a successful tap and leaves the others met. Only the missing
// advertisement produces a banner; the other failures are silent. In all of them the mana is kept,
// so the player can try again.
TEST_F(CharacterManagerTest, PetTapsThatEarnNothing) {
    struct Case {
        const char* name;
        int32_t level;
        bool full;
        bool adReady;
        bool pressOnPet;
        std::size_t banners;
    };
    const Case cases[] = {
        {"level 15", 15, true, true, true, 0},
        {"no advertisement", 20, true, false, true, 1},
        {"press elsewhere", 20, true, true, false, 0},
        {"mana not full", 20, false, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.level);
        ads.rewarded = c.adReady;
        // Cleared after the level has started, so that only banners caused by the tap are counted.
        events.banners.clear();
        Characters().m_PetMana.progress = c.full ? 15 : 3;
        TapAt(c.pressOnPet ? OnPet() : Vec2{0, 0}, OnPet(), c.level);
        // A special shot arrives less than a second after a successful tap, so this wait is long
        // enough to notice one given by mistake.
        backend.RunFor(1.0);
        EXPECT_EQ(events.banners.size(), c.banners);
        EXPECT_EQ(ads.videos, 0);
        EXPECT_EQ(Characters().m_PetMana.progress, c.full ? 15 : 3);
        EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    }
}

TEST_F(CharacterManagerTest, AFullPetWithAnAdvertisementGivesASpecialShot) {
    Start(20);
    ads.interstitial = true;
    FillMana();
    TapAt(OnPet(), OnPet(), 20);
    EXPECT_EQ(ads.interstitials, 1) << "no video loaded: an interstitial instead";
    EXPECT_EQ(Characters().m_PetMana.progress, 0);
    EXPECT_EQ(events.analytics, std::vector<std::string>{"get_ingame_boost"});
    // The mana is spent at once but the shot comes later: still a plain bubble at 0.7 s, replaced
    // by 0.9 s.
    backend.RunFor(0.7);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE);
    backend.RunFor(0.2);
    EXPECT_NE(LoadedKind(), OBJECT_ID::BUBBLE);
}

// A finger on the pet where it stands (the scene's own touch handling)
// taps it and never aims or fires the shooter.
TEST_F(CharacterManagerTest, AFingerOnThePetFigureTapsItWithoutFiring) {
    Start(20);
    ads.rewarded = true;
    FillMana();
    const int32_t moves = game->uiOrder->m_Moves;
    const Vec2 figure = Characters().PetPosition() + CharacterManager::PET_FIGURE;
    // The input takes screen coordinates, so the pet's world position is passed through the
    // camera.
    game->input.screenPosition = game->camera->WorldToScreen(figure);
    // Each phase gets its own frame because touches are read during the frame; setting both before
    // one frame would lose the first.
    for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        game->input.phase = phase;
        backend.RunFrames(1);
    }
    // Clears the ended touch so that the later frames do not see it again.
    game->input = InputState{};
    EXPECT_EQ(ads.videos, 1);
    EXPECT_EQ(Characters().m_PetMana.progress, 0);
    EXPECT_EQ(Characters().m_PetAnim, "combo");
    EXPECT_FALSE(game->gun->IsLooking());
    EXPECT_EQ(game->uiOrder->m_Moves, moves) << "no shot was fired";
    backend.RunFor(1.0);
    EXPECT_NE(LoadedKind(), OBJECT_ID::BUBBLE);
    EXPECT_EQ(Characters().m_PetAnim, "idle1") << "the one-off animation ends in the idle loop";
}

TEST_F(CharacterManagerTest, TheLionsPreboostGivesABombOncePerRun) {
    // Set before the level starts, so that the start already sees the Lion.
    Characters().m_CurrentCharacter = CHARACTER_TYPE::LION;
    Start(20);
    EXPECT_TRUE(Characters().PreboostIconShown());
    const Vec2 icon = Characters().AnchorPreboost();
    TapAt(icon, icon, 20);
    backend.RunFor(1.0);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BOMB_FIVE);
    EXPECT_FALSE(Characters().PreboostIconShown());
    Start(21);
    // The icon is no longer shown, so this taps the place where it was in the earlier level.
    TapAt(icon, icon, 21);
    backend.RunFor(1.0);
    EXPECT_EQ(LoadedKind(), OBJECT_ID::BUBBLE) << "used once per run of the game";
}

TEST_F(CharacterManagerTest, OpeningAbilities) {
    Characters().m_CurrentCharacter = CHARACTER_TYPE::SCARE_CROW;
    Start(20);
    const int32_t moves = game->uiOrder->m_Moves;
    backend.RunFor(4.0);
    EXPECT_EQ(game->uiOrder->m_Moves, moves + 5);

    Characters().m_CurrentCharacter = CHARACTER_TYPE::WIZARD;
    // Starts the level directly, which lets the test stop at the moment the pre-play popup closes
    // and measure the Wizard's extra delay from there.
    game->controller->StartLevel(20, map, {});
    const auto preplayClosed = [&] {
        return !events.popups.empty() && events.popups.back() == std::pair<std::string, bool>{"PopupPreplay", false};
    };
    ASSERT_TRUE(backend.RunUntil(preplayClosed, 10.0));
    const double closed = backend.GetScene().Time().time;
    const std::size_t sounds = backend.Sounds().size();
    ASSERT_TRUE(backend.RunUntil([&] { return game->controller->IsPlaying(); }, 10.0));
    // Both moments are seen only at frame ends, hence the tolerance of two frames.
    EXPECT_NEAR(backend.GetScene().Time().time - closed, 0.5, 2 * backend.FrameSeconds()) << "the Wizard loads late";
    EXPECT_EQ(backend.Sounds().size(), sounds + 1);
    EXPECT_EQ(backend.Sounds().back().name, SoundName::Booster);
}

}  // namespace
}  // namespace hexpop
