/*
 * Turns a score name into the text and colour to show. The text falls back to a fixed number when
 * the points part is not numeric, and the colour keeps its default outside 1 to 7.
 */
#include "objects/ScoreAdd.h"

#include <algorithm>
#include <cctype>

namespace hexpop {
namespace {

constexpr std::size_t kShortestName = 4;
constexpr std::string_view kNotANumber = "10";

bool IsNumber(std::string_view text) {
    // One leading minus is dropped, so "-5" is a number but "-" alone, empty afterwards, is not.
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<ScoreAddLook> ReadScoreAddName(std::string_view name) {
    if (name.size() < kShortestName) return std::nullopt;
    ScoreAddLook look;
    // The second character is skipped unchecked: "3_12" gives "12".
    const std::string_view number = name.substr(2);
    look.text = std::string(IsNumber(number) ? number : kNotANumber);
    if (name[0] >= '1' && name[0] <= '7') look.color = static_cast<OBJECT_COLOR>(name[0] - '0');
    return look;
}

}  // namespace hexpop
