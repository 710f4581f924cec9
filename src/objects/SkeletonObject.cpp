#include "objects/SkeletonObject.h"

#include <memory>
#include <utility>

namespace hexpop {

SkeletonObject::SkeletonObject(Scene& scene, std::string name, std::initializer_list<AnimationLength> animations)
    : BoardObject(scene, std::move(name)) {
    m_HasSprite = false;
    m_Animation = std::make_unique<AnimationPlayer>();
    for (const AnimationLength& a : animations)
        if (!a.name.empty()) m_Animation->SetDuration(a.name, a.seconds);
}

void SkeletonObject::ClearPose() {
    m_Animation->ClearTracks();
    m_Animation->SetToSetupPose();
}

}  // namespace hexpop
