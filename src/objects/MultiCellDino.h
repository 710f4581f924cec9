// Base of the dinos in a multi-cell bubble (the hexa and the two
// triangles): one dino covering its anchor and the cells of its footprint,
// freed once by a landing shot next to any of its cells, an area effect or
// being cut off. A second collider covers the rest of the footprint. They
// never shake, and the idle cycle keeps running through the break.
#pragma once

#include <string>

#include "objects/DinoObject.h"
#include "objects/SubCollider.h"

namespace hexpop {

class Collider2D;

class MultiCellDino : public DinoObject {
public:
    // The second collider on, then the dino's placement.
    void Init() override;
    // The break without stopping the idle cycle; the second collider goes
    // first where the kind says so.
    void EffectExplode() override;
    void HideSubCollier() override;

    Collider2D* m_SubCollider = nullptr;

    // How a kind differs besides its look: the second collider, whether the
    // break turns that collider off and whether the break animation loops.
    struct Cells {
        SubColliderShape sub;
        bool subOffOnBreak;
        bool loopBreak;
    };

protected:
    MultiCellDino(Scene& scene, std::string name, const DinoLook& look, const Cells& cells);

private:
    bool m_SubOffOnBreak;
    bool m_LoopBreak;
};

}  // namespace hexpop
