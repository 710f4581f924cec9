/*
 * Turns script text into a list of commands and plays them into a running game. Parsing splits
 * each line into words and checks them, and the first bad line stops it. Step then walks the list
 * with m_Next, once per frame: waits count down game time, presses go to a popup's control, and
 * the other commands reach the gun or the booster bar through Run. A shot refused at run time is
 * only reported, and the script goes on.
 */
#include "flow/ShotScript.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "board/Board.h"
#include "core/Enums.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/PlayScene.h"
#include "objects/BoardObject.h"
#include "platform/Scene.h"
#include "platform/SimplePool.h"
#include "shooting/Gun.h"
#include "shooting/PlayerBubble.h"

namespace hexpop {
namespace {

// Distance of the aim point from the muzzle.
constexpr float kAimPointDistance = 10.0f;
// Longest single wait the parser accepts, one hour; the bound itself is allowed.
constexpr double kMaxWaitSeconds = 3600.0;

// One leading plus is removed because from_chars does not take it. The whole text must be used up,
// so "12x" fails, and "inf" and "nan", which from_chars does read, are turned away by isfinite.
bool ParseNumber(const std::string& text, double& out) {
    std::string_view t = text;
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const char* end = t.data() + t.size();
    auto [ptr, ec] = std::from_chars(t.data(), end, out);
    return !t.empty() && ec == std::errc() && ptr == end && std::isfinite(out);
}

// Unlike ParseNumber this takes no plus sign, so "+3" fails, as does a number beyond int32_t. A
// negative number parses and is judged only when the command runs.
bool ParseInt(const std::string& text, int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Needs at least one word in w, which the caller ensures by skipping blank lines. On false,
// `error` holds the reason without its line number, and c may be partly filled.
bool ParseLine(const std::vector<std::string>& w, ShotCommand& c, std::string& error) {
    const std::string& name = w[0];
    const std::size_t args = w.size() - 1;
    auto usage = [&](const char* form) {
        error = std::string("usage: ") + form;
        return false;
    };
    if (name == "shoot" || name == "aim") {
        if (args != 1) return usage(name == "shoot" ? "shoot DEG" : "aim DEG");
        c.kind = name == "shoot" ? ShotCommand::Kind::Shoot : ShotCommand::Kind::Aim;
        // An angle that passes here can still lie outside the shooter's cone, which is checked
        // when the command runs.
        if (!ParseNumber(w[1], c.value) || std::fabs(c.value) >= 360) {
            error = "\"" + w[1] + "\" is not an angle in degrees";
            return false;
        }
        return true;
    }
    if (name == "land") {
        if (args != 2) return usage("land C R");
        c.kind = ShotCommand::Kind::Land;
        if (!ParseInt(w[1], c.column) || !ParseInt(w[2], c.row)) {
            error = "land needs a column and a row number";
            return false;
        }
        return true;
    }
    if (name == "swap") {
        if (args != 0) return usage("swap");
        c.kind = ShotCommand::Kind::Swap;
        return true;
    }
    if (name == "booster") {
        if (args != 1) return usage("booster NAME");
        c.kind = ShotCommand::Kind::Booster;
        c.booster = w[1];
        const auto type = ParseEnum<BOOSTER_TYPE>(w[1]);
        // The comparison relies on BOOST1 to BOOST4 being neighbours in the enum; a valid name
        // outside that range is refused.
        if (!type || *type < BOOSTER_TYPE::BOOST1 || *type > BOOSTER_TYPE::BOOST4) {
            error = "\"" + w[1] + "\" is no in-game booster (BOOST1 to BOOST4)";
            return false;
        }
        return true;
    }
    if (name == "wait") {
        if (args != 1) return usage("wait S");
        c.kind = ShotCommand::Kind::Wait;
        if (!ParseNumber(w[1], c.value) || c.value < 0 || c.value > kMaxWaitSeconds) {
            error = "wait needs seconds between 0 and " + std::to_string(int(kMaxWaitSeconds));
            return false;
        }
        return true;
    }
    if (name == "press") {
        if (args != 2) return usage("press POPUP CONTROL");
        c.kind = ShotCommand::Kind::Press;
        c.popup = w[1];
        c.control = w[2];
        // Only the popup name is checked now. The control is looked up at run time, and the script
        // stays on this command until it is found.
        if (!ParseEnum<PopupName>(c.popup)) {
            error = "\"" + c.popup + "\" is not a PopupName";
            return false;
        }
        return true;
    }
    error = "unknown command \"" + name + "\" (shoot, aim, land, swap, booster, wait, press)";
    return false;
}

}  // namespace

// Commands are appended to `out`, which is not cleared, so after a failure it holds those from
// before the bad line.
bool ParseShotScript(std::string_view text, std::vector<ShotCommand>& out, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // The empty test must come first, since w[0] is read after it. Skipped lines have already
        // been counted, so reported numbers match the text.
        if (w.empty() || w[0].front() == '#') continue;
        ShotCommand c;
        c.line = number;
        std::string why;
        if (!ParseLine(w, c, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(c);
    }
    return true;
}

ShotScript::ShotScript(std::vector<ShotCommand> commands, Reporter report)
    : m_Commands(std::move(commands)),
      m_Report(std::move(report)) {}

// Every condition must hold in the same frame. Target tokens are checked twice: WaitingForCollect
// compares the counts, and the pool shows token objects still active even when the counts agree.
bool ShotScript::WaitsForPlayer(const GameScene& game) {
    static const std::string tokens = GameManager::GetPoolNameByEffect(EFFECT_ID::ORDER_COLLECT);
    return game.controller->IsPlaying() && game.gun->playerBubble && !game.camera->scrolling &&
           game.board->bubbleGroup->IsRotated() && !game.uiOrder->WaitingForCollect() &&
           SimplePool::GetActiveCount(tokens) == 0 && PlayerBubble::FlyingCount() == 0 &&
           BoardObject::LeavingCount() == 0;
}

void ShotScript::Step(GameScene& game) {
    const double now = game.GetScene().Time().time;
    // Time is measured between calls. For a wait of 1 begun at 10.0, a call at 10.6 leaves 0.4 and
    // one at 11.2 leaves -0.2, so that call goes on to the next command. The overshoot is not
    // taken off a later wait.
    if (m_WaitLeft > 0) {
        m_WaitLeft -= now - m_LastTime;
        m_LastTime = now;
        if (m_WaitLeft > 0) return;
    }
    while (m_Next < m_Commands.size()) {
        const ShotCommand& c = m_Commands[m_Next];
        // A wait does not ask whether the game is ready, so one placed after a shot counts while
        // the bubble may still fly. A wait of 0 lets the next command run in the same frame.
        if (c.kind == ShotCommand::Kind::Wait) {
            ++m_Next;
            m_WaitLeft = c.value;
            m_LastTime = now;
            if (m_WaitLeft > 0) return;
            continue;
        }
        if (c.kind == ShotCommand::Kind::Press) {
            // The index moves only after a successful click, so the same press is tried again on
            // the next frame.
            if (!TryPress(c, game)) return;
            ++m_Next;
            return;
        }
        if (!WaitsForPlayer(game)) return;
        // Advancing before Run means a refused command is not tried again.
        ++m_Next;
        Run(c, game);
        // One shot per frame: the next waits for this one to resolve.
        return;
    }
}

// False means "not yet" rather than an error. The popup must be open and taking input before its
// control is looked up, and the control must be visible and interactable.
bool ShotScript::TryPress(const ShotCommand& c, GameScene& game) {
    PlayScene& scene = *game.playScene;
    const std::optional<PopupName> popup = ParseEnum<PopupName>(c.popup);
    if (!popup || !scene.IsOpen(*popup) || !scene.WaitsForInput()) return false;
    UIControl* control = scene.FindControl(*popup, c.control);
    if (!control || !control->ActiveInHierarchy() || !control->m_Interactable) return false;
    control->Click();
    return true;
}

void ShotScript::Refuse(const ShotCommand& c, const std::string& why) {
    if (m_Report) m_Report("script line " + std::to_string(c.line) + ": " + why);
}

// Relies on Step having checked WaitsForPlayer: the loaded bubble is used below without a null
// test.
void ShotScript::Run(const ShotCommand& c, GameScene& game) {
    Gun& gun = *game.gun;
    if (c.kind == ShotCommand::Kind::Swap) {
        gun.OnSwap();
        return;
    }
    if (c.kind == ShotCommand::Kind::Booster) {
        // The bar's button, as a finger clicks it.
        if (UIControl* button = game.playScene->FindControl(PopupName::PopupIngame, c.booster)) button->Click();
        return;
    }
    if (c.kind == ShotCommand::Kind::Land) {
        Board& board = *game.board;
        Tile* tile = board.TryAt(c.column, c.row);
        // The null test must precede IsOccupied, which needs a tile. Even rows are one cell
        // shorter: with a boardWidth of 11 they take columns up to 9, odd rows up to 10.
        if (!tile || c.column >= board.boardWidth || c.row > board.boardHeightAvailable ||
            (c.row % 2 == 0 && c.column == board.boardWidth - 1) || board.IsOccupied(*tile)) {
            Refuse(c, "cell (" + std::to_string(c.column) + ", " + std::to_string(c.row) + ") is no landing cell");
            return;
        }
        PlayerBubble* bubble = gun.playerBubble;
        const Vec3 muzzle = gun.anchorDots->Position();
        // The path is written directly instead of being aimed: one straight segment at the
        // muzzle's depth. Neither the cone nor bubbles in between are looked at here.
        gun.castList = {muzzle, Vec3{tile->Position, muzzle.z}};
        gun.castLength = Distance(muzzle.xy(), tile->Position);
        bubble->snapTile = tile;
        gun.Fire();
        // Firing hides the preview; the shot keeps the chosen cell.
        bubble->snapTile = tile;
        return;
    }
    const float degrees = static_cast<float>(c.value);
    // An angle of 0 aims 10 units straight up; 30 gives an offset of about (-5, 8.66) from the
    // muzzle.
    const Vec2 target = gun.anchorDots->Position().xy() + Rotate(Vec2{0, 1}, degrees) * kAimPointDistance;
    // Taken as written: 359.999 is not -0.001.
    const bool inCone = std::abs(c.value) < Gun::AIM_LIMIT;
    // The tutorial is put away even when the aim is refused below.
    if (gun.shootTutorial) gun.shootTutorial->SetActive(false);
    if (inCone) {
        gun.looking = true;
        gun.LookingTarget(target);
    }
    // An angle equal to the limit is already outside. IsLooking is asked after LookingTarget, so
    // an aim that did not hold there is refused too.
    if (!inCone || !gun.IsLooking()) {
        Refuse(c, "the aim is outside the shooter's cone of ±" + std::to_string(int(Gun::AIM_LIMIT)) + "°");
        return;
    }
    if (c.kind == ShotCommand::Kind::Shoot) gun.Fire();
}

}  // namespace hexpop
