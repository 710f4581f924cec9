/*
 * Turns a JSON text into checked generator parameters and works out the values that hold at a
 * given level. LoadGeneratorParams parses the text and hands the root to a Reader, whose methods
 * descend section by section, filling one GeneratorParams and stopping at the first problem with a
 * message that names its path. Fractional knobs are kept as whole thousandths, and everything left
 * out keeps a default or, within bands, the value of the band before. The level range is read
 * before the reseed table, which is checked against it. GeneratorParams::At later blends
 * neighbouring bands and relies on the strictly rising first levels that the reader enforces.
 */
#include "levelgen/GeneratorParams.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "core/GlobalConfig.h"
#include "level/LevelLayout.h"
#include "level/MapIds.h"
#include "objects/KindSets.h"

namespace hexpop {

namespace {

using Json = nlohmann::ordered_json;

// The position of a name is the numeric value of its GAME_MODE and also the index into the
// per-mode arrays, so the order here must match the enum.
constexpr const char* kModeNames[kModeCount] = {"DINO", "DINO_ROTATE", "DINO_COLOR", "RUBY"};

// First ids of the coloured ranges a kind may name; plain bubbles (0) are
// the generator's own.
constexpr int32_t kColouredRangeStarts[] = {10, 20, 30, 1250, 1260, 1270};

// Words for the "found ..." part of an error: strings, arrays and objects are only named by type
// so that a large value cannot flood the message, while numbers are shown as written out by
// dump().
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return value.dump();
    }
}

// Writes thousandths as a short decimal for messages: 2500 gives "2.5" and 50 gives "0.05".
std::string MilliText(Milli value) {
    std::string text = std::to_string(value / MILLI);
    Milli rest = std::abs(value % MILLI);
    if (rest == 0) return (value < 0 && value > -MILLI ? "-" : "") + text;
    // Adding MILLI before dropping the first character keeps the leading zeros: 50 becomes "1050",
    // then "050", then "05". The rest is not zero here, so stripping zeros stops at a digit before
    // the string runs empty.
    std::string digits = std::to_string(MILLI + rest).substr(1);
    while (digits.back() == '0') digits.pop_back();
    // Integer division loses the sign of values between -1 and 0: -250 / 1000 is 0, so the minus
    // is put back by hand to give "-0.25". Below -1 the whole part already carries it.
    return (value < 0 && value > -MILLI ? "-" : "") + text + "." + digits;
}

// The two colour dinos are tested before IsOrder so that they get their own role whatever IsOrder
// answers for them; what is left over counts as SPECIAL.
KindRole RoleOf(OBJECT_ID kind) {
    if (kind == OBJECT_ID::DINO_COLOR || kind == OBJECT_ID::DINO_COLOR_DIAMOND) return KindRole::COLOR_DINO;
    if (IsOrder(kind)) return KindRole::DINO;
    return KindRole::SPECIAL;
}

// Reads one text, keeping the first problem found. Unknown keys are
// refused so that a misspelt knob cannot be silently ignored.
class Reader {
public:
    const std::string& Error() const { return m_Error; }

    // Returns false every time so that a caller can write "return Fail(...)". A later message
    // never replaces an earlier one, so the deepest, most exact problem survives while the calls
    // unwind.
    bool Fail(std::string message) {
        if (m_Error.empty()) m_Error = std::move(message);
        return false;
    }

