// The social login as the settings and map buttons start it. The online
// issue implements it against the account service; until then the offline
// one only counts the requests (a player without network is never logged
// in). Main thread only.
#pragma once

namespace hexpop {

class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    virtual bool IsLoggedIn() const = 0;
};

class OfflineSocialLogin final : public SocialLogin {
public:
    void Login() override { ++m_LoginRequests; }
    void Logout() override { ++m_LogoutRequests; }
    bool IsLoggedIn() const override { return false; }

    int m_LoginRequests = 0;
    int m_LogoutRequests = 0;
};

}  // namespace hexpop
