// A headless board for the tests of a shot's consequences and of the
// shooter's queue: the board with its targets panel, shooter, hooks and
// booster buttons, pools of probe objects for every board kind, the
// effects and the shooter bubbles, and recorders of effects, scores,
// character animations and pops.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/LevelHooks.h"
#include "core/EventManager.h"
#include "flow/GameServices.h"
#include "flow/OrderCollect.h"
#include "flow/PowerBooster.h"
#include "flow/UIOrder.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/KindTraits.h"
#include "platform/GameEvents.h"
#include "platform/Prefab.h"
#include "platform/SimplePool.h"
#include "platform/headless/HeadlessBackend.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "support/RecordingEvents.h"

namespace hexpop::test::resolve {

struct PopRecord {
    OBJECT_ID id;
    OBJECT_COLOR color;
    int32_t x, y;
    float delay;
};

// A board object that logs its explosions and the delay it appears after;
// otherwise it behaves as the base object.
class PopProbe : public BoardObject {
public:
    explicit PopProbe(Scene& scene) : BoardObject(scene, "PopProbe") {}

    void Init() override {
        BoardObject::Init();
        appearDelay = -1;
    }
    void Explode(float delay) override {
        if (!m_Destroyed && s_Pops) s_Pops->push_back({m_Id, m_Color, m_X, m_Y, delay});
        BoardObject::Explode(delay);
    }
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override {
        appearDelay = delay;
        BoardObject::DelayAppear(delay, rootColor);
    }

    float appearDelay = -1;
    static inline std::vector<PopRecord>* s_Pops = nullptr;
};

// A probe with hit points (balloons, bats, hexa bubbles).
class HitPointProbe : public PopProbe, public HasHitPoints {
public:
    HitPointProbe(Scene& scene, int32_t hitPoints) : PopProbe(scene), m_Full(hitPoints) {}
    void Init() override {
        PopProbe::Init();
        m_HP = m_Full;
    }
    void TakeDamage() override { --m_HP; }
    int32_t HitPoints() const override { return m_HP; }

private:
    int32_t m_Full;
    int32_t m_HP = 0;
};

struct AnimRequest {
    std::string anim;
    bool loop;
    bool idle;
    bool operator==(const AnimRequest&) const = default;
};

class AnimHooks final : public LevelHooks {
public:
    void PlayCharacterAnim(std::string_view anim, bool loop, bool idle) override {
        anims.push_back({std::string(anim), loop, idle});
    }
    std::vector<AnimRequest> anims;
};

class BoardShotTest : public ::testing::Test {
protected:
    static constexpr int kPoolSize = 16;

    // Pools a test fills with its own classes; a kind preloaded here keeps
    // that template.
    virtual void PreloadOwnPools() {}

    void SetUp() override {
        Random::Current().Seed(1);
        PreloadOwnPools();
        PopProbe::s_Pops = &pops;
        board.uiOrder = &order;
        board.gun = &gun;
        board.hooks = &hooks;
        board.m_PowerBooster1 = &booster1;
        board.m_PowerBooster2 = &booster2;
        order.m_OrderImage = &orderImage;
        order.m_Moves = 20;
        orderImage.SetPosition({2, 118, 0});
        gun.SetPosition({0, 112, 0});
        board.boardHeightAvailable = 12;
        board.boardHeightViewSize = 12;
        for (const char* kind : {"BALLOON_2HP", "BAT"})
            SimplePool::Preload(Prefab::Of<HitPointProbe>(scene, kind, 2), kPoolSize, kind);
        for (int i = 1; i <= 41; ++i) {
            const std::string kind = EnumName(static_cast<OBJECT_ID>(i));
            SimplePool::Preload(Prefab::Of<PopProbe>(scene, kind), kPoolSize, kind);
        }
        for (EFFECT_ID id : {EFFECT_ID::GREAT, EFFECT_ID::EXPLOSIVE})
            SimplePool::Preload(Prefab::Of<Effect>(scene, EnumName(id), id, 1.0f), kPoolSize, EnumName(id));
        SimplePool::Preload(Prefab::Of<OrderCollect>(scene, "ORDER_COLLECT"), kPoolSize, "ORDER_COLLECT");
        SimplePool::Preload(Prefab::Of<PlayerBubble>(scene, "PlayerBubbleBUBBLE"), kPoolSize, "PlayerBubbleBUBBLE");
    }

    void TearDown() override { PopProbe::s_Pops = nullptr; }

    // An object of `kind` from its pool, placed on cell (x, y).
    BoardObject& Place(OBJECT_ID kind, int32_t x, int32_t y, OBJECT_COLOR color = OBJECT_COLOR::NONE) {
        auto* obj = static_cast<BoardObject*>(SimplePool::Spawn(EnumName(kind), {board.GetTilePosition(x, y), 0}));
        obj->SetParent(board.bubbleGroup.get(), true);
        obj->Setup(kind, color, x, y);
        obj->Init();
        EXPECT_TRUE(board.PlaceObject(obj, x, y)) << "cell (" << x << ", " << y << ")";
        return *obj;
    }
    BoardObject& Bubble(int32_t x, int32_t y, OBJECT_COLOR color) { return Place(OBJECT_ID::BUBBLE, x, y, color); }

    // Row 1 of colourless stones that holds everything below it, with one
    // bubble of `keeper` in its first cell so the board is not cleared out
    // (and so that colour is in view).
    void Ceiling(OBJECT_COLOR keeper = OBJECT_COLOR::RED) {
        Bubble(0, 1, keeper);
        for (int32_t x = 1; x < board.boardWidth; ++x) Place(OBJECT_ID::STONE, x, 1);
    }

    // A shot of `kind` comes to rest on (x, y): the landing's preparation
    // of the group and the nearby list, then the consequences.
    void Shoot(int32_t x, int32_t y, OBJECT_COLOR color, OBJECT_ID kind = OBJECT_ID::BUBBLE) {
        Place(kind, x, y, color);
        Tile& root = board.At(x, y);
        board.perShot.tileMatches.clear();
        board.perShot.tileMatches.push_back(&root);
        if (kind == OBJECT_ID::BUBBLE) board.CheckMatch(root);
        board.DestroyMatches(board.CheckNearby(root), root);
    }

    // An empty field again, with all rows in use (a shot's row trim may
    // have dropped some) and nothing recorded.
    void ClearField() {
        board.ClearBoard();
        board.boardHeightAvailable = 12;
        pops.clear();
    }

    BoardObject* At(int32_t x, int32_t y) { return board.At(x, y).BoardObject; }
    bool Empty(int32_t x, int32_t y) { return At(x, y) == nullptr; }
    const PopRecord* PopAt(int32_t x, int32_t y) const {
        for (const PopRecord& p : pops)
            if (p.x == x && p.y == y) return &p;
        return nullptr;
    }
    int SoundCount(SoundName name) const {
        int n = 0;
        for (const auto& s : backend.Sounds()) n += s.name == name;
        return n;
    }
    void RunFor(double seconds) { backend.RunFor(seconds); }

    HeadlessBackend backend;
    Scene& scene = backend.GetScene();
    RecordingEvents gameEvents;
    EventManager eventBus;
    GameServices services{{.events = &eventBus, .gameEvents = &gameEvents, .sounds = &backend}};
    AnimHooks hooks;
    PowerBooster booster1, booster2;
    std::vector<PopRecord> pops;
    Board board{scene};
    UIOrder& order = scene.Create<UIOrder>();
    Node& orderImage = scene.Create<Node>("OrderImage");
    Gun gun{scene, board};
};

}  // namespace hexpop::test::resolve
