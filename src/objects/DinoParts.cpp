/*
 * Plays a dino's animations on its owner's player through timed sequences that can be cancelled.
 * Each sequence keeps the generation number it started with and gives up if the counter has moved
 * by the time it wakes. One counter guards the fidget cycle and the other the pending idle start,
 * so a break cancels the second without touching the first.
 */
#include "objects/DinoParts.h"

#include "core/Random.h"
#include "objects/BoardObject.h"
#include "objects/DinoObject.h"
#include "objects/KindSets.h"

namespace hexpop {
namespace {

constexpr int kTrack = 0;

}  // namespace

float DinoPeriodShort() { return 3.0f; }
float DinoPeriodColor() { return 4.0f; }
float DinoPeriodInCage() { return Random::Current().Range(6.0f, 12.0f); }

DinoParts::DinoParts(BoardObject& owner, const DinoLook& look) : m_Owner(owner), m_Look(look) {
    m_Skeleton = std::make_unique<Node>(owner.GetScene(), "Skeleton");
    m_Skeleton->SetParent(&owner);
    m_WarningThunderCloud = std::make_unique<Node>(owner.GetScene(), "WarningThunderCloud");
    m_WarningThunderCloud->SetParent(&owner);
    m_WarningThunderCloud->SetActive(false);
}

void DinoParts::Reset() {
    StopCoFun();
    ++m_LookGeneration;
    HideWarning();
    m_Skeleton->SetLocalRotation(0);
    m_Owner.m_Animation->ClearTracks();
    m_Owner.m_Animation->SetToSetupPose();
}

void DinoParts::PlayIdleAtEndOfFrame() { m_Owner.StartSequence(coIdleAtEndOfFrame(m_LookGeneration)); }

Sequence DinoParts::coIdleAtEndOfFrame(uint32_t look) {
    co_await WaitForEndOfFrame{};
    // If an idle start is queued at generation 5 and a break follows in the same frame, the
    // counter is 6 here and the break keeps the track.
    if (look != m_LookGeneration) co_return;
    m_Owner.m_Animation->SetAnimation(kTrack, m_Look.idle, true);
}

void DinoParts::StartCoFun() {
    // Raising the number first retires a cycle that is still waiting, so two never run on
    // together.
    ++m_CoFunGeneration;
    m_Owner.StartSequence(CoFun(m_CoFunGeneration));
}

void DinoParts::StopCoFun() { ++m_CoFunGeneration; }

Sequence DinoParts::CoFun(uint32_t generation) {
    co_await WaitForSeconds(m_Look.period());
    if (generation != m_CoFunGeneration) co_return;
    AnimationPlayer& anim = *m_Owner.m_Animation;
    anim.SetAnimation(kTrack, m_Look.fidget, false);
    // Queued behind the fidget; setting it directly would cut the fidget off.
    anim.AddAnimation(kTrack, m_Look.idle, true);
    // This cycle ends here; the next one starts its own wait.
    StartCoFun();
}

void DinoParts::PlayBreak(std::string_view name, bool loop) {
    ++m_LookGeneration;
    m_Owner.m_Animation->SetAnimation(kTrack, name, loop);
}

// The kind first: the renderer asks this of every object every frame, and
// most are not dinos.
const DinoParts* DinoPartsOf(const BoardObject& obj) {
    if (!HasDinoParts(obj.m_Id)) return nullptr;
    const auto* dino = dynamic_cast<const DinoObject*>(&obj);
    return dino ? &dino->m_Parts : nullptr;
}

DinoParts* DinoPartsOf(BoardObject& obj) {
    // Casting const away is allowed because the caller's object is not const.
    return const_cast<DinoParts*>(DinoPartsOf(static_cast<const BoardObject&>(obj)));
}

}  // namespace hexpop
