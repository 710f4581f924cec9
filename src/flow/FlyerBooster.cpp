/*
 * Borrows the coin's rise and shared flight with scales and times of its own, so changing
 * coRewardFlight or FlyerCoin::RISE also alters booster icons.
 */
#include "flow/FlyerBooster.h"

#include "flow/FlyerCoin.h"
#include "platform/SimplePool.h"
#include "platform/SoundPlayer.h"

namespace hexpop {

void FlyerBooster::Fly(Vec3 target, int32_t boosterType) {
    m_Picture = boosterType;
    StartSequence(coFly(target));
}

Sequence FlyerBooster::coFly(Vec3 target) {
    co_await coRewardFlight(*this, target, FlyerCoin::RISE, FLIGHT_TIME, GROW_SCALE, GROW_TIME, END_SCALE, SHRINK_TIME);
    SoundPlayer::Play(SoundName::Collect);
    SimplePool::Despawn(this);
}

}  // namespace hexpop
