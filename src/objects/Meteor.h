// The meteor (METEOR): when it fires, the board sends meteors at every
// object in view of the shot's colour. The object shows the meteor and its
// own explosion.
// Pooled as "METEOR" and, for landed shots, as "METEOR_BP": an instance
// built under the name "METEOR_BP" shows the shot's picture, while the
// object always carries kind METEOR.
#pragma once

#include <string>

#include "objects/BoardObject.h"

namespace hexpop {

class Meteor : public BoardObject {
public:
    explicit Meteor(Scene& scene, std::string name = "METEOR");

    void Init() override;
    void UpdateSprite() override;
    // Meteor and METEOR_EXPLODE at the object.
    void EffectExplode() override;

private:
    const char* m_Picture;
};

}  // namespace hexpop
