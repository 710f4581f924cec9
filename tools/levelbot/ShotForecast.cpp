/*
 * Predicts what one shot does to a copy of the board, so that a player can compare shots without
 * firing them. Capture flattens the live board into numbered objects and a grid of indices;
 * Forecast then plays one landing on it: pops, chained specials, the drop of what hangs loose, and
 * the target count. The snapshot is not written to: the landed bubble is overlaid as one extra
 * object, and removals and hits live in side arrays of the forecaster. Those arrays outlast the
 * call, and ApplyLast reads them to build the next snapshot, so it must follow the Forecast it
 * belongs to.
 */
#include "ShotForecast.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "board/Board.h"
#include "flow/UIOrder.h"
#include "level/HexArea.h"
#include "objects/BoardObject.h"
#include "objects/KindCatalogue.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

using enum OBJECT_ID;

// One of these four states is kept per object in m_Gone, with the landed bubble in the last slot.
// Popped and fallen are kept apart because only a pop changes the moves, while both count towards
// the target.
constexpr uint8_t kStays = 0;
constexpr uint8_t kPopped = 1;
constexpr uint8_t kFallen = 2;
constexpr uint8_t kLeftQuietly = 3;  // eaten, swallowed or flown off: no target report

constexpr uint8_t kUnmarked = 0;
constexpr uint8_t kMarked = 1;

constexpr int32_t kFireFlyPicks = 3;
constexpr int32_t kMoveBubbleGain = 3;
constexpr int32_t kMove5BubbleGain = 5;

// Clamped to at least 1, so an object without hit points, or with a counter already at 0, goes at
// its next hit in the code that subtracts hits from this number.
int32_t HitPointsLeft(const BoardObject& obj) {
    const HasHitPoints* hp = HitPointsOf(obj);
    return hp ? std::max(1, hp->HitPoints()) : 1;
}

}  // namespace

// From (2, 1) to (3, 3): q1 = 2 - 1 = 1 and q2 = 3 - 2 = 1, so dq = 0 and dr = -2, which gives (0
// + 2 + 2) / 2 = 2 steps.
int32_t HexDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Odd rows sit half a cell to the left of even rows: axial column
    // q = x - ceil(y / 2).
    const int32_t q1 = x1 - (y1 + (y1 & 1)) / 2;
    const int32_t q2 = x2 - (y2 + (y2 & 1)) / 2;
    const int32_t dq = q1 - q2, dr = y1 - y2;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// Reads the board once; forecasts work on the snapshot alone, so it has to be taken again after
// every real shot.
void BoardSnapshot::Capture(const Board& board, const UIOrder& order) {
    columns = board.ColumnsInUse();
    rows = board.RowsInUse();
    firstRowInView = std::max(0, board.boardHeightAvailable - board.boardHeightViewSize);
    viewRows = board.boardHeightViewSize;
    mode = board.gameMode;
    orderId = order.m_OrderId;
    targetsDone = order.m_OrderProgress;
    targetsLeft = std::max(0, order.m_OrderTarget - order.m_OrderProgress);
    // One spare row below the field stays at -1, so a bubble landing in row `rows` has a cell to
    // index. Cells are stored column by column, with a stride of rows + 1.
    cells.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows + 1), -1);
    objects.clear();
    std::unordered_map<const BoardObject*, int32_t> index;
    for (int32_t x = 0; x < columns; ++x) {
        for (int32_t y = 0; y < rows; ++y) {
            const Tile& tile = board.At(x, y);
            const BoardObject* obj = tile.BoardObject;
            if (!obj || !board.IsOccupied(tile)) continue;
            // An object that covers several cells gets one entry, and all its cells hold the same
            // index. Without this, one pop of it would count several times. The stored x and y are
            // the object's own, while the position is that of the first of its cells met in the
            // scan.
            auto [it, added] = index.emplace(obj, static_cast<int32_t>(objects.size()));
            if (added)
                objects.push_back({obj->m_Id, obj->m_Color, obj->m_X, obj->m_Y, HitPointsLeft(*obj), tile.Position});
            cells[static_cast<std::size_t>(x * (rows + 1) + y)] = it->second;
        }
    }
}

