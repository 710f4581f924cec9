/*
 * Builds one playable level from the generator's parameters and a level number, in a single pass
 * by a Builder that lives for one call. Build picks mode and palette, shapes a mirrored field or a
 * rotating disc, colours it, lays target objects and then specials over the bubbles, repairs
 * colours, and writes the result as a MapInfo. The steps share one grid of cells, the object list
 * and the target cells, so each relies on what the earlier ones left there. They also share one
 * random source seeded from seed, level and draw, so adding, dropping or reordering a draw changes
 * the levels produced.
 */
#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "core/Random.h"
#include "level/Footprint.h"
#include "level/MapIds.h"

namespace hexpop {

namespace {

// Odd rows hold 11 cells and even rows 10. It is also the stride of m_Cells, so slot 10 of an even
// row exists in memory but is not part of the grid.
constexpr int32_t kOddRowWidth = 11;
// Doubled x of the middle of a row (column 5 of an odd row): mirroring
// maps doubled x q to 2 * kMiddle - q.
constexpr int32_t kMiddle = 10;
// Specials never take more than this share of a field, so plain bubbles
// always carry the colours.
constexpr Milli kSpecialShare = 400;
// How close a thunder cloud may stand above a target dino: its strikes
// spread one row per strike, so a cloud this close could reach it soon.
constexpr int32_t kCloudClearance = 3;

// The SplitMix64 mixing step: inputs that differ in one bit, such as neighbouring levels, come out
// unrelated. The unsigned overflow is intended and well defined.
uint64_t SplitMix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

bool OddRow(int32_t row) { return (row & 1) != 0; }
int32_t RowWidth(int32_t row) { return OddRow(row) ? kOddRowWidth : kOddRowWidth - 1; }
// Column in half cells: even rows stand half a cell to the right.
int32_t DoubledX(int32_t column, int32_t row) { return 2 * column + (OddRow(row) ? 0 : 1); }
// Width 11 sends column 3 to 7 (doubled x 6 to 14), width 10 sends it to 6 (7 to 13); both pairs
// add up to 2 * kMiddle.
int32_t MirrorColumn(int32_t column, int32_t row) { return RowWidth(row) - 1 - column; }

// Each step to another row also shifts half a cell sideways, so dy rows absorb dy of dx and the
// rest costs one step per two half cells. From (5, 1) to (7, 2): dx = 15 - 10 = 5, dy = 1, giving
// 1 + (5 - 1) / 2 = 3. dx and dy have the same parity, so the halving is exact whenever dx exceeds
// dy.
int32_t HexDistance(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    const int32_t dx = std::abs(DoubledX(c1, r1) - DoubledX(c2, r2));
    const int32_t dy = std::abs(r1 - r2);
    return dy + std::max(0, (dx - dy) / 2);
}

// Map ids that Entries writes ahead of the others in their row. An id whose footprint extends into
// the next row belongs here, or the row count described at Entries comes out wrong.
bool ReachesRowBelow(int32_t mapId) { return mapId == 201 || mapId == 203 || mapId == 206 || mapId == 207; }

// A covered cell keeps its digit: Place reads the anchor's digit to colour a coloured object, and
// plain bubbles are told apart by owner alone.
struct Cell {
    bool shape = false;  // part of the field
    int32_t digit = -1;  // colour digit of the bubble the cell would hold
    int32_t owner = -1;  // index of the object covering it, -1 for a plain bubble
};

// An object's map id and anchor, x being the column and y the row. Cell::owner holds its index in
// m_Objects, so that list may only grow at the end.
struct Placed {
    int32_t mapId = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// The order matches styleWeights in DrawField, whose picked index is cast to this type.
enum class Shape { FULL, HOLES, STRANDS, FUNNEL };

// An anchor and the cells its footprint adds: seven at most (a hexa).
struct CoveredCells {
    std::array<CellXY, 7> cells{};
    int32_t count = 0;

    const CellXY* begin() const { return cells.data(); }
    const CellXY* end() const { return cells.data() + count; }
};

// Which draw of the level's random source to use: 0 unless the level is
// listed under "reseed".
uint32_t Draw(const GeneratorParams& params, int32_t level) {
    const auto it = params.reseed.find(level);
    return it == params.reseed.end() ? 0 : it->second;
}

// Good for one Build only: the object list, target cells and counters start empty here and are not
// reset between runs.
class Builder {
public:
    // The draw goes into the upper 32 bits and the level into the lower ones, so the two cannot
    // cancel out. Draw 0 leaves the level number unchanged, which is why listing one level for a
    // reseed does not disturb the others.
    Builder(const GeneratorParams& params, int32_t level)
        : m_Params(params),
          m_Level(level),
          m_Band(params.At(level)),
          m_Random(
              SplitMix(params.seed ^ SplitMix(static_cast<uint64_t>(level) ^ (uint64_t{Draw(params, level)} << 32)))) {}

