/*
 * Flies a fired bubble along the traced points. Shoot copies the path, marks the bubble as flying
 * and starts coFlight, which moves it once a frame and at the end gives it to the current
 * ShotField. Until then the trigger is on and OnTouch pops what it passes through. SetFlying keeps
 * the flight count that all bubbles share.
 */
#include "shooting/PlayerBubble.h"

#include <algorithm>

#include "level/Tile.h"
#include "objects/BoardObject.h"
#include "objects/BubblePalette.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/SoundPlayer.h"
#include "shooting/ShotField.h"

namespace hexpop {

namespace {

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

PlayerBubble::PlayerBubble(Scene& scene, std::string name) : Node(scene, std::move(name)) {
    Physics2D& physics = scene.Physics();
    // Off the "Bubble" layer, so the aim's sweeps never meet the loaded
    // bubble sitting at the muzzle.
    m_CircleCollider = physics.AddCircle(*this, TRIGGER_RADIUS, kLayerDefault);
    m_CircleCollider->isTrigger = true;
    m_CircleCollider->contactMask = LayerBit(kLayerPassThrough);
    m_CircleCollider->continuous = true;
    m_CircleCollider->enabled = false;  // watches only while flying
    m_CircleCollider->OnTriggerEnter([this](Collider2D&, Collider2D& other) { OnTouch(other); });
    m_RigidBody = physics.AddBody(*this);
    m_RigidBody->gravityScale = 0;
    m_RigidBody->simulated = false;  // the flight moves it
    m_Path.reserve(32);
}

void PlayerBubble::RefreshSprite() {
    m_TrailShown = false;
    if (m_Color == OBJECT_COLOR::NONE) return;
    // Palette entries start at colour value 1, so value 3 reads entry 2.
    const std::size_t slot = static_cast<std::size_t>(m_Color) - 1;
    const BubblePalette* palette = BubblePalette::Current();
    if (palette && slot < palette->m_BubbleSprites.size()) m_Sprite.picture = palette->m_BubbleSprites[slot];
    else m_Sprite.picture = "bubble_" + EnumName(m_Color);
    if (palette && slot < palette->m_BubbleColors.size()) {
        const BubblePalette::Color& c = palette->m_BubbleColors[slot];
        m_TrailColor = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
}

void PlayerBubble::Shoot(const std::vector<Vec3>& castList) {
    if (m_Id != OBJECT_ID::BUBBLE) SoundPlayer::Play(SoundName::SpecialShot);
    previousPosition = Position().xy();
    m_TrailShown = true;
    m_Path = castList;
    SetFlying(true);
    m_CircleCollider->enabled = true;
    StartSequence(coFlight());
}

Sequence PlayerBubble::coFlight() {
    co_await WaitForEndOfFrame();
    const GameTime& time = GetScene().Time();
    for (std::size_t i = 0; i < m_Path.size(); ++i) {
        const Vec3 point = m_Path[i];
        Vec3 target = point;
        // The last leg ends at the landing cell's Position instead of the traced point, keeping
        // that point's z.
        if (i + 1 == m_Path.size() && snapTile) target = Vec3(snapTile->Position, point.z);
        const Vec3 a = Position();
        const float distance = Distance(a.xy(), point.xy());
        float t = 0;
        // t is the share of the leg covered: over 6 units at a frame time of 0.02 it grows by 30 /
        // 6 * 0.02 = 0.1 a frame. The last step may pass 1, hence the clamp.
        while (t <= 1) {
            // A leg of length zero is over in its first frame.
            t = distance > 0 ? t + SPEED / distance * time.deltaTime : 2.0f;
            SetPosition(Lerp(a, target, std::clamp(t, 0.0f, 1.0f)));
            co_await WaitForEndOfFrame();
        }
        // After the last leg this is the last point but one, so GetVelocity gives the direction of
        // arrival; on a two-point path it stays where Shoot set it.
        if (i > 1) previousPosition = m_Path[i - 1].xy();
        SetPosition(target);
    }
    // Ends the flight before reporting it, so FlyingCount no longer includes this shot when
    // Collised runs.
    SetFlying(false);
    m_CircleCollider->enabled = false;
    if (ShotField* field = ShotField::Current()) field->Collised(this);
}

void PlayerBubble::OnTouch(Collider2D& other) {
    if (!m_Flying || other.Layer() != kLayerPassThrough) return;
    auto* obj = dynamic_cast<BoardObject*>(&other.GetNode());
    if (!obj || obj->m_Destroyed) return;
    ShotField* field = ShotField::Current();
    obj->Explode(0);
    if (field) field->ClearAnchor(*obj);
}

void PlayerBubble::OnDisable() {
    snapTile = nullptr;
    SetFlying(false);
    m_CircleCollider->enabled = false;
}

void PlayerBubble::SetFlying(bool flying) {
    // Flight end, OnDisable and the destructor can all pass false for one shot; only a real change
    // moves the count.
    if (flying == m_Flying) return;
    m_Flying = flying;
    s_FlyingCount += flying ? 1 : -1;
}

}  // namespace hexpop
