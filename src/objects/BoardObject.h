// Base of everything that occupies cells of the board: bubbles, dinos,
// bombs, obstacles and the other kinds of OBJECT_ID.
//
// A board object is a pooled scene node taken from the pool named after its
// kind. The board places it with Setup followed by Init and points the cells
// it covers at it; the object records its anchor cell only and never owns a
// cell. Because an instance is reused for many placements, Init resets
// everything that play changes. Each kind derives from this class directly.
#pragma once

#include <cstdint>
#include <string>

#include "core/Enums.h"
#include "platform/Node.h"

namespace hexpop {

class BoardObject : public Node {
public:
    explicit BoardObject(Scene& scene, std::string name = "BoardObject");

    // Records kind, colour and anchor cell for a new placement. Always
    // followed by Init.
    void Setup(OBJECT_ID id, OBJECT_COLOR color, int32_t x, int32_t y);

    // Resets the object for a new placement: unit scale, not destroyed.
    // Kinds call the base first, then reset their own state.
    virtual void Init();

    OBJECT_ID m_Id = OBJECT_ID::NONE;
    OBJECT_COLOR m_Color = OBJECT_COLOR::NONE;
    int32_t m_X = 0;
    int32_t m_Y = 0;
    // Set once the object starts to leave the board; later requests to
    // leave are ignored. (Unrelated to Node::IsDestroyed, which means the
    // node itself is being freed.)
    bool m_Destroyed = false;
};

}  // namespace hexpop
