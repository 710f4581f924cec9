// Tweens of a node's position, scale and rotation. (Filled in by the tween module.)
#pragma once

namespace hexpop {

class Node;
class Scene;

class TweenManager {
public:
    explicit TweenManager(Scene& scene) : m_Scene(scene) {}
    void Advance(float /*dt*/) {}
    void CancelFor(Node& /*node*/) {}

private:
    Scene& m_Scene;
};

}  // namespace hexpop
