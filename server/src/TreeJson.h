// Bodies of the JSON tree. Every body is parsed with bounds, so no input can
// nest deeper than kMaxDepth or carry a key the tree does not allow; key
// order is kept as sent. A refused body throws ApiError 400 with the reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace hexpop::server {

using Json = nlohmann::ordered_json;

constexpr int kMaxDepth = 32;
constexpr std::size_t kMaxKeyBytes = 768;

// A node name the tree allows: 1 to kMaxKeyBytes bytes, none of . $ # [ ] /
// and no control character.
bool IsTreeKey(std::string_view key);

// Text without control characters and at most `maxBytes` long (names, ids).
bool IsPlainText(std::string_view text, std::size_t maxBytes);

Json ParseTreeBody(std::string_view text);

// The pieces of `text` between `separator`s (empty pieces included).
std::vector<std::string> SplitText(const std::string& text, char separator);

// Compact text of a value (no white space), as every reply is written.
std::string Compact(const Json& value);

// A JSON integer that fits a signed 32-bit number.
bool IsInt32(const Json& value);

// Reads an integer member that must fit a signed 32-bit number; absent gives
// `fallback`, any other kind throws ApiError 400 naming `key`.
int ReadInt32(const Json& object, const char* key, int fallback);

}  // namespace hexpop::server
