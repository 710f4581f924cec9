// An effect that shows an object breaking into pieces: each piece is a
// child node with a physics body, thrown upwards each time the effect is
// shown and, with `fade`, faded out. Pooled under the effect id its
// template names; it returns to its pool after its life time like any
// effect.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Sequence.h"
#include "objects/Effect.h"
#include "platform/Sprite.h"

namespace hexpop {

class Body2D;

class IronBoxBreak : public Effect {
public:
    static constexpr float kFadeWait = 0.5f;
    static constexpr float kFadeTime = 0.5f;

    // `pieces` pieces laid out evenly on a small circle about the centre;
    // a template may add its own with AddPiece. A life time that is not a
    // positive number gives the default.
    IronBoxBreak(Scene& scene, EFFECT_ID id, float lifeTime = 0, int32_t pieces = 4, bool fadeOut = false);
    ~IronBoxBreak() override;

    // A piece at `localPosition` with its own body and sprite.
    Node& AddPiece(Vec3 localPosition, std::string picture = "piece");

    std::vector<Node*> m_Pieces;
    std::vector<Body2D*> m_Bodies;
    // The pieces' sprites, one per piece, read by the renderer.
    std::vector<Sprite> m_Sprites;
    bool fade = false;
    float minY = 400;
    float maxY = 500;

protected:
    // Each showing: pieces back at their first local positions, scale 1,
    // at rest, then thrown: horizontally within ±100, vertically within
    // [minY, maxY] (forces over one physics step); then the fade.
    void OnEnable() override;

private:
    Sequence coFade();

    std::vector<std::unique_ptr<Node>> m_OwnedPieces;
    std::vector<Vec3> m_StartPositions;
};

}  // namespace hexpop
