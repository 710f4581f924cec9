#include "objects/DinoParts.h"

#include "core/Random.h"
#include "objects/BoardObject.h"
#include "objects/Dino.h"
#include "objects/DinoBubble.h"
#include "objects/DinoBubbleHexa.h"
#include "objects/DinoBubbleTriangle.h"
#include "objects/DinoBubbleTriangleReverser.h"
#include "objects/DinoColor.h"
#include "objects/DinoColorDiamond.h"
#include "objects/DinoInCage.h"
#include "objects/DinoRotate.h"

namespace hexpop {
namespace {

constexpr int kTrack = 0;

template <class T>
const DinoParts* PartsIf(const BoardObject& obj) {
    const auto* d = dynamic_cast<const T*>(&obj);
    return d ? &d->m_Parts : nullptr;
}

}  // namespace

float DinoPeriodShort() { return 3.0f; }
float DinoPeriodColor() { return 4.0f; }
float DinoPeriodInCage() { return Random::Current().Range(6.0f, 12.0f); }

DinoParts::DinoParts(BoardObject& owner, const DinoLook& look) : m_Owner(owner), m_Look(look) {
    owner.m_HasSprite = false;
    owner.m_Animation = std::make_unique<AnimationPlayer>();
    AnimationPlayer& anim = *owner.m_Animation;
    anim.SetDuration(look.idle, kIdleSeconds);
    anim.SetDuration(look.fidget, kFidgetSeconds);
    if (!look.breakName.empty()) anim.SetDuration(look.breakName, kBreakSeconds);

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
    if (look != m_LookGeneration) co_return;
    m_Owner.m_Animation->SetAnimation(kTrack, m_Look.idle, true);
}

void DinoParts::StartCoFun() {
    ++m_CoFunGeneration;
    m_Owner.StartSequence(CoFun(m_CoFunGeneration));
}

void DinoParts::StopCoFun() { ++m_CoFunGeneration; }

Sequence DinoParts::CoFun(uint32_t generation) {
    co_await WaitForSeconds(m_Look.period());
    if (generation != m_CoFunGeneration) co_return;
    AnimationPlayer& anim = *m_Owner.m_Animation;
    anim.SetAnimation(kTrack, m_Look.fidget, false);
    anim.AddAnimation(kTrack, m_Look.idle, true);
    // This cycle ends here; the next one starts its own wait.
    StartCoFun();
}

void DinoParts::PlayBreak(std::string_view name, bool loop) {
    ++m_LookGeneration;
    m_Owner.m_Animation->SetAnimation(kTrack, name, loop);
}

// One cast, chosen by the kind, rather than a chain of failed casts: the
// renderer asks this of every object every frame.
const DinoParts* DinoPartsOf(const BoardObject& obj) {
    switch (obj.m_Id) {
        case OBJECT_ID::DINO: return PartsIf<Dino>(obj);
        case OBJECT_ID::DINO_IN_CAGE: return PartsIf<DinoInCage>(obj);
        case OBJECT_ID::DINO_BUBBLE: return PartsIf<DinoBubble>(obj);
        case OBJECT_ID::DINO_BUBBLE_HEXA: return PartsIf<DinoBubbleHexa>(obj);
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE: return PartsIf<DinoBubbleTriangle>(obj);
        case OBJECT_ID::DINO_BUBBLE_TRIANGLE_REVERSER: return PartsIf<DinoBubbleTriangleReverser>(obj);
        case OBJECT_ID::DINO_COLOR: return PartsIf<DinoColor>(obj);
        case OBJECT_ID::DINO_COLOR_DIAMOND: return PartsIf<DinoColorDiamond>(obj);
        case OBJECT_ID::DINO_ROTATE: return PartsIf<DinoRotate>(obj);
        default: return nullptr;
    }
}

DinoParts* DinoPartsOf(BoardObject& obj) {
    return const_cast<DinoParts*>(DinoPartsOf(static_cast<const BoardObject&>(obj)));
}

}  // namespace hexpop
