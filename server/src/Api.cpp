/*
 * Takes each request from the HTTP server through Handle, Gate and Dispatch to the method for its
 * node. A Call carries what the steps learn, such as route, uid and token, so their order matters:
 * ownership can be checked only after Authenticate has set the uid. Refusals are thrown as
 * ApiError from any depth, and Handle alone turns exceptions into replies and writes the HTTP
 * response.
 */
#include "Api.h"

#include <cstdio>

#include "ServerError.h"

namespace hexpop::server {

namespace {

bool IsLoopback(const std::string& address) { return address.rfind("127.", 0) == 0 || address == "::1"; }

// Keeps the first 200 bytes and replaces control characters, so a line break in a path cannot
// start a new line in the log.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return out;
}

// The 4 added per header stand for the colon, the space and the line end: "Host: a" counts 4 + 1 +
// 4 = 9.
std::size_t HeaderBytes(const httplib::Request& request) {
    std::size_t total = request.target.size();
    for (const auto& [name, value] : request.headers) total += name.size() + value.size() + 4;
    return total;
}

// A chunked body has no Content-Length, so any Transfer-Encoding header counts as a body.
bool HasBody(const httplib::Request& request) {
    const std::string length = request.get_header_value("Content-Length");
    return (!length.empty() && length != "0") || request.has_header("Transfer-Encoding");
}

// The scheme is compared without regard to case. A header with nothing after "Bearer " gives an
// empty token, which Authenticate refuses like a missing one.
std::string BearerToken(const httplib::Request& request) {
    const std::string value = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (value.size() <= prefix.size()) return {};
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return {};
        }
    }
    return value.substr(prefix.size());
}

}  // namespace

Api::Api(Services services, const ApiOptions& options, Clock clock)
    : m_Services(services),
      m_Options(options),
      m_Clock(clock),
      m_AddressLimit(options.m_AddressRate, options.m_AddressBurst, clock),
      m_UidLimit(options.m_UidRate, options.m_UidBurst, clock),
      m_PasswordLimit(options.m_PasswordRate, options.m_PasswordBurst, clock) {}

void Api::Install(HttpServer& http) {
    // Requests on this path have no reader, so a ReadBody call for one of them would end in 400.
    const auto plain = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response, nullptr);
    };
    const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                                 const httplib::ContentReader& reader) { Handle(request, response, &reader); };
    const std::string any = "[\\s\\S]*";  // every path, new lines included
    // httplib also sends HEAD requests to the Get handlers, which is why Dispatch treats HEAD as a
    // read.
    http.Get(any, plain);
    http.Options(any, plain);
    http.Put(any, withBody);
    http.Post(any, withBody);
    http.Patch(any, withBody);
    http.Delete(any, withBody);
}

// Catch clauses are tried in order, so the one for std::exception must stay last. Details of
// storage and internal faults go to stderr, while the client sees a fixed text.
void Api::Handle(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader) {
    const int64_t started = SystemMicros();
    Call call{request, reader, {}, {}, {}};
    Reply reply;
    try {
        reply = Gate(call);
    } catch (const ApiError& e) {
        reply = ErrorReply(e.Status(), e.what());
    } catch (const StorageError& e) {
        std::fprintf(stderr, "hexpop-server: storage fault: %s\n", e.what());
        reply = ErrorReply(503, "storage unavailable");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hexpop-server: internal error: %s\n", e.what());
        reply = ErrorReply(500, "internal error");
    }
    response.status = reply.m_Status;
    // A refused request's body may still be on the wire: end the connection.
    if (reply.m_Status >= 400 && !call.m_BodyRead && HasBody(request)) HttpServer::CloseAfterReply(response);
    if (!reply.m_Tag.empty()) response.set_header("ETag", reply.m_Tag);
    for (const auto& [name, value] : reply.m_Headers) response.set_header(name, value);
    // A 304 carries its tag and headers but no body.
    if (reply.m_Status != 304) response.set_content(reply.m_Body, reply.m_Type);
    if (m_Options.m_AccessLog) Log(request, reply.m_Status, started);
}

Api::Reply Api::Gate(Call& call) {
    const httplib::Request& request = call.m_Request;
    if (HeaderBytes(request) > m_Options.m_HeaderBytes) throw ApiError(431, "the request headers are too large");
    if (request.has_param("auth") || request.has_param("access_token")) {
        throw ApiError(400, "tokens go in the Authorization header, never in the URL");
    }
    call.m_Route = ResolvePath(request.path);
    const Access access = AccessOf(call.m_Route.m_Node, request.method);
    if (access == Access::NoMethod) throw ApiError(405, "method not allowed");
    // Health checks are exempt from the limit. For the rest it comes before Authenticate, so
    // refused requests cost no token lookup.
    if (call.m_Route.m_Node != Node::Health && !m_AddressLimit.Allow(ClientAddress(request))) {
        throw ApiError(429, "too many requests from this address");
    }
    Authenticate(call, access);
    // Tested after Authenticate on purpose: without a valid token a denied path answers 401, and
    // with one 403.
    if (access == Access::Denied) throw ApiError(403, "not allowed");
    // The uid is empty for open routes, which are therefore not counted against a player.
    if (!call.m_Uid.empty() && !m_UidLimit.Allow(call.m_Uid)) throw ApiError(429, "too many requests");
    if (access == Access::Owner && call.m_Uid != call.m_Route.m_Id) throw ApiError(403, "not yours");
    return Dispatch(call);
}

