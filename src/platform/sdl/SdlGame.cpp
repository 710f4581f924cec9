#include "platform/sdl/SdlGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <future>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "assets/art/PngWriter.h"
#include "board/Board.h"
#include "core/AllocationCounter.h"
#include "core/DebugLog.h"
#include "core/EventManager.h"
#include "core/GlobalConfig.h"
#include "core/Random.h"
#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/GameServices.h"
#include "flow/GameSession.h"
#include "flow/ShotScript.h"
#include "flow/popups/PopupLevelInfo.h"
#include "level/LevelLayout.h"
#include "level/LevelLibrary.h"
#include "platform/FrameLoop.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Scene.h"
#include "platform/WallClock.h"
#include "platform/desktop/DataPaths.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/desktop/ZipLevelBundle.h"
#include "platform/sdl/ArtLibrary.h"
#include "platform/sdl/LevelArt.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SurfacePresenter.h"
#include "progress/KeyString.h"
#include "progress/ProgressMap.h"
#include "ui/PopupSetting.h"
#include "ui/SaveNotice.h"
#include "ui/SoundManager.h"
#include "ui/UIPopup.h"
#include "view/MapView.h"
#include "view/SceneView.h"

namespace hexpop {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// CPU time of the calling thread (the game's own work, not the audio
// thread's or the X server's).
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
constexpr int kIdleWaitMs = 16;
// A game that drew nothing new in a frame, with nothing animating, sleeps
// until input or its next timed wait is due, at most kLongestSleepMs.
constexpr int kQuietFramesBeforeSleep = 1;
constexpr int kLongestSleepMs = 1000;
// Only the menu bar's lives countdown follows the wall clock: without the
// bar the game sleeps longer.
constexpr int kLongestSleepWithoutBarMs = 5000;
// A still map has nothing that moves by itself: it waits longer for input.
constexpr int kMapIdleWaitMs = 250;
// A drawn frame of a popup animation over this CPU time is reported under
// --debug (seconds; three quarters of a 60 Hz frame).
constexpr double kSlowPopupFrame = 0.0125;
// The colour-blind switch in the settings store (1 on, 0 off).
constexpr const char* kColourBlindKey = PopupSetting::KEY_COLOUR_BLIND;

double MillisecondsSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double SteadySeconds() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

// The settings file, or an empty store in memory when the file cannot be
// read at all (`problem` then says why).
std::unique_ptr<SettingsStore> OpenStore(const std::string& path, std::string& problem) {
    if (auto store = SqliteSettingsStore::Open(path, &problem)) return store;
    std::fprintf(stderr, "hexpop: settings unavailable (%s); progress of this run will not be kept\n", problem.c_str());
    return std::make_unique<MemorySettingsStore>();
}

// The files a game starts from, and the milliseconds since `started` at
// which each was open (for --debug).
struct StartFiles {
    std::unique_ptr<LevelBundle> bundle;
    std::string bundleError;
    std::unique_ptr<SettingsStore> store;
    std::string storeProblem;
    double bundleMs = 0, storeMs = 0;
};

StartFiles OpenFiles(const std::string& bundlePath, const std::string& storePath, Clock::time_point started) {
    StartFiles f;
    f.bundle = ZipLevelBundle::Open(bundlePath, &f.bundleError);
    f.bundleMs = MillisecondsSince(started);
    if (!f.bundle) return f;
    f.store = OpenStore(storePath, f.storeProblem);
    f.storeMs = MillisecondsSince(started);
    return f;
}

bool ReadScript(const std::string& path, std::vector<ShotCommand>& commands) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "hexpop: cannot read the script %s\n", path.c_str());
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string error;
    if (!ParseShotScript(text.str(), commands, error)) {
        std::fprintf(stderr, "hexpop: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Heap allocations of the game's thread per frame (malloc and every new),
// counted after start-up, for --debug.
class FrameAllocations {
public:
    void BeginFrame() { m_Start = ThreadAllocationCount(); }
    // `counted`: start-up is over.
    void EndFrame(bool counted) {
        if (!counted) return;
        const uint64_t n = ThreadAllocationCount() - m_Start;
        m_Total += n;
        m_Worst = std::max(m_Worst, n);
        m_FramesAllocating += n > 0 ? 1 : 0;
        ++m_Frames;
    }
    void Report() const {
        std::fprintf(stderr,
                     "hexpop: game-thread allocations after the first frame (%s): %.2f per frame run, %llu in all, "
                     "%llu frames of %llu allocated, %llu at most\n",
                     CountsMalloc() ? "malloc and new" : "new", m_Frames ? double(m_Total) / double(m_Frames) : 0.0,
                     static_cast<unsigned long long>(m_Total), static_cast<unsigned long long>(m_FramesAllocating),
                     static_cast<unsigned long long>(m_Frames), static_cast<unsigned long long>(m_Worst));
    }

private:
    uint64_t m_Start = 0, m_Total = 0, m_Worst = 0, m_Frames = 0, m_FramesAllocating = 0;
};

// Everything a running game holds; members are torn down in the reverse
// order of their declaration (see the destructor), the session's hooks
// after the game and before the scene.
class Session {
public:
    Session(const SdlGameOptions& options, std::unique_ptr<SettingsStore> store, std::unique_ptr<LevelBundle> bundle,
            std::unique_ptr<SdlWindow> window);
    ~Session();

    bool Launch();
    // Scene start and the first screen.
    // Opens `popup` (a PopupName) when it names one; false for a bad name.
    // Opens `popup` (a PopupName) now, or as soon as it may open.
    bool OpenPopup(const std::string& popup);
    // Shows why progress cannot be saved this run (the settings file could
    // not be opened).
    void TellSaveProblem(const std::string& problem) { m_SaveNotice.Tell(problem, SteadySeconds()); }
    int Run(std::unique_ptr<ShotScript> script);

private:
    // The home screen, the level map, is what the player sees.
    bool OnMap() const { return m_Map && m_Game->playScene->GetScreen() == PlayScene::Screen::Map; }
    // The map follows the window's size; the first time it shows, every
    // landscape's pictures are painted.
    void FollowMap();
    void BuildFrame();
    bool Screenshots() const { return !m_Options.screenshot.empty(); }
    void OpenPendingPopup();
    void PressPlay();
    void ReadEvents(int waitMs);
    // How long the loop may wait for events before its next frame: 0 while
    // it draws, a frame's time while idle, and until the next due timed
    // wait once it has been quiet a while (`quietFrames`).
    int WaitMilliseconds(bool idle, int quietFrames);
    // Whether nothing runs that frames must drive: no sound waiting for the
    // audio worker, no tween, no wait of a frame and none that just ended,
    // no node keeping the frame awake, no body moving, nothing the view
    // moves with time, no popup moving, no notice on screen.
    bool NothingAnimates();
    double NextDue() const;
    // Runs the game for `real` seconds in frames no longer than the clamp of
    // one frame, so a sleep does not hold back the game's clock.
    void RunGameFor(float real);
    void FitToOutput();
    SceneView::Request ViewRequest() const;
    // Says once on stderr why the level ended before play began.
    void ReportStartProblem();
    void Present(int frame);
    void StartAudio();
    // Once the audio worker has made the sounds, the game plays them.
    void ConnectSound();
    bool ColourBlindSetting() const;
    void SetColourBlind(bool on);
    bool WriteScreenshot();
    void Report() const;

    const SdlGameOptions& m_Options;
    std::unique_ptr<SettingsStore> m_Store;
    std::unique_ptr<SdlWindow> m_Window;
    SurfacePresenter m_Presenter;
    SystemWallClock m_Clock;
    Random m_Random;
    EventManager m_Events;
    Scene m_Scene;
    FrameLoop m_Loop{m_Scene};
    GameServices m_Services;
    std::unique_ptr<SdlAudio> m_Audio;
    std::unique_ptr<SoundManager> m_Sounds;
    std::unique_ptr<GameSession> m_Session;
    GameManager* m_Manager = nullptr;
    GameScene* m_Game = nullptr;
    SceneView m_View;
    MapView m_MapView;
    ProgressMap* m_Map = nullptr;
    bool m_MapArtReady = false;
    std::unique_ptr<ArtLibrary> m_Art;
    LevelArt m_LevelArt;
    std::unique_ptr<SdlRenderer> m_Renderer;
    bool m_ColourBlind = false;
    std::optional<PopupName> m_PendingPopup;
    SdlInput m_Input;
    SdlDevice m_Device;
    SaveNotice m_SaveNotice{[](const std::string& m) { std::fprintf(stderr, "hexpop: %s\n", m.c_str()); }};
    SDL_Point m_Output{0, 0};
    uint64_t m_Signature = 0;  // of the frame's draw list
    bool m_FirstPresented = false;
    // Presents that sent the whole output, that sent parts, and the parts'
    // pixels.
    int m_PresentedWhole = 0, m_PresentedInParts = 0;
    double m_SentPixels = 0;
    bool m_StartProblemReported = false;
    double m_FirstFrameMs = 0;
};

Session::Session(const SdlGameOptions& options, std::unique_ptr<SettingsStore> store,
                 std::unique_ptr<LevelBundle> bundle, std::unique_ptr<SdlWindow> window)
    : m_Options(options),
      m_Store(std::move(store)),
      m_Window(std::move(window)),
      m_Presenter(m_Window->Window(), m_Window->Renderer()),
      m_Services(GameServices::Hooks{.random = &m_Random, .events = &m_Events, .debugMode = options.debug}) {
    const bool screenshots = Screenshots();
    auto phase = [&](const char* what) {
        if (options.debug) std::fprintf(stderr, "hexpop: %-28s %7.1f ms\n", what, MillisecondsSince(options.started));
    };
    phase("window open");
    m_Random.Seed(
        options.seed.value_or(screenshots ? 1 : static_cast<uint64_t>(Clock::now().time_since_epoch().count())));
    m_Output = m_Window->OutputSize();
    m_Session = std::make_unique<GameSession>(GameSession::Setup{
        .scene = m_Scene,
        .store = *m_Store,
        .clock = m_Clock,
        .events = m_Events,
        .bundle = std::move(bundle),
        .screenWidth = static_cast<float>(m_Output.x),
        .screenHeight = static_cast<float>(m_Output.y),
        .onLevelError = [](const std::string& m) { std::fprintf(stderr, "hexpop: %s\n", m.c_str()); },
        .onPhase = phase,
    });
    m_Manager = &m_Session->Manager();
    m_Game = &m_Session->Game();
    if (const auto character = ParseEnum<CHARACTER_TYPE>(options.character))
        m_Game->characters->m_CurrentCharacter = *character;
    // The switch is the player's: --colour-blind turns it on and it stays.
    if (options.colourBlind) m_Store->SetInt(kColourBlindKey, 1);
    m_ColourBlind = ColourBlindSetting();
    m_Art = std::make_unique<ArtLibrary>(m_Window->Renderer(), m_ColourBlind, HEXPOP_FONT_PATH);
    m_Art->SetScale(LevelArt::BoardScale(*m_Game, m_Output.y));
    phase("art ready");
    PlayScene& scene = *m_Game->playScene;
    scene.m_Device = &m_Device;
    scene.Layout().SetScreen(static_cast<float>(m_Output.x), static_cast<float>(m_Output.y));
    if (auto* setting = dynamic_cast<PopupSetting*>(scene.GetPopup(PopupName::PopupSetting)))
        setting->m_OnColourBlind = [this](bool on) { SetColourBlind(on); };
    m_Renderer = std::make_unique<SdlRenderer>(m_Window->Renderer(), *m_Art, HEXPOP_FONT_PATH);
}

bool Session::ColourBlindSetting() const { return m_Store->GetInt(kColourBlindKey, 0) != 0; }

// Flips the colour-blind switch, keeps it in the settings and paints the
// pictures again with or without the colour symbols.
void Session::SetColourBlind(bool on) {
    m_ColourBlind = on;
    m_Store->SetInt(kColourBlindKey, m_ColourBlind ? 1 : 0);
    m_Renderer.reset();
    m_Art = std::make_unique<ArtLibrary>(m_Window->Renderer(), m_ColourBlind, HEXPOP_FONT_PATH);
    m_Art->SetScale(LevelArt::BoardScale(*m_Game, m_Output.y));
    m_Renderer = std::make_unique<SdlRenderer>(m_Window->Renderer(), *m_Art, HEXPOP_FONT_PATH);
    m_LevelArt.Forget();
}

// Sound comes once the first frame shows, and the game thread does not
// wait for it: opening the device and synthesising every sound run on the
// audio worker (longer than everything else of the start), and the level's
// opening needs none. A screenshot run stays silent: no device, nothing
// synthesised.
void Session::StartAudio() {
    if (m_Audio || Screenshots()) return;
    m_Audio = std::make_unique<SdlAudio>();
}

void Session::ConnectSound() {
    if (!m_Audio || m_Sounds || !m_Audio->Ready()) return;
    m_Sounds = std::make_unique<SoundManager>(*m_Store, *m_Audio, SoundManager::DefaultSoundList(*m_Audio));
    m_Services.SetSoundPlayer(m_Sounds.get());
    m_Game->playScene->m_Sounds = m_Sounds.get();
    m_Sounds->Start();
    if (m_Options.debug)
        std::fprintf(stderr, "hexpop: %-28s %7.1f ms\n", "sound ready", MillisecondsSince(m_Options.started));
}

Session::~Session() {
    m_Services.SetSoundPlayer(nullptr);
    m_Game->playScene->m_Sounds = nullptr;
    m_Game->playScene->m_Device = nullptr;
    if (m_Sounds) m_Sounds->StopAllSound();
    m_Renderer.reset();
    m_Art.reset();
    m_Session.reset();
}

// Progress lives in the settings store, so the game goes on where the
// player left it.
bool Session::Launch() {
    PlayScene& scene = *m_Game->playScene;
    m_Map = scene.progressMap;
    if (m_Options.home) m_Store->SetInt(KeyString::KEY_FIRST_TIME, 1);
    scene.StartGame(m_Options.level);
    if (m_Options.home) scene.HidePopup(PopupName::PopupLevelInfo);
    if (m_Options.level > 0 && !scene.IsOpen(PopupName::PopupLevelInfo) && !scene.IsOpen(PopupName::PopupComingSoon)) {
        std::fprintf(stderr, "hexpop: level %d is not in the bundle\n", m_Options.level);
        return false;
    }
    if (m_Options.play) PressPlay();
    m_StartProblemReported = false;
    return true;
}

bool Session::OpenPopup(const std::string& popup) {
    PlayScene& scene = *m_Game->playScene;
    if (popup.empty()) return true;
    const auto name = ParseEnum<PopupName>(popup);
    if (!name || !scene.GetPopup(*name)) {
        std::fprintf(stderr, "hexpop: there is no popup %s\n", popup.c_str());
        return false;
    }
    // The pause waits until the level can be paused (its opening scroll).
    m_PendingPopup = *name;
    OpenPendingPopup();
    return true;
}

// As the player does: on a booster's introduction level Play shows once
// that booster is equipped.
void Session::PressPlay() {
    PlayScene& scene = *m_Game->playScene;
    if (!scene.IsOpen(PopupName::PopupLevelInfo)) return;
    const BOOSTER_TYPE introduced = scene.LevelInfo().Selection().IntroducedBooster();
    if (introduced != BOOSTER_TYPE::NONE) {
        if (UIControl* booster = scene.FindControl(PopupName::PopupLevelInfo, EnumName(introduced))) booster->Click();
    }
    UIControl* play = scene.FindControl(PopupName::PopupLevelInfo, "StartGame");
    if (play && play->ActiveInHierarchy()) play->Click();
}

void Session::OpenPendingPopup() {
    if (!m_PendingPopup) return;
    // The pause (and the confirmation behind it) is pressed in play, after
    // the pre-play banner.
    const bool inPlay = *m_PendingPopup == PopupName::PopupPause || *m_PendingPopup == PopupName::PopupLoseLife;
    if (inPlay && !m_Game->controller->IsPlaying()) return;
    PlayScene& scene = *m_Game->playScene;
    scene.ShowPopup(*m_PendingPopup);
    if (scene.IsOpen(*m_PendingPopup)) m_PendingPopup.reset();
}

void Session::ReportStartProblem() {
    const std::string& problem = m_Game->controller->StartProblem();
    if (problem.empty() || m_StartProblemReported) return;
    m_StartProblemReported = true;
    std::fprintf(stderr, "hexpop: level %d cannot be played: %s\n", m_Game->controller->Level(), problem.c_str());
}

void Session::FollowMap() {
    if (!m_Map) return;
    m_Map->m_ScreenWidth = static_cast<float>(m_Output.x);
    m_Map->m_ScreenHeight = static_cast<float>(m_Output.y);
    if (!OnMap() || m_MapArtReady) return;
    m_MapArtReady = true;
    // So that no frame of a scroll waits for a landscape to be painted.
    const auto& catalogue = ArtSynth::Catalogue();
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].name.starts_with("map_")) m_Art->Get(PictureId{static_cast<uint16_t>(i)});
    }
}