bool BoardSnapshot::IsLandingCell(int32_t x, int32_t y) const {
    if (x < 0 || x >= columns || y < 0 || y > rows) return false;
    // Even rows are one cell shorter than odd ones: with 11 columns, x = 10 exists in row 1 but
    // not in row 2.
    if (y % 2 == 0 && x == columns - 1) return false;
    // An object that shots fly through does not block its cell.
    if (const int32_t i = At(x, y); i >= 0 && !IsPassThrough(objects[static_cast<std::size_t>(i)].id)) return false;
    // Row 1 holds a bubble by itself; in the other rows it needs an occupied neighbour to stick
    // to.
    if (y == 1) return true;
    for (CellXY n : Neighbours(x, y, columns, rows))
        if (At(n.X, n.Y) >= 0) return true;
    return false;
}

namespace {

// Closest approach of point c to the polyline `legs`.
float DistanceToPath(std::span<const Vec2> legs, Vec2 c) {
    // Stays infinite for fewer than two points, so an empty path touches nothing.
    float best = std::numeric_limits<float>::infinity();
    for (std::size_t k = 0; k + 1 < legs.size(); ++k) {
        const Vec2 a = legs[k], d = legs[k + 1] - a;
        const float length2 = d.x * d.x + d.y * d.y;
        // t is the place of the closest point along the leg, held to 0..1 so that it never leaves
        // the leg. For a leg from (0, 0) to (4, 0) and c = (6, 3), t = 24 / 16 = 1.5 becomes 1 and
        // the distance is measured from (4, 0). A leg of no length uses its start point.
        const float t = length2 > 0 ? std::clamp(((c.x - a.x) * d.x + (c.y - a.y) * d.y) / length2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, Distance(a + d * t, c));
    }
    return best;
}

}  // namespace

// Sorts the pass-through objects near the path into two lists of object indices: `sure` for those
// touched before the last stretch, `unsure` for those touched only within it. Both lists are
// overwritten, and an object is put in at most one of them.
void BoardSnapshot::PassedThrough(std::span<const Vec2> path, std::vector<int32_t>& sure,
                                  std::vector<int32_t>& unsure) const {
    sure.clear();
    unsure.clear();
    if (path.size() < 2) return;
    // The flying bubble's trigger and a board object's collider (0.49)
    // touch while their centres are closer than their radii together.
    // Contacts are looked for at the physics steps along the way moved
    // since the step before; the flight ends with its last frame's move into
    // the cell, about half a unit at 30 units a second, which a step may or
    // may not follow before the landing.
    constexpr float kTouch = PlayerBubble::TRIGGER_RADIUS + 0.49f;
    constexpr float kLastFrame = 0.5f;
    m_Legs.assign(path.begin(), path.end());
    // Cuts the last half unit off the end, across as many legs as it takes. With last legs of 2.0
    // and 0.3, the 0.3 leg is dropped whole and the one before it is shortened by the remaining
    // 0.2.
    for (float rest = kLastFrame; m_Legs.size() >= 2 && rest > 0;) {
        const Vec2 a = m_Legs[m_Legs.size() - 2], b = m_Legs.back();
        const float length = Distance(a, b);
        if (length > rest) {
            m_Legs.back() = b + (a - b) * (rest / length);
            break;
        }
        rest -= length;
        m_Legs.pop_back();
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!IsPassThrough(objects[i].id)) continue;
        const Vec2 c = objects[i].position;
        // A path no longer than the cut leaves fewer than two points, and then every touch is
        // unsure.
        if (m_Legs.size() >= 2 && DistanceToPath(m_Legs, c) < kTouch) sure.push_back(static_cast<int32_t>(i));
        else if (DistanceToPath(path, c) < kTouch) unsure.push_back(static_cast<int32_t>(i));
    }
}

bool BoardSnapshot::CountsForTarget(OBJECT_ID id, int32_t y) const {
    // In a ruby level the row decides and the kind does not matter; in the other modes it is the
    // other way round.
    if (mode == GAME_MODE::RUBY) return y == 1;
    return UIOrder::Counts(orderId, id);
}

// Lays the landed bubble over the snapshot, hiding whatever the snapshot has in that cell. The
// index may belong to an object that is already gone; Occupied is the test that leaves those out.
int32_t ShotForecaster::ObjectAt(int32_t x, int32_t y) const {
    if (x == m_Landed.x && y == m_Landed.y) return m_LandedIndex;
    return m_Board->At(x, y);
}

const SnapObject& ShotForecaster::Object(int32_t index) const {
    return index == m_LandedIndex ? m_Landed : m_Board->objects[static_cast<std::size_t>(index)];
}

