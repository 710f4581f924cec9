/*
 * A board object that sets one fixed picture on each Init and adds no explosion of its own.
 */
#include "objects/RainbowThree.h"

#include <utility>

namespace hexpop {

RainbowThree::RainbowThree(Scene& scene, std::string name) : BoardObject(scene, std::move(name)) {}

void RainbowThree::Init() {
    BoardObject::Init();
    UpdateSprite();
}

void RainbowThree::UpdateSprite() { m_Sprite.picture = "kind_RAINBOW_THREE"; }

}  // namespace hexpop
