// 2-D geometry queries and ballistic bodies. (Filled in by the physics module.)
#pragma once

namespace hexpop {

class Scene;

class Physics2D {
public:
    explicit Physics2D(Scene& scene) : m_Scene(scene) {}
    void Step(float /*fixedDt*/) {}

private:
    Scene& m_Scene;
};

}  // namespace hexpop
