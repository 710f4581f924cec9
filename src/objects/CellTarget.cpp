/*
 * Records a cell as coordinates plus a saved position, and chooses between the two at each read.
 */
#include "objects/CellTarget.h"

#include "level/Tile.h"
#include "objects/ObjectField.h"

namespace hexpop {

CellTarget CellTarget::Of(const Tile& tile) {
    CellTarget t;
    t.x = tile.X;
    t.y = tile.Y;
    t.fixed = tile.Position;
    const ObjectField* field = ObjectField::Current();
    t.onBoard = field && field->IsFieldCell(tile);
    return t;
}

Vec2 CellTarget::Position() const {
    const ObjectField* field = ObjectField::Current();
    // With no current field, even a board cell falls back to its saved position.
    return onBoard && field ? field->GetTilePosition(x, y) : fixed;
}

}  // namespace hexpop