void Session::BuildFrame() {
    if (OnMap()) {
        const SceneView::Request request = ViewRequest();
        m_Signature =
            m_MapView.Build(*m_Map, request.width, request.height, request.look, m_Game, request.notice).Signature();
    } else {
        m_Signature = m_View.Build(*m_Game, ViewRequest()).Signature();
    }
}

// The colour-blind pictures look different under the same commands.
SceneView::Request Session::ViewRequest() const {
    return {.width = m_Output.x,
            .height = m_Output.y,
            .notice = m_SaveNotice.Text(SteadySeconds()),
            .look = m_ColourBlind ? 1u : 0u};
}

// The camera fits the new shape of the window; the shooter and the target
// picture keep their places relative to the view's edges.
void Session::FitToOutput() {
    const SDL_Point output = m_Window->OutputSize();
    if (output.x == m_Output.x && output.y == m_Output.y) return;
    m_Output = output;
    m_Game->playScene->Layout().SetScreen(static_cast<float>(output.x), static_cast<float>(output.y));
    CameraScaler& camera = *m_Game->camera;
    Node* image = m_Game->uiOrder->m_OrderImage;
    const Vec3 local = image ? image->LocalPosition() : Vec3{};
    const float fromLeft = local.x + camera.HalfWidth(), fromTop = camera.HalfHeight() - local.y;
    const float oldOffset = camera.screenOffset;
    Board& board = *m_Game->board;
    camera.FitScreen(static_cast<float>(output.x), static_cast<float>(output.y), board.tileSize);
    if (image) image->SetLocalPosition({-camera.HalfWidth() + fromLeft, camera.HalfHeight() - fromTop, local.z});
    const Vec3 gun = m_Game->gun->LocalPosition();
    m_Game->gun->SetLocalPosition({gun.x, board.gunStartPos - camera.screenOffset, gun.z});
    // The rows in view follow the view's height as level setup counts them,
    // and the camera moves to the goal for them (after the opening scroll).
    if (board.gameMode == GAME_MODE::DINO_ROTATE) return;
    auto extraRows = [&](float offset) { return static_cast<int32_t>(std::nearbyint(offset * 0.5f / board.offsetY)); };
    board.boardHeightViewSize += extraRows(camera.screenOffset) - extraRows(oldOffset);
    if (board.IsFirstScroll()) board.ScrollCamera();
}

