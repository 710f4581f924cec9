/*
 * Takes effects from named pools, starts them and gives them back when their time is up. Spawn
 * finds the pool by the enum's name and checks that the node is an Effect; Begin then runs
 * OnShown, reports to the game events and starts the life timer. An effect with kUntilReturned
 * gets no timer, so its own flight or animation has to return it.
 */
#include "objects/Effect.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "core/DebugLog.h"
#include "platform/GameEvents.h"
#include "platform/SimplePool.h"

namespace hexpop {
namespace {

// Life time of an effect whose template gives none (or a meaningless one).
constexpr float kDefaultLifeTime = 3.0f;
constexpr int kNamedEffects = ToInt(EFFECT_ID::ENERGY_DOT_2) + 1;

// Pool names made once, so spawning in a chain reaction allocates nothing.
const std::string& PoolName(EFFECT_ID id) {
    static const std::array<std::string, kNamedEffects> names = [] {
        std::array<std::string, kNamedEffects> n;
        for (int i = 0; i < kNamedEffects; ++i) n[static_cast<std::size_t>(i)] = EnumName(static_cast<EFFECT_ID>(i));
        return n;
    }();
    // The next id outside the table overwrites this string, so a returned reference to it must be
    // used before then.
    static std::string other;  // main thread only
    const int i = ToInt(id);
    if (i >= 0 && i < kNamedEffects) return names[static_cast<std::size_t>(i)];
    other = EnumName(id);
    return other;
}

}  // namespace

// Infinity is let through by the equality test, since isfinite rejects it; 0, -1 and NaN all
// become 3 s.
Effect::Effect(Scene& scene, EFFECT_ID id, float lifeTime)
    : Node(scene, EnumName(id)),
      m_EffectId(id),
      m_LifeTime(lifeTime == kUntilReturned || (std::isfinite(lifeTime) && lifeTime > 0) ? lifeTime
                                                                                         : kDefaultLifeTime) {}

Effect* Effect::Spawn(EFFECT_ID id, Vec3 pos, float rot) {
    const std::string& pool = PoolName(id);
    if (!SimplePool::HasPool(pool)) {
        DebugLog::Log("Effect: no pool ", pool);
        return nullptr;
    }
    Node* node = SimplePool::Spawn(pool, pos, rot);
    auto* effect = dynamic_cast<Effect*>(node);
    if (!effect) {
        DebugLog::LogError("Effect: pool ", pool, " holds no effects");
        // The node has already left its pool, so it goes back before the call fails.
        SimplePool::Despawn(node);
        return nullptr;
    }
    effect->Begin();
    return effect;
}

void Effect::Begin() {
    OnShown();
    if (GameEvents* events = GameEvents::Current()) events->OnEffect(m_EffectId, Position().xy());
    if (m_LifeTime != kUntilReturned) StartSequence(coReturnAfterLife());
}

Sequence Effect::coReturnAfterLife() {
    co_await WaitForSeconds(m_LifeTime);
    // An effect that belongs to no pool is only hidden.
    if (GetPoolMember()) SimplePool::Despawn(this);
    else SetActive(false);
}

}  // namespace hexpop
