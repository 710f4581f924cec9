/*
 * Deals the shooter's bubble queue from one shared list, the board's spawnColors. A deal fills
 * that list from the colours in view, narrows it, moves the queued bubbles one slot forward and
 * draws colours for the slots left empty. Loading comes before refilling, because it empties the
 * second slot and takes the loaded colour off the list the later draws use. A random colour
 * request rewrites the same list, so it must not fall between those two steps.
 */
#include "board/NextBubbleDealer.h"

#include <algorithm>

#include "board/Board.h"
#include "board/InView.h"
#include "core/Random.h"
#include "level/FirstShotColors.h"
#include "objects/BoardObject.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {

namespace {

constexpr float kGrowTime = 0.2f;
constexpr float kNewBubbleScale = 0.1f;
// A bubble moved from the third slot to the second grows from 0.6 to 0.8; a new one starts from
// 0.1.
constexpr float kNextScale = 0.8f;
constexpr float kThirdScale = 0.6f;

bool Contains(const std::vector<OBJECT_COLOR>& colors, OBJECT_COLOR c) {
    return std::find(colors.begin(), colors.end(), c) != colors.end();
}

}  // namespace

// Ten RED cells and one BLUE give just {RED, BLUE}, so a later draw picks between two entries, not
// eleven.
void NextBubbleDealer::CollectColorsInView(std::vector<OBJECT_COLOR>& out) const {
    out.clear();
    const Board& board = m_Board;
    ForEachInView(board, [&board, &out](const Tile& t) {
        if (!board.IsOccupied(t)) return;
        const OBJECT_COLOR c = t.BoardObject->m_Color;
        if (c != OBJECT_COLOR::NONE && !Contains(out, c)) out.push_back(c);
    });
}

OBJECT_COLOR NextBubbleDealer::DrawSpawnColor() {
    const std::vector<OBJECT_COLOR>& spawnColors = m_Board.perLevel.spawnColors;
    if (spawnColors.empty()) return OBJECT_COLOR::BLUE;
    // Range has to exclude n: with three colours, index 3 would be past the end.
    const int32_t n = static_cast<int32_t>(spawnColors.size());
    return spawnColors[static_cast<std::size_t>(Random::Current().Range(0, n))];
}

void NextBubbleDealer::RemoveSpawnColor(OBJECT_COLOR color) {
    std::vector<OBJECT_COLOR>& spawnColors = m_Board.perLevel.spawnColors;
    auto it = std::find(spawnColors.begin(), spawnColors.end(), color);
    if (it != spawnColors.end()) spawnColors.erase(it);
}

OBJECT_COLOR NextBubbleDealer::GetRandomColor() {
    CollectColorsInView(m_Board.perLevel.spawnColors);
    return DrawSpawnColor();
}

OBJECT_COLOR NextBubbleDealer::GetNearbyColor(const Tile& tile) const {
    for (CellXY c : m_Board.Neighbours(tile.X, tile.Y)) {
        const Tile& n = m_Board.At(c.X, c.Y);
        if (m_Board.IsOccupied(n) && n.BoardObject->m_Color != OBJECT_COLOR::NONE) return n.BoardObject->m_Color;
    }
    return OBJECT_COLOR::NONE;
}

// A new plain bubble of the queue, under the shooter in the slot of
// `anchor`, at the small scale it grows from.
PlayerBubble* NextBubbleDealer::MakeQueueBubble(const Node* anchor, OBJECT_COLOR color) {
    return m_Board.gun->MakeBubble(OBJECT_ID::BUBBLE, color, anchor, kNewBubbleScale);
}

