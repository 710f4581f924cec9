// Shared pieces of the tests of the obstacle and special kinds: a headless
// scene with a board and its targets panel, a pool for each of those kinds
// (and the landed-shot pools) filled with the real classes, a pool for every
// effect, and readers of what was heard and shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BubbleGroup.h"
#include "core/Random.h"
#include "flow/GameServices.h"
#include "flow/UIOrder.h"
#include "objects/Balloon.h"
#include "objects/Balloon2HP.h"
#include "objects/Bat.h"
#include "objects/BlackHole.h"
#include "objects/BombFive.h"
#include "objects/BombThree.h"
#include "objects/Boomerang.h"
#include "objects/BubbleHexa.h"
#include "objects/BubbleNoColor.h"
#include "objects/BubbleSecret.h"
#include "objects/BubbleTriangle.h"
#include "objects/Diamond.h"
#include "objects/Effect.h"
#include "objects/FireFlyBubble.h"
#include "objects/Lighting.h"
#include "objects/Meteor.h"
#include "objects/Moss.h"
#include "objects/PoisonBubble.h"
#include "objects/RainbowThree.h"
#include "objects/Stone.h"
#include "platform/GameEvents.h"
#include "platform/Prefab.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingEvents.h"

namespace hexpop::test {

class ObjectKindTest : public ::testing::Test {
protected:
    static constexpr int kPoolSize = 4;

    void SetUp() override {
        Random::Current().Seed(1);
        board.uiOrder = &order;
        order.m_OrderImage = &orderImage;
        board.boardHeightAvailable = 12;

        PreloadKind<Stone>(OBJECT_ID::STONE);
        PreloadKind<BubbleNoColor>(OBJECT_ID::BUBBLE_NO_COLOR);
        PreloadKind<BubbleSecret>(OBJECT_ID::BUBBLE_SECRET);
        PreloadKind<Diamond>(OBJECT_ID::DIAMOND);
        PreloadKind<PoisonBubble>(OBJECT_ID::POISON_BUBBLE);
        PreloadKind<Balloon>(OBJECT_ID::BALLOON);
        PreloadKind<Balloon2HP>(OBJECT_ID::BALLOON_2HP);
        PreloadKind<Bat>(OBJECT_ID::BAT);
        PreloadKind<BlackHole>(OBJECT_ID::BLACK_HOLE);
        PreloadKind<Moss>(OBJECT_ID::MOSS);
        PreloadKind<BubbleHexa>(OBJECT_ID::BUBBLE_HEXA);
        PreloadKind<BubbleTriangle>(OBJECT_ID::BUBBLE_TRIANGLE);
        PreloadKind<BombFive>(OBJECT_ID::BOMB_FIVE);
        PreloadKind<BombThree>(OBJECT_ID::BOMB_THREE);
        PreloadKind<Lighting>(OBJECT_ID::LIGHTING);
        PreloadKind<Meteor>(OBJECT_ID::METEOR);
        PreloadKind<RainbowThree>(OBJECT_ID::RAINBOW_THREE);
        PreloadKind<Boomerang>(OBJECT_ID::BOOMERANG);
        PreloadKind<FireFlyBubble>(OBJECT_ID::FIRE_FLY_BUBBLE);
        PreloadKind<BombFive>(OBJECT_ID::BOMB_FIVE_BP);
        PreloadKind<Lighting>(OBJECT_ID::LIGHTING_BP);
        PreloadKind<Meteor>(OBJECT_ID::METEOR_BP);
        for (int i = 1; i <= ToInt(EFFECT_ID::ENERGY_DOT_2); ++i) {
            const auto id = static_cast<EFFECT_ID>(i);
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), 2, EnumName(id));
        }
    }

    // The pool is named after the kind, and so is each instance at
    // construction (as the game's pools build them).
    template <class T>
    void PreloadKind(OBJECT_ID pool) {
        const std::string name = EnumName(pool);
        SimplePool::Preload(Prefab::Of<T>(scene, name, name), kPoolSize, name);
    }

    // An object of `kind` from pool `pool` (the kind's own by default), set
    // up on cell (x, y) under the board's group.
    template <class T = BoardObject>
    T& Place(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_ID pool = OBJECT_ID::NONE) {
        const std::string name = EnumName(pool == OBJECT_ID::NONE ? kind : pool);
        auto* obj = static_cast<T*>(SimplePool::Spawn(name, {board.GetTilePosition(x, y), 0}));
        obj->SetParent(board.bubbleGroup.get(), true);
        obj->Setup(kind, OBJECT_COLOR::NONE, x, y);
        obj->Init();
        return *obj;
    }

    void RunUntil(double t) {
        while (Now() + 1e-6 < t) backend.RunFrames(1);
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }
    void RunFrames(int n) { backend.RunFrames(n); }
    double Now() const { return scene.Time().time; }

    std::vector<SoundName> SoundsHeard() const {
        std::vector<SoundName> out;
        for (const auto& s : backend.Sounds()) out.push_back(s.name);
        return out;
    }
    std::vector<EFFECT_ID> EffectsShown() const {
        std::vector<EFFECT_ID> out;
        for (const auto& e : events.effects) out.push_back(e.first);
        return out;
    }
    void ClearRecords() {
        backend.ClearSounds();
        events.effects.clear();
        events.scores.clear();
    }
    static bool Parked(const Node& n) { return !n.ActiveInHierarchy(); }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    RecordingEvents events;
    GameServices services{{.gameEvents = &events, .sounds = &backend}};
    Board board{scene};
    UIOrder& order = scene.Create<UIOrder>();
    Node& orderImage = scene.Create<Node>("OrderImage");
};

constexpr float kEps = 1e-4f;
// The score of a destroyed object (type 0) without a combo.
constexpr int kScorePop = 10;
// Checks just before and just after a moment a delay ends.
constexpr double kBefore = 0.02;
constexpr double kAfter = 0.05;

inline void ExpectAt(Vec2 a, Vec2 b) { EXPECT_NEAR(Distance(a, b), 0, kEps); }

// What an object shows when it goes: sounds and effects in order.
struct Shown {
    std::vector<SoundName> sounds;
    std::vector<EFFECT_ID> effects;
};

}  // namespace hexpop::test
