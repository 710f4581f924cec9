// Shared pieces of the tests of the move bubbles, the pickups, the
// collectors, the count-down obstacles and the special flights: the play
// fixture plus a shooter low on screen, a moves counter for the icons to
// fly to, and pools of those kinds and effects filled with the real
// classes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "objects/BubbleAdd5Move.h"
#include "objects/BubbleAddMove.h"
#include "objects/BubbleConsumeMove.h"
#include "objects/BubbleConsumeMoveFly.h"
#include "objects/BubbleMagnet.h"
#include "objects/BubblePaperPlane.h"
#include "objects/BubbleTree.h"
#include "objects/EnergyDot.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/MagnetCollect.h"
#include "objects/MeteorLine.h"
#include "objects/ThunderCloud.h"
#include "objects/Torpedo.h"
#include "shooting/Gun.h"

namespace hexpop::test {

class PickupTestBase : public PlayTest {
protected:
    static constexpr float kGunY = 112.0f;
    static constexpr Vec3 kCounterAt{-4, 124, 0};
    // Progress 2 from speed 1 growing by 5 per second: t + 2.5 t² = 2.
    static constexpr double kIconFlight = 0.7165;
    static constexpr int32_t kMoves = 20;

    void SetUp() override {
        PlayTest::SetUp();
        board.gun = &gun;
        gun.SetPosition({0, kGunY, 0});
        order.m_MovesCounter = &movesCounter;
        movesCounter.SetPosition(kCounterAt);
        order.Setup(OBJECT_ID::DINO, 5, kMoves, 1);

        PreloadKind<BubbleAddMove>(OBJECT_ID::BUBBLE_ADD_MOVE);
        PreloadKind<BubbleAdd5Move>(OBJECT_ID::BUBBLE_ADD_5_MOVE);
        PreloadKind<BubbleConsumeMove>(OBJECT_ID::BUBBLE_CONSUME_MOVE);
        PreloadKind<BubbleMagnet>(OBJECT_ID::BUBBLE_MAGNET);
        PreloadKind<BubblePaperPlane>(OBJECT_ID::BUBBLE_PLANE);
        PreloadKind<BubbleTree>(OBJECT_ID::BUBBLE_TREE);
        PreloadKind<ThunderCloud>(OBJECT_ID::THUNDER_CLOUD);
        PreloadKind<Torpedo>(OBJECT_ID::TORPEDO);

        PreloadEffect(Prefab::Of<BubbleConsumeMoveFly>(scene, "BUBBLE_CONSUME_MOVE_FLY"),
                      EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY);
        PreloadEffect(Prefab::Of<EnergyDot>(scene, "ENERGY_DOT", EFFECT_ID::ENERGY_DOT), EFFECT_ID::ENERGY_DOT);
        PreloadEffect(Prefab::Of<EnergyDot>(scene, "ENERGY_DOT_2", EFFECT_ID::ENERGY_DOT_2), EFFECT_ID::ENERGY_DOT_2);
        PreloadEffect(Prefab::Of<MagnetCollect>(scene, "MAGNET_COLLECT"), EFFECT_ID::MAGNET_COLLECT);
        PreloadEffect(Prefab::Of<MeteorLine>(scene, "METEOR_LINE"), EFFECT_ID::METEOR_LINE);
        PreloadEffect(Prefab::Of<FireFlyBubbleFly>(scene, "FIRE_FLY_BUBBLE_FLY"), EFFECT_ID::FIRE_FLY_BUBBLE_FLY);
        for (EFFECT_ID id : {EFFECT_ID::SCRET_EXPLODE, EFFECT_ID::TORPEDO_EXPLODE, EFFECT_ID::BUBBLE_TREE_EXPLODE,
                             EFFECT_ID::METEOR_EXPLODE})
            PreloadEffect(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), id);
    }

    template <class T>
    void PreloadKind(OBJECT_ID id) {
        SimplePool::Preload(Prefab::Of<T>(scene, EnumName(id)), kPoolSize, EnumName(id));
    }
    void PreloadEffect(const Prefab& prefab, EFFECT_ID id) { SimplePool::Preload(prefab, kPoolSize, EnumName(id)); }

    // A pooled effect of class T taken out at `at`, reported like any spawn.
    template <class T>
    T& SpawnEffect(EFFECT_ID id, Vec3 at = {}) {
        auto* effect = dynamic_cast<T*>(Effect::Spawn(id, at));
        EXPECT_NE(effect, nullptr) << EnumName(id);
        return *effect;
    }

    // The one move icon in flight, or null.
    BubbleConsumeMoveFly* FlyingIcon() const {
        const auto icons = SimplePool::GetActiveInstances("BUBBLE_CONSUME_MOVE_FLY");
        return icons.size() == 1 ? dynamic_cast<BubbleConsumeMoveFly*>(icons.front()) : nullptr;
    }

    Gun gun{scene, board};
    Node& movesCounter = scene.Create<Node>("MovesCounter");
};

}  // namespace hexpop::test
