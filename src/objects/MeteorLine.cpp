/*
 * Drops a pooled effect diagonally onto a board cell, where it spawns an explosion and parks
 * itself. Fly places it and starts coFly, which waits, plays the sound and does the moving.
 */
#include "objects/MeteorLine.h"

#include <algorithm>

#include "platform/Scene.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr Vec2 kAppearOffset{10, 10};
constexpr float kStepsPerFrame = 0.8f;

}  // namespace

MeteorLine::MeteorLine(Scene& scene) : Effect(scene, EFFECT_ID::METEOR_LINE, kUntilReturned) {}

void MeteorLine::Fly(const Tile& root, float delay) {
    const CellTarget target = CellTarget::Of(root);
    SetPosition(Vec3{target.Position() + kAppearOffset, Position().z});
    StopAllSequences();
    StartSequence(coFly(target, delay));
}

Sequence MeteorLine::coFly(CellTarget target, float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    SoundPlayer::Play(SoundName::Meteor);
    const float step = GetScene().Time().fixedDeltaTime;
    const Vec3 from = Position();
    for (float t = 0; t < 1;) {
        // Progress counts frames, not elapsed time: with a fixed step of 0.02 s it grows by 0.016,
        // so the drop takes 63 frames at any frame rate.
        t += kStepsPerFrame * step;
        const Vec3 to{target.Position(), from.z};
        SetPosition(from + (to - from) * std::min(t, 1.0f));
        co_await WaitForFrame{};
    }
    SetPosition(Vec3{target.Position(), from.z});
    Effect::Spawn(EFFECT_ID::METEOR_EXPLODE, Position());
    ReturnToPool(*this);
}

}  // namespace hexpop
