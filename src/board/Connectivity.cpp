#include "board/Connectivity.h"

#include <algorithm>
#include <bit>

#include "board/Board.h"
#include "objects/BoardObject.h"
#include "objects/KindSets.h"

namespace hexpop {

void Connectivity::PrepareMarks() {
    const std::size_t cells = m_Board.board.size();
    if (m_SearchMark.size() != cells) {
        m_SearchMark.assign(cells, 0);
        m_SearchStamp = 0;
        m_LinkStack.reserve(cells + 1);
        m_FloodStack.reserve(cells + 1);
        m_Board.perShot.tileMatches.reserve(cells + 1);
    }
    if (m_HeldMark.size() != cells) {
        m_HeldMark.assign(cells, 0);
        m_HeldStamp = 0;
    }
}

uint32_t Connectivity::NextStamp(std::vector<uint32_t>& marks, uint32_t& stamp) {
    if (++stamp == 0) {
        std::fill(marks.begin(), marks.end(), 0u);
        stamp = 1;
    }
    return stamp;
}

// A tile counts as marked only when it is the grid's own cell (a copy or
// the scratch cell never is).
bool Connectivity::InHeld(const Tile& t) const {
    if (!m_Board.InGrid(t.X, t.Y)) return false;
    const std::size_t i = m_Board.CellIndex(t.X, t.Y);
    return &m_Board.board[i] == &t && m_HeldMark[i] == m_HeldStamp;
}

void Connectivity::MarkSearch(const Tile& t) {
    if (!m_Board.InGrid(t.X, t.Y)) return;
    const std::size_t i = m_Board.CellIndex(t.X, t.Y);
    if (&m_Board.board[i] == &t) m_SearchMark[i] = m_SearchStamp;
}

bool Connectivity::IsLinked(const Tile& tile) const {
    const std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    return m_Board.IsOccupied(tile) && std::find(found.begin(), found.end(), &tile) == found.end();
}

// Depth first in neighbour order, exactly as the recursive form: a
// neighbour is tested when the search comes back to it, so a cell reached
// deeper first is not listed twice. The stamps stand in for the linear
// "not yet in tileMatches" test.
void Connectivity::CheckLink(Tile& tile) {
    PrepareMarks();
    NextStamp(m_SearchMark, m_SearchStamp);
    std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    for (const Tile* t : found)
        if (t) MarkSearch(*t);
    std::vector<Tile>& grid = m_Board.board;
    m_LinkStack.clear();
    m_LinkStack.push_back({&tile, m_Board.Neighbours(tile.X, tile.Y), 0});
    while (!m_LinkStack.empty()) {
        LinkFrame& top = m_LinkStack.back();
        if (top.next >= top.around.size()) {
            m_LinkStack.pop_back();
            continue;
        }
        const CellXY c = top.around[top.next++];
        const std::size_t i = m_Board.CellIndex(c.X, c.Y);
        Tile& n = grid[i];
        if (m_SearchMark[i] == m_SearchStamp || !m_Board.IsOccupied(n)) continue;
        m_SearchMark[i] = m_SearchStamp;
        found.push_back(&n);
        m_LinkStack.push_back({&n, m_Board.Neighbours(n.X, n.Y), 0});
    }
}

void Connectivity::SearchFrom(Tile& t) {
    std::vector<Tile*>& found = m_Board.perShot.tileMatches;
    found.clear();
    found.push_back(&t);
    CheckLink(t);
}

void Connectivity::MergeSearchIntoHeld() {
    for (const Tile* t : m_Board.perShot.tileMatches) {
        if (!t || !m_Board.InGrid(t->X, t->Y)) continue;
        const std::size_t i = m_Board.CellIndex(t->X, t->Y);
        if (&m_Board.board[i] == t) m_HeldMark[i] = m_HeldStamp;
    }
}

void Connectivity::CheckLinked(float delay) {
    PrepareMarks();
    NextStamp(m_HeldMark, m_HeldStamp);
    if (m_Board.gameMode == GAME_MODE::DINO_ROTATE) {
        DropFromTheCentre(delay);
        ClearingCheck(delay);
        return;
    }
    // Held is the union of the anchors' connected groups: one search per
    // anchor and a single spread from all of them give the same set.
    if (m_Board.ColumnsInUse() <= 32) MarkHeldByRows();
    else FloodHeldFromAnchors();
    const bool fell = FallUnheld(delay);
    const float maxDelay = m_Board.perShot.maxDelay;
    m_Board.StartWaitScrollCamera(fell ? maxDelay + 1.2f : maxDelay);
    ClearingCheck(delay);
}

// The rotating field hangs from its centre cell only: what is not linked
// to it falls, and everything falls once the centre stands alone.
void Connectivity::DropFromTheCentre(float delay) {
    Tile* centre = m_Board.TryAt(Board::ROTATE_CENTER_X, Board::ROTATE_CENTER_Y);
    if (!centre) return;
    SearchFrom(*centre);
    MergeSearchIntoHeld();
    const bool centreAlone = m_Board.perShot.tileMatches.size() == 1;
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            Tile& t = m_Board.board[m_Board.CellIndex(i, j)];
            if (m_Board.IsOccupied(t) && (centreAlone || !InHeld(t))) FallTile(t, delay);
        }
    }
}

