/*
 * Carries an object from its placement on a cell to its return to the pool. Setup stores the kind
 * and cell, Init clears what an earlier use left behind, and the object later leaves by bursting,
 * falling, being eaten or being replaced. These exits run as sequences, except that a fall is
 * handed to Update, which watches for the bounce line. Explode and Fall first ask the targets
 * panel through ReportOrder, and an object it accepts flies to the target instead. m_Destroyed
 * lets only the first of those two calls act, and s_LeavingCount is shared by all objects.
 */
#include "objects/BoardObject.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "core/DebugLog.h"
#include "core/Random.h"
#include "level/Tile.h"
#include "objects/CellTarget.h"
#include "objects/Effect.h"
#include "objects/KindSets.h"
#include "objects/ObjectField.h"
#include "objects/OrderToken.h"
#include "objects/TargetsPanel.h"
#include "platform/Body2D.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"

namespace hexpop {
namespace {

constexpr float kColliderRadius = 0.49f;
// A falling object leaves play this far above the shooter.
constexpr float kBounceAboveGun = 1.4f;
constexpr float kDisappearScale = 1.2f;
constexpr float kDisappearTime = 0.25f;
constexpr float kDisappearLinger = 1.0f;
constexpr float kSnapTime = 0.1f;
constexpr float kGravityScaleFalling = 3.0f;
constexpr float kDinoCollectPause = 0.6f;
constexpr float kEatenExtraDelay = 0.1f;
// Vibration: pushed this far away from the landing cell, then rebounding
// this far towards it (negative: towards).
constexpr std::array<float, 2> kVibrateReach{0.15f, -0.05f};

// "Impulses" of the fall and the bounce are engine forces applied over one
// physics step, not instant velocity changes: taken as impulses they would
// throw an object at 250 units/s across a field 11 units wide. AddForce
// changes the velocity by force × step / mass (5 units/s for 250).
constexpr float kFallPushX = 150.0f;
constexpr float kBouncePushX = 250.0f;
constexpr float kPushMinY = 200.0f;
constexpr float kPushMaxY = 300.0f;

// The loops below step t past 1 on their last round, and the clamp keeps that from overshooting
// the end point.
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

// Horizontal push towards the centre line x = 0: right of it pushes left.
float TowardsCentre(float worldX, float reach) {
    return worldX < 0 ? Random::Current().Range(0.0f, reach) : Random::Current().Range(-reach, 0.0f);
}

// Without a current field the points are dropped silently.
void Score(int32_t type) {
    if (ObjectField* field = ObjectField::Current()) field->AddScoreNoEffect(type);
}

// World y at or below which a falling object bounces out of play: above
// the shooter, or, in a scene without one, the bottom edge of the camera.
// Without either there is no line and a fall only ends with the level.
std::optional<float> BounceLineY() {
    const ObjectField* field = ObjectField::Current();
    if (!field) return std::nullopt;
    if (const Node* shooter = field->Shooter()) return shooter->Position().y + kBounceAboveGun;
    return field->CameraBottom();
}

}  // namespace

// Gravity stays off until coFall turns it on, so a placed object rests on its cell. The layer
// given here is provisional, since the kind is not yet known.
BoardObject::BoardObject(Scene& scene, std::string name) : Node(scene, std::move(name)) {
    m_Collider = scene.Physics().AddCircle(*this, kColliderRadius, LayerFromName("Bubble"));
    m_RigidBody = scene.Physics().AddBody(*this);
    m_RigidBody->gravityScale = 0;
}

// Collider and body go with the node (Node's destructor removes them).
BoardObject::~BoardObject() { CountLeaving(false); }

// Must run before Init, which picks the collider's layer from m_Id.
void BoardObject::Setup(OBJECT_ID id, OBJECT_COLOR color, int32_t x, int32_t y) {
    m_Id = id;
    m_Color = color;
    m_X = x;
    m_Y = y;
}

// Does nothing when the state is unchanged, so overlapping exits count once: BatEat raises the
// count, and the Explode that follows it leaves the count alone.
void BoardObject::CountLeaving(bool leaving) {
    if (leaving == m_CountedLeaving) return;
    m_CountedLeaving = leaving;
    s_LeavingCount += leaving ? 1 : -1;
}

// Deactivation gives the count back, so the exit sequences need not lower it themselves.
void BoardObject::OnDisable() { CountLeaving(false); }

// Setting m_Destroyed makes any later Explode or Fall return at once.
void BoardObject::MarkLeaving() {
    m_Destroyed = true;
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
}

// Undoes what an earlier exit changed: the enlarged or shrunken scale, the falling gravity, the
// raised drawing order and the disabled collider. Without it a reused object could come back
// unhittable or already marked as destroyed.
void BoardObject::Init() {
    SetLocalScale(1.0f);
    SetSpriteColor(Rgba{1, 1, 1, 1});
    if (m_Collider) {
        m_Collider->enabled = true;
        // The kind is known only now: shots pass through some kinds.
        m_Collider->SetLayer(IsPassThrough(m_Id) ? kLayerPassThrough : LayerFromName("Bubble"));
    }
    if (m_RigidBody) {
        m_RigidBody->Stop();
        m_RigidBody->gravityScale = 0;
    }
    m_Falling = false;
    m_Destroyed = false;
    CountLeaving(false);
    SetOrder(0);
    if (m_HasSprite) m_Sprite.enabled = true;
}

// Call it after Init, which switches the sprite back on and would cancel the hiding.
void BoardObject::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    if (!m_HasSprite) return;
    m_Sprite.enabled = false;
    StartSequence(coDelayAppear(delay));
}

