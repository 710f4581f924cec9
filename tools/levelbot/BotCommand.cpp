/*
 * Turns the words of the bot command into a list of levels, has RunBot play them and prints one
 * line per level or writes a CSV report. RunBotCommand takes the steps in a fixed order: parse the
 * words, check the level lists, try the report file, open the bundle, collect the levels, play.
 * Levels, labels and the returned statistics share one order, so a single index serves all three.
 * The helpers hand back an error text, and RunBotCommand alone turns it into an exit status.
 */
#include "BotCommand.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "BotRunner.h"
#include "core/GlobalConfig.h"
#include "level/LevelLibrary.h"
#include "level/MapInfo.h"
#include "platform/desktop/ZipLevelBundle.h"

namespace hexpop {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int32_t kMaxSeeds = 10000;
constexpr int32_t kMaxJobs = 4096;
// 16 shifted left by 20 bits is 16,777,216 bytes, or 16 MiB.
constexpr std::uintmax_t kMaxLevelFileBytes = 16u << 20;

// The defaults named here are repeated by hand from BotArgs, so the two must change together.
const char* const kUsage =
    "  bot LEVEL... [--bundle PATH] [--seeds K] [--jobs J]\n"
    "      Play levels with the level bot and print, per level, the win rate,\n"
    "      the mean moves left over wins, the mean stars (0 for a loss) and the\n"
    "      mean shots. LEVEL is a level number, a range such as 1-200, or the\n"
    "      path of a level text.\n"
    "  bot --report FILE.csv [--levels LIST] [--bundle PATH] [--seeds K] [--jobs J]\n"
    "      Play the levels of LIST (numbers and ranges, comma separated; default\n"
    "      every level of the bundle) and write level,mode,wins,runs,win_rate,\n"
    "      mean_moves_left,mean_stars,mean_shots per level to FILE.csv.\n"
    "      K runs per level with seeds 1..K (default 6) on J worker processes\n"
    "      (default: one per hardware thread).\n";

// The words as typed. An empty bundle stands for the caller's default bundle, and a set report
// switches from printed lines to the CSV file.
struct BotArgs {
    std::vector<std::string> levels;
    std::optional<std::string> report;
    std::string bundle;
    int32_t seeds = 6;
    // 0 leaves the number to RunBot, which then takes one worker per hardware thread. It cannot be
    // typed, as the parser accepts only 1 and up.
    int32_t jobs = 0;
};

// Returns the exit status, so a caller can print and leave in one statement.
int Usage(const std::string& message) {
    std::cerr << "hexpop-levels bot: " << message << "\nRun 'hexpop-levels --help' for usage.\n";
    return kExitUsage;
}

int Fail(const std::string& message) {
    std::cerr << "hexpop-levels bot: " << message << "\n";
    return kExitFailure;
}

// Accepts only text that is a number from end to end: "12x" stops at the x and fails, as do "",
// "+5" and a value too big for T. A failed call may already have changed out: "12x" leaves 12
// there.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Decides by characters alone. A level file whose name is just digits, such as 7, has to be given
// as ./7 to be read as a file.
bool LooksLikeLevelNumbers(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == ','; });
}

// "7", "1-200" or several of them comma separated, appended to `out`.
bool ParseLevelList(std::string_view text, std::vector<int32_t>& out, std::string& error) {
    // "1-3,7" appends 1, 2, 3 and then 7. A comma at the very end is accepted, since nothing is
    // left to read, but an empty item as in "1,,2" is an error. Repeated levels stay repeated.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t dash = item.find('-');
        int32_t first = 0, last = 0;
        // Without a dash the comma expression copies first into last and yields true, making "7"
        // the range 7 to 7. "-5" and "1-2-3" fail because one side of the first dash is not a
        // number.
        const bool ok = dash == std::string_view::npos
                            ? ParseWhole(item, first) && (last = first, true)
                            : ParseWhole(item.substr(0, dash), first) && ParseWhole(item.substr(dash + 1), last);
        // The upper limit also bounds the loop below, so a mistyped range cannot fill the memory.
        if (!ok || first < 1 || last < first || last > GlobalConfig::MAX_LEVEL) {
            error.assign(1, '"').append(item).append("\" is not a level or a range of levels within 1-");
            error += std::to_string(GlobalConfig::MAX_LEVEL);
            return false;
        }
        for (int32_t n = first; n <= last; ++n) out.push_back(n);
    }
    return true;
}

