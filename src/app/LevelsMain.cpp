// hexpop-levels: shows a level as the game reads it, runs the level survey,
// builds the level bundle (hand-made levels and generated ones, or a folder
// of level texts), checks a bundle, and prints a generated level.
//
// Commands are looked up in one table (kCommands); each takes the words
// after its name and returns the exit status.
//
// Exit status: 0 on success, 1 when a level or file cannot be used, 2 on a
// usage error.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/GlobalConfig.h"
#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/LevelLibrary.h"
#include "level/LevelSurvey.h"
#include "level/MapIds.h"
#include "level/MapInfo.h"
#include "levelbot/BotCommand.h"
#include "levelgen/GeneratorParams.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelSet.h"
#include "platform/desktop/DataPaths.h"
#include "platform/desktop/ZipLevelBundle.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Far above any level; refuses to slurp a wrong file by mistake.
constexpr std::uintmax_t kMaxSourceSize = 16u * 1024u * 1024u;

const char* const kUsage =
    "Usage: hexpop-levels COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  show LEVEL|FILE [--bundle PATH]\n"
    "      Print a level as the game reads it: moves, star thresholds, target,\n"
    "      rows in use, start colours and every placement. A number is a level\n"
    "      of the bundle; anything else is the path of a level text.\n"
    "  survey [--bundle PATH]\n"
    "      Print the four entries of the level survey over levels 1..3304.\n"
    "  build --hand DIR --params FILE OUT_ZIP\n"
    "      Write the bundle of all 3304 levels: DIR/level_N.txt for the\n"
    "      hand-made levels (N = level), the generator with the parameters FILE\n"
    "      for the rest. Every level must pass the checks of 'check'; nothing is\n"
    "      written otherwise.\n"
    "  build SRC_DIR OUT_ZIP\n"
    "      Check every SRC_DIR/level_N.txt (or level_N.json; N = level - 1) and\n"
    "      write them to the bundle OUT_ZIP as entries level_N. Nothing is\n"
    "      written when any level has a problem; notes are printed only.\n"
    "  check [--bundle PATH]\n"
    "      Check every level 1..3304 of the bundle: the text reads, every cell\n"
    "      lies inside the grid (a rotating field between its side walls) and is\n"
    "      covered once, the target can be reached, every colour an object needs\n"
    "      is dealt to the shooter, and every map id is used somewhere. Prints\n"
    "      each problem with its level and entry; exit 1 when there is any.\n"
    "  generate LEVEL --params FILE\n"
    "      Print the text the generator makes for LEVEL.\n";
// Kept apart from kUsage so that the bot command's own usage text can be printed between the two.
const char* const kUsageEnd = "\nThe bundle defaults to $HEXPOP_BUNDLE, else the bundle built with the program.\n";

// Returns the exit status, so that a command can report and leave in one statement.
int Usage(const std::string& message) {
    std::cerr << "hexpop-levels: " << message << "\nRun 'hexpop-levels --help' for usage.\n";
    return kExitUsage;
}

// For a well-formed command line whose level or file cannot be used, hence no pointer to --help.
int Fail(const std::string& message) {
    std::cerr << "hexpop-levels: " << message << "\n";
    return kExitFailure;
}

// Positional arguments plus options that each take one value.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--bundle" -> path

    std::optional<std::string> Option(const std::string& name) const {
        auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Splits the words after a command's name. A word in `allowed` takes the next word as its value,
// whatever that looks like; any other word that starts with '-' and is longer than one character
// is refused, so a lone "-" counts as positional. For example, {"12", "--bundle", "b.zip"} gives
// the positional "12" and the option "--bundle" with "b.zip". `error` is written only when the
// result is nullopt.
std::optional<Args> ParseArgs(const std::vector<std::string>& raw, const std::vector<std::string>& allowed,
                              std::string* error) {
    Args args;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (std::find(allowed.begin(), allowed.end(), raw[i]) != allowed.end()) {
            if (i + 1 == raw.size()) {
                *error = raw[i] + " needs a value";
                return std::nullopt;
            }
            // emplace leaves an existing entry alone and returns false, which is how a repeated
            // option is noticed.
            if (!args.options.emplace(raw[i], raw[i + 1]).second) {
                *error = raw[i] + " is given twice";
                return std::nullopt;
            }
            // Steps over the value, which would otherwise be read as a word of its own.
            ++i;
        } else if (raw[i].size() > 1 && raw[i][0] == '-') {
            *error = "unknown option " + raw[i];
            return std::nullopt;
        } else {
            args.positional.push_back(raw[i]);
        }
    }
    return args;
}

