/*
 * Sets up a board object without a sprite: the constructor builds the player on a clip table from
 * the scene, and ClearPose empties its tracks before restoring the setup pose.
 */
#include "objects/SkeletonObject.h"

#include <memory>
#include <utility>

#include "platform/Scene.h"

namespace hexpop {

SkeletonObject::SkeletonObject(Scene& scene, std::string name, std::initializer_list<AnimationLength> animations)
    : BoardObject(scene, std::move(name)) {
    m_HasSprite = false;
    m_Animation = std::make_unique<AnimationPlayer>(scene.SharedClips({animations.begin(), animations.size()}));
}

void SkeletonObject::ClearPose() {
    m_Animation->ClearTracks();
    m_Animation->SetToSetupPose();
}

}  // namespace hexpop
