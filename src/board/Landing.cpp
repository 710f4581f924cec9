#include "board/Landing.h"

#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/Saturating.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/KindCatalogue.h"
#include "objects/TargetsPanel.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

using enum OBJECT_ID;

constexpr float kSnapReach = 1.2f;
constexpr float kMaxForce = 150.0f;
constexpr int32_t kVibrateDistance = 3;

// Landed specials come from shot pools of their own.
OBJECT_ID LandedPoolKind(OBJECT_ID shot) {
    switch (shot) {
        case BOMB_FIVE: return BOMB_FIVE_BP;
        case METEOR: return METEOR_BP;
        case LIGHTING: return LIGHTING_BP;
        default: return shot;
    }
}

}  // namespace

void Landing::Collised(PlayerBubble* playerBubble) {
    if (!playerBubble) return;
    m_Board.perLevel.shootCount = SaturatingAdd(m_Board.perLevel.shootCount, 1);
    m_Board.perShot.maxDelay = 0;
    if (m_Board.hooks) m_Board.hooks->AddPetProgress();

    const Vec3 at = playerBubble->Position();
    const Gun* gun = m_Board.gun;
    const bool lostShot = m_Board.gameMode == GAME_MODE::DINO_ROTATE && gun && at.y < gun->Position().y + 2.0f;
    if (lostShot) {
        Effect::Spawn(EFFECT_ID::EXPLOSIVE, at);
        SimplePool::Despawn(playerBubble);
    } else {
        Tile* snapTile = playerBubble->snapTile;
        const Vec2 velocity = playerBubble->GetVelocity();
        const OBJECT_COLOR color = playerBubble->m_Color;
        const OBJECT_ID id = playerBubble->m_Id;
        const std::string& pool = KindPoolName(LandedPoolKind(id));
        Node* node = SimplePool::Spawn(pool, at);
        auto* go = dynamic_cast<BoardObject*>(node);
        if (node && !go) {
            DebugLog::LogError("Board: pool ", pool, " holds no board objects");
            SimplePool::Despawn(node);
        }
        if (go) go->SetParent(m_Board.bubbleGroup.get(), true);
        SimplePool::Despawn(playerBubble);
        if (go) {
            if (snapTile) Snap(go, snapTile->X, snapTile->Y, id, color, snapTile->Position, velocity);
            else ExplodeUnplaced(go, id, color);
        }
    }
    DecideOutcome();
}

// An object that never enters the grid still needs a placement's reset
// (a reused instance keeps m_Destroyed from its last stay). Its anchor lies
// outside the grid, so it never counts as a top-row ruby.
void Landing::ExplodeUnplaced(BoardObject* go, OBJECT_ID id, OBJECT_COLOR color) {
    go->Setup(id, color, -1, -1);
    go->Init();
    go->Explode(0);
}

// A pop that comes later than the landing (a bubble eaten by a bat) may
// still complete the target: the decision waits for it.
void Landing::DecideOutcome() {
    if (BoardObject::DelayedPopCount() > 0) {
        m_Board.StartSequence(coDecideAfterPops());
        return;
    }
    Decide();
}

Sequence Landing::coDecideAfterPops() {
    co_await WaitUntil([] { return BoardObject::DelayedPopCount() <= 0; });
    Decide();
}

// The win and lose sounds belong to the sequences the level flow starts.
void Landing::Decide() {
    const TargetsPanel* panel = m_Board.uiOrder;
    LevelHooks* hooks = m_Board.hooks;
    const float maxDelay = m_Board.perShot.maxDelay;
    if (panel && panel->IsOrderCompleted()) {
        FallEverything(maxDelay);
        if (m_Board.gun) m_Board.gun->Reset2();
        if (hooks) {
            hooks->StartWinSequence();
            hooks->ShowResult(true, maxDelay);
            hooks->PlayCharacterAnim("win", true, false);
        }
        return;
    }
    if (panel && panel->MovesLeft() > 0 && !m_Board.perLevel.forceLose) {
        m_Board.GenerateNewPlayerBall();
        return;
    }
    if (m_Board.gun) m_Board.gun->Reset2();
    if (hooks) {
        hooks->ShowResult(false, maxDelay);
        hooks->PlayCharacterAnim("lose", false, false);
        hooks->StartLoseSequence();
    }
}

void Landing::FallEverything(float delay) {
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = 0; j < rows; ++j) m_Board.FallTile(m_Board.At(i, j), delay);
}

// Scans columns from the left and, within a column, rows from the one just
// below the rows in use upwards; the nearest candidate wins, the first met
// on a tie.
Tile* Landing::IsThisPosSnap(Vec2 v) {
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t lowest = std::min(m_Board.boardHeightAvailable, m_Board.GridHeight() - 1);
    Tile* best = nullptr;
    float bestDistance = 0;
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = lowest; j >= 0; --j) {
            if (!IsOddRow(j) && i == m_Board.boardWidth - 1) continue;
            Tile& t = m_Board.board[m_Board.CellIndex(i, j)];
            if (!(std::fabs(t.Position.x - v.x) < kSnapReach && std::fabs(t.Position.y - v.y) < kSnapReach)) continue;
            if (m_Board.IsOccupied(t) && !IsPassThrough(t.BoardObject->m_Id)) continue;
            if (j != 1 && !CheckNearbyLink(t)) continue;
            const float d = Distance(t.Position, v);
            if (!best || d < bestDistance) {
                best = &t;
                bestDistance = d;
            }
        }
    }
    return best;
}

