/*
 * Fills in the base description first, then overrides what differs for moss: visibility follows
 * the mesh flag, and an enabled icon with a named picture becomes the overlay. Objects of another
 * class keep the base description.
 */
#include "objects/Moss.h"
#include "view/PictureCache.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

class MossLook final : public KindLook {
public:
    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        KindLook::Describe(obj, context, look);
        const auto* moss = dynamic_cast<const Moss*>(&obj);
        if (!moss) return;
        look.visible = moss->m_MeshShown;
        if (moss->m_IconSprite.enabled && !moss->m_IconSprite.picture.empty())
            look.overlay = context.names.Of(moss->m_IconSprite.picture);
    }
};

}  // namespace

std::unique_ptr<KindLook> MakeMossLook() { return std::make_unique<MossLook>(); }

}  // namespace hexpop
