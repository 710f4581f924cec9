/*
 * Holds lookup tables that tell, for an effect id, how big and how long it shows, what a flying
 * one carries, and whether its own picture is drawn.
 */
#include "view/looks/EffectLook.h"

namespace hexpop {

EffectLook EffectLookOf(EFFECT_ID id) {
    switch (id) {
        case EFFECT_ID::ADD_SCORE: return {0.5f, 0.9f, 0, 1.2f};
        // In the order size, duration, grow, rise: the banner goes from 3.4 to 3.4 * 1.15 = 3.91
        // units while rising 0.4 over 1.1 seconds.
        case EFFECT_ID::GREAT: return {3.4f, 1.1f, 0.15f, 0.4f};
        case EFFECT_ID::MOVE_LEFT: return {1.2f, 1.0f, 0.2f, 1.0f};
        case EFFECT_ID::BUBBLE_IMPACT: return {1.2f, 0.25f, 0.4f, 0};
        case EFFECT_ID::METEOR_LINE:
        case EFFECT_ID::LIGHTING_EXPLODE2: return {2.4f, 0.5f, 0.1f, 0};
        case EFFECT_ID::BOMB_FIVE_EXPLODE:
        case EFFECT_ID::BOMB_THREE_EXPLODE:
        case EFFECT_ID::METEOR_EXPLODE:
        case EFFECT_ID::BLACK_HOLE_EXPLODE: return {3.0f, 0.6f, 0.5f, 0};
        default: return {};
    }
}

FlightLook FlightLookOf(EFFECT_ID id) {
    switch (id) {
        case EFFECT_ID::ENERGY_DOT:
        case EFFECT_ID::ENERGY_DOT_2:
        case EFFECT_ID::BUBBLE_CONSUME_MOVE_FLY: return FlightLook::Pickup;
        case EFFECT_ID::MAGNET_COLLECT: return FlightLook::Collector;
        case EFFECT_ID::FIRE_FLY_BUBBLE_FLY: return FlightLook::FireFly;
        default: return FlightLook::OwnPicture;
    }
}

bool DrawnAsToken(EFFECT_ID id) {
    return id == EFFECT_ID::ORDER_COLLECT || id == EFFECT_ID::FLYER_COIN || id == EFFECT_ID::FLYER_BOOSTER;
}

bool ShowsOwnPicture(EFFECT_ID id) {
    // These must be ruled out first, because FlightLookOf gives OwnPicture for ids it does not
    // list, tokens and the banner included.
    if (DrawnAsToken(id) || id == EFFECT_ID::GREAT) return false;
    const FlightLook flight = FlightLookOf(id);
    return flight == FlightLook::OwnPicture || flight == FlightLook::FireFly;
}

}  // namespace hexpop
