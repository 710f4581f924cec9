/*
 * Drives a headless game with text commands and answers each command with one JSON object. Execute
 * trims a line, splits it into words and hands them to Dispatch, which offers them to the journey
 * commands, then to the flow commands, and last to the level commands handled here. A command that
 * fires or loads runs backend frames until a condition holds or MAX_RUN_SECONDS of game time pass,
 * then answers with State(). The shooter commands ask for a refusal text first, and the code
 * behind them relies on the game objects that this check found in place. The objects built by the
 * constructor point into one another, so the order in which they are made and dropped matters.
 */
#include "sim/SimSession.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "board/Board.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameSession.h"
#include "flow/IngameBoosters.h"
#include "flow/Journey.h"
#include "flow/popups/PopupIngame.h"
#include "level/LevelChecks.h"
#include "level/LevelLayout.h"
#include "level/MapInfo.h"
#include "objects/BoardObject.h"
#include "platform/SimplePool.h"
#include "platform/desktop/DataPaths.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/desktop/ZipLevelBundle.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/KeyString.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/LineReader.h"
#include "sim/SimEvents.h"
#include "sim/SimFlow.h"
#include "sim/SimJourney.h"
#include "sim/SimState.h"
#include "ui/UIPopup.h"

namespace hexpop {

namespace {

// 16 MiB, or 16777216 bytes; a file of exactly that size still passes, as the test is for a larger
// one.
constexpr std::uintmax_t kMaxLevelFileBytes = 16u << 20;
// WaitsForPlayer looks for this name among the controller's popups and takes it as the end of a
// shot.
constexpr const char* kResultPopup = "PopupResult";
// New store entries a command may write without allocating: play adds one
// analytics event per result or advertisement.
constexpr std::size_t kStoreRooms = 16;

// A fixed moment instead of the host's time, so what the game derives from its clock does not
// differ between runs.
WallTime SimStartTime() {
    using namespace std::chrono;
    return time_point_cast<WallTime::duration>(sys_days{year{2026} / January / 1});
}

// The keys go in as "ok", then "error"; SimJson keeps insertion order, so the text of an error
// reply begins with "ok" as well.
SimJson Error(std::string message) {
    SimJson e = SimJson::object();
    e["ok"] = false;
    e["error"] = std::move(message);
    return e;
}

// Words of a line: runs of non-blanks, or a double-quoted run that may
// hold blanks (the quotes are dropped). False for an unclosed quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
    // A quote counts only where a word begins: load-file "my level.json" PREBOOST1 gives three
    // words, while a"b c" gives a"b and c". An empty pair of quotes gives an empty word, and there
    // is no escape for a quote inside quotes.
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing blanks end the loop here, so they add no empty word.
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            // Words found before the unclosed quote stay in `words`; the caller must not use them
            // after false.
            if (close == std::string_view::npos) return false;
            word = std::string(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            word = std::string(line.substr(start, i - start));
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Accepts the whole text or nothing: "12x" fails because the parse stops before the end, and a
// value too large for T fails through `ec`. The plus sign is removed by hand because from_chars
// does not take one. For an unsigned T a minus sign is refused too. `out` may have been written
// even when the result is false, as "12x" stores 12.
template <class T>
bool ParseInteger(std::string_view text, T& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Like ParseInteger, but "1e3" is accepted as 1000. from_chars also reads "inf" and "nan", so the
// finite test is what keeps them out of aim points and wait times.
bool ParseNumber(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

std::string LineTooLong() {
    return "the line is longer than " + std::to_string(SimSession::MAX_LINE_BYTES) + " bytes; it was skipped";
}

// What the level checks say about a level file: the problems, then the
// notes led by "note: " as the checker prints them; the first
// MAX_LISTED_WARNINGS, then one entry with how many more there are.
SimJson WarningList(const MapInfo& map) {
    // Notes are appended after the problems, so when the list is cut the notes are the first to
    // go. With 23 entries the reply lists 20 and then "and 3 more", which makes 21 strings at
    // most.
    LevelReport report = CheckLevel(map, SimSession::FILE_LEVEL, "");
    std::vector<std::string>& all = report.problems;
    for (const std::string& note : report.notes) all.push_back(SimSession::NOTE_LEAD + note);
    SimJson list = SimJson::array();
    const std::size_t listed = std::min(all.size(), SimSession::MAX_LISTED_WARNINGS);
    for (std::size_t i = 0; i < listed; ++i) list.push_back(all[i]);
    if (all.size() > listed) list.push_back("and " + std::to_string(all.size() - listed) + " more");
    return list;
}

// Shared by the angle test in Dispatch and by AimAt, so both refusals read the same. The limit is
// cut to whole degrees for the text only.
std::string ConeRefusal() {
    return "the aim is outside the shooter's cone of ±" + std::to_string(int(Gun::AIM_LIMIT)) + "°";
}

// Pre-game boosters named after the level: PREBOOST1..PREBOOST3.
bool ParsePreboosters(const std::vector<std::string>& words, std::size_t first, std::vector<BOOSTER_TYPE>& out,
                      std::string& error) {
    // `first` is 2 for both callers, after the command and the level or path. With no further
    // words the list stays empty and the result is true; a booster named twice is listed twice.
    for (std::size_t i = first; i < words.size(); ++i) {
        const auto type = ParseEnum<BOOSTER_TYPE>(words[i]);
        // ParseEnum can also return in-game boosters, so a known name is not enough here.
        if (!type || (*type != BOOSTER_TYPE::PREBOOST1 && *type != BOOSTER_TYPE::PREBOOST2 &&
                      *type != BOOSTER_TYPE::PREBOOST3)) {
            error = Quoted(words[i]) + " is not a pre-game booster (PREBOOST1, PREBOOST2 or PREBOOST3)";
            return false;
        }
        out.push_back(*type);
    }
    return true;
}

// Fills `text` only on success and `error` on each failure. The size is checked before the read,
// so an oversized file is never loaded into memory.
bool ReadLevelFile(const std::string& path, std::string& text, std::string& error) {
    // The file system would read the path only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) {
        error = "cannot read " + Quoted(path) + ": the path holds a NUL byte";
        return false;
    }
    std::error_code ec;
    // The overloads taking `ec` report a failure through it instead of throwing, so a bad path
    // becomes an ordinary error reply. A directory exists but is no regular file and is answered
    // with "not a file".
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "cannot read " + path + (std::filesystem::exists(path, ec) ? ": not a file" : ": no such file");
        return false;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxLevelFileBytes) {
        error = "cannot read " + path + (ec ? ": " + ec.message() : ": the file is too large for a level");
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    // Catches a file that could not be opened: that sets the fail bit without the end bit. An
    // empty file sets the fail bit on `content`, not on `file`, so it passes as empty text and is
    // left to the parser.
    if (!file && !file.eof()) {
        error = "cannot read " + path;
        return false;
    }
    text = content.str();
    return true;
}

}  // namespace

// Members are initialized in the order the class declares them, and that order is needed: m_Events
// takes the backend, and the hooks in m_Services take the addresses of m_Random, m_EventBus and
// m_Events. An early return leaves m_Game, m_Flow and m_SimJourney null with m_StartError set, and
// Execute then never reaches Dispatch.
SimSession::SimSession(Options options)
    : m_Backend(std::make_unique<HeadlessBackend>(options.frameSeconds)),
      m_Random(options.seed),
      m_Clock(SimStartTime()),
      m_Events(std::make_unique<SimEvents>(*m_Backend)),
      m_Services(GameServices::Hooks{
          .random = &m_Random, .events = &m_EventBus, .gameEvents = m_Events.get(), .sounds = m_Backend.get()}) {
    if (options.settingsPath.empty()) {
        // m_Store only knows the base type, so the raw pointer is kept to reach Reserve later. It
        // does not own the store and stays null for a settings file.
        auto store = std::make_unique<MemorySettingsStore>();
        m_MemoryStore = store.get();
        m_MemoryStore->Reserve(kStoreRooms);
        m_Store = std::move(store);
    } else {
        std::string problem;
        m_Store = SqliteSettingsStore::Open(options.settingsPath, &problem);
        if (!m_Store) {
            m_StartError = "the settings " + options.settingsPath + " cannot be used: " + problem;
            return;
        }
    }
    const std::string bundlePath = options.bundlePath.empty() ? DefaultBundlePath() : options.bundlePath;
    std::string bundleError;
    std::unique_ptr<LevelBundle> bundle = ZipLevelBundle::Open(bundlePath, &bundleError);
    if (!bundle) {
        m_StartError = "the level bundle failed to load: " + bundleError;
        return;
    }
    // The session is given the store, clock and event bus, which are members declared before
    // m_Session and so outlive it.
    m_Session = std::make_unique<GameSession>(GameSession::Setup{
        .scene = m_Backend->GetScene(),
        .store = *m_Store,
        .clock = m_Clock,
        .events = m_EventBus,
        .bundle = std::move(bundle),
        .screenWidth = static_cast<float>(options.screenWidth),
        .screenHeight = static_cast<float>(options.screenHeight),
        .localTime = false,
    });
    m_Game = &m_Session->Game();
    // The flow gets WaitsForPlayer as a callback, so flow commands and shots agree on when a level
    // has come to rest.
    m_Flow = std::make_unique<SimFlow>(SimFlow::Parts{
        .backend = *m_Backend,
        .game = *m_Game,
        .store = *m_Store,
        .clock = m_Clock,
        .services = m_Services,
        .events = *m_Events,
        .levelWaits = [this] { return WaitsForPlayer(); },
    });
    m_Journey = &m_Session->GetJourney();
    // This callback goes through m_Flow, so m_Flow has to be set before it runs and must not be
    // dropped before m_SimJourney.
    m_SimJourney = std::make_unique<SimJourney>(*m_Journey, *m_Backend, [this] { return m_Flow->Settled(); });
    // What start-up reported belongs to no level.
    m_Events->StartLevelClock();
}

// Drops users before what they use: the journey side calls into m_Flow, and both work on objects
// reached through m_Session. The journey belongs to the session, so its pointer is cleared first.
// The backend, store and hooks are still alive while these go.
SimSession::~SimSession() {
    m_SimJourney.reset();
    m_Journey = nullptr;
    m_Flow.reset();
    m_Session.reset();
}

std::optional<std::string> SimSession::Execute(std::string_view line) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') return std::nullopt;

    SimJson reply;
    Words words;
    // The length is measured after trimming, so surrounding blanks do not count against the limit.
    if (line.size() > MAX_LINE_BYTES) {
        reply = Error(LineTooLong());
    } else if (!SplitWords(line, words)) {
        reply = Error("unclosed quote in " + Quoted(line));
    } else if (!Ready()) {
        reply = Error(m_StartError);
    } else {
        try {
            // A view into the caller's buffer, good only for this call. The `set` command needs it
            // because the split words no longer show the original blanks and quotes.
            m_Line = line;
            // Repeated before each command, as the one before may have used up the reserved
            // entries.
            if (m_MemoryStore) m_MemoryStore->Reserve(kStoreRooms);
            reply = Dispatch(words);
        } catch (const std::exception& e) {
            // The session goes on after an exception, but whatever the command changed before it
            // threw stays changed.
            reply = Error(std::string("internal error: ") + e.what());
        }
    }
    // An indent of -1 keeps the reply on one line. Error texts can quote raw input bytes, and
    // `replace` turns invalid UTF-8 into a replacement character; the default would throw here,
    // outside the try block.
    return reply.dump(-1, ' ', false, SimJson::error_handler_t::replace);
}

void SimSession::Run(std::istream& in, std::ostream& out) {
    std::string line;
    for (;;) {
        const LineRead read = ReadLine(in, line, MAX_LINE_BYTES);
        if (read == LineRead::End) break;
        // A line cut off by the reader does not reach Execute, so no part of it runs as a command.
        const std::optional<std::string> reply =
            read == LineRead::TooLong ? Error(LineTooLong()).dump() : Execute(line);
        if (reply) {
            out << *reply << '\n';
            // Lets a program on the other end of a pipe read each reply before it sends its next
            // line.
            out.flush();
        }
    }
}

// `w` holds at least one word, since Execute has already returned for blank lines. Arguments are
// checked before the state of the game, so "aim abc" is answered with the number error even when
// no level is loaded.
SimJson SimSession::Dispatch(const Words& w) {
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    auto usage = [&](const char* form) { return Error("usage: " + std::string(form)); };
    auto number = [&](std::size_t i, double& out) { return ParseNumber(w[i], out); };
    auto badNumber = [&](std::size_t i) { return Error(command + ": " + Quoted(w[i]) + " is not a number"); };

    if (std::optional<SimJson> reply = m_SimJourney->Dispatch(w)) {
        // The "state" key serves as a mark: its value is dropped and the full state is built in
        // its place.
        return reply->contains("state") ? State() : std::move(*reply);
    }
    if (std::optional<SimJson> flow = DispatchFlow(w)) return *flow;
    if (command == "load") {
        return args >= 1 ? Load(w) : usage("load N [BOOSTER...]");
    }
    if (command == "load-file") {
        return args >= 1 ? LoadFile(w) : usage("load-file PATH [BOOSTER...]");
    }
    if (command == "state") {
        return args == 0 ? State() : usage("state");
    }
    if (command == "aim" || command == "shoot") {
        if (args != 1) return usage(command == "aim" ? "aim DEG" : "shoot DEG");
        double degrees = 0;
        if (!number(1, degrees)) return badNumber(1);
        const std::string refusal = ShotRefusal();
        if (!refusal.empty()) return Error(refusal);
        // Taken as written: 359.999 is not -0.001.
        if (!(std::abs(degrees) < Gun::AIM_LIMIT)) return Error(ConeRefusal());
        const Vec2 target = PointAtAngle(static_cast<float>(degrees));
        return command == "aim" ? Aim(target) : Shoot(target);
    }
    // No cone test here, unlike for the angle commands: a point has no written angle to compare,
    // so the refusal comes from AimAt.
    if (command == "aim-at" || command == "shoot-at") {
        if (args != 2) return usage(command == "aim-at" ? "aim-at X Y" : "shoot-at X Y");
        double x = 0, y = 0;
        if (!number(1, x)) return badNumber(1);
        if (!number(2, y)) return badNumber(2);
        const std::string refusal = ShotRefusal();
        if (!refusal.empty()) return Error(refusal);
        const Vec2 target{static_cast<float>(x), static_cast<float>(y)};
        return command == "aim-at" ? Aim(target) : Shoot(target);
    }
    if (command == "land") {
        if (args != 2) return usage("land C R");
        int32_t column = 0, row = 0;
        if (!ParseInteger(w[1], column)) return Error("land: " + Quoted(w[1]) + " is not a column number");
        if (!ParseInteger(w[2], row)) return Error("land: " + Quoted(w[2]) + " is not a row number");
        return Land(column, row);
    }
    if (command == "swap") {
        return args == 0 ? Swap() : usage("swap");
    }
    if (command == "booster") {
        return args == 1 ? Booster(w) : usage("booster NAME");
    }
    if (command == "wait") {
        if (args != 1) return usage("wait S");
        double seconds = 0;
        if (!number(1, seconds)) return badNumber(1);
        // Both ends are allowed: 0 and 3600 pass.
        if (seconds < 0 || seconds > MAX_WAIT_SECONDS) {
            return Error("wait: the time must lie between 0 and " + std::to_string(int(MAX_WAIT_SECONDS)) + " seconds");
        }
        return Wait(seconds);
    }
    if (command == "seed") {
        if (args != 1) return usage("seed N");
        uint64_t seed = 0;
        if (!ParseInteger(w[1], seed)) return Error("seed: " + Quoted(w[1]) + " is not a whole number >= 0");
        return Seed(seed);
    }
    return Error("unknown command " + Quoted(command));
}

// An empty result means the command is not a flow command and Dispatch goes on looking. A flow
// command with the wrong number of words still gets its usage reply, so it cannot fall through to
// "unknown command".
std::optional<SimJson> SimSession::DispatchFlow(const Words& w) {
    const std::string& command = w[0];
    const std::size_t args = w.size() - 1;
    // The flow methods return an empty string for success. `state` chooses between the full state
    // and a bare {"ok":true} for commands that only change settings.
    auto answer = [this](const std::string& error, bool state) {
        if (!error.empty()) return Error(error);
        if (state) return State();
        SimJson ok = SimJson::object();
        ok["ok"] = true;
        return ok;
    };
    SimFlow& flow = *m_Flow;
    if (command == "set") return args >= 2 ? answer(flow.Set(m_Line), false) : Error("usage: set KEY VALUE");
    if (command == "clock") return args == 1 ? answer(flow.Clock(w[1]), false) : Error("usage: clock ISO8601");
    if (command == "ads") return args == 1 ? answer(flow.Ads(w[1]), false) : Error("usage: ads none|ready");
    if (command == "start") {
        if (args != 0) return Error("usage: start");
        // Asked before Start() runs, so a repeated `start` leaves the level clock alone.
        if (!flow.Started()) m_Events->StartLevelClock();
        return answer(flow.Start(), true);
    }
    if (command == "tap") return args == 1 ? answer(flow.Tap(w[1]), true) : Error("usage: tap BUTTON");
    if (command == "press") return answer(flow.Press(w), true);
    if (command == "back") return args == 0 ? answer(flow.Back(), true) : Error("usage: back");
    if (command == "select") return args == 1 ? answer(flow.Select(w[1]), true) : Error("usage: select N");
    if (command == "booster-equip")
        return args == 1 ? answer(flow.BoosterEquip(w[1]), true) : Error("usage: booster-equip NAME");
    return std::nullopt;
}

SimJson SimSession::Load(const Words& w) {
    int32_t level = 0;
    if (!ParseInteger(w[1], level)) return Error("load: " + Quoted(w[1]) + " is not a level number");
    std::vector<BOOSTER_TYPE> boosters;
    std::string error;
    // Checked before the level is looked up or started, so a mistyped booster leaves the current
    // level as it is.
    if (!ParsePreboosters(w, 2, boosters, error)) return Error("load: " + error);
    LevelLoad loaded = m_Session->Library().Load(level);
    if (!loaded.map) {
        if (!loaded.error.empty()) return Error(loaded.error);
        return Error("level " + std::to_string(level) + ": not in the bundle");
    }
    return StartLevel(level, *loaded.map, boosters);
}

SimJson SimSession::LoadFile(const Words& w) {
    const std::string& path = w[1];
    std::vector<BOOSTER_TYPE> boosters;
    std::string error;
    if (!ParsePreboosters(w, 2, boosters, error)) return Error("load-file: " + error);
    std::string text;
    if (!ReadLevelFile(path, text, error)) return Error(error);
    MapParseResult parsed = LoadFromJson(text);
    if (!parsed) return Error(path + ": " + parsed.error);
    // Worked out before play begins but attached only when the start succeeded; an error reply
    // carries no warnings.
    SimJson warnings = WarningList(*parsed.map);
    SimJson reply = StartLevel(FILE_LEVEL, *parsed.map, boosters);
    if (reply.value("ok", false)) reply["warnings"] = std::move(warnings);
    return reply;
}

// Begins a level by one of two ways, through the play scene once `start` was given and otherwise
// directly on the controller, then runs frames until play begins or the outcome is decided.
SimJson SimSession::StartLevel(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& boosters) {
    LevelController& controller = *m_Game->controller;
    m_Session->Manager().m_PlayerInfo.m_PlayingLevel = level;
    m_Events->StartLevelClock();
    if (m_Flow->Started()) {
        // As the Play control would: nothing else is open over the offer.
        PlayScene& scene = *m_Game->playScene;
        while (UIPopup* top = scene.TopPopup()) scene.HidePopup(top->m_PopUpName);
        scene.PlayMap(level, map, boosters);
    } else {
        controller.StartLevel(level, map, boosters);
    }
    // Set before the start is known to have worked. After a failed start, FireRefusal therefore
    // depends on its controller check.
    m_Loaded = true;
    PlayScene& scene = *m_Game->playScene;
    const bool started = m_Backend->RunUntil(
        [&controller, &scene] {
            // A mode tutorial is closed as the player would close it.
            if (scene.IsOpen(PopupName::PopupTutorial)) scene.HidePopup(PopupName::PopupTutorial);
            return controller.IsPlaying() || controller.GetOutcome() != LevelController::Outcome::Playing;
        },
        MAX_RUN_SECONDS);
    // Tested before `started`, because a stated problem says more than the time limit does.
    if (!controller.StartProblem().empty()) {
        return Error("level " + std::to_string(level) + " cannot be played: " + controller.StartProblem());
    }
    if (!started) {
        return Error("level " + std::to_string(level) + " did not reach play within " +
                     std::to_string(int(MAX_RUN_SECONDS)) + " s of game time");
    }
    return State();
}

// Only aims and fires nothing: it reports the path, landing cell and preview found on the gun
// after AimAt. A missing landing cell is written as null, so the key is always there.
SimJson SimSession::Aim(Vec2 target) {
    std::string error;
    if (!AimAt(target, error)) return Error(error);
    const Gun& gun = *m_Game->gun;
    SimJson reply = SimJson::object();
    reply["ok"] = true;
    SimJson path = SimJson::array();
    for (const Vec3& p : gun.castList) path.push_back(SimPoint(p.xy()));
    reply["path"] = std::move(path);
    const Tile* landing = gun.playerBubble ? gun.playerBubble->snapTile : nullptr;
    reply["landing"] = landing ? SimCell(landing->X, landing->Y) : SimJson(nullptr);
    SimJson preview = SimJson::array();
    for (const Tile* t : gun.previewCells)
        if (t) preview.push_back(SimCell(t->X, t->Y));
    reply["preview"] = std::move(preview);
    return reply;
}

SimJson SimSession::Shoot(Vec2 target) {
    std::string error;
    if (!AimAt(target, error)) return Error(error);
    m_Game->gun->Fire();
    RunShot();
    return State();
}

// Sends the bubble to a chosen cell without aiming, through Fire and RunShot as for an aimed shot.
// The refusal check comes first because it guarantees the player bubble that is dereferenced
// below.
SimJson SimSession::Land(int32_t column, int32_t row) {
    const std::string refusal = ShotRefusal();
    if (!refusal.empty()) return Error(refusal);
    Board& board = *m_Game->board;
    Tile* tile = board.TryAt(column, row);
    // A tile alone is not enough: columns from boardWidth on are refused as well.
    if (!tile || column >= board.boardWidth)
        return Error("land: cell " + CellText(column, row) + " is outside the grid");
    // With 10 rows available, row 10 is accepted and row 11 refused.
    if (row > board.boardHeightAvailable) {
        return Error("land: cell " + CellText(column, row) + " lies below the row under the rows in use (" +
                     std::to_string(board.boardHeightAvailable) + ")");
    }
    // Even rows are one cell shorter. On a board 11 wide, column 10 is refused in row 0 but
    // allowed in row 1.
    if (row % 2 == 0 && column == board.boardWidth - 1) {
        return Error("land: cell " + CellText(column, row) + " is not a landing cell: even rows end at column " +
                     std::to_string(board.boardWidth - 2));
    }
    if (board.IsOccupied(*tile)) return Error("land: cell " + CellText(column, row) + " is occupied");

    Gun& gun = *m_Game->gun;
    PlayerBubble* bubble = gun.playerBubble;
    const Vec3 muzzle = gun.anchorDots->Position();
    const Vec3 end{tile->Position, muzzle.z};
    // Replaces the aimed path by a straight line of two points, whatever lies between. castLength
    // has to match this new path, and `end` takes the muzzle's z so that the line keeps one depth.
    gun.castList = {muzzle, end};
    gun.castLength = Distance(muzzle.xy(), end.xy());
    bubble->snapTile = tile;
    gun.Fire();
    // Firing hides the preview; the shot keeps the chosen cell.
    bubble->snapTile = tile;
    RunShot();
    return State();
}

SimJson SimSession::Swap() {
    // Uses FireRefusal, not ShotRefusal: the swap tutorial blocks shots until a swap is made, so
    // it must not block the swap.
    const std::string refusal = FireRefusal();
    if (!refusal.empty()) return Error(refusal);
    m_Game->gun->OnSwap();
    return State();
}

SimJson SimSession::Booster(const Words& w) {
    const auto type = ParseEnum<BOOSTER_TYPE>(w[1]);
    // ShotKind gives NONE for a booster that is not fired in play, which turns away names that
    // parse but belong elsewhere.
    if (!type || IngameBoosters::ShotKind(*type) == OBJECT_ID::NONE) {
        return Error("booster: " + Quoted(w[1]) + " is not an in-game booster (BOOST1 to BOOST4)");
    }
    const std::string refusal = FireRefusal();
    if (!refusal.empty()) return Error(refusal);
    PlayScene& scene = *m_Game->playScene;
    // Once the flow is started, a popup over the bar would keep a player from tapping it, so the
    // command is refused too.
    if (m_Flow->Started() && scene.TopPopup() != scene.GetPopup(PopupName::PopupIngame)) {
        return Error("booster: the in-game bar is not on top (open: " + scene.DescribeOpenControls() + ")");
    }
    IngameBoosters& boosters = *m_Game->boosters;
    // A bare level (no `start`) changes no profile: its unlocked boosters
    // cost nothing.
    boosters.m_FreePlay = !m_Flow->Started();
    scene.Ingame().TapBooster(*type);
    // The state is read only after the equipping has ended or the time limit has passed.
    m_Backend->RunUntil([&boosters] { return !boosters.IsEquipping(); }, MAX_RUN_SECONDS);
    if (m_Flow->Started()) m_Flow->RunUntilSettled();
    return State();
}

// Runs the full time with no stop condition, and needs no loaded level.
SimJson SimSession::Wait(double seconds) {
    m_Backend->RunFor(seconds);
    return State();
}

// Affects later draws only; whatever was drawn before the command stays.
SimJson SimSession::Seed(uint64_t seed) {
    Random::Current().Seed(seed);
    SimJson reply = SimJson::object();
    reply["ok"] = true;
    return reply;
}

// Keys appear in the order they are added: game state, then flow, then journey. Events are drained
// here, so building a state is not a mere read, and calling it twice for one reply could lose
// events.
SimJson SimSession::State() {
    SimJson state = BuildSimState(*m_Game, m_Events->Drain());
    m_Flow->AddState(state);
    m_SimJourney->AddState(state, m_Game->playScene->GetScreen() == PlayScene::Screen::Map);
    return state;
}

// FireRefusal's reason comes first; the tutorial is named only when the shooter could otherwise
// fire.
std::string SimSession::ShotRefusal() const {
    std::string refusal = FireRefusal();
    const Node* hint = m_Game->gun->tutorialSwap;
    if (refusal.empty() && hint && hint->ActiveSelf()) refusal = "the swap tutorial waits for a swap";
    return refusal;
}

// An empty result promises a loaded player bubble and a level in play, which Land depends on.
std::string SimSession::FireRefusal() const {
    // In the flow a level can begin without `load`, leaving m_Loaded false, so the level screen
    // counts as well.
    const bool flowLevel = m_Flow->Started() && m_Game->playScene->GetScreen() == PlayScene::Screen::Level;
    if (!m_Loaded && !flowLevel) return "no level is loaded";
    const LevelController& controller = *m_Game->controller;
    if (controller.GetOutcome() != LevelController::Outcome::Playing || !controller.IsPlaying()) {
        return "the level is not playing";
    }
    if (!m_Game->gun->playerBubble) return "no bubble is loaded";
    return {};
}

bool SimSession::AimAt(Vec2 target, std::string& error) {
    Gun& gun = *m_Game->gun;
    // Aiming begins as a finger's does: the shooting hint goes.
    if (gun.shootTutorial) gun.shootTutorial->SetActive(false);
    // Set before the target is given, because the answer is read back from IsLooking() afterwards:
    // a refused aim shows as the gun no longer looking.
    gun.looking = true;
    gun.LookingTarget(target);
    if (!gun.IsLooking()) {
        error = ConeRefusal();
        return false;
    }
    return true;
}

Vec2 SimSession::MuzzlePoint() const { return m_Game->gun->anchorDots->Position().xy(); }

// Turns the up direction by the angle and steps 10 units from the muzzle; 0 degrees gives the
// point straight above it, with y larger by 10.
Vec2 SimSession::PointAtAngle(float degrees) const {
    return MuzzlePoint() + Rotate(Vec2{0, 1}, degrees) * AIM_POINT_DISTANCE;
}

namespace {
// The name is built on the first call and kept, as the test using it is repeated while a shot
// runs.
const std::string& OrderCollectPool() {
    static const std::string name = GameManager::GetPoolNameByEffect(EFFECT_ID::ORDER_COLLECT);
    return name;
}
}  // namespace

// The stop condition of RunShot. Each remaining check names something that can still be moving,
// and one of them is enough to keep the frames running.
bool SimSession::WaitsForPlayer() const {
    const GameScene& game = *m_Game;
    const auto& popups = game.controller->Popups();
    // Comes before the bubble check: a finished level may have no next bubble, and the run would
    // then last until the time limit.
    if (std::find(popups.begin(), popups.end(), kResultPopup) != popups.end()) return true;
    if (!game.gun->playerBubble) return false;
    if (game.camera->scrolling) return false;
    if (!game.board->bubbleGroup->IsRotated()) return false;
    if (game.uiOrder->WaitingForCollect()) return false;
    const std::string& tokens = OrderCollectPool();
    if (SimplePool::GetActiveCount(tokens) > 0) return false;
    if (PlayerBubble::FlyingCount() > 0) return false;
    if (BoardObject::LeavingCount() > 0) return false;
    return true;
}

// The result of the run is not looked at; after MAX_RUN_SECONDS the caller reports the state as it
// stands.
void SimSession::RunShot() {
    m_Backend->RunUntil([this] { return WaitsForPlayer(); }, MAX_RUN_SECONDS);
}

bool ParseSimOptions(const std::vector<std::string>& args, SimSession::Options& options, bool& help,
                     std::string& error) {
    help = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Ends the parse at once with true: options before it are already stored, those after it
        // are not looked at.
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        }
        if (a != "--bundle" && a != "--seed" && a != "--screen" && a != "--frame" && a != "--settings") {
            error = "unknown option " + Quoted(a);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // Takes the next argument whatever it looks like, so "--bundle --help" sets a path. An
        // option given twice keeps its last value.
        const std::string& v = args[++i];
        if (a == "--bundle") {
            options.bundlePath = v;
        } else if (a == "--settings") {
            options.settingsPath = v;
        } else if (a == "--seed") {
            if (!ParseInteger(v, options.seed)) {
                error = "--seed: " + Quoted(v) + " is not a whole number >= 0";
                return false;
            }
        } else if (a == "--screen") {
            // Splits at the first x: "1080x1920" gives 1080 and 1920, while "1080x1920x" fails
            // because the second part must be a number to its end. The options change only after
            // both sides pass.
            const std::size_t x = v.find('x');
            int32_t width = 0, height = 0;
            if (x == std::string::npos || !ParseInteger(std::string_view(v).substr(0, x), width) ||
                !ParseInteger(std::string_view(v).substr(x + 1), height) || width <= 0 || height <= 0 ||
                width > 100000 || height > 100000) {
                error = "--screen: " + Quoted(v) + " is not a screen size WxH in pixels";
                return false;
            }
            options.screenWidth = width;
            options.screenHeight = height;
        } else {
            double frame = 0;
            if (!ParseNumber(v, frame) || frame < SimSession::MIN_FRAME_SECONDS ||
                frame > SimSession::MAX_FRAME_SECONDS) {
                error = "--frame: " + Quoted(v) + " is not a frame time in seconds (from 0.001 to 1)";
                return false;
            }
            options.frameSeconds = static_cast<float>(frame);
        }
    }
    return true;
}

}  // namespace hexpop