Sequence BoardObject::coDelayAppear(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Sprite.enabled = true;
}

void BoardObject::SetOrder(int32_t order) {
    if (m_HasSprite) m_Sprite.order = order;
}

void BoardObject::SetSpriteColor(Rgba color) {
    if (m_HasSprite) m_Sprite.color = color;
}

// Repeated on every update, so an object is set upright again however the rotating field has
// turned. LIGHTING keeps its own rotation.
void BoardObject::UpdateMore() {
    if (ObjectField::CurrentMode() == GAME_MODE::DINO_ROTATE && m_Id != OBJECT_ID::LIGHTING) SetRotation(0);
}

void BoardObject::Update(float deltaTime) {
    UpdateMore();
    if (m_Falling) BounceAtTheLine();
    if (!m_Animation) return;
    m_Animation->Advance(deltaTime);
    // Only an animation that is still changing keeps the scene awake; a still one makes no
    // request.
    if (m_Animation->Changing(StillAnimation())) GetScene().KeepAwake(deltaTime);
}

void BoardObject::BounceAtTheLine() {
    const std::optional<float> line = BounceLineY();
    if (!line || Position().y > *line) return;

    // Cleared first so that the score and the push happen once per fall, not on every later frame
    // spent below the line.
    m_Falling = false;
    Score(1);
    if (m_RigidBody) {
        m_RigidBody->Stop();
        const float x = TowardsCentre(Position().x, kBouncePushX);
        m_RigidBody->AddForce({x, Random::Current().Range(kPushMinY, kPushMaxY)});
    }
    StartSequence(coDisappear());
}

Sequence BoardObject::coDisappear() {
    GetScene().Tweens().ScaleTo(*this, kDisappearScale, kDisappearTime);
    // The growth takes 0.25 s of this 1 s wait, so the object goes on moving at full size for the
    // remaining 0.75 s before it is pooled.
    co_await WaitForSeconds(kDisappearLinger);
    ReturnToPool();
}

// Both paths go on after this call returns, so they hold a CellTarget by value and not the Tile
// reference.
void BoardObject::Snap(const Tile& root) {
    if (ObjectField::CurrentMode() == GAME_MODE::DINO_ROTATE) {
        StartSequence(coSnapRotating(CellTarget::Of(root)));
        return;
    }
    TweenManager& tweens = GetScene().Tweens();
    const TweenHandle h = tweens.MoveTo(*this, Vec3{root.Position, Position().z}, kSnapTime);
    // Reads the cell's position again at the end, which also corrects any shift of the cell during
    // the tween.
    tweens.OnComplete(h, [this, cell = CellTarget::Of(root)] { SetPosition(Vec3{cell.Position(), Position().z}); });
}

// The cell moves while the field turns, so its position is read every frame.
Sequence BoardObject::coSnapRotating(CellTarget root) {
    const float step = GetScene().Time().fixedDeltaTime;
    const Vec2 start = Position().xy();
    for (float t = 0; t < 1;) {
        // With a fixed step of 0.02 s, t grows by 0.2 a frame, so the move takes about five
        // frames.
        t += 10 * step;
        SetPosition(Vec3{Lerp(start, root.Position(), t), Position().z});
        co_await WaitForFrame{};
    }
    SetPosition(Vec3{root.Position(), Position().z});
}

