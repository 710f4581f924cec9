#include "LevelBot.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "board/Board.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "objects/BoardObject.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"
#include "sim/SimSession.h"

namespace hexpop {
namespace {

constexpr double kWinValue = 1e6;
constexpr int32_t kLowRows = 3;  // the bottom rows of the view
constexpr int32_t kMaxSettleWaits = 80;
constexpr const char* kSettleWait = "wait 0.25";

bool IsOk(const std::string& reply) { return reply.rfind("{\"ok\":true", 0) == 0; }

std::string ErrorOf(const std::string& reply) {
    const SimJson parsed = SimJson::parse(reply, nullptr, false);
    if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_string())
        return parsed["error"].get<std::string>();
    return reply;
}

// The problems among the warnings of a load-file reply joined by "; "
// (notes left out), empty when there are none. Problems come first, so a
// count of further warnings after them counts further problems or notes.
std::string ProblemsOf(const std::string& reply) {
    const SimJson parsed = SimJson::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("warnings") || !parsed["warnings"].is_array()) return {};
    std::string text;
    for (const SimJson& w : parsed["warnings"]) {
        if (!w.is_string()) continue;
        const std::string& warning = w.get_ref<const std::string&>();
        if (warning.rfind(SimSession::NOTE_LEAD, 0) == 0) break;
        text += (text.empty() ? "" : "; ") + warning;
    }
    return text;
}

std::string AngleText(float degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(degrees));
    return text;
}

int32_t CountEffects(const std::string& reply, const char* name) {
    const SimJson parsed = SimJson::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("events") || !parsed["events"].is_array()) return 0;
    int32_t count = 0;
    for (const auto& e : parsed["events"])
        if (e.is_object() && e.value("type", "") == "effect" && e.value("name", "") == name) ++count;
    return count;
}

}  // namespace

double ShotValue(const ShotForecast& f, const BoardSnapshot& board, int32_t row, const BotWeights& w) {
    if (f.wins) return kWinValue + f.popped + f.fallen;
    double v = w.target * f.targets + w.pop * f.popped + w.fall * f.fallen + w.damage * f.damaged +
               w.special * f.specials + w.randomPop * f.randomPops + w.move * f.moves + w.exposed * f.exposedTargets;
    if (f.landedStays) {
        v += w.pair * f.sameNeighbours - w.bury * f.otherNeighbours;
        if (f.turnsToMoss) v -= w.moss;
        // A bubble left near the shooter makes the field reach further down.
        if (row - board.firstRowInView >= board.viewRows - kLowRows) v -= w.lowRow;
    }
    if (f.swallowed) v -= w.swallowed;
    if (f.targetDistance >= 0) v -= w.distance * f.targetDistance;
    return v;
}

LevelBot::LevelBot(SimSession& session, BotSettings settings) : m_Session(session), m_Settings(settings) {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    const std::string name = "hexpop-bot-" + std::to_string(::getpid()) + "-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".txt";
    m_LevelFile = ((ec ? std::filesystem::path("/tmp") : dir) / name).string();
}

LevelBot::~LevelBot() {
    std::error_code ec;
    std::filesystem::remove(m_LevelFile, ec);
}

std::string LevelBot::Send(const std::string& line) {
    const std::optional<std::string> reply = m_Session.Execute(line);
    return reply ? *reply : std::string("{\"ok\":false,\"error\":\"no reply\"}");
}

bool LevelBot::Start(const BotLevel& level, uint64_t seed, std::string& error) {
    if (!m_Session.Ready()) {
        error = m_Session.StartError();
        return false;
    }
    Send("seed " + std::to_string(seed));
    std::string reply;
    if (level.map) {
        std::ofstream file(m_LevelFile, std::ios::binary | std::ios::trunc);
        file << ToJson(*level.map);
        file.close();
        if (!file) {
            error = "cannot write the level file " + m_LevelFile;
            return false;
        }
        reply = Send("load-file \"" + m_LevelFile + "\"");
        if (std::string problems = ProblemsOf(reply); !problems.empty()) {
            // The bot measures levels that could ship.
            error = problems;
            return false;
        }
    } else {
        reply = Send("load " + std::to_string(level.number));
    }
    if (!IsOk(reply)) {
        error = ErrorOf(reply);
        // The temporary file's name means nothing to whoever reads this.
        if (const std::string prefix = m_LevelFile + ": "; error.rfind(prefix, 0) == 0) error.erase(0, prefix.size());
        return false;
    }
    return true;
}

