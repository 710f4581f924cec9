/*
 * Serves booster texts and prices from one fixed table through Find, whose null for a bad index
 * each getter turns into its own fallback.
 */
#include "flow/BoosterCatalogue.h"

#include <array>

namespace hexpop {

namespace {

struct Entry {
    std::string_view name;
    std::string_view desc;
    int32_t price;
};

// A row's position is its id, so a new order here would swap names and prices between boosters.
constexpr std::array<Entry, 7> kBoosters{{
    {"Triple Swap", "Start the level with a\nTriple Swap", 70},
    {"Paper Plane", "Start the level with a\nPaper Plane", 70},
    {"Fire Bubble", "Blast all the bubbles same impacted color!", 120},
    {"Lightning Bubble", "Blast a row of bubbles!", 140},
    {"Nuclear", "Nuclear......", 100},
    {"Bomb", "Blasts everything around it in\n radius of 3!", 100},
    {"5 Bubbles", "Start the level with a\n+5 Bubbles", 80},
}};

// Both bounds are tested while id is still signed; -1 cast to size_t first would become a huge
// index.
const Entry* Find(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(kBoosters.size())) return nullptr;
    return &kBoosters[static_cast<std::size_t>(id)];
}

}  // namespace

std::string_view BoosterCatalogue::GetName(int32_t id) {
    const Entry* e = Find(id);
    return e ? e->name : std::string_view{};
}

std::string_view BoosterCatalogue::GetDesc(int32_t id) {
    const Entry* e = Find(id);
    return e ? e->desc : std::string_view{};
}

int32_t BoosterCatalogue::GetPrice(int32_t id) {
    const Entry* e = Find(id);
    return e ? e->price : DEFAULT_PRICE;
}

}  // namespace hexpop