// A negative delay is treated as none.
void BoardObject::Vibrate(const Tile& root, float delay) {
    if (NeverShakes(m_Id) || !ObjectField::Current()) return;
    StartSequence(coVibrate(CellTarget::Of(root), std::max(0.0f, delay)));
}

Sequence BoardObject::coVibrate(CellTarget root, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    const float step = GetScene().Time().fixedDeltaTime;
    const Vec2 landing = root.Position();
    // Looked up afresh on each frame, because the object's own cell may move during the shake.
    // Without a field the object's present position stands in for it.
    auto home = [this] {
        const ObjectField* field = ObjectField::Current();
        return field ? field->GetTilePosition(m_X, m_Y) : Position().xy();
    };

    // Push away from the landing cell, rebound towards it, settle home.
    for (const float reach : kVibrateReach) {
        const Vec2 start = Position().xy();
        for (float t = 0; t < 1;) {
            t += 10 * step;
            // For a landing cell directly to the right, the first reach of 0.15 aims 0.15 left of
            // home and the second, -0.05, aims 0.05 right of it.
            SetPosition(Vec3{Lerp(start, home() + moveBackTarget(start, landing, reach), t), Position().z});
            co_await WaitForFrame{};
        }
    }
    const Vec2 start = Position().xy();
    for (float t = 0; t < 1;) {
        // Settling runs at twice the rate of the two pushes.
        t += 20 * step;
        SetPosition(Vec3{Lerp(start, home(), t), Position().z});
        co_await WaitForFrame{};
    }
    SetPosition(Vec3{home(), Position().z});
}

// The object is marked and its collider disabled before any delay, so it stops taking part while
// it still shows. Unlike Fall, this leaves running sequences alone; coBatEat calls it from inside
// one.
void BoardObject::Explode(float delay) {
    if (m_Destroyed) return;
    m_Destroyed = true;
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
    HideSubCollier();
    if (ReportOrder()) {
        Score(1);
        StartFlyToTarget(delay);
        return;
    }
    EffectBeforeExplode();
    StartSequence(coExplode(delay));
}

Sequence BoardObject::coExplode(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    // Effect and score come before the return to the pool, while the object still has its place on
    // the board.
    EffectExplode();
    Score(0);
    ReturnToPool();
}

void BoardObject::Fall(float delay) {
    if (m_Destroyed) return;
    m_Destroyed = true;
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
    HideSubCollier();
    // A running snap or vibration ends where it is.
    StopAllSequences();
    // Outside the rotating mode Snap is a tween and not a sequence, so stopping sequences is not
    // enough: the tween would keep pulling the object to its cell against the physics.
    GetScene().Tweens().CancelFor(*this);
    if (ReportOrder()) {
        Score(1);
        StartFlyToTarget(delay);
        return;
    }
    StartSequence(coFall(delay));
}

// Until the delay ends the object hangs where it is. The push has an upward part, so it hops
// before gravity takes over, and from here BounceAtTheLine finishes the exit.
Sequence BoardObject::coFall(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    SetOrder(1);
    m_Falling = true;
    if (m_RigidBody) {
        m_RigidBody->gravityScale = kGravityScaleFalling;
        const float x = TowardsCentre(Position().x, kFallPushX);
        m_RigidBody->AddForce({x, Random::Current().Range(kPushMinY, kPushMaxY)});
    }
}

bool BoardObject::ReportOrder() {
    TargetsPanel* panel = ObjectField::CurrentTargets();
    if (!panel) return false;
    // In this mode the object's own kind is ignored: anything leaving row 1 is reported as RUBY,
    // and for other rows the panel is not asked at all.
    if (ObjectField::CurrentMode() == GAME_MODE::RUBY) return m_Y == 1 && panel->ReportOrder(OBJECT_ID::RUBY);
    return panel->ReportOrder(m_Id);
}

void BoardObject::StartFlyToTarget(float delay) {
    const TargetsPanel* panel = ObjectField::CurrentTargets();
    StartSequence(coFlyToTarget(panel ? panel->OrderImage() : nullptr, true, delay));
}

