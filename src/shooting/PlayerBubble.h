// A bubble in the shooter's queue or in flight. Pooled as "PlayerBubble"
// followed by the OBJECT_ID name of its kind. A fired bubble follows the
// points traced by aiming at 30 world units per second, pops the layer-11
// objects it touches on the way, and hands itself to the board at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace hexpop {

class Collider2D;
class Body2D;
struct Tile;

class PlayerBubble : public Node {
public:
    static constexpr float SPEED = 30.0f;
    // The pass-through trigger meets a board object's collider (0.49) when
    // the centres come closer than 0.9: an object the path crosses pops,
    // one beside the landing cell (0.975 or 0.98 away) is never touched.
    static constexpr float TRIGGER_RADIUS = 0.41f;

    // Makes the trigger circle (TRIGGER_RADIUS, watching layer 11,
    // continuous, enabled only in flight) and a body the flight moves by
    // hand.
    explicit PlayerBubble(Scene& scene, std::string name = "PlayerBubble");
    ~PlayerBubble() override { SetFlying(false); }

    void RefreshSprite();
    void Shoot(const std::vector<Vec3>& castList);
    Vec2 GetVelocity() const { return Position().xy() - previousPosition; }
    bool IsFlying() const { return m_Flying; }
    // Shots in flight in the whole game.
    static int FlyingCount() { return s_FlyingCount; }
    // Zero again between sessions (GameServices).
    static void ResetFlyingCount() { s_FlyingCount = 0; }

    OBJECT_ID m_Id = OBJECT_ID::BUBBLE;
    OBJECT_COLOR m_Color = OBJECT_COLOR::NONE;
    Sprite m_Sprite;
    bool m_TrailShown = false;
    Rgba m_TrailColor;
    Collider2D* m_CircleCollider = nullptr;
    Body2D* m_RigidBody = nullptr;
    Vec2 previousPosition;
    // The landing cell chosen by aiming; cleared when the bubble is parked,
    // so no parked bubble points into a grid a new level rebuilds.
    Tile* snapTile = nullptr;

protected:
    void OnDisable() override;

private:
    Sequence coFlight();
    // Trigger contact during flight: a layer-11 board object pops and its
    // anchor cell is cleared.
    void OnTouch(Collider2D& other);

    void SetFlying(bool flying);

    std::vector<Vec3> m_Path;
    bool m_Flying = false;
    static inline int s_FlyingCount = 0;
};

}  // namespace hexpop
