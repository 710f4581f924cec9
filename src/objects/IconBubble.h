// Base of the coloured bubbles that carry an icon over their colour (the
// tree, magnet and paper-plane bubbles and the move bubbles): the bubble's
// picture is its colour's, the icon is drawn at the bubble's order, and a
// delayed appearance shows both together. Each kind gives its icon and its
// pop.
#pragma once

#include <cstdint>
#include <string>

#include "objects/BoardObject.h"
#include "platform/Sprite.h"

namespace hexpop {

class IconBubble : public BoardObject {
public:
    // Base reset, the icon shown, the colour's picture.
    void Init() override;
    // Hides the bubble and its icon, both shown again after `delay`.
    void DelayAppear(float delay, OBJECT_COLOR rootColor) override;
    // The icon is drawn at the bubble's order.
    void SetOrder(int32_t order) override;
    void UpdateSprite() override;

    Sprite m_IconSprite;

protected:
    IconBubble(Scene& scene, std::string name, const char* icon);

    // The pop of a bubble of play: a BUBBLE quest item of its colour, sound
    // BubblePop and EXPLOSIVE at the bubble.
    void PopLikeABubble();
};

}  // namespace hexpop
