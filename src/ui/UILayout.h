// Layout of the UI shell in screen units anchored to the safe area.
//
// The safe area is the part of the output the player can see and touch
// (the whole output unless the device cuts corners). One screen unit is
// min(safe width / 720, safe height / 1280) pixels, so a layout made for a
// 720 × 1280 portrait screen keeps its proportions at any size and aspect.
// A control's rectangle (UIRect) is placed in its parent's box: its centre
// lies at the anchor (fractions of the parent's box, 0,0 its top left) moved
// by `offset` units (y down); an axis of `size` that is zero or less
// stretches to the parent's extent plus that many units. Boxes are output
// pixels with y down, like the draw list.
#pragma once

#include "platform/Vec.h"

namespace hexpop {

struct UIBox {
    float x = 0, y = 0, w = 0, h = 0;
    Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    // The box scaled by `s` about `pivot`.
    UIBox ScaledAbout(Vec2 pivot, float s) const {
        return {pivot.x + (x - pivot.x) * s, pivot.y + (y - pivot.y) * s, w * s, h * s};
    }
};

struct UIRect {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size;
};

class UILayout {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    // An output of width × height pixels with the safe area inset by the
    // given pixels.
    void SetScreen(float width, float height, float insetTop = 0, float insetBottom = 0, float insetLeft = 0,
                   float insetRight = 0);

    float ScreenWidth() const { return m_Width; }
    float ScreenHeight() const { return m_Height; }
    const UIBox& SafeArea() const { return m_Safe; }
    float Unit() const { return m_Unit; }
    UIBox Place(const UIRect& rect, const UIBox& parent) const;

private:
    float m_Width = kReferenceWidth, m_Height = kReferenceHeight;
    UIBox m_Safe{0, 0, kReferenceWidth, kReferenceHeight};
    float m_Unit = 1;
};

}  // namespace hexpop
