// A shooting scene on the headless backend: a board of plain bubbles with
// 12 rows in use, the four walls, the shooter at its 16:9 height and the
// pools of shots and board objects. Helpers load the queue, place objects
// and feed the shooter one touch phase at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "board/Board.h"
#include "board/Wall.h"
#include "core/Random.h"
#include "flow/GameManager.h"
#include "flow/GameServices.h"
#include "objects/BoardObject.h"
#include "objects/Bubble.h"
#include "platform/Input.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop::test {

class ShootingTest : public ::testing::Test {
protected:
    static constexpr float kGunY = 117.18f - 6.52f;
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Random::Current().Seed(1);
        board = std::make_unique<Board>(scene);
        board->boardHeightAvailable = 12;
        walls = MakeWalls(scene, *board);
        gun = std::make_unique<Gun>(scene, *board);
        gun->SetPosition({0, kGunY, 0});
        board->gun = gun.get();
        for (OBJECT_ID id : {OBJECT_ID::BUBBLE, OBJECT_ID::BOMB_FIVE, OBJECT_ID::METEOR}) {
            const std::string pool = GameManager::GetPlayerBubbePoolNameById(id);
            SimplePool::Preload(Prefab::Of<PlayerBubble>(scene, pool), 4, pool);
        }
        SimplePool::Preload(Prefab::Of<Bubble>(scene, "BUBBLE"), 20, "BUBBLE");
        SimplePool::Preload(Prefab::Of<BoardObject>(scene, "DINO"), 2, "DINO");
    }

    void TearDown() override { board->gun = nullptr; }

    // Sets the board's mode and lets the walls follow it at once.
    void SetMode(GAME_MODE mode) {
        board->gameMode = mode;
        board->InitBoard();
        for (Wall* w : {walls.left.get(), walls.right.get(), walls.top.get(), walls.bot.get()}) w->Refresh();
        walls.bot->SetActive(mode == GAME_MODE::DINO_ROTATE);
    }

    PlayerBubble* MakeShot(OBJECT_ID id, OBJECT_COLOR color, Node* anchor, float scale) {
        Node* node = SimplePool::Spawn(GameManager::GetPlayerBubbePoolNameById(id), anchor->Position());
        auto* shot = static_cast<PlayerBubble*>(node);
        shot->SetParent(gun.get(), true);
        shot->SetLocalScale(scale);
        shot->m_Id = id;
        shot->m_Color = color;
        shot->snapTile = nullptr;
        return shot;
    }

    PlayerBubble* Load(OBJECT_ID id = OBJECT_ID::BUBBLE, OBJECT_COLOR color = OBJECT_COLOR::RED) {
        gun->playerBubble = MakeShot(id, color, gun->anchorDots, 1.0f);
        return gun->playerBubble;
    }

    // A plain bubble resting in the next slot of a two-slot queue.
    PlayerBubble* Next(OBJECT_COLOR color) { return MakeShot(OBJECT_ID::BUBBLE, color, gun->anchorBubble2, 0.8f); }

    // An object of pool `pool` set up as `id` in cell (x, y).
    BoardObject* Place(int32_t x, int32_t y, OBJECT_ID id = OBJECT_ID::BUBBLE, OBJECT_COLOR color = OBJECT_COLOR::BLUE,
                       const char* pool = "BUBBLE") {
        const Vec2 at = board->At(x, y).Position;
        auto* obj = static_cast<BoardObject*>(SimplePool::Spawn(pool, Vec3(at, 0)));
        obj->SetParent(board->bubbleGroup.get(), true);
        obj->Setup(id, color, x, y);
        obj->Init();
        EXPECT_TRUE(board->PlaceObject(obj, x, y));
        return obj;
    }

    Vec2 Muzzle() const { return gun->anchorDots->Position().xy(); }
    // A point 5 units from the muzzle at `degrees` from vertical (positive
    // to the left).
    Vec2 AimPoint(float degrees) const { return Muzzle() + Rotate({0, 1}, degrees) * 5.0f; }

    void Touch(TouchPhase phase, Vec2 world, std::size_t popups = 1) {
        InputState input;
        input.phase = phase;
        gun->HandleInput(input, world, popups, kFrame);
    }
    void Tap(Vec2 press, Vec2 release) {
        Touch(TouchPhase::Began, press);
        Touch(TouchPhase::Ended, release);
    }

    int Count(SoundName name) const {
        int n = 0;
        for (const auto& s : backend.Sounds()) n += s.name == name;
        return n;
    }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    GameServices services{{.sounds = &backend}};
    std::unique_ptr<Board> board;
    Walls walls;
    std::unique_ptr<Gun> gun;
};

}  // namespace hexpop::test
