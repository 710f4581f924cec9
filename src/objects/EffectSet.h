// A set of effects (EFFECT_ID values 0 to 63) kept as bits, for the tables
// of which effects a kind, a booster or a level can show.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/Enums.h"

namespace hexpop {

class EffectSet {
public:
    constexpr EffectSet() = default;
    constexpr EffectSet(std::initializer_list<EFFECT_ID> ids) {
        for (EFFECT_ID id : ids) Add(id);
    }

    constexpr void Add(EFFECT_ID id) {
        if (InRange(id)) m_Bits |= Bit(id);
    }
    constexpr bool Has(EFFECT_ID id) const { return InRange(id) && (m_Bits & Bit(id)) != 0; }
    constexpr EffectSet& operator|=(EffectSet other) {
        m_Bits |= other.m_Bits;
        return *this;
    }
    constexpr EffectSet operator|(EffectSet other) const { return other |= *this; }
    constexpr bool operator==(const EffectSet&) const = default;

private:
    static constexpr bool InRange(EFFECT_ID id) { return ToInt(id) >= 0 && ToInt(id) < 64; }
    static constexpr uint64_t Bit(EFFECT_ID id) { return uint64_t{1} << ToInt(id); }

    uint64_t m_Bits = 0;
};

}  // namespace hexpop
