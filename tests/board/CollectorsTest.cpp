// The board's collectors: energy dots sent in a row and the refilled
// shooter of a transformation.
#include <set>

#include "ShotFixture.h"
#include "objects/BubbleLook.h"
#include "objects/EnergyDot.h"

namespace hexpop::test::resolve {
namespace {

using C = OBJECT_COLOR;

class TutorialHooks final : public LevelHooks {
public:
    // Counts requests instead of showing anything; the transformation test compares this count
    // between levels 15 and 16.
    void ShowTutorialBoost() override { ++tutorials; }
    int tutorials = 0;
};

class CollectorsTest : public BoardShotTest {
protected:
    // Runs before the fixture preloads its own pools. Registering real EnergyDot templates under
    // both effect names is what makes the unchecked cast in Dots valid.
    void PreloadOwnPools() override {
        for (EFFECT_ID id : {EFFECT_ID::ENERGY_DOT, EFFECT_ID::ENERGY_DOT_2})
            SimplePool::Preload(Prefab::Of<EnergyDot>(scene, EnumName(id), id), 8, EnumName(id));
    }
    std::vector<const EnergyDot*> Dots(EFFECT_ID id) const {
        std::vector<const EnergyDot*> out;
        for (Node* n : SimplePool::GetActiveInstances(EnumName(id))) out.push_back(static_cast<const EnergyDot*>(n));
        return out;
    }
};

TEST_F(CollectorsTest, EnergyDotsLeaveOneGapApartAndTheBoosterSoundFollows) {
    Ceiling(C::RED);
    // With the red ceiling this leaves two colours in view, the only ones a dot sent with NONE may
    // show.
    Bubble(3, 2, C::GREEN);
    const int movesBefore = order.m_Moves;
    board.SpawnEneryDot2(C::NONE, {0, 110, 0}, {2, 118, 0}, ENERY_DOT_END::ADD_MOVE, 5, 0.2f);
    // Dots are due at 0.2 and 0.4 s; the third, at 0.6 s, is still waiting.
    RunFor(0.5);
    EXPECT_EQ(Dots(EFFECT_ID::ENERGY_DOT_2).size(), 2u) << "one dot each 0.2 s, the first after 0.2 s";
    std::set<std::string> pictures;
    for (const EnergyDot* d : Dots(EFFECT_ID::ENERGY_DOT_2)) {
        pictures.insert(d->m_SpritePicture);
        EXPECT_EQ(d->m_EndType, ENERY_DOT_END::ADD_MOVE);
    }
    // Now at 1.05 s, just after the fifth dot left at 1.0 s. The set joins this sample to the
    // first, so pictures of dots that have since arrived still count.
    RunFor(0.55);
    for (const EnergyDot* d : Dots(EFFECT_ID::ENERGY_DOT_2)) pictures.insert(d->m_SpritePicture);
    for (const std::string& p : pictures)
        EXPECT_TRUE(p == BubblePicture(C::RED) || p == BubblePicture(C::GREEN)) << p << ": a colour in view for NONE";
    EXPECT_EQ(SoundCount(SoundName::Booster), 0);
    // Moves to 1.9 s, past the sound due at 1.0 + 0.8 = 1.8 s.
    RunFor(0.85);
    EXPECT_EQ(SoundCount(SoundName::Booster), 1) << "0.8 s after the last dot";
    RunFor(2.0);
    EXPECT_EQ(order.m_Moves, movesBefore + 5) << "each ADD_MOVE dot adds one on arrival";
}

TEST_F(CollectorsTest, FirstKindKeepsItsColourAndEndType) {
    board.SpawnEneryDot(C::ORANGE, {0, 110, 0}, {2, 118, 0}, ENERY_DOT_END::THREE_BUBBLE, 3, 0.0f);
    RunFor(0.1);
    const auto dots = Dots(EFFECT_ID::ENERGY_DOT);
    ASSERT_EQ(dots.size(), 3u) << "a zero gap sends all at once";
    for (const EnergyDot* d : dots) {
        EXPECT_EQ(d->m_SpritePicture, BubblePicture(C::ORANGE));
        EXPECT_EQ(d->m_EndType, ENERY_DOT_END::THREE_BUBBLE);
    }
    const int moves = order.m_Moves;
    RunFor(3.0);
    EXPECT_EQ(order.m_Moves, moves) << "only ADD_MOVE adds moves";
    EXPECT_TRUE(Dots(EFFECT_ID::ENERGY_DOT).empty()) << "arrived and back in the pool";
}

TEST_F(CollectorsTest, TransformationRefillsTheShooterAndTeachesBoostersOnLevel16) {
    for (const int level : {15, 16}) {
        SCOPED_TRACE(level);
        TutorialHooks tutorial;
        // The board holds a plain pointer to this loop-local object, so the fixture's hooks must
        // be put back before the iteration ends.
        board.hooks = &tutorial;
        board.m_PlayingLevel = level;
        ClearField();
        Ceiling(C::BLUE);
        gun.Reset();
        // Sounds add up over both levels, so each pass compares with its own starting count.
        const int sounds = SoundCount(SoundName::Booster);
        board.TranformToThreeBubble();
        RunFor(0.45);
        EXPECT_EQ(gun.playerBubble, nullptr) << "not before 0.5 s";
        RunFor(0.1);
        EXPECT_NE(gun.playerBubble, nullptr);
        EXPECT_EQ(tutorial.tutorials, level == 16 ? 1 : 0);
        EXPECT_EQ(SoundCount(SoundName::Booster), sounds + 1);
        board.hooks = &hooks;
    }
}

}  // namespace
}  // namespace hexpop::test::resolve
