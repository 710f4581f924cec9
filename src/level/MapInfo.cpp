/*
 * Turns level text into a MapInfo and back, and repairs or reports star thresholds that cannot be
 * used. LoadFromJson measures the nesting, parses the text and hands the tree to a Reader, whose
 * methods fill the map from the outside in and return false at the first problem. That one message
 * becomes the result's error, and a half-filled map is dropped. Odd thresholds do not stop a read:
 * they pass through unchanged, and the warning quotes what StarThresholds() would use in their
 * place. LimitProblems() applies the Reader's limits to a map that is already in memory.
 */
#include "level/MapInfo.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace hexpop {

namespace {

using Json = nlohmann::ordered_json;

// Level texts nest three deep; anything far deeper is refused before it is
// built, so a hostile text cannot exhaust memory or the stack.
constexpr int kMaxDepth = 16;

// The full int32 range is passed as the limits for ids, so ReadInt then only checks that the
// number fits the type.
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// Integers reach the default case and are shown by their digits. Strings, arrays and objects are
// only named, which keeps a message short however large the value is.
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::number_float: return "the number " + value.dump();
        default: return value.dump();
    }
}

// The value comes as text so that a number too large for int64 can still be quoted as it was
// written, as in "steps_num is 1000, outside 0..999".
std::string OutsideText(const std::string& path, const std::string& value, int64_t minValue, int64_t maxValue) {
    return path + " is " + value + ", outside " + std::to_string(minValue) + ".." + std::to_string(maxValue);
}

bool Within(int32_t value, int32_t minValue, int32_t maxValue) { return value >= minValue && value <= maxValue; }

// Dumping the key as JSON quotes and escapes it, giving target_bubbles["type_1"]. The inner
// parentheses build a std::string first; without them two character pointers would be added, which
// does not compile.
std::string CountPath(const char* field, const std::string& key) { return field + ("[" + Json(key).dump() + "]"); }

// Reads the fields of one text, keeping the first problem found.
class Reader {
public:
    const std::string& Error() const { return m_Error; }

    // The result is false every time, so a caller can report and leave in one statement. A later
    // message never replaces the first.
    bool Fail(std::string message) {
        if (m_Error.empty()) m_Error = std::move(message);
        return false;
    }

    // Leaves out untouched on failure. A whole number written as 5.0 is stored as a float and is
    // refused too.
    bool ReadInt(const Json& value, const std::string& path, int32_t minValue, int32_t maxValue, int32_t& out) {
        if (!value.is_number_integer()) {
            return Fail(path + " is not an integer (found " + Describe(value) + ")");
        }
        // A parsed non-negative integer is held as unsigned, and one above the int64 range would
        // turn negative if read as signed, so it is compared as uint64. That branch skips
        // minValue, which works because every caller passes a minimum of 0 or less and a maximum
        // that is not negative.
        const bool fits = value.is_number_unsigned()
                              ? value.get<uint64_t>() <= static_cast<uint64_t>(maxValue)
                              : value.get<int64_t>() >= minValue && value.get<int64_t>() <= maxValue;
        if (!fits) return Fail(OutsideText(path, value.dump(), minValue, maxValue));
        out = static_cast<int32_t>(value.get<int64_t>());
        return true;
    }

    // Appends in the order of the text. A failure part way leaves the earlier counts in out, which
    // does no harm because LoadFromJson discards the map.
    bool ReadCounts(const Json& value, const char* path, TargetCounts& out) {
        if (!value.is_object()) return Fail(std::string(path) + " is not an object (found " + Describe(value) + ")");
        for (const auto& [key, count] : value.items()) {
            int32_t number = 0;
            if (!ReadInt(count, CountPath(path, key), 0, MapInfo::MAX_TARGET_COUNT, number)) return false;
            out.emplace_back(key, number);
        }
        return true;
    }

    bool ReadScores(const Json& value, std::vector<int32_t>& out) {
        if (!value.is_array()) return Fail("target_scores is not an array (found " + Describe(value) + ")");
        for (size_t i = 0; i < value.size(); ++i) {
            int32_t score = 0;
            if (!ReadInt(value[i], "target_scores[" + std::to_string(i) + "]", -MapInfo::MAX_SCORE, MapInfo::MAX_SCORE,
                         score)) {
                return false;
            }
            out.push_back(score);
        }
        return true;
    }

