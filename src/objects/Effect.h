// A pooled visual effect (explosions, impacts, score popups, lines, the
// "great" banner …): it shows itself where it was spawned and returns to
// its pool after its life time. The renderer draws it from its pool name
// and its age.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "core/Enums.h"
#include "core/Sequence.h"
#include "platform/Node.h"

namespace hexpop {

class Effect : public Node {
public:
    // Life time of effects that return themselves to their pool when their
    // own flight or animation ends.
    static constexpr float kUntilReturned = std::numeric_limits<float>::infinity();

    // A life time that is not a positive number gives the default, 3 s.
    Effect(Scene& scene, EFFECT_ID id, float lifeTime);

    EFFECT_ID Id() const { return m_EffectId; }
    float LifeTime() const { return m_LifeTime; }
    // Text shown by text effects (the score popups); empty otherwise.
    std::string m_Text;

    // Takes an effect from the pool of `id` at `pos`; reports it to the game
    // events. Null (nothing shown) when the pool is missing.
    static Effect* Spawn(EFFECT_ID id, Vec3 pos, float rot = 0);

protected:
    // Runs each time Spawn shows the effect, before it is reported.
    virtual void OnShown() {}

private:
    // Reports the effect and starts its life; only Spawn shows an effect,
    // so filling the pools at start-up shows nothing.
    void Begin();
    Sequence coReturnAfterLife();

    EFFECT_ID m_EffectId;
    float m_LifeTime;
};

}  // namespace hexpop
