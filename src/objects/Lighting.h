// The lightning (LIGHTING): when it fires, the board clears its whole row.
// In the rotating mode it turns with the field instead of staying upright
// (BoardObject::UpdateMore), and so does its beam. Pooled as "LIGHTING"
// and, for landed shots, as "LIGHTING_BP": an instance built under the name
// "LIGHTING_BP" shows the shot's picture, while the object always carries
// kind LIGHTING.
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Lighting : public BoardObject {
public:
    explicit Lighting(Scene& scene, std::string name = "LIGHTING");

    void Init() override;
    void UpdateSprite() override;
    // Sound Lighting; the beam LIGHTING_EXPLODE at the object, a little
    // behind it (depth 0.1), and the flash LIGHTING_EXPLODE2. In the
    // rotating mode the beam is laid along the turned row and attached to
    // the field's group, so it turns with the field.
    void EffectExplode() override;

private:
    const char* m_Picture;
};

}  // namespace hexpop
