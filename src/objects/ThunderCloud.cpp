/*
 * Runs a countdown whose display lags behind its value. CountDown changes m_Count at once and asks
 * the board to strike on the step from 1 to 0; a sequence then waits, replays the bloom and writes
 * the text. Init and DelayAppear lead to UpdateSprite, which shows the current count directly.
 */
#include "objects/ThunderCloud.h"

#include <utility>

#include "objects/Effect.h"
#include "objects/ObjectField.h"
#include "platform/SoundPlayer.h"

namespace hexpop {
namespace {

constexpr float kBloomTime = 0.5f;
constexpr float kIdleTime = 1.0f;

}  // namespace

ThunderCloud::ThunderCloud(Scene& scene, std::string name)
    : SkeletonObject(scene, std::move(name), {{"bloom1", kBloomTime}, {"idle", kIdleTime}}),
      m_SkeletonNode(std::make_unique<Node>(scene, "Skeleton")) {
    m_Sprite.enabled = false;
    m_Skeleton = m_SkeletonNode.get();
    m_Skeleton->SetParent(this);
}

ThunderCloud::~ThunderCloud() = default;

std::string ThunderCloud::CountText(int32_t count) { return count > 0 ? std::to_string(count) : std::string(); }

void ThunderCloud::Init() {
    // Set before UpdateSprite, which builds the text from it.
    m_Count = kStartCount;
    BoardObject::Init();
    // A pending appearance of an earlier placement may have left it hidden.
    m_Skeleton->SetActive(true);
    UpdateSprite();
}

void ThunderCloud::PlayBloom() {
    m_Animation->SetAnimation(0, "bloom1", false);
    m_Animation->AddAnimation(0, "idle", true);
}

void ThunderCloud::UpdateSprite() {
    m_Text = CountText(m_Count);
    PlayBloom();
}

void ThunderCloud::DelayAppear(float delay, OBJECT_COLOR /*rootColor*/) {
    m_Skeleton->SetActive(false);
    StartSequence(coAppear(delay));
}

Sequence ThunderCloud::coAppear(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    m_Skeleton->SetActive(true);
    UpdateSprite();
}

void ThunderCloud::CountDown(Tile& tile, float maxDelay) {
    // A count already at 0 stays there, so the strike is not asked for again.
    if (m_Count > 0) {
        --m_Count;
        if (m_Count == 0) {
            if (ObjectField* field = ObjectField::Current()) field->AOEThunderCloud(tile, maxDelay);
        }
    }
    StartSequence(coCountDownShow(maxDelay));
}

Sequence ThunderCloud::coCountDownShow(float delay) {
    if (delay > 0) co_await WaitForSeconds(delay);
    PlayBloom();
    co_await WaitForSeconds(kTextDelay);
    // Reads the count when the wait is over: if a second shot lands meanwhile, both sequences
    // write the newer number.
    m_Text = CountText(m_Count);
}

void ThunderCloud::EffectExplode() {
    SoundPlayer::Play(SoundName::BubblePop);
    Effect::Spawn(EFFECT_ID::SCRET_EXPLODE, Position());
}

}  // namespace hexpop
