#include "board/AreaEffects.h"

#include <algorithm>
#include <array>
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

// The occupied cells a scan of cells visits, written into `out`.
template <class F>
void Occupied(Board& b, std::vector<Tile*>& out, F&& scan) {
    out.clear();
    scan([&](Tile& t) {
        if (b.IsOccupied(t)) out.push_back(&t);
    });
}

}  // namespace

// A scratch list of cells for one effect. Effects chain into each other
// depth first, so each level of the chain takes a list of its own; the
// lists are kept, so a chain allocates nothing once they have grown.
class AreaEffects::ScratchCells {
public:
    explicit ScratchCells(AreaEffects& owner) : m_Owner(owner) {
        if (owner.m_Scratch.size() <= owner.m_ScratchDepth) owner.m_Scratch.emplace_back();
        m_List = &owner.m_Scratch[owner.m_ScratchDepth++];
        m_List->clear();
    }
    ~ScratchCells() { --m_Owner.m_ScratchDepth; }
    ScratchCells(const ScratchCells&) = delete;
    ScratchCells& operator=(const ScratchCells&) = delete;
    std::vector<Tile*>& operator*() { return *m_List; }
    std::vector<Tile*>* operator->() { return m_List; }

private:
    AreaEffects& m_Owner;
    std::vector<Tile*>* m_List;
};

// The rule every destroying area follows for a covered cell: a special sets
// off its own effect at once (depth first), a rotating dino is passed over,
// anything else is destroyed; all at the cell's delay, measured from the
// special's cell.
void AreaEffects::HitCovered(Tile& covered, const Tile& centre, float delay) {
    if (!m_Board.IsOccupied(covered)) return;
    const float d = delay + Board::CalculateTimeDelay(covered.Position, centre.Position);
    const OBJECT_ID kind = covered.BoardObject->m_Id;
    if (IsAOE(kind)) DestroyAOE(kind, covered, d);
    else if (!IsObjectEnternal(kind)) m_Board.ExplodeTile(covered, d);
    float& maxDelay = m_Board.perShot.maxDelay;
    maxDelay = std::max(maxDelay, d);
}

