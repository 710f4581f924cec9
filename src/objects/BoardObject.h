// Base of everything that occupies cells of the board: bubbles, dinos,
// bombs, obstacles and the other kinds of OBJECT_ID.
//
// A board object is a pooled scene node taken from the pool named after its
// kind. The board places it with Setup followed by Init and points the cells
// it covers at it; the object records its anchor cell only and never owns a
// cell. Because an instance is reused for many placements, Init resets
// everything that play changes. Each kind derives from this class directly
// and overrides only the virtual operations its catalogue row names.
//
// The board decides when an object leaves (Explode, Fall, BatEat,
// BlackHoleEat, Despawn); the object then animates, reports to the targets
// panel, scores through the board and returns to its pool. What an object
// asks of the board and the panel goes through ObjectField and
// TargetsPanel, which the board and the level flow implement. Every wait is a
// timed sequence of the object, so returning it to its pool drops them, and
// what a wait comes back to is a cell's coordinates (CellTarget), never a
// pointer into a grid that a new level rebuilds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "objects/CellTarget.h"
#include "platform/Animation.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace hexpop {

class Collider2D;
class Body2D;
struct Tile;

class BoardObject : public Node {
public:
    // Makes the collider (circle 0.49 on layer "Bubble", or layer 11 for
    // kinds a shot passes through) and the physics body.
    explicit BoardObject(Scene& scene, std::string name = "BoardObject");
    ~BoardObject() override;

    // Records kind, colour and anchor cell for a new placement. Always
    // followed by Init.
    void Setup(OBJECT_ID id, OBJECT_COLOR color, int32_t x, int32_t y);

    // Virtual operations, in their slot order.
    virtual void Init();
    virtual void DelayAppear(float delay, OBJECT_COLOR rootColor);
    virtual void SetOrder(int32_t order);
    virtual void UpdateMore();
    virtual void UpdateSprite() {}
    virtual void EffectExplode() {}
    virtual void EffectDespawn() {}
    virtual void EffectBeforeExplode() {}
    virtual int32_t GetThunderCount() const { return 0; }
    virtual void ShowWarningThunderCloud() {}
    virtual void HideWarningThunderCloud() {}
    virtual void Explode(float delay);
    virtual void HideSubCollier() {}
    virtual void Fall(float delay);

    void SetSpriteColor(Rgba color);
    void Snap(const Tile& root);
    void Vibrate(const Tile& root, float delay);
    void BatEat(float delay, const Tile& tile);
    void BlackHoleEat(float delay, const Tile& tile);
    void Despawn(float delay);
    bool ReportOrder();

    // Geometry helpers shared with aiming.
    static float Angle(Vec2 vStart, Vec2 vEnd);
    static Vec2 Rotate(Vec2 v, float degrees);
    static Vec2 moveBackTarget(Vec2 start, Vec2 target, float radius);

    // Per-frame step: UpdateMore, the bounce line of a falling object, then
    // the animation player of the kinds drawn by one, which keeps the frame
    // awake while it changes the look.
    void Update(float deltaTime) override;
    // An animation of the kind drawn the same throughout (none by default).
    virtual std::string_view StillAnimation() const { return {}; }

    // Objects that have started to leave the board (exploding, falling,
    // flying to the panel, eaten, swallowed, replaced) and are not back in
    // their pool yet: the game waits for the player again only when this
    // is 0.
    static int LeavingCount() { return s_LeavingCount; }
    // Zero again between sessions (GameServices).
    static void ResetLeavingCount() {
        s_LeavingCount = 0;
        s_DelayedPops = 0;
    }
    // Objects of the last shot that pop later than the shot lands (a bubble
    // eaten by a bat): the end-of-shot decision waits until this is 0, so
    // what they count is part of the shot.
    static int DelayedPopCount() { return s_DelayedPops; }

    OBJECT_ID m_Id = OBJECT_ID::NONE;
    OBJECT_COLOR m_Color = OBJECT_COLOR::NONE;
    // Main picture; kinds drawn by their animation player leave it disabled
    // (m_HasSprite false).
    Sprite m_Sprite;
    bool m_HasSprite = true;
    // Skeletal look of the kinds drawn by animation (dinos and the like),
    // made by their constructors; null for kinds drawn as sprites, which
    // keeps the many plain bubbles small and close together in memory.
    std::unique_ptr<AnimationPlayer> m_Animation;
    Collider2D* m_Collider = nullptr;
    Body2D* m_RigidBody = nullptr;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    bool m_Falling = false;
    // Set once the object starts to leave the board; later requests to
    // explode or fall are ignored. (Unrelated to Node::IsDestroyed, which
    // means the node itself is being freed.)
    bool m_Destroyed = false;

protected:
    void OnDisable() override;
    Sequence coDelayAppear(float delay);
    Sequence coExplode(float delay);
    Sequence coFall(float delay);
    Sequence coFlyToTarget(Node* target, bool rotate, float delay);
    Sequence coDisappear();
    Sequence coSnapRotating(CellTarget root);
    Sequence coVibrate(CellTarget root, float delay);
    Sequence coBatEat(float delay);
    Sequence coBlackHoleEat(float delay, CellTarget hole);
    Sequence coDespawn(float delay);
    void StartFlyToTarget(float delay);
    void ReturnToPool();
    // For a kind that leaves the board its own way instead of through
    // Explode or Fall (a bat flying off): sets m_Destroyed, counts the
    // object as leaving until it is back in its pool, disables m_Collider.
    void MarkLeaving();

private:
    void CountLeaving(bool leaving);
    void BounceAtTheLine();

    // Counts one delayed pop for as long as it lives (a sequence's local:
    // a stopped sequence still uncounts it).
    struct DelayedPop {
        DelayedPop() { ++s_DelayedPops; }
        ~DelayedPop() { --s_DelayedPops; }
        DelayedPop(const DelayedPop&) = delete;
        DelayedPop& operator=(const DelayedPop&) = delete;
    };

    bool m_CountedLeaving = false;
    static inline int s_LeavingCount = 0;
    static inline int s_DelayedPops = 0;
};

}  // namespace hexpop
