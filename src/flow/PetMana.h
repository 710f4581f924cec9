// The pet's mana ring: one point per landed shot up to `target` (15); a
// full ring lets the pet be tapped for a special shot. The mana carries
// over from level to level until the pet is used and is not stored.
#pragma once

#include <algorithm>
#include <cstdint>

namespace hexpop {

class PetMana {
public:
    static constexpr int32_t DEFAULT_TARGET = 15;
    static constexpr float EMPTY_ANGLE = 180.0f;
    static constexpr float FULL_ANGLE = 25.0f;

    void AddProgress() { progress = std::min(target, progress + 1); }
    bool IsFullProgress() const { return progress >= target; }
    void ResetProgress() { progress = 0; }
    // The ring's angle: 180° empty to 25° full, linear in the mana.
    float RingAngle() const {
        const float share = target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f;
        return EMPTY_ANGLE + (FULL_ANGLE - EMPTY_ANGLE) * share;
    }
    // The full-ring mark (m_StatusSprite).
    bool StatusShown() const { return IsFullProgress(); }

    int32_t progress = 0;
    int32_t target = DEFAULT_TARGET;
};

}  // namespace hexpop
