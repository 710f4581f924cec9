/*
 * Builds the set of level texts to ship and checks a bundle already made, in both cases walking
 * levels 1 to MAX_LEVEL in order. Hand-made and bundled texts are parsed first, while generated
 * maps go straight to the same check. Each map that is checked adds its ids to one MapIdCoverage,
 * and MissingLevels gathers gaps into runs. Problems pile up as text in the report instead of
 * stopping the walk, and unused map ids are judged only after the last level.
 */
#include "levelgen/LevelSet.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>

#include "core/GlobalConfig.h"
#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/LevelLibrary.h"
#include "level/MapIds.h"
#include "levelgen/LevelGenerator.h"
#include "platform/LevelBundle.h"

namespace hexpop {

namespace {

namespace fs = std::filesystem;

// Far above any level; refuses to slurp a wrong file by mistake.
constexpr std::uintmax_t kMaxTextSize = 16u * 1024u * 1024u;
// Every map id of the tables lies below this.
constexpr int32_t kMapIdLimit = 5000;

// On failure the result is nullopt and *error gives the reason, path first. The caller must pass a
// real string, since error is written without a null test.
std::optional<std::string> ReadText(const fs::path& path, std::string* error) {
    std::error_code ec;
    // The error_code overload reports a missing file through ec instead of throwing. A file of
    // exactly 16 MiB still passes the limit.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size > kMaxTextSize) {
        *error = path.string() + (ec ? ": cannot read its size" : ": larger than 16 MiB");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        *error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

// The hand-made texts by level number.
std::map<int32_t, fs::path> FindHandLevels(const fs::path& folder, std::vector<std::string>& problems) {
    // The whole name must match: level_7.txt and level_12.json do, level_0.txt and level_007.txt
    // do not. At most four digits get through, so std::stoi below cannot overflow.
    static const std::regex kName(R"(level_([1-9][0-9]{0,3})\.(txt|json))");
    std::map<int32_t, fs::path> byLevel;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // An error while stepping sets ec and ends the loop. The levels found so far are kept, and the
    // failure is reported after the loop, as is a folder that cannot be opened.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, kName)) {
            // Files without the level_ prefix may lie in the folder and are passed over silently.
            if (name.rfind("level_", 0) == 0) problems.push_back(it->path().string() + ": not named level_N.txt");
            continue;
        }
        const int32_t level = std::stoi(match[1].str());
        if (level > GlobalConfig::MAX_LEVEL) {
            problems.push_back(it->path().string() + ": level " + std::to_string(level) + " is beyond " +
                               std::to_string(GlobalConfig::MAX_LEVEL));
            continue;
        }
        // emplace keeps the first path for a level, so with both level_5.txt and level_5.json the
        // directory's own order decides which stays. The other becomes a problem either way.
        const auto [existing, added] = byLevel.emplace(level, it->path());
        if (!added) problems.push_back(it->path().string() + ": same level as " + existing->second.string());
    }
    if (ec) problems.push_back(folder.string() + ": cannot list the folder: " + ec.message());
    return byLevel;
}

// Checks one level and counts its map ids.
void CheckMap(const MapInfo& map, int32_t level, MapIdCoverage& coverage, std::vector<std::string>& problems,
              std::vector<std::string>& notes) {
    LevelReport report = CheckLevel(map, level);
    problems.insert(problems.end(), report.problems.begin(), report.problems.end());
    notes.insert(notes.end(), report.notes.begin(), report.notes.end());
    // The ids count even when the check found problems, so a faulty level does not also make its
    // ids look unused.
    coverage.Add(map);
}

// As CheckMap, for a text; returns its mode when it parses.
std::optional<GAME_MODE> CheckText(const std::string& text, int32_t level, MapIdCoverage& coverage,
                                   std::vector<std::string>& problems, std::vector<std::string>& notes) {
    const MapParseResult parsed = LoadFromJson(text);
    if (!parsed) {
        problems.push_back("level " + std::to_string(level) + ": " + parsed.error);
        return std::nullopt;
    }
    CheckMap(*parsed.map, level, coverage, problems, notes);
    // A map that parses but yields no mode is counted as DINO, so nullopt means a failed parse and
    // nothing else.
    return LevelGameMode(*parsed.map).value_or(GAME_MODE::DINO);
}

// Reports runs of missing levels as one line each: "level 9: ..." or
// "levels 9-3304: ...". Flush ends a run.
class MissingLevels {
public:
    explicit MissingLevels(std::vector<std::string>& problems) : m_Problems(problems) {}

    void Add(int32_t level, std::string single, std::string run) {
        // A jump in the numbers closes the open run: after 9 and 10, adding 12 first reports
        // "levels 9-10".
        if (m_First > 0 && level != m_Last + 1) Flush();
        // Zero marks that no run is open, which works because levels start at 1. Both wordings are
        // taken from the run's first level, and Flush picks one once the length is known.
        if (m_First == 0) {
            m_First = level;
            m_Single = std::move(single);
            m_Run = std::move(run);
        }
        m_Last = level;
    }

    void Flush() {
        if (m_First == 0) return;
        if (m_First == m_Last) {
            m_Problems.push_back("level " + std::to_string(m_First) + ": " + m_Single);
        } else {
            m_Problems.push_back("levels " + std::to_string(m_First) + "-" + std::to_string(m_Last) + ": " + m_Run);
        }
        m_First = m_Last = 0;
    }

private:
    // Refers to the report's own list, so the report must outlive this object and lines from both
    // land in one sequence.
    std::vector<std::string>& m_Problems;
    int32_t m_First = 0;
    int32_t m_Last = 0;
    std::string m_Single;
    std::string m_Run;
};

}  // namespace

