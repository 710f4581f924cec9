/*
 * Settles a landed shot: which cells pop, what the neighbours do about it, and what follows on the
 * board. DestroyMatches drives the pass and expects perShot.tileMatches to be filled already, root
 * cell first, with the set-off neighbours passed in as `nearby`. It picks one of three resolvers
 * by group size and by whether `nearby` is empty, then fires those neighbours, drops what hangs
 * loose, and updates countdowns, magnets and combo. The grid changes at once while effects run on
 * delays, so later steps see popped cells as empty. perShot carries the root colour and the latest
 * pop delay between the steps.
 */
#include "board/Matching.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "board/Board.h"
#include "board/BoosterCharge.h"
#include "board/LevelHooks.h"
#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "core/Random.h"
#include "core/Saturating.h"
#include "objects/BoardObject.h"
#include "objects/Effect.h"
#include "objects/KindCatalogue.h"
#include "objects/PoolNames.h"
#include "objects/TargetsPanel.h"
#include "platform/GameEvents.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

namespace {

constexpr float kNearbyDelay = 0.1f;
// Extra wait for the shot's own group when revealed secrets complete it, see ResolveLoneShot.
constexpr float kRevealBonusDelay = 0.2f;
constexpr float kScoreRaise = 0.5f;
// Compared with <, so the fear animation starts at five moves left.
constexpr int32_t kFewMovesLeft = 6;
// Six matched shots add up to about 1 of booster progress.
constexpr float kComboCharge = 1.0f / 6.0f;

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
    // Calling this spends a hit point, so it must run once per hit. Kinds without hit points give
    // false and therefore go on the first hit.
    HasHitPoints* hp = HitPointsOf(obj);
    if (!hp) return false;
    hp->TakeDamage();
    return hp->HitPoints() > 0;
}

}  // namespace

bool Matching::InTileMatches(const Tile* t) const {
    const std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    return std::find(found.begin(), found.end(), t) != found.end();
}

// NONE matches nothing, not even another NONE, so colourless objects never form a group.
bool Matching::IsMatched(const Tile& tile, OBJECT_COLOR color) const {
    return color != OBJECT_COLOR::NONE && m_Board.IsOccupied(tile) && tile.BoardObject->m_Color == color &&
           !InTileMatches(&tile);
}

// Depth first in neighbour order, as a recursive search would visit the
// cells, but with an explicit stack and a per-cell mark instead of a scan
// of tileMatches, so a large group costs linear time.
void Matching::CheckMatch(Tile& tile) {
    if (!m_Board.IsOccupied(tile)) return;
    const OBJECT_COLOR color = tile.BoardObject->m_Color;
    if (color == OBJECT_COLOR::NONE) return;

    const std::vector<Tile>& grid = m_Board.board;
    std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    // Raising the stamp retires the marks of the previous search without touching the array. The
    // array is refilled when the grid size changed or the stamp wrapped to 0, since an old mark
    // could then equal a new stamp.
    if (m_MatchMarks.size() != grid.size() || ++m_MatchStamp == 0) {
        m_MatchMarks.assign(grid.size(), 0);
        m_MatchStamp = 1;
    }
    // Maps a cell to its mark by its offset in the grid; a pointer from outside the grid gets null
    // and is left unmarked.
    auto slot = [&](const Tile* t) -> uint32_t* {
        if (grid.empty() || t < grid.data() || t >= grid.data() + grid.size()) return nullptr;
        return &m_MatchMarks[static_cast<std::size_t>(t - grid.data())];
    };
    // The start cell is marked only through this list, so the caller must have put it in
    // tileMatches. Otherwise its first matching neighbour would find it again and append it behind
    // itself.
    for (const Tile* t : found)
        if (uint32_t* m = slot(t)) *m = m_MatchStamp;

    m_MatchStack.clear();
    m_MatchStack.emplace_back(&tile, 0);
    while (!m_MatchStack.empty()) {
        // Copies, not references: the emplace_back below may move the stack's storage. For the
        // same reason the frame's position is advanced before the push.
        auto [current, next] = m_MatchStack.back();
        const CellList around = m_Board.Neighbours(current->X, current->Y);
        if (next >= around.size()) {
            m_MatchStack.pop_back();
            continue;
        }
        m_MatchStack.back().second = next + 1;
        Tile& n = m_Board.At(around[next].X, around[next].Y);
        uint32_t* mark = slot(&n);
        if (!mark || *mark == m_MatchStamp || !m_Board.IsOccupied(n) || n.BoardObject->m_Color != color) continue;
        *mark = m_MatchStamp;
        found.push_back(&n);
        m_MatchStack.emplace_back(&n, 0);
    }
}

