/*
 * Turns a comparison of two levels into the marks a button draws, in two steps: AccessAt picks the
 * state, then one of the marks functions fills in a BoosterMarks. PreboostMarks and PowerMarks
 * both start from StockMarks and override parts of it, so a change there reaches pre-game and
 * power buttons too. No state is kept between calls.
 */
#include "flow/BoosterAccess.h"

namespace hexpop {

int32_t DefaultLevelToUnlock(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::PREBOOST1: return 8;
        case BOOSTER_TYPE::PREBOOST2: return 12;
        case BOOSTER_TYPE::PREBOOST3: return 20;
        case BOOSTER_TYPE::BOOST1: return 5;
        case BOOSTER_TYPE::BOOST2: return 10;
        case BOOSTER_TYPE::BOOST3: return 25;
        case BOOSTER_TYPE::BOOST4: return 16;
        case BOOSTER_TYPE::NONE: break;
    }
    return 0;
}

// For a button introduced at level 12, level 11 gives Locked, 12 gives Free and 13 gives Stock.
BoosterAccess AccessAt(int32_t levelToUnlock, int32_t playingLevel) {
    if (levelToUnlock > playingLevel) return BoosterAccess::Locked;
    return levelToUnlock == playingLevel ? BoosterAccess::Free : BoosterAccess::Stock;
}

BoosterMarks StockMarks(BoosterAccess access, int32_t stock) {
    BoosterMarks m;
    switch (access) {
        case BoosterAccess::Locked: m.locked = true; break;
        case BoosterAccess::Free: m.unlimited = true; break;
        case BoosterAccess::Stock:
            m.add = true;
            m.countShown = stock > 0;
            m.count = stock;
            break;
    }
    return m;
}

BoosterMarks PreboostMarks(BoosterAccess access, int32_t stock, bool equipped) {
    BoosterMarks m = StockMarks(access, stock);
    // A lock outranks the equipped state, so a locked button keeps its lock and gets no tick.
    if (!equipped || access == BoosterAccess::Locked) return m;
    m.add = m.countShown = m.unlimited = false;
    m.tick = true;
    return m;
}

BoosterMarks PowerMarks(BoosterAccess access, int32_t stock, bool powered, float drawnCharge) {
    BoosterMarks m = StockMarks(access, stock);
    m.backing = access != BoosterAccess::Locked;
    if (access == BoosterAccess::Free) m.fill = 1;
    if (access != BoosterAccess::Stock) return m;
    m.fill = drawnCharge;
    if (powered) {
        // Only the flag is cleared; count still holds the stock.
        m.add = m.countShown = false;
        m.fullPower = true;
    }
    return m;
}

}  // namespace hexpop
