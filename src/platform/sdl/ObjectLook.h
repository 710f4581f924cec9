// How a board object shows on screen right now, read from the state the
// object keeps: which picture (by hit points, animation or count), whether
// it shows at all (a skeleton or mesh hidden while it appears), the
// rotation of a skeleton kept upright, the pulse of its animations, a small
// picture over it (the moss's icon, a dino's thunder warning) and a count.
#pragma once

#include <string>
#include <string_view>

namespace hexpop {

class BoardObject;

struct ObjectLook {
    bool visible = true;
    // Empty: the kind's own picture in the object's colour.
    std::string_view picture;
    // The drawn rotation differs from the node's (an upright skeleton).
    bool ownRotation = false;
    float degrees = 0;
    float scale = 1;
    float alpha = 1;
    // Drawn over the object at `overlayScale` of its size.
    std::string_view overlay;
    float overlayScale = 0.5f;
    // A count drawn on the object.
    std::string_view text;
};

ObjectLook LookOfObject(const BoardObject& obj);

}  // namespace hexpop
