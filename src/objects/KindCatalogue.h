// The catalogue of the kinds of board objects: one row per kind that a pool
// holds, with the class its pool makes, how many instances the pool
// preloads, how many shooter bubbles of the kind are preloaded (for the
// kinds a shot can be), the sets and traits the kind belongs to, and the
// effects it can show. The kind sets of KindSets.h, the trait lookups
// below, the pool lists of the shipped scene (flow/DefaultPools), the pool
// names and the effects a level makes (flow/LevelEffects) all read it, so
// a new kind is its class's files, its row here and its look.
//
// A pool is named after its OBJECT_ID value; the pools that landed special
// shots come from (BOMB_FIVE_BP, LIGHTING_BP, METEOR_BP) make the class of
// their special. Rows follow the OBJECT_ID values; values without a row
// (NONE, RUBY) belong to no set and have no pool.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/Enums.h"
#include "objects/BoardObject.h"
#include "objects/EffectSet.h"
#include "objects/KindSets.h"
#include "objects/KindTraits.h"
#include "platform/Prefab.h"

namespace hexpop {

class Scene;

struct KindRow {
    OBJECT_ID id = OBJECT_ID::NONE;
    // The pool's template: the kind's class under the pool's name.
    Prefab (*prefab)(Scene& scene, const std::string& name) = nullptr;
    int32_t preload = 0;
    // Shooter bubbles of the kind preloaded ("PlayerBubble" + its name);
    // 0 for kinds that are never shot.
    int32_t shots = 0;
    // KindSet bits.
    uint32_t sets = 0;
    // The effects the kind's own code can show: its pop or blast, the area
    // it sets off, its flights, and what it turns into. Effects every level
    // shows and those of the boosters are flow/LevelEffects'.
    EffectSet effects;
};

// The rows, in OBJECT_ID order.
std::span<const KindRow> KindRows();

// The effects of kind `id`'s row; none for a value without a row.
EffectSet KindEffects(OBJECT_ID id);

// The pool of kind `id`: its OBJECT_ID value name, made once.
const std::string& KindPoolName(OBJECT_ID id);

// The trait of an object whose kind has it and whose class implements it,
// else null.
inline HasHitPoints* HitPointsOf(BoardObject& obj) {
    return InKindSet(obj.m_Id, KindSet::HitPoints) ? dynamic_cast<HasHitPoints*>(&obj) : nullptr;
}
inline const HasHitPoints* HitPointsOf(const BoardObject& obj) {
    return InKindSet(obj.m_Id, KindSet::HitPoints) ? dynamic_cast<const HasHitPoints*>(&obj) : nullptr;
}
inline HasCountdown* CountdownOf(BoardObject& obj) {
    return InKindSet(obj.m_Id, KindSet::Countdown) ? dynamic_cast<HasCountdown*>(&obj) : nullptr;
}
inline FliesAway* FlightOf(BoardObject& obj) {
    return InKindSet(obj.m_Id, KindSet::Flight) ? dynamic_cast<FliesAway*>(&obj) : nullptr;
}

}  // namespace hexpop
