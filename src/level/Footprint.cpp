/*
 * Works out the extra cells an object covers from its anchor and the parity of the anchor's row.
 */
#include "level/Footprint.h"

#include "core/Saturating.h"

namespace hexpop {

namespace {

// The six neighbour offsets of a cell in row y, in visiting order.
std::array<CellXY, 6> NeighbourOffsets(int32_t y) {
    // From (4, 3), an odd row, the diagonals are (3, 2) and (3, 4); from (4, 2) they are (5, 1)
    // and (5, 3).
    const int32_t diagonal = IsOddRow(y) ? -1 : 1;
    return {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {diagonal, -1}, {diagonal, 1}}};
}

CellXY Offset(int32_t x, int32_t y, CellXY d) { return {SaturatingAdd(x, d.X), SaturatingAdd(y, d.Y)}; }

}  // namespace

CellList Footprint(OBJECT_ID kind, int32_t x, int32_t y) {
    const std::array<CellXY, 6> offsets = NeighbourOffsets(y);
    const int32_t diagonal = IsOddRow(y) ? -1 : 1;
    CellList list;
    switch (kind) {
        case OBJECT_ID::BUBBLE_HEXA:
        case OBJECT_ID::DINO_BUBBLE_HEXA:
            for (CellXY d : offsets) list.Add(Offset(x, y, d));
            break;
        case OBJECT_ID::BUBBLE_TRIANGLE:
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE:
            list.Add(Offset(x, y, {0, 1}));
            // Anchored on (4, 3), the triangle covers (4, 4) and (3, 4).
            list.Add(Offset(x, y, {diagonal, 1}));
            break;
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER:
            list.Add(Offset(x, y, {0, -1}));
            list.Add(Offset(x, y, {diagonal, -1}));
            break;
        // Other kinds get an empty list.
        default: break;
    }
    return list;
}

}  // namespace hexpop