void AreaEffects::AOEBombThree(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    ForEachCellInArea(m_Board, HEX_RADIUS_1, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void AreaEffects::AOEBombFive(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    ForEachCellInArea(m_Board, HEX_RADIUS_2, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void AreaEffects::AOELighting(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    ForEachCellInRow(m_Board, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

void AreaEffects::AOEBoomerang(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    ForEachCellAbove(m_Board, tile.X, tile.Y, [&](Tile& c) { HitCovered(c, tile, delay); });
}

// Meteors fall on every cell in view of `color`, each after its own short
// stagger; covered specials only receive the destroy-cell operation.
void AreaEffects::MeteorShower(OBJECT_COLOR color, float delay) {
    ScratchCells cells(*this);
    ForEachInView(m_Board, [&](Tile& t) {
        if (m_Board.IsOccupied(t) && t.BoardObject->m_Color == color) cells->push_back(&t);
    });
    float& maxDelay = m_Board.perShot.maxDelay;
    for (Tile* t : *cells) {
        if (!m_Board.IsOccupied(*t)) continue;
        const float r = Random::Current().Range(kMeteorStaggerMin, kMeteorStaggerMax);
        if (auto* line = dynamic_cast<MeteorLine*>(Effect::Spawn(EFFECT_ID::METEOR_LINE, m_Board.Position())))
            line->Fly(*t, delay + r);
        m_Board.ExplodeTile(*t, delay + kMeteorTravel + r);
        maxDelay = std::max(maxDelay, delay + kMeteorTravel + r);
    }
}

void AreaEffects::AOEMeteor(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    const OBJECT_COLOR rootColor = m_Board.perShot.rootColor;
    if (rootColor != OBJECT_COLOR::NONE) MeteorShower(rootColor, delay);
}

void AreaEffects::AOEMeteorBP(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    // The colour is read once the meteor's own cell is empty.
    const OBJECT_COLOR color = m_Board.GetNearbyColor(tile);
    if (color != OBJECT_COLOR::NONE) MeteorShower(color, delay);
}

void AreaEffects::AOERainbowThree(Tile& tile, float delay) {
    const OBJECT_COLOR rootColor = m_Board.perShot.rootColor;
    if (rootColor == OBJECT_COLOR::NONE) {
        m_Board.ExplodeTile(tile, delay);
        return;
    }
    m_Board.SwapObject(tile, OBJECT_ID::BUBBLE, rootColor, delay);
    ForEachCellInArea(m_Board, HEX_RADIUS_1, tile.X, tile.Y, [&](Tile& c) {
        if (!m_Board.IsOccupied(c)) return;
        const float d = delay + Board::CalculateTimeDelay(c.Position, tile.Position);
        const BoardObject& obj = *c.BoardObject;
        if (IsEatByRainbow(obj.m_Id) && obj.m_Color != rootColor) {
            m_Board.StartSequence(coSpawnRainbowEfect(d, &c));
            const OBJECT_ID into = obj.m_Id == OBJECT_ID::BUBBLE_PLANE ? OBJECT_ID::BUBBLE_PLANE : OBJECT_ID::BUBBLE;
            m_Board.SwapObject(c, into, rootColor, d);
        } else if (obj.m_Id == OBJECT_ID::RAINBOW_THREE) {
            m_Board.StartSequence(coSpawnRainbowEfect(d, &c));
            AOERainbowThree(c, d);
        }
        float& maxDelay = m_Board.perShot.maxDelay;
        maxDelay = std::max(maxDelay, d);
    });
}

Sequence AreaEffects::coSpawnRainbowEfect(float delay, const Tile* t) {
    if (delay > 0) co_await WaitForSeconds(delay);
    SoundPlayer::Play(SoundName::Transform);
    Effect::Spawn(EFFECT_ID::RAINBOW_EXPLODE, Vec3{t->Position, 0.0f});
}

// Up to three fire-flies leave the special's cell for random cells in view;
// what they reach goes 1.2 s after the special fires.
void AreaEffects::FireFlies(const Tile& from, float delay) {
    ScratchCells cells(*this);
    ForEachInView(m_Board, [&](Tile& t) {
        if (m_Board.IsOccupied(t) && !IsObjectEnternal(t.BoardObject->m_Id)) cells->push_back(&t);
    });
    const int picks = std::min(static_cast<int>(cells->size()), kFireFlyPicks);
    for (int i = 0; i < picks; ++i) {
        const int32_t index = Random::Current().Range(0, static_cast<int32_t>(cells->size()));
        Tile& target = *(*cells)[static_cast<std::size_t>(index)];
        cells->erase(cells->begin() + index);
        if (!m_Board.IsOccupied(target)) continue;
        if (auto* fly = dynamic_cast<FireFlyBubbleFly*>(
                Effect::Spawn(EFFECT_ID::FIRE_FLY_BUBBLE_FLY, Vec3{from.Position, 0.0f})))
            fly->Fly(target, delay, true);
        const OBJECT_ID kind = target.BoardObject->m_Id;
        const float d = delay + kFireFlyTravel;
        if (IsAOE(kind)) DestroyAOE(kind, target, d);
        else if (!IsObjectEnternal(kind)) m_Board.ExplodeTile(target, d);
        float& maxDelay = m_Board.perShot.maxDelay;
        maxDelay = std::max(maxDelay, d);
    }
}

void AreaEffects::AOEFireFlyBubble(Tile& tile, float delay) {
    m_Board.ExplodeTile(tile, delay);
    FireFlies(tile, delay);
}

void AreaEffects::AOEPlaneBubble(Tile& tile, float delay) {
    // The plane is popped directly, not through ExplodeTile, which would
    // send it back here.
    if (!m_Board.IsOccupied(tile)) return;
    tile.BoardObject->Explode(delay);
    tile.BoardObject = nullptr;
    FireFlies(tile, delay);
}

// The cells below `tile` a cloud can strike, above `rowLimit`.
NearCells AreaEffects::CellsBelow(const Tile& tile, int32_t rowLimit) {
    NearCells out;
    for (CellXY c : hexpop::CellsBelow(tile.X, tile.Y, m_Board.ColumnsInUse(), rowLimit))
        out.Add(&m_Board.At(c.X, c.Y));
    return out;
}

void AreaEffects::AOEThunderCloud(Tile& tile, float delay) {
    const NearCells candidates = CellsBelow(tile, m_Board.GridHeight());
    if (candidates.count == 0) return;
    Tile& struck = *candidates.cells[static_cast<std::size_t>(Random::Current().Range(0, candidates.count))];
    if (!m_Board.IsOccupied(struck)) return;
    const OBJECT_ID kind = struck.BoardObject->m_Id;
    if (!IsThunderCloudCanLan(kind)) return;
    if (IsLoseIfDestroy(kind)) m_Board.perLevel.forceLose = true;
    // The swap clears the rest of a multi-cell object's footprint, so no
    // cell keeps referring to the object the cloud replaced.
    m_Board.SwapObject(struck, OBJECT_ID::THUNDER_CLOUD, OBJECT_COLOR::NONE, delay);
}

void AreaEffects::IsNearbyOrder(const Tile& tile) {
    std::vector<Tile*>& warned = m_Board.perLevel.m_WarningOrders;
    for (Tile* below : CellsBelow(tile, m_Board.RowsInUse())) {
        if (!m_Board.IsOccupied(*below) || !IsOrder(below->BoardObject->m_Id)) continue;
        const BoardObject* dino = below->BoardObject;
        const bool listed =
            std::any_of(warned.begin(), warned.end(), [dino](const Tile* t) { return t && t->BoardObject == dino; });
        if (!listed) warned.push_back(below);
    }
}

void AreaEffects::DestroyAOE(OBJECT_ID kind, Tile& tile, float delay) {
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

void AreaEffects::GetFutureAOEBombFive(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(m_Board, out, [&](auto&& f) { ForEachCellInArea(m_Board, HEX_RADIUS_2, tile.X, tile.Y, f); });
}

void AreaEffects::GetFutureAOELighting(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(m_Board, out, [&](auto&& f) { ForEachCellInRow(m_Board, tile.Y, f); });
}

void AreaEffects::GetFutureAOEBoomerang(const Tile& tile, std::vector<Tile*>& out) {
    Occupied(m_Board, out, [&](auto&& f) { ForEachCellAbove(m_Board, tile.X, tile.Y, f); });
}

void AreaEffects::GetFutureAOEMeteor(const Tile& tile, std::vector<Tile*>& out) {
    out.clear();
    const OBJECT_COLOR color = m_Board.GetNearbyColor(tile);
    if (color == OBJECT_COLOR::NONE) return;
    ForEachInView(m_Board, [&](Tile& t) {
        if (m_Board.IsOccupied(t) && t.BoardObject->m_Color == color) out.push_back(&t);
    });
}

void AreaEffects::GetFutureAOE(OBJECT_ID kind, const Tile& tile, std::vector<Tile*>& out) {
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE: GetFutureAOEBombFive(tile, out); break;
        case OBJECT_ID::LIGHTING: GetFutureAOELighting(tile, out); break;
        case OBJECT_ID::BOOMERANG: GetFutureAOEBoomerang(tile, out); break;
        case OBJECT_ID::METEOR: GetFutureAOEMeteor(tile, out); break;
        default: out.clear(); break;
    }
}

}  // namespace hexpop
