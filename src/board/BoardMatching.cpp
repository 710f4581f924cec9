/*
 * Resolves a landing once the shot sits in its cell: finds its colour group, pops or converts
 * cells around it, fires specials beside it, then runs links, countdowns, magnets, combo and
 * score. DestroyMatches drives the pass and expects tileMatches to start with the landing cell and
 * the neighbour list to be gathered beforehand. It stores the landing cell and its colour in
 * rootTile and rootColor, which the helpers read. maxDelay collects the longest delay of the cells
 * popped, so the follow-up steps must come after the pops. Scratch members such as m_DoneCells are
 * reused from pass to pass and need clearing before use.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "board/Board.h"
#include "board/BoosterCharge.h"
#include "board/InView.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "core/Random.h"
#include "core/Saturating.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/KindSets.h"
#include "objects/KindTraits.h"
#include "objects/PoolNames.h"
#include "objects/TargetsPanel.h"
#include "platform/GameEvents.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

namespace {

constexpr float kNearbyDelay = 0.1f;
constexpr float kRevealBonusDelay = 0.2f;
constexpr float kScoreRaise = 0.5f;
// Compared with a strict less-than, so "few" begins at five moves left.
constexpr int32_t kFewMovesLeft = 6;
// Six matches in a row add up to one full unit of progress.
constexpr float kComboCharge = 1.0f / 6.0f;

// Pool names by kind, built once so that swaps allocate nothing.
const std::string& PoolNameOf(OBJECT_ID id) {
    static const std::array<std::string, 64> names = [] {
        std::array<std::string, 64> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = BoardObjectPoolName(static_cast<OBJECT_ID>(i));
        return n;
    }();
    // Kinds numbered 64 or above share this one string. The next such call overwrites it, so the
    // returned reference must not be kept across calls.
    static std::string other;
    const auto i = static_cast<std::size_t>(ToInt(id));
    if (i < names.size()) return names[i];
    other = BoardObjectPoolName(id);
    return other;
}

const std::string& AddScorePool() {
    static const std::string name = EffectPoolName(EFFECT_ID::ADD_SCORE);
    return name;
}

bool SpanContains(std::span<Tile* const> cells, const Tile* t) {
    return std::find(cells.begin(), cells.end(), t) != cells.end();
}

// Hits an object with hit points; true when it still has some left. An
// object without hit points has none.
bool SurvivesHit(BoardObject& obj) {
    auto* hp = dynamic_cast<HasHitPoints*>(&obj);
    if (!hp) return false;
    hp->TakeDamage();
    return hp->HitPoints() > 0;
}

}  // namespace

bool Board::InTileMatches(const Tile* t) const {
    return std::find(tileMatches.begin(), tileMatches.end(), t) != tileMatches.end();
}

// NONE never matches, so two colourless objects side by side do not form a group. The list check
// is a linear scan, which CheckMatch avoids with its marks.
bool Board::IsMatched(const Tile& tile, OBJECT_COLOR color) const {
    return color != OBJECT_COLOR::NONE && IsOccupied(tile) && tile.BoardObject->m_Color == color &&
           !InTileMatches(&tile);
}

// Depth first in neighbour order, as a recursive search would visit the
// cells, but with an explicit stack and a per-cell mark instead of a scan
// of tileMatches, so a large group costs linear time.
void Board::CheckMatch(Tile& tile) {
    if (!IsOccupied(tile)) return;
    const OBJECT_COLOR color = tile.BoardObject->m_Color;
    if (color == OBJECT_COLOR::NONE) return;

    // Raising the stamp makes all marks of the previous search stale without touching them. A
    // changed board size or a stamp that wraps to 0 forces a real clear, and the stamp restarts at
    // 1 because 0 stands for "not marked".
    if (m_MatchMarks.size() != board.size() || ++m_MatchStamp == 0) {
        m_MatchMarks.assign(board.size(), 0);
        m_MatchStamp = 1;
    }
    // The mark index is the tile's offset in the board's storage. A tile from elsewhere gets no
    // slot, and the search then skips it.
    auto slot = [this](const Tile* t) -> uint32_t* {
        if (board.empty() || t < board.data() || t >= board.data() + board.size()) return nullptr;
        return &m_MatchMarks[static_cast<std::size_t>(t - board.data())];
    };
    // Cells already listed are marked first so they are not added twice. That is why the caller
    // lists the start cell beforehand: this function never marks it itself, and a matching
    // neighbour would otherwise find it and append it behind others.
    for (const Tile* t : tileMatches)
        if (uint32_t* m = slot(t)) *m = m_MatchStamp;

    m_MatchStack.clear();
    m_MatchStack.emplace_back(&tile, 0);
    while (!m_MatchStack.empty()) {
        // Copies the pair, as the emplace_back below may move the stack's storage. The advanced
        // index therefore has to be written back through back(), and before the push, while the
        // top entry is still this cell.
        auto [current, next] = m_MatchStack.back();
        const CellList around = Neighbours(current->X, current->Y);
        if (next >= around.size()) {
            m_MatchStack.pop_back();
            continue;
        }
        m_MatchStack.back().second = next + 1;
        Tile& n = At(around[next].X, around[next].Y);
        uint32_t* mark = slot(&n);
        if (!mark || *mark == m_MatchStamp || !IsOccupied(n) || n.BoardObject->m_Color != color) continue;
        *mark = m_MatchStamp;
        tileMatches.push_back(&n);
        m_MatchStack.emplace_back(&n, 0);
    }
}

// Compares objects rather than cells: one that covers two of the neighbouring cells is listed
// once, through the first cell met, and so is set off once per landing.
Board::NearCells Board::NearbyOf(const Tile& tile) {
    NearCells out;
    for (CellXY c : Neighbours(tile.X, tile.Y)) {
        Tile& n = At(c.X, c.Y);
        if (!IsOccupied(n) || !IsDestroyByNearby(n.BoardObject->m_Id)) continue;
        const bool listed =
            std::any_of(out.begin(), out.end(), [&](const Tile* t) { return t->BoardObject == n.BoardObject; });
        if (!listed) out.cells[static_cast<std::size_t>(out.count++)] = &n;
    }
    return out;
}

// Lists qualifying cells one by one, without NearbyOf's comparison of objects.
Board::NearCells Board::NearbyMatchOf(const Tile& tile) {
    NearCells out;
    for (CellXY c : Neighbours(tile.X, tile.Y)) {
        Tile& n = At(c.X, c.Y);
        if (IsOccupied(n) && IsDestroyByNearbyMatch(n.BoardObject->m_Id))
            out.cells[static_cast<std::size_t>(out.count++)] = &n;
    }
    return out;
}

// Replaces whatever the caller's vector held, while its capacity can be reused.
void Board::CheckNearby(const Tile& tile, std::vector<Tile*>& out) {
    const NearCells cells = NearbyOf(tile);
    out.assign(cells.begin(), cells.end());
}

void Board::CheckNearbyMatch(const Tile& tile, std::vector<Tile*>& out) {
    const NearCells cells = NearbyMatchOf(tile);
    out.assign(cells.begin(), cells.end());
}

std::vector<Tile*> Board::CheckNearby(const Tile& tile) {
    std::vector<Tile*> out;
    CheckNearby(tile, out);
    return out;
}

std::vector<Tile*> Board::CheckNearbyMatch(const Tile& tile) {
    std::vector<Tile*> out;
    CheckNearbyMatch(tile, out);
    return out;
}

// Works from the object's own kind and anchor, so both must still be intact when it is called. The
// pointer comparison spares cells that already belong to another object, and cells outside the
// grid are passed over.
void Board::ClearFootprint(const BoardObject& obj) {
    auto clear = [&](int32_t x, int32_t y) {
        if (Tile* t = TryAt(x, y); t && t->BoardObject == &obj) t->BoardObject = nullptr;
    };
    clear(obj.m_X, obj.m_Y);
    for (CellXY c : Footprint(obj.m_Id, obj.m_X, obj.m_Y)) clear(c.X, c.Y);
}

void Board::ExplodeTile(Tile& tile, float delay) {
    if (!IsOccupied(tile)) return;
    BoardObject& obj = *tile.BoardObject;
    switch (obj.m_Id) {
        // The tree is not popped but replaced by a bubble of its colour. The colour is passed by
        // value, so it does not depend on the old object staying around.
        case OBJECT_ID::BUBBLE_TREE: SwapObject(tile, OBJECT_ID::BUBBLE, obj.m_Color, delay); return;
        case OBJECT_ID::BUBBLE_HEXA:
        case OBJECT_ID::BUBBLE_TRIANGLE:
            // With hit points left the object keeps all its cells. Once they run out it falls
            // through and leaves like the kinds that go at the first hit.
            if (SurvivesHit(obj)) return;
            [[fallthrough]];
        case OBJECT_ID::DINO_BUBBLE_HEXA:
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE:
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER:
            obj.Explode(delay);
            ClearFootprint(obj);
            return;
        case OBJECT_ID::BUBBLE_PLANE: AOEPlaneBubble(tile, delay); return;
        // Only counted here; DestroyMatches hands the total on once, after the whole pass.
        case OBJECT_ID::BUBBLE_MAGNET: ++magnetCount; break;
        default: break;
    }
    obj.Explode(delay);
    // The cell is emptied at once, whatever the delay, so later steps of the same pass already see
    // it as free.
    tile.BoardObject = nullptr;
}

void Board::SwapObject(Tile& tile, OBJECT_ID objectId, OBJECT_COLOR color, float delay) {
    if (BoardObject* old = tile.BoardObject) {
        // The replacement takes this cell only; other cells of a multi-cell
        // object would otherwise keep pointing at an object on its way out.
        ClearFootprint(*old);
        old->Despawn(delay);
    }
    // Also covers a failed spawn below: the cell then stays empty instead of pointing at the
    // object just sent away.
    tile.BoardObject = nullptr;
    Node* node = SimplePool::Spawn(PoolNameOf(objectId), Vec3{tile.Position, 0.0f});
    auto* obj = dynamic_cast<BoardObject*>(node);
    if (!obj) {
        // A node of the wrong type goes back to its pool, since nothing else would hold it.
        if (node) SimplePool::Despawn(node);
        DebugLog::LogError("Board: no board object to swap in for ", EnumName(objectId));
        return;
    }
    obj->SetParent(bubbleGroup.get(), true);
    obj->Setup(objectId, KeepsColor(objectId) ? color : OBJECT_COLOR::NONE, tile.X, tile.Y);
    obj->Init();
    obj->DelayAppear(delay, rootColor);
    tile.BoardObject = obj;
}

// The reaction of the objects next to a popped cell. m_DoneCells lists the
// cells already handled in this pass, so an object beside two popped cells
// reacts once.
void Board::ReactToPop(Tile& popped, float delay, std::span<Tile* const> skipA, std::span<Tile* const> skipB) {
    // NearbyMatchOf returns its own list, so swaps and pops inside the loop do not disturb the
    // iteration. Cells in the skip lists are left to the caller's other steps; the objects beside
    // the landing cell, for instance, belong to SetOffNearby.
    for (Tile* n : NearbyMatchOf(popped)) {
        if (SpanContains(skipA, n) || SpanContains(skipB, n) || !IsOccupied(*n)) continue;
        if (std::find(m_DoneCells.begin(), m_DoneCells.end(), n) != m_DoneCells.end()) continue;
        // Noted before the reaction, so a balloon that survives its hit is not hit again by the
        // next popped cell of this pass.
        m_DoneCells.push_back(n);
        switch (n->BoardObject->m_Id) {
            case OBJECT_ID::BALLOON_2HP:
                if (!SurvivesHit(*n->BoardObject)) ExplodeTile(*n, kNearbyDelay);
                break;
            case OBJECT_ID::DIAMOND: SwapObject(*n, OBJECT_ID::BUBBLE, rootColor, delay); break;
            case OBJECT_ID::POISON_BUBBLE: SwapObject(*n, OBJECT_ID::BUBBLE_CONSUME_MOVE, rootColor, delay); break;
            case OBJECT_ID::DINO_COLOR_DIAMOND: SwapObject(*n, OBJECT_ID::DINO_COLOR, rootColor, delay); break;
            case OBJECT_ID::BUBBLE_SECRET: SwapObject(*n, OBJECT_ID::BUBBLE, GetRandomColor(), delay); break;
            default: break;
        }
    }
}

// Turns the secret bubbles beside the landing cell into bubbles of random
// colours; those that got the shot's colour are listed in `revealed`.
void Board::RevealSecrets(const Tile& root, std::span<Tile* const> exclude, NearCells& revealed) {
    revealed.count = 0;
    for (Tile* n : NearbyMatchOf(root)) {
        if (SpanContains(exclude, n) || n->BoardObject->m_Id != OBJECT_ID::BUBBLE_SECRET) continue;
        const OBJECT_COLOR c = GetRandomColor();
        SwapObject(*n, OBJECT_ID::BUBBLE, c, kNearbyDelay);
        // The cell is listed even when the swap found no object and left it empty. ExplodeTile
        // ignores empty cells, so callers can pass the list on as it is.
        if (c == rootColor) revealed.cells[static_cast<std::size_t>(revealed.count++)] = n;
    }
}

// The shot leaves the grid without popping, and the bat takes one hit. A bat with no hit points
// left, or without any to begin with, leaves its cell: it flies away if it can and explodes
// otherwise.
void Board::FeedBat(BoardObject& shot, Tile& root, Tile& batCell) {
    shot.BatEat(kNearbyDelay, batCell);
    root.BoardObject = nullptr;
    BoardObject* bat = batCell.BoardObject;
    if (!bat) return;
    const bool survives = SurvivesHit(*bat);
    bat->UpdateSprite();
    if (survives) return;
    if (auto* flier = dynamic_cast<FliesAway*>(bat)) flier->FlyAway();
    else bat->Explode(0);
    batCell.BoardObject = nullptr;
}

bool Board::ResolveMatch(const std::vector<Tile*>& nearby, Vec2 rootPos) {
    // Measured before revealed secrets join, so the cheer depends on the shot's own group: seven
    // cells plus one revealed secret stay below the limit of eight.
    const std::size_t size = tileMatches.size();
    if (size >= 8) {
        Effect::Spawn(EFFECT_ID::GREAT, Vec3{rootPos, 0.0f});
        if (size >= 10)
            SoundPlayer::Play(static_cast<SoundName>(ToInt(SoundName::Cheer1) + Random::Current().Range(0, 3)));
        else SoundPlayer::Play(SoundName::Cheer4);
    }
    for (Tile* n : NearbyMatchOf(*rootTile)) {
        if (n->BoardObject->m_Id != OBJECT_ID::BUBBLE_SECRET) continue;
        const OBJECT_COLOR c = GetRandomColor();
        SwapObject(*n, OBJECT_ID::BUBBLE, c, kNearbyDelay);
        // Secrets that turn out in the shot's colour join the group here, ahead of the loop below,
        // and pop along with it.
        if (c == rootColor && !InTileMatches(n)) tileMatches.push_back(n);
    }
    m_DoneCells.clear();
    for (std::size_t i = 0; i < tileMatches.size(); ++i) {
        Tile& t = *tileMatches[i];
        // Pops spread outwards from the landing cell. A cell 3 units away waits 3 / 12 + 0.1 =
        // 0.35, the landing cell itself 0.1.
        const float d = CalculateTimeDelay(t.Position, rootPos) + kNearbyDelay;
        ExplodeTile(t, d);
        ReactToPop(t, d, nearby, {});
        maxDelay = std::max(maxDelay, d);
    }
    ignoreColors.clear();
    return true;
}

// No group and nothing beside the landing cell that a landing sets off.
bool Board::ResolveLoneShot(OBJECT_ID kind, const std::vector<Tile*>& nearby, Vec2 rootPos) {
    Tile& root = *rootTile;
    switch (kind) {
        // A special reports no match, so the combo restarts, but booster progress survives because
        // only a plain bubble can lose it.
        case OBJECT_ID::BOMB_FIVE: AOEBombFive(root, kNearbyDelay); return false;
        case OBJECT_ID::LIGHTING: AOELighting(root, kNearbyDelay); return false;
        case OBJECT_ID::METEOR: AOEMeteorBP(root, kNearbyDelay); return false;
        case OBJECT_ID::BOOMERANG: AOEBoomerang(root, kNearbyDelay); return false;
        case OBJECT_ID::BUBBLE: break;
        default: return false;
    }
    NearCells revealed;
    RevealSecrets(root, nearby, revealed);
    bool matched = false;
    // Three of a colour are needed in total: the landing cell with one equal neighbour and one
    // revealed secret, or the landing cell with two revealed secrets.
    if (static_cast<std::size_t>(revealed.count) + tileMatches.size() > 2) {
        m_DoneCells.clear();
        for (std::size_t i = 0; i < tileMatches.size(); ++i) {
            Tile& t = *tileMatches[i];
            if (!IsOccupied(t)) continue;
            // The shot's own group waits 0.2 longer than the secrets popped below, so the landing
            // cell goes at 0.3. This loop alone raises maxDelay, as its delays include that extra
            // wait.
            const float d = CalculateTimeDelay(t.Position, rootPos) + kNearbyDelay + kRevealBonusDelay;
            ExplodeTile(t, d);
            ReactToPop(t, kNearbyDelay, nearby, revealed.Span());
            maxDelay = std::max(maxDelay, d);
        }
        for (Tile* r : revealed) {
            if (!IsOccupied(*r)) continue;
            ExplodeTile(*r, CalculateTimeDelay(r->Position, rootPos) + kNearbyDelay);
            ReactToPop(*r, kNearbyDelay, nearby, {});
        }
        ignoreColors.clear();
        matched = true;
    }
    // Only a shot still in place turns to moss; after a match above, the landing cell is already
    // empty.
    if (IsOccupied(root) && IsNearbyObject(root, OBJECT_ID::MOSS))
        SwapObject(root, OBJECT_ID::MOSS, GetRandomColor(), kNearbyDelay);
    return matched;
}

// No group, but something beside the landing cell is set off by it.
bool Board::ResolveNearbyShot(OBJECT_ID kind, Tile& root, const std::vector<Tile*>& nearby, Vec2 rootPos) {
    bool matched = false;
    if (IsAOE(kind)) {
        DestroyAOE(kind, root, kNearbyDelay);
    } else if (kind == OBJECT_ID::BUBBLE) {
        // The bubble is spent on the object beside it even though it formed no group.
        ExplodeTile(root, kNearbyDelay);
        NearCells revealed;
        RevealSecrets(root, {}, revealed);
        // Two revealed secrets and the landing bubble popped just above make three of the shot's
        // colour, which counts as a match.
        if (revealed.count > 1) {
            m_DoneCells.clear();
            for (Tile* r : revealed) {
                ExplodeTile(*r, CalculateTimeDelay(r->Position, rootPos) + kNearbyDelay);
                ReactToPop(*r, kNearbyDelay, nearby, {});
            }
            matched = true;
        }
    }
    ignoreColors.clear();
    return matched;
}

// Sets off the objects beside the landing cell; true when a special fired.
bool Board::SetOffNearby(const std::vector<Tile*>& nearby) {
    bool setOff = false;
    const bool coloured = rootColor != OBJECT_COLOR::NONE;
    for (Tile* n : nearby) {
        // The list was gathered before the pops, so a cell may have been emptied since, by the
        // group or by an earlier special in this loop.
        if (!n || !IsOccupied(*n)) continue;
        const OBJECT_ID id = n->BoardObject->m_Id;
        switch (id) {
            case OBJECT_ID::BOMB_FIVE: AOEBombFive(*n, kNearbyDelay); break;
            case OBJECT_ID::BOMB_THREE: AOEBombThree(*n, kNearbyDelay); break;
            case OBJECT_ID::LIGHTING: AOELighting(*n, kNearbyDelay); break;
            case OBJECT_ID::FIRE_FLY_BUBBLE: AOEFireFlyBubble(*n, kNearbyDelay); break;
            case OBJECT_ID::METEOR:
                // This special acts with the shot's colour. Without one it simply pops, yet still
                // counts as set off.
                if (coloured) AOEMeteor(*n, kNearbyDelay);
                else ExplodeTile(*n, kNearbyDelay);
                break;
            case OBJECT_ID::RAINBOW_THREE:
                if (coloured) AOERainbowThree(*n, kNearbyDelay);
                else ExplodeTile(*n, kNearbyDelay);
                break;
            default:
                if (IsDestroyByNearby(id)) ExplodeTile(*n, kNearbyDelay);
                // Goes on with the outer loop and so skips the flag below: an ordinary object
                // popped here does not count as a special.
                continue;
        }
        setOff = true;
    }
    return setOff;
}

// The per-shot countdowns of thunder clouds and torpedoes in view, and the
// thunder warnings on the dinos and targets they threaten.
void Board::RunCountdowns() {
    // The cells are gathered in one sweep before any countdown runs, because a countdown may
    // change the board.
    m_DinoCells.clear();
    m_CloudCells.clear();
    m_TorpedoCells.clear();
    ForEachInView(*this, [this](Tile& t) {
        if (!IsOccupied(t)) return;
        const OBJECT_ID id = t.BoardObject->m_Id;
        if (IsDino(id)) m_DinoCells.push_back(&t);
        else if (id == OBJECT_ID::THUNDER_CLOUD) m_CloudCells.push_back(&t);
        else if (id == OBJECT_ID::TORPEDO) m_TorpedoCells.push_back(&t);
    });
    auto countDown = [this](Tile* t, OBJECT_ID kind, bool needsCount) {
        BoardObject* o = t->BoardObject;
        // Checked again at its turn, as an earlier countdown may have removed or replaced the
        // object. Clouds must also have a count above zero; torpedoes are not asked for one.
        if (!o || o->m_Id != kind || (needsCount && o->GetThunderCount() <= 0)) return;
        if (auto* c = dynamic_cast<HasCountdown*>(o)) c->CountDown(*t, maxDelay);
    };
    if (!m_CloudCells.empty()) {
        // All dino warnings are hidden first and shown again below only where a remaining cloud
        // still calls for them.
        for (Tile* t : m_DinoCells)
            if (t->BoardObject) t->BoardObject->HideWarningThunderCloud();
        for (Tile* t : m_CloudCells) countDown(t, OBJECT_ID::THUNDER_CLOUD, true);
        if (!forceLose) {
            // Gathered afresh, since the countdowns may have changed which clouds are left.
            m_CloudCells.clear();
            ForEachInView(*this, [this](Tile& t) {
                if (IsOccupied(t) && t.BoardObject->m_Id == OBJECT_ID::THUNDER_CLOUD) m_CloudCells.push_back(&t);
            });
            m_WarningOrders.clear();
            for (Tile* t : m_CloudCells)
                if (t->BoardObject->GetThunderCount() > 0) IsNearbyOrder(*t);
            if (!m_WarningOrders.empty()) {
                m_AnimWarningThunderCloud.SetTrigger("warning");
                for (Tile* t : m_WarningOrders)
                    if (t && t->BoardObject) t->BoardObject->ShowWarningThunderCloud();
            }
        }
    }
    for (Tile* t : m_TorpedoCells) countDown(t, OBJECT_ID::TORPEDO, false);
}

void Board::PlayComboAnims(bool matched, bool plainShot, bool setOff) {
    const bool fewMoves = uiOrder && uiOrder->MovesLeft() < kFewMovesLeft;
    if (matched) {
        comboCount = SaturatingAdd(comboCount, 1);
        if (hooks) {
            // Fear goes before the combo animation, so a long combo does not show while moves are
            // short.
            if (fewMoves) hooks->PlayCharacterAnim("fear", true, false);
            else if (comboCount >= 2) hooks->PlayCharacterAnim("combo1", false, true);
            else hooks->PlayCharacterAnim("shoot", false, false);
        }
        if (m_PowerBooster2) m_PowerBooster2->AddProgress(kComboCharge);
        return;
    }
    comboCount = 0;
    // A plain bubble that matched nothing loses the booster progress, unless it set off a special
    // beside it.
    if (plainShot && !setOff && m_PowerBooster2) m_PowerBooster2->DestroyProgress();
    if (hooks) {
        if (fewMoves) hooks->PlayCharacterAnim("fear", true, false);
        else hooks->PlayCharacterAnim("shoot", false, false);
    }
}

void Board::DestroyMatches(const std::vector<Tile*>& nearby, Tile& root) {
    rootTile = &root;
    if (!IsOccupied(root)) {
        DebugLog::LogError("Board: DestroyMatches on the empty cell (", root.X, ", ", root.Y, ")");
        return;
    }
    BoardObject& shot = *root.BoardObject;
    const OBJECT_ID kind = shot.m_Id;
    if (kind == OBJECT_ID::BOMB_FIVE || kind == OBJECT_ID::BOOMERANG) {
        if (BoosterCharge* b = kind == OBJECT_ID::BOMB_FIVE ? m_PowerBooster2 : m_PowerBooster1) b->SetPowered(false);
        if (EventManager* events = EventManager::Current()) events->TriggerEvent(EventManager::RESET_BOOSTER_BUTTON);
    }
    shot.Snap(root);
    // Shakes the neighbours while they are still in their cells; after the pops there would be
    // fewer left to move.
    CollisedVibrate(root);

    // Colour and kind are copied now because the shot may leave its cell in the steps below.
    rootColor = shot.m_Color;
    ignoreColors.push_back(rootColor);
    const std::size_t size = tileMatches.size();
    // Reset so that the delay covers this landing alone.
    maxDelay = 0;
    const Vec2 rootPos = tileMatches.empty() ? root.Position : tileMatches.front()->Position;

    if (kind == OBJECT_ID::BUBBLE && nearby.empty()) {
        // The bat comes before any group: even a shot completing three of a colour is eaten. This
        // path checks links but leaves countdowns and combo untouched.
        if (Tile* bat = IsNearbyObject(root, OBJECT_ID::BAT)) {
            FeedBat(shot, root, *bat);
            CheckLinked(kNearbyDelay);
            return;
        }
        // The black hole only takes shots without a full group; three or more pop as usual. It
        // ends the landing here, with no link check, countdown or combo change.
        if (size <= 2) {
            if (Tile* hole = IsNearbyObject(root, OBJECT_ID::BLACK_HOLE)) {
                shot.BlackHoleEat(kNearbyDelay, *hole);
                root.BoardObject = nullptr;
                return;
            }
        }
    }

    bool matched;
    if (size >= 3) matched = ResolveMatch(nearby, rootPos);
    else if (nearby.empty()) matched = ResolveLoneShot(kind, nearby, rootPos);
    else matched = ResolveNearbyShot(kind, root, nearby, rootPos);
    const bool setOff = SetOffNearby(nearby);

    // Comes after every pop above, since it needs both the emptied cells and the final maxDelay.
    CheckLinked(maxDelay);
    RunCountdowns();
    // Placed after the link check so that magnets counted up to then are included, and zeroed so
    // the next landing does not collect them again.
    if (magnetCount > 0) {
        coSpawnMagnetCollect(maxDelay, magnetCount);
        magnetCount = 0;
    }
    PlayComboAnims(matched, kind == OBJECT_ID::BUBBLE, setOff);
}

float Board::CalculateTimeDelay(Vec2 pos, Vec2 rootPos) { return Distance(pos, rootPos) / 12.0f; }

int32_t Board::AddScoreNoEffect(int32_t type) {
    int32_t points = 0;
    switch (type) {
        // The floor holds for short combos: counts 0 and 1 both give 10, count 2 gives 8 + 4 = 12,
        // count 5 gives 18.
        case 0: points = std::max(10, SaturatingAdd(8, SaturatingMul(2, comboCount))); break;
        case 1: points = std::max(20, SaturatingAdd(16, SaturatingMul(4, comboCount))); break;
        // Grows with each call: 100, then 120, then 140, as the counter rises after the points are
        // worked out.
        case 2:
            points = SaturatingAdd(100, SaturatingMul(20, moveLeftCount));
            moveLeftCount = SaturatingAdd(moveLeftCount, 1);
            break;
        default: return 0;
    }
    if (GameEvents* events = GameEvents::Current()) events->OnScore(points);
    if (uiOrder) uiOrder->AddScore(points);
    return points;
}

void Board::AddScore(int32_t type, Vec2 pos, OBJECT_COLOR color) {
    if (type < 0 || type > 2) return;
    // The points are booked before the popup is considered, so a shortage of popups never costs
    // score.
    const int32_t score = AddScoreNoEffect(type);
    // Type 1 shows a popup only while at least 11 are idle, which leaves ten for other scores; the
    // other types take the last one.
    const int needFree = type == 1 ? 11 : 1;
    if (SimplePool::GetInactiveCount(AddScorePool()) < needFree) return;
    const float raise = type == 0 ? 0.0f : kScoreRaise;
    Effect* popup = Effect::Spawn(EFFECT_ID::ADD_SCORE, Vec3{pos.x, pos.y + raise, 0.0f});
    if (!popup) return;
    // "<colour>_<score>", e.g. 3_10: short enough to stay in the string's
    // own buffer.
    std::array<char, 32> text{};
    // Two 32-bit numbers of at most 11 characters each and the underscore need 23 of the 32
    // characters, so the conversions have room and their error codes are not read.
    char* end = std::to_chars(text.data(), text.data() + text.size(), ToInt(color)).ptr;
    *end++ = '_';
    // Remembers where the score starts: the popup's name is the whole "3_10", its text only "10".
    char* digits = end;
    end = std::to_chars(end, text.data() + text.size(), score).ptr;
    popup->SetName(std::string(text.data(), end));
    popup->m_Text.assign(digits, end);
}

}  // namespace hexpop
