// The server's requests, from an HTTP request to its reply. Every request
// passes the same gate, in this order: header size, path, method, the
// per-address rate, the token (never taken from the URL), the per-uid rate,
// ownership, then the body's size before any of it is read. Replies are
// compact JSON ({"error":"…"} for refusals); a storage fault is 503, never
// a success.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>

#include "Accounts.h"
#include "Clock.h"
#include "HttpServer.h"
#include "Leaderboard.h"
#include "RateLimiter.h"
#include "RemoteConfig.h"
#include "Routes.h"
#include "Storage.h"

namespace hexpop::server {

struct ApiOptions {
    double m_AddressRate = 100;  // requests a second per client address (0: off)
    double m_AddressBurst = 200;
    double m_UidRate = 20;  // requests a second per player
    double m_UidBurst = 40;
    double m_PasswordRate = 1;  // register and login attempts a second per address
    double m_PasswordBurst = 10;
    std::size_t m_HeaderBytes = 16 * 1024;
    bool m_TrustForwardedFor = false;  // take X-Forwarded-For from loopback peers
    bool m_AccessLog = false;
};

struct Services {
    Storage& m_Storage;
    Accounts& m_Accounts;
    Leaderboard& m_Leaderboard;
    RemoteConfig& m_Config;
};

class Api {
public:
    Api(Services services, const ApiOptions& options, Clock clock);

    // Routes every method of every path of `http` here.
    void Install(HttpServer& http);

private:
    struct Reply {
        int m_Status = 200;
        std::string m_Body;
        std::string m_Type = "application/json";
        std::string m_Tag;
        std::vector<std::pair<std::string, std::string>> m_Headers;
    };
    struct Call {
        const httplib::Request& m_Request;
        const httplib::ContentReader* m_Reader;
        Route m_Route;
        std::string m_Uid;
        std::string m_Token;
        bool m_BodyRead = false;
    };

    void Handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader);
    Reply Gate(Call& call);
    Reply Dispatch(Call& call);
    std::string ClientAddress(const httplib::Request& request) const;
    void Authenticate(Call& call, Access access);
    std::string ReadBody(Call& call);
    Json ReadJsonBody(Call& call);
    void Log(const httplib::Request& request, int status, int64_t started) const;

    static Reply Json200(std::string body, std::string tag = {});
    static Reply ErrorReply(int status, const std::string& message);
    // 304 when the request's If-None-Match names `tag`.
    static std::optional<Reply> NotModified(const httplib::Request& request, const std::string& tag);

    Reply Health();
    Reply GetConfig(Call& call);
    Reply GetLeaderboard(Call& call);
    Reply PutLeaderboard(Call& call);
    Reply GetProfile(Call& call);
    Reply PutProfile(Call& call);
    Reply PostEvents(Call& call);
    Reply PostDevice(Call& call);
    Reply PostRegister(Call& call, bool create);
    Reply PostLogout(Call& call);
    Reply GetMe(Call& call);
    Reply GetPicture(Call& call, const std::string& uid);
    Reply PutPicture(Call& call);
    static Reply SessionReply(const Session& session);

    Services m_Services;
    ApiOptions m_Options;
    Clock m_Clock;
    RateLimiter m_AddressLimit;
    RateLimiter m_UidLimit;
    RateLimiter m_PasswordLimit;
};

}  // namespace hexpop::server