void MapIdCoverage::Add(const MapInfo& map) {
    for (const BubbleInfo& entry : map.bubbles) {
        if (!entry.is_invalid) m_Used.insert(entry.id);
    }
}

std::vector<int32_t> MapIdCoverage::Missing() const {
    std::vector<int32_t> missing;
    for (int32_t id = 0; id < kMapIdLimit; ++id) {
        // Ids the tables do not map to an object are skipped, so gaps in the numbering are not
        // reported. The rising scan leaves the result sorted.
        if (MapIdToObjectid(id) != OBJECT_ID::NONE && !m_Used.count(id)) missing.push_back(id);
    }
    return missing;
}

std::string MapIdCoverage::MissingText() const {
    const std::vector<int32_t> missing = Missing();
    if (missing.empty()) return {};
    std::string text = "map ids never used:";
    for (size_t i = 0; i < missing.size(); ++i) text += (i ? ", " : " ") + std::to_string(missing[i]);
    return text;
}

LevelSetReport MakeLevelSet(const std::string& handDir, const GeneratorParams& params) {
    LevelSetReport report;
    const std::map<int32_t, fs::path> hand = FindHandLevels(handDir, report.problems);
    MapIdCoverage coverage;
    MissingLevels missing(report.problems);
    const std::string range = std::to_string(params.firstLevel) + ".." + std::to_string(params.lastLevel);
    for (int32_t level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        const auto handMade = hand.find(level);
        const bool generated = level >= params.firstLevel && level <= params.lastLevel;
        // A hand-made text is enough by itself, even outside the generated range.
        if (handMade == hand.end() && !generated) {
            missing.Add(
                level,
                "no " + handDir + "/level_" + std::to_string(level) + ".txt and outside the generated levels " + range,
                "no hand-made texts and outside the generated levels " + range);
            continue;
        }
        // Ends the run before this level can add problems of its own, which keeps the list in
        // level order.
        missing.Flush();
        std::string text;
        if (handMade != hand.end()) {
            std::string error;
            std::optional<std::string> read = ReadText(handMade->second, &error);
            if (!read) {
                report.problems.push_back("level " + std::to_string(level) + ": " + error);
                // An unreadable file leaves the level without an entry and out of the handMade
                // count; the generator does not step in for it.
                continue;
            }
            text = std::move(*read);
            ++report.handMade;
            CheckText(text, level, coverage, report.problems, report.notes);
        } else {
            // The text is the record as ToJson writes it, which LoadFromJson
            // reads back; the record is checked as generated, without a
            // second parse.
            const MapInfo map = GenerateLevel(params, level);
            CheckMap(map, level, coverage, report.problems, report.notes);
            text = ToJson(map);
            ++report.generated;
        }
        // The entry is added even if the check failed, so the caller has to look at problems
        // before using entries.
        report.entries.emplace_back(LevelLibrary::AssetName(level), std::move(text));
    }
    // A run that reaches MAX_LEVEL has no later level to close it.
    missing.Flush();
    if (std::string unused = coverage.MissingText(); !unused.empty()) report.problems.push_back(unused);
    return report;
}

BundleReport CheckBundle(const LevelBundle& bundle) {
    BundleReport report;
    MapIdCoverage coverage;
    MissingLevels missing(report.problems);
    for (int32_t level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        const std::string name = LevelLibrary::AssetName(level);
        const BundleText read = bundle.ReadText(name);
        // Neither text nor problem means there is no such entry. A problem without text means the
        // entry exists but could not be read, which is handled below.
        if (!read.text && read.problem.empty()) {
            missing.Add(level, "the bundle has no entry " + name, "the bundle has no entries for them");
            continue;
        }
        missing.Flush();
        // Counted before the text is looked at, so unreadable or unparsable levels are present
        // too, and the modes can add up to less than levels.
        ++report.levels;
        if (!read.text) {
            report.problems.push_back("level " + std::to_string(level) + ": " + read.problem);
            continue;
        }
        const std::optional<GAME_MODE> mode = CheckText(*read.text, level, coverage, report.problems, report.notes);
        if (mode) ++report.modes[static_cast<size_t>(*mode)];
    }
    missing.Flush();
    for (const std::string& name : bundle.Names()) {
        bool isLevel = false;
        // Six characters of prefix plus one to four digits, again short enough for std::stoi.
        if (name.rfind("level_", 0) == 0 && name.size() > 6 && name.size() <= 10) {
            const std::string digits = name.substr(6);
            // Entry names count from zero, so the highest valid number is MAX_LEVEL - 1. The digit
            // test comes first because std::stoi would throw on letters, and "level_07" fails for
            // its leading zero.
            isLevel = digits.find_first_not_of("0123456789") == std::string::npos &&
                      (digits == "0" || digits[0] != '0') && std::stoi(digits) < GlobalConfig::MAX_LEVEL;
        }
        if (!isLevel)
            report.problems.push_back("the bundle entry \"" + name + "\" is no level of 1.." +
                                      std::to_string(GlobalConfig::MAX_LEVEL));
    }
    // With levels absent, ids used only there would be listed as unused on top of the missing
    // levels themselves.
    if (report.levels == GlobalConfig::MAX_LEVEL) {
        if (std::string unused = coverage.MissingText(); !unused.empty()) report.problems.push_back(unused);
    }
    return report;
}

}  // namespace hexpop
