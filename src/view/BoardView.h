// The field: the backdrop (the gradient's rows, its bubbles and the side
// walls, which change only with the output's size and the camera's scale;
// assets/art/Backdrop), the bottom wall of
// a rotating level, and the board's objects in drawing order (sprite order,
// then their place among the board's children), each as its kind's look
// describes it, with its overlay and its count.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "assets/art/Backdrop.h"
#include "assets/art/PictureId.h"
#include "view/looks/KindLook.h"
#include "view/looks/LookCatalogue.h"

namespace hexpop {

class BoardObject;
class PictureCache;
class ViewFrame;

class BoardView {
public:
    explicit BoardView(PictureCache& names);

    void AddBackdrop(ViewFrame& frame);
    void AddBottomWall(ViewFrame& frame) const;
    void AddObjects(ViewFrame& frame);

    // The kinds' own pictures (other parts draw kinds too).
    const KindPictures& Kinds() const { return m_Kinds; }

private:
    void AddObject(ViewFrame& frame, const BoardObject& obj);

    PictureCache& m_Names;
    KindPictures m_Kinds;
    LookCatalogue m_Looks;
    // A band per colour of the gradient's rows, a fill per colour of a
    // wall's columns and per row of its joints: a few hundred at most.
    static constexpr std::size_t kBandsReserved = 512;

    PictureId m_Wall;
    std::vector<BackdropBand> m_Bands;
    std::vector<BackdropFill> m_Walls;
    int m_BandsHeight = -1;
    std::vector<std::pair<int64_t, const BoardObject*>> m_Sorted;
};

}  // namespace hexpop
