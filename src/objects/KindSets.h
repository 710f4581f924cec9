// The kind sets the board's searches and reactions use, by OBJECT_ID
// value. Each kind's memberships are part of its row in the catalogue
// (KindCatalogue.cpp), which fills the table below at compile time; the
// predicates read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/Enums.h"

namespace hexpop {

// Bits of a row's sets.
struct KindSet {
    enum : uint32_t {
        // Set off by a bubble landing next to it (IsDestroyByNearby).
        SetOffByLanding = 1u << 0,
        // Area specials (IsAOE).
        Area = 1u << 1,
        // React to a neighbouring pop: revealed, recoloured, hurt
        // (IsDestroyByNearbyMatch).
        ReactsToPop = 1u << 2,
        // Dinos: thunder warnings, lost when a cloud takes one (IsDino).
        Dino = 1u << 3,
        // Drawn with the dinos' parts (DinoObject).
        DinoParts = 1u << 4,
        // Never covered by an area effect (IsObjectEnternal).
        Eternal = 1u << 5,
        // Recoloured by a rainbow (IsEatByRainbow).
        RainbowRecolours = 1u << 6,
        // A thunder cloud cannot spread onto it (!IsThunderCloudCanLan).
        CloudProof = 1u << 7,
        // Keep their colour when swapped in (KeepsColor).
        KeepsColour = 1u << 8,
        // Keep the field from the final clear-out (IsClearingKind).
        Clearing = 1u << 9,
        // A flying shot passes through them (IsPassThrough).
        PassThrough = 1u << 10,
        // Hold up what is connected to them wherever they are (IsAnchorKind).
        Anchor = 1u << 11,
        // Cover the cells of a footprint besides the anchor (HasFootprint).
        Footprint = 1u << 12,
        // Pop instead of falling when cut off (PopsWhenCutOff).
        PopsWhenCutOff = 1u << 13,
        // Never shaken by a landing nearby (NeverShakes).
        NeverShakes = 1u << 14,
        // Traits: the kind's class implements HasHitPoints, HasCountdown,
        // FliesAway (KindTraits.h).
        HitPoints = 1u << 15,
        Countdown = 1u << 16,
        Flight = 1u << 17,
    };
};

// The sets of each OBJECT_ID value, by value (one past the largest value
// with a row and beyond: none).
inline constexpr std::size_t KIND_VALUES = 64;
extern const std::array<uint32_t, KIND_VALUES> KIND_SETS;

// True when kind `id` belongs to any of the sets `sets` (KindSet bits).
inline bool InKindSet(OBJECT_ID id, uint32_t sets) {
    const auto v = static_cast<std::size_t>(ToInt(id));
    return v < KIND_VALUES && (KIND_SETS[v] & sets) != 0;
}

// Set off by a bubble landing next to it.
inline bool IsDestroyByNearby(OBJECT_ID id) { return InKindSet(id, KindSet::SetOffByLanding); }
// Area specials.
inline bool IsAOE(OBJECT_ID id) { return InKindSet(id, KindSet::Area); }
// React to a neighbouring pop (revealed, recoloured, hurt).
inline bool IsDestroyByNearbyMatch(OBJECT_ID id) { return InKindSet(id, KindSet::ReactsToPop); }
// Dinos of every kind (thunder-cloud warnings).
inline bool IsDino(OBJECT_ID id) { return InKindSet(id, KindSet::Dino); }
// The objects that carry thunder-cloud warnings, and those whose
// destruction by a thunder cloud loses the level: the dinos.
inline bool IsOrder(OBJECT_ID id) { return IsDino(id); }
inline bool IsLoseIfDestroy(OBJECT_ID id) { return IsDino(id); }
// Drawn with the dinos' parts: the dinos and the diamond colour dino.
inline bool HasDinoParts(OBJECT_ID id) { return InKindSet(id, KindSet::DinoParts); }
// Never covered by an area effect.
inline bool IsObjectEnternal(OBJECT_ID id) { return InKindSet(id, KindSet::Eternal); }
// Recoloured by a rainbow.
inline bool IsEatByRainbow(OBJECT_ID id) { return InKindSet(id, KindSet::RainbowRecolours); }
// A thunder cloud can spread onto it.
inline bool IsThunderCloudCanLan(OBJECT_ID id) { return !InKindSet(id, KindSet::CloudProof); }
// Kinds that keep their colour when swapped in.
inline bool KeepsColor(OBJECT_ID id) { return InKindSet(id, KindSet::KeepsColour); }
// Kinds whose presence keeps the field from the final clear-out.
inline bool IsClearingKind(OBJECT_ID id) { return InKindSet(id, KindSet::Clearing); }
// Kinds a flying shot passes through (layer 11).
inline bool IsPassThrough(OBJECT_ID id) { return InKindSet(id, KindSet::PassThrough); }
// Kinds that hold up what is connected to them wherever they are.
inline bool IsAnchorKind(OBJECT_ID id) { return InKindSet(id, KindSet::Anchor); }
// Kinds covering the cells of a footprint besides the anchor (the level
// format's multi-cell kinds); the board clears the whole footprint when
// they leave.
inline bool HasFootprint(OBJECT_ID id) { return InKindSet(id, KindSet::Footprint); }
// Kinds that pop instead of falling when cut off.
inline bool PopsWhenCutOff(OBJECT_ID id) { return InKindSet(id, KindSet::PopsWhenCutOff); }
// Kinds a landing nearby never shakes.
inline bool NeverShakes(OBJECT_ID id) { return InKindSet(id, KindSet::NeverShakes); }

}  // namespace hexpop
