// The play scene of the board-object tests with the pools of the plain
// bubble and the nine dino classes, the effects their breaks show and the
// target token, and a targets panel that counts dinos.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"
#include "flow/OrderCollect.h"
#include "objects/Dino.h"
#include "objects/DinoBubble.h"
#include "objects/DinoBubbleHexa.h"
#include "objects/DinoBubbleTriangle.h"
#include "objects/DinoBubbleTriangleReverser.h"
#include "objects/DinoColor.h"
#include "objects/DinoColorDiamond.h"
#include "objects/DinoInCage.h"
#include "objects/DinoParts.h"
#include "objects/DinoRotate.h"
#include "objects/Effect.h"
#include "platform/Prefab.h"
#include "platform/SimplePool.h"

namespace hexpop::test {

class DinoPlayTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The base fixture fills "DINO" and "DINO_ROTATE" with plain board
        // objects, and a pool keeps its first template: start over.
        SimplePool::Reset();
        Preload<Bubble>(OBJECT_ID::BUBBLE);
        Preload<Dino>(OBJECT_ID::DINO);
        Preload<DinoInCage>(OBJECT_ID::DINO_IN_CAGE);
        Preload<DinoBubble>(OBJECT_ID::DINO_BUBBLE);
        Preload<DinoBubbleHexa>(OBJECT_ID::DINO_BUBBLE_HEXA);
        Preload<DinoBubbleTriangle>(OBJECT_ID::DINO_BUBBLE_TRIANGLE);
        Preload<DinoBubbleTriangleReverser>(OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER);
        Preload<DinoColor>(OBJECT_ID::DINO_COLOR);
        Preload<DinoColorDiamond>(OBJECT_ID::DINO_COLOR_DIAMOND);
        Preload<DinoRotate>(OBJECT_ID::DINO_ROTATE);
        for (EFFECT_ID id : {EFFECT_ID::BUBBLE_TREE_EXPLODE, EFFECT_ID::DIAMOND_EXPLODE, EFFECT_ID::DINO_ROTATE_BREAK})
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), kPoolSize, EnumName(id));
        SimplePool::Preload(Prefab::Of<OrderCollect>(scene, "ORDER_COLLECT"), kPoolSize, "ORDER_COLLECT");
        order.SetScores({1000, 2000, 3000});
        order.Setup(OBJECT_ID::DINO, 9, 20, 1);
    }

    template <class T>
    void Preload(OBJECT_ID kind) {
        SimplePool::Preload(Prefab::Of<T>(scene, EnumName(kind)), kPoolSize, EnumName(kind));
    }

    // A dino of `kind` from its pool, set up on (x, y).
    BoardObject& PlaceDino(OBJECT_ID kind, int32_t x = 3, int32_t y = 4, OBJECT_COLOR color = OBJECT_COLOR::NONE) {
        return Place(kind, x, y, color);
    }

    static std::string Playing(const BoardObject& obj) { return std::string(obj.m_Animation->CurrentAnimation(0)); }
    static bool Looping(const BoardObject& obj) { return obj.m_Animation->IsLooping(0); }

    // One frame, in seconds of game time.
    static constexpr double kFrame = 1.0 / 60;
};

}  // namespace hexpop::test
