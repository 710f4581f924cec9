/*
 * Puts four trigger boxes around the play area and keeps them in step with the board's game mode.
 * The constructor picks position, size and layer by side, then Refresh sets what depends on the
 * mode, and Update repeats Refresh so that a mode change is picked up on the next update. Contacts
 * arrive through the callback set in the constructor and end in OnTouch, which pops the object and
 * has the board check its links.
 */
#include "board/Wall.h"

#include "board/Board.h"
#include "board/CameraScaler.h"
#include "objects/BoardObject.h"
#include "platform/Collider2D.h"
#include "platform/Scene.h"

namespace hexpop {

namespace {

// Twice 5.39 + 2 gives 14.78, so a box centred at x = 0 reaches the outer faces of the side walls
// at -7.39 and +7.39.
constexpr float kTopWidth = 2 * (Wall::INNER_X + Wall::THICKNESS);
constexpr LayerMask kPoppedLayers = LayerBit(kLayerBubble) | LayerBit(kLayerPassThrough);

}  // namespace

const char* Wall::SideName(WallSide side) {
    switch (side) {
        case WallSide::Left: return "Left";
        case WallSide::Right: return "Right";
        case WallSide::Top: return "Top";
        case WallSide::Bot: return "Bot";
    }
    return "";
}

Wall::Wall(Scene& scene, Board& board, WallSide side, CameraScaler* camera)
    : Node(scene, SideName(side)),
      m_Board(board),
      m_Camera(camera),
      m_Side(side) {
    Physics2D& physics = scene.Physics();
    const float half = THICKNESS / 2;
    switch (side) {
        case WallSide::Left:
        case WallSide::Right: {
            const float sign = side == WallSide::Left ? -1.0f : 1.0f;
            // The node sits at the box's centre, x = -6.39 or +6.39, which leaves the inner face
            // 5.39 from the middle.
            SetPosition({sign * (INNER_X + half), SIDE_CENTER_Y, 0});
            m_Collider = physics.AddBox(*this, {THICKNESS, SIDE_HEIGHT}, kLayerWall);
            break;
        }
        // The offset lifts the box by half its thickness, so the node's y is the lower face and
        // TopFaceY can serve as the position directly.
        case WallSide::Top: m_Collider = physics.AddBox(*this, {kTopWidth, THICKNESS}, kLayerWallTop, {0, half}); break;
        case WallSide::Bot: {
            const float screenOffset = camera ? camera->screenOffset : 0.0f;
            SetPosition({0, board.botStartPos - screenOffset, 0});
            m_Collider = physics.AddBox(*this, {kTopWidth, THICKNESS}, kLayerWall, {0, -half});
            break;
        }
    }
    m_Collider->isTrigger = true;
    m_Collider->OnTriggerEnter([this](Collider2D&, Collider2D& other) { OnTouch(other); });
    // Must come after the collider is made, since Refresh dereferences it.
    Refresh();
}

float Wall::TopFaceY() const {
    // Row j lies at TOP_ROW_Y - offsetY * j outside the rotating mode.
    if (m_Board.gameMode != GAME_MODE::DINO_ROTATE) return Board::TOP_ROW_Y - m_Board.offsetY + TOP_GAP;
    if (m_Camera) return m_Camera->Position().y + m_Camera->HalfHeight();
    return m_Board.cameraStartPos + CameraScaler::BASE_HALF_HEIGHT;
}

void Wall::Refresh() {
    const bool rotating = m_Board.gameMode == GAME_MODE::DINO_ROTATE;
    m_Collider->contactMask = rotating ? kPoppedLayers : LayerMask{0};
    if (m_Side == WallSide::Top) SetPosition({0, TopFaceY(), 0});
    if (m_Side == WallSide::Bot) m_Collider->enabled = rotating;
}

void Wall::Update(float /*deltaTime*/) { Refresh(); }

void Wall::OnTouch(Collider2D& other) {
    if (m_Board.gameMode != GAME_MODE::DINO_ROTATE) return;
    if (other.Layer() != kLayerBubble && other.Layer() != kLayerPassThrough) return;
    auto* obj = dynamic_cast<BoardObject*>(&other.GetNode());
    // An object already marked destroyed is left alone, so a later contact does not pop it again.
    if (!obj || obj->m_Destroyed) return;
    obj->Explode(0);
    m_Board.ClearAnchor(*obj);
    m_Board.CheckLinked(0);
}

Walls MakeWalls(Scene& scene, Board& board, CameraScaler* camera) {
    Walls walls{
        std::make_unique<Wall>(scene, board, WallSide::Left, camera),
        std::make_unique<Wall>(scene, board, WallSide::Right, camera),
        std::make_unique<Wall>(scene, board, WallSide::Top, camera),
        std::make_unique<Wall>(scene, board, WallSide::Bot, camera),
    };
    walls.bot->SetActive(board.gameMode == GAME_MODE::DINO_ROTATE);
    // The board gets a plain pointer while the returned Walls keeps ownership, so Walls must
    // outlive the board's use of it. Moving Walls does not change the wall's address.
    board.bottomWall = walls.bot.get();
    return walls;
}

}  // namespace hexpop