void Api::Authenticate(Call& call, Access access) {
    if (access == Access::Open) return;
    call.m_Token = BearerToken(call.m_Request);
    std::optional<std::string> uid;
    if (!call.m_Token.empty()) uid = m_Services.m_Accounts.Authenticate(call.m_Token);
    if (!uid) throw ApiError(401, "a valid bearer token is needed");
    call.m_Uid = *uid;
}

// Uses the last entry of the forwarded chain, the one added by the nearest proxy: "client, proxy"
// gives "proxy". Earlier entries may be whatever the client sent. The header counts only with the
// option on and a loopback peer.
std::string Api::ClientAddress(const httplib::Request& request) const {
    if (m_Options.m_TrustForwardedFor && IsLoopback(request.remote_addr) && request.has_header("X-Forwarded-For")) {
        const std::string chain = request.get_header_value("X-Forwarded-For");
        const size_t comma = chain.rfind(',');
        std::string last = comma == std::string::npos ? chain : chain.substr(comma + 1);
        // If the entry is all spaces, find_first_not_of returns npos and erase empties it, so the
        // peer's own address is used.
        last.erase(0, last.find_first_not_of(' '));
        if (!last.empty()) return last;
    }
    return request.remote_addr;
}

Api::Reply Api::Dispatch(Call& call) {
    const bool read = call.m_Request.method == "GET" || call.m_Request.method == "HEAD";
    switch (call.m_Route.m_Node) {
        case Node::Health: return Health();
        case Node::RemoteConfig: return GetConfig(call);
        case Node::Leaderboard: return read ? GetLeaderboard(call) : PutLeaderboard(call);
        case Node::Profile: return read ? GetProfile(call) : PutProfile(call);
        case Node::Events: return PostEvents(call);
        case Node::AuthDevice: return PostDevice(call);
        // One method serves both routes; the flag tells registering from logging in.
        case Node::AuthRegister: return PostRegister(call, true);
        case Node::AuthLogin: return PostRegister(call, false);
        case Node::AuthLogout: return PostLogout(call);
        case Node::GraphMe: return GetMe(call);
        case Node::GraphMyPicture: return read ? GetPicture(call, call.m_Uid) : PutPicture(call);
        case Node::GraphPicture: return GetPicture(call, call.m_Route.m_Id);
        case Node::OtherTree: break;
    }
    throw ApiError(403, "not allowed");
}

// Enforces the node's limit twice: on the declared length, before any reading, and on the bytes as
// they arrive, which covers chunked bodies and lengths that do not parse.
std::string Api::ReadBody(Call& call) {
    const std::size_t limit = BodyLimitOf(call.m_Route.m_Node);
    const httplib::Request& request = call.m_Request;
    if (request.has_header("Content-Length") &&
        std::strtoull(request.get_header_value("Content-Length").c_str(), nullptr, 10) > limit) {
        throw ApiError(413, "the body is over " + std::to_string(limit / 1024) + " KiB");
    }
    std::string body;
    bool tooLarge = false;
    const bool complete = call.m_Reader && (*call.m_Reader)([&](const char* data, size_t size) {
                              // Tested before appending, so the buffer never exceeds the limit: at
                              // a limit of 1024 with 1000 bytes held, 24 more fit and 25 do not.
                              // Returning false stops the reader.
                              tooLarge = body.size() + size > limit;
                              if (!tooLarge) body.append(data, size);
                              return !tooLarge;
                          });
    // Must precede the check of complete, since stopping the reader makes that false as well and
    // would turn a 413 into a 400.
    if (tooLarge) throw ApiError(413, "the body is over " + std::to_string(limit / 1024) + " KiB");
    if (!complete) throw ApiError(400, "the body did not arrive whole");
    // Set only for a whole body; Handle closes the connection after an error reply if a body was
    // announced and this is still false.
    call.m_BodyRead = true;
    return body;
}

Json Api::ReadJsonBody(Call& call) { return ParseTreeBody(ReadBody(call)); }

Api::Reply Api::Json200(std::string body, std::string tag) {
    Reply reply;
    reply.m_Body = std::move(body);
    reply.m_Tag = std::move(tag);
    reply.m_Headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

Api::Reply Api::ErrorReply(int status, const std::string& message) {
    Reply reply;
    reply.m_Status = status;
    reply.m_Body = Compact(Json{{"error", message}});
    if (status == 429) reply.m_Headers.emplace_back("Retry-After", "1");
    if (status == 401) reply.m_Headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// nullopt tells the caller to send the full reply.
std::optional<Api::Reply> Api::NotModified(const httplib::Request& request, const std::string& tag) {
    if (request.get_header_value("If-None-Match") != tag) return std::nullopt;
    Reply reply;
    reply.m_Status = 304;
    reply.m_Tag = tag;
    return reply;
}

// A StorageError from the ping reaches Handle and becomes a 503, so a health check reflects the
// store as well as the process.
Api::Reply Api::Health() {
    m_Services.m_Storage.Ping();
    return Json200(Compact(Json{{"status", "ok"}, {"store", m_Services.m_Storage.Kind()}}));
}

// Logs the path without its query and the direct peer's address, even where ClientAddress would
// take a forwarded one.
void Api::Log(const httplib::Request& request, int status, int64_t started) const {
    std::fprintf(stderr, "%s %s %s %d %.1fms\n", request.remote_addr.c_str(), Printable(request.method).c_str(),
                 Printable(request.path).c_str(), status, static_cast<double>(SystemMicros() - started) / 1000.0);
}

}  // namespace hexpop::server
