// Accounts and the social graph the game expects: device binding,
// register, login, logout, /graph/me and avatars.
#include "Api.h"
#include "Crypto.h"
#include "Picture.h"
#include "ServerError.h"

namespace hexpop::server {

namespace {

// A missing optional key yields an empty string. A key that is present with any non-string value,
// null included, is refused with 400 even when it is optional.
std::string TextField(const Json& body, const char* key, bool required) {
    auto it = body.find(key);
    if (it == body.end() && !required) return {};
    if (it == body.end() || !it->is_string()) throw ApiError(400, std::string("\"") + key + "\" is a text");
    return it->get<std::string>();
}

}  // namespace

// Device binding, register and login all answer through here. The expiry is kept in microseconds
// and sent in whole seconds, rounded down: 1714550400999999 goes out as 1714550400, so a client
// never believes a token lasts longer than it does.
Api::Reply Api::SessionReply(const Session& session) {
    Json body{
        {"uid", session.m_Uid}, {"token", session.m_Token}, {"expiresAt", session.m_ExpiresAt / kMicrosPerSecond}};
    // The key is left out when there is no secret to hand over, so clients must treat it as
    // optional.
    if (!session.m_DeviceSecret.empty()) body["secret"] = session.m_DeviceSecret;
    return Json200(Compact(body));
}

Api::Reply Api::PostDevice(Call& call) {
    const Json body = ReadJsonBody(call);
    if (!body.is_object()) throw ApiError(400, "the body is an object with \"deviceId\"");
    return SessionReply(
        m_Services.m_Accounts.BindDevice(TextField(body, "deviceId", true), TextField(body, "secret", false)));
}

Api::Reply Api::PostRegister(Call& call, bool create) {
    // The limiter is asked before the body is read, so a refused caller costs no parsing or
    // password hashing. Register and login draw on the same limiter.
    if (!m_PasswordLimit.Allow(ClientAddress(call.m_Request))) throw ApiError(429, "too many sign-in attempts");
    const Json body = ReadJsonBody(call);
    if (!body.is_object()) throw ApiError(400, "the body is an object with \"name\" and \"password\"");
    const std::string name = TextField(body, "name", true);
    const std::string password = TextField(body, "password", true);
    Accounts& accounts = m_Services.m_Accounts;
    return SessionReply(create ? accounts.Register(name, password) : accounts.Login(name, password));
}

Api::Reply Api::PostLogout(Call& call) {
    m_Services.m_Accounts.Logout(call.m_Token);
    return Json200(Compact(Json{{"loggedOut", true}}));
}

Api::Reply Api::GetMe(Call& call) {
    const std::string requested =
        call.m_Request.has_param("fields") ? call.m_Request.get_param_value("fields") : "id,name";
    Json me = Json::object();
    // Unknown field names are skipped without an error, so a request for none of the known ones
    // gets an empty object.
    for (const std::string& field : SplitText(requested, ',')) {
        if (field == "id") {
            me["id"] = call.m_Uid;
        } else if (field == "name") {
            // An account without a name gets no "name" key rather than a null.
            if (auto name = m_Services.m_Accounts.NameOf(call.m_Uid)) me["name"] = *name;
        }
    }
    return Json200(Compact(me));
}

Api::Reply Api::GetPicture(Call& call, const std::string& uid) {
    const std::string type = call.m_Request.has_param("type") ? call.m_Request.get_param_value("type") : "";
    const std::optional<int> side = PictureSide(type);
    if (!side) throw ApiError(400, "type is small, normal, large or square");
    std::optional<StoredValue> picture = m_Services.m_Storage.GetPicture(uid);
    // The requested side shapes only a drawn picture; a stored one goes out as it is. The drawn
    // picture is not written back, so its tag is computed here from its bytes.
    if (!picture) {
        picture = StoredValue{DrawIdentityPicture(uid, *side), {}};
        picture->m_Tag = ContentTag(picture->m_Text);
    }
    // The tag is compared before the text and tag are moved into the reply below.
    if (auto notModified = NotModified(call.m_Request, picture->m_Tag)) return *notModified;
    Reply reply;
    reply.m_Body = std::move(picture->m_Text);
    reply.m_Type = "image/png";
    reply.m_Tag = std::move(picture->m_Tag);
    reply.m_Headers = {{"Cache-Control", "private, max-age=300"}};
    return reply;
}

Api::Reply Api::PutPicture(Call& call) {
    StoredValue png{ReadBody(call), {}};
    if (auto problem = CheckPngUpload(png.m_Text)) throw ApiError(400, *problem);
    png.m_Tag = ContentTag(png.m_Text);
    m_Services.m_Storage.PutPicture(call.m_Uid, png);
    return Json200(Compact(Json{{"picture", "/graph/" + call.m_Uid + "/picture?type=normal"}}), png.m_Tag);
}

}  // namespace hexpop::server
