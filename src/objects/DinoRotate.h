// The rotating-field dino (DINO_ROTATE): sits on the anchor cell the field
// turns around and is freed only when the field is cleared out. The object
// turns with the field while its skeleton stays upright on screen. It has
// no break animation or sound; its flight to the panel adds the
// DINO_ROTATE_BREAK effect. Pooled as "DINO_ROTATE".
#pragma once

#include <string>

#include "objects/DinoObject.h"

namespace hexpop {

class DinoRotate : public DinoObject {
public:
    explicit DinoRotate(Scene& scene, std::string name = "DINO_ROTATE");

    // In the DINO_ROTATE mode keeps the skeleton upright; the object itself
    // keeps the field's turn.
    void UpdateMore() override;
    // Stops the idle cycle and hides the warning.
    void EffectExplode() override;
};

}  // namespace hexpop
