/*
 * Takes visibility from the object's sprite, if it has one, and the picture from its kind and
 * colour.
 */
#include "objects/BoardObject.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

class IconedBubbleLook final : public KindLook {
public:
    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        if (obj.m_HasSprite) look.visible = obj.m_Sprite.enabled;
        // A picture named by the sprite is ignored.
        look.picture = context.kinds.Of(obj.m_Id, obj.m_Color);
    }
};

}  // namespace

std::unique_ptr<KindLook> MakeIconedBubbleLook() { return std::make_unique<IconedBubbleLook>(); }

}  // namespace hexpop