// Plain digits only: a sign, a space or an empty text makes it false. It says nothing of whether
// the number fits an integer type.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Level number of an all-digit argument; nullopt when it does not fit.
std::optional<int32_t> ParseLevelNumber(const std::string& text) {
    // from_chars reports a number beyond int32_t as an error instead of wrapping, so "99999999999"
    // gives nullopt. The range of valid levels is left to the caller; "0" passes here.
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Gives the text, or nullopt with a message in `error` that already starts with the path, so
// callers need not add it.
std::optional<std::string> ReadFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        *error = path.string() + (fs::exists(path, ec) ? ": not a regular file" : ": no such file");
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // The size is tested before anything is read, so that an oversized file does not get into
    // memory.
    if (ec || size > kMaxSourceSize) {
        *error = path.string() + (ec ? ": cannot read its size" : ": larger than 16 MiB");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file sets the failure state of `text`, not
    // of `in`, and so comes back as an empty string.
    if (!in && !in.eof()) {
        *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// Null on failure. The message names the path, which the user has not typed when it came from the
// default.
std::unique_ptr<ZipLevelBundle> OpenBundle(const Args& args, std::string* error) {
    const std::string path = args.Option("--bundle").value_or(DefaultBundlePath());
    std::string openError;
    std::unique_ptr<ZipLevelBundle> bundle = ZipLevelBundle::Open(path, &openError);
    if (!bundle) *error = "cannot open the bundle " + path + ": " + openError;
    return bundle;
}

std::string ColorList(const std::vector<OBJECT_COLOR>& colors) {
    if (colors.empty()) return "none";
    std::string text;
    // The separator goes before each colour except the first, which finds `text` still empty.
    for (OBJECT_COLOR color : colors) text += (text.empty() ? "" : ", ") + EnumName(color);
    return text;
}

// {100, 200} gives "[100, 200]" and an empty list "[]".
std::string ScoreList(const std::vector<int32_t>& scores) {
    std::string text;
    for (int32_t score : scores) text += (text.empty() ? "" : ", ") + std::to_string(score);
    return "[" + text + "]";
}

// The start colours matter only for the random map id; any other id has a colour of its own.
std::string ColorText(int32_t mapId, const std::vector<OBJECT_COLOR>& startColors) {
    if (mapId != RANDOM_COLOR_MAP_ID) return EnumName(MapIdToObjectColor(mapId));
    if (startColors.empty()) return "BLUE (no start colours)";
    return "random of " + ColorList(startColors);
}

void PrintHeader(const MapInfo& map, std::ostream& out) {
    out << "moves: " << map.steps_num << "\n";
    // Stored and used thresholds stand side by side because a map may store none, while three used
    // values are printed in either case.
    out << "star thresholds: stored " << (map.target_scores ? ScoreList(*map.target_scores) : std::string("none"));
    const auto used = map.StarThresholds();
    out << ", used [" << used[0] << ", " << used[1] << ", " << used[2] << "]\n";
    if (map.target_bubbles.empty()) out << "target: none\n";
    for (const auto& [key, count] : map.target_bubbles) {
        const std::optional<GAME_MODE> mode = TargetToGameMode(key);
        out << "target: \"" << key << "\" x " << count << ", kind " << EnumName(TargetToObjectid(key)) << ", mode "
            << (mode ? EnumName(*mode) : std::string("unchanged")) << "\n";
    }
}

// Lists the placements in stored order, with the index, the stored cell, the object and the cells
// it covers. The covered cells include the layout offset in both kinds of level, but the shifted
// cell itself is printed only for a rotating one.
void PrintPlacements(const MapInfo& map, std::ostream& out) {
    const bool rotating = LevelGameMode(map) == GAME_MODE::DINO_ROTATE;
    const auto [dx, dy] = LayoutOffset(map, rotating ? GAME_MODE::DINO_ROTATE : GAME_MODE::DINO);
    const std::vector<OBJECT_COLOR> startColors = StartColors(map);
    out << "placements: " << map.bubbles.size() << "\n";
    for (size_t i = 0; i < map.bubbles.size(); ++i) {
        const BubbleInfo& entry = map.bubbles[i];
        const OBJECT_ID kind = MapIdToObjectid(entry.id);
        // The sum is made in 64 bits, so that an extreme coordinate in a level text does not
        // overflow it. A stored (2, 3) with an offset of (1, 4) becomes column 3, row 7.
        const int64_t column = static_cast<int64_t>(entry.x) + dx;
        const int64_t row = static_cast<int64_t>(entry.y) + dy;
        // setw holds for the next item only, but std::left stays in force until the std::right
        // below. That one must remain, or the index of the next line would be aligned to the left.
        out << "  " << std::setw(4) << i << "  id " << std::left << std::setw(5) << entry.id << " " << std::setw(10)
            << CellText(entry.x, entry.y);
        if (rotating) out << " -> " << std::setw(10) << CellText(column, row);
        out << " " << std::setw(30) << EnumName(kind) << " " << ColorText(entry.id, startColors) << std::right;
        const auto cells = FootprintCells(kind, static_cast<int>(column), static_cast<int>(row));
        if (!cells.empty()) {
            out << "  covers";
            for (const auto& [cx, cy] : cells) out << " " << CellText(cx, cy);
        }
        // One mark at most: the entry's own invalid flag goes before an unknown map id.
        if (entry.is_invalid) {
            out << "  [invalid: places nothing]";
        } else if (kind == OBJECT_ID::NONE) {
            out << "  [unknown map id: places nothing]";
        }
        out << "\n";
    }
}

void PrintLevel(const MapInfo& map, std::ostream& out) {
    PrintHeader(map, out);
    const bool rotating = LevelGameMode(map) == GAME_MODE::DINO_ROTATE;
    if (rotating) {
        // For a rotating level the rows in use are the fixed grid size, so the rows of the stored
        // layout are added in brackets and the shift gets its own line.
        const auto [dx, dy] = RotatingOffset(map);
        out << "rows in use: " << ROTATING_GRID_SIZE << " (rotating grid " << ROTATING_GRID_SIZE << " x "
            << ROTATING_GRID_SIZE << "; stored layout " << RowsInUse(map) << ")\n";
        out << "shift: " << CellText(dx, dy) << "\n";
    } else {
        out << "rows in use: " << RowsInUse(map) << "\n";
    }
    out << "start colours: " << ColorList(StartColors(map)) << "\n";
    PrintPlacements(map, out);
    // Problems are printed as part of the description and do not change the exit status of 'show',
    // which is still 0.
    const std::vector<std::string> problems = LevelProblems(map);
    out << "problems: " << (problems.empty() ? "none" : std::to_string(problems.size())) << "\n";
    for (const std::string& problem : problems) out << "  " << problem << "\n";
}

// Both branches fill `map` and `warnings`, so a bundle level and a loose level text are printed by
// the same code below.
int Show(const std::vector<std::string>& raw) {
    std::string error;
    const std::optional<Args> args = ParseArgs(raw, {"--bundle"}, &error);
    if (!args) return Usage(error);
    if (args->positional.size() != 1) return Usage("show needs one level number or file");
    const std::string& what = args->positional[0];
    std::optional<MapInfo> map;
    std::vector<std::string> warnings;
    // An all-digit argument is taken as a level even when a file of that name exists; such a file
    // can be given as "./12".
    if (IsNumber(what)) {
        const std::optional<int32_t> level = ParseLevelNumber(what);
        // Only a number too large for int32_t stops here; any other number goes on to Load.
        if (!level) return Fail("level " + what + ": outside 1.." + std::to_string(GlobalConfig::MAX_LEVEL));
        std::unique_ptr<ZipLevelBundle> bundle = OpenBundle(*args, &error);
        if (!bundle) return Fail(error);
        LevelLoad load = LevelLibrary(bundle.get(), nullptr).Load(*level);
        if (!load.map) return Fail(load.error);
        std::cout << "level " << *level << " (asset \"" << load.source << "\")\n";
        map = std::move(load.map);
        warnings = std::move(load.warnings);
    } else {
        const std::optional<std::string> text = ReadFile(what, &error);
        if (!text) return Fail(error);
        MapParseResult parsed = LoadFromJson(*text);
        if (!parsed) return Fail(what + ": " + parsed.error);
        std::cout << "file " << what << "\n";
        map = std::move(parsed.map);
        warnings = std::move(parsed.warnings);
    }
    for (const std::string& warning : warnings) std::cout << "warning: " << warning << "\n";
    PrintLevel(*map, std::cout);
    return 0;
}

int Survey(const std::vector<std::string>& raw) {
    std::string error;
    const std::optional<Args> args = ParseArgs(raw, {"--bundle"}, &error);
    if (!args) return Usage(error);
    if (!args->positional.empty()) return Usage("survey takes no arguments besides --bundle");
    std::unique_ptr<ZipLevelBundle> bundle = OpenBundle(*args, &error);
    if (!bundle) return Fail(error);
    // The library gets a plain pointer, so `bundle` must outlive it. Its messages go to standard
    // error, apart from the report on standard output.
    const LevelLibrary library(bundle.get(), nullptr, [](const std::string& line) { std::cerr << line << "\n"; });
    const SurveyReport report = ReadMaps(library);
    bool first = true;
    for (const std::string& entry : report.Entries()) {
        if (!first) std::cout << "\n";
        first = false;
        // Adds a line end only where the entry lacks one. The empty case is tested first because
        // back() needs at least one character.
        std::cout << entry << (entry.empty() || entry.back() != '\n' ? "\n" : "");
    }
    return 0;
}

// One level text found in a source folder.
struct Source {
    int32_t index = 0;  // level - 1
    fs::path path;
};

// Fills `sources` in level order, whatever order the folder is listed in, because byIndex is
// sorted. A bad file adds a message and the scan goes on, so that one run reports them all. The
// result is true only when `errors` is empty.
bool CollectSources(const fs::path& folder, std::vector<Source>& sources, std::vector<std::string>& errors) {
    // Matches level_0.txt and level_12.json but not level_007.txt, so that a number has one
    // spelling. Nine digits at most keep stoi in range: 999999999 fits int32_t.
    static const std::regex kSourceName(R"(level_(0|[1-9][0-9]{0,8})\.(txt|json))");
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        errors.push_back(folder.string() + ": cannot list the folder: " + ec.message());
        return false;
    }
    std::map<int32_t, fs::path> byIndex;
    // A failure while listing lands in `ec` and is reported after the loop; the files found before
    // it are still kept.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, kSourceName)) {
            // A near miss such as level_7.bak is mentioned without being an error; files with
            // other names are passed over silently.
            if (name.rfind("level_", 0) == 0) std::cerr << "hexpop-levels: skipping " << it->path().string() << "\n";
            continue;
        }
        const int32_t index = std::stoi(match[1].str());
        // The index starts at 0, so with 3304 levels the last valid name is level_3303.
        if (index >= GlobalConfig::MAX_LEVEL) {
            errors.push_back(it->path().string() + ": level " + std::to_string(index + 1) + " is beyond " +
                             std::to_string(GlobalConfig::MAX_LEVEL));
            continue;
        }
        // Guards against level_5.txt beside level_5.json. The file listed first keeps the place,
        // and the message names both.
        const auto [existing, added] = byIndex.emplace(index, it->path());
        if (!added) errors.push_back(it->path().string() + ": same level as " + existing->second.string());
    }
    if (ec) errors.push_back(folder.string() + ": cannot list the folder: " + ec.message());
    for (const auto& [index, path] : byIndex) sources.push_back({index, path});
    return errors.empty();
}