    // Any int32 is accepted as the id; whether it stands for a known kind is not checked here.
    // When several keys are missing, the message names the first of id, x and y.
    bool ReadEntry(const Json& value, const std::string& path, BubbleInfo& out) {
        if (!value.is_object()) return Fail(path + " is not an object (found " + Describe(value) + ")");
        const Json* id = Find(value, "id");
        const Json* x = Find(value, "x");
        const Json* y = Find(value, "y");
        if (!id || !x || !y) return Fail(path + " lacks \"" + (!id ? "id" : !x ? "x" : "y") + "\"");
        if (!ReadInt(*id, path + ".id", kInt32Min, kInt32Max, out.id)) return false;
        if (!ReadInt(*x, path + ".x", 0, MapInfo::MAX_COLUMN, out.x)) return false;
        if (!ReadInt(*y, path + ".y", 0, MapInfo::MAX_ROW, out.y)) return false;
        if (const Json* invalid = Find(value, "is_invalid")) {
            if (!invalid->is_boolean()) {
                return Fail(path + ".is_invalid is not a boolean (found " + Describe(*invalid) + ")");
            }
            out.is_invalid = invalid->get<bool>();
        }
        return true;
    }

    bool ReadMap(const Json& root, MapInfo& out) {
        if (!root.is_object()) return Fail("the text is not a JSON object (found " + Describe(root) + ")");
        // Checking the required keys first is what allows the later *Find(...) calls to
        // dereference without a test of their own.
        for (const char* key : {"steps_num", "target_bubbles", "bubbles"}) {
            if (!Find(root, key)) return Fail(std::string("\"") + key + "\" is missing");
        }
        if (!ReadInt(*Find(root, "steps_num"), "steps_num", 0, MapInfo::MAX_MOVES, out.steps_num)) return false;
        if (const Json* scores = Find(root, "target_scores")) {
            // The list is created before it is read, so an empty array stays distinct from an
            // absent key: StarThresholdWarning() says "has 0 values" for one and "is missing" for
            // the other.
            out.target_scores.emplace();
            if (!ReadScores(*scores, *out.target_scores)) return false;
        }
        if (const Json* id = Find(root, "id")) {
            if (!ReadInt(*id, "id", kInt32Min, kInt32Max, out.id)) return false;
        }
        if (!ReadCounts(*Find(root, "target_bubbles"), "target_bubbles", out.target_bubbles)) return false;
        if (const Json* targets = Find(root, "targets")) {
            if (!ReadCounts(*targets, "targets", out.targets)) return false;
        }
        const Json& bubbles = *Find(root, "bubbles");
        if (!bubbles.is_array()) return Fail("bubbles is not an array (found " + Describe(bubbles) + ")");
        out.bubbles.resize(bubbles.size());
        for (size_t i = 0; i < bubbles.size(); ++i) {
            if (!ReadEntry(bubbles[i], "bubbles[" + std::to_string(i) + "]", out.bubbles[i])) return false;
        }
        return true;
    }

private:
    // The pointer refers into the parsed tree and lasts only as long as that does. A key whose
    // value is null counts as found, so "id": null is refused as not an integer instead of being
    // taken as absent.
    static const Json* Find(const Json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    std::string m_Error;
};

std::string JoinScores(const std::array<int32_t, 3>& scores) {
    return std::to_string(scores[0]) + ", " + std::to_string(scores[1]) + ", " + std::to_string(scores[2]);
}

// The library's messages start with "[json.exception.parse_error.101] ".
std::string CleanParseMessage(const std::string& what) {
    const size_t end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

// Starting from an explicit object makes an empty list come out as {} and not as null.
Json CountsToJson(const TargetCounts& counts) {
    Json object = Json::object();
    for (const auto& [key, count] : counts) object[key] = count;
    return object;
}

}  // namespace

// The size is tested before any indexing. Equal neighbours fail: 100, 100, 300 is not valid.
bool MapInfo::HasValidStarThresholds() const {
    if (!target_scores || target_scores->size() != 3) return false;
    const std::vector<int32_t>& s = *target_scores;
    return s[0] > 0 && s[0] < s[1] && s[1] < s[2];
}

// Works in int64 so that doubling and adding steps cannot overflow. For example, 500 alone gives
// 500, 1000, 1500; 100, 300 gives 100, 300, 500; and 100, 50, 60 gives 100, 101, 102. A valid
// triple comes back unchanged.
std::array<int32_t, 3> MapInfo::StarThresholds() const {
    std::vector<int64_t> given;
    if (target_scores) {
        for (size_t i = 0; i < target_scores->size() && i < 3; ++i) given.push_back((*target_scores)[i]);
    }
    std::array<int64_t, 3> t{};
    if (given.empty()) {
        // With 8 entries the product is 80, so the floor gives 100, 200, 300; with 25 entries the
        // result is 250, 500, 750.
        const int64_t first = std::max<int64_t>(100, 10 * static_cast<int64_t>(bubbles.size()));
        t = {first, 2 * first, 3 * first};
    } else {
        t[0] = std::max<int64_t>(given[0], 1);
        for (size_t i = 1; i < 3; ++i) {
            // The second threshold has no earlier step to continue, so the first one's distance
            // from zero serves as the step.
            const int64_t step = i == 1 ? t[0] : t[1] - t[0];
            t[i] = i < given.size() ? given[i] : t[i - 1] + step;
            t[i] = std::max(t[i], t[i - 1] + 1);
        }
    }
    std::array<int32_t, 3> result{};
    for (size_t i = 0; i < 3; ++i) {
        // The caps are the int32 maximum less 2, less 1 and less 0. Because the caps themselves
        // increase, clamping cannot make two thresholds equal.
        result[i] = static_cast<int32_t>(std::min<int64_t>(t[i], kInt32Max - static_cast<int64_t>(2 - i)));
    }
    return result;
}

// Collects every problem instead of stopping at the first as the Reader does.
std::vector<std::string> MapInfo::LimitProblems() const {
    std::vector<std::string> problems;
    if (!Within(steps_num, 0, MAX_MOVES)) {
        problems.push_back(OutsideText("steps_num", std::to_string(steps_num), 0, MAX_MOVES));
    }
    for (size_t i = 0; target_scores && i < target_scores->size(); ++i) {
        const int32_t score = (*target_scores)[i];
        if (Within(score, -MAX_SCORE, MAX_SCORE)) continue;
        problems.push_back(
            OutsideText("target_scores[" + std::to_string(i) + "]", std::to_string(score), -MAX_SCORE, MAX_SCORE));
    }
    for (const auto* counts : {&target_bubbles, &targets}) {
        for (const auto& [key, count] : *counts) {
            if (Within(count, 0, MAX_TARGET_COUNT)) continue;
            // Both lists go through the same loop, so the address tells which name belongs in the
            // message.
            const char* field = counts == &targets ? "targets" : "target_bubbles";
            problems.push_back(OutsideText(CountPath(field, key), std::to_string(count), 0, MAX_TARGET_COUNT));
        }
    }
    return problems;
}

// The order of the tests matters: the size is settled before s[0] is read, and once the first
// value is known to be positive, the only fault left is the order of the three.
std::string MapInfo::StarThresholdWarning() const {
    if (HasValidStarThresholds()) return {};
    const std::string used = "; using " + JoinScores(StarThresholds());
    if (!target_scores) return "target_scores is missing" + used;
    const std::vector<int32_t>& s = *target_scores;
    if (s.size() != 3) return "target_scores has " + std::to_string(s.size()) + " values instead of 3" + used;
    if (s[0] <= 0) return "target_scores[0] is " + std::to_string(s[0]) + ", not positive" + used;
    return "target_scores " + JoinScores({s[0], s[1], s[2]}) + " is not increasing" + used;
}

// Deepest nesting of arrays and objects outside strings. Checked before
// parsing so a hostile text cannot make the parser build a deep tree; a
// scan is far cheaper than a parser callback on every token.
int MaxNesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string, so brackets later in that string are still not counted.
            if (ch == '\\') ++i;
            else if (ch == '"') inString = false;
        } else if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (ch == ']' || ch == '}') {
            // A surplus closing bracket takes the depth below zero. The parser stops at that same
            // bracket, so the lower count afterwards does not matter.
            --depth;
        }
    }
    return deepest;
}

