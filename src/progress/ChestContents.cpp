/*
 * Looks chest contents up in a constant table, using the enum's number as the row index.
 */
#include "progress/ChestContents.h"

#include <array>

namespace hexpop {
namespace {

using B = BOOSTER_TYPE;

constexpr std::array<B, 4> kSmallPool{B::PREBOOST1, B::PREBOOST2, B::BOOST4, B::BOOST1};
constexpr std::array<B, 6> kLargePool{B::PREBOOST1, B::PREBOOST2, B::PREBOOST3, B::BOOST4, B::BOOST1, B::BOOST2};

// Rows must stay in the numeric order of CHEST_ID.
constexpr std::array<ChestContents, 4> kContents{{
    {15, kSmallPool, 1, false, "", true},
    {10, kSmallPool, 1, true, "lv1", true},
    {20, kLargePool, 2, true, "lv2", true},
    {25, kLargePool, 3, true, "lv3", false},
}};

}  // namespace

const ChestContents* ContentsOf(CHEST_ID chest) {
    const int32_t index = ToInt(chest);
    // Four rows accept indices 0 to 3. The pointer returned refers to static data, so callers
    // never free it.
    if (index < 0 || index >= static_cast<int32_t>(kContents.size())) return nullptr;
    return &kContents[static_cast<std::size_t>(index)];
}

}  // namespace hexpop
