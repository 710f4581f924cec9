/*
 * Plays the game from outside and turns each command into an error text, empty on success. A
 * command checks its preconditions, feeds input or calls a control, then runs backend frames until
 * Settled() holds or the time limit is reached. Start() loads what Set() stored, so Set() is
 * refused afterwards and the commands that act on the running game are refused before; Clock() and
 * Ads() work at either time. A ticker node in the backend's scene works from the same clock and
 * profile as these commands and feeds the event record.
 */
#include "sim/SimFlow.h"

#include <charconv>
#include <chrono>
#include <cstring>

#include "core/GlobalConfig.h"
#include "flow/GameScene.h"
#include "flow/GameServices.h"
#include "flow/popups/PopupResult.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/ProgressMap.h"
#include "progress/UtcTimeText.h"
#include "sim/SimEvents.h"
#include "ui/UIButton.h"
#include "ui/UIPopup.h"

namespace hexpop {
namespace {

// Runs last in every frame: moves the wall clock on with game time (once
// the clock was set or the game started) and reports each change of the
// player's coins.
class FlowTicker final : public Node {
public:
    FlowTicker(Scene& scene, ManualWallClock& clock, const PlayerInfo& profile, SimEvents& events)
        : Node(scene, "SimFlowTicker"),
          m_Clock(clock),
          m_Profile(profile),
          m_Events(events),
          m_Gold(profile.m_Gold) {}

    void Update(float deltaTime) override {
        if (m_ClockRuns) m_Clock.Advance(std::chrono::duration<double>(deltaTime));
        if (m_WatchCoins) TellCoins();
    }
    // Compares with the last amount seen, so several changes within one frame come out as their
    // net: 100 to 70 to 120 is told as 20, and a change undone in the same frame is not told.
    void TellCoins() {
        if (m_Profile.m_Gold != m_Gold) m_Events.OnCoins(m_Profile.m_Gold - m_Gold);
        m_Gold = m_Profile.m_Gold;
    }

