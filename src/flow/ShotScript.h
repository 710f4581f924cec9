// Shot commands replayed into a running game, for screenshots and checks:
// the commands of the sim's line protocol that a player could give, one per
// line: "shoot DEG" (aim at DEG degrees from straight up, positive to the
// left, and fire), "aim DEG" (aim and hold, so the preview stays shown),
// "land C R" (fire straight into cell (C, R)), "swap", "booster NAME" (tap
// the in-game bar's button BOOST1..BOOST4), "wait S" (S seconds of game
// time), "press POPUP CONTROL" (click a control of an open popup by its
// operation name, e.g. "press PopupResult OnNext"). Blank lines and lines
// starting with '#' are skipped.
//
// A shot runs once the game waits for the player (the level plays, the
// loaded bubble is in place and nothing of the last shot still moves); a
// press once its control is on screen and the popups wait for input;
// "wait" runs at once. A command the game refuses (an aim outside the cone,
// an occupied cell) is reported and skipped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop {

class GameScene;

struct ShotCommand {
    enum class Kind { Shoot, Aim, Land, Swap, Booster, Wait, Press };
    Kind kind = Kind::Wait;
    double value = 0;  // degrees or seconds
    int32_t column = 0, row = 0;
    std::string booster;         // the button of "booster"
    std::string popup, control;  // Press
    int line = 0;
};

// Parses a whole script; false with "line N: ..." in `error` at the first
// bad line.
bool ParseShotScript(std::string_view text, std::vector<ShotCommand>& out, std::string& error);

class ShotScript {
public:
    using Reporter = std::function<void(const std::string&)>;

    ShotScript(std::vector<ShotCommand> commands, Reporter report);

    // Once per frame, before the frame runs.
    void Step(GameScene& game);
    bool Done() const { return m_Next >= m_Commands.size() && m_WaitLeft <= 0; }

    // The game waits for the player's next shot.
    static bool WaitsForPlayer(const GameScene& game);

private:
    void Run(const ShotCommand& c, GameScene& game);
    // Clicks the control of a Press once it can be; false while it waits.
    static bool TryPress(const ShotCommand& c, GameScene& game);
    void Refuse(const ShotCommand& c, const std::string& why);

    std::vector<ShotCommand> m_Commands;
    Reporter m_Report;
    std::size_t m_Next = 0;
    double m_WaitLeft = 0;
    double m_LastTime = -1;
};

}  // namespace hexpop
