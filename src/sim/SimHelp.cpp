/*
 * Keeps the wording of the program's help in two constant tables and builds the printed text from
 * them. SimHelpText() sets fixed paragraphs around the two lists, which AddEntries() aligns, while
 * the other two functions hand out the same tables so that a caller can go through the rows.
 */
#include "sim/SimHelp.h"

#include <algorithm>
#include <cstring>

namespace hexpop {
namespace {

// Rows are printed in this order. Limits named in the texts are plain words and do not follow the
// code that enforces them: the PREBOOST1..3 of booster-equip, for one, is checked in
// SimFlow::BoosterEquip, so a change there needs a change here.
constexpr SimHelpEntry kCommands[] = {
    {"load N [BOOSTER...]", "start level N of the bundle (pre-game boosters PREBOOST1..3); run until play begins"},
    {"load-file PATH [BOOSTER...]", "the same with a level text, played as level 100; lists the checks' warnings"},
    {"state", "answer the state; nothing changes"},
    {"aim DEG", "aim at DEG degrees (0 straight up, positive to the left) without firing"},
    {"aim-at X Y", "aim at world point (X, Y) without firing"},
    {"shoot DEG", "aim at DEG degrees and fire; run until the shot is over"},
    {"shoot-at X Y", "aim at world point (X, Y) and fire; run until the shot is over"},
    {"land C R", "fire the loaded bubble straight onto cell (C, R); run until the shot is over"},
    {"swap", "swap the loaded bubble with the next one"},
    {"booster NAME", "tap the in-game booster BOOST1..BOOST4: load, switch or unload its shot"},
    {"wait S", "run S seconds of game time (0 to 3600)"},
    {"seed N", "reseed the game's random source with N"},
    {"set KEY VALUE", "before start: store a settings entry (a whole number, or a text in double quotes)"},
    {"clock ISO8601", "set the wall clock (UTC, e.g. 2026-05-01T08:00:00Z); it then runs with game time"},
    {"ads none|ready", "no ad ever loads, or the house provider: an interstitial and a video always ready"},
    {"start", "start the game as a player launches it (a first run: level 1; else the offered level)"},
    {"tap BUTTON", "click the generic button BUTTON (a ButtonName) of the popup on top, at its centre"},
    {"press POPUP CONTROL [ARG]", "use the control CONTROL (operation name) of the open popup POPUP"},
    {"back", "the device's back key; run until the game waits for input"},
    {"select N", "tap level N on the map: its level-info popup (coming-soon past the last level)"},
    {"booster-equip NAME", "tap the pre-game booster PREBOOST1..3 on the level-info popup"},
    {"scroll DY", "drag the shown map by DY pixels (positive towards higher levels) and let it settle"},
};

// The usage line in SimHelpText() spells the options out by hand, so a new row here does not
// appear there by itself.
constexpr SimHelpEntry kOptions[] = {
    {"--bundle PATH", "level bundle to load levels from (default below)"},
    {"--seed N", "seed of the random source (default 1)"},
    {"--screen WxH", "screen size in pixels for the screen fit (default 1080x1920)"},
    {"--frame SECONDS", "game time of one frame, 0.001 to 1 (default 1/60)"},
    {"--settings PATH", "SQLite settings file the game keeps (default: a fresh store, discarded)"},
    {"--help, -h", "print this text and exit"},
};

// The first pass finds the longest form, the second pads each row to it plus two blanks. Among the
// options the longest has 15 characters, so "--seed N" with 8 gets 9 blanks. The subtraction
// cannot wrap below zero, as no form is longer than the width. Each call measures its own list, so
// the two lists may start their texts in different columns.
void AddEntries(std::string& out, std::span<const SimHelpEntry> entries) {
    std::size_t width = 0;
    for (const SimHelpEntry& e : entries) width = std::max(width, std::strlen(e.form));
    for (const SimHelpEntry& e : entries) {
        out += "  ";
        out += e.form;
        out.append(width + 2 - std::strlen(e.form), ' ');
        out += e.what;
        out += '\n';
    }
}

}  // namespace

// The spans view static arrays and stay valid for the whole run.
std::span<const SimHelpEntry> SimCommandHelp() { return kCommands; }
std::span<const SimHelpEntry> SimOptionHelp() { return kOptions; }

std::string SimHelpText(const std::string& defaultBundle) {
    std::string out =
        "usage: hexpop-sim [--bundle PATH] [--seed N] [--screen WxH] [--frame SECONDS] [--settings PATH]\n"
        "Plays the game headless: reads one command per line on standard input and\n"
        "answers each with one line of JSON on standard output (see docs/sim.md).\n"
        "\nOptions:\n";
    AddEntries(out, kOptions);
    out += "Without --bundle: " + defaultBundle + "\n\nCommands:\n";
    AddEntries(out, kCommands);
    out +=
        "Blank lines and lines starting with # get no reply; a word in double\n"
        "quotes may hold spaces. An error is {\"ok\":false,\"error\":...}; the\n"
        "session goes on. End of input ends the program with status 0.\n";
    return out;
}

}  // namespace hexpop
