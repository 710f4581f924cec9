// Base of the kinds drawn by a named-animation skeleton instead of a
// sprite: the dinos, moss, the two-hit balloon, thunder clouds, torpedoes.
//
// The object has no main picture (m_HasSprite false) and an animation
// player that knows how long each of the kind's animations lasts, so a
// queued animation follows one played once when it ends; the objects of
// one kind share the table of those lengths. A new placement
// starts from the setup pose with empty tracks (ClearPose), so nothing of
// the last placement shows.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "objects/BoardObject.h"
#include "platform/Animation.h"

namespace hexpop {

class SkeletonObject : public BoardObject {
protected:
    using AnimationLength = AnimationClips::Length;

    // Animations with an empty name are skipped.
    SkeletonObject(Scene& scene, std::string name, std::initializer_list<AnimationLength> animations);

    // Empty tracks, setup pose.
    void ClearPose();
};

}  // namespace hexpop
