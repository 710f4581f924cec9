// The paths the server answers and who may use them. Deny by default: a
// tree path (…/*.json) that is not one of the nodes below, or a method a
// node does not offer, is refused (401 without a token, 403 with one);
// a path outside the tree and the API is 404.
#pragma once

#include <string>

namespace hexpop::server {

enum class Node {
    Health,
    RemoteConfig,
    Leaderboard,
    Profile,  // /UserData/UserProfile/<id>.json
    Events,
    AuthDevice,
    AuthRegister,
    AuthLogin,
    AuthLogout,
    GraphMe,
    GraphMyPicture,
    GraphPicture,  // /graph/<id>/picture
    OtherTree,
};

struct Route {
    Node m_Node = Node::OtherTree;
    std::string m_Id;  // the profile's or picture's id
};

// Throws ApiError 400 for a malformed path (NUL or control characters, "..",
// empty or over-long segments, keys the tree does not allow) and 404 for a
// path the server does not serve.
Route ResolvePath(const std::string& path);

enum class Access {
    Open,      // anyone
    Token,     // any signed-in caller
    Owner,     // the caller whose uid is the route's id
    Denied,    // nobody (still 401 without a token)
    NoMethod,  // 405
};

Access AccessOf(Node node, const std::string& method);

// The request body a node accepts, in bytes.
std::size_t BodyLimitOf(Node node);

}  // namespace hexpop::server
