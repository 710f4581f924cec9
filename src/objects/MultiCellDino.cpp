/*
 * Adds a second collider to a dino and keeps it in step with the dino's life: on at Init, off
 * through HideSubCollier or, for some kinds, as the break starts.
 */
#include "objects/MultiCellDino.h"

#include <utility>

#include "platform/Collider2D.h"

namespace hexpop {

MultiCellDino::MultiCellDino(Scene& scene, std::string name, const DinoLook& look, const Cells& cells)
    : DinoObject(scene, std::move(name), look),
      m_SubCollider(AddSubCollider(*this, cells.sub)),
      m_SubOffOnBreak(cells.subOffOnBreak),
      m_LoopBreak(cells.loopBreak) {}

void MultiCellDino::Init() {
    // Needed on reuse, since the previous break may have turned it off.
    m_SubCollider->enabled = true;
    DinoObject::Init();
}

void MultiCellDino::EffectExplode() {
    if (m_SubOffOnBreak) HideSubCollier();
    PlayBreak(m_LoopBreak);
}

void MultiCellDino::HideSubCollier() { m_SubCollider->enabled = false; }

}  // namespace hexpop