BotRun LevelBot::Play(const BotLevel& level, uint64_t seed) {
    BotRun run;
    if (!Start(level, seed, run.error)) return run;
    GameScene& game = *m_Session.Game();
    const LevelController& controller = *game.controller;
    run.mode = static_cast<int32_t>(game.board->gameMode);
    std::string reply;
    while (controller.GetOutcome() == LevelController::Outcome::Playing) {
        if (game.board->perLevel.shootCount >= m_Settings.maxShots) {
            run.capped = true;
            break;
        }
        const Choice choice = Choose();
        for (int32_t i = 0; i < choice.swaps; ++i) Send("swap");
        reply = Send("shoot " + AngleText(choice.angle));
        if (!IsOk(reply)) {
            run.error = ErrorOf(reply);
            run.shots = game.board->perLevel.shootCount;
            return run;
        }
    }
    run.played = true;
    run.shots = game.board->perLevel.shootCount;
    run.won = controller.GetOutcome() == LevelController::Outcome::Won;
    if (run.won) FinishWin(reply, run);
    run.score = game.uiOrder->m_Score;
    run.targetProgress = game.uiOrder->m_OrderProgress;
    run.targetGoal = game.uiOrder->m_OrderTarget;
    return run;
}

// The win's leftover moves turn into points after the result is due, and
// what drops at the win scores as it goes: count the moves before the bonus
// takes them, then let both finish and read the stars.
void LevelBot::FinishWin(const std::string& lastReply, BotRun& run) {
    const UIOrder& order = *m_Session.Game()->uiOrder;
    const char* bonus = "MOVE_LEFT";
    const std::string bonusPool = GameManager::GetPoolNameByEffect(EFFECT_ID::MOVE_LEFT);
    int32_t bonusShown = CountEffects(lastReply, bonus);
    run.movesLeft = std::max(0, order.m_Moves) + bonusShown;
    for (int32_t i = 0; i < kMaxSettleWaits; ++i) {
        const int32_t score = order.m_Score;
        const std::string reply = Send(kSettleWait);
        const int32_t shown = CountEffects(reply, bonus);
        bonusShown += shown;
        const bool settled = BoardObject::LeavingCount() == 0 && SimplePool::GetActiveCount(bonusPool) == 0;
        if (settled && order.m_Score == score && shown == 0) break;
    }
    run.movesLeft = std::max(run.movesLeft, bonusShown);
    run.stars = std::clamp(order.m_Star, 1, 3);
}

// The shots of the sweep: each distinct landing cell, with what the flight
// pops on its way there, and the middle aim of the longest run of
// neighbouring aims that give that shot.
void LevelBot::SweepAims() {
    m_Aims.clear();
    Gun& gun = *m_Session.Game()->gun;
    if (!gun.playerBubble || m_Settings.angleStep <= 0) return;
    const Vec2 muzzle = gun.anchorDots->Position().xy();
    struct Run {
        Aim shot;
        int32_t first = 0, length = 0;
    };
    std::vector<Run> best;
    std::optional<Aim> previous;
    int32_t runStart = 0;
    auto close = [&](int32_t end) {
        if (!previous) return;
        auto it = std::find_if(best.begin(), best.end(), [&](const Run& b) { return b.shot == *previous; });
        if (it == best.end()) best.push_back({*previous, runStart, end - runStart});
        else if (end - runStart > it->length) *it = {*previous, runStart, end - runStart};
    };
    auto angleAt = [&](int32_t i) { return -m_Settings.maxAngle + static_cast<float>(i) * m_Settings.angleStep; };
    const int32_t steps = static_cast<int32_t>(std::floor(2 * m_Settings.maxAngle / m_Settings.angleStep));
    for (int32_t i = 0; i <= steps; ++i) {
        // The aim `aim DEG` takes: a point ahead of the muzzle at that angle.
        gun.looking = true;
        gun.LookingTarget(muzzle + Rotate(Vec2{0, 1}, angleAt(i)) * SimSession::AIM_POINT_DISTANCE);
        std::optional<Aim> shot;
        if (const Tile* landing = gun.playerBubble->snapTile; gun.IsLooking() && landing) {
            // The bubble flies the traced points, the last leg to the cell's centre.
            m_Path.clear();
            for (const Vec3& p : gun.castList) m_Path.push_back(p.xy());
            if (m_Path.empty()) m_Path.push_back(muzzle);
            if (m_Path.size() > 1) m_Path.back() = landing->Position;
            else m_Path.push_back(landing->Position);
            shot = Aim{0, CellXY{landing->X, landing->Y}, {}};
            // A touch in the last frame happens more often than not.
            m_Board.PassedThrough(m_Path, shot->passed, m_Unsure);
            shot->passed.insert(shot->passed.end(), m_Unsure.begin(), m_Unsure.end());
        }
        if (shot != previous) {
            close(i);
            previous = shot;
            runStart = i;
        }
    }
    close(steps + 1);
    for (Run& r : best) {
        r.shot.angle = angleAt(r.first + (r.length - 1) / 2);
        m_Aims.push_back(std::move(r.shot));
    }
}