// The result holds either a map or an error, never both, and warnings come only with a map.
MapParseResult LoadFromJson(std::string_view text) {
    MapParseResult result;
    try {
        if (MaxNesting(text) > kMaxDepth) {
            result.error = "the text nests deeper than " + std::to_string(kMaxDepth) + " levels";
            return result;
        }
        const Json root = Json::parse(text.begin(), text.end());
        Reader reader;
        MapInfo map;
        if (!reader.ReadMap(root, map)) {
            result.error = reader.Error();
            return result;
        }
        if (std::string warning = map.StarThresholdWarning(); !warning.empty()) {
            result.warnings.push_back(std::move(warning));
        }
        result.map = std::move(map);
    } catch (const Json::parse_error& e) {
        result.error = "not valid JSON: " + CleanParseMessage(e.what());
    } catch (const std::exception& e) {
        result.error = std::string("could not read the text: ") + e.what();
    }
    return result;
}

// The ordered JSON type writes keys as they are assigned here, so moving a line changes the
// output. Reading the text back gives an equal map only if its id was 1 and its targets matched
// target_bubbles.
std::string ToJson(const MapInfo& map) {
    Json root = Json::object();
    root["steps_num"] = map.steps_num;
    if (map.target_scores) root["target_scores"] = *map.target_scores;
    root["id"] = 1;
    root["target_bubbles"] = CountsToJson(map.target_bubbles);
    root["targets"] = CountsToJson(map.target_bubbles);
    Json bubbles = Json::array();
    for (const BubbleInfo& entry : map.bubbles) {
        Json item = Json::object();
        item["id"] = entry.id;
        item["x"] = entry.x;
        item["y"] = entry.y;
        item["is_invalid"] = entry.is_invalid;
        bubbles.push_back(std::move(item));
    }
    root["bubbles"] = std::move(bubbles);
    // An indent of -1 puts everything on one line, and the replace handler substitutes invalid
    // UTF-8 in a key where the default would throw.
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace hexpop
