/*
 * Takes the base description and, for a torpedo, sets visibility from its skeleton and the text
 * from its animation's skin; without an animation the base's text stays.
 */
#include "objects/Torpedo.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

class TorpedoLook final : public KindLook {
public:
    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        KindLook::Describe(obj, context, look);
        const auto* torpedo = dynamic_cast<const Torpedo*>(&obj);
        if (!torpedo) return;
        look.visible = torpedo->SkeletonShown();
        if (obj.m_Animation) look.text = obj.m_Animation->Skin();
    }
};

}  // namespace

std::unique_ptr<KindLook> MakeTorpedoLook() { return std::make_unique<TorpedoLook>(); }

}  // namespace hexpop
