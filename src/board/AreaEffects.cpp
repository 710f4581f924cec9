#include <vector>

#include "board/Board.h"
#include "objects/BoardObject.h"

namespace hexpop {

void Board::AOEBombFive(Tile& tile, float delay) {
    // The radius-2 area arrives with the specials; the bomb pops itself.
    ExplodeTile(tile, delay);
}

void Board::AOEBombThree(Tile& tile, float delay) {
    // The radius-1 area arrives with the specials; the bomb pops itself.
    ExplodeTile(tile, delay);
}

void Board::AOELighting(Tile& tile, float delay) {
    // The row sweep arrives with the specials; the lightning pops itself.
    ExplodeTile(tile, delay);
}

void Board::AOEMeteor(Tile& tile, float delay) {
    // The meteor shower arrives with the specials; the meteor pops itself.
    ExplodeTile(tile, delay);
}

void Board::AOEMeteorBP(Tile& tile, float delay) {
    // The shower in the neighbours' colour arrives with the specials.
    ExplodeTile(tile, delay);
}

void Board::AOERainbowThree(Tile& tile, float delay) {
    // The recolouring of the neighbourhood arrives with the specials.
    ExplodeTile(tile, delay);
}

void Board::AOEFireFlyBubble(Tile& tile, float delay) {
    // The three fire-fly flights arrive with the specials.
    ExplodeTile(tile, delay);
}

void Board::AOEBoomerang(Tile& tile, float delay) {
    // The column sweep upwards arrives with the specials.
    ExplodeTile(tile, delay);
}

void Board::AOEPlaneBubble(Tile& tile, float delay) {
    // The plane's flights arrive with the specials. The plane is popped
    // directly, not through ExplodeTile, which would send it back here.
    if (!IsOccupied(tile)) return;
    tile.BoardObject->Explode(delay);
    tile.BoardObject = nullptr;
}

void Board::DestroyAOE(OBJECT_ID kind, Tile& tile, float delay) {
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE: AOEBombFive(tile, delay); break;
        case OBJECT_ID::BOMB_THREE: AOEBombThree(tile, delay); break;
        case OBJECT_ID::LIGHTING: AOELighting(tile, delay); break;
        case OBJECT_ID::METEOR: AOEMeteor(tile, delay); break;
        case OBJECT_ID::RAINBOW_THREE: AOERainbowThree(tile, delay); break;
        case OBJECT_ID::FIRE_FLY_BUBBLE: AOEFireFlyBubble(tile, delay); break;
        case OBJECT_ID::BUBBLE_PLANE: AOEPlaneBubble(tile, delay); break;
        default: break;
    }
}

void Board::GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) {
    out.clear();
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE:
        case OBJECT_ID::LIGHTING:
        case OBJECT_ID::BOOMERANG:
        case OBJECT_ID::METEOR:
            // The previewed areas arrive with the specials; until then the
            // preview marks the landing cell.
            if (Tile* t = TryAt(tile.X, tile.Y)) out.push_back(t);
            break;
        default:
            break;
    }
}

void Board::StartMagnetCollect(float /*delay*/, int32_t /*count*/) {
    // The collection flight arrives with the collectors.
    magnetCount = 0;
}

}  // namespace hexpop