void Session::ReadEvents(int waitMs) {
    m_Input.BeginFrame();
    SDL_Event e;
    auto handle = [&] { m_Input.Handle(e, m_Window->WindowSize(), m_Window->OutputSize()); };
    if (waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) handle();
    while (SDL_PollEvent(&e)) handle();
}

// Waits for a condition do not count: only what runs in frames can change
// the conditions, and that is counted here. Sound the audio worker is still
// making (its start, a reopening device, a long clip) is started by a later
// frame, so it keeps the loop polling too.
bool Session::NothingAnimates() {
    const Scheduler& scheduler = m_Scene.GetScheduler();
    const bool soundWaits = m_Audio && (!m_Sounds || m_Audio->HasWaiting());
    return !soundWaits && m_Scene.Tweens().ActiveCount() == 0 && !scheduler.HasFrameWaits() &&
           !scheduler.ResumedThisFrame() && !m_Scene.KeptAwake() && !m_Scene.Physics().BodiesMoved() &&
           (OnMap() || !m_View.MovesByItself()) && !m_Game->playScene->IsAnimating() &&
           m_SaveNotice.Text(SteadySeconds()).empty();
}

// The earliest game time something is due: a timed wait or a node's wake.
double Session::NextDue() const {
    const double timed = m_Scene.GetScheduler().NextDue(), wake = m_Scene.NextWake();
    if (timed < 0) return wake;
    return wake < 0 ? timed : std::min(timed, wake);
}

