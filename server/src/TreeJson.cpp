/*
 * Turns request text into JSON values and checks names, texts and numbers against the tree's
 * limits. ParseTreeBody sets the order: depth on the raw text, then parsing, then keys. CheckKeys
 * recurses, and the depth check before it is what bounds that recursion.
 */
#include "TreeJson.h"

#include <limits>

#include "ServerError.h"

namespace hexpop::server {

namespace {

// Takes an unsigned char because UTF-8 bytes from 0x80 up could be negative as plain char and
// would then pass for control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// Nesting is measured on the raw text first, so a hostile body never reaches
// the parser with thousands of open brackets.
void CheckDepth(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        // Brackets inside strings do not count, and an escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // 32 open brackets pass; the 33rd throws.
            if (++depth > kMaxDepth) throw ApiError(400, "the body nests deeper than 32 levels");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

void CheckKeys(const Json& value) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (!IsTreeKey(key)) throw ApiError(400, "a key holds characters the tree does not allow or is too long");
            CheckKeys(member);
        }
    } else if (value.is_array()) {
        for (const Json& element : value) CheckKeys(element);
    }
}

}  // namespace

bool IsTreeKey(std::string_view key) {
    if (key.empty() || key.size() > kMaxKeyBytes) return false;
    for (char c : key) {
        if (IsControl(static_cast<unsigned char>(c))) return false;
        if (c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
    }
    return true;
}

bool IsPlainText(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    for (char c : text) {
        if (IsControl(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

Json ParseTreeBody(std::string_view text) {
    CheckDepth(text);
    // With exceptions off, a syntax error comes back as a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) throw ApiError(400, "the body is not valid JSON");
    CheckKeys(value);
    return value;
}

// "a//b" split at '/' gives "a", "", "b"; an empty text gives one empty piece.
std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// Invalid UTF-8 is written as the replacement character, where dump would throw by default.
std::string Compact(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) return false;
    // Unsigned values are compared as such: 18446744073709551615 read as int64_t would turn into
    // -1 and pass. A float such as 1.0 is refused above.
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    const int64_t v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

int ReadInt32(const Json& object, const char* key, int fallback) {
    auto it = object.find(key);
    // A value that is not an object also ends up here, since find then returns end().
    if (it == object.end()) return fallback;
    if (!IsInt32(*it)) throw ApiError(400, std::string("\"") + key + "\" is not a 32-bit integer");
    return static_cast<int>(it->get<int64_t>());
}

}  // namespace hexpop::server
