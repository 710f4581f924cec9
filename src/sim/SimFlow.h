// The sim's commands for the game around a level: `set` (a settings entry
// before start), `clock` (the wall clock, advancing with game time from
// then on), `ads none|ready` (the offline or the house provider), `start`
// (scene start, profile load, the first screen), `tap BUTTON` (a generic
// button of the popup on top, hit-tested at its centre like a finger),
// `press POPUP CONTROL [ARG]` (a control of an open popup by its operation
// name) and `back` (the back key). The commands that wait run the game until
// it waits for input again (PlayScene::WaitsForInput and, while a level is
// on screen, the level's own rule), at most MAX_RUN_SECONDS of game time.
//
// `select N` offers level N as a tap on the map does.
//
// From `start` on every state reply also holds `screen`, `popups` (the
// canvas's open list), `profile` (every PlayerInfo field by name, with
// `lives` and `lives_text`) and, while the result popup is shown, `result`
// (win, stars, score, crown); the events gain `coins` (each change of the
// player's coins, reported in the frame it happens) and `banner`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"
#include "platform/WallClock.h"
#include "sim/SimJson.h"
#include "ui/HouseAds.h"

namespace hexpop {

class GameScene;
class GameServices;
class HeadlessBackend;
class Node;
class ProgressMap;
class SettingsStore;
class SimEvents;

class SimFlow {
public:
    static constexpr double MAX_RUN_SECONDS = 60.0;

    struct Parts {
        HeadlessBackend& backend;
        GameScene& game;
        SettingsStore& store;
        ManualWallClock& clock;
        GameServices& services;
        SimEvents& events;
        // The level's own "waits for the player" rule (a shot resolved).
        std::function<bool()> levelWaits;
    };

    explicit SimFlow(Parts parts);
    ~SimFlow();

    bool Started() const { return m_Started; }

    // Each returns the reply's error text, or empty when the command ran.
    // `rawLine` is the whole command line (a quoted value is text).
    std::string Set(std::string_view rawLine);
    std::string Clock(std::string_view text);
    std::string Ads(std::string_view mode);
    std::string Start();
    std::string Tap(std::string_view buttonName);
    std::string Press(const std::vector<std::string>& words);
    std::string Back();
    // Taps level `level` on the map (closing the level-info popup over it
    // first, scrolling the map to the level); a level without a button
    // (outside 1..MAX_LEVEL), or any level before the map exists, is
    // offered as the map would offer it.
    std::string Select(std::string_view level);
    // Taps a pre-game booster button (PREBOOST1..3) of the level-info popup.
    std::string BoosterEquip(std::string_view name);

    // Runs the game until it waits for input again (at most
    // MAX_RUN_SECONDS).
    void RunUntilSettled();
    // Adds screen, popups and profile to a state reply once started.
    void AddState(SimJson& state) const;
    RecordingDevice& Device() { return m_Device; }

    // The game waits for input (see above).
    bool Settled() const;

private:
    std::string TapLevel(ProgressMap& map, int32_t level);
    std::string NotStarted(std::string_view command) const;
    void Touch(Vec2 pixels);

    Parts m_Parts;
    RecordingDevice m_Device;
    HouseAds m_HouseAds;
    std::unique_ptr<Node> m_Ticker;
    bool m_Started = false;
};

}  // namespace hexpop