bool ShotForecaster::Occupied(int32_t x, int32_t y) const {
    const int32_t i = ObjectAt(x, y);
    return i >= 0 && !Gone(i);
}

// Keeps a pointer to `board`, so the snapshot must stay alive and unchanged until ApplyLast is
// done with it. Each call resets the state of the one before.
ShotForecast ShotForecaster::Forecast(const BoardSnapshot& board, int32_t x, int32_t y, OBJECT_ID kind,
                                      OBJECT_COLOR color, std::span<const int32_t> passed) {
    m_Board = &board;
    m_Landed = {kind, color, x, y, 1, Vec2{}};
    // One past the last snapshot object, which is why m_Gone and m_Hits have one slot more than
    // there are objects.
    m_LandedIndex = static_cast<int32_t>(board.objects.size());
    // A landing in the spare row makes the field one row taller: with 12 rows, y = 12 gives 13.
    m_RowsAfter = y >= board.rows ? board.rows + 1 : board.rows;
    m_RootColor = color;
    m_Gone.assign(board.objects.size() + 1, kStays);
    m_Hits.assign(board.objects.size() + 1, 0);
    ShotForecast out;
    m_Out = &out;

    // What the flight popped goes first, so the colour group and the drop see those cells as free.
    // The checks skip indices outside the snapshot and repeats, so an object listed twice is one
    // pop.
    for (int32_t i : passed)
        if (i >= 0 && static_cast<std::size_t>(i) < board.objects.size() && !Gone(i)) Remove(i, true);
    // Must come before the shot is played: whether this list is empty decides which rule applies
    // there.
    CollectNearby(x, y);
    if (kind == BUBBLE) PlayBubble(out);
    else PlaySpecialShot(out);
    // A bubble eaten by a bat still gets the drop pass, since the bat may have left and let go of
    // what hung on it.
    if (!out.swallowed) DropUnheld();

    out.landedStays = !Gone(m_LandedIndex);
    if (out.landedStays) {
        for (CellXY n : Neighbours(x, y, board.columns, board.rows)) {
            if (!Occupied(n.X, n.Y)) continue;
            // Compared with the colour that was fired, even if the bubble has turned into moss
            // meanwhile. A colourless shot has no same-coloured neighbours.
            const OBJECT_COLOR c = Object(ObjectAt(n.X, n.Y)).color;
            if (c != OBJECT_COLOR::NONE && c == color) ++out.sameNeighbours;
            else ++out.otherNeighbours;
        }
    }
    CountTargets(out);
    out.targetDistance = NearestTarget();
    out.exposedTargets = ExposedTargets();
    m_Out = nullptr;
    return out;
}

// The neighbours a landing bubble sets off, one cell per object.
void ShotForecaster::CollectNearby(int32_t x, int32_t y) {
    m_Nearby.clear();
    for (CellXY n : Neighbours(x, y, m_Board->columns, m_Board->rows)) {
        const int32_t i = ObjectAt(n.X, n.Y);
        if (i < 0 || !IsDestroyByNearby(Object(i).id)) continue;
        // A multi-cell object can touch the landing with several cells but must be set off once.
        if (std::find(m_Nearby.begin(), m_Nearby.end(), i) == m_Nearby.end()) m_Nearby.push_back(i);
    }
}

