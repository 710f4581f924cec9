/*
 * Moves a reward node along the shared flight, then credits the coin's amount to the profile.
 * FlyerCoin awaits coRewardFlight inside its own sequence, so the credit is reached only after the
 * flight has run to its end.
 */
#include "flow/FlyerCoin.h"

#include <array>
#include <cstdint>

#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "core/Saturating.h"
#include "flow/GameManager.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

Sequence coRewardFlight(Node& flyer, Vec3 target, float rise, float flightTime, float growScale, float growTime,
                        float endScale, float shrinkTime) {
    TweenManager& tweens = flyer.GetScene().Tweens();
    const Vec3 p{flyer.Position().xy(), 0};
    const Vec3 t{target.xy(), 0};
    const std::array<Vec3, 5> path{p, p, p + Vec3{0, rise, 0}, t, t};
    tweens.MovePath(flyer, path, flightTime, Ease::InQuad);
    tweens.ScaleTo(flyer, growScale, growTime);
    co_await WaitForSeconds(growTime);
    tweens.ScaleTo(flyer, endScale, shrinkTime);
    // With the coin's values the waits are 0.3 s and 0.7 s. The second scaling would need until
    // 1.3 s, so the coin arrives before reaching endScale. A flight no longer than growTime skips
    // this wait.
    if (flightTime > growTime) co_await WaitForSeconds(flightTime - growTime);
    co_await WaitForFrame{};
}

void FlyerCoin::Fly(Vec3 target, int32_t amount, int32_t type) {
    m_Picture = type;
    m_Amount = amount;
    StartSequence(coFly(target));
}

Sequence FlyerCoin::coFly(Vec3 target) {
    co_await coRewardFlight(*this, target, RISE, FLIGHT_TIME, GROW_SCALE, GROW_TIME, END_SCALE, SHRINK_TIME);
    SoundPlayer::Play(SoundName::Collect);
    // Parking the coin stops this sequence at its next wait; there is none
    // left, so the credit below still runs once.
    SimplePool::Despawn(this);
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        DebugLog::LogError("FlyerCoin: no game manager to credit ", m_Amount, " coins to");
        co_return;
    }
    PlayerInfo& profile = gm->m_PlayerInfo;
    // The saturating add stops at the integer limit where a plain sum would overflow.
    profile.m_Gold = SaturatingAdd(profile.m_Gold, m_Amount);
    profile.Save();
    // Triggered after the gold is updated, so a listener that reads the profile finds the new
    // total.
    gm->Events().TriggerEvent(EventManager::UPDATE_TEXT_COIN);
}

}  // namespace hexpop