    // The order matters. Placement needs the field list and the digits, specials need the target
    // cells to keep clouds away from them, and the repair must see the final objects. Record comes
    // last because the move budget uses the colour count from the repair and a mode that
    // PlaceTargets may have changed.
    MapInfo Build() {
        ChooseMode();
        ChoosePalette();
        if (m_Mode == GAME_MODE::DINO_ROTATE) {
            MakeDisc();
        } else {
            MakeField();
        }
        ColourField();
        ListField();
        PlaceTargets();
        PlaceSpecials();
        RepairColours();
        return Record();
    }

private:
    // A p of 0 never succeeds and a p of 1000 or more always does, yet either way one number is
    // drawn.
    bool Chance(Milli p) { return m_Random.Range(0, static_cast<int32_t>(MILLI)) < p; }

    // A fractional amount rounded up with the chance of its fraction, so
    // the mean follows the parameter smoothly.
    int32_t RoundByChance(Milli value) {
        // 3250 gives 4 with chance 250 in 1000 and 3 otherwise. A whole value such as 3000 still
        // uses a draw, while zero and negative values return before drawing.
        if (value <= 0) return 0;
        return static_cast<int32_t>(value / MILLI) + (Chance(value % MILLI) ? 1 : 0);
    }

    // Index drawn with chance proportional to its weight; -1 when all are 0.
    int32_t PickWeighted(const std::vector<Milli>& weights) {
        const Milli total = std::accumulate(weights.begin(), weights.end(), Milli{0});
        if (total <= 0) return -1;
        Milli draw = static_cast<Milli>(m_Random.NextUInt() % static_cast<uint64_t>(total));
        for (size_t i = 0; i < weights.size(); ++i) {
            if (draw < weights[i]) return static_cast<int32_t>(i);
            draw -= weights[i];
        }
        return static_cast<int32_t>(weights.size()) - 1;
    }

    // Row 0 is outside, as is column 10 of an even row, although both have storage in m_Cells.
    bool InGrid(int32_t column, int32_t row) const {
        return row >= 1 && row < m_GridRows && column >= 0 && column < RowWidth(row);
    }
    Cell& At(int32_t column, int32_t row) { return m_Cells[static_cast<size_t>(row * kOddRowWidth + column)]; }
    const Cell& At(int32_t column, int32_t row) const {
        return m_Cells[static_cast<size_t>(row * kOddRowWidth + column)];
    }

    template <typename F>
    void ForEachCell(F&& f) {
        for (int32_t row = 1; row < m_GridRows; ++row) {
            for (int32_t column = 0; column < RowWidth(row); ++column) f(column, row);
        }
    }

    // Neighbours inside the grid, in the board's order (no allocation).
    CellList Neighbours(int32_t column, int32_t row) const {
        CellList all = hexpop::Neighbours(column, row, kOddRowWidth, m_GridRows);
        CellList inside;
        for (const CellXY& cell : all) {
            if (InGrid(cell.X, cell.Y)) inside.Add(cell);
        }
        return inside;
    }

    // Also wipes digits and owners, so a field may only be redrawn before colouring and placement.
    void ResetGrid(int32_t rows) {
        m_GridRows = rows;
        m_Cells.assign(static_cast<size_t>(rows * kOddRowWidth), Cell{});
    }

    // Keeps only the field cells connected to the seeds: nothing may start
    // the level unheld.
    void KeepConnected(const std::vector<std::pair<int32_t, int32_t>>& seeds) {
        std::vector<bool> seen(m_Cells.size(), false);
        std::vector<CellXY> stack;
        for (const auto& [c, r] : seeds) {
            if (!At(c, r).shape) continue;
            seen[static_cast<size_t>(r * kOddRowWidth + c)] = true;
            stack.push_back({c, r});
        }
        while (!stack.empty()) {
            const CellXY cell = stack.back();
            stack.pop_back();
            for (const CellXY& n : Neighbours(cell.X, cell.Y)) {
                const size_t index = static_cast<size_t>(n.Y * kOddRowWidth + n.X);
                if (seen[index] || !At(n.X, n.Y).shape) continue;
                seen[index] = true;
                stack.push_back(n);
            }
        }
        for (size_t i = 0; i < m_Cells.size(); ++i) {
            if (!seen[i]) m_Cells[i].shape = false;
        }
    }

    // Must run after the last change of shape and before any placement: FindAnchor draws its
    // probes from this list, and its size feeds the target limit, the special budget and the star
    // estimate.
    void ListField() {
        m_FieldList.clear();
        ForEachCell([&](int32_t column, int32_t row) {
            if (At(column, row).shape) m_FieldList.emplace_back(column, row);
        });
    }

    int32_t FieldCells() const { return static_cast<int32_t>(m_FieldList.size()); }

    bool Eligible(const KindParams& kind, GAME_MODE mode) const {
        return kind.firstLevel <= m_Level && kind.modes[static_cast<size_t>(mode)];
    }

