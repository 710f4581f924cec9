// How a floating score (the pooled effect "ADD_SCORE") reads the name the
// board gives it, "<colour digit>_<points>" (for example 3_12): a name
// longer than three characters shows the number from its third character
// on ("10" when that is not a number) in the bubble colour of its first
// character (1 to 7; any other character is white, colour NONE). A
// shorter name shows nothing new (nullopt).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/Enums.h"

namespace hexpop {

struct ScoreAddLook {
    std::string text;
    OBJECT_COLOR color = OBJECT_COLOR::NONE;
};

std::optional<ScoreAddLook> ReadScoreAddName(std::string_view name);

}  // namespace hexpop