// The rules are tried in a fixed order: bat, black hole, group of three, moss. A neighbour in
// m_Nearby rules out the bat, the black hole and the moss, but not the group.
void ShotForecaster::PlayBubble(ShotForecast& out) {
    const SnapObject& landed = m_Landed;
    int32_t bat = -1, blackHole = -1;
    for (CellXY n : Neighbours(landed.x, landed.y, m_Board->columns, m_Board->rows)) {
        const int32_t i = ObjectAt(n.X, n.Y);
        if (i < 0) continue;
        if (Object(i).id == BAT && bat < 0) bat = i;
        if (Object(i).id == BLACK_HOLE && blackHole < 0) blackHole = i;
    }
    if (bat >= 0 && m_Nearby.empty()) {
        out.eatenByBat = true;
        m_Gone[static_cast<std::size_t>(m_LandedIndex)] = kLeftQuietly;
        // A bat with 2 hit points left is only damaged by this bite (2 - 1 = 1); one with 1 left
        // goes (1 - 1 = 0). It counts as popped but, having left quietly, not for the target.
        if (Object(bat).hp - ++m_Hits[static_cast<std::size_t>(bat)] < 1) {
            m_Gone[static_cast<std::size_t>(bat)] = kLeftQuietly;
            ++out.popped;
        } else {
            ++out.damaged;
        }
        return;
    }
    // The flood leaves out the landed bubble, hence the 1: two matching cells make a group of 3,
    // the smallest that pops.
    out.groupSize = 1 + FloodGroup(landed.color);
    if (out.groupSize <= 2 && m_Nearby.empty() && blackHole >= 0) {
        out.swallowed = true;
        m_Gone[static_cast<std::size_t>(m_LandedIndex)] = kLeftQuietly;
        return;
    }
    if (out.groupSize >= 3) {
        Remove(m_LandedIndex, true);
        // Goes through Hit rather than Remove, so members that take several hits can survive the
        // match.
        for (CellXY c : m_Group) Hit(c.X, c.Y);
        ReactAroundPops();
    } else if (m_Nearby.empty()) {
        // Too small a group and nothing to set off: the bubble comes to rest, and the first moss
        // beside it converts it.
        for (CellXY n : Neighbours(landed.x, landed.y, m_Board->columns, m_Board->rows)) {
            if (Occupied(n.X, n.Y) && Object(ObjectAt(n.X, n.Y)).id == MOSS) {
                // The landed bubble turns into moss, which keeps no colour.
                out.turnsToMoss = true;
                // Changed in the overlay itself, so the drop, the target count and the board made
                // by ApplyLast all see moss.
                m_Landed.id = MOSS;
                m_Landed.color = OBJECT_COLOR::NONE;
                break;
            }
        }
    } else {
        // Too small a group, but the bubble is used up by setting off its neighbours.
        Remove(m_LandedIndex, true);
    }
    SetOffNearby();
}

void ShotForecaster::PlaySpecialShot(ShotForecast& out) {
    out.groupSize = 1;
    const OBJECT_ID kind = m_Landed.id;
    const int32_t x = m_Landed.x, y = m_Landed.y;
    // With nothing to set off beside it, a kind not named in this branch is left in its cell for
    // DropUnheld to judge.
    if (m_Nearby.empty()) {
        if (kind == METEOR) {
            // A meteor shot takes the colour of its first coloured neighbour.
            Hit(x, y);
            for (CellXY n : Neighbours(x, y, m_Board->columns, m_Board->rows)) {
                if (!Occupied(n.X, n.Y)) continue;
                if (const OBJECT_COLOR c = Object(ObjectAt(n.X, n.Y)).color; c != OBJECT_COLOR::NONE) {
                    m_RootColor = c;
                    // The meteor's own cell was hit above, so the shower is started without one.
                    // If no neighbour has a colour, only the meteor itself goes.
                    SetOff(METEOR, -1, -1);
                    break;
                }
            }
        } else if (kind == BOMB_FIVE || kind == LIGHTING || kind == BOOMERANG) {
            SetOff(kind, x, y);
        }
    } else if (IsAOE(kind)) {
        SetOff(kind, x, y);
    }
    SetOffNearby();
}

void ShotForecaster::SetOffNearby() {
    for (int32_t i : m_Nearby) {
        // An earlier entry may have taken this one along in its blast.
        if (Gone(i)) continue;
        const SnapObject& o = Object(i);
        // The object's own cell: the anchor, or the first of its cells
        // found beside the landing for a multi-cell object.
        int32_t cx = o.x, cy = o.y;
        if (ObjectAt(cx, cy) != i) {
            for (CellXY n : Neighbours(m_Landed.x, m_Landed.y, m_Board->columns, m_Board->rows)) {
                if (ObjectAt(n.X, n.Y) == i) {
                    cx = n.X;
                    cy = n.Y;
                    break;
                }
            }
        }
        // A meteor or rainbow needs the shot's colour to act on; after a colourless shot it only
        // takes a plain hit.
        const bool colourless = m_RootColor == OBJECT_COLOR::NONE;
        if (IsAOE(o.id) && !((o.id == METEOR || o.id == RAINBOW_THREE) && colourless)) SetOff(o.id, cx, cy);
        else Hit(cx, cy);
    }
}