// An empty result means no error. Help ends the parsing at once, so words after it are not
// checked, while a mistake before it is still reported.
std::optional<std::string> ParseBotArgs(const std::vector<std::string>& raw, BotArgs& args, bool& help) {
    std::size_t i = !raw.empty() && raw[0] == "bot" ? 1 : 0;
    for (; i < raw.size(); ++i) {
        const std::string& a = raw[i];
        if (a == "--help" || a == "-h") {
            help = true;
            return std::nullopt;
        }
        const bool takesValue =
            a == "--bundle" || a == "--seeds" || a == "--jobs" || a == "--report" || a == "--levels";
        if (!takesValue) {
            // Only two dashes make an option; a word such as -5 goes to the levels and is refused
            // there.
            if (a.rfind("--", 0) == 0) return "unknown option \"" + a + "\"";
            args.levels.push_back(a);
            continue;
        }
        if (i + 1 >= raw.size()) return a + " needs a value";
        // Taken as it stands, even when it begins with dashes.
        const std::string& v = raw[++i];
        if (a == "--bundle") {
            args.bundle = v;
        } else if (a == "--report") {
            args.report = v;
        } else if (a == "--levels") {
            // Joins the same list as the bare words, so both forms can be mixed and keep their
            // order.
            args.levels.push_back(v);
        } else {
            // Only --seeds and --jobs get this far.
            int32_t& target = a == "--seeds" ? args.seeds : args.jobs;
            const int32_t limit = a == "--seeds" ? kMaxSeeds : kMaxJobs;
            if (!ParseWhole(std::string_view(v), target) || target < 1 || target > limit)
                return a + ": \"" + v + "\" is not a whole number from 1 to " + std::to_string(limit);
        }
    }
    return std::nullopt;
}

std::optional<MapInfo> ReadLevelFile(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": no such level file";
        return std::nullopt;
    }
    // When the size cannot be read, file_size returns the largest possible value and sets ec, so
    // that case ends here too. The size is checked before the whole file goes into memory.
    if (std::filesystem::file_size(path, ec) > kMaxLevelFileBytes || ec) {
        error = path + ": too large for a level";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    MapParseResult parsed = LoadFromJson(text.str());
    if (!parsed) {
        error = path + ": " + parsed.error;
        return std::nullopt;
    }
    // A member is not moved on return by itself, so the move is spelled out to avoid copying the
    // map.
    return std::move(parsed.map);
}

// The levels the words name, with the label each result line starts with.
bool CollectLevels(const BotArgs& args, const LevelBundle& bundle, std::vector<BotLevel>& levels,
                   std::vector<std::string>& labels, std::string& error) {
    // Each push to levels is paired with one to labels; the caller relies on equal indexes.
    for (const std::string& word : args.levels) {
        if (LooksLikeLevelNumbers(word)) {
            std::vector<int32_t> numbers;
            if (!ParseLevelList(word, numbers, error)) return false;
            for (int32_t n : numbers) {
                levels.push_back({n, std::nullopt});
                labels.push_back("level " + std::to_string(n));
            }
            continue;
        }
        std::optional<MapInfo> map = ReadLevelFile(word, error);
        if (!map) return false;
        // A level from a file has no number and carries 0, which is also what its row in the CSV
        // shows.
        levels.push_back({0, std::move(map)});
        labels.push_back(word);
    }
    if (!levels.empty()) return true;
    // Every level of the bundle, in level order.
    const std::vector<std::string> names = bundle.Names();
    // Walking the numbers and looking each name up gives level order, whatever order the bundle
    // lists them in, and passes over names that are no level.
    const std::set<std::string> present(names.begin(), names.end());
    for (int32_t n = 1; n <= GlobalConfig::MAX_LEVEL; ++n) {
        if (!present.count(LevelLibrary::AssetName(n))) continue;
        levels.push_back({n, std::nullopt});
        labels.push_back("level " + std::to_string(n));
    }
    if (levels.empty()) error = "the bundle holds no levels";
    return !levels.empty();
}

