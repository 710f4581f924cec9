// A scripted game on the headless backend: the play scene with its game
// manager (in-memory settings, a wall clock standing at
// 2026-01-01T00:00:00Z, the level bundle), driven by text commands, one per
// line, each answered by one line of compact JSON. The commands and reply
// shapes are those of hexpop-sim's line protocol: load, load-file, state,
// aim, aim-at, shoot, shoot-at, land, swap, booster, wait, seed, and the
// flow commands of SimFlow: set, clock, ads, start, tap, press, back.
//
// A bad command, bad number or bad file is answered with
// {"ok":false,"error":"..."} and the session goes on. A level file is
// played as the game plays a level it is handed; what the level checks
// would refuse in it is listed in the reply's "warnings". Only a text that
// does not parse, or a level whose play cannot begin (the shooter has
// nothing to load), is an error. Blank lines and lines
// starting with '#' are not commands and get no reply. A word may be
// quoted with double quotes to hold spaces (a path). The same options and
// the same lines give the same replies, byte for byte.
//
// The session installs the process-wide hooks (random source, event bus,
// game events, sound player) through its GameServices scope: one session
// at a time per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/EventManager.h"
#include "core/Random.h"
#include "flow/GameServices.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Vec.h"
#include "platform/WallClock.h"
#include "sim/SimJson.h"

namespace hexpop {

class GameScene;
class GameSession;
class Journey;
class SimJourney;
class HeadlessBackend;
class SimEvents;
class SimFlow;
class SettingsStore;
struct MapInfo;

class SimSession {
public:
    struct Options {
        std::string bundlePath;  // empty: the default bundle
        uint64_t seed = 1;
        int32_t screenWidth = 1080;
        int32_t screenHeight = 1920;
        float frameSeconds = 1.0f / 60.0f;
        std::string settingsPath = {};  // empty: a fresh in-memory store
    };

    // Longest stretch of game time a load or a shot is run for.
    static constexpr double MAX_RUN_SECONDS = 60.0;
    // Longest wait one `wait` command may ask for.
    static constexpr double MAX_WAIT_SECONDS = 3600.0;
    // Level number a level file is played as.
    static constexpr int32_t FILE_LEVEL = 100;
    // Distance of the aim point from the muzzle for `aim DEG`.
    static constexpr float AIM_POINT_DISTANCE = 10.0f;
    // Limits of the input: the frame time of --frame, the length of a
    // command line (longer ones are skipped and answered with an error), and
    // how many warnings about a level file a reply lists (then their count).
    static constexpr double MIN_FRAME_SECONDS = 0.001;
    static constexpr double MAX_FRAME_SECONDS = 1.0;
    static constexpr std::size_t MAX_LINE_BYTES = 1u << 20;
    static constexpr std::size_t MAX_LISTED_WARNINGS = 20;
    // Lead of a warning that is a note of the level checks (a weakness of
    // design, not a fault).
    static constexpr const char* NOTE_LEAD = "note: ";

    explicit SimSession(Options options);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // False when the level bundle could not be opened; StartError() says
    // why, and every command is answered with that error.
    bool Ready() const { return m_StartError.empty(); }
    const std::string& StartError() const { return m_StartError; }

    // The reply to one line (without its newline), or nullopt for a line
    // that holds no command.
    std::optional<std::string> Execute(std::string_view line);
    // Answers every line of `in` until its end, each reply followed by a
    // newline and a flush. A line is never buffered past MAX_LINE_BYTES.
    void Run(std::istream& in, std::ostream& out);

    // The game being driven (null when not Ready); for tests.
    GameScene* Game() { return m_Game; }
    // The map, quests, chests and daily gift (null when not Ready); for
    // tests.
    Journey* GetJourney() { return m_Journey; }
    HeadlessBackend* Backend() { return m_Backend.get(); }
    // The game session (null when not Ready); for tests.
    GameSession* Session() { return m_Session.get(); }
    // The flow commands' side (its recording device); null when not Ready.
    SimFlow* Flow() { return m_Flow.get(); }
    // The session's hooks (a benchmark silences the recorders with it).
    GameServices& Services() { return m_Services; }

private:
    using Words = std::vector<std::string>;

    SimJson Dispatch(const Words& words);
    // The flow commands; null when `command` is not one of them.
    std::optional<SimJson> DispatchFlow(const Words& words);
    SimJson Load(const Words& words);
    SimJson LoadFile(const Words& words);
    SimJson StartLevel(int32_t level, const MapInfo& map, const std::vector<BOOSTER_TYPE>& boosters);
    SimJson Aim(Vec2 target);
    SimJson Shoot(Vec2 target);
    SimJson Land(int32_t column, int32_t row);
    SimJson Swap();
    SimJson Booster(const Words& words);
    SimJson Wait(double seconds);
    SimJson Seed(uint64_t seed);
    SimJson State();

    // Why the shooter cannot fire now, or empty when it can.
    std::string FireRefusal() const;
    // FireRefusal, and while the swap tutorial is shown only a swap counts.
    std::string ShotRefusal() const;
    // Aims at `target` as a finger would; false (with the reason) when the
    // shooter refuses the aim.
    bool AimAt(Vec2 target, std::string& error);
    Vec2 MuzzlePoint() const;
    Vec2 PointAtAngle(float degrees) const;
    // The shot is resolved: the next bubble is loaded and nothing of the
    // shot is still moving, or the result popup is shown.
    bool WaitsForPlayer() const;
    void RunShot();

    std::string m_StartError;
    std::unique_ptr<HeadlessBackend> m_Backend;
    Random m_Random;
    std::unique_ptr<SettingsStore> m_Store;
    MemorySettingsStore* m_MemoryStore = nullptr;  // m_Store when it is held in memory
    ManualWallClock m_Clock;
    EventManager m_EventBus;
    std::unique_ptr<SimEvents> m_Events;
    GameServices m_Services;
    std::unique_ptr<GameSession> m_Session;
    std::unique_ptr<SimFlow> m_Flow;
    GameScene* m_Game = nullptr;
    Journey* m_Journey = nullptr;
    std::unique_ptr<SimJourney> m_SimJourney;
    std::string_view m_Line;  // the command line being answered
    bool m_Loaded = false;
};

// Reads the options of hexpop-sim (the arguments after the program name):
// --bundle PATH, --seed N, --screen WxH, --frame SECONDS (MIN_FRAME_SECONDS
// to MAX_FRAME_SECONDS), --settings PATH. False with a
// message in `error` for an unknown option or a bad value; `help` is set
// for --help / -h.
bool ParseSimOptions(const std::vector<std::string>& args, SimSession::Options& options, bool& help,
                     std::string& error);

}  // namespace hexpop
