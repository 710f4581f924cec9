// A constant spin: every frame the node turns about the axis pointing away
// from the viewer by `speed` × the frame time (degrees; positive is
// counter-clockwise on screen, as every rotation of the scene), keeping
// the frame awake while it turns.
#pragma once

#include <string>

#include "platform/Node.h"
#include "platform/Scene.h"

namespace hexpop {

class SelfRotate : public Node {
public:
    explicit SelfRotate(Scene& scene, std::string name = "SelfRotate") : Node(scene, std::move(name)) {}

    void Update(float deltaTime) override {
        SetLocalRotation(LocalRotation() + speed * deltaTime);
        if (speed != 0) GetScene().KeepAwake(deltaTime);
    }

    float speed = 180;  // degrees per second
};

}  // namespace hexpop