// Writes to standard error, which keeps problems and notes apart from the result lines on standard
// output.
void PrintLines(const std::vector<std::string>& lines, const char* lead = "") {
    for (const std::string& line : lines) std::cerr << lead << line << "\n";
}

// A read error already names the path, so it is added only to errors in the content.
std::optional<GeneratorParams> LoadParams(const std::string& path, std::string* error) {
    std::optional<std::string> text = ReadFile(path, error);
    if (!text) return std::nullopt;
    GeneratorParamsResult loaded = LoadGeneratorParams(*text);
    if (!loaded) {
        *error = path + ": " + loaded.error;
        return std::nullopt;
    }
    return std::move(loaded.params);
}

// build SRC_DIR OUT_ZIP: a folder of level texts named by level - 1, such as
// the test levels. Notes do not stop it: such folders hold levels made to
// exercise the game, not to ship.
int BuildFolder(const Args& args) {
    const fs::path folder = args.positional[0];
    const std::string output = args.positional[1];
    std::vector<Source> sources;
    std::vector<std::string> errors;
    std::vector<std::string> notes;
    // The result is not needed, as `errors` carries the same news. Going on lets the files that
    // were found be checked in the same run.
    CollectSources(folder, sources, errors);
    // Only when nothing else went wrong, so that an unreadable folder is not also reported as
    // empty.
    if (sources.empty() && errors.empty()) errors.push_back(folder.string() + ": no level_N.txt or level_N.json");

    LevelEntries entries;
    for (const Source& source : sources) {
        std::string error;
        std::optional<std::string> text = ReadFile(source.path, &error);
        if (!text) {
            errors.push_back(error);
            continue;
        }
        // File names count from 0 and levels from 1, hence the + 1 here and in the entry name.
        const LevelReport report = CheckLevelText(*text, source.index + 1);
        for (const std::string& problem : report.problems) errors.push_back(source.path.string() + ": " + problem);
        for (const std::string& note : report.notes) notes.push_back(source.path.string() + ": " + note);
        // The text is moved away, so this must come after the check. A level with problems is
        // added as well, but nothing is written while `errors` holds anything.
        entries.emplace_back(LevelLibrary::AssetName(source.index + 1), std::move(*text));
    }
    PrintLines(notes, "note: ");
    if (!errors.empty()) {
        PrintLines(errors);
        return Fail(std::to_string(errors.size()) + " problem(s); " + output + " was not written");
    }
    std::string error;
    if (!WriteZipBundle(output, entries, &error)) return Fail("cannot write " + output + ": " + error);
    std::cout << "wrote " << entries.size() << " levels to " << output << "\n";
    return 0;
}