    // Only meaningful for DINO and DINO_COLOR; another mode would be tested as if it were
    // DINO_COLOR.
    bool HasTargetKind(GAME_MODE mode) const {
        const KindRole role = mode == GAME_MODE::DINO ? KindRole::DINO : KindRole::COLOR_DINO;
        return std::any_of(m_Params.kinds.begin(), m_Params.kinds.end(),
                           [&](const KindParams& k) { return k.role == role && Eligible(k, mode); });
    }

    void ChooseMode() {
        // A kind introduced at this level picks the mode it can be shown in.
        std::array<Milli, kModeCount> weights = m_Band.modes;
        for (const KindParams& kind : m_Params.kinds) {
            // Specials introduced here narrow the weights one after another, while an introduced
            // dino kind replaces them outright and ends the search.
            if (kind.firstLevel != m_Level) continue;
            if (kind.role == KindRole::DINO) weights = {MILLI, 0, 0, 0};
            if (kind.role == KindRole::COLOR_DINO) weights = {0, 0, MILLI, 0};
            if (kind.role != KindRole::SPECIAL) break;
            std::array<Milli, kModeCount> narrowed = weights;
            for (int m = 0; m < kModeCount; ++m) {
                if (!kind.modes[static_cast<size_t>(m)]) narrowed[static_cast<size_t>(m)] = 0;
            }
            // A narrowing that would leave no mode is dropped. From {1000, 1000, 1000, 1000}, a
            // kind for modes 0 and 3 gives {1000, 0, 0, 1000}; a second kind for mode 1 only would
            // zero that, so the first result stands.
            if (std::any_of(narrowed.begin(), narrowed.end(), [](Milli w) { return w > 0; })) weights = narrowed;
        }
        const int32_t pick = PickWeighted(std::vector<Milli>(weights.begin(), weights.end()));
        // RUBY is the fallback when no weight is positive, and below when a dino mode has no
        // eligible dino, because its target is the top row and needs no object kind.
        m_Mode = pick < 0 ? GAME_MODE::RUBY : static_cast<GAME_MODE>(pick);
        if ((m_Mode == GAME_MODE::DINO || m_Mode == GAME_MODE::DINO_COLOR) && !HasTargetKind(m_Mode)) {
            m_Mode = GAME_MODE::RUBY;
        }
    }

    void ChoosePalette() {
        const int32_t count = std::clamp(RoundByChance(m_Band.colors), 1, 7);
        std::array<int32_t, 7> digits{0, 1, 2, 3, 4, 5, 6};
        // A partial shuffle: each step swaps a random remaining digit into place i, so the palette
        // holds count different digits.
        for (int32_t i = 0; i < count; ++i)
            std::swap(digits[static_cast<size_t>(i)], digits[static_cast<size_t>(m_Random.Range(i, 7))]);
        m_Palette.assign(digits.begin(), digits.begin() + count);
    }

    // A field of the band's rows. A shape that loses much of itself to
    // holes cutting parts off is drawn again; the last draw stands.
    void MakeField() {
        const int32_t spread = static_cast<int32_t>(m_Band.rowSpread);
        // The row count is drawn once and kept through the retries; only the shape is drawn again.
        const int32_t rows = std::clamp(RoundByChance(m_Band.rows + m_Random.Range(-spread, spread + 1)), 4, 90);
        for (int32_t attempt = 0; attempt < 4; ++attempt) {
            DrawField(rows);
            // At least three quarters of the rows must still be in use: a field of 12 rows passes
            // when its lowest cell is in row 9 or below.
            if (m_FieldRows * 4 >= rows * 3) break;
        }
    }

