// The four walls of the shooting scene. The aim's path bounces off "Left"
// and "Right", ends at "Top" (or bounces off it in DINO_ROTATE, where it
// ends at "Bot" instead). In DINO_ROTATE a board object that a wall touches
// pops at once and the board re-checks what still hangs from the centre;
// in other modes the walls do nothing on contact.
//
// Placement (world units, y up):
// - "Left", "Right": layer "Wall", inner faces at x = -5.39 and +5.39,
//   2 units thick, spanning y -100..300: every row of every mode, the
//   shooter at any camera height, and the longest bouncing path.
// - "Top": layer "WallTop", 2 units thick and wide enough to close the
//   corners. Outside DINO_ROTATE its lower face lies fixed at row 1's
//   y + 0.49; in DINO_ROTATE at the camera's top edge.
// - "Bot": layer "Wall", upper face at y = botStartPos - screenOffset when
//   made (the board's level setup moves and (de)activates it afterwards as
//   its bottomWall); its collider works only in DINO_ROTATE.
// Each wall re-reads the board's mode every frame (Refresh).
#pragma once

#include <memory>
#include <string>

#include "platform/Node.h"

namespace hexpop {

class Board;
class CameraScaler;
class Collider2D;

enum class WallSide { Left, Right, Top, Bot };

class Wall : public Node {
public:
    static constexpr float INNER_X = 5.39f;
    static constexpr float THICKNESS = 2.0f;
    static constexpr float SIDE_CENTER_Y = 100.0f;
    static constexpr float SIDE_HEIGHT = 400.0f;
    static constexpr float TOP_GAP = 0.49f;  // row 1's y to the top wall's face

    // `camera` (optional) gives the top edge and the screen offset; without
    // one the camera's start values of the board are used.
    Wall(Scene& scene, Board& board, WallSide side, CameraScaler* camera = nullptr);

    // Follows the board's mode: the top wall's height, the bottom wall's
    // collider, whether contacts are watched.
    void Refresh();
    void Update(float deltaTime) override;

    WallSide Side() const { return m_Side; }
    static const char* SideName(WallSide side);

    Collider2D* m_Collider = nullptr;

private:
    void OnTouch(Collider2D& other);
    float TopFaceY() const;

    Board& m_Board;
    CameraScaler* m_Camera;
    WallSide m_Side;
};

struct Walls {
    std::unique_ptr<Wall> left, right, top, bot;
};

// Makes the four walls and hands the bottom one to the board as its
// bottomWall (active only when the board is in DINO_ROTATE).
Walls MakeWalls(Scene& scene, Board& board, CameraScaler* camera = nullptr);

}  // namespace hexpop
