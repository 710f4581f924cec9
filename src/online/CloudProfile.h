// The cloud copy of the player's profile as the flow reaches it: a save of
// the profile at the moments the flow chooses (every twentieth level
// unlocked) and a fetch at start-up. The online issue implements it against
// hexpop-server. The offline one records the requests and answers a fetch
// with "failed", so start-up goes on with the local profile; it also answers
// the profile's own online hooks (PlayerInfo::SaveUserDataToCloud is a save
// with reason "profile"; the social login never becomes ready). The game
// session installs it on the profile. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "progress/ProfileOnlineHooks.h"

namespace hexpop {

class CloudProfile {
public:
    // Called with true and the cloud copy (profile JSON), or false.
    using FetchDone = std::function<void(bool ok, const std::string& profileJson)>;

    virtual ~CloudProfile() = default;
    // Uploads `profileJson`; `reason` says which moment asked (for logs).
    virtual void SaveProfile(const std::string& profileJson, const std::string& reason) = 0;
    virtual void FetchProfile(FetchDone done) = 0;
};

class OfflineCloudProfile final : public CloudProfile, public ProfileOnlineHooks {
public:
    struct SaveRequest {
        std::string profileJson;
        std::string reason;
    };

    void SaveProfile(const std::string& profileJson, const std::string& reason) override {
        m_Saves.push_back({profileJson, reason});
    }
    void FetchProfile(FetchDone done) override {
        ++m_Fetches;
        if (done) done(false, {});
    }
    void StartSocialLogin() override { ++m_LoginStarts; }
    void SaveUserDataToCloud(const std::string& json) override { SaveProfile(json, "profile"); }

    std::vector<SaveRequest> m_Saves;
    int m_Fetches = 0;
    int m_LoginStarts = 0;
};

}  // namespace hexpop
