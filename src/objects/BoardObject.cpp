#include "objects/BoardObject.h"

#include <utility>

namespace hexpop {

BoardObject::BoardObject(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

void BoardObject::Setup(OBJECT_ID id, OBJECT_COLOR color, int32_t x, int32_t y) {
    m_Id = id;
    m_Color = color;
    m_X = x;
    m_Y = y;
}

void BoardObject::Init() {
    SetLocalScale(1.0f);
    m_Destroyed = false;
}

}  // namespace hexpop
