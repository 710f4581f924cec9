// The device services the game asks for outside play: network
// reachability, the application's identifier, opening an address in the
// system's browser or store, and quitting. The desktop game answers them
// with the system; the headless backend records what was asked
// (RecordingDevice), so tests and the sim can see a store page opened or a
// quit requested. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hexpop {

class Device {
public:
    virtual ~Device() = default;
    virtual bool IsNetworkReachable() const = 0;
    virtual std::string ApplicationIdentifier() const = 0;
    // Hands `url` to the system; the game does not wait for it.
    virtual void OpenURL(std::string_view url) = 0;
    // Asks the program to end after the current frame.
    virtual void Quit() = 0;
};

class RecordingDevice final : public Device {
public:
    static constexpr const char* kApplicationId = "com.hexpop.game";

    bool IsNetworkReachable() const override { return m_Reachable; }
    std::string ApplicationIdentifier() const override { return kApplicationId; }
    void OpenURL(std::string_view url) override { m_OpenedURLs.emplace_back(url); }
    void Quit() override { m_QuitRequested = true; }

    void SetNetworkReachable(bool reachable) { m_Reachable = reachable; }
    const std::vector<std::string>& OpenedURLs() const { return m_OpenedURLs; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    std::vector<std::string> m_OpenedURLs;
    bool m_Reachable = false;
    bool m_QuitRequested = false;
};

}  // namespace hexpop