NearCells Matching::NearbyOf(const Tile& tile) {
    NearCells out;
    for (CellXY c : m_Board.Neighbours(tile.X, tile.Y)) {
        Tile& n = m_Board.At(c.X, c.Y);
        if (!m_Board.IsOccupied(n) || !IsDestroyByNearby(n.BoardObject->m_Id)) continue;
        // A multi-cell object can touch the tile with several cells; it is listed once, so one
        // landing hits it once.
        const bool listed =
            std::any_of(out.begin(), out.end(), [&](const Tile* t) { return t->BoardObject == n.BoardObject; });
        if (!listed) out.Add(&n);
    }
    return out;
}

// Unlike NearbyOf, this lists cells rather than objects: an object covering two neighbouring cells
// appears twice.
NearCells Matching::NearbyMatchOf(const Tile& tile) {
    NearCells out;
    for (CellXY c : m_Board.Neighbours(tile.X, tile.Y)) {
        Tile& n = m_Board.At(c.X, c.Y);
        if (m_Board.IsOccupied(n) && IsDestroyByNearbyMatch(n.BoardObject->m_Id)) out.Add(&n);
    }
    return out;
}

// Replaces the content of `out`, so a vector kept from shot to shot reuses its storage.
void Matching::CheckNearby(const Tile& tile, std::vector<Tile*>& out) {
    const NearCells cells = NearbyOf(tile);
    out.assign(cells.begin(), cells.end());
}

void Matching::CheckNearbyMatch(const Tile& tile, std::vector<Tile*>& out) {
    const NearCells cells = NearbyMatchOf(tile);
    out.assign(cells.begin(), cells.end());
}

// Empties the anchor and the other covered cells, but only where they still point at this object.
// A cell already taken over by another object keeps it.
void Matching::ClearFootprint(const BoardObject& obj) {
    auto clear = [&](int32_t x, int32_t y) {
        if (Tile* t = m_Board.TryAt(x, y); t && t->BoardObject == &obj) t->BoardObject = nullptr;
    };
    clear(obj.m_X, obj.m_Y);
    for (CellXY c : Footprint(obj.m_Id, obj.m_X, obj.m_Y)) clear(c.X, c.Y);
}

// The cell is emptied immediately although the pop plays after `delay`; the connectivity check
// later in the same shot relies on that.
void Matching::ExplodeTile(Tile& tile, float delay) {
    if (!m_Board.IsOccupied(tile)) return;
    BoardObject& obj = *tile.BoardObject;
    // A multi-cell object with hit points left stays.
    if (HasFootprint(obj.m_Id)) {
        if (SurvivesHit(obj)) return;
        obj.Explode(delay);
        ClearFootprint(obj);
        return;
    }
    // The first two cases return because the cell must not be cleared here: the tree leaves a
    // bubble of its own colour in it, and the plane's area effect takes over the still filled
    // cell. A magnet is counted for DestroyMatches and then pops normally.
    switch (obj.m_Id) {
        case OBJECT_ID::BUBBLE_TREE: SwapObject(tile, OBJECT_ID::BUBBLE, obj.m_Color, delay); return;
        case OBJECT_ID::BUBBLE_PLANE: m_Board.AOEPlaneBubble(tile, delay); return;
        case OBJECT_ID::BUBBLE_MAGNET: ++m_Board.perLevel.magnetCount; break;
        default: break;
    }
    obj.Explode(delay);
    tile.BoardObject = nullptr;
}

