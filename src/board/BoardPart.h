// The common ground of the board's parts (Landing, Matching, AreaEffects,
// …): each is made by the board it belongs to, keeps a reference to it for
// the board's life and is never copied. A part's timed sequences run on the
// board, which stops them before its parts go.
#pragma once

namespace hexpop {

class Board;

class BoardPart {
public:
    explicit BoardPart(Board& board) : m_Board(board) {}
    BoardPart(const BoardPart&) = delete;
    BoardPart& operator=(const BoardPart&) = delete;

protected:
    ~BoardPart() = default;

    Board& m_Board;
};

}  // namespace hexpop