// build --hand DIR --params FILE OUT_ZIP: the shipped bundle. Notes count as
// problems here.
int BuildShipped(const Args& args) {
    const std::optional<std::string> hand = args.Option("--hand");
    const std::optional<std::string> paramsPath = args.Option("--params");
    // Build comes here when either option is given, so the other may still be absent.
    if (!hand || !paramsPath) return Usage("build needs both --hand DIR and --params FILE");
    const std::string output = args.positional[0];
    std::string error;
    const std::optional<GeneratorParams> params = LoadParams(*paramsPath, &error);
    if (!params) return Fail(error);
    const LevelSetReport set = MakeLevelSet(*hand, *params);
    PrintLines(set.problems);
    PrintLines(set.notes);
    const size_t count = set.problems.size() + set.notes.size();
    if (count > 0) return Fail(std::to_string(count) + " problem(s); " + output + " was not written");
    if (!WriteZipBundle(output, set.entries, &error)) return Fail("cannot write " + output + ": " + error);
    std::cout << "wrote " << set.entries.size() << " levels (" << set.handMade << " hand-made, " << set.generated
              << " generated) to " << output << "\n";
    return 0;
}

// The two forms are told apart by their options: with none it is the folder form, with either
// --hand or --params the shipped bundle. The number of positional arguments is checked here,
// because both functions index them without a test of their own.
int Build(const std::vector<std::string>& raw) {
    std::string error;
    const std::optional<Args> args = ParseArgs(raw, {"--hand", "--params"}, &error);
    if (!args) return Usage(error);
    if (args->options.empty()) {
        if (args->positional.size() != 2) return Usage("build needs SRC_DIR and OUT_ZIP");
        return BuildFolder(*args);
    }
    if (args->positional.size() != 1) return Usage("build --hand DIR --params FILE needs OUT_ZIP");
    return BuildShipped(*args);
}

