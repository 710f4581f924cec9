/*
 * Turns a request path into a Route, and tells from its node who may use it and how large a body
 * may be. ResolvePath splits and checks the path, hands those ending in .json to TreeRoute and
 * compares the rest with the fixed API paths. A new node needs its own case in AccessOf and
 * BodyLimitOf, or it gets no methods and the 4 KiB default.
 */
#include "Routes.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "Picture.h"
#include "ServerError.h"
#include "TreeJson.h"

namespace hexpop::server {

namespace {

constexpr std::size_t kMaxPathBytes = 2048;
constexpr std::size_t kMaxSegments = 32;

std::vector<std::string> SplitPath(const std::string& path) {
    // The length is checked before the split, which bounds the work a long path can cause.
    if (path.empty() || path[0] != '/' || path.size() > kMaxPathBytes) throw ApiError(400, "bad path");
    std::vector<std::string> segments = SplitText(path.substr(1), '/');
    if (segments.size() > kMaxSegments) throw ApiError(400, "the path is too deep");
    for (const std::string& segment : segments) {
        if (segment == "." || segment == "..") throw ApiError(400, "the path may not hold . or ..");
        // A lone empty segment, from the path "/", is let through here; ResolvePath finds no match
        // for it and answers 404.
        if (!IsPlainText(segment, kMaxKeyBytes) && !(segments.size() == 1 && segment.empty())) {
            throw ApiError(400, "the path has an empty, over-long or unprintable segment");
        }
    }
    return segments;
}

bool IsId(const std::string& id) {
    if (id.empty() || id.size() > 128) return false;
    for (char c : id) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

// The last segment must end in ".json", which ResolvePath has checked: on a shorter one the
// subtraction below would wrap around.
Route TreeRoute(std::vector<std::string> segments) {
    std::string& last = segments.back();
    last.resize(last.size() - 5);  // ".json"
    // "/.json" is the root of the tree. It is settled before the key check because its key is
    // empty.
    if (segments.size() == 1 && last.empty()) return {Node::OtherTree, {}};
    for (const std::string& key : segments) {
        // Keys are checked before any node is matched, so a bad key gives 400 even where the path
        // would end as OtherTree.
        if (!IsTreeKey(key)) throw ApiError(400, "a key holds characters the tree does not allow");
    }
    if (segments.size() == 1 && last == "Leaderboard") return {Node::Leaderboard, {}};
    if (segments.size() == 1 && last == "RemoteConfig") return {Node::RemoteConfig, {}};
    if (segments.size() == 1 && last == "Events") return {Node::Events, {}};
    // `last` refers into the vector, so the id has already lost its suffix:
    // /UserData/UserProfile/abc.json gives the id abc.
    if (segments.size() == 3 && segments[0] == "UserData" && segments[1] == "UserProfile") {
        return {Node::Profile, segments[2]};
    }
    return {Node::OtherTree, {}};
}

bool EndsWithJson(const std::string& segment) {
    return segment.size() >= 5 && segment.compare(segment.size() - 5, 5, ".json") == 0;
}

}  // namespace

Route ResolvePath(const std::string& path) {
    std::vector<std::string> segments = SplitPath(path);
    // Tested first, so /health.json is a tree path and never the Health node.
    if (EndsWithJson(segments.back())) return TreeRoute(std::move(segments));
    const auto is = [&](std::initializer_list<const char*> expected) {
        return segments.size() == expected.size() && std::equal(expected.begin(), expected.end(), segments.begin());
    };
    if (is({"health"})) return {Node::Health, {}};
    if (is({"auth", "device"})) return {Node::AuthDevice, {}};
    if (is({"auth", "register"})) return {Node::AuthRegister, {}};
    if (is({"auth", "login"})) return {Node::AuthLogin, {}};
    if (is({"auth", "logout"})) return {Node::AuthLogout, {}};
    if (is({"graph", "me"})) return {Node::GraphMe, {}};
    if (is({"graph", "me", "picture"})) return {Node::GraphMyPicture, {}};
    // The picture path of "me" has to be matched above, or "me" would be taken for an id here.
    if (segments.size() == 3 && segments[0] == "graph" && segments[2] == "picture") {
        if (!IsId(segments[1])) throw ApiError(400, "bad id");
        return {Node::GraphPicture, segments[1]};
    }
    throw ApiError(404, "no such path");
}

Access AccessOf(Node node, const std::string& method) {
    const bool read = method == "GET" || method == "HEAD";
    const bool tree = node == Node::RemoteConfig || node == Node::Leaderboard || node == Node::Profile ||
                      node == Node::Events || node == Node::OtherTree;
    switch (node) {
        case Node::Health: return read ? Access::Open : Access::NoMethod;
        case Node::RemoteConfig: return read ? Access::Open : Access::Denied;
        // The condition groups as (read || PUT), so both reading and PUT need a token.
        case Node::Leaderboard: return read || method == "PUT" ? Access::Token : Access::Denied;
        case Node::Profile: return read || method == "PUT" ? Access::Owner : Access::Denied;
        case Node::Events: return method == "POST" ? Access::Token : Access::Denied;
        case Node::AuthDevice:
        case Node::AuthRegister:
        case Node::AuthLogin: return method == "POST" ? Access::Open : Access::NoMethod;
        case Node::AuthLogout: return method == "POST" ? Access::Token : Access::NoMethod;
        case Node::GraphMe: return read ? Access::Token : Access::NoMethod;
        case Node::GraphMyPicture: return read || method == "PUT" ? Access::Token : Access::NoMethod;
        case Node::GraphPicture: return read ? Access::Token : Access::NoMethod;
        case Node::OtherTree: break;
    }
    // A method that is not offered is Denied on a tree node but NoMethod on an API node, so the
    // two kinds get different statuses.
    return tree ? Access::Denied : Access::NoMethod;
}

std::size_t BodyLimitOf(Node node) {
    switch (node) {
        case Node::Profile: return 64 * 1024;
        case Node::Leaderboard: return 16 * 1024;
        case Node::Events: return 256 * 1024;
        case Node::GraphMyPicture: return kMaxPictureBytes;
        default: return 4 * 1024;
    }
}

}  // namespace hexpop::server