int Session::WaitMilliseconds(bool idle, int quietFrames) {
    if (!idle) return 0;
    const int idleWait = OnMap() && m_Map->AtRest() ? kMapIdleWaitMs : kIdleWaitMs;
    if (quietFrames < kQuietFramesBeforeSleep || !NothingAnimates()) return idleWait;
    const GameTime& t = m_Scene.Time();
    const int longest =
        m_Game->playScene->IsOpen(PopupName::PopupMainMenu) ? kLongestSleepMs : kLongestSleepWithoutBarMs;
    const double due = NextDue();
    if (due < 0 || t.timeScale <= 0) return longest;
    const double ms = (due - t.time) / t.timeScale * 1000.0;
    return static_cast<int>(std::clamp(ms, static_cast<double>(idleWait), static_cast<double>(longest)));
}

void Session::RunGameFor(float real) {
    const float longest = m_Scene.Time().maximumDeltaTime;
    for (; real > longest && longest > 0; real -= longest) m_Loop.RunFrame(longest);
    m_Loop.RunFrame(real);
}

void Session::Present(int frame) {
    const SdlRenderer::Changes changed = m_Renderer->Changed();
    m_Presenter.Present(changed.whole, changed.parts);
    m_Renderer->Presented();
    if (m_Presenter.SentWhole()) ++m_PresentedWhole;
    else ++m_PresentedInParts;
    for (const SDL_Rect& r : m_Presenter.Sent()) m_SentPixels += static_cast<double>(r.w) * r.h;
    if (m_FirstPresented) return;
    m_FirstPresented = true;
    m_FirstFrameMs = MillisecondsSince(m_Options.started);
    if (!m_Options.debug) return;
    std::fprintf(stderr, "hexpop: first frame (%d) drawn %.1f ms after start (video %s, renderer %s%s)\n", frame,
                 m_FirstFrameMs, SDL_GetCurrentVideoDriver(), m_Window->RendererName(),
                 m_Window->VSync() ? ", vsync" : "");
    const ArtLibrary::Counts art = m_Art->Usage();
    std::fprintf(stderr, "hexpop: pictures made for it: %zu in %.1f ms\n", art.made, art.madeMs);
}

