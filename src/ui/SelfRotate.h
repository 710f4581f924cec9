// A constant spin: every frame the node turns about the axis pointing away
// from the viewer by `speed` × the frame time (degrees; positive is
// counter-clockwise on screen, as every rotation of the scene).
#pragma once

#include <string>

#include "platform/Node.h"

namespace hexpop {

class SelfRotate : public Node {
public:
    explicit SelfRotate(Scene& scene, std::string name = "SelfRotate") : Node(scene, std::move(name)) {}

    void Update(float deltaTime) override { SetLocalRotation(LocalRotation() + speed * deltaTime); }

    float speed = 180;  // degrees per second
};

}  // namespace hexpop