void Landing::Snap(BoardObject* go, int32_t x, int32_t y, OBJECT_ID id, OBJECT_COLOR color, Vec2 pos, Vec2 velocity) {
    if (!go) return;
    if (!m_Board.InGrid(x, y)) {
        // The grid has no room for this landing: the object pops where it is.
        DebugLog::LogWarning("Board: landing at (", x, ", ", y, ") is outside the grid; the shot pops");
        ExplodeUnplaced(go, id, color);
        return;
    }
    Effect::Spawn(EFFECT_ID::BUBBLE_IMPACT, go->Position());

    Tile& cell = m_Board.At(x, y);
    // An object the shot passes through and did not touch on its way
    // leaves with the landing instead of being lost under the new object.
    if (cell.BoardObject && cell.BoardObject != go && m_Board.IsOccupied(cell)) cell.BoardObject->Explode(0);
    cell.BoardObject = go;
    go->Setup(id, color, x, y);
    go->Init();

    std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    if (m_Board.gameMode == GAME_MODE::DINO_ROTATE) {
        if (Tile* centre = m_Board.TryAt(Board::ROTATE_CENTER_X, Board::ROTATE_CENTER_Y)) {
            found.clear();
            found.push_back(centre);
            m_Board.CheckLink(*centre);
            if (std::find(found.begin(), found.end(), &cell) != found.end())
                m_Board.bubbleGroup->Push(GetForce(pos, velocity));
        }
    }

    found.clear();
    found.push_back(&cell);
    if (id == BUBBLE) m_Board.CheckMatch(cell);
    m_Board.CheckNearby(cell, m_Nearby);

    if (y == m_Board.boardHeightAvailable) m_Board.boardHeightAvailable = y + 1;
    if (y == 1 && m_Board.gameMode == GAME_MODE::RUBY && m_Board.uiOrder) m_Board.uiOrder->ConsumeOrder();

    m_Board.DestroyMatches(m_Nearby, cell);
    SoundPlayer::Play(SoundName::BubbleImpact);
}

float Landing::GetForce(Vec2 impactPosition, Vec2 velocity) const {
    const Vec2 c = m_Board.bubbleGroup->Position().xy();
    const float d = (impactPosition - c).Length();
    const float k = Cross(c - impactPosition, velocity);
    const float sign = k >= 0 ? -1.0f : 1.0f;
    return std::clamp(d * sign * std::fabs(k) * 10.0f, -kMaxForce, kMaxForce);
}

bool Landing::CheckNearbyLink(const Tile& tile) const {
    for (const CellXY c : m_Board.Neighbours(tile.X, tile.Y))
        if (m_Board.At(c.X, c.Y).BoardObject) return true;
    return false;
}

void Landing::CollisedVibrate(Tile& tile) {
    m_SpillTiles.clear();
    SpillTile(tile, tile, m_SpillTiles, kVibrateDistance);
    for (Tile* c : m_SpillTiles) {
        if (!c->BoardObject || c == &tile) continue;
        c->BoardObject->Vibrate(tile, Distance(tile.Position, c->Position) / 15.0f - 0.1f);
    }
}

// Spreads outwards only: every step moves strictly away from root in each
// grid direction it moves in, so the spill never turns back.
std::vector<Tile*>& Landing::SpillTile(const Tile& root, const Tile& tile, std::vector<Tile*>& tiles,
                                       int32_t distance) {
    for (const CellXY c : m_Board.Neighbours(tile.X, tile.Y)) {
        Tile& n = m_Board.At(c.X, c.Y);
        if (!n.BoardObject || std::find(tiles.begin(), tiles.end(), &n) != tiles.end()) continue;
        if (n.X > tile.X && n.X <= root.X) continue;
        if (n.X < tile.X && n.X >= root.X) continue;
        if (n.Y > tile.Y && n.Y <= root.Y) continue;
        if (n.Y < tile.Y && n.Y >= root.Y) continue;
        if (static_cast<int32_t>(Distance(root.Position, n.Position)) >= distance) continue;
        tiles.push_back(&n);
        SpillTile(root, n, tiles, distance);
    }
    return tiles;
}

Tile* Landing::IsNearbyObject(const Tile& tile, OBJECT_ID id) {
    for (const CellXY c : m_Board.Neighbours(tile.X, tile.Y)) {
        Tile& n = m_Board.At(c.X, c.Y);
        if (n.BoardObject && n.BoardObject->m_Id == id) return &n;
    }
    return nullptr;
}

}  // namespace hexpop
