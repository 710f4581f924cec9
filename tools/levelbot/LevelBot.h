// The level bot: a player that plays a level through the real game logic
// of a sim session and reports how it went.
//
// Each turn the bot sweeps the shooter's cone, asks the shooter for the
// landing cell of each aim (the same trace the game shows and then flies),
// forecasts every distinct landing with each bubble it could fire (the
// loaded one, or the next ones after swaps) on a copy of the board, scores
// the forecasts (target progress first, then what pops and falls, the
// specials set off, moves won, pairs built, closeness to what is left of
// the target), looks one bubble ahead for the best few, and fires the best
// through the session's `swap` and `shoot` commands. It stops when the
// level is decided or after a safety cap of shots.
//
// The game's random source is reseeded before every level; a level, a
// seed and the same settings give the same game on a fresh session (a
// session that played before may differ in the order of its pooled
// objects and the phase of its clocks, so RunBot gives every game a
// session of its own).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ShotForecast.h"
#include "core/Enums.h"
#include "level/MapInfo.h"

namespace hexpop {

class SimSession;

// One level to play: a level of the session's bundle by number, or a level
// record played as a level file (`number` then only labels it).
struct BotLevel {
    int32_t number = 0;
    std::optional<MapInfo> map;
};

// How much each part of a forecast is worth to the bot. A completed target
// outweighs everything.
struct BotWeights {
    double target = 150;    // per target collected
    double pop = 4;         // per object popped
    double fall = 2;        // per object dropped
    double damage = 2;      // per hit that leaves its object (hit points, recolouring)
    double special = 4;     // per area special set off
    double randomPop = 2;   // per pop left to chance
    double move = 25;       // per move won
    double pair = 5;        // per same-coloured neighbour of a bubble that stays
    double bury = 1;        // per other neighbour it covers
    double moss = 4;        // the bubble turns into moss
    double swallowed = 1;   // a black hole takes the bubble
    double distance = 1.5;  // per cell from the landing to the nearest target
    double lowRow = 3;      // a bubble left in the bottom rows of the view
    double exposed = 15;    // per target that shots can reach afterwards
};

struct BotSettings {
    float angleStep = 2.0f;           // degrees between two aims of the sweep
    float maxAngle = 79.0f;           // the sweep covers -maxAngle..maxAngle
    int32_t maxShots = 400;           // safety cap on one game
    int32_t lookAheadCandidates = 6;  // 0 turns the look-ahead off
    double lookAheadWeight = 0.5;
    BotWeights weights;
};

struct BotRun {
    bool played = false;  // the game reached an outcome (or the cap); else see error
    std::string error;
    int32_t mode = -1;  // GAME_MODE, -1 when the level never started
    bool won = false;
    bool capped = false;  // stopped by the shot cap, counted as a loss
    int32_t movesLeft = 0;
    int32_t stars = 0;  // stars of the result: at least 1 on a win, 0 on a loss
    int32_t score = 0;
    int32_t shots = 0;
    int32_t targetProgress = 0;  // targets collected at the end
    int32_t targetGoal = 0;
};

class LevelBot {
public:
    // The session must be Ready and outlive the bot. A level record is
    // written to a temporary file of this process for `load-file`.
    explicit LevelBot(SimSession& session, BotSettings settings = {});
    ~LevelBot();
    LevelBot(const LevelBot&) = delete;
    LevelBot& operator=(const LevelBot&) = delete;

    BotRun Play(const BotLevel& level, uint64_t seed);

private:
    struct Aim {
        float angle = 0;
        CellXY cell;
        std::vector<int32_t> passed;  // objects the flight pops on its way
        bool operator==(const Aim& o) const { return cell == o.cell && passed == o.passed; }
    };
    struct Slot {
        OBJECT_ID kind = OBJECT_ID::NONE;
        OBJECT_COLOR color = OBJECT_COLOR::NONE;
        int32_t swaps = 0;
        OBJECT_ID nextKind = OBJECT_ID::NONE;  // loaded after this one is fired
        OBJECT_COLOR nextColor = OBJECT_COLOR::NONE;
    };
    struct Choice {
        float angle = 0;
        int32_t swaps = 0;
        double value = 0;
        bool found = false;
    };

    std::string Send(const std::string& line);
    bool Start(const BotLevel& level, uint64_t seed, std::string& error);
    void SweepAims();
    std::vector<Slot> Slots() const;
    Choice Choose();
    double LookAhead(const Slot& slot, const Aim& shot);
    void FinishWin(const std::string& lastReply, BotRun& run);

    SimSession& m_Session;
    BotSettings m_Settings;
    std::string m_LevelFile;
    BoardSnapshot m_Board;
    BoardSnapshot m_After;
    ShotForecaster m_Forecaster;
    ShotForecaster m_AheadForecaster;
    std::vector<Aim> m_Aims;
    std::vector<Vec2> m_Path;
    std::vector<int32_t> m_Unsure;
};

// The bot's worth of a forecast shot landing in row `row` of `board`.
double ShotValue(const ShotForecast& forecast, const BoardSnapshot& board, int32_t row, const BotWeights& weights);

}  // namespace hexpop