bool Session::WriteScreenshot() {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!m_Window->ReadPixels(rgb, w, h)) {
        std::fprintf(stderr, "hexpop: cannot read the window's pixels: %s\n", SDL_GetError());
        return false;
    }
    std::string error;
    if (!WritePng(m_Options.screenshot, w, h, 3, rgb.data(), w * 3, error)) {
        std::fprintf(stderr, "hexpop: %s\n", error.c_str());
        return false;
    }
    std::printf("screenshot: %s (%d x %d)\n", m_Options.screenshot.c_str(), w, h);
    return true;
}

void Session::Report() const {
    const PlayerInfo& p = m_Manager->m_PlayerInfo;
    std::printf("hexpop: %zu levels, renderer %s\n", m_Manager->bundle->Names().size(), m_Window->RendererName());
    std::printf("profile: level %d reached, playing %d, %d coins\n", p.m_CurrentLevel, p.m_PlayingLevel, p.m_Gold);
    std::printf("lives: %d (%s)\n", m_Manager->GetCurrentLife(), m_Manager->GetTimeToNextAddLife().c_str());
    std::printf("first frame: %.1f ms after start\n", m_FirstFrameMs);
}

int Session::Run(std::unique_ptr<ShotScript> script) {
    const bool screenshots = Screenshots();
    const int frames = std::max(m_Options.frames, 1);
    uint64_t lastSignature = 0;
    // A provisional frame is drawn again, finer, in the next.
    bool drawnOnce = false, idle = false, provisional = false;
    int framesRun = 0, framesDrawn = 0, quietFrames = 0;
    double worstCpu = 0, drawnCpu = 0;
    // Wall time of a drawn frame, from its start to its present (waits for
    // the display included, the frame pacing's sleep not).
    double worstWall = 0, drawnWall = 0;
    // Heap allocations of this (the game's) thread per frame once the first
    // frame is drawn and the sound started: start-up is left out.
    FrameAllocations allocations;
    // Drawn frames in which a popup animated in or out.
    int popupFrames = 0;
    double popupCpu = 0, worstPopupCpu = 0;
    Clock::time_point last = Clock::now();
    // The draw list is built where the frame order puts drawing.
    double viewCpu = 0, worstViewCpu = 0;
    // Drawn frames of a level once all its pictures are made, and the worst
    // of those that made some.
    int playFrames = 0;
    double playCpu = 0, worstPlayCpu = 0, worstStartCpu = 0;
    std::size_t playMade = 0;  // pictures those frames made (first drawn then)
    float highestMap = 0;
    m_Loop.onDraw = [&] {
        const double start = m_Options.debug ? ThreadCpuSeconds() : 0;
        BuildFrame();
        if (!m_Options.debug) return;
        const double spent = ThreadCpuSeconds() - start;
        viewCpu += spent;
        worstViewCpu = std::max(worstViewCpu, spent);
    };
    for (int frame = 0;; ++frame) {
        if (screenshots && frame >= frames) break;
        ReadEvents(screenshots ? 0 : WaitMilliseconds(idle, quietFrames));
        if (m_Input.QuitRequested() || m_Device.QuitRequested()) break;
        ConnectSound();
        if (m_Audio) m_Audio->Update(SteadySeconds());
        if (m_Input.ColourBlindToggled()) SetColourBlind(!m_ColourBlind);
        if (m_Input.WindowChanged()) {
            FitToOutput();
            m_Renderer->DropCopies();
        }

        m_Game->input = screenshots ? InputState{} : m_Input.State();
        FollowMap();
        if (script) script->Step(*m_Game);
        OpenPendingPopup();
        m_SaveNotice.Update(*m_Store, SteadySeconds());

        const Clock::time_point now = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        allocations.BeginFrame();
        const float real = std::chrono::duration<float>(now - last).count();
        last = now;
        if (screenshots) m_Loop.RunFrame(kFrameSeconds);
        else RunGameFor(real);
        const bool popupMoving = m_Game->playScene->IsAnimating();
        ReportStartProblem();
        if (m_Map) highestMap = std::max(highestMap, m_Map->CameraHeight());
        const uint64_t signature = m_Signature;
        ++framesRun;

        const bool lastFrame = screenshots && frame + 1 == frames;
        const bool draw = screenshots ? frame == 0 || lastFrame
                                      : !drawnOnce || signature != lastSignature || m_Input.ReceivedInput() ||
                                            m_Input.WindowChanged() || provisional;
        idle = !draw;
        quietFrames = draw ? 0 : quietFrames + 1;
        if (!draw) {
            allocations.EndFrame(drawnOnce);
            continue;
        }
        const bool levelReady = !OnMap() && m_LevelArt.Ready();
        const std::size_t madeBefore = m_Art->Usage().made;
        if (!OnMap())
            m_LevelArt.Follow(*m_Game, *m_Art, m_Output.y,
                              lastFrame ? std::numeric_limits<double>::infinity() : LevelArt::kLaterBudgetMs);
        const DrawList& list = OnMap() ? m_MapView.List() : m_View.List();
        provisional = m_Renderer->Draw(list);
        // A screenshot shows the finished look.
        if (lastFrame && provisional) provisional = m_Renderer->Draw(list);
        ++framesDrawn;
        if (lastFrame && !WriteScreenshot()) return 1;
        Present(frame);
        const double cpu = ThreadCpuSeconds() - cpuStart;
        worstCpu = std::max(worstCpu, cpu);
        drawnCpu += cpu;
        const double wall = std::chrono::duration<double>(Clock::now() - now).count();
        worstWall = std::max(worstWall, wall);
        drawnWall += wall;
        allocations.EndFrame(drawnOnce);
        if (levelReady && m_LevelArt.Ready()) {
            playMade += m_Art->Usage().made - madeBefore;
            ++playFrames;
            playCpu += cpu;
            worstPlayCpu = std::max(worstPlayCpu, cpu);
        } else if (!OnMap() && m_Game->controller->Level() != 0) {
            worstStartCpu = std::max(worstStartCpu, cpu);
        }
        if (popupMoving && frame > 0) {
            ++popupFrames;
            popupCpu += cpu;
            worstPopupCpu = std::max(worstPopupCpu, cpu);
            if (m_Options.debug && cpu > kSlowPopupFrame)
                std::fprintf(stderr, "hexpop: popup frame %d took %.2f ms\n", frame, cpu * 1000.0);
        }
        StartAudio();
        drawnOnce = true;
        lastSignature = signature;
        // Without vertical sync the frame rate is held at 60 here.
        if (!screenshots && !m_Window->VSync()) {
            const double spent = std::chrono::duration<double>(Clock::now() - now).count();
            if (spent < kFrameSeconds) SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000.0));
        }
    }
    m_Loop.onDraw = nullptr;
    if (m_Options.debug) {
        std::fprintf(stderr, "hexpop: %d frames run, %d drawn; CPU per drawn frame %.2f ms mean, %.2f ms worst\n",
                     framesRun, framesDrawn, framesDrawn ? drawnCpu * 1000.0 / framesDrawn : 0.0, worstCpu * 1000.0);
        std::fprintf(stderr, "hexpop: wall time per drawn frame, to its present: %.2f ms mean, %.2f ms worst\n",
                     framesDrawn ? drawnWall * 1000.0 / framesDrawn : 0.0, worstWall * 1000.0);
        const double output = static_cast<double>(m_Output.x) * m_Output.y;
        std::fprintf(stderr, "hexpop: presented %d frames whole, %d in parts (%.1f %% of the window each, mean)\n",
                     m_PresentedWhole, m_PresentedInParts,
                     m_PresentedInParts && output > 0 ? m_SentPixels * 100.0 / output / m_PresentedInParts : 0.0);
        std::fprintf(stderr, "hexpop: building the draw list %.3f ms mean per frame run, %.3f ms worst\n",
                     framesRun ? viewCpu * 1000.0 / framesRun : 0.0, worstViewCpu * 1000.0);
        allocations.Report();
        std::fprintf(stderr,
                     "hexpop: %d drawn frames of a level with all its pictures made: CPU %.2f ms mean, %.2f ms worst "
                     "(%.2f ms worst in the frames that made them); %zu pictures first drawn in them\n",
                     playFrames, playFrames ? playCpu * 1000.0 / playFrames : 0.0, worstPlayCpu * 1000.0,
                     worstStartCpu * 1000.0, playMade);
        const ArtLibrary::Counts art = m_Art->Usage();
        std::fprintf(stderr, "hexpop: pictures: %zu kept (%.2f MB), %zu made in %.1f ms\n", art.kept,
                     static_cast<double>(art.bytes) / (1024.0 * 1024.0), art.made, art.madeMs);
        if (m_Audio && m_Audio->Ready()) {
            std::fprintf(stderr, "hexpop: sound held: %zu KB of effect samples, %zu KB of music\n",
                         m_Audio->HeldEffectBytes() / 1024, m_Audio->MusicBytes() / 1024);
        }
        if (m_Map) {
            std::fprintf(stderr, "hexpop: the map's camera reached height %.1f (the last level stands at %.1f)\n",
                         highestMap, ProgressMap::LevelPosition(GlobalConfig::MAX_LEVEL).y);
        }
        std::fprintf(stderr, "hexpop: %d drawn frames of popup animations; CPU %.2f ms mean, %.2f ms worst\n",
                     popupFrames, popupFrames ? popupCpu * 1000.0 / popupFrames : 0.0, worstPopupCpu * 1000.0);
    }
    if (screenshots) Report();
    return 0;
}

}  // namespace

