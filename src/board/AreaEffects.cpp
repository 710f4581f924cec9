#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "board/Board.h"
#include "board/InView.h"
#include "core/Random.h"
#include "level/HexArea.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/FireFlyBubbleFly.h"
#include "objects/KindSets.h"
#include "objects/MeteorLine.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr float kFireFlyTravel = 1.2f;
constexpr int kFireFlyPicks = 3;
constexpr float kMeteorTravel = 1.0f;
constexpr float kMeteorStaggerMin = 0.1f;
constexpr float kMeteorStaggerMax = 1.0f;

// The hex areas on the board's cells, clamped to the columns and rows in
// use: f(tile) for each cell.
template <std::size_t N, class F>
void ForEachCellInArea(Board& b, const std::array<HexAreaRow, N>& area, int32_t x, int32_t y, F&& f) {
    ForEachInHexArea(area, x, y, b.ColumnsInUse(), b.RowsInUse(), [&](int32_t c, int32_t r) { f(b.At(c, r)); });
}

template <class F>
void ForEachCellAbove(Board& b, int32_t x, int32_t y, F&& f) {
    ForEachAboveInColumn(x, y, b.ColumnsInUse(), b.RowsInUse(), [&](int32_t c, int32_t r) { f(b.At(c, r)); });
}

template <class F>
void ForEachCellInRow(Board& b, int32_t y, F&& f) {
    ForEachInRow(y, b.ColumnsInUse(), b.RowsInUse(), [&](int32_t c, int32_t r) { f(b.At(c, r)); });
}

}  // namespace

// A scratch list of cells for one effect. Effects chain into each other
// depth first, so each level of the chain takes a list of its own; the
// lists are kept, so a chain allocates nothing once they have grown.
class Board::ScratchCells {
public:
    explicit ScratchCells(Board& b) : m_Board(b) {
        if (b.m_Scratch.size() <= b.m_ScratchDepth) b.m_Scratch.emplace_back();
        m_List = &b.m_Scratch[b.m_ScratchDepth++];
        m_List->clear();
    }
    ~ScratchCells() { --m_Board.m_ScratchDepth; }
    ScratchCells(const ScratchCells&) = delete;
    ScratchCells& operator=(const ScratchCells&) = delete;
    std::vector<Tile*>& operator*() { return *m_List; }
    std::vector<Tile*>* operator->() { return m_List; }

private:
    Board& m_Board;
    std::vector<Tile*>* m_List;
};

// The rule every destroying area follows for a covered cell: a special sets
// off its own effect at once (depth first), a rotating dino is passed over,
// anything else is destroyed; all at the cell's delay, measured from the
// special's cell.
void Board::HitCovered(Tile& covered, const Tile& centre, float delay) {
    if (!IsOccupied(covered)) return;
    const float d = delay + CalculateTimeDelay(covered.Position, centre.Position);
    const OBJECT_ID kind = covered.BoardObject->m_Id;
    if (IsAOE(kind)) DestroyAOE(kind, covered, d);
    else if (!IsObjectEnternal(kind)) ExplodeTile(covered, d);
    maxDelay = std::max(maxDelay, d);
}