void Matching::SwapObject(Tile& tile, OBJECT_ID objectId, OBJECT_COLOR color, float delay) {
    if (BoardObject* old = tile.BoardObject) {
        // The replacement takes this cell only; other cells of a multi-cell
        // object would otherwise keep pointing at an object on its way out.
        ClearFootprint(*old);
        // The old object leaves and the new one appears after the same delay, while the grid holds
        // the replacement straight away.
        old->Despawn(delay);
    }
    tile.BoardObject = nullptr;
    Node* node = SimplePool::Spawn(KindPoolName(objectId), Vec3{tile.Position, 0.0f});
    // The cast gives null both for a failed spawn and for a node of another type; the latter goes
    // back to its pool. In either case the cell stays empty.
    auto* obj = dynamic_cast<BoardObject*>(node);
    if (!obj) {
        if (node) SimplePool::Despawn(node);
        DebugLog::LogError("Board: no board object to swap in for ", EnumName(objectId));
        return;
    }
    obj->SetParent(m_Board.bubbleGroup.get(), true);
    obj->Setup(objectId, KeepsColor(objectId) ? color : OBJECT_COLOR::NONE, tile.X, tile.Y);
    obj->Init();
    obj->DelayAppear(delay, m_Board.perShot.rootColor);
    tile.BoardObject = obj;
}

// The reaction of the objects next to a popped cell. m_DoneCells lists the
// cells already handled in this pass, so an object beside two popped cells
// reacts once.
void Matching::ReactToPop(Tile& popped, float delay, std::span<Tile* const> skipA, std::span<Tile* const> skipB) {
    const OBJECT_COLOR rootColor = m_Board.perShot.rootColor;
    for (Tile* n : NearbyMatchOf(popped)) {
        if (SpanContains(skipA, n) || SpanContains(skipB, n) || !m_Board.IsOccupied(*n)) continue;
        if (std::find(m_DoneCells.begin(), m_DoneCells.end(), n) != m_DoneCells.end()) continue;
        // Listed before reacting, so a two-hit balloon beside two popped cells loses one hit
        // point, and a swapped object does not react again in this pass. Callers clear the list
        // when a pass begins.
        m_DoneCells.push_back(n);
        switch (n->BoardObject->m_Id) {
            case OBJECT_ID::BALLOON_2HP:
                if (!SurvivesHit(*n->BoardObject)) ExplodeTile(*n, kNearbyDelay);
                break;
            // The three kinds below take the shot's colour, a secret a random one. The new object
            // is not added to tileMatches, so this pass does not pop it as part of the group.
            case OBJECT_ID::DIAMOND: SwapObject(*n, OBJECT_ID::BUBBLE, rootColor, delay); break;
            case OBJECT_ID::POISON_BUBBLE: SwapObject(*n, OBJECT_ID::BUBBLE_CONSUME_MOVE, rootColor, delay); break;
            case OBJECT_ID::DINO_COLOR_DIAMOND: SwapObject(*n, OBJECT_ID::DINO_COLOR, rootColor, delay); break;
            case OBJECT_ID::BUBBLE_SECRET: SwapObject(*n, OBJECT_ID::BUBBLE, m_Board.GetRandomColor(), delay); break;
            default: break;
        }
    }
}

// Turns the secret bubbles beside the landing cell into bubbles of random
// colours; those that got the shot's colour are listed in `revealed`.
void Matching::RevealSecrets(const Tile& root, std::span<Tile* const> exclude, NearCells& revealed) {
    revealed.count = 0;
    for (Tile* n : NearbyMatchOf(root)) {
        if (SpanContains(exclude, n) || n->BoardObject->m_Id != OBJECT_ID::BUBBLE_SECRET) continue;
        const OBJECT_COLOR c = m_Board.GetRandomColor();
        // Secrets that draw another colour stay on the board as ordinary bubbles.
        SwapObject(*n, OBJECT_ID::BUBBLE, c, kNearbyDelay);
        if (c == m_Board.perShot.rootColor) revealed.Add(n);
    }
}