    bool m_ClockRuns = false;
    bool m_WatchCoins = false;

private:
    ManualWallClock& m_Clock;
    const PlayerInfo& m_Profile;
    SimEvents& m_Events;
    int32_t m_Gold;
};

// from_chars takes no leading plus, so one is removed first: +5 reads as 5. The whole text must be
// used up and fit int32_t. After a false return the output may already be written (12 for 12x), so
// test the result first.
bool ParseInt(std::string_view text, int32_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The cast holds because the constructor puts a FlowTicker into m_Ticker and nothing replaces it.
FlowTicker& Ticker(Node& node) { return static_cast<FlowTicker&>(node); }

}  // namespace

SimFlow::SimFlow(Parts parts) : m_Parts(std::move(parts)) {
    GameManager& manager = m_Parts.game.manager;
    m_Ticker =
        std::make_unique<FlowTicker>(m_Parts.backend.GetScene(), m_Parts.clock, manager.m_PlayerInfo, m_Parts.events);
    m_Parts.game.playScene->m_Device = &m_Device;
}

// The body runs before the members are destroyed, so the services and the play scene let go of
// m_HouseAds and m_Device while both still exist.
SimFlow::~SimFlow() {
    m_Parts.services.SetAds(nullptr);
    m_Parts.game.playScene->m_Device = nullptr;
}

std::string SimFlow::NotStarted(std::string_view command) const {
    return std::string(command) + ": the game has not started (send start first)";
}

std::string SimFlow::Set(std::string_view rawLine) {
    if (m_Started) return "set: settings can only be written before start";
    std::string_view rest = rawLine.substr(3);
    const auto skipBlanks = [&] {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    };
    skipBlanks();
    const std::size_t keyEnd = rest.find_first_of(" \t");
    if (rest.empty() || keyEnd == std::string_view::npos) return "usage: set KEY VALUE";
    const std::string key(rest.substr(0, keyEnd));
    rest.remove_prefix(keyEnd);
    skipBlanks();
    // The value runs to the end of the line, so a text may hold blanks and inner quotes are kept.
    // A quoted "5" is stored as text, a bare 5 as an integer; a bare 5 with a blank after it is
    // refused.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
        m_Parts.store.SetString(key, std::string(rest.substr(1, rest.size() - 2)));
        return {};
    }
    int32_t value = 0;
    if (!ParseInt(rest, value)) return "set: " + Quoted(rest) + " is neither a whole number nor a quoted text";
    m_Parts.store.SetInt(key, value);
    return {};
}

std::string SimFlow::Clock(std::string_view text) {
    const std::optional<WallTime> t = ParseUtcTime(text);
    if (!t) return "clock: " + Quoted(text) + " is not a UTC time like 2026-05-01T08:00:00Z";
    m_Parts.clock.Set(*t);
    // From here on each frame moves the clock, even before start.
    Ticker(*m_Ticker).m_ClockRuns = true;
    return {};
}

std::string SimFlow::Ads(std::string_view mode) {
    if (mode != "none" && mode != "ready") return "usage: ads none|ready";
    m_Parts.services.SetAds(mode == "ready" ? &m_HouseAds : nullptr);
    m_Parts.game.playScene->InstallRewardHandler();
    return {};
}

std::string SimFlow::Start() {
    if (m_Started) return "start: the game has already started";
    m_Started = true;
    GameManager& manager = m_Parts.game.manager;
    // What `set` wrote is read as a launch of the game would read it.
    manager.m_LifeRefillCounter.Load();
    manager.m_PlayerInfo.Load();
    FlowTicker& ticker = Ticker(*m_Ticker);
    ticker.m_ClockRuns = true;
    // Told here and not in the first frame, so the event comes before those of the scene start. A
    // profile that held 0 coins at construction and loads 250 gives one change of 250.
    ticker.TellCoins();
    ticker.m_WatchCoins = true;
    m_Parts.game.playScene->SceneStart();
    RunUntilSettled();
    return {};
}

std::string SimFlow::Tap(std::string_view buttonName) {
    if (!m_Started) return NotStarted("tap");
    const auto name = ParseEnum<ButtonName>(buttonName);
    if (!name) return "tap: " + Quoted(buttonName) + " is not a ButtonName";
    PlayScene& scene = *m_Parts.game.playScene;
    UIPopup* top = scene.TopPopup();
    UIControl* button = top ? scene.FindControl(top->m_PopUpName, buttonName) : nullptr;
    if (!button || !button->ActiveInHierarchy() || !dynamic_cast<UIButton*>(button)) {
        return "tap: no " + std::string(buttonName) + " on the popup on top (" + scene.DescribeOpenControls() + ")";
    }
    // Goes through the input and not through Click(), so the game's own hit test decides what the
    // finger meets.
    Touch(scene.BoxOf(*button).Centre());
    RunUntilSettled();
    return {};
}

// Calls the control directly, without a finger, so the popup need not be on top; it must be open,
// and the control active and interactable. w[0] is the command word itself.
std::string SimFlow::Press(const std::vector<std::string>& w) {
    if (!m_Started) return NotStarted("press");
    if (w.size() < 3 || w.size() > 4) return "usage: press POPUP CONTROL [ARG]";
    PlayScene& scene = *m_Parts.game.playScene;
    const auto popup = ParseEnum<PopupName>(w[1]);
    UIControl* control = popup && scene.IsOpen(*popup) ? scene.FindControl(*popup, w[2]) : nullptr;
    if (!control || !control->ActiveInHierarchy() || !control->m_Interactable) {
        const std::string what = !popup                  ? Quoted(w[1]) + " is not a PopupName"
                                 : !scene.IsOpen(*popup) ? w[1] + " is not open"
                                 : control               ? w[1] + " " + w[2] + " cannot be used now"
                                                         : w[1] + " has no control " + Quoted(w[2]);
        return "press: " + what + " (" + scene.DescribeOpenControls() + ")";
    }
    control->Click(w.size() == 4 ? std::string_view(w[3]) : std::string_view());
    RunUntilSettled();
    return {};
}

std::string SimFlow::Back() {
    if (!m_Started) return NotStarted("back");
    InputState back;
    back.backPressed = true;
    // The key is down for one frame; left set, the frames of the settling run would read it as
    // pressed again.
    m_Parts.game.input = back;
    m_Parts.backend.RunFrames(1);
    m_Parts.game.input = InputState{};
    RunUntilSettled();
    return {};
}

std::string SimFlow::Select(std::string_view level) {
    if (!m_Started) return NotStarted("select");
    int32_t number = 0;
    if (!ParseInt(level, number)) return "select: " + Quoted(level) + " is not a level number";
    PlayScene& scene = *m_Parts.game.playScene;
    ProgressMap* map = scene.progressMap;
    // No button stands for a level outside the map: offered as the map
    // would offer it.
    if (!map || number < 1 || number > GlobalConfig::MAX_LEVEL) {
        scene.OnSelectLevel(number);
        RunUntilSettled();
        return {};
    }
    return TapLevel(*map, number);
}

// The level-info popup over the map is closed first, as a player would;
// then the map is scrolled to the level and its button tapped.
std::string SimFlow::TapLevel(ProgressMap& map, int32_t level) {
    PlayScene& scene = *m_Parts.game.playScene;
    if (scene.GetScreen() != PlayScene::Screen::Map) return "select: the map is not shown";
    // The map itself counts as one open entry, so two means the map with just the level-info popup
    // on it. With more open nothing is closed here and the next check refuses.
    if (scene.IsOpen(PopupName::PopupLevelInfo) && scene.OpenCount() == 2) {
        scene.HidePopup(PopupName::PopupLevelInfo);
        RunUntilSettled();
    }
    if (scene.OpenCount() != 1) return "select: a popup lies over the map (" + scene.DescribeOpenControls() + ")";
    if (level > scene.Manager().m_PlayerInfo.m_CurrentLevel)
        return "select: level " + std::to_string(level) + " is locked";
    const Vec2 at = ProgressMap::LevelPosition(level);
    map.ScrollBy((at.y - map.CameraHeight()) * map.PixelsPerUnit());
    RunUntilSettled();
    if (!map.GetLevelButton(level)) return "select: level " + std::to_string(level) + " is not on the map";
    const float ppu = map.PixelsPerUnit();
    // Uses the height at which the camera came to rest, which may differ from the level's. World x
    // 0 is the middle of the screen and pixel y grows downwards: at 1080x1920 and 100 pixels per
    // unit, a level at x -1.5, 1 unit above the camera, lies at (390, 860).
    const Vec2 pixels{map.m_ScreenWidth * 0.5f + at.x * ppu,
                      map.m_ScreenHeight * 0.5f - (at.y - map.CameraHeight()) * ppu};
    Touch(pixels);
    RunUntilSettled();
    // The tap returns no result of its own, so success is read from the popup it opened.
    if (!scene.IsOpen(PopupName::PopupLevelInfo) && !scene.IsOpen(PopupName::PopupComingSoon))
        return "select: the tap on level " + std::to_string(level) + " selected nothing";
    return {};
}

std::string SimFlow::BoosterEquip(std::string_view name) {
    if (!m_Started) return NotStarted("booster-equip");
    const auto type = ParseEnum<BOOSTER_TYPE>(name);
    if (!type ||
        (*type != BOOSTER_TYPE::PREBOOST1 && *type != BOOSTER_TYPE::PREBOOST2 && *type != BOOSTER_TYPE::PREBOOST3))
        return "booster-equip: " + Quoted(name) + " is not a pre-game booster (PREBOOST1 to PREBOOST3)";
    const std::string error = Press({"press", "PopupLevelInfo", std::string(name)});
    return error.empty() ? error : "booster-equip: " + error;
}

// A finger down for one frame at `pixels` (y down) and lifted the next.
void SimFlow::Touch(Vec2 pixels) {
    InputState touch;
    // InputState counts y from the bottom: pixel y 860 on a screen 1920 high becomes 1060.
    touch.screenPosition = {pixels.x, m_Parts.game.playScene->Layout().ScreenHeight() - pixels.y};
    touch.phase = TouchPhase::Began;
    m_Parts.game.input = touch;
    m_Parts.backend.RunFrames(1);
    touch.phase = TouchPhase::Ended;
    m_Parts.game.input = touch;
    m_Parts.backend.RunFrames(1);
    m_Parts.game.input = InputState{};
}

// The order of the tests matters. Screens other than the level need no level rule, and a start
// problem or the result popup must be caught before the outcome test, which would otherwise keep
// the run going to its time limit. A decided outcome without its result popup means that the game
// is still on its way there.
bool SimFlow::Settled() const {
    const GameScene& game = m_Parts.game;
    const PlayScene& scene = *game.playScene;
    if (!scene.WaitsForInput()) return false;
    if (std::strcmp(scene.CurrentScreen(), "level") != 0) return true;
    // A popup over the level that waits for a touch (a tutorial, the pause).
    const UIPopup* top = scene.TopPopup();
    if (top && top->m_PopUpName != PopupName::PopupIngame && top->m_PopUpName != PopupName::PopupPreplay) return true;
    const LevelController& level = *game.controller;
    if (!level.StartProblem().empty() || scene.IsOpen(PopupName::PopupResult)) return true;
    // A booster shot still loading or unloading.
    if (game.boosters && game.boosters->IsEquipping()) return false;
    if (level.GetOutcome() != LevelController::Outcome::Playing) return false;
    return level.IsPlaying() && m_Parts.levelWaits();
}

// Reaching the limit is not reported, so an empty reply from a command does not prove that the
// game settled.
void SimFlow::RunUntilSettled() {
    m_Parts.backend.RunUntil([this] { return Settled(); }, MAX_RUN_SECONDS);
}

void SimFlow::AddState(SimJson& state) const {
    if (!m_Started) return;
    const GameScene& game = m_Parts.game;
    const PlayScene& scene = *game.playScene;
    state["screen"] = scene.CurrentScreen();
    SimJson popups = SimJson::array();
    for (const UIPopup* p : scene.OpenPopups()) popups.push_back(EnumName(p->m_PopUpName));
    state["popups"] = std::move(popups);
    // Parsed with exceptions off: unreadable text gives a discarded value, which the next line
    // replaces by an empty object so that the lives can still be added.
    SimJson profile = SimJson::parse(game.manager.m_PlayerInfo.ToUserData().ToJsonString(), nullptr, false);
    if (!profile.is_object()) profile = SimJson::object();
    profile["lives"] = game.manager.GetCurrentLife();
    profile["lives_text"] = game.manager.GetTimeToNextAddLife();
    // Replaces the whole profile, so SimJourney::AddState, which adds fields to it, has to run
    // after this.
    state["profile"] = std::move(profile);
    if (!scene.IsOpen(PopupName::PopupResult)) return;
    const PopupResult& result = scene.Result();
    SimJson r = SimJson::object();
    r["win"] = result.IsWin();
    r["stars"] = result.Stars();
    r["score"] = result.Score();
    r["crown"] = result.Crown();
    state["result"] = std::move(r);
}

}  // namespace hexpop
