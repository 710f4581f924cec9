/*
 * Builds a set of pieces once and throws them afresh at each showing. AddPiece fills the piece,
 * body and sprite lists together, so one index means the same piece in each of them. OnEnable puts
 * the pieces back, stops and throws their bodies, and starts coFade when fading is on.
 */
#include "objects/IronBoxBreak.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/Random.h"
#include "platform/Body2D.h"
#include "platform/Scene.h"

namespace hexpop {
namespace {

constexpr float kPieceRing = 0.3f;
constexpr float kThrowX = 100;

// Smooth Hermite step from `from` to `to` as t runs over [0, 1].
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

}  // namespace

IronBoxBreak::IronBoxBreak(Scene& scene, EFFECT_ID id, float lifeTime, int32_t pieces, bool fadeOut)
    : Effect(scene, id, lifeTime),
      fade(fadeOut) {
    for (int32_t i = 0; i < pieces; ++i) {
        // Four pieces stand at 0, 90, 180 and 270 degrees; with no pieces the loop, and so the
        // division, never runs.
        const float degrees = 360.0f * static_cast<float>(i) / static_cast<float>(pieces);
        AddPiece(Vec3{hexpop::Rotate(Vec2{kPieceRing, 0}, degrees), 0});
    }
}

IronBoxBreak::~IronBoxBreak() = default;

// The node is owned by m_OwnedPieces, so the plain pointers in m_Pieces stay valid while that list
// grows. Sprites are held by value, and adding a piece can move them, so keep no reference to one
// across calls.
Node& IronBoxBreak::AddPiece(Vec3 localPosition, std::string picture) {
    m_OwnedPieces.push_back(std::make_unique<Node>(GetScene(), "Piece"));
    Node& piece = *m_OwnedPieces.back();
    piece.SetParent(this);
    piece.SetLocalPosition(localPosition);
    m_Pieces.push_back(&piece);
    m_Bodies.push_back(GetScene().Physics().AddBody(piece));
    Sprite& sprite = m_Sprites.emplace_back();
    sprite.picture = std::move(picture);
    return piece;
}

void IronBoxBreak::OnEnable() {
    // First showing of each piece: remember where the template put it.
    for (std::size_t i = m_StartPositions.size(); i < m_Pieces.size(); ++i)
        m_StartPositions.push_back(m_Pieces[i]->LocalPosition());

    Random& random = Random::Current();
    for (std::size_t i = 0; i < m_Pieces.size(); ++i) {
        m_Pieces[i]->SetLocalPosition(m_StartPositions[i]);
        m_Pieces[i]->SetLocalScale(1.0f);
        if (Body2D* body = i < m_Bodies.size() ? m_Bodies[i] : nullptr) {
            // A parked body keeps its velocity; a new showing starts at rest.
            body->Stop();
            const float x = random.Range(-kThrowX, kThrowX);
            body->AddForce({x, random.Range(minY, maxY)});
        }
    }
    if (fade) StartSequence(coFade());
}

Sequence IronBoxBreak::coFade() {
    // The last fade left the sprites at alpha 0, so a reused effect would otherwise start out
    // invisible.
    for (Sprite& s : m_Sprites) s.color = Rgba{1, 1, 1, 1};
    co_await WaitForSeconds(kFadeWait);
    for (float t = 0; t < kFadeTime;) {
        t += GetScene().Time().deltaTime;
        // At t = 0.125 the ratio is 0.25, the smoothed step 0.156 and alpha about 0.84. A last
        // frame that overshoots kFadeTime is clamped, so the fade ends at exactly 0.
        const float alpha = SmoothStep(1, 0, t / kFadeTime);
        for (Sprite& s : m_Sprites) s.color.a = alpha;
        co_await WaitForFrame{};
    }
}

}  // namespace hexpop
