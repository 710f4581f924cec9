/*
 * Runs a repeating countdown that costs the player moves. CountDown lowers m_Count and shows it
 * through the skin; on reaching 0 it takes the moves, launches the icon and refills the count at
 * once, while a sequence leaves the "0" visible for a moment. Init, UpdateSprite and both
 * sequences draw from the same m_Count.
 */
#include "objects/Torpedo.h"

#include <utility>

#include "objects/BubbleConsumeMoveFly.h"
#include "objects/Effect.h"
#include "objects/ObjectField.h"
#include "objects/TargetsPanel.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr float kBloomTime = 0.5f;
constexpr float kIdleTime = 1.0f;
// The icon of a firing torpedo: "take 3" with its end type.
constexpr int32_t kIconType = 0;
constexpr int32_t kEndType = 0;

}  // namespace

Torpedo::Torpedo(Scene& scene, std::string name)
    : SkeletonObject(scene, std::move(name), {{"bloom1", kBloomTime}, {"idle", kIdleTime}}),
      m_SkeletonNode(std::make_unique<Node>(scene, "Skeleton")) {
    m_Sprite.enabled = false;
    m_Skeleton = m_SkeletonNode.get();
    m_Skeleton->SetParent(this);
}

Torpedo::~Torpedo() = default;

void Torpedo::Init() {
    m_Count = kStartCount;
    BoardObject::Init();
    // A pending appearance of an earlier placement may have left it hidden.
    m_Skeleton->SetActive(true);
    UpdateSprite();
}

void Torpedo::ShowCount(int32_t count) { m_Animation->SetSkin(std::to_string(count)); }

void Torpedo::UpdateSprite() { ShowCount(m_Count); }

void Torpedo::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Skeleton->SetActive(false);
    StartSequence(coAppear(delay));
}

Sequence Torpedo::coAppear(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Skeleton->SetActive(true);
    UpdateSprite();
}

void Torpedo::CountDown(Tile& /*tile*/, float maxDelay) {
    if (m_Count <= 0) return;
    --m_Count;
    ShowCount(m_Count);
    if (m_Count > 0) return;

    // Without a targets panel no moves are taken, but the icon still launches and the count still
    // refills.
    if (TargetsPanel* panel = ObjectField::CurrentTargets()) panel->AddMovesNoDisplay(-kMovesTaken);
    BubbleConsumeMoveFly::Launch(Position(), OBJECT_COLOR::RED, kIconType, kEndType);
    // Refilled before the skin changes, so a shot during the "0" display counts from 3 to 2 and
    // shows "2" at once.
    m_Count = kStartCount;
    StartSequence(coReload(maxDelay + kReloadShown));
}

Sequence Torpedo::coReload(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    // Shows the count of this moment, not a fixed 3, so shots counted during the wait are kept.
    ShowCount(m_Count);
}

void Torpedo::EffectExplode() {
    SoundPlayer::Play(SoundName::Bomb);
    Effect::Spawn(EFFECT_ID::TORPEDO_EXPLODE, Position());
}

}  // namespace hexpop