void Matching::FeedBat(BoardObject& shot, Tile& root, Tile& batCell) {
    shot.BatEat(kNearbyDelay, batCell);
    // The bat has taken the shot, so the cell is freed; a bubble left here would still count as
    // occupied.
    root.BoardObject = nullptr;
    BoardObject* bat = batCell.BoardObject;
    if (!bat) return;
    const bool survives = SurvivesHit(*bat);
    bat->UpdateSprite();
    if (survives) return;
    if (FliesAway* flier = FlightOf(*bat)) flier->FlyAway();
    else bat->Explode(0);
    // Reached only when the bat has no hit points left. The caller's CheckLinked then no longer
    // finds it holding its neighbours.
    batCell.BoardObject = nullptr;
}

bool Matching::ResolveMatch(const std::vector<Tile*>& nearby, Vec2 rootPos) {
    BoardShotState& shot = m_Board.perShot;
    // Taken before secrets join, so the praise depends on the coloured group alone: 8 or 9 cells
    // play Cheer4, 10 or more a random cheer counted from Cheer1.
    const std::size_t size = shot.tileMatches.size();
    if (size >= 8) {
        Effect::Spawn(EFFECT_ID::GREAT, Vec3{rootPos, 0.0f});
        if (size >= 10)
            SoundPlayer::Play(static_cast<SoundName>(ToInt(SoundName::Cheer1) + Random::Current().Range(0, 3)));
        else SoundPlayer::Play(SoundName::Cheer4);
    }
    for (Tile* n : NearbyMatchOf(*shot.rootTile)) {
        if (n->BoardObject->m_Id != OBJECT_ID::BUBBLE_SECRET) continue;
        const OBJECT_COLOR c = m_Board.GetRandomColor();
        SwapObject(*n, OBJECT_ID::BUBBLE, c, kNearbyDelay);
        // Joining here, before the pop loop, lets a secret that drew the shot's colour pop with
        // the group.
        if (c == shot.rootColor && !InTileMatches(n)) shot.tileMatches.push_back(n);
    }
    m_DoneCells.clear();
    for (std::size_t i = 0; i < shot.tileMatches.size(); ++i) {
        Tile& t = *shot.tileMatches[i];
        // Pops spread outwards from the root: a cell 3 units away goes after 3 / 12 + 0.1 = 0.35
        // s.
        const float d = CalculateTimeDelay(t.Position, rootPos) + kNearbyDelay;
        ExplodeTile(t, d);
        // Cells in `nearby` are skipped because SetOffNearby handles them afterwards; reacting
        // here too would hit them twice.
        ReactToPop(t, d, nearby, {});
        shot.maxDelay = std::max(shot.maxDelay, d);
    }
    // DestroyMatches adds the shot's colour on landing, so colours of unmatched shots can pile up
    // until a clear like this one.
    m_Board.perLevel.ignoreColors.clear();
    return true;
}