void Board::AOEBombThree(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    ForEachCellInArea(*this, HEX_RADIUS_1, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void Board::AOEBombFive(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    ForEachCellInArea(*this, HEX_RADIUS_2, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void Board::AOELighting(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    ForEachCellInRow(*this, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void Board::AOEBoomerang(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    ForEachCellAbove(*this, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

// Meteors fall on every cell in view of `color`, each after its own short
// stagger; covered specials only receive the destroy-cell operation.
void Board::MeteorShower(OBJECT_COLOR color, float delay) {
    ScratchCells cells(*this);
    ForEachInView(*this, [&](Tile& t) {
        if (IsOccupied(t) && t.BoardObject->m_Color == color) cells->push_back(&t);
    });
    for (Tile* t : *cells) {
        if (!IsOccupied(*t)) continue;
        const float r = Random::Current().Range(kMeteorStaggerMin, kMeteorStaggerMax);
        if (auto* line = dynamic_cast<MeteorLine*>(Effect::Spawn(EFFECT_ID::METEOR_LINE, Position())))
            line->Fly(*t, delay + r);
        ExplodeTile(*t, delay + kMeteorTravel + r);
        maxDelay = std::max(maxDelay, delay + kMeteorTravel + r);
    }
}

void Board::AOEMeteor(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    if (rootColor != OBJECT_COLOR::NONE) MeteorShower(rootColor, delay);
}

void Board::AOEMeteorBP(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    // The colour is read once the meteor's own cell is empty.
    const OBJECT_COLOR color = GetNearbyColor(tile);
    if (color != OBJECT_COLOR::NONE) MeteorShower(color, delay);
}

void Board::AOERainbowThree(Tile& tile, float delay) {
    if (rootColor == OBJECT_COLOR::NONE) {
        ExplodeTile(tile, delay);
        return;
    }
    SwapObject(tile, OBJECT_ID::BUBBLE, rootColor, delay);
    ForEachCellInArea(*this, HEX_RADIUS_1, tile.X, tile.Y, [&](Tile& c) {
        if (!IsOccupied(c)) return;
        const float d = delay + CalculateTimeDelay(c.Position, tile.Position);
        const BoardObject& obj = *c.BoardObject;
        if (IsEatByRainbow(obj.m_Id) && obj.m_Color != rootColor) {
            StartSequence(coSpawnRainbowEfect(d, &c));
            SwapObject(c, obj.m_Id == OBJECT_ID::BUBBLE_PLANE ? OBJECT_ID::BUBBLE_PLANE : OBJECT_ID::BUBBLE, rootColor,
                       d);
        } else if (obj.m_Id == OBJECT_ID::RAINBOW_THREE) {
            StartSequence(coSpawnRainbowEfect(d, &c));
            AOERainbowThree(c, d);
        }
        maxDelay = std::max(maxDelay, d);
    });
}

Sequence Board::coSpawnRainbowEfect(float delay, const Tile* t) {
    if (delay > 0) co_await WaitForSeconds(delay);
    SoundPlayer::Play(SoundName::Transform);
    Effect::Spawn(EFFECT_ID::RAINBOW_EXPLODE, Vec3{t->Position, 0.0f});
}

// Up to three fire-flies leave the special's cell for random cells in view;
// what they reach goes 1.2 s after the special fires.
void Board::FireFlies(const Tile& from, float delay) {
    ScratchCells cells(*this);
    ForEachInView(*this, [&](Tile& t) {
        if (IsOccupied(t) && !IsObjectEnternal(t.BoardObject->m_Id)) cells->push_back(&t);
    });
    const int picks = std::min(static_cast<int>(cells->size()), kFireFlyPicks);
    for (int i = 0; i < picks; ++i) {
        const int32_t index = Random::Current().Range(0, static_cast<int32_t>(cells->size()));
        Tile& target = *(*cells)[static_cast<std::size_t>(index)];
        cells->erase(cells->begin() + index);
        if (!IsOccupied(target)) continue;
        if (auto* fly = dynamic_cast<FireFlyBubbleFly*>(
                Effect::Spawn(EFFECT_ID::FIRE_FLY_BUBBLE_FLY, Vec3{from.Position, 0.0f})))
            fly->Fly(target, delay, true);
        const OBJECT_ID kind = target.BoardObject->m_Id;
        const float d = delay + kFireFlyTravel;
        if (IsAOE(kind)) DestroyAOE(kind, target, d);
        else if (!IsObjectEnternal(kind)) ExplodeTile(target, d);
        maxDelay = std::max(maxDelay, d);
    }
}

void Board::AOEFireFlyBubble(Tile& tile, float delay) {
    ExplodeTile(tile, delay);
    FireFlies(tile, delay);
}

void Board::AOEPlaneBubble(Tile& tile, float delay) {
    // The plane is popped directly, not through ExplodeTile, which would
    // send it back here.
    if (!IsOccupied(tile)) return;
    tile.BoardObject->Explode(delay);
    tile.BoardObject = nullptr;
    FireFlies(tile, delay);
}

// The cells below `tile` a cloud can strike, above `rowLimit`.
Board::NearCells Board::CellsBelow(const Tile& tile, int32_t rowLimit) {
    NearCells out;
    for (CellXY c : hexpop::CellsBelow(tile.X, tile.Y, ColumnsInUse(), rowLimit))
        out.cells[static_cast<std::size_t>(out.count++)] = &At(c.X, c.Y);
    return out;
}

void Board::AOEThunderCloud(Tile& tile, float delay) {
    const NearCells candidates = CellsBelow(tile, GridHeight());
    if (candidates.count == 0) return;
    Tile& struck = *candidates.cells[static_cast<std::size_t>(Random::Current().Range(0, candidates.count))];
    if (!IsOccupied(struck)) return;
    const OBJECT_ID kind = struck.BoardObject->m_Id;
    if (!IsThunderCloudCanLan(kind)) return;
    if (IsLoseIfDestroy(kind)) forceLose = true;
    // The swap clears the rest of a multi-cell object's footprint, so no
    // cell keeps referring to the object the cloud replaced.
    SwapObject(struck, OBJECT_ID::THUNDER_CLOUD, OBJECT_COLOR::NONE, delay);
}

void Board::IsNearbyOrder(const Tile& tile) {
    for (Tile* below : CellsBelow(tile, RowsInUse())) {
        if (!IsOccupied(*below) || !IsOrder(below->BoardObject->m_Id)) continue;
        const BoardObject* dino = below->BoardObject;
        const bool listed = std::any_of(m_WarningOrders.begin(), m_WarningOrders.end(),
                                        [dino](const Tile* t) { return t && t->BoardObject == dino; });
        if (!listed) m_WarningOrders.push_back(below);
    }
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

// ---- Previews ----

namespace {

template <class F>
auto Occupied(Board& b, std::vector<Tile*>& out, F&& scan) {
    out.clear();
    scan([&](Tile& t) {
        if (b.IsOccupied(t)) out.push_back(&t);
    });
}

}  // namespace

void Board::GetFutureAOEBombFive(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(*this, out, [&](auto&& f) { ForEachCellInArea(*this, HEX_RADIUS_2, tile.X, tile.Y, f); });
}

void Board::GetFutureAOELighting(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(*this, out, [&](auto&& f) { ForEachCellInRow(*this, tile.Y, f); });
}

void Board::GetFutureAOEBoomerang(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(*this, out, [&](auto&& f) { ForEachCellAbove(*this, tile.X, tile.Y, f); });
}

void Board::GetFutureAOEMeteor(const Tile& tile, std::vector<Tile*>& out) {
    out.clear();
    const OBJECT_COLOR color = GetNearbyColor(tile);
    if (color == OBJECT_COLOR::NONE) return;
    ForEachInView(*this, [&](Tile& t) {
        if (IsOccupied(t) && t.BoardObject->m_Color == color) out.push_back(&t);
    });
}

void Board::GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) {
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE: GetFutureAOEBombFive(tile, out); break;
        case OBJECT_ID::LIGHTING: GetFutureAOELighting(tile, out); break;
        case OBJECT_ID::BOOMERANG: GetFutureAOEBoomerang(tile, out); break;
        case OBJECT_ID::METEOR: GetFutureAOEMeteor(tile, out); break;
        default: out.clear(); break;
    }
}

}  // namespace hexpop
