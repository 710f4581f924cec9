// The targets panel along the top: its bar (faded with the shooter's top
// bar alpha), the level, the target's picture and count, the moves left,
// the score with its bar and the three star marks. The count (with its
// picture) and the score are drawn at the scale of the panel's label nodes,
// which their pops animate.
#pragma once

#include <array>

#include "assets/art/PictureId.h"

namespace hexpop {

class ViewFrame;

class PanelView {
public:
    PanelView();

    void Add(ViewFrame& frame);

private:
    void AddScore(ViewFrame& frame, float top, float right);

    PictureId m_TopBar, m_Star, m_StarEmpty;
    std::array<PictureId, 4> m_OrderPictures;
};

}  // namespace hexpop
