// The "great" banner (pool GREAT) shown for a destroyed group of more than
// seven bubbles: each time it is shown it picks one of its three pictures
// with equal chance from the game's random source. The renderer draws
// m_Sprite.
#pragma once

#include <array>
#include <string>

#include "objects/Effect.h"
#include "platform/Sprite.h"

namespace hexpop {

class GreatEffect : public Effect {
public:
    GreatEffect(Scene& scene, float lifeTime);

    std::array<std::string, 3> m_Sprites{"effect_GREAT_1", "effect_GREAT_2", "effect_GREAT_3"};
    Sprite m_Sprite;

protected:
    void OnShown() override;
};

}  // namespace hexpop
