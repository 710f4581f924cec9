// The aiming guide and the landing preview while the player aims: the
// glow of a special shot's area, the landing cell's marker and the cells a
// special shot would reach, the dotted path with its wall bounce (dots
// flowing along it, none over the loaded bubble) and the pulsing bounce
// and end marks.
#pragma once

#include "assets/art/PictureId.h"

namespace hexpop {

class ViewFrame;
struct PreviewLine;
struct PreviewMark;

class AimView {
public:
    AimView();

    void Add(ViewFrame& frame);

private:
    // Dots from `clear` world units along the line on; `shownSince` is when
    // the line appeared (negative while hidden).
    void AddLine(ViewFrame& frame, const PreviewLine& line, double& shownSince, float clear) const;
    void AddMark(ViewFrame& frame, const PreviewMark& mark, float size) const;

    PictureId m_Glow, m_Landing, m_Future, m_Dot, m_Bounce;
    double m_Line1Since = -1, m_Line2Since = -1;
};

}  // namespace hexpop
