/*
 * Casts rays and shot paths against the board's walls and checks where they land, what they hit
 * and what happens to an object that touches one. The game mode decides which walls answer: the
 * top sits just above row 1 in DINO but at the camera's top edge in DINO_ROTATE, which also has a
 * bottom wall. Each test therefore calls SetMode before it casts, loads or places anything.
 */
#include "../shooting/ShootingFixture.h"
#include "board/CameraScaler.h"
#include "platform/Collider2D.h"

namespace hexpop::test {
namespace {

constexpr float kEps = 1e-3f;

using WallTest = ShootingTest;

TEST_F(WallTest, WallsSitWhereTheShotBouncesAndEnds) {
    struct Case {
        GAME_MODE mode;
        Vec2 direction;
        const char* name;
        int layer;
        Vec2 point;
    };
    const float row1 = board->At(0, 1).Position.y;
    const float cameraTop = board->cameraStartPos + CameraScaler::BASE_HALF_HEIGHT;
    // These points are worked out before SetMode runs, so row 1, the camera top and the bottom
    // start must not move with the mode.
    const Case cases[] = {
        {GAME_MODE::DINO, {-1, 0}, "Left", kLayerWall, {-Wall::INNER_X, kGunY}},
        {GAME_MODE::DINO, {1, 0}, "Right", kLayerWall, {Wall::INNER_X, kGunY}},
        {GAME_MODE::DINO, {0, 1}, "Top", kLayerWallTop, {0, row1 + Wall::TOP_GAP}},
        {GAME_MODE::DINO_ROTATE, {0, 1}, "Top", kLayerWallTop, {0, cameraTop}},
        {GAME_MODE::DINO_ROTATE, {0, -1}, "Bot", kLayerWall, {0, board->botStartPos}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(c.mode);
        const auto hit = scene.Physics().Raycast({0, kGunY}, c.direction, 30, GetMask("Wall", "WallTop"));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->Name(), c.name);
        EXPECT_EQ(hit->collider->Layer(), c.layer);
        EXPECT_NEAR(hit->point.x, c.point.x, kEps);
        EXPECT_NEAR(hit->point.y, c.point.y, kEps);
    }
    SetMode(GAME_MODE::DINO);
    EXPECT_FALSE(scene.Physics().Raycast({0, kGunY}, {0, -1}, 30, GetMask("Wall", "WallTop")))
        << "no bottom wall outside DINO_ROTATE";
    // The board still holds its pointer to the bottom wall in DINO, although the ray above passes
    // it by.
    EXPECT_EQ(board->bottomWall, walls.bot.get());
}

TEST_F(WallTest, RotatingFieldPathBouncesOffTheTopAndEndsAtTheBottom) {
    SetMode(GAME_MODE::DINO_ROTATE);
    Load();
    gun->LookingTarget(AimPoint(0));
    ASSERT_EQ(gun->castList.size(), 3u);
    const float cameraTop = board->cameraStartPos + CameraScaler::BASE_HALF_HEIGHT;
    // The path follows the centre of the shot, so it turns one SHOT_RADIUS below the top wall and
    // ends one above the bottom.
    EXPECT_NEAR(gun->castList[1].y, cameraTop - Gun::SHOT_RADIUS, kEps);
    EXPECT_NEAR(gun->castList[2].y, board->botStartPos + Gun::SHOT_RADIUS, kEps);
    EXPECT_NEAR(gun->castList[2].x, 0, kEps);
}

TEST_F(WallTest, InTheRotatingModeAnObjectTouchingAWallPops) {
    struct Case {
        GAME_MODE mode;
        OBJECT_ID id;
        const char* pool;
        bool pops;
    };
    for (const Case c : {Case{GAME_MODE::DINO_ROTATE, OBJECT_ID::BUBBLE, "BUBBLE", true},
                         Case{GAME_MODE::DINO_ROTATE, OBJECT_ID::DINO, "DINO", true},
                         Case{GAME_MODE::DINO, OBJECT_ID::BUBBLE, "BUBBLE", false}}) {
        SCOPED_TRACE(EnumName(c.mode) + " " + EnumName(c.id));
        SetMode(c.mode);
        board->boardHeightAvailable = 20;
        BoardObject* obj = Place(0, 17, c.id, OBJECT_COLOR::RED, c.pool);
        // The wall's inner face is at -INNER_X, so the centre is 0.6 away here and 0.4 away below;
        // the object's reach must lie between the two.
        obj->SetPosition({-Wall::INNER_X + 0.6f, 119.9f, 0});
        backend.RunFrames(2);
        EXPECT_FALSE(obj->m_Destroyed) << "clear of the wall";

        obj->SetPosition({-Wall::INNER_X + 0.4f, 119.9f, 0});
        backend.RunFrames(2);
        EXPECT_EQ(obj->m_Destroyed, c.pops);
        EXPECT_EQ(board->At(0, 17).BoardObject == nullptr, c.pops);
        // The cases share cell (0, 17), so it has to be free again for the next one.
        board->ClearBoard();
    }
}

}  // namespace
}  // namespace hexpop::test
