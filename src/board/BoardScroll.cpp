// Board scrolling: after a shot's falls the empty rows at the bottom of the
// field are dropped from the rows in use and the camera scrolls to the goal
// for what is left. The rotating field never scrolls.
#include "board/Board.h"
#include "board/CameraScaler.h"

namespace hexpop {

void Board::ScrollCamera() {
    if (gameMode == GAME_MODE::DINO_ROTATE || !cameraScaler) return;
    const float goal = IsNeedHideTop()
                           ? cameraStartPos - offsetY * static_cast<float>(boardHeightAvailable - boardHeightViewSize)
                           : cameraStartPos - cameraScaler->screenOffset * 0.5f;
    cameraScaler->ScroolTo(goal);
}

// Counts the rows without any object from the lowest row in use upwards
// and drops them; an empty field ends with no rows in use.
void Board::TrimEmptyRows() {
    const int32_t columns = ColumnsInUse();
    int32_t rows = RowsInUse();
    const int32_t before = rows;
    for (; rows > 0; --rows) {
        bool empty = true;
        for (int32_t i = 0; i < columns && empty; ++i) empty = At(i, rows - 1).BoardObject == nullptr;
        if (!empty) break;
    }
    if (rows != before) boardHeightAvailable = rows;
}

// The trim runs inside the caller, before the first wait: what the caller
// does next (the per-shot countdowns) already sees the trimmed rows.
Sequence Board::coWaitScrollCamera(float delay) {
    TrimEmptyRows();
    co_await WaitForSeconds(delay);
    ScrollCamera();
}

void Board::StartWaitScrollCamera(float delay) { StartSequence(coWaitScrollCamera(delay)); }

}  // namespace hexpop
