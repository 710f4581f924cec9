// Moss (MOSS), drawn by its animation player. When the player's plain
// bubble comes to rest beside moss without making a group or being taken,
// the board replaces the bubble by a new moss, which appears with the
// bubble's colour as its icon (DelayAppear). Moss reacts to nothing next to
// it; area effects destroy it and it falls when cut off. Pooled as "MOSS".
#pragma once

#include <string>

#include "objects/SkeletonObject.h"
#include "platform/Sprite.h"

namespace hexpop {

class Moss : public SkeletonObject {
public:
    explicit Moss(Scene& scene, std::string name = "MOSS");

    // Base reset, "idle" looping, icon hidden, mesh shown.
    void Init() override;
    // Mesh hidden at once; after `delay`: the icon shows the bubble picture
    // of `rootColor`, sound Moss, the skeleton is reset and plays "frozen"
    // once then "idle" looping, and the mesh is shown two frames later.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // The resting pose: "idle" looping on track 0.
    void UpdateSprite() override;
    // Sound BubblePop and MOSS_EXPLODE at the moss.
    void EffectExplode() override;

    // Icon of the colour of the bubble the moss took over.
    Sprite m_IconSprite;
    // Whether the skeleton's mesh is drawn; hidden while the moss changes
    // pose.
    bool m_MeshShown = true;

private:
    Sequence coAppear(float delay, OBJECT_COLOR rootColor);
};

}  // namespace hexpop