int Check(const std::vector<std::string>& raw) {
    std::string error;
    const std::optional<Args> args = ParseArgs(raw, {"--bundle"}, &error);
    if (!args) return Usage(error);
    if (!args->positional.empty()) return Usage("check takes no arguments besides --bundle");
    std::unique_ptr<ZipLevelBundle> bundle = OpenBundle(*args, &error);
    if (!bundle) return Fail(error);
    const BundleReport report = CheckBundle(*bundle);
    PrintLines(report.problems);
    PrintLines(report.notes);
    std::cout << "checked " << report.levels << " levels:";
    // Uses the loop index both as a GAME_MODE and as a place in `modes`, so the modes must be
    // numbered from 0 without gaps up to kModeCount.
    for (int m = 0; m < kModeCount; ++m) {
        std::cout << (m ? ", " : " ") << EnumName(static_cast<GAME_MODE>(m)) << " "
                  << report.modes[static_cast<size_t>(m)];
    }
    // Notes count as problems here, as in BuildShipped and unlike in BuildFolder, so a single note
    // makes the exit status 1.
    const size_t count = report.problems.size() + report.notes.size();
    std::cout << "; " << (count == 0 ? std::string("no problems") : std::to_string(count) + " problem(s)") << "\n";
    return count == 0 ? 0 : kExitFailure;
}