// Collects the cells of `color` connected to the landing and returns how many there are. It counts
// cells, not objects, so a multi-cell object adds one for each cell reached.
int32_t ShotForecaster::FloodGroup(OBJECT_COLOR color) {
    m_Group.clear();
    if (color == OBJECT_COLOR::NONE) return 0;
    m_CellMark.assign(m_Board->cells.size(), kUnmarked);
    const int32_t h = m_Board->rows + 1;
    auto mark = [&](int32_t x, int32_t y) -> uint8_t& { return m_CellMark[static_cast<std::size_t>(x * h + y)]; };
    mark(m_Landed.x, m_Landed.y) = kMarked;
    m_Stack.assign(1, {m_Landed.x, m_Landed.y});
    while (!m_Stack.empty()) {
        const CellXY c = m_Stack.back();
        m_Stack.pop_back();
        for (CellXY n : Neighbours(c.X, c.Y, m_Board->columns, m_Board->rows)) {
            if (mark(n.X, n.Y) == kMarked || !Occupied(n.X, n.Y)) continue;
            if (Object(ObjectAt(n.X, n.Y)).color != color) continue;
            // Marked when pushed, not when taken off the stack, so a cell reached from two sides
            // enters the group once.
            mark(n.X, n.Y) = kMarked;
            m_Group.push_back(n);
            m_Stack.push_back(n);
        }
    }
    return static_cast<int32_t>(m_Group.size());
}

// Two-hit balloons beside the popped group take one hit each; diamonds,
// poison bubbles and secrets beside it change kind.
void ShotForecaster::ReactAroundPops() {
    std::vector<int32_t> done;
    auto react = [&](int32_t x, int32_t y) {
        for (CellXY n : Neighbours(x, y, m_Board->columns, m_Board->rows)) {
            const int32_t i = ObjectAt(n.X, n.Y);
            if (i < 0 || Gone(i) || !IsDestroyByNearbyMatch(Object(i).id)) continue;
            if (std::find(m_Nearby.begin(), m_Nearby.end(), i) != m_Nearby.end()) continue;
            if (std::find(done.begin(), done.end(), i) != done.end()) continue;
            done.push_back(i);
            // A balloon with 2 hit points left is damaged (2 - 1 = 1); one with 1 left reaches 0
            // and pops.
            if (Object(i).id == BALLOON_2HP && Object(i).hp - ++m_Hits[static_cast<std::size_t>(i)] <= 0) Hit(n.X, n.Y);
            else ++m_Out->damaged;
        }
    };
    react(m_Landed.x, m_Landed.y);
    for (CellXY c : m_Group) react(c.X, c.Y);
}

// Marks an object as gone and books the result. The landed bubble is marked too but stays out of
// the popped and fallen counts. Moves are won or lost only by popping; an object that falls gives
// none.
void ShotForecaster::Remove(int32_t index, bool popped) {
    m_Gone[static_cast<std::size_t>(index)] = popped ? kPopped : kFallen;
    if (index == m_LandedIndex) return;
    if (popped) {
        ++m_Out->popped;
        switch (Object(index).id) {
            case BUBBLE_ADD_MOVE: m_Out->moves += kMoveBubbleGain; break;
            case BUBBLE_ADD_5_MOVE: m_Out->moves += kMove5BubbleGain; break;
            case BUBBLE_CONSUME_MOVE: m_Out->moves -= kMoveBubbleGain; break;
            default: break;
        }
    } else {
        ++m_Out->fallen;
    }
}

// What popping one cell does to its object.
void ShotForecaster::Hit(int32_t x, int32_t y) {
    const int32_t i = ObjectAt(x, y);
    if (i < 0 || Gone(i)) return;
    const SnapObject& o = Object(i);
    switch (o.id) {
        case BUBBLE_TREE:
            ++m_Out->damaged;  // becomes a plain bubble of its colour
            return;
        case BUBBLE_HEXA:
        case BUBBLE_TRIANGLE:
            // With 3 hit points, the first two hits are counted as damage (3 - 0 and 3 - 1 are
            // above 1) and the third removes the object.
            if (o.hp - m_Hits[static_cast<std::size_t>(i)] > 1) {
                ++m_Hits[static_cast<std::size_t>(i)];
                ++m_Out->damaged;
                return;
            }
            break;
        case BUBBLE_PLANE: m_Out->randomPops += kFireFlyPicks; break;
        default: break;
    }
    Remove(i, true);
}