    // Stops at the first key not in `known`. Json keeps the keys in the order of the text, so the
    // first misspelling as written is the one reported. The root passes an empty path, which
    // leaves out the leading dot.
    bool CheckKeys(const Json& object, const std::string& path, std::initializer_list<const char*> known) {
        for (const auto& [key, value] : object.items()) {
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; })) {
                return Fail((path.empty() ? "" : path + ".") + key + " is not a known key");
            }
        }
        return true;
    }

    bool ExpectObject(const Json& value, const std::string& path) {
        if (value.is_object()) return true;
        return Fail(path + " is not an object (found " + Describe(value) + ")");
    }

    // Accepts whole-number JSON values within both bounds; 5.0 is stored as a floating-point
    // number and is refused. `out` changes only on success. The bound maxValue must not be
    // negative, because it is cast to unsigned below.
    bool ReadInt(const Json& value, const std::string& path, int64_t minValue, int64_t maxValue, int64_t& out) {
        if (!value.is_number_integer()) return Fail(path + " is not an integer (found " + Describe(value) + ")");
        // Values above the int64_t range are caught while still unsigned; converted first, they
        // could turn negative and be judged as a different number.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(maxValue)) {
            return Fail(path + " is " + value.dump() + ", outside " + std::to_string(minValue) + ".." +
                        std::to_string(maxValue));
        }
        const int64_t number = value.get<int64_t>();
        if (number < minValue || number > maxValue) {
            return Fail(path + " is " + value.dump() + ", outside " + std::to_string(minValue) + ".." +
                        std::to_string(maxValue));
        }
        out = number;
        return true;
    }

    bool ReadInt32(const Json& value, const std::string& path, int32_t minValue, int32_t maxValue, int32_t& out) {
        int64_t number = 0;
        if (!ReadInt(value, path, minValue, maxValue, number)) return false;
        out = static_cast<int32_t>(number);
        return true;
    }

    // A number stored in thousandths; the bounds are thousandths too.
    bool ReadMilli(const Json& value, const std::string& path, Milli minValue, Milli maxValue, Milli& out) {
        if (!value.is_number()) return Fail(path + " is not a number (found " + Describe(value) + ")");
        const double number = value.get<double>();
        const double scaled = number * static_cast<double>(MILLI);
        // The bounds are widened by half a thousandth so that rounding noise at the edge is
        // tolerated: with a maximum of 600, an input of 0.6004 scales to 600.4 and is stored as
        // 600. The finite and range checks also have to come before llround, whose result is
        // unspecified for values that do not fit.
        if (!std::isfinite(scaled) || scaled < static_cast<double>(minValue) - 0.5 ||
            scaled > static_cast<double>(maxValue) + 0.5) {
            return Fail(path + " is " + value.dump() + ", outside " + MilliText(minValue) + ".." + MilliText(maxValue));
        }
        // A value exactly on the widened edge, such as 600.5, would round to 601; the clamp brings
        // it back to the maximum.
        out = std::clamp<Milli>(std::llround(scaled), minValue, maxValue);
        return true;
    }

    // Weights by mode name; modes left out weigh 0 unless `fallback` holds.
    bool ReadModeMap(const Json& value, const std::string& path, Milli maxValue, std::array<Milli, kModeCount>& out) {
        // Only the modes named in the object are written, and a mode left out keeps what the
        // caller had in `out`. ReadBand therefore zeroes the array first, while ReadMoves and
        // ReadStars let their defaults stand.
        if (!ExpectObject(value, path)) return false;
        if (!CheckKeys(value, path, {kModeNames[0], kModeNames[1], kModeNames[2], kModeNames[3]})) return false;
        for (int m = 0; m < kModeCount; ++m) {
            auto it = value.find(kModeNames[m]);
            if (it != value.end() && !ReadMilli(*it, path + "." + kModeNames[m], 0, maxValue, out[m])) return false;
        }
        return true;
    }

    // `band` arrives holding the values of the band before, and only the keys present overwrite
    // them. A new knob has to be added to the key list, to the table below and to the field list
    // in GeneratorParams::At.
    bool ReadBand(const Json& value, const std::string& path, BandParams& band) {
        if (!ExpectObject(value, path)) return false;
        if (!CheckKeys(value, path,
                       {"first_level", "rows", "row_spread", "colors", "holes", "cluster", "kinds", "density", "dinos",
                        "ruby_share", "rotate_radius", "moves", "stars", "modes"})) {
            return false;
        }
        auto it = value.find("first_level");
        // The start level is the one key that is not inherited, since a repeated level could not
        // come after the band before.
        if (it == value.end()) return Fail(path + " lacks \"first_level\"");
        if (!ReadInt32(*it, path + ".first_level", 1, GlobalConfig::MAX_LEVEL, band.firstLevel)) return false;
        struct Knob {
            const char* key;
            Milli* field;
            Milli min, max;
        };
        // Bounds are in thousandths, so a bare 600 means 0.6, 50 means 0.05 and 100 means 0.1.
        // Each entry points straight into `band`.
        const Knob knobs[] = {
            {"rows", &band.rows, 3 * MILLI, 90 * MILLI},    {"row_spread", &band.rowSpread, 0, 8 * MILLI},
            {"colors", &band.colors, 1 * MILLI, 7 * MILLI}, {"holes", &band.holes, 0, 600},
            {"cluster", &band.cluster, 0, MILLI},           {"kinds", &band.kinds, 0, 8 * MILLI},
            {"density", &band.density, 0, 5 * MILLI},       {"dinos", &band.dinos, 1 * MILLI, 20 * MILLI},
            {"ruby_share", &band.rubyShare, 50, MILLI},     {"rotate_radius", &band.rotateRadius, 2 * MILLI, 5 * MILLI},
            {"moves", &band.moves, 100, 10 * MILLI},        {"stars", &band.stars, 100, 10 * MILLI},
        };
        for (const Knob& knob : knobs) {
            auto found = value.find(knob.key);
            if (found != value.end() && !ReadMilli(*found, path + "." + knob.key, knob.min, knob.max, *knob.field)) {
                return false;
            }
        }
        // Each knob may be within its own bounds and the sum still too tall: 85 rows with a spread
        // of 8 make 93. The check uses the merged values, so a band that raises only its rows can
        // fail because of an inherited spread.
        if (band.rows + band.rowSpread > 90 * MILLI) {
            return Fail(path + ": rows + row_spread is " + MilliText(band.rows + band.rowSpread) + ", more than 90");
        }
        if (auto modes = value.find("modes"); modes != value.end()) {
            // A modes object replaces the inherited weights as a whole: {"RUBY": 1} leaves RUBY as
            // the sole mode instead of adding it to those of the band before.
            band.modes = {0, 0, 0, 0};
            if (!ReadModeMap(*modes, path + ".modes", 1000 * MILLI, band.modes)) return false;
        }
        // At least one mode must have a weight above 0. Weights too small to survive rounding to
        // thousandths count as 0 here.
        if (std::all_of(band.modes.begin(), band.modes.end(), [](Milli w) { return w == 0; })) {
            return Fail(path + ".modes gives every mode the weight 0");
        }
        return true;
    }

    bool ReadBands(const Json& value, std::vector<BandParams>& bands) {
        if (!value.is_array() || value.empty()) {
            return Fail("bands is not a non-empty array (found " + Describe(value) + ")");
        }
        // For the first band this holds the BandParams defaults, which stand in for a band before
        // it.
        BandParams previous;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string path = "bands[" + std::to_string(i) + "]";
            // A band repeats the knobs it leaves out from the band before.
            BandParams band = previous;
            if (!ReadBand(value[i], path, band)) return false;
            // First levels must rise strictly. GeneratorParams::At searches the bands in this
            // order and divides by the distance between two of them, so equal levels would mean a
            // division by zero.
            if (i > 0 && band.firstLevel <= previous.firstLevel) {
                return Fail(path + ".first_level is " + std::to_string(band.firstLevel) +
                            ", not after the band before (" + std::to_string(previous.firstLevel) + ")");
            }
            bands.push_back(band);
            previous = band;
        }
        return true;
    }

    bool ReadMoves(const Json& value, MovesParams& moves) {
        if (!ExpectObject(value, "moves")) return false;
        if (!CheckKeys(value, "moves", {"base", "per_row", "per_target", "per_extra_color", "mode", "min", "max"})) {
            return false;
        }
        // These four go through one loop with shared bounds of 0 to 100; a missing key keeps the
        // default held in `moves`.
        const std::pair<const char*, Milli*> knobs[] = {{"base", &moves.base},
                                                        {"per_row", &moves.perRow},
                                                        {"per_target", &moves.perTarget},
                                                        {"per_extra_color", &moves.perExtraColor}};
        for (const auto& [key, field] : knobs) {
            auto it = value.find(key);
            if (it != value.end() && !ReadMilli(*it, std::string("moves.") + key, 0, 100 * MILLI, *field)) {
                return false;
            }
        }
        if (auto it = value.find("mode"); it != value.end()) {
            if (!ReadModeMap(*it, "moves.mode", 10 * MILLI, moves.mode)) return false;
        }
        if (auto it = value.find("min"); it != value.end() && !ReadInt32(*it, "moves.min", 1, 999, moves.min)) {
            return false;
        }
        if (auto it = value.find("max"); it != value.end() && !ReadInt32(*it, "moves.max", 1, 999, moves.max)) {
            return false;
        }
        // Checked after both were read, so a text that gives only a minimum is also held against
        // the default maximum.
        if (moves.max < moves.min) {
            return Fail("moves.max is " + std::to_string(moves.max) + ", below moves.min (" +
                        std::to_string(moves.min) + ")");
        }
        return true;
    }

    bool ReadStars(const Json& value, StarsParams& stars) {
        if (!ExpectObject(value, "stars")) return false;
        if (!CheckKeys(value, "stars",
                       {"points_per_cell", "cleared", "one", "two", "three", "spare_two", "spare_three"})) {
            return false;
        }
        const std::pair<const char*, Milli*> knobs[] = {{"points_per_cell", &stars.pointsPerCell},
                                                        {"one", &stars.one},
                                                        {"two", &stars.two},
                                                        {"three", &stars.three},
                                                        {"spare_two", &stars.spareTwo},
                                                        {"spare_three", &stars.spareThree}};
        for (const auto& [key, field] : knobs) {
            auto it = value.find(key);
            if (it != value.end() && !ReadMilli(*it, std::string("stars.") + key, 0, 1000 * MILLI, *field)) {
                return false;
            }
        }
        if (auto it = value.find("cleared"); it != value.end()) {
            if (!ReadModeMap(*it, "stars.cleared", MILLI, stars.cleared)) return false;
        }
        // The loop above accepts 0, and a tiny input such as 0.0004 rounds to 0, so zero has to be
        // refused separately here.
        if (stars.pointsPerCell <= 0) return Fail("stars.points_per_cell must be above 0");
        // Equal thresholds are allowed, falling ones are not: 1, 2, 2 passes and 1, 3, 2 fails.
        if (stars.one <= 0 || stars.two < stars.one || stars.three < stars.two) {
            return Fail("stars.one, stars.two and stars.three must be above 0 and not decreasing");
        }
        // The loop allows up to 1000 for every knob, so the tighter limit of 1 is applied here.
        // Testing only spareThree against it is enough, because spareTwo may not be larger.
        if (stars.spareThree < stars.spareTwo || stars.spareThree > MILLI) {
            return Fail("stars.spare_two and stars.spare_three must not decrease and stay within 0..1");
        }
        return true;
    }

    bool ReadKindIds(const Json& value, const std::string& path, KindParams& kind) {
        const bool hasIds = value.contains("ids");
        const bool hasRange = value.contains("colored_range");
        // The two flags are equal when both keys are present or both are missing, and either case
        // is refused. From here on the key that gets looked up is known to exist, which operator[]
        // on a const Json requires.
        if (hasIds == hasRange) return Fail(path + " needs exactly one of \"ids\" and \"colored_range\"");
        if (hasRange) {
            int32_t first = 0;
            if (!ReadInt32(value["colored_range"], path + ".colored_range", 0, 9999, first)) return false;
            if (std::find(std::begin(kColouredRangeStarts), std::end(kColouredRangeStarts), first) ==
                std::end(kColouredRangeStarts)) {
                return Fail(path + ".colored_range is " + std::to_string(first) +
                            ", not one of 10, 20, 30, 1250, 1260, 1270");
            }
            // Only the start of the range is stored, and `coloured` tells it apart from an
            // ordinary id. That way `ids` has at least one entry on both paths, which ReadKind
            // counts on when it takes the front.
            kind.ids = {first};
            kind.coloured = true;
            return true;
        }
        const Json& ids = value["ids"];
        if (!ids.is_array() || ids.empty()) return Fail(path + ".ids is not a non-empty array");
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::string idPath = path + ".ids[" + std::to_string(i) + "]";
            int32_t id = 0;
            if (!ReadInt32(ids[i], idPath, 0, 9999, id)) return false;
            // Each listed id must place an object, must not be the rotation centre and must carry
            // no colour of its own. An id listed twice is stored twice.
            const OBJECT_ID object = MapIdToObjectid(id);
            if (object == OBJECT_ID::NONE) return Fail(idPath + ": map id " + std::to_string(id) + " places nothing");
            if (id == ROTATE_CENTER_MAP_ID) return Fail(idPath + ": map id 174 is placed by rotating levels only");
            if (MapIdToObjectColor(id) != OBJECT_COLOR::NONE) {
                return Fail(idPath + ": map id " + std::to_string(id) + " has a colour; use \"colored_range\"");
            }
            kind.ids.push_back(id);
        }
        return true;
    }

    // The order of steps matters: the ids decide the role, and the role decides which modes
    // ReadKindModes sets or permits. Optional knobs that are missing keep the KindParams defaults.
    bool ReadKind(const Json& value, const std::string& path, KindParams& kind) {
        if (!ExpectObject(value, path)) return false;
        if (!CheckKeys(value, path,
                       {"name", "ids", "colored_range", "first_level", "modes", "weight", "density", "max", "moves"})) {
            return false;
        }
        auto name = value.find("name");
        if (name == value.end() || !name->is_string() || name->get<std::string>().empty()) {
            return Fail(path + ".name is not a non-empty string");
        }
        kind.name = name->get<std::string>();
        if (!ReadKindIds(value, path, kind)) return false;
        kind.role = RoleOf(MapIdToObjectid(kind.ids.front()));
        // One role is stored for the whole kind, so all its ids have to agree with the first; a
        // coloured range has a single id and passes at once.
        for (int32_t id : kind.ids) {
            if (RoleOf(MapIdToObjectid(id)) != kind.role) {
                return Fail(path + ".ids mixes dinos, colour dinos and other kinds");
            }
        }
        auto first = value.find("first_level");
        if (first == value.end()) return Fail(path + " lacks \"first_level\"");
        if (!ReadInt32(*first, path + ".first_level", 1, GlobalConfig::MAX_LEVEL, kind.firstLevel)) return false;
        if (!ReadKindModes(value, path, kind)) return false;
        // The lower bound is one thousandth, so a kind that is listed cannot be given a weight of
        // 0.
        if (auto it = value.find("weight");
            it != value.end() && !ReadMilli(*it, path + ".weight", 1, 1000 * MILLI, kind.weight)) {
            return false;
        }
        if (auto it = value.find("density");
            it != value.end() && !ReadMilli(*it, path + ".density", 0, MILLI, kind.density)) {
            return false;
        }
        if (auto it = value.find("max"); it != value.end() && !ReadInt32(*it, path + ".max", 1, 60, kind.maxCount)) {
            return false;
        }
        // The only knob here that may be negative, so a kind can take moves away as well as add
        // them.
        if (auto it = value.find("moves");
            it != value.end() && !ReadMilli(*it, path + ".moves", -20 * MILLI, 20 * MILLI, kind.movesEach)) {
            return false;
        }
        return true;
    }

    bool ReadKindModes(const Json& value, const std::string& path, KindParams& kind) {
        // Target kinds belong to their mode; others may go anywhere unless
        // the parameters narrow it.
        if (kind.role == KindRole::DINO) kind.modes = {true, false, false, false};
        // The flags follow the order of kModeNames, so the third one is DINO_COLOR.
        if (kind.role == KindRole::COLOR_DINO) kind.modes = {false, false, true, false};
        auto it = value.find("modes");
        if (it == value.end()) return true;
        // Target kinds may not have the key at all, even if it names the very mode they were just
        // given.
        if (kind.role != KindRole::SPECIAL) return Fail(path + ".modes: a target kind plays in its own mode only");
        if (!it->is_array() || it->empty()) return Fail(path + ".modes is not a non-empty array of mode names");
        // An explicit list replaces the default set rather than adding to it. Naming a mode twice
        // merely sets the same flag again.
        kind.modes = {false, false, false, false};
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& mode = (*it)[i];
            const std::string modePath = path + ".modes[" + std::to_string(i) + "]";
            if (!mode.is_string()) return Fail(modePath + " is not a string");
            const std::optional<GAME_MODE> parsed = ParseModeName(mode.get<std::string>());
            if (!parsed) return Fail(modePath + ": \"" + mode.get<std::string>() + "\" is not a game mode");
            kind.modes[static_cast<size_t>(*parsed)] = true;
        }
        return true;
    }

    // Unlike the bands, the list may be empty. Names must be unique, and the comparison is exact,
    // so case matters.
    bool ReadKinds(const Json& value, std::vector<KindParams>& kinds) {
        if (!value.is_array()) return Fail("kinds is not an array (found " + Describe(value) + ")");
        std::set<std::string> names;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::string path = "kinds[" + std::to_string(i) + "]";
            KindParams kind;
            if (!ReadKind(value[i], path, kind)) return false;
            if (!names.insert(kind.name).second) return Fail(path + ".name \"" + kind.name + "\" is used twice");
            kinds.push_back(std::move(kind));
        }
        return true;
    }

    // Maps level numbers, written as JSON keys, to a draw number from 0 to 1000. `out` must
    // already hold its final level range, because every key is checked against it.
    bool ReadReseed(const Json& node, GeneratorParams& out) {
        if (!node.is_object()) return Fail("reseed is not an object (found " + Describe(node) + ")");
        for (const auto& [key, value] : node.items()) {
            int32_t level = 0;
            // from_chars reports where it stopped, and the end has to be the end of the key: "12a"
            // is refused for its tail, "" and numbers too big for int32_t for their error code.
            // "07" and "7" both mean level 7, and the later entry wins.
            const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), level);
            if (ec != std::errc() || end != key.data() + key.size() || level < out.firstLevel ||
                level > out.lastLevel) {
                return Fail("reseed key \"" + key + "\" is not a generated level");
            }
            int32_t draw = 0;
            if (!ReadInt32(value, "reseed[\"" + key + "\"]", 0, 1000, draw)) return false;
            out.reseed[level] = static_cast<uint32_t>(draw);
        }
        return true;
    }

    // Fills `out` as it goes, so after a failure it is partly written and should be thrown away,
    // as LoadGeneratorParams does.
    bool ReadRoot(const Json& root, GeneratorParams& out) {
        if (!root.is_object()) return Fail("the text is not a JSON object (found " + Describe(root) + ")");
        if (!CheckKeys(root, "", {"seed", "first_level", "last_level", "bands", "moves", "stars", "kinds", "reseed"})) {
            return false;
        }
        // These three have no default, and they are read with operator[] below, which must not be
        // used on a const Json without the key.
        for (const char* key : {"seed", "bands", "kinds"}) {
            if (!root.contains(key)) return Fail(std::string("\"") + key + "\" is missing");
        }
        const Json& seed = root["seed"];
        // The seed may use the full uint64_t range, so the sign is tested only for values not
        // stored as unsigned; reading a huge unsigned one as int64_t would make it look negative.
        if (!seed.is_number_integer() || (!seed.is_number_unsigned() && seed.get<int64_t>() < 0)) {
            return Fail("seed is not a non-negative integer (found " + Describe(seed) + ")");
        }
        out.seed = seed.get<uint64_t>();
        if (root.contains("first_level") &&
            !ReadInt32(root["first_level"], "first_level", 1, GlobalConfig::MAX_LEVEL, out.firstLevel)) {
            return false;
        }
        if (root.contains("last_level") &&
            !ReadInt32(root["last_level"], "last_level", out.firstLevel, GlobalConfig::MAX_LEVEL, out.lastLevel)) {
            return false;
        }
        // The lower bound given to ReadInt32 covers a last_level in the text. This covers the case
        // where it is left out and first_level lies beyond the default last level.
        if (out.lastLevel < out.firstLevel) return Fail("last_level is before first_level");
        if (!ReadBands(root["bands"], out.bands)) return false;
        if (root.contains("moves") && !ReadMoves(root["moves"], out.moves)) return false;
        if (root.contains("stars") && !ReadStars(root["stars"], out.stars)) return false;
        if (root.contains("reseed") && !ReadReseed(root["reseed"], out)) return false;
        return ReadKinds(root["kinds"], out.kinds);
    }

