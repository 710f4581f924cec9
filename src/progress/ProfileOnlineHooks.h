// What the profile asks of the online services. PlayerInfo calls these only
// while an implementation is installed; without one the profile is purely
// local and both calls are skipped.
#pragma once

#include <string>

namespace hexpop {

class ProfileOnlineHooks {
public:
    virtual ~ProfileOnlineHooks() = default;
    // Called once at the end of PlayerInfo::Load: start the social-login
    // service, whose ready callback begins the cloud fetch and merge.
    virtual void StartSocialLogin() = 0;
    // Upload the profile's JSON copy. The implementation checks network
    // reachability and whether the cloud client is ready, and does nothing
    // (no retry, no queue) when either is missing.
    virtual void SaveUserDataToCloud(const std::string& json) = 0;
};

}  // namespace hexpop
