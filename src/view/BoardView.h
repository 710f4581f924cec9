// The field: the backdrop (the background and the side walls, which change
// only with the output's size and the camera's scale), the bottom wall of
// a rotating level, and the board's objects in drawing order (sprite order,
// then their place among the board's children), each as its kind's look
// describes it, with its overlay and its count.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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

    void AddBackdrop(ViewFrame& frame) const;
    void AddBottomWall(ViewFrame& frame) const;
    void AddObjects(ViewFrame& frame);

    // The kinds' own pictures (other parts draw kinds too).
    const KindPictures& Kinds() const { return m_Kinds; }

private:
    void AddObject(ViewFrame& frame, const BoardObject& obj);

    PictureCache& m_Names;
    KindPictures m_Kinds;
    LookCatalogue m_Looks;
    PictureId m_Background, m_Wall;
    std::vector<std::pair<int64_t, const BoardObject*>> m_Sorted;
};

}  // namespace hexpop
