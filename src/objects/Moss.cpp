/*
 * A skeleton object with an optional colour icon and two ways to appear. Init puts it straight
 * into its looping idle pose, while DelayAppear hides the mesh and lets coAppear bring it in after
 * a delay.
 */
#include "objects/Moss.h"

#include <utility>

#include "objects/BubbleLook.h"
#include "objects/Effect.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr int kTrack = 0;

}  // namespace

Moss::Moss(Scene& scene, std::string name)
    : SkeletonObject(scene, std::move(name), {{"idle", 1.0f}, {"frozen", 0.5f}}) {
    m_IconSprite.enabled = false;
}

void Moss::Init() {
    BoardObject::Init();
    m_IconSprite.enabled = false;
    m_IconSprite.picture.clear();
    // Set again here because a DelayAppear cut short would leave the mesh hidden on a reused
    // instance.
    m_MeshShown = true;
    ClearPose();
    UpdateSprite();
}

void Moss::UpdateSprite() { m_Animation->SetAnimation(kTrack, "idle", true); }

void Moss::DelayAppear(float delay, OBJECT_COLOR rootColor) {
    m_MeshShown = false;
    StartSequence(coAppear(delay, rootColor));
}

Sequence Moss::coAppear(float delay, OBJECT_COLOR rootColor) {
    if (delay > 0) co_await WaitForSeconds(delay);
    // A colour without a bubble (NONE, or a value out of range) has no
    // icon to show.
    if (rootColor >= OBJECT_COLOR::BLUE && rootColor <= OBJECT_COLOR::YELLOW) {
        m_IconSprite.picture = BubblePicture(rootColor);
        m_IconSprite.enabled = true;
    }
    SoundPlayer::Play(SoundName::Moss);
    ClearPose();
    m_Animation->SetAnimation(kTrack, "frozen", false);
    // Queued behind "frozen" on the same track, so the loop starts only once that has played
    // through.
    m_Animation->AddAnimation(kTrack, "idle", true);
    // The mesh stays hidden for two frames after the pose change, so the old pose is not seen.
    co_await WaitForFrame{};
    co_await WaitForFrame{};
    m_MeshShown = true;
}

void Moss::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::MOSS_EXPLODE, Position());
}

}  // namespace hexpop