    void DrawField(int32_t rows) {
        // One extra row because row 0 stays empty and the field starts at row 1.
        ResetGrid(rows + 1);
        std::vector<Milli> styleWeights = {2, 3, 3, 2};
        // Fields under 7 rows are too short for strands or a funnel and are drawn full or with
        // holes.
        if (rows < 7) styleWeights = {1, 1, 0, 0};
        const auto shape = static_cast<Shape>(PickWeighted(styleWeights));
        // A start of rows + 1 lies below the last row, so the other shapes get no channel at all.
        const std::vector<int32_t> gapStart =
            shape == Shape::STRANDS ? StrandGaps(rows) : std::vector<int32_t>(2 * kMiddle + 1, rows + 1);
        const int32_t narrowest = m_Random.Range(3, 8);
        const Milli holes = shape == Shape::HOLES ? m_Band.holes : 0;
        for (int32_t row = 1; row <= rows; ++row) {
            for (int32_t column = 0; column < RowWidth(row); ++column) {
                const int32_t q = DoubledX(column, row);
                if (q > kMiddle) {
                    // Columns run left to right, so the mirror cell on the left was settled
                    // earlier in this row. Deciding only the left half and the middle keeps the
                    // field symmetric, which ColourField counts on.
                    At(column, row).shape = At(MirrorColumn(column, row), row).shape;
                    continue;
                }
                bool keep = row < gapStart[static_cast<size_t>(q)];
                if (shape == Shape::FUNNEL && rows > 1) {
                    // Half the width in half cells, shrinking evenly from 10 in the first row to
                    // narrowest in the last. With 10 rows and narrowest 4, row 4 has 10 - 3 * 6 /
                    // 9 = 8, so cells with a doubled x below 2 drop out on the left.
                    const int32_t reach = kMiddle - (row - 1) * (kMiddle - narrowest) / (rows - 1);
                    keep = keep && kMiddle - q <= reach;
                }
                // Rows 1 and 2 get no random holes. The chance is drawn for the other shapes too,
                // with a share of 0 that never hits.
                if (row > 2 && Chance(holes)) keep = false;
                At(column, row).shape = keep;
            }
        }
        std::vector<std::pair<int32_t, int32_t>> top;
        for (int32_t column = 0; column < RowWidth(1); ++column) {
            // The whole top row is both part of the field and the set of seeds, so what remains
            // hangs from row 1.
            At(column, 1).shape = true;
            top.emplace_back(column, 1);
        }
        KeepConnected(top);
        // The lowest row still in use after the cut, which may be less than rows; MakeField judges
        // the draw by it and MoveBudget counts it.
        m_FieldRows = 1;
        for (int32_t row = rows; row > 1; --row) {
            bool used = false;
            for (int32_t column = 0; column < RowWidth(row); ++column) used = used || At(column, row).shape;
            if (used) {
                m_FieldRows = row;
                break;
            }
        }
    }

    // Channels between hanging strands: for each doubled x, the row from
    // which it stays empty. One or two mirrored channels, a cell wide, far
    // enough apart that strands stay between them.
    std::vector<int32_t> StrandGaps(int32_t rows) {
        std::vector<int32_t> start(2 * kMiddle + 1, rows + 1);
        const int32_t channels = m_Random.Range(1, 3);
        int32_t centre = m_Random.Range(1, 4);
        for (int32_t g = 0; g < channels && centre <= kMiddle; ++g) {
            const int32_t from = m_Random.Range(3, std::max(4, rows / 2 + 1));
            // Two neighbouring doubled x values cover one column in odd rows and one in even rows,
            // which makes the channel a cell wide. A centre of 2 clears 2 and 3, and by mirroring
            // 18 and 17; a step of 5 puts the next channel at 7 and 8, mirrored to 13 and 12.
            for (int32_t q = centre; q <= std::min(centre + 1, kMiddle); ++q) {
                start[static_cast<size_t>(q)] = std::min(start[static_cast<size_t>(q)], from);
                start[static_cast<size_t>(2 * kMiddle - q)] = start[static_cast<size_t>(q)];
            }
            centre += m_Random.Range(4, 7);
        }
        return start;
    }

    void MakeDisc() {
        m_RotateRadius = std::clamp(RoundByChance(m_Band.rotateRadius), 2, 5);
        const int32_t cx = GENERATED_ROTATE_CENTER_X;
        const int32_t cy = GENERATED_ROTATE_CENTER_Y;
        // Room for the largest radius of 5 below the centre plus a spare row. The disc leaves
        // m_FieldRows at 0, so MoveBudget takes the diameter instead.
        ResetGrid(cy + 5 + 2);
        for (int32_t row = 1; row < m_GridRows; ++row) {
            for (int32_t column = 0; column < RowWidth(row); ++column) {
                const int32_t distance = HexDistance(column, row, cx, cy);
                if (DoubledX(column, row) > kMiddle) {
                    At(column, row).shape = At(MirrorColumn(column, row), row).shape;
                    continue;
                }
                // The ring around the centre stays whole so the field has a hub.
                At(column, row).shape = distance <= m_RotateRadius && (distance <= 1 || !Chance(m_Band.holes / 2));
            }
        }
        KeepConnected({{cx, cy}});
    }

    // Colours in clusters: a bubble repeats the colour of a neighbour coloured
    // before it with the band's cluster chance; some fields mirror theirs.
    void ColourField() {
        const bool mirrored = Chance(MILLI / 3);
        ForEachCell([&](int32_t column, int32_t row) {
            Cell& cell = At(column, row);
            if (!cell.shape) return;
            if (mirrored && DoubledX(column, row) > kMiddle) {
                // The mirror cell comes earlier in the same row and already has its colour. This
                // needs a symmetric field; a mirror cell outside the field would hand over -1.
                cell.digit = At(MirrorColumn(column, row), row).digit;
                return;
            }
            std::array<int32_t, 6> earlier{};
            int32_t count = 0;
            for (const CellXY& neighbour : Neighbours(column, row)) {
                const Cell& n = At(neighbour.X, neighbour.Y);
                // Cells not yet visited still have digit -1, so only the left neighbour and those
                // in the row above count. A colour found on two of them is twice as likely to be
                // repeated.
                if (n.shape && n.digit >= 0) earlier[static_cast<size_t>(count++)] = n.digit;
            }
            const bool repeat = count > 0 && Chance(m_Band.cluster);
            cell.digit =
                repeat ? earlier[static_cast<size_t>(m_Random.Range(0, count))]
                       : m_Palette[static_cast<size_t>(m_Random.Range(0, static_cast<int32_t>(m_Palette.size())))];
        });
    }

