// The colour dino (DINO_COLOR): a dino of one of the seven colours, freed
// by a destroyed group of its colour that includes it, an area effect or
// being cut off. Its skeleton wears the skin of its colour ("Idle1", fidget
// "Idle2" every 4 s, "break" when freed). When swapped in during play its
// skeleton shows only after the swap's delay. Pooled as "DINO_COLOR".
#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "objects/DinoObject.h"

namespace hexpop {

class DinoColor : public DinoObject {
public:
    explicit DinoColor(Scene& scene, std::string name = "DINO_COLOR");

    // Skin name of a colour: BLUE "blue", GREEN "Green", ORANGE "Cyan",
    // PINK "Pink", PURPLE "Purple", RED "Red", YELLOW "Yellow"; any other
    // value "blue".
    static std::string_view GetSkin(OBJECT_COLOR color);

    // The skeleton shown again (a delayed appearance of the last placement
    // may have left it hidden), then the dino's placement.
    void Init() override;
    // Hides the skeleton and shows it again after `delay` seconds.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // Skin of the colour, then the idle loop at the end of the frame.
    void UpdateSprite() override;

private:
    Sequence coShowSkeleton(float delay);
};

}  // namespace hexpop