private:
    std::string m_Error;
};

// Linear step from `from` to `to` in whole thousandths. Multiplying before dividing keeps the
// precision, and the division cuts the change towards zero: 3000 to 4000 at step 1 of 3 gives
// 3333, and 4000 to 3000 gives 3667. `span` must not be 0.
Milli Blend(Milli from, Milli to, int64_t step, int64_t span) { return from + (to - from) * step / span; }

}  // namespace

// Exact, case-sensitive match; the index found is cast directly to GAME_MODE. Any other text gives
// nullopt, which ReadKindModes turns into an error.
std::optional<GAME_MODE> ParseModeName(std::string_view name) {
    for (int m = 0; m < kModeCount; ++m) {
        if (name == kModeNames[m]) return static_cast<GAME_MODE>(m);
    }
    return std::nullopt;
}

// Finds the last band that starts at or before `level` and blends it with the next one. With rows
// of 10 at level 1 and 20 at level 11, level 6 is 5 steps into a span of 10 and gets 15 rows.
// Without any bands the defaults are returned.
BandParams GeneratorParams::At(int32_t level) const {
    if (bands.empty()) return BandParams{};
    size_t i = 0;
    while (i + 1 < bands.size() && bands[i + 1].firstLevel <= level) ++i;
    // No blending past the start of the last band, before the first band or exactly on a band's
    // start. These results keep the band's own firstLevel, whereas a blended one carries the level
    // asked for.
    if (i + 1 == bands.size() || level <= bands[i].firstLevel) return bands[i];
    const BandParams& a = bands[i];
    const BandParams& b = bands[i + 1];
    const int64_t step = level - a.firstLevel;
    const int64_t span = b.firstLevel - a.firstLevel;
    BandParams out = a;
    out.firstLevel = level;
    // `out` starts as a copy of the lower band, so a knob missing from this list would stay flat
    // until the next band and then jump.
    Milli BandParams::*const fields[] = {&BandParams::rows,         &BandParams::rowSpread, &BandParams::colors,
                                         &BandParams::holes,        &BandParams::cluster,   &BandParams::kinds,
                                         &BandParams::density,      &BandParams::dinos,     &BandParams::rubyShare,
                                         &BandParams::rotateRadius, &BandParams::moves,     &BandParams::stars};
    for (Milli BandParams::*field : fields) out.*field = Blend(a.*field, b.*field, step, span);
    for (int m = 0; m < kModeCount; ++m) out.modes[m] = Blend(a.modes[m], b.modes[m], step, span);
    return out;
}

// Reports every failure through `error` instead of throwing. The parameters are built in a local
// object and moved into the result only after the whole text was accepted, so a half-read set does
// not get out.
GeneratorParamsResult LoadGeneratorParams(std::string_view text) {
    GeneratorParamsResult result;
    try {
        const Json root = Json::parse(text.begin(), text.end());
        Reader reader;
        GeneratorParams params;
        if (!reader.ReadRoot(root, params)) {
            result.error = reader.Error();
            return result;
        }
        result.params = std::move(params);
    } catch (const Json::parse_error& e) {
        const std::string what = e.what();
        // The library starts its messages with a bracketed exception name and number; the text
        // after the first "] " is the part useful to a reader. If there is no such prefix, the
        // message is used whole.
        const size_t end = what.find("] ");
        result.error = "not valid JSON: " + (end == std::string::npos ? what : what.substr(end + 2));
    } catch (const std::exception& e) {
        // Must come after the parse_error handler, as that type also derives from std::exception.
        // It catches what the library reports as another type, such as 1e999, a number too large
        // for a double.
        result.error = std::string("could not read the parameters: ") + e.what();
    }
    return result;
}

}  // namespace hexpop