    // The anchor and the further cells of a map id's footprint.
    static CoveredCells FootprintOf(int32_t mapId, int32_t column, int32_t row) {
        CoveredCells all;
        all.cells[0] = {column, row};
        all.count = 1;
        for (const CellXY& cell : Footprint(MapIdToObjectid(mapId), column, row))
            all.cells[static_cast<size_t>(all.count++)] = cell;
        return all;
    }

    bool ThreatensTarget(int32_t column, int32_t row) const {
        // Only targets in lower rows matter. With no targets placed yet nothing is threatened, so
        // targets have to go in before clouds.
        for (const auto& [tc, tr] : m_TargetCells) {
            if (tr > row && HexDistance(column, row, tc, tr) <= kCloudClearance) return true;
        }
        return false;
    }

    // The whole footprint must lie in the field, at minRow or below, on cells no object owns yet.
    // The cloud rule measures from the anchor alone.
    bool Fits(int32_t mapId, int32_t column, int32_t row, int32_t minRow) const {
        for (const CellXY& cell : FootprintOf(mapId, column, row)) {
            if (!InGrid(cell.X, cell.Y) || cell.Y < minRow) return false;
            const Cell& c = At(cell.X, cell.Y);
            if (!c.shape || c.owner >= 0) return false;
        }
        if (MapIdToObjectid(mapId) == OBJECT_ID::THUNDER_CLOUD && ThreatensTarget(column, row)) return false;
        return true;
    }

    int32_t ChooseId(const KindParams& kind) {
        // The id with digit 0 stands in until the anchor is known; Place then adds the colour.
        if (kind.coloured) return kind.ids.front();
        return kind.ids[static_cast<size_t>(m_Random.Range(0, static_cast<int32_t>(kind.ids.size())))];
    }

    int32_t NearestTarget(std::pair<int32_t, int32_t> cell) const {
        // Larger than any distance on the grid, so that without targets the candidates tie and
        // FindAnchor keeps the first.
        int32_t nearest = 1 << 20;
        for (const auto& [tc, tr] : m_TargetCells) {
            nearest = std::min(nearest, HexDistance(cell.first, cell.second, tc, tr));
        }
        return nearest;
    }

    // A free anchor for the map id, or (-1, -1). Random probes find one in a
    // roomy field; a full scan settles a crowded one. Targets spread out: of
    // a few free cells, the one farthest from the targets already placed.
    std::pair<int32_t, int32_t> FindAnchor(int32_t mapId, int32_t minRow, bool spread) {
        const size_t wanted = spread && !m_TargetCells.empty() ? 6 : 1;
        std::vector<std::pair<int32_t, int32_t>> found;
        for (int32_t probe = 0; probe < 48 && found.size() < wanted; ++probe) {
            const auto cell =
                m_FieldList[static_cast<size_t>(m_Random.Range(0, static_cast<int32_t>(m_FieldList.size())))];
            if (Fits(mapId, cell.first, cell.second, minRow)) found.push_back(cell);
        }
        // The scan runs only when 48 probes found nothing, and it proves whether a place exists.
        // Its picks may repeat a cell, which merely narrows the choice.
        if (found.empty()) {
            std::vector<std::pair<int32_t, int32_t>> all;
            for (const auto& cell : m_FieldList) {
                if (Fits(mapId, cell.first, cell.second, minRow)) all.push_back(cell);
            }
            if (all.empty()) return {-1, -1};
            for (size_t i = 0; i < wanted; ++i) {
                found.push_back(all[static_cast<size_t>(m_Random.Range(0, static_cast<int32_t>(all.size())))]);
            }
        }
        auto best = found.front();
        for (const auto& cell : found) {
            if (NearestTarget(cell) > NearestTarget(best)) best = cell;
        }
        return best;
    }

