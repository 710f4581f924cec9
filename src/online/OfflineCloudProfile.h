// The cloud side of the profile while the game has no online client: the
// profile's online hooks answered offline. The social login never becomes
// ready, so no cloud fetch starts (start-up goes on with the local profile
// through the flow's fallback timer); every upload the flow asks for (the
// cloud-save moments) is recorded with the profile copy it carried, so
// tests can see it. The online issue replaces it with the real clients.
#pragma once

#include <string>
#include <vector>

#include "progress/ProfileOnlineHooks.h"

namespace hexpop {

class OfflineCloudProfile final : public ProfileOnlineHooks {
public:
    void StartSocialLogin() override { ++m_LoginStarts; }
    void SaveUserDataToCloud(const std::string& json) override { m_Saves.push_back(json); }

    int m_LoginStarts = 0;
    std::vector<std::string> m_Saves;  // the JSON copies asked to be uploaded, oldest first
};

}  // namespace hexpop
