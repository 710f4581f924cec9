/*
 * Shows the token of a counted target and carries it along an arc to the targets panel. Setup
 * picks the picture, Fly starts the flight, and coFly waits, moves the token frame by frame, then
 * reports the arrival and puts the token away. Tokens counted close together share the board's
 * timeCollectRemaining, which spreads out their departures.
 */
#include "flow/OrderCollect.h"

#include <utility>

#include "board/Board.h"
#include "objects/TargetsPanel.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/Slerp.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr double kWaitRuby = 1.0;
constexpr double kWaitOther = 0.66;
// Tokens counted together leave this far apart.
constexpr float kQueueGap = 0.15f;

GAME_MODE CurrentMode() {
    const Board* board = Board::Instance();
    return board ? board->gameMode : GAME_MODE::DINO;
}

}  // namespace

OrderCollect::OrderCollect(Scene& scene, std::string name) : Node(scene, std::move(name)) {}

void OrderCollect::Setup(OBJECT_ID id, OBJECT_COLOR color) {
    m_Picture.clear();
    if (CurrentMode() == GAME_MODE::RUBY) {
        SoundPlayer::Play(SoundName::FireFly);
        m_Picture = "Ruby";
        return;
    }
    using enum OBJECT_ID;
    switch (id) {
        case DINO:
        case DINO_IN_CAGE:
        case DINO_BUBBLE: m_Picture = "Dino"; break;
        case DINO_ROTATE: m_Picture = "DinoRotate"; break;
        case DINO_COLOR:
            m_Picture = "DinoColor";
            m_AnimColor.SetSkin(GetSkin(color));
            break;
        case DINO_COLOR_DIAMOND: m_Picture = "DinoColor"; break;
        case DINO_BUBBLE_HEXA: m_Picture = "DinoHexa"; break;
        case DINO_BUBBLE_TRIANGLE: m_Picture = "DinoTriangle"; break;
        case DINO_BUBBLE_TRIANGLE_REVERSER: m_Picture = "DinoTriangleReverser"; break;
        default: break;
    }
}

std::string OrderCollect::GetSkin(OBJECT_COLOR color) {
    switch (color) {
        case OBJECT_COLOR::GREEN: return "Green";
        case OBJECT_COLOR::ORANGE: return "Cyan";
        case OBJECT_COLOR::PINK: return "Pink";
        case OBJECT_COLOR::PURPLE: return "Purple";
        case OBJECT_COLOR::RED: return "Red";
        case OBJECT_COLOR::YELLOW: return "Yellow";
        default: return "blue";
    }
}

void OrderCollect::Fly(Node* target, bool /*rotate*/) { StartSequence(coFly(target)); }

// Without a target on screen the token stays where it is and still counts
// on arrival, so the panel's shown count always catches up.
Sequence OrderCollect::coFly(Node* target) {
    co_await WaitForSeconds(CurrentMode() == GAME_MODE::RUBY ? kWaitRuby : kWaitOther);

    if (Board* board = Board::Instance()) {
        // Each token takes the queue as its own wait before adding its gap for the next: from 0,
        // three tokens counted at once wait 0, 0.15 and 0.3 s.
        const float queued = board->perLevel.timeCollectRemaining;
        board->perLevel.timeCollectRemaining += kQueueGap;
        if (queued > 0) co_await WaitForSeconds(queued);
    }

    const Vec3 start = Position();
    m_CurrentMoveTime = 0;
    float speed = m_Speed;
    while (m_CurrentMoveTime < m_MoveTime) {
        const float dt = GetScene().Time().deltaTime;
        // m_CurrentMoveTime is progress, not seconds, as its rate rises on the way. With the
        // default values it grows as t + 2.5 t² and reaches 2 after about 0.72 s.
        speed += m_Accleration * dt;
        m_CurrentMoveTime += speed * dt;
        // The target is read again each frame, so the token follows it if it moves; the node must
        // outlive the flight.
        const Vec3 end = target ? target->Position() : start;
        // Subtracting the ratio of -500 puts the centre 500 above the midpoint, so the token
        // swings round a far point on a shallow curve.
        const Vec3 centre = (start + end) * m_CenterArc - Vec3{0, m_ArcRatio, 0};
        SetPosition(centre + Slerp(start - centre, end - centre, m_CurrentMoveTime / m_MoveTime));
        co_await WaitForFrame{};
    }

    if (Board* board = Board::Instance(); board && board->uiOrder) board->uiOrder->ReportOrderText();
    SoundPlayer::Play(SoundName::Collected);
    if (GetPoolMember()) SimplePool::Despawn(this);
    else SetActive(false);
}

}  // namespace hexpop
