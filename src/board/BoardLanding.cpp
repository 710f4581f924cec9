// Landing of a shot: the board turns the arrived bubble into a board
// object, fixes it into its landing cell, spins the rotating field, shakes
// the neighbourhood and hands the cell to matching; then it decides how the
// level goes on. The landing-cell rule is shared with aiming.
#include <algorithm>
#include <cmath>

#include "board/Board.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/Saturating.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/KindSets.h"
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

bool Board::IsOccupied(const Tile& tile) const { return tile.BoardObject && !tile.BoardObject->m_Destroyed; }

void Board::Collised(PlayerBubble* playerBubble) {
    if (!playerBubble) return;
    shootCount = SaturatingAdd(shootCount, 1);
    maxDelay = 0;
    if (hooks) hooks->AddPetProgress();

    const Vec3 at = playerBubble->Position();
    const bool lostShot = gameMode == GAME_MODE::DINO_ROTATE && gun && at.y < gun->Position().y + 2.0f;
    if (lostShot) {
        Effect::Spawn(EFFECT_ID::EXPLOSIVE, at);
        SimplePool::Despawn(playerBubble);
    } else {
        Tile* snapTile = playerBubble->snapTile;
        const Vec2 velocity = playerBubble->GetVelocity();
        const OBJECT_COLOR color = playerBubble->m_Color;
        const OBJECT_ID id = playerBubble->m_Id;
        Node* node = SimplePool::Spawn(EnumName(LandedPoolKind(id)), at);
        auto* go = dynamic_cast<BoardObject*>(node);
        if (node && !go) {
            DebugLog::LogError("Board: pool ", EnumName(LandedPoolKind(id)), " holds no board objects");
            SimplePool::Despawn(node);
        }
        if (go) go->SetParent(bubbleGroup.get(), true);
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
void Board::ExplodeUnplaced(BoardObject* go, OBJECT_ID id, OBJECT_COLOR color) {
    go->Setup(id, color, -1, -1);
    go->Init();
    go->Explode(0);
}

// The win and lose sounds belong to the sequences the level flow starts.
void Board::DecideOutcome() {
    if (uiOrder && uiOrder->IsOrderCompleted()) {
        FallEverything(maxDelay);
        if (gun) gun->Reset2();
        if (hooks) {
            hooks->StartWinSequence();
            hooks->ShowResult(true, maxDelay);
            hooks->PlayCharacterAnim("win", true, false);
        }
        return;
    }
    if (uiOrder && uiOrder->MovesLeft() > 0 && !forceLose) {
        GenerateNewPlayerBall();
        return;
    }
    if (gun) gun->Reset2();
    if (hooks) {
        hooks->ShowResult(false, maxDelay);
        hooks->PlayCharacterAnim("lose", false, false);
        hooks->StartLoseSequence();
    }
}

void Board::FallEverything(float delay) {
    const int32_t columns = ColumnsInUse();
    const int32_t rows = RowsInUse();
    for (int32_t i = 0; i < columns; ++i)
        for (int32_t j = 0; j < rows; ++j) FallTile(At(i, j), delay);
}

// Scans columns from the left and, within a column, rows from the one just
// below the rows in use upwards; the nearest candidate wins, the first met
// on a tie.
Tile* Board::IsThisPosSnap(Vec2 v) {
    const int32_t columns = ColumnsInUse();
    const int32_t lowest = std::min(boardHeightAvailable, GridHeight() - 1);
    Tile* best = nullptr;
    float bestDistance = 0;
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = lowest; j >= 0; --j) {
            if (!IsOddRow(j) && i == boardWidth - 1) continue;
            Tile& t = board[Index(i, j)];
            if (!(std::fabs(t.Position.x - v.x) < kSnapReach && std::fabs(t.Position.y - v.y) < kSnapReach)) continue;
            if (IsOccupied(t) && !IsPassThrough(t.BoardObject->m_Id)) continue;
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

void Board::Snap(BoardObject* go, int32_t x, int32_t y, OBJECT_ID id, OBJECT_COLOR color, Vec2 pos, Vec2 velocity) {
    if (!go) return;
    if (!InGrid(x, y)) {
        // The grid has no room for this landing: the object pops where it is.
        DebugLog::LogWarning("Board: landing at (", x, ", ", y, ") is outside the grid; the shot pops");
        ExplodeUnplaced(go, id, color);
        return;
    }
    Effect::Spawn(EFFECT_ID::BUBBLE_IMPACT, go->Position());

    Tile& cell = At(x, y);
    // An object the shot passes through and did not touch on its way
    // leaves with the landing instead of being lost under the new object.
    if (cell.BoardObject && cell.BoardObject != go && IsOccupied(cell)) cell.BoardObject->Explode(0);
    cell.BoardObject = go;
    go->Setup(id, color, x, y);
    go->Init();

    if (gameMode == GAME_MODE::DINO_ROTATE) {
        if (Tile* centre = TryAt(ROTATE_CENTER_X, ROTATE_CENTER_Y)) {
            tileMatches.clear();
            tileMatches.push_back(centre);
            CheckLink(*centre);
            if (std::find(tileMatches.begin(), tileMatches.end(), &cell) != tileMatches.end())
                bubbleGroup->Push(GetForce(pos, velocity));
        }
    }

    tileMatches.clear();
    tileMatches.push_back(&cell);
    if (id == BUBBLE) CheckMatch(cell);
    const std::vector<Tile*> nearby = CheckNearby(cell);

    if (y == boardHeightAvailable) boardHeightAvailable = y + 1;
    if (y == 1 && gameMode == GAME_MODE::RUBY && uiOrder) uiOrder->ConsumeOrder();

    DestroyMatches(nearby, cell);
    SoundPlayer::Play(SoundName::BubbleImpact);
}

float Board::GetForce(Vec2 impactPosition, Vec2 velocity) const {
    const Vec2 c = bubbleGroup->Position().xy();
    const float d = (impactPosition - c).Length();
    const float k = Cross(c - impactPosition, velocity);
    const float sign = k >= 0 ? -1.0f : 1.0f;
    return std::clamp(d * sign * std::fabs(k) * 10.0f, -kMaxForce, kMaxForce);
}

bool Board::CheckNearbyLink(const Tile& tile) const {
    for (const CellXY c : Neighbours(tile.X, tile.Y))
        if (At(c.X, c.Y).BoardObject) return true;
    return false;
}

void Board::CollisedVibrate(Tile& tile) {
    m_SpillTiles.clear();
    SpillTile(tile, tile, m_SpillTiles, kVibrateDistance);
    for (Tile* c : m_SpillTiles) {
        if (!c->BoardObject || c == &tile) continue;
        c->BoardObject->Vibrate(tile, Distance(tile.Position, c->Position) / 15.0f - 0.1f);
    }
}

// Spreads outwards only: every step moves strictly away from root in each
// grid direction it moves in, so the spill never turns back.
std::vector<Tile*>& Board::SpillTile(const Tile& root, const Tile& tile, std::vector<Tile*>& tiles, int32_t distance) {
    for (const CellXY c : Neighbours(tile.X, tile.Y)) {
        Tile& n = At(c.X, c.Y);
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

Tile* Board::IsNearbyObject(const Tile& tile, OBJECT_ID id) {
    for (const CellXY c : Neighbours(tile.X, tile.Y)) {
        Tile& n = At(c.X, c.Y);
        if (n.BoardObject && n.BoardObject->m_Id == id) return &n;
    }
    return nullptr;
}

}  // namespace hexpop