    // Places one object of the kind; false when no cell can take it.
    bool Place(const KindParams& kind, bool target) {
        const int32_t chosen = ChooseId(kind);
        // Outside the rotating field, row 1 stays free of objects, and targets also leave row 2
        // free. The limit applies to each footprint cell, not just the anchor.
        const int32_t minRow = m_Mode == GAME_MODE::DINO_ROTATE ? 1 : target ? 3 : 2;
        const auto [column, row] = FindAnchor(chosen, minRow, target);
        if (column < 0) return false;
        // With a first id of 40, an anchor of digit 3 gives 43. The fit was tested with the first
        // id, so the ids of a coloured range must share one footprint.
        const int32_t mapId = kind.coloured ? chosen + At(column, row).digit : chosen;
        const CoveredCells cells = FootprintOf(mapId, column, row);
        for (const CellXY& cell : cells) {
            // The size before push_back is the index the object is about to get; pushing first
            // would make the owner point one too far.
            At(cell.X, cell.Y).owner = static_cast<int32_t>(m_Objects.size());
            if (target) m_TargetCells.emplace_back(cell.X, cell.Y);
        }
        m_Objects.push_back({mapId, column, row});
        m_SpecialCells += cells.count;
        return true;
    }

    // Splits the eligible kinds of a role into those first seen at this level and older ones. The
    // pointers refer to the parameters' own list, which must not change while the Builder works.
    std::vector<const KindParams*> KindsOf(KindRole role, bool introducedHere) const {
        std::vector<const KindParams*> kinds;
        for (const KindParams& kind : m_Params.kinds) {
            if (kind.role != role || !Eligible(kind, m_Mode)) continue;
            if (introducedHere == (kind.firstLevel == m_Level)) kinds.push_back(&kind);
        }
        return kinds;
    }

    // Gives nullptr when the list is empty or its weights are all 0.
    const KindParams* PickKind(const std::vector<const KindParams*>& kinds) {
        std::vector<Milli> weights;
        for (const KindParams* kind : kinds) weights.push_back(kind->weight);
        const int32_t pick = PickWeighted(weights);
        return pick < 0 ? nullptr : kinds[static_cast<size_t>(pick)];
    }

    void PlaceTargets() {
        if (m_Mode == GAME_MODE::DINO_ROTATE) {
            const int32_t cx = GENERATED_ROTATE_CENTER_X;
            const int32_t cy = GENERATED_ROTATE_CENTER_Y;
            // The centre goes in directly, without Place, so it does not count towards
            // m_SpecialCells. It is still a target cell, which keeps clouds from standing close
            // above it.
            At(cx, cy).owner = static_cast<int32_t>(m_Objects.size());
            m_Objects.push_back({ROTATE_CENTER_MAP_ID, cx, cy});
            m_TargetCells.emplace_back(cx, cy);
            m_TargetCount = 1;
            return;
        }
        if (m_Mode == GAME_MODE::RUBY) return;
        const KindRole role = m_Mode == GAME_MODE::DINO ? KindRole::DINO : KindRole::COLOR_DINO;
        const std::vector<const KindParams*> introduced = KindsOf(role, true);
        std::vector<const KindParams*> all = KindsOf(role, false);
        all.insert(all.end(), introduced.begin(), introduced.end());
        // At most one target per eight field cells: 80 cells allow 10. At least one is always
        // tried.
        const int32_t wanted = std::clamp(RoundByChance(m_Band.dinos), 1, std::max(1, FieldCells() / 8));
        for (int32_t i = 0; i < wanted; ++i) {
            const KindParams* kind =
                i < static_cast<int32_t>(introduced.size()) ? introduced[static_cast<size_t>(i)] : PickKind(all);
            bool placed = kind && Place(*kind, true);
            // A kind that finds no room gives way to the others.
            for (size_t k = 0; !placed && k < all.size(); ++k) placed = Place(*all[k], true);
            if (!placed) break;
            ++m_TargetCount;
        }
        // With nothing to collect the level could not state its goal, so it becomes a RUBY level
        // before budget and target are computed.
        if (m_TargetCount == 0) m_Mode = GAME_MODE::RUBY;
    }

    void PlaceSpecials() {
        // Specials introduced here are chosen regardless of the band's number of kinds; the older
        // ones only fill what is left of it.
        std::vector<const KindParams*> chosen = KindsOf(KindRole::SPECIAL, true);
        std::vector<const KindParams*> pool = KindsOf(KindRole::SPECIAL, false);
        const int32_t wanted = RoundByChance(m_Band.kinds);
        while (static_cast<int32_t>(chosen.size()) < wanted && !pool.empty()) {
            const KindParams* kind = PickKind(pool);
            chosen.push_back(kind);
            pool.erase(std::find(pool.begin(), pool.end(), kind));
        }
        const int32_t field = FieldCells();
        // A field of 100 cells gives 40. Cells under targets placed by Place already count, so
        // many dinos leave less room for specials.
        const int32_t budget = static_cast<int32_t>(field * kSpecialShare / MILLI);
        for (const KindParams* kind : chosen) {
            const Milli spread = m_Random.Range(500, 1501);
            // The spread varies the amount from half to one and a half times. Density 20 on 100
            // cells at band density 1000 gives 2000, and a spread of 1500 makes that 3000, or 3
            // objects.
            const Milli amount = kind->density * field * m_Band.density / MILLI * spread / MILLI;
            // At least one instance is tried even when the amount rounds to 0; this needs a
            // maxCount of 1 or more.
            const int32_t count = std::clamp(RoundByChance(amount), 1, kind->maxCount);
            int32_t placed = 0;
            while (placed < count && m_SpecialCells < budget && Place(*kind, false)) ++placed;
            // Counts the objects actually placed, not the number wanted. Dinos are paid for by
            // perTarget in MoveBudget instead.
            m_KindMoves += kind->movesEach * placed;
        }
    }