// No group and nothing beside the landing cell that a landing sets off.
bool Matching::ResolveLoneShot(OBJECT_ID kind, const std::vector<Tile*>& nearby, Vec2 rootPos) {
    BoardShotState& shot = m_Board.perShot;
    Tile& root = *shot.rootTile;
    // A special shot fires its area effect from the landing cell and returns false, so it does not
    // count as a match for the combo.
    switch (kind) {
        case OBJECT_ID::BOMB_FIVE: m_Board.AOEBombFive(root, kNearbyDelay); return false;
        case OBJECT_ID::LIGHTING: m_Board.AOELighting(root, kNearbyDelay); return false;
        case OBJECT_ID::METEOR: m_Board.AOEMeteorBP(root, kNearbyDelay); return false;
        case OBJECT_ID::BOOMERANG: m_Board.AOEBoomerang(root, kNearbyDelay); return false;
        case OBJECT_ID::BUBBLE: break;
        default: return false;
    }
    NearCells revealed;
    RevealSecrets(root, nearby, revealed);
    bool matched = false;
    // The group has at most two cells here, and revealed secrets of the same colour may complete
    // it: a pair needs one, a single bubble needs two.
    if (static_cast<std::size_t>(revealed.count) + shot.tileMatches.size() > 2) {
        m_DoneCells.clear();
        for (std::size_t i = 0; i < shot.tileMatches.size(); ++i) {
            Tile& t = *shot.tileMatches[i];
            if (!m_Board.IsOccupied(t)) continue;
            // The root itself pops after 0 + 0.1 + 0.2 = 0.3 s, the added 0.2 s giving the secrets
            // time to show their colour.
            const float d = CalculateTimeDelay(t.Position, rootPos) + kNearbyDelay + kRevealBonusDelay;
            ExplodeTile(t, d);
            // Revealed cells are skipped here because the next loop pops them. m_DoneCells is not
            // cleared in between, so a neighbour of both sets reacts once.
            ReactToPop(t, kNearbyDelay, nearby, revealed.Span());
            shot.maxDelay = std::max(shot.maxDelay, d);
        }
        for (Tile* r : revealed) {
            if (!m_Board.IsOccupied(*r)) continue;
            ExplodeTile(*r, CalculateTimeDelay(r->Position, rootPos) + kNearbyDelay);
            ReactToPop(*r, kNearbyDelay, nearby, {});
        }
        m_Board.perLevel.ignoreColors.clear();
        matched = true;
    }
    // A match has emptied the root by now, so only an unmatched bubble beside moss turns into
    // moss.
    if (m_Board.IsOccupied(root) && m_Board.IsNearbyObject(root, OBJECT_ID::MOSS))
        SwapObject(root, OBJECT_ID::MOSS, m_Board.GetRandomColor(), kNearbyDelay);
    return matched;
}

// No group, but something beside the landing cell is set off by it.
bool Matching::ResolveNearbyShot(OBJECT_ID kind, Tile& root, const std::vector<Tile*>& nearby, Vec2 rootPos) {
    bool matched = false;
    if (IsAOE(kind)) {
        m_Board.DestroyAOE(kind, root, kNearbyDelay);
    } else if (kind == OBJECT_ID::BUBBLE) {
        // The bubble is used up by the object it sets off, with or without a match. The reveal
        // below still works because it needs only the coordinates of the emptied cell.
        ExplodeTile(root, kNearbyDelay);
        NearCells revealed;
        RevealSecrets(root, {}, revealed);
        // Two revealed bubbles plus the root make three. A second bubble of the shot's own group
        // is not counted, and a single revealed one stays on the board.
        if (revealed.count > 1) {
            m_DoneCells.clear();
            for (Tile* r : revealed) {
                ExplodeTile(*r, CalculateTimeDelay(r->Position, rootPos) + kNearbyDelay);
                ReactToPop(*r, kNearbyDelay, nearby, {});
            }
            matched = true;
        }
    }
    m_Board.perLevel.ignoreColors.clear();
    return matched;
}

