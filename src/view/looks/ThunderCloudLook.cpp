/*
 * Takes the base description of a board object and, for a thunder cloud, sets its visibility, text
 * and scale.
 */
#include <cmath>

#include "objects/ThunderCloud.h"
#include "view/looks/KindLooks.h"

namespace hexpop {
namespace {

constexpr float kBloomGrow = 0.18f;

class ThunderCloudLook final : public KindLook {
public:
    void Describe(const BoardObject& obj, LookContext& context, ObjectLook& look) const override {
        KindLook::Describe(obj, context, look);
        const auto* cloud = dynamic_cast<const ThunderCloud*>(&obj);
        if (!cloud) return;
        look.visible = cloud->SkeletonShown();
        look.text = cloud->m_Text;
        if (obj.m_Animation && obj.m_Animation->CurrentAnimation(0) == "bloom1")
            look.scale = 1 + kBloomGrow * std::sin(kPi * TrackProgress(*obj.m_Animation));
    }
};

}  // namespace

std::unique_ptr<KindLook> MakeThunderCloudLook() { return std::make_unique<ThunderCloudLook>(); }

}  // namespace hexpop