    // Every colour an object carries must also be on a plain bubble, so the
    // shooter keeps dealing it while that object is out of view.
    void RepairColours() {
        std::array<int32_t, 7> plain{};
        ForEachCell([&](int32_t c, int32_t r) {
            const Cell& cell = At(c, r);
            if (cell.shape && cell.owner < 0) ++plain[static_cast<size_t>(cell.digit)];
        });
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            const Placed& object = m_Objects[i];
            if (MapIdToObjectColor(object.mapId) == OBJECT_COLOR::NONE) continue;
            // The last decimal digit of a coloured object's map id is its colour digit.
            const int32_t digit = object.mapId % 10;
            if (plain[static_cast<size_t>(digit)] > 0) continue;
            std::pair<int32_t, int32_t> pick{-1, -1};
            for (const CellXY& covered : FootprintOf(object.mapId, object.x, object.y)) {
                for (const CellXY& neighbour : Neighbours(covered.X, covered.Y)) {
                    const Cell& n = At(neighbour.X, neighbour.Y);
                    // Any plain neighbour will do at first, but one whose colour has more than one
                    // plain bubble replaces it, to avoid using up another colour's last bubble.
                    // The scan of the whole field below follows the same preference.
                    if (n.shape && n.owner < 0 && (pick.first < 0 || plain[static_cast<size_t>(n.digit)] > 1)) {
                        pick = {neighbour.X, neighbour.Y};
                    }
                }
            }
            if (pick.first < 0) {
                ForEachCell([&](int32_t c, int32_t r) {
                    const Cell& cell = At(c, r);
                    if (cell.shape && cell.owner < 0 && (pick.first < 0 || plain[static_cast<size_t>(cell.digit)] > 1))
                        pick = {c, r};
                });
            }
            if (pick.first < 0) continue;  // no plain bubble at all: the checks will say so
            Cell& cell = At(pick.first, pick.second);
            // The counts follow the recolouring, so later objects of the same colour find it
            // present and change nothing.
            --plain[static_cast<size_t>(cell.digit)];
            cell.digit = digit;
            ++plain[static_cast<size_t>(digit)];
        }
        // Colours present on plain bubbles, which can be fewer than the palette; MoveBudget
        // charges for these.
        m_Colours = static_cast<int32_t>(std::count_if(plain.begin(), plain.end(), [](int32_t n) { return n > 0; }));
    }

    // Row by row; in each row the anchors whose footprint reaches the row
    // below come first (the rows in use are counted from the entry that
    // first reaches the lowest row), then the rest by column.
    std::vector<BubbleInfo> Entries() const {
        std::vector<int32_t> anchorOf(m_Cells.size(), -1);
        for (size_t i = 0; i < m_Objects.size(); ++i) {
            anchorOf[static_cast<size_t>(m_Objects[i].y * kOddRowWidth + m_Objects[i].x)] = static_cast<int32_t>(i);
        }
        std::vector<BubbleInfo> entries;
        for (int32_t row = 1; row < m_GridRows; ++row) {
            for (int pass = 0; pass < 2; ++pass) {
                for (int32_t column = 0; column < RowWidth(row); ++column) {
                    const size_t index = static_cast<size_t>(row * kOddRowWidth + column);
                    const Cell& cell = m_Cells[index];
                    if (!cell.shape) continue;
                    if (anchorOf[index] >= 0) {
                        const int32_t id = m_Objects[static_cast<size_t>(anchorOf[index])].mapId;
                        // Pass 0 takes the anchors that reach down, pass 1 the other anchors and
                        // the plain bubbles. Covered cells that are not an anchor write no entry,
                        // since the object's own entry stands for them.
                        if ((pass == 0) == ReachesRowBelow(id)) entries.push_back({id, column, row, false});
                    } else if (pass == 1 && cell.owner < 0) {
                        entries.push_back({cell.digit, column, row, false});
                    }
                }
            }
        }
        return entries;
    }

    int32_t RubyTarget() {
        int32_t topRow = 0;
        for (int32_t column = 0; column < RowWidth(1); ++column) topRow += At(column, 1).shape ? 1 : 0;
        // A full top row of 11 at 600 gives 6600: 7 with chance 600 in 1000, otherwise 6. The
        // clamp keeps the target within what the row holds.
        return std::clamp(RoundByChance(topRow * m_Band.rubyShare), 1, std::max(1, topRow));
    }

    static Milli Scale(Milli value, Milli factor) { return value * factor / MILLI; }