// Sets off the objects beside the landing cell; true when a special fired.
bool Matching::SetOffNearby(const std::vector<Tile*>& nearby) {
    bool setOff = false;
    const bool coloured = m_Board.perShot.rootColor != OBJECT_COLOR::NONE;
    for (Tile* n : nearby) {
        // The list was made before the resolver ran, so a cell may have been emptied since.
        if (!n || !m_Board.IsOccupied(*n)) continue;
        const OBJECT_ID id = n->BoardObject->m_Id;
        switch (id) {
            case OBJECT_ID::BOMB_FIVE: m_Board.AOEBombFive(*n, kNearbyDelay); break;
            case OBJECT_ID::BOMB_THREE: m_Board.AOEBombThree(*n, kNearbyDelay); break;
            case OBJECT_ID::LIGHTING: m_Board.AOELighting(*n, kNearbyDelay); break;
            case OBJECT_ID::FIRE_FLY_BUBBLE: m_Board.AOEFireFlyBubble(*n, kNearbyDelay); break;
            case OBJECT_ID::METEOR:
                // Without a shot colour the meteor, like the rainbow below, just pops; it still
                // counts as set off.
                if (coloured) m_Board.AOEMeteor(*n, kNearbyDelay);
                else ExplodeTile(*n, kNearbyDelay);
                break;
            case OBJECT_ID::RAINBOW_THREE:
                if (coloured) m_Board.AOERainbowThree(*n, kNearbyDelay);
                else ExplodeTile(*n, kNearbyDelay);
                break;
            default:
                // Tested again since the cell may hold another kind by now. `continue` keeps a
                // plain pop from counting as a fired special.
                if (IsDestroyByNearby(id)) ExplodeTile(*n, kNearbyDelay);
                continue;
        }
        setOff = true;
    }
    return setOff;
}

void Matching::PlayComboAnims(bool matched, bool plainShot, bool setOff) {
    const bool fewMoves = m_Board.uiOrder && m_Board.uiOrder->MovesLeft() < kFewMovesLeft;
    int32_t& combo = m_Board.perLevel.comboCount;
    LevelHooks* hooks = m_Board.hooks;
    BoosterCharge* bomb = m_Board.m_PowerBooster2;
    if (matched) {
        // The first match gives 1 and plays "shoot"; the second in a row gives 2 and plays
        // "combo1", unless few moves are left.
        combo = SaturatingAdd(combo, 1);
        if (hooks) {
            if (fewMoves) hooks->PlayCharacterAnim("fear", true, false);
            else if (combo >= 2) hooks->PlayCharacterAnim("combo1", false, true);
            else hooks->PlayCharacterAnim("shoot", false, false);
        }
        if (bomb) bomb->AddProgress(kComboCharge);
        return;
    }
    combo = 0;
    // The charge is lost only when a plain bubble neither matches nor fires a special. The combo
    // ends on any unmatched shot.
    if (plainShot && !setOff && bomb) bomb->DestroyProgress();
    if (hooks) {
        if (fewMoves) hooks->PlayCharacterAnim("fear", true, false);
        else hooks->PlayCharacterAnim("shoot", false, false);
    }
}

