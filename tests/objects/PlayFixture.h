// Shared pieces of the tests of board objects and the targets panel: a
// headless scene with a board whose targets panel is attached, the pools
// of the plain bubble, a few other kinds, the effects and the target
// token, and a recorder of the effects shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "core/Random.h"
#include "flow/GameServices.h"
#include "flow/OrderCollect.h"
#include "flow/UIOrder.h"
#include "objects/BoardObject.h"
#include "objects/Bubble.h"
#include "objects/Effect.h"
#include "platform/GameEvents.h"
#include "platform/Prefab.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingEvents.h"

namespace hexpop::test {

class PlayTest : public ::testing::Test {
protected:
    static constexpr int kPoolSize = 8;

    void SetUp() override {
        Random::Current().Seed(1);
        board.uiOrder = &order;
        order.m_OrderImage = &orderImage;
        orderImage.SetPosition({2, 118, 0});
        board.boardHeightAvailable = 12;
        SimplePool::Preload(Prefab::Of<Bubble>(scene, "BUBBLE"), kPoolSize, "BUBBLE");
        for (const char* kind : {"DINO", "DINO_ROTATE", "LIGHTING", "BUBBLE_HEXA", "BUBBLE_TRIANGLE"})
            SimplePool::Preload(Prefab::Of<BoardObject>(scene, kind), kPoolSize, kind);
        for (EFFECT_ID id : {EFFECT_ID::EXPLOSIVE, EFFECT_ID::DINO_ROTATE_BREAK})
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), kPoolSize, EnumName(id));
        SimplePool::Preload(Prefab::Of<OrderCollect>(scene, "ORDER_COLLECT"), kPoolSize, "ORDER_COLLECT");
    }

    // An object of `kind` from its pool, set up on cell (x, y) under the
    // board's group.
    template <class T = BoardObject>
    T& Place(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_COLOR color = OBJECT_COLOR::NONE) {
        auto* obj = static_cast<T*>(SimplePool::Spawn(EnumName(kind), {board.GetTilePosition(x, y), 0}));
        obj->SetParent(board.bubbleGroup.get(), true);
        obj->Setup(kind, color, x, y);
        obj->Init();
        return *obj;
    }
    Bubble& PlaceBubble(int32_t x, int32_t y, OBJECT_COLOR color = OBJECT_COLOR::RED) {
        return Place<Bubble>(OBJECT_ID::BUBBLE, x, y, color);
    }

    // Runs frames until game time reaches `t` seconds.
    void RunUntil(double t) {
        while (Now() + 1e-6 < t) backend.RunFrames(1);
    }
    void RunFrames(int n) { backend.RunFrames(n); }
    double Now() const { return scene.Time().time; }
    int SoundCount(SoundName name) const {
        int n = 0;
        for (const auto& s : backend.Sounds()) n += s.name == name;
        return n;
    }
    // Tokens and objects out of their pools.
    int Active(const std::string& pool) const {
        return SimplePool::GetCreatedCount(pool) - SimplePool::GetInactiveCount(pool);
    }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    RecordingEvents events;
    GameServices services{{.gameEvents = &events, .sounds = &backend}};
    Board board{scene};
    UIOrder& order = scene.Create<UIOrder>();
    Node& orderImage = scene.Create<Node>("OrderImage");
};

}  // namespace hexpop::test