void Connectivity::FloodHeldFromAnchors() {
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    const std::vector<Tile>& grid = m_Board.board;
    if (rows > 1) {
        for (int32_t i = 0; i < columns; ++i) {
            if (m_Board.IsOccupied(grid[m_Board.CellIndex(i, 1)])) FloodHeld(i, 1);
        }
    }
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const Tile& t = grid[m_Board.CellIndex(i, j)];
            if (m_Board.IsOccupied(t) && IsAnchorKind(t.BoardObject->m_Id)) FloodHeld(i, j);
        }
    }
}

// Index arithmetic on the column-major grid: column steps are
// m_GridHeight apart, row steps 1. Visits every cell of the group once; the
// order does not matter for a set.
void Connectivity::FloodHeld(int32_t x, int32_t y) {
    const std::size_t start = m_Board.CellIndex(x, y);
    if (m_HeldMark[start] == m_HeldStamp) return;
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    const int32_t h = m_Board.GridHeight();
    const uint32_t stamp = m_HeldStamp;
    const Tile* grid = m_Board.board.data();
    auto occupied = [grid](std::size_t i) {
        const BoardObject* o = grid[i].BoardObject;
        return o && !o->m_Destroyed;
    };
    auto visit = [&](int32_t cx, int32_t cy) {
        if (cx < 0 || cx >= columns || cy < 0 || cy >= rows) return;
        const std::size_t i = static_cast<std::size_t>(cx) * static_cast<std::size_t>(h) + static_cast<std::size_t>(cy);
        if (m_HeldMark[i] == stamp || !occupied(i)) return;
        m_HeldMark[i] = stamp;
        m_FloodStack.push_back({cx, cy});
    };
    m_HeldMark[start] = stamp;
    m_FloodStack.clear();
    m_FloodStack.push_back({x, y});
    while (!m_FloodStack.empty()) {
        const CellXY c = m_FloodStack.back();
        m_FloodStack.pop_back();
        const int32_t diagonal = IsOddRow(c.Y) ? c.X - 1 : c.X + 1;
        visit(c.X + 1, c.Y);
        visit(c.X - 1, c.Y);
        visit(c.X, c.Y + 1);
        visit(c.X, c.Y - 1);
        visit(diagonal, c.Y - 1);
        visit(diagonal, c.Y + 1);
    }
}