int RunSdlGame(const SdlGameOptions& options) {
    std::vector<ShotCommand> commands;
    if (!options.script.empty() && !ReadScript(options.script, commands)) return 2;

    // The level bundle (its zip directory of some 3,300 entries takes about
    // 10 ms to read) and the settings open on a helper thread while SDL
    // starts its video on this one; neither needs the other.
    const std::string bundlePath = options.bundle.empty() ? DefaultBundlePath() : options.bundle;
    const std::string storePath = options.settings.empty() ? SqliteSettingsStore::DefaultPath() : options.settings;
    std::future<StartFiles> opening =
        std::async(std::launch::async, [&] { return OpenFiles(bundlePath, storePath, options.started); });

    SdlWindow::Options windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.vsync = options.screenshot.empty();
    windowOptions.requireDisplay = options.screenshot.empty();
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Create(windowOptions, error);
    StartFiles files = opening.get();
    if (!files.bundle) {
        std::fprintf(stderr, "hexpop: the level bundle failed to load: %s\n", files.bundleError.c_str());
        return 1;
    }
    if (options.debug) {
        std::fprintf(stderr, "hexpop: %-28s %7.1f ms\nhexpop: %-28s %7.1f ms\n", "level bundle open", files.bundleMs,
                     "settings open", files.storeMs);
    }
    if (!window) {
        std::fprintf(stderr, "hexpop: %s\n", error.c_str());
        return 1;
    }
    int status = 1;
    {
        Session session(options, std::move(files.store), std::move(files.bundle), std::move(window));
        if (!files.storeProblem.empty()) session.TellSaveProblem(files.storeProblem);
        const bool launched = session.Launch();
        if (launched && session.OpenPopup(options.popup)) {
            auto script = commands.empty()
                              ? nullptr
                              : std::make_unique<ShotScript>(std::move(commands), [](const std::string& m) {
                                    std::fprintf(stderr, "hexpop: %s\n", m.c_str());
                                });
            status = session.Run(std::move(script));
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace hexpop
