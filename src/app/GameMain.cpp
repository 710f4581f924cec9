// hexpop: the game. Opens a window and starts the game as a player gets
// it: a first run goes straight into level 1, later runs offer the highest
// unlocked level on the home screen, the level map (wheel, drag, arrow and
// page keys scroll it, Home returns to the player's level, a click on an
// unlocked level offers it). Played with the mouse (or a finger):
// aim with the dotted preview, release to fire, click the swap zone to swap;
// the popups' buttons take their clicks first and Esc is the back key
// (pause, settings, close). With --screenshot it runs a fixed number of
// frames without a player and writes a PNG of the window.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "flow/CharacterManager.h"
#include "platform/desktop/DataPaths.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/sdl/SdlGame.h"

namespace {

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: hexpop [--level N] [--bundle PATH] [--settings PATH] [--colour-blind]\n"
                 "              [--screenshot FILE --frames N] [--script FILE] [--size WxH] [--seed N] [--debug]\n"
                 "              [--home | --map] [--play] [--popup NAME] [--character NAME]\n"
                 "  --level         offer level N (its level-info popup) instead of the highest unlocked one\n"
                 "  --home, --map   start on the bare level map (nothing offered over it)\n"
                 "  --play          press Play on the offered level\n"
                 "  --popup         open this popup after start (e.g. PopupSetting, PopupPause)\n"
                 "  --character     the character beside the shooter: DOROTHY (default), LION, SCARE_CROW,\n"
                 "                  TIN_MAN or WIZARD\n"
                 "  --bundle        level bundle (default %s)\n"
                 "  --settings      settings file (default %s)\n"
                 "  --colour-blind  mark each bubble colour with a symbol (kept in the\n"
                 "                  settings; the C key switches it on and off)\n"
                 "  --screenshot    run without a player and write a PNG of the window after the frames\n"
                 "  --frames        frames of 1/60 s to run for the screenshot (default 120)\n"
                 "  --script        commands to replay: shoot DEG, aim DEG, land C R, swap, booster NAME,\n"
                 "                  wait S, press POPUP CONTROL\n"
                 "  --size          window size in points (default: 9:16 at 90%% of the display height)\n"
                 "  --seed          random seed (default: 1 for screenshots, else the clock)\n"
                 "  --debug         write the debug log and timings to standard error\n",
                 hexpop::DefaultBundlePath().c_str(), hexpop::SqliteSettingsStore::DefaultPath().c_str());
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseWhole(text.substr(0, x), width) &&
           ParseWhole(text.substr(x + 1), height) && width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

// False (with a message) for a bad option; `help` for --help.
bool ParseOptions(int argc, char** argv, hexpop::SdlGameOptions& o, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            help = true;
            return true;
        }
        if (a == "--colour-blind" || a == "--color-blind") {
            o.colourBlind = true;
            continue;
        }
        if (a == "--debug") {
            o.debug = true;
            continue;
        }
        if (a == "--home" || a == "--map") {
            o.home = true;
            continue;
        }
        if (a == "--play") {
            o.play = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "hexpop: %s needs a value\n", argv[i]);
            return false;
        }
        const std::string_view v = argv[++i];
        bool ok = true;
        if (a == "--level") ok = ParseWhole(v, o.level) && o.level > 0;
        else if (a == "--bundle") o.bundle = v;
        else if (a == "--settings") o.settings = v;
        else if (a == "--screenshot") o.screenshot = v;
        else if (a == "--frames") ok = ParseWhole(v, o.frames) && o.frames > 0;
        else if (a == "--script") o.script = v;
        else if (a == "--size") ok = ParseSize(v, o.width, o.height);
        else if (a == "--seed") ok = ParseWhole(v, o.seed.emplace());
        else if (a == "--popup") o.popup = v;
        else if (a == "--character") {
            o.character = v;
            ok = hexpop::ParseEnum<hexpop::CHARACTER_TYPE>(v).has_value();
        } else {
            std::fprintf(stderr, "hexpop: unknown option %s\n", argv[i - 1]);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "hexpop: %s: bad value \"%s\"\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    hexpop::SdlGameOptions options;
    options.started = std::chrono::steady_clock::now();
    hexpop::SqliteSettingsStore::SizeForSmallStores();
    bool help = false;
    if (!ParseOptions(argc, argv, options, help) || help) {
        Usage(help ? stdout : stderr);
        return help ? 0 : 2;
    }
    return hexpop::RunSdlGame(options);
}
