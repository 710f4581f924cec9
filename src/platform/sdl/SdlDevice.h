// The device services of the desktop game: addresses open in the system's
// browser (SDL_OpenURL), quitting ends the main loop after the frame, and
// the network counts as unreachable until the game has an online client.
#pragma once

#include "platform/Device.h"

namespace hexpop {

class SdlDevice final : public Device {
public:
    static constexpr const char* kApplicationId = "com.hexpop.game";

    bool IsNetworkReachable() const override { return false; }
    std::string ApplicationIdentifier() const override { return kApplicationId; }
    void OpenURL(std::string_view url) override;
    void Quit() override { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

private:
    bool m_QuitRequested = false;
};

}  // namespace hexpop