std::vector<LevelBot::Slot> LevelBot::Slots() const {
    const Gun& gun = *m_Session.Game()->gun;
    std::vector<Slot> slots;
    const PlayerBubble* loaded = gun.playerBubble;
    const PlayerBubble* next = gun.playerBubble2;
    const PlayerBubble* third = gun.playerBubble3;
    if (!loaded) return slots;
    auto kindOf = [](const PlayerBubble* b) { return b ? b->m_Id : OBJECT_ID::NONE; };
    auto colorOf = [](const PlayerBubble* b) { return b ? b->m_Color : OBJECT_COLOR::NONE; };
    slots.push_back({loaded->m_Id, loaded->m_Color, 0, kindOf(next), colorOf(next)});
    // A swap needs a plain bubble loaded; the queue turns round by one.
    if (loaded->m_Id != OBJECT_ID::BUBBLE || !next) return slots;
    if (!gun.IsThreeSlots()) {
        slots.push_back({next->m_Id, next->m_Color, 1, loaded->m_Id, loaded->m_Color});
        return slots;
    }
    if (!third) return slots;
    slots.push_back({next->m_Id, next->m_Color, 1, third->m_Id, third->m_Color});
    if (next->m_Id == OBJECT_ID::BUBBLE)
        slots.push_back({third->m_Id, third->m_Color, 2, loaded->m_Id, loaded->m_Color});
    return slots;
}

LevelBot::Choice LevelBot::Choose() {
    GameScene& game = *m_Session.Game();
    m_Board.Capture(*game.board, *game.uiOrder);
    SweepAims();
    const std::vector<Slot> slots = Slots();
    struct Candidate {
        std::size_t aim, slot;
        double value;
        bool wins;
    };
    std::vector<Candidate> candidates;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        // Two slots of one bubble give the same shots: keep the fewer swaps.
        const bool repeat =
            std::any_of(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(s),
                        [&](const Slot& o) { return o.kind == slots[s].kind && o.color == slots[s].color; });
        if (repeat) continue;
        for (std::size_t a = 0; a < m_Aims.size(); ++a) {
            const CellXY c = m_Aims[a].cell;
            const ShotForecast f =
                m_Forecaster.Forecast(m_Board, c.X, c.Y, slots[s].kind, slots[s].color, m_Aims[a].passed);
            candidates.push_back({a, s, ShotValue(f, m_Board, c.Y, m_Settings.weights), f.wins});
        }
    }
    Choice choice;
    if (candidates.empty()) return choice;  // no landing in reach: any shot will do
    // Stable: among equal values the earlier aim and the fewer swaps win.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    if (!candidates.front().wins && m_Settings.lookAheadCandidates > 0) {
        const std::size_t n = std::min(candidates.size(), static_cast<std::size_t>(m_Settings.lookAheadCandidates));
        for (std::size_t i = 0; i < n; ++i) {
            Candidate& c = candidates[i];
            c.value += m_Settings.lookAheadWeight * LookAhead(slots[c.slot], m_Aims[c.aim]);
        }
        std::stable_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(n),
                         [](const Candidate& a, const Candidate& b) { return a.value > b.value; });
    }
    const Candidate& best = candidates.front();
    choice.angle = m_Aims[best.aim].angle;
    choice.swaps = slots[best.slot].swaps;
    choice.value = best.value;
    choice.found = true;
    return choice;
}

// The best that the bubble loaded after this shot could do on the board
// the shot leaves, over the landing cells of this turn's sweep that are
// still landing cells then (what their flights would pop on the way is
// not worked out again).
double LevelBot::LookAhead(const Slot& slot, const Aim& shot) {
    if (slot.nextKind == OBJECT_ID::NONE) return 0;
    m_Forecaster.Forecast(m_Board, shot.cell.X, shot.cell.Y, slot.kind, slot.color, shot.passed);
    m_Forecaster.ApplyLast(m_Board, m_After);
    if (m_After.targetsLeft == 0) return 0;
    double best = -kWinValue;
    bool any = false;
    for (const Aim& aim : m_Aims) {
        if (!m_After.IsLandingCell(aim.cell.X, aim.cell.Y)) continue;
        const ShotForecast f =
            m_AheadForecaster.Forecast(m_After, aim.cell.X, aim.cell.Y, slot.nextKind, slot.nextColor);
        best = std::max(best, ShotValue(f, m_After, aim.cell.Y, m_Settings.weights));
        any = true;
    }
    return any ? best : 0;
}

}  // namespace hexpop
