/*
 * Turns screen units into output pixels: SetScreen derives the safe area and the unit, and Place
 * scales boxes by that unit, so SetScreen comes first when the output changes.
 */
#include "ui/UILayout.h"

#include <algorithm>

namespace hexpop {

void UILayout::SetScreen(float width, float height, float insetTop, float insetBottom, float insetLeft,
                         float insetRight) {
    // Floors of one pixel keep the unit above zero.
    m_Width = std::max(width, 1.0f);
    m_Height = std::max(height, 1.0f);
    m_Safe = {insetLeft, insetTop, std::max(m_Width - insetLeft - insetRight, 1.0f),
              std::max(m_Height - insetTop - insetBottom, 1.0f)};
    m_Unit = std::min(m_Safe.w / kReferenceWidth, m_Safe.h / kReferenceHeight);
}

UIBox UILayout::Place(const UIRect& rect, const UIBox& parent) const {
    // With a unit of 0.5, size -40 in a parent 360 wide gives 340; the floor stops a negative
    // width.
    const float w = rect.size.x > 0 ? rect.size.x * m_Unit : std::max(parent.w + rect.size.x * m_Unit, 0.0f);
    const float h = rect.size.y > 0 ? rect.size.y * m_Unit : std::max(parent.h + rect.size.y * m_Unit, 0.0f);
    const float cx = parent.x + rect.anchor.x * parent.w + rect.offset.x * m_Unit;
    const float cy = parent.y + rect.anchor.y * parent.h + rect.offset.y * m_Unit;
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

}  // namespace hexpop
