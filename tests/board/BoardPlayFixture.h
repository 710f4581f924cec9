// Shared pieces of the board play tests: a board object that records the
// board's requests instead of animating, hooks and events that record, and
// a fixture with a headless scene, a board, its targets panel and camera,
// and pools of recording objects for every kind the tests place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "board/LevelHooks.h"
#include "core/Enums.h"
#include "core/Random.h"
#include "flow/GameServices.h"
#include "flow/UIOrder.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "platform/GameEvents.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RecordingEvents.h"

namespace hexpop::test {

// Records Fall and Explode (in one log shared by all probes, to check the
// order of a scan) and marks itself as leaving, as the real object does.
class ProbeObject : public BoardObject {
public:
    struct Request {
        char what;  // 'F' fall, 'E' explode
        ProbeObject* object;
        float delay;
        bool alreadyLeaving;  // m_Destroyed was set before the request
    };
    static inline std::vector<Request> log;

    explicit ProbeObject(Scene& scene) : BoardObject(scene, "Probe") {}

    void Init() override {
        BoardObject::Init();
        falls = explodes = 0;
        lastDelay = -1;
    }
    void Fall(float delay) override { Record('F', delay); }
    void Explode(float delay) override { Record('E', delay); }

    int falls = 0;
    int explodes = 0;
    float lastDelay = -1;

private:
    void Record(char what, float delay) {
        (what == 'F' ? falls : explodes) += 1;
        lastDelay = delay;
        log.push_back({what, this, delay, m_Destroyed});
        m_Destroyed = true;
    }
};

class BoardHooksRecorder final : public LevelHooks {
public:
    void ShowPreplay() override { calls.emplace_back("preplay"); }
    void ShowResult(bool isWin, float delay) override {
        calls.push_back(isWin ? "result win" : "result lose");
        resultDelay = delay;
    }
    void StartWinSequence() override { calls.emplace_back("win sequence"); }
    void StartLoseSequence() override { calls.emplace_back("lose sequence"); }
    void PlayCharacterAnim(std::string_view anim, bool loop, bool idle) override {
        calls.push_back("anim " + std::string(anim) + (loop ? " loop" : " once") + (idle ? " idle" : ""));
    }
    void AddPetProgress() override { calls.emplace_back("pet"); }

    int Count(std::string_view call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::vector<std::string> calls;
    float resultDelay = -1;
};

class BoardPlayTest : public ::testing::Test {
protected:
    static constexpr OBJECT_ID kPooledKinds[] = {
        OBJECT_ID::BUBBLE,          OBJECT_ID::DINO,
        OBJECT_ID::BUBBLE_NO_COLOR, OBJECT_ID::DINO_ROTATE,
        OBJECT_ID::DINO_COLOR,      OBJECT_ID::STONE,
        OBJECT_ID::DINO_IN_CAGE,    OBJECT_ID::BAT,
        OBJECT_ID::BALLOON,         OBJECT_ID::BALLOON_2HP,
        OBJECT_ID::BUBBLE_HEXA,     OBJECT_ID::DINO_BUBBLE_HEXA,
        OBJECT_ID::BUBBLE_TRIANGLE, OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER,
        OBJECT_ID::BOMB_FIVE_BP,    OBJECT_ID::METEOR_BP,
        OBJECT_ID::LIGHTING_BP,     OBJECT_ID::BOOMERANG,
    };
    static constexpr EFFECT_ID kPooledEffects[] = {EFFECT_ID::EXPLOSIVE, EFFECT_ID::BUBBLE_IMPACT};

    // Pools a test fills with its own classes; a kind preloaded here keeps
    // that template.
    virtual void PreloadOwnPools() {}

    void SetUp() override {
        Random::Current().Seed(1);
        PreloadOwnPools();
        ProbeObject::log.clear();
        for (OBJECT_ID kind : kPooledKinds)
            SimplePool::Preload(Prefab::Of<ProbeObject>(scene, EnumName(kind)), 4, EnumName(kind));
        for (EFFECT_ID id : kPooledEffects)
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), 4, EnumName(id));
        board.uiOrder = &uiOrder;
        board.hooks = &hooks;
        board.cameraScaler = &camera;
        camera.board = &board;
        board.boardHeightAvailable = 8;
        uiOrder.m_OrderId = OBJECT_ID::DINO;
        uiOrder.m_OrderTarget = 5;
        uiOrder.m_Moves = 10;
    }

    void TearDown() override { ProbeObject::log.clear(); }

    // Rebuilds the grid as a rotating level has it: 31 x 31 cells in use
    // around the centre cell on the pivot.
    void MakeRotating() {
        board.gameMode = GAME_MODE::DINO_ROTATE;
        board.boardWidth = 31;
        board.InitBoard();
        board.boardHeightAvailable = 31;
    }

    // A recording object of `kind` placed on (x, y) and its footprint.
    ProbeObject* Place(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_COLOR color = OBJECT_COLOR::NONE) {
        auto* obj = dynamic_cast<ProbeObject*>(SimplePool::Spawn(EnumName(kind), {board.GetTilePosition(x, y), 0}));
        EXPECT_NE(obj, nullptr) << EnumName(kind);
        if (!obj) return nullptr;
        obj->SetParent(board.bubbleGroup.get(), true);
        obj->Setup(kind, color, x, y);
        obj->Init();
        EXPECT_TRUE(board.PlaceObject(obj, x, y)) << EnumName(kind) << " at " << x << ", " << y;
        return obj;
    }

    Vec2 P(int32_t x, int32_t y) const { return board.GetTilePosition(x, y); }
    Tile& Cell(int32_t x, int32_t y) { return board.At(x, y); }
    bool Empty(int32_t x, int32_t y) { return board.At(x, y).BoardObject == nullptr; }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    RecordingEvents events;
    GameServices services{{.gameEvents = &events, .sounds = &backend}};
    Board board{scene};
    UIOrder uiOrder{scene};
    CameraScaler camera{scene};
    BoardHooksRecorder hooks;
};

}  // namespace hexpop::test