// The token copies kind and colour before the object is pooled, then carries on alone. Outside
// RUBY mode the object stays visible for another 0.6 s after its effect.
Sequence BoardObject::coFlyToTarget(Node* target, bool rotate, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    EffectExplode();
    const GAME_MODE mode = ObjectField::CurrentMode();
    if (mode != GAME_MODE::RUBY) co_await WaitForSeconds(kDinoCollectPause);
    if (mode == GAME_MODE::DINO_ROTATE) Effect::Spawn(EFFECT_ID::DINO_ROTATE_BREAK, Position(), Rotation());

    static const std::string pool = EnumName(EFFECT_ID::ORDER_COLLECT);
    if (SimplePool::HasPool(pool)) {
        Node* token = SimplePool::Spawn(pool, Position());
        if (auto* collect = dynamic_cast<OrderToken*>(token)) {
            collect->Setup(m_Id, m_Color);
            collect->Fly(target, rotate);
        } else {
            DebugLog::LogError("BoardObject: pool ", pool, " holds no order-collect tokens");
            // A node of the wrong type has already been spawned, so it is handed back here.
            SimplePool::Despawn(token);
        }
    } else {
        DebugLog::Log("BoardObject: no pool ", pool, "; the count is shown at once");
        // The panel is fetched again because the waits above may have outlived the one that took
        // the report.
        if (TargetsPanel* panel = ObjectField::CurrentTargets()) panel->ReportOrderText();
    }
    ReturnToPool();
}

// Leaves m_Destroyed unset on purpose of the sequence's end: Explode would return at once if it
// were already set, and the object would never leave.
void BoardObject::BatEat(float delay, const Tile& /*tile*/) {
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
    StartSequence(coBatEat(delay));
}

Sequence BoardObject::coBatEat(float delay) {
    // Held through both the wait and the Explode call, until the sequence ends.
    const DelayedPop pending;
    co_await WaitForSeconds(delay + kEatenExtraDelay);
    Explode(0);
}

// This exit gives no score, effect or report to the targets; the object simply shrinks into the
// hole.
void BoardObject::BlackHoleEat(float delay, const Tile& tile) {
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
    StartSequence(coBlackHoleEat(delay, CellTarget::Of(tile)));
}

Sequence BoardObject::coBlackHoleEat(float delay, CellTarget hole) {
    co_await WaitForSeconds(delay + kEatenExtraDelay);
    GetScene().Tweens().ScaleTo(*this, 0.1f, 0.2f);
    SetOrder(8);
    const float step = GetScene().Time().fixedDeltaTime;
    const Vec2 start = Position().xy();
    for (float t = 0; t < 1;) {
        // With a step of 0.02 s this takes about ten frames, which matches the 0.2 s shrink
        // started above.
        t += 5 * step;
        SetPosition(Vec3{Lerp(start, hole.Position(), t), Position().z});
        co_await WaitForFrame{};
    }
    SetPosition(Vec3{hole.Position(), Position().z});
    ReturnToPool();
}

// Being replaced scores nothing and is not reported to the targets.
void BoardObject::Despawn(float delay) {
    CountLeaving(true);
    if (m_Collider) m_Collider->enabled = false;
    StartSequence(coDespawn(delay));
}

Sequence BoardObject::coDespawn(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    EffectDespawn();
    ReturnToPool();
}

// An object no pool made (a test's or the editor's) is only deactivated.
void BoardObject::ReturnToPool() {
    if (GetPoolMember()) SimplePool::Despawn(this);
    else SetActive(false);
}

// The result is in radians, while Rotate takes degrees, hence the conversion in moveBackTarget.
float BoardObject::Angle(Vec2 vStart, Vec2 vEnd) {
    const Vec2 d = vEnd - vStart;
    return std::atan2(d.y, d.x);
}

// The qualifier selects the free function; without it the method would call itself without end.
Vec2 BoardObject::Rotate(Vec2 v, float degrees) { return hexpop::Rotate(v, degrees); }

// Gives an offset of length radius pointing from start away from target, or towards it when radius
// is negative. If the two points coincide the angle is 0, so a positive radius points left.
Vec2 BoardObject::moveBackTarget(Vec2 start, Vec2 target, float radius) {
    return Rotate(Vec2{-radius, 0}, Angle(start, target) * kRadToDeg);
}

}  // namespace hexpop
