/*
 * Writes the running game out as the sim's JSON reply, reading through const references only.
 * BuildSimState takes the plain values from the board, the order, the gun and the controller,
 * while Cells walks the grid and has Cell describe each occupied tile, and AddSlot adds the
 * bubbles waiting in the gun. SimResult and SimOutcomeName turn a finished result and the outcome
 * into their JSON forms.
 */
#include "sim/SimState.h"

#include <algorithm>

#include "board/Board.h"
#include "flow/GameScene.h"
#include "objects/BoardObject.h"
#include "objects/KindSets.h"
#include "objects/KindTraits.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {

namespace {

// Matches by object, not by tile, so each cell that points at a warned object counts as warned.
// Entries of the warning list may be null and are skipped.
bool IsWarned(const Board& board, const BoardObject* obj) {
    return std::any_of(board.perLevel.m_WarningOrders.begin(), board.perLevel.m_WarningOrders.end(),
                       [obj](const Tile* t) { return t && t->BoardObject == obj; });
}

// The tile must hold an object, which Cells checks beforehand. "cell" is the tile's own place and
// "anchor" the object's, so the two differ where an object is reached through another tile.
SimJson Cell(const Board& board, const Tile& tile) {
    const BoardObject* obj = tile.BoardObject;
    SimJson c = SimJson::object();
    c["cell"] = SimCell(tile.X, tile.Y);
    c["kind"] = EnumName(obj->m_Id);
    c["color"] = EnumName(obj->m_Color);
    c["anchor"] = SimCell(obj->m_X, obj->m_Y);
    // The cast decides whether there is an "hp" key, so a new kind gets one by deriving from
    // HasHitPoints, with no list to extend here.
    if (const auto* hp = dynamic_cast<const HasHitPoints*>(obj)) c["hp"] = hp->HitPoints();
    if (obj->m_Id == OBJECT_ID::THUNDER_CLOUD || obj->m_Id == OBJECT_ID::TORPEDO) c["count"] = obj->GetThunderCount();
    // The key is left out rather than written as false, and the warning list is searched for order
    // kinds only.
    if (IsOrder(obj->m_Id) && IsWarned(board, obj)) c["warned"] = true;
    return c;
}

SimJson Cells(const Board& board) {
    SimJson cells = SimJson::array();
    for (int32_t x = 0; x < board.GridWidth(); ++x) {
        for (int32_t y = 0; y < board.GridHeight(); ++y) {
            const Tile& tile = board.At(x, y);
            if (tile.BoardObject && board.IsOccupied(tile)) cells.push_back(Cell(board, tile));
        }
    }
    return cells;
}

// An empty slot adds nothing, so readers must go by "slot" and not by index: with no second
// bubble, "third" sits at index 1.
void AddSlot(SimJson& queue, const char* slot, const PlayerBubble* bubble) {
    if (!bubble) return;
    SimJson s = SimJson::object();
    s["slot"] = slot;
    s["kind"] = EnumName(bubble->m_Id);
    s["color"] = EnumName(bubble->m_Color);
    queue.push_back(std::move(s));
}

}  // namespace

SimJson SimResult(const ResultNumbers& numbers) {
    SimJson r = SimJson::object();
    r["win"] = numbers.win;
    r["stars"] = numbers.stars;
    r["score"] = numbers.score;
    r["crown"] = numbers.win && numbers.firstAttempts;
    return r;
}

const char* SimOutcomeName(LevelController::Outcome outcome) {
    switch (outcome) {
        case LevelController::Outcome::Won: return "won";
        case LevelController::Outcome::Lost: return "lost";
        // Leaves the switch for the final return, which also answers for a value outside the enum.
        case LevelController::Outcome::Playing: break;
    }
    return "playing";
}

// The scene's board, order, gun and controller are dereferenced unchecked, so all four must exist
// before the call.
SimJson BuildSimState(const GameScene& game, SimJson events) {
    const Board& board = *game.board;
    const UIOrder& order = *game.uiOrder;
    const Gun& gun = *game.gun;
    const LevelController& controller = *game.controller;

    SimJson s = SimJson::object();
    s["ok"] = true;
    s["level"] = controller.Level();
    s["mode"] = EnumName(board.gameMode);
    s["outcome"] = SimOutcomeName(controller.GetOutcome());
    s["moves"] = order.m_Moves;
    s["moves_shown"] = order.m_MovesDisplay;
    s["score"] = order.m_Score;
    s["stars"] = order.m_Star;
    s["combo"] = board.perLevel.comboCount;
    s["shots"] = board.perLevel.shootCount;
    SimJson o = SimJson::object();
    o["id"] = EnumName(order.m_OrderId);
    o["target"] = order.m_OrderTarget;
    o["progress"] = order.m_OrderProgress;
    o["shown"] = order.m_OrderProgressText;
    s["order"] = std::move(o);
    s["rows_in_use"] = board.boardHeightAvailable;
    s["rows_in_view"] = board.boardHeightViewSize;
    s["width"] = board.boardWidth;
    s["angle"] = SimRound(gun.AimAngle());
    s["cells"] = Cells(board);
    SimJson queue = SimJson::array();
    AddSlot(queue, "loaded", gun.playerBubble);
    AddSlot(queue, "next", gun.playerBubble2);
    AddSlot(queue, "third", gun.playerBubble3);
    s["queue"] = std::move(queue);
    SimJson popups = SimJson::array();
    for (const std::string& p : controller.Popups()) popups.push_back(p);
    s["popups"] = std::move(popups);
    s["events"] = std::move(events);
    return s;
}

}  // namespace hexpop