    int32_t MoveBudget() const {
        const MovesParams& p = m_Params.moves;
        const int32_t rows = m_Mode == GAME_MODE::DINO_ROTATE ? 2 * m_RotateRadius + 1 : m_FieldRows;
        const int32_t targets = m_Mode == GAME_MODE::DINO || m_Mode == GAME_MODE::DINO_COLOR ? m_TargetCount : 0;
        // Thousandths throughout. With the default values, 12 rows and no targets or specials give
        // 8000 + 1500 * 12 = 26000.
        Milli moves = p.base + p.perRow * rows + p.perTarget * targets + m_KindMoves;
        // Five colours make the factor 1000 + 100 * 2 = 1200, turning 26000 into 31200, or 31
        // moves after rounding. Fewer than three colours lower the factor, but never below one
        // half.
        moves = Scale(moves, std::max<Milli>(MILLI / 2, MILLI + p.perExtraColor * (m_Colours - 3)));
        moves = Scale(moves, p.mode[static_cast<size_t>(m_Mode)]);
        moves = Scale(moves, m_Band.moves);
        return std::clamp(static_cast<int32_t>((moves + MILLI / 2) / MILLI), p.min, p.max);
    }

    // Closed form of the sum over the spare moves: 3 moves give 300 + 60 = 360, the same as 100 +
    // 120 + 140.
    static int64_t SpareMoveBonus(int64_t moves) { return 100 * moves + 10 * moves * (moves - 1); }
    static int32_t RoundToTen(int64_t points) { return static_cast<int32_t>((points + 5) / 10 * 10); }

    std::vector<int32_t> StarThresholds(int32_t moves) const {
        const StarsParams& p = m_Params.stars;
        const int64_t cells = FieldCells();
        // Cells are raised to thousandths first so that the two scalings lose little to
        // truncation. 100 cells with a cleared share of 700 and 14 points each give 980.
        const int64_t objects =
            Scale(Scale(cells * MILLI, p.cleared[static_cast<size_t>(m_Mode)]), p.pointsPerCell) / MILLI;
        // The moves are whole numbers here, so the share is cut down to whole moves: 26 moves at
        // 250 leave 6, worth 900 points.
        const auto spare = [&](Milli share) { return SpareMoveBonus(Scale(moves, share)); };
        int32_t one = RoundToTen(Scale(Scale(objects, p.one), m_Band.stars));
        int32_t two = RoundToTen(Scale(Scale(objects, p.two) + spare(p.spareTwo), m_Band.stars));
        int32_t three = RoundToTen(Scale(Scale(objects, p.three) + spare(p.spareThree), m_Band.stars));
        // Tiny fields could round to equal or zero thresholds; these lines force them to rise by
        // at least 10 each.
        one = std::max(one, 10);
        two = std::max(two, one + 10);
        three = std::max(three, two + 10);
        return {one, two, three};
    }

    MapInfo Record() {
        MapInfo map;
        map.id = 1;
        map.bubbles = Entries();
        const char* key = m_Mode == GAME_MODE::DINO          ? "type_1"
                          : m_Mode == GAME_MODE::DINO_ROTATE ? "type_2"
                          : m_Mode == GAME_MODE::DINO_COLOR  ? "type_3"
                                                             : "type_4";
        // RubyTarget draws from the random source, so it is called only for RUBY levels and once.
        const int32_t count = m_Mode == GAME_MODE::RUBY ? RubyTarget() : m_TargetCount;
        map.target_bubbles = {{key, count}};
        map.targets = map.target_bubbles;
        map.steps_num = MoveBudget();
        // The thresholds include a bonus for spare moves, so the final clamped budget must be
        // known first.
        map.target_scores = StarThresholds(map.steps_num);
        return map;
    }

    // Held by reference, so the parameters must outlive the Builder.
    const GeneratorParams& m_Params;
    const int32_t m_Level;
    const BandParams m_Band;
    Random m_Random;

    GAME_MODE m_Mode = GAME_MODE::RUBY;
    std::vector<int32_t> m_Palette;  // colour digits
    int32_t m_GridRows = 0;          // rows 0..m_GridRows - 1; row 0 stays empty
    int32_t m_FieldRows = 0;
    int32_t m_RotateRadius = 0;
    std::vector<Cell> m_Cells;
    std::vector<std::pair<int32_t, int32_t>> m_FieldList;  // the field's cells, row by row
    std::vector<Placed> m_Objects;
    std::vector<std::pair<int32_t, int32_t>> m_TargetCells;
    int32_t m_TargetCount = 0;
    int32_t m_SpecialCells = 0;
    int32_t m_Colours = 0;
    Milli m_KindMoves = 0;
};

}  // namespace

// The result depends only on the parameters and the level, so levels can be generated in any order
// or one at a time.
MapInfo GenerateLevel(const GeneratorParams& params, int32_t level) { return Builder(params, level).Build(); }

}  // namespace hexpop