// Progress on standard error, at most about once a second, and at the end.
class Progress {
public:
    void operator()(std::size_t done, std::size_t total) {
        const auto now = std::chrono::steady_clock::now();
        // The last call always prints, however soon it follows the one before.
        if (done < total && now - m_Last < std::chrono::seconds(1)) return;
        m_Last = now;
        const double seconds = std::chrono::duration<double>(now - m_Start).count();
        std::cerr << "bot: " << done << "/" << total << " levels";
        // Cuts the rate to one decimal without rounding: 10 levels in 3 seconds give 33.3, then
        // 33, then 3.3.
        if (seconds > 0) std::cerr << ", " << static_cast<int64_t>(done / seconds * 10) / 10.0 << " levels/s";
        std::cerr << ", " << static_cast<int64_t>(seconds) << " s\n";
    }

private:
    std::chrono::steady_clock::time_point m_Start = std::chrono::steady_clock::now();
    // Starting from m_Start holds the first line back for a second. It relies on m_Start being
    // declared first, as members are initialised in that order.
    std::chrono::steady_clock::time_point m_Last = m_Start;
};

// Writes beside the target and then renames, so a write that fails halfway leaves an earlier
// report as it was.
bool WriteReport(const std::string& path, const std::vector<BotLevelStats>& stats, std::string& error) {
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        WriteBotCsv(out, stats);
        // Closed before the check because buffered bytes may fail only when they are flushed.
        out.close();
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // The message is built before the removal, which overwrites ec.
        error = "cannot write " + path + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

const char* BotCommandUsage() { return kUsage; }

int RunBotCommand(const std::vector<std::string>& raw, const std::string& defaultBundle) {
    BotArgs args;
    bool help = false;
    if (const std::optional<std::string> error = ParseBotArgs(raw, args, help)) return Usage(*error);
    if (help) {
        std::cout << "Usage: hexpop-levels\n" << kUsage;
        return 0;
    }
    if (!args.report && args.levels.empty()) return Usage("bot needs levels to play, or --report FILE.csv");
    if (args.bundle.empty()) args.bundle = defaultBundle;
    std::string error;
    // Parsed once here just for the check, so a mistyped list is a usage error with status 2
    // before the bundle is opened. CollectLevels parses the words again for their values.
    for (const std::string& word : args.levels) {
        std::vector<int32_t> numbers;
        if (LooksLikeLevelNumbers(word) && !ParseLevelList(word, numbers, error)) return Usage(error);
    }
    // A report that cannot be written is found out before the levels are played.
    if (args.report) {
        // Opens the same temporary name that WriteReport uses, so an existing report is not
        // touched.
        std::ofstream probe(*args.report + ".part", std::ios::binary | std::ios::trunc);
        if (!probe) return Fail("cannot write " + *args.report + ".part");
    }

    const std::unique_ptr<ZipLevelBundle> bundle = ZipLevelBundle::Open(args.bundle, &error);
    if (!bundle) return Fail("the level bundle failed to load: " + error);
    std::vector<BotLevel> levels;
    std::vector<std::string> labels;
    if (!CollectLevels(args, *bundle, levels, labels, error)) return Fail(error);

    BotOptions options;
    options.bundlePath = args.bundle;
    Progress progress;
    // The callback may refer to a local object because RunBot calls it only before it returns.
    if (args.report) options.progress = [&progress](std::size_t done, std::size_t total) { progress(done, total); };
    const std::vector<BotLevelStats> stats = RunBot(levels, args.seeds, args.jobs, options);

    // One failed run is enough for status 1, even when the report itself was written.
    const bool failed = std::any_of(stats.begin(), stats.end(), [](const BotLevelStats& s) { return s.errors > 0; });
    if (args.report) {
        if (!WriteReport(*args.report, stats, error)) return Fail(error);
        int64_t wins = 0, runs = 0;
        for (const BotLevelStats& s : stats) {
            wins += s.wins;
            runs += s.runs;
            // s refers to an element of stats, so its distance from the start is the index of its
            // label.
            if (s.errors > 0) std::cerr << FormatBotLine(labels[&s - stats.data()], s) << "\n";
        }
        std::cout << "wrote " << *args.report << ": " << stats.size() << " levels, " << wins << " wins in " << runs
                  << " runs\n";
    } else {
        for (std::size_t i = 0; i < stats.size(); ++i) std::cout << FormatBotLine(labels[i], stats[i]) << "\n";
    }
    return failed ? kExitFailure : 0;
}

}  // namespace hexpop
