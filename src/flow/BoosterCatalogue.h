// The booster catalogue: the name, description and price in coins of each
// booster, indexed by BOOSTER_TYPE value (0 to 6). Any other value (NONE
// included) gives "" / "" / 100, so a bad index never fails.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/Enums.h"

namespace hexpop {

class BoosterCatalogue {
public:
    static constexpr int32_t DEFAULT_PRICE = 100;

    static std::string_view GetName(int32_t id);
    static std::string_view GetDesc(int32_t id);
    static int32_t GetPrice(int32_t id);

    static std::string_view GetName(BOOSTER_TYPE id) { return GetName(ToInt(id)); }
    static std::string_view GetDesc(BOOSTER_TYPE id) { return GetDesc(ToInt(id)); }
    static int32_t GetPrice(BOOSTER_TYPE id) { return GetPrice(ToInt(id)); }
};

}  // namespace hexpop