void Matching::DestroyMatches(const std::vector<Tile*>& nearby, Tile& root) {
    BoardShotState& shotState = m_Board.perShot;
    BoardLevelState& level = m_Board.perLevel;
    shotState.rootTile = &root;
    if (!m_Board.IsOccupied(root)) {
        DebugLog::LogError("Board: DestroyMatches on the empty cell (", root.X, ", ", root.Y, ")");
        return;
    }
    BoardObject& shot = *root.BoardObject;
    // Copied now because the shot object may already have left the board when the kind is used
    // again at the end.
    const OBJECT_ID kind = shot.m_Id;
    if (kind == OBJECT_ID::BOMB_FIVE || kind == OBJECT_ID::BOOMERANG) {
        if (BoosterCharge* b = kind == OBJECT_ID::BOMB_FIVE ? m_Board.m_PowerBooster2 : m_Board.m_PowerBooster1)
            b->SetPowered(false);
        if (EventManager* events = EventManager::Current()) events->TriggerEvent(EventManager::RESET_BOOSTER_BUTTON);
    }
    // Both calls come before resolving, while the root and its neighbours still hold their
    // objects.
    shot.Snap(root);
    m_Board.CollisedVibrate(root);

    shotState.rootColor = shot.m_Color;
    level.ignoreColors.push_back(shotState.rootColor);
    const std::size_t size = shotState.tileMatches.size();
    shotState.maxDelay = 0;
    // Landing::Snap lists the landing cell first, so the front is the root; delays are measured
    // from it.
    const Vec2 rootPos = shotState.tileMatches.empty() ? root.Position : shotState.tileMatches.front()->Position;

    if (kind == OBJECT_ID::BUBBLE && nearby.empty()) {
        // The bat comes before the group: beside one, even three matching bubbles do not pop.
        // Returning early skips countdowns, magnets and the combo update.
        if (Tile* bat = m_Board.IsNearbyObject(root, OBJECT_ID::BAT)) {
            FeedBat(shot, root, *bat);
            m_Board.CheckLinked(kNearbyDelay);
            return;
        }
        // A group of three or more beats the black hole; a smaller one loses just the landed
        // bubble, and the combo count stays as it was.
        if (size <= 2) {
            if (Tile* hole = m_Board.IsNearbyObject(root, OBJECT_ID::BLACK_HOLE)) {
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
    // Must follow the resolver, which skips these cells and leaves them to this call.
    const bool setOff = SetOffNearby(nearby);

    // Runs once the pops have emptied their cells, and drops loose objects after the latest delay
    // recorded in maxDelay, or at once when it is still 0.
    m_Board.CheckLinked(shotState.maxDelay);
    m_Board.RunCountdowns();
    if (level.magnetCount > 0) {
        m_Board.coSpawnMagnetCollect(shotState.maxDelay, level.magnetCount);
        // Reset so the next shot does not bring bubbles for the same magnets again.
        level.magnetCount = 0;
    }
    PlayComboAnims(matched, kind == OBJECT_ID::BUBBLE, setOff);
}

float Matching::CalculateTimeDelay(Vec2 pos, Vec2 rootPos) { return Distance(pos, rootPos) / 12.0f; }

int32_t Matching::AddScoreNoEffect(int32_t type) {
    BoardLevelState& level = m_Board.perLevel;
    int32_t points = 0;
    switch (type) {
        // The combo pays from the second match on: counts 0 and 1 give the minimum 10, 2 gives 8 +
        // 4 = 12, 3 gives 14. Type 1 doubles these figures.
        case 0: points = std::max(10, SaturatingAdd(8, SaturatingMul(2, level.comboCount))); break;
        case 1: points = std::max(20, SaturatingAdd(16, SaturatingMul(4, level.comboCount))); break;
        case 2:
            // Uses the count before raising it, so successive calls give 100, 120, 140 and so on.
            points = SaturatingAdd(100, SaturatingMul(20, level.moveLeftCount));
            level.moveLeftCount = SaturatingAdd(level.moveLeftCount, 1);
            break;
        default: return 0;
    }
    if (GameEvents* events = GameEvents::Current()) events->OnScore(points);
    if (m_Board.uiOrder) m_Board.uiOrder->AddScore(points);
    return points;
}

void Matching::AddScore(int32_t type, Vec2 pos, OBJECT_COLOR color) {
    if (type < 0 || type > 2) return;
    // Credited before the pool is checked, so a skipped popup costs no points.
    const int32_t score = AddScoreNoEffect(type);
    // Type 1 shows a popup only if at least ten idle ones remain after it, which keeps some for
    // the other types.
    const int needFree = type == 1 ? 11 : 1;
    if (SimplePool::GetInactiveCount(AddScorePool()) < needFree) return;
    const float raise = type == 0 ? 0.0f : kScoreRaise;
    Effect* popup = Effect::Spawn(EFFECT_ID::ADD_SCORE, Vec3{pos.x, pos.y + raise, 0.0f});
    if (!popup) return;
    // "<colour>_<score>", e.g. 3_10: short enough to stay in the string's
    // own buffer.
    std::array<char, 32> text{};
    char* const last = text.data() + text.size();
    // Eleven characters at most each side of the '_', so both fit.
    char* end = std::to_chars(text.data(), last - 1, ToInt(color)).ptr;
    *end++ = '_';
    // Start of the score part: the name becomes "3_10" while the shown text is just "10".
    char* digits = end;
    end = std::to_chars(end, last, score).ptr;
    popup->SetName(std::string(text.data(), end));
    popup->m_Text.assign(digits, end);
}

}  // namespace hexpop