// What a blast does to each cell it covers: a special goes off in turn, an eternal object is
// spared and the rest take a hit. The check for gone objects ends the chain, as two bombs in each
// other's range would otherwise set each other off without end.
void ShotForecaster::HitCovered(int32_t x, int32_t y) {
    const int32_t i = ObjectAt(x, y);
    if (i < 0 || Gone(i)) return;
    const OBJECT_ID id = Object(i).id;
    if (IsAOE(id)) SetOff(id, x, y);
    else if (!IsObjectEnternal(id)) Hit(x, y);
}

// An area special on (x, y) goes off; (-1, -1) is a meteor shower alone.
void ShotForecaster::SetOff(OBJECT_ID kind, int32_t x, int32_t y) {
    // Counts chained specials as well as the first one.
    ++m_Out->specials;
    auto covered = [this](int32_t cx, int32_t cy) { HitCovered(cx, cy); };
    switch (kind) {
        case BOMB_THREE:
            // The special's own cell is hit before the area is walked, so it is already gone when
            // a chained blast comes back to it.
            Hit(x, y);
            ForEachInRadius(1, x, y, m_Board->columns, m_RowsAfter, covered);
            break;
        case BOMB_FIVE:
            Hit(x, y);
            ForEachInRadius(2, x, y, m_Board->columns, m_RowsAfter, covered);
            break;
        case LIGHTING:
            Hit(x, y);
            ForEachInRow(y, m_Board->columns, m_RowsAfter, covered);
            break;
        case BOOMERANG:
            Hit(x, y);
            ForEachAboveInColumn(x, y, m_Board->columns, m_RowsAfter, covered);
            break;
        case METEOR:
            if (x >= 0) Hit(x, y);
            if (m_RootColor == OBJECT_COLOR::NONE) break;
            // Only rows from the top of the view down are showered. Matches go to Hit, not
            // HitCovered, so specials caught here do not start a chain through SetOff.
            for (int32_t column = 0; column < m_Board->columns; ++column)
                for (int32_t row = m_Board->firstRowInView; row < m_RowsAfter; ++row)
                    if (Occupied(column, row) && Object(ObjectAt(column, row)).color == m_RootColor) Hit(column, row);
            break;
        case RAINBOW_THREE: {
            // Recolours its neighbourhood; nothing pops in this shot.
            const int32_t i = ObjectAt(x, y);
            // The rainbow is not removed, so its hit count serves as the mark that it went off.
            // Without it, two rainbows side by side would call each other forever.
            if (i < 0 || m_Hits[static_cast<std::size_t>(i)] > 0) break;
            m_Hits[static_cast<std::size_t>(i)] = 1;
            ForEachInRadius(1, x, y, m_Board->columns, m_RowsAfter, [&](int32_t cx, int32_t cy) {
                const int32_t n = ObjectAt(cx, cy);
                if (n < 0 || Gone(n)) return;
                const SnapObject& o = Object(n);
                if (IsEatByRainbow(o.id) && o.color != m_RootColor) ++m_Out->damaged;
                else if (o.id == RAINBOW_THREE) SetOff(RAINBOW_THREE, cx, cy);
            });
            break;
        }
        case FIRE_FLY_BUBBLE:
            Hit(x, y);
            m_Out->randomPops += kFireFlyPicks;
            break;
        case BUBBLE_PLANE:
            // Removed directly, because Hit adds the random picks for this kind itself and they
            // would count twice, 6 instead of 3.
            if (const int32_t i = ObjectAt(x, y); i >= 0 && !Gone(i)) Remove(i, true);
            m_Out->randomPops += kFireFlyPicks;
            break;
        default: break;
    }
}

// Marks everything connected to (x, y) as held. Marks add up over several calls, so the caller
// clears m_CellMark once beforehand, and a start that an earlier flood reached costs nothing. The
// start is marked even if it is free.
void ShotForecaster::FloodHeld(int32_t x, int32_t y) {
    const int32_t h = m_Board->rows + 1;
    auto mark = [&](int32_t cx, int32_t cy) -> uint8_t& { return m_CellMark[static_cast<std::size_t>(cx * h + cy)]; };
    if (mark(x, y) == kMarked) return;
    mark(x, y) = kMarked;
    m_Stack.assign(1, {x, y});
    while (!m_Stack.empty()) {
        const CellXY c = m_Stack.back();
        m_Stack.pop_back();
        for (CellXY n : Neighbours(c.X, c.Y, m_Board->columns, m_RowsAfter)) {
            if (mark(n.X, n.Y) == kMarked || !Occupied(n.X, n.Y)) continue;
            mark(n.X, n.Y) = kMarked;
            m_Stack.push_back(n);
        }
    }
}