void NextBubbleDealer::LoadFromNextSlot() {
    Gun* gun = m_Board.gun;
    const std::vector<OBJECT_COLOR>& spawnColors = m_Board.perLevel.spawnColors;
    if (gun->playerBubble) {
        // A refill replaces whatever still sits in the loaded slot rather
        // than leaving it stranded under the shooter.
        SimplePool::Despawn(gun->playerBubble);
        gun->playerBubble = nullptr;
    }
    if (PlayerBubble* next = gun->playerBubble2) {
        gun->playerBubble = next;
        gun->B2ToB1();
        // The colour was drawn in an earlier deal and may since have left the list: a GREEN bubble
        // is redrawn when only {RED, BLUE} remain.
        if (!Contains(spawnColors, next->m_Color)) {
            next->m_Color = DrawSpawnColor();
            next->RefreshSprite();
        }
    } else {
        gun->playerBubble = MakeQueueBubble(gun->anchorDots, DrawSpawnColor());
        if (gun->playerBubble) gun->B2ToB1();
    }
    gun->playerBubble2 = nullptr;
    // Taking the loaded colour out makes the next draw differ: {RED, BLUE} with RED loaded leaves
    // {BLUE}. A sole colour stays, since an empty list would make DrawSpawnColor fall back to
    // BLUE.
    if (spawnColors.size() > 1 && gun->playerBubble) RemoveSpawnColor(gun->playerBubble->m_Color);
}

void NextBubbleDealer::RefillNextSlots() {
    Gun* gun = m_Board.gun;
    TweenManager& tweens = m_Board.GetScene().Tweens();
    if (!gun->IsThreeSlots()) {
        gun->playerBubble2 = MakeQueueBubble(gun->anchorBubble2, DrawSpawnColor());
        if (gun->playerBubble2) tweens.ScaleTo(*gun->playerBubble2, kNextScale, kGrowTime);
        return;
    }
    // The third bubble moves up with its colour unchecked; LoadFromNextSlot compares it with the
    // list once it reaches the loaded slot.
    if (PlayerBubble* third = gun->playerBubble3) {
        gun->playerBubble2 = third;
        gun->B3ToB2();
    } else {
        gun->playerBubble2 = MakeQueueBubble(gun->anchorBubble22, DrawSpawnColor());
    }
    gun->playerBubble3 = nullptr;
    if (m_Board.perLevel.spawnColors.size() > 1 && gun->playerBubble2) RemoveSpawnColor(gun->playerBubble2->m_Color);
    gun->playerBubble3 = MakeQueueBubble(gun->anchorBubble32, DrawSpawnColor());
    if (gun->playerBubble3) tweens.ScaleTo(*gun->playerBubble3, kThirdScale, kGrowTime);
    if (gun->playerBubble2) tweens.ScaleTo(*gun->playerBubble2, kNextScale, kGrowTime);
}

void NextBubbleDealer::GenerateNewPlayerBall() {
    BoardLevelState& level = m_Board.perLevel;
    std::vector<OBJECT_COLOR>& spawnColors = level.spawnColors;
    std::vector<OBJECT_COLOR>& ignoreColors = level.ignoreColors;
    CollectColorsInView(spawnColors);
    if (spawnColors.empty()) spawnColors.assign(level.startColors.begin(), level.startColors.end());
    // With no colour to deal, the queue stays as it is.
    if (spawnColors.empty()) return;

    for (OBJECT_COLOR held : ignoreColors) {
        // Held colours never empty the list: removal stops at one colour.
        if (spawnColors.size() < 2) break;
        auto it = std::find(spawnColors.begin(), spawnColors.end(), held);
        if (it == spawnColors.end()) break;
        spawnColors.erase(it);
    }
    // Holding back ends at two colours: {RED, BLUE, GREEN} with GREEN held deals from {RED, BLUE},
    // and GREEN can return in the next deal.
    if (spawnColors.size() == 2) ignoreColors.clear();

    // Runs after the narrowing so that a fixed pair replaces the whole list, whatever is in view
    // or held back.
    if (level.shootCount == 0) {
        const std::span<const OBJECT_COLOR> pair = FirstShotColors(m_Board.m_PlayingLevel);
        if (!pair.empty()) spawnColors.assign(pair.begin(), pair.end());
    }

    if (!m_Board.gun) return;
    LoadFromNextSlot();
    RefillNextSlots();
}

}  // namespace hexpop
