// A canvas with the shell's popups and a few bare ones of the flow, on the
// headless backend, with a stub scene controller, an in-memory store and a
// recording device: for the tests of the popup shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "flow/GameServices.h"
#include "platform/Device.h"
#include "platform/MemorySettingsStore.h"
#include "platform/headless/HeadlessBackend.h"
#include "progress/PlayerInfo.h"
#include "support/RecordingEvents.h"
#include "ui/SceneControl.h"
#include "ui/ShellPopups.h"
#include "ui/UICanvas.h"
#include "ui/UIControl.h"
#include "ui/UIManager.h"
#include "ui/UIPopup.h"

namespace hexpop::test {

// Stands in for the play scene and supplies a ready canvas around it. The stub answers queries
// from public fields that a test sets, and writes each command to calls as text, so one comparison
// checks both the commands and their order. ShellFixture connects the stub, store, device and
// profile to the canvas, adds the popups and then initialises it. Tests send input through Tap,
// TapControl or Back and read the result from Open, calls or the recorders.
class StubSceneControl final : public SceneControl {
public:
    bool IsTouchBlocked() const override { return blocked; }
    bool CanPause() const override { return canPause; }
    void PlayLevel(const std::vector<BOOSTER_TYPE>& boosters) override {
        // Only the number of boosters is recorded: an empty list gives "PlayLevel:0".
        calls.push_back("PlayLevel:" + std::to_string(boosters.size()));
    }
    void OnRetry() override { calls.push_back("OnRetry"); }
    void OnHome() override { calls.push_back("OnHome"); }
    int32_t GetCurrentLife() const override { return lives; }
    std::string GetTimeToNextAddLife() const override { return lifeText; }
    void AddFullLife() override { calls.push_back("AddFullLife"); }
    void ShowNoInternet() override { calls.push_back("ShowNoInternet"); }
    void LoadScene(std::string_view name) override { calls.push_back("LoadScene:" + std::string(name)); }

    bool blocked = false;
    bool canPause = true;
    int32_t lives = 5;
    std::string lifeText = "FULL";
    std::vector<std::string> calls;
};

class ShellFixture : public ::testing::Test {
protected:
    // The services are connected and the popups added before Init, and the canvas becomes the
    // UIManager's current one last, when it is complete. A derived fixture that adds controls
    // later calls Init again, as UIButtonTest does.
    ShellFixture() {
        canvas.m_SceneControl = &scene;
        canvas.m_Store = &store;
        canvas.m_Device = &device;
        canvas.m_Profile = &profile;
        AddShellPopups(canvas);
        for (PopupName name : {PopupName::PopupIngame, PopupName::PopupPause, PopupName::PopupResult,
                               PopupName::PopupLoseLife, PopupName::PopupTutorial, PopupName::PopupLevelInfo})
            AddChild<UIPopup>(canvas, name, UIPopup::Options{.modal = name != PopupName::PopupIngame});
        canvas.Layout().SetScreen(720, 1280);
        canvas.Init();
        UIManager::Instance()->m_CurrentCanvas = &canvas;
    }

    void RunFor(double seconds) { backend.RunFor(seconds); }
    // A finger press and release at `point` (output pixels, y down).
    bool Tap(Vec2 point) {
        // Input has y pointing up while point has it down, so y is mirrored: on the 1280 high
        // screen, 100 becomes 1180.
        const Vec2 up{point.x, canvas.Layout().ScreenHeight() - point.y};
        const bool down = canvas.HandleInput({.phase = TouchPhase::Began, .screenPosition = up});
        // The release is sent even if the press was not taken, so no tap is left half done.
        const bool released = canvas.HandleInput({.phase = TouchPhase::Ended, .screenPosition = up});
        return down && released;
    }
    bool TapControl(PopupName popup, std::string_view operation) {
        UIControl* control = canvas.FindControl(popup, operation);
        EXPECT_NE(control, nullptr) << operation;
        // EXPECT_NE does not end the function, so a missing control must be tested again before
        // BoxOf uses it.
        return control && Tap(canvas.BoxOf(*control).Centre());
    }
    // Keeps the order in which the canvas lists its open popups, so tests can compare the whole
    // stack.
    std::vector<PopupName> Open() const {
        std::vector<PopupName> names;
        for (const UIPopup* p : canvas.OpenPopups()) names.push_back(p->m_PopUpName);
        return names;
    }
    void Back() {
        InputState back;
        back.backPressed = true;
        canvas.HandleInput(back);
    }

    // Members are built in this order and destroyed in reverse: services needs bus, events and
    // backend, profile needs store, and canvas is created in the backend's scene.
    HeadlessBackend backend;
    EventManager bus;
    RecordingEvents events;
    GameServices services{GameServices::Hooks{.events = &bus, .gameEvents = &events, .sounds = &backend}};
    MemorySettingsStore store;
    RecordingDevice device;
    PlayerInfo profile{store};
    StubSceneControl scene;
    UICanvas& canvas = backend.GetScene().Create<UICanvas>();
};

}  // namespace hexpop::test