int Generate(const std::vector<std::string>& raw) {
    std::string error;
    const std::optional<Args> args = ParseArgs(raw, {"--params"}, &error);
    if (!args) return Usage(error);
    const std::optional<std::string> paramsPath = args->Option("--params");
    if (args->positional.size() != 1 || !paramsPath) return Usage("generate needs LEVEL and --params FILE");
    // Text that is no number and a number too large for int32_t both become nullopt, so one
    // message below covers them together with the range.
    const std::optional<int32_t> level =
        IsNumber(args->positional[0]) ? ParseLevelNumber(args->positional[0]) : std::nullopt;
    if (!level || *level < 1 || *level > GlobalConfig::MAX_LEVEL) {
        return Usage("generate: \"" + args->positional[0] + "\" is not a level of 1.." +
                     std::to_string(GlobalConfig::MAX_LEVEL));
    }
    const std::optional<GeneratorParams> params = LoadParams(*paramsPath, &error);
    if (!params) return Fail(error);
    // Nothing else is written to standard output, so the text can be redirected into a file as it
    // is.
    std::cout << ToJson(GenerateLevel(*params, *level)) << "\n";
    return 0;
}

// One signature for all commands lets Run call any of them through the table.
struct Command {
    const char* name;
    int (*run)(const std::vector<std::string>& args);
};

// Brings RunBotCommand, which also takes the default bundle path, to the signature the table
// needs.
int Bot(const std::vector<std::string>& args) { return RunBotCommand(args, DefaultBundlePath()); }

// Run searches this table from the top. The usage text is separate, so a new command needs a line
// there as well.
constexpr Command kCommands[] = {
    {"show", Show}, {"survey", Survey}, {"build", Build}, {"check", Check}, {"generate", Generate}, {"bot", Bot},
};

int Run(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        // The same text as for --help, but on standard error and with the usage status, since no
        // command was given.
        std::cerr << kUsage << BotCommandUsage() << kUsageEnd;
        return kExitUsage;
    }
    // --help and -h count anywhere on the line, even after a command, and are handled before its
    // words are parsed. Plain "help" counts only as the first word.
    if (argv[0] == "help" || std::find_if(argv.begin(), argv.end(), [](const std::string& arg) {
                                 return arg == "--help" || arg == "-h";
                             }) != argv.end()) {
        std::cout << kUsage << BotCommandUsage() << kUsageEnd;
        return 0;
    }
    // The commands get their words without the name, so their positional arguments start at 0.
    const std::vector<std::string> rest(argv.begin() + 1, argv.end());
    for (const Command& command : kCommands) {
        // The left side is a std::string, so this compares the characters, not the pointers.
        if (argv[0] == command.name) return command.run(rest);
    }
    return Usage("unknown command " + argv[0]);
}

}  // namespace
}  // namespace hexpop

int main(int argc, char** argv) {
    // Turns an exception that no command handled into a message and exit status 1, where it would
    // otherwise end the program abnormally.
    try {
        return hexpop::Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::cerr << "hexpop-levels: " << e.what() << "\n";
        return hexpop::kExitFailure;
    }
}