void ShotForecaster::DropUnheld() {
    const int32_t columns = m_Board->columns;
    const int32_t h = m_Board->rows + 1;
    m_CellMark.assign(m_Board->cells.size(), kUnmarked);
    auto held = [&](int32_t x, int32_t y) { return m_CellMark[static_cast<std::size_t>(x * h + y)] == kMarked; };
    bool dropAll = false;
    // In this mode the field hangs on its centre cell instead of the top row. If nothing is left
    // beside the centre, or the centre lies outside the field, everything drops.
    if (m_Board->mode == GAME_MODE::DINO_ROTATE) {
        const int32_t cx = Board::ROTATE_CENTER_X, cy = Board::ROTATE_CENTER_Y;
        if (cx < columns && cy < m_RowsAfter) {
            FloodHeld(cx, cy);
            bool linked = false;
            for (CellXY n : Neighbours(cx, cy, columns, m_RowsAfter)) linked |= Occupied(n.X, n.Y);
            dropAll = !linked;
        } else {
            dropAll = true;
        }
    } else {
        for (int32_t x = 0; x < columns; ++x)
            if (m_RowsAfter > 1 && Occupied(x, 1)) FloodHeld(x, 1);
        // Anchor kinds hold themselves and whatever is joined to them, even when cut off from row
        // 1.
        for (int32_t x = 0; x < columns; ++x)
            for (int32_t y = 0; y < m_RowsAfter; ++y)
                if (Occupied(x, y) && IsAnchorKind(Object(ObjectAt(x, y)).id)) FloodHeld(x, y);
    }
    // Remove marks the whole object as gone, so its other cells no longer count as occupied and it
    // falls once.
    auto drop = [&](bool everything) {
        for (int32_t x = 0; x < columns; ++x)
            for (int32_t y = 0; y < m_RowsAfter; ++y)
                if (Occupied(x, y) && (everything || !held(x, y))) Remove(ObjectAt(x, y), false);
    };
    drop(dropAll);
    // Checked after the first drop, because that may take the last clearing kind with it. When
    // none is left the rest of the field falls too, the landed bubble included.
    bool keepsField = false;
    for (int32_t x = 0; x < columns && !keepsField; ++x)
        for (int32_t y = 0; y < m_RowsAfter && !keepsField; ++y)
            keepsField = Occupied(x, y) && IsClearingKind(Object(ObjectAt(x, y)).id);
    if (!keepsField) {
        m_Out->cleared = true;
        drop(true);
    }
}

void ShotForecaster::CountTargets(ShotForecast& out) const {
    int32_t count = 0;
    // The landed bubble is in this range. In a ruby level with targets done, one that lands in row
    // 1 and pops adds one here, and the subtraction below cancels it.
    for (std::size_t i = 0; i < m_Gone.size(); ++i) {
        if (m_Gone[i] != kPopped && m_Gone[i] != kFallen) continue;
        const SnapObject& o = Object(static_cast<int32_t>(i));
        if (m_Board->CountsForTarget(o.id, o.y)) ++count;
    }
    // A shot that comes to rest in row 1 of a ruby level takes one back.
    if (m_Board->mode == GAME_MODE::RUBY && m_Landed.y == 1 && m_Board->targetsDone > 0) --count;
    // Capped at what is still needed: 5 collected with 3 left gives 3 and a win. It can be -1 in a
    // ruby level. With nothing left to collect the shot is not a win.
    out.targets = std::min(count, m_Board->targetsLeft);
    out.wins = m_Board->targetsLeft > 0 && count >= m_Board->targetsLeft;
}

// Steps from the landing to the closest target still on the board, measured to the object's own
// cell. Returns -1 when there is none, so callers must test for that before using it as a
// distance.
int32_t ShotForecaster::NearestTarget() const {
    int32_t best = -1;
    for (std::size_t i = 0; i < m_Board->objects.size(); ++i) {
        if (m_Gone[i] != kStays) continue;
        const SnapObject& o = m_Board->objects[i];
        if (!m_Board->CountsForTarget(o.id, o.y)) continue;
        const int32_t d = HexDistance(m_Landed.x, m_Landed.y, o.x, o.y);
        if (best < 0 || d < best) best = d;
    }
    return best;
}