// The held set computed a row at a time on bit masks (bit i = column i):
// every occupied cell of row 1 and every balloon seed it, a seed spreads
// along its row through occupied cells, and from row to row through the
// hexagonal links (an odd row reaches columns x - 1 and x of the rows above
// and below it, an even row x and x + 1). Sweeps down and up repeat until
// nothing changes. Each object is read once, to build the row masks.
void Connectivity::MarkHeldByRows() {
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    const std::size_t height = static_cast<std::size_t>(m_Board.GridHeight());
    const Tile* grid = m_Board.board.data();
    m_OccupiedRows.assign(static_cast<std::size_t>(rows), 0u);
    m_HeldRows.assign(static_cast<std::size_t>(rows), 0u);
    // Local pointers: the stores to the row masks could otherwise alias
    // the board's sizes and force a reload per cell.
    uint32_t* occupiedRows = m_OccupiedRows.data();
    uint32_t* heldRows = m_HeldRows.data();
    for (int32_t i = 0; i < columns; ++i) {
        const Tile* column = grid + static_cast<std::size_t>(i) * height;
        const uint32_t bit = 1u << i;
        for (int32_t j = 0; j < rows; ++j) {
            const BoardObject* o = column[j].BoardObject;
            if (!o || o->m_Destroyed) continue;
            occupiedRows[j] |= bit;
            if (j == 1 || IsAnchorKind(o->m_Id)) heldRows[j] |= bit;
        }
    }
    auto spreadInRow = [](uint32_t held, uint32_t occupied) {
        for (;;) {
            const uint32_t grown = (held | (held << 1) | (held >> 1)) & occupied;
            if (grown == held) return held;
            held = grown;
        }
    };
    auto reach = [](uint32_t held, int32_t fromRow) {
        return IsOddRow(fromRow) ? held | (held >> 1) : held | (held << 1);
    };
    auto relax = [&](int32_t from, int32_t to) {
        const uint32_t grown =
            spreadInRow(heldRows[to] | (reach(heldRows[from], from) & occupiedRows[to]), occupiedRows[to]);
        if (grown == heldRows[to]) return false;
        heldRows[to] = grown;
        return true;
    };
    for (int32_t j = 0; j < rows; ++j) heldRows[j] = spreadInRow(heldRows[j], occupiedRows[j]);
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t j = 0; j + 1 < rows; ++j) changed |= relax(j, j + 1);
        for (int32_t j = rows - 1; j > 0; --j) changed |= relax(j, j - 1);
    }
    uint32_t* marks = m_HeldMark.data();
    const uint32_t stamp = m_HeldStamp;
    for (int32_t j = 0; j < rows; ++j) {
        for (uint32_t bits = heldRows[j]; bits; bits &= bits - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(bits));
            marks[i * height + static_cast<std::size_t>(j)] = stamp;
        }
    }
}

bool Connectivity::FallUnheld(float delay) {
    const int32_t rows = m_Board.RowsInUse();
    const std::size_t height = static_cast<std::size_t>(m_Board.GridHeight());
    Tile* grid = m_Board.board.data();
    const uint32_t* marks = m_HeldMark.data();
    const uint32_t stamp = m_HeldStamp;
    bool fell = false;
    for (int32_t i = m_Board.ColumnsInUse() - 1; i >= 0; --i) {
        const std::size_t first = static_cast<std::size_t>(i) * height;
        for (int32_t j = 0; j < rows; ++j) {
            const std::size_t k = first + static_cast<std::size_t>(j);
            // The held mark first: it spares reading every held object.
            if (marks[k] == stamp) continue;
            Tile& t = grid[k];
            if (!m_Board.IsOccupied(t)) continue;
            FallTile(t, delay);
            fell = true;
        }
    }
    return fell;
}

// The final clear-out: with no clearing kind left on the board, everything
// that remains drops. Runs after the first trim, so the rows are counted
// afresh.
void Connectivity::ClearingCheck(float delay) {
    const int32_t columns = m_Board.ColumnsInUse();
    const int32_t rows = m_Board.RowsInUse();
    std::vector<Tile>& grid = m_Board.board;
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j < rows; ++j) {
            const Tile& t = grid[m_Board.CellIndex(i, j)];
            if (m_Board.IsOccupied(t) && IsClearingKind(t.BoardObject->m_Id)) return;
        }
    }
    bool fell = false;
    for (int32_t i = columns - 1; i >= 0; --i) {
        for (int32_t j = 0; j < rows; ++j) {
            Tile& t = grid[m_Board.CellIndex(i, j)];
            if (!m_Board.IsOccupied(t)) continue;
            FallTile(t, delay);
            fell = true;
        }
    }
    const float maxDelay = m_Board.perShot.maxDelay;
    m_Board.StartWaitScrollCamera(fell ? maxDelay + 1.0f : maxDelay);
}

void Connectivity::FallTile(Tile& tile, float delay) {
    BoardObject* obj = tile.BoardObject;
    if (!obj) return;
    const OBJECT_ID id = obj->m_Id;
    if (PopsWhenCutOff(id)) obj->Explode(delay);
    else obj->Fall(delay);
    if (HasFootprint(id)) m_Board.ClearFootprint(*obj);
    tile.BoardObject = nullptr;
}

}  // namespace hexpop
