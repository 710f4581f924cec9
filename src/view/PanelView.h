// The targets panel along the top: its bar (faded with the shooter's top
// bar alpha), the level, the target's picture and count, the moves left,
// the score with its bar and the three star marks. The count and the
// score pop (grow for a moment) whenever the panel starts a pop.
#pragma once

#include <array>
#include <cstdint>

#include "assets/art/PictureId.h"

namespace hexpop {

class ViewFrame;

class PanelView {
public:
    PanelView();

    void Add(ViewFrame& frame);

private:
    struct Pop {
        int32_t seen = 0;
        double start = -10;
    };
    // The scale of a pop: 1, growing and back over a short while after
    // the panel's count of pops changes.
    static float PopScale(int32_t pops, Pop& pop, double now);
    void AddScore(ViewFrame& frame, float top, float right);

    PictureId m_TopBar, m_Star, m_StarEmpty;
    std::array<PictureId, 4> m_OrderPictures;
    Pop m_ScorePop, m_OrderPop;
};

}  // namespace hexpop