// Free cells joined to the open space under the field through other free
// cells stand for the cells a shot can get to; a target beside one of them
// can be reached by the next shots.
int32_t ShotForecaster::ExposedTargets() {
    const int32_t columns = m_Board->columns;
    const int32_t h = m_Board->rows + 1;
    const int32_t bottom = std::min(m_RowsAfter, m_Board->rows);
    auto mark = [&](int32_t x, int32_t y) -> uint8_t& { return m_CellMark[static_cast<std::size_t>(x * h + y)]; };
    m_CellMark.assign(m_Board->cells.size(), kUnmarked);
    m_Stack.clear();
    // The flood starts from the spare row, which is free except where the shot itself landed in
    // it. Cells emptied by this shot count as free, so pockets it opened are entered.
    for (int32_t x = 0; x < columns; ++x) {
        if (Occupied(x, bottom)) continue;
        mark(x, bottom) = kMarked;
        m_Stack.push_back({x, bottom});
    }
    while (!m_Stack.empty()) {
        const CellXY c = m_Stack.back();
        m_Stack.pop_back();
        // The bound is h, not the row count, so that the spare row takes part and the flood can
        // run along under the field.
        for (CellXY n : Neighbours(c.X, c.Y, columns, h)) {
            if (mark(n.X, n.Y) == kMarked || Occupied(n.X, n.Y)) continue;
            mark(n.X, n.Y) = kMarked;
            m_Stack.push_back(n);
        }
    }
    int32_t exposed = 0;
    for (std::size_t i = 0; i < m_Board->objects.size(); ++i) {
        if (m_Gone[i] != kStays) continue;
        const SnapObject& o = m_Board->objects[i];
        if (!m_Board->CountsForTarget(o.id, o.y)) continue;
        bool open = false;
        for (CellXY n : Neighbours(o.x, o.y, columns, h)) open |= mark(n.X, n.Y) == kMarked;
        exposed += open ? 1 : 0;
    }
    return exposed;
}

// Builds the board the last forecast leaves behind. `before` must be the snapshot given to that
// Forecast, and `after` a different object, as it is cleared while `before` is still being read.
void ShotForecaster::ApplyLast(const BoardSnapshot& before, BoardSnapshot& after) const {
    after.columns = before.columns;
    after.rows = m_RowsAfter;
    after.firstRowInView = before.firstRowInView;
    after.viewRows = before.viewRows;
    after.mode = before.mode;
    after.orderId = before.orderId;
    after.objects.clear();
    after.cells.assign(static_cast<std::size_t>(after.columns) * static_cast<std::size_t>(after.rows + 1), -1);
    // What is left keeps its order; gone objects are dropped.
    std::vector<int32_t> renumbered(m_Gone.size(), -1);
    // With four objects, the second gone, and the landed bubble staying, the old indices 0 to 4
    // become 0, -1, 1, 2, 3.
    for (std::size_t i = 0; i < m_Gone.size(); ++i) {
        if (m_Gone[i] != kStays) continue;
        renumbered[i] = static_cast<int32_t>(after.objects.size());
        after.objects.push_back(Object(static_cast<int32_t>(i)));
    }
    for (int32_t x = 0; x < after.columns; ++x) {
        // Copied cell by cell because the stride changes when the field has grown. The old spare
        // row is included only in that case, and the new one stays empty. Cells of gone objects
        // get -1 and become free.
        for (int32_t y = 0; y <= std::min(before.rows, after.rows - 1); ++y) {
            const int32_t i = ObjectAt(x, y);
            if (i >= 0)
                after.cells[static_cast<std::size_t>(x * (after.rows + 1) + y)] =
                    renumbered[static_cast<std::size_t>(i)];
        }
    }
    int32_t gained = 0;
    for (std::size_t i = 0; i < m_Gone.size(); ++i) {
        if (m_Gone[i] != kPopped && m_Gone[i] != kFallen) continue;
        const SnapObject& o = Object(static_cast<int32_t>(i));
        if (before.CountsForTarget(o.id, o.y)) ++gained;
    }
    if (before.mode == GAME_MODE::RUBY && m_Landed.y == 1 && before.targetsDone > 0) --gained;
    // Keeps both counters from going below zero and their sum unchanged: with 2 done and 3 left, a
    // gain of 5 is cut to 3, giving 5 done and 0 left.
    gained = std::clamp(gained, -before.targetsDone, before.targetsLeft);
    after.targetsDone = before.targetsDone + gained;
    after.targetsLeft = before.targetsLeft - gained;
}

}  // namespace hexpop
