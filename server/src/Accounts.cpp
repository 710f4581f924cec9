/*
 * Turns device secrets and passwords into bearer tokens, and tokens back into uids. BindDevice,
 * Register and Login all end in Grant, which stores a token's digest with its uid and expiry;
 * Authenticate and Logout compute the same digest to find that entry again. State lives in
 * Storage, whose create calls decide when two requests want the same device id or name.
 */
#include "Accounts.h"

#include <cctype>

#include "ServerError.h"
#include "TreeJson.h"

namespace hexpop::server {

namespace {

// 32 bytes are 256 bits; at 6 bits a character that is 42.7, rounded up to 43 without padding.
constexpr std::size_t kTokenLength = 43;  // 32 random bytes in base64url

// Filters by form alone, so malformed text is dropped without a digest or a storage lookup.
bool IsTokenText(const std::string& token) {
    if (token.size() != kTokenLength) return false;
    for (char c : token) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

void CheckName(const std::string& name) {
    if (!IsPlainText(name, 32) || name.front() == ' ' || name.back() == ' ') {
        throw ApiError(400, "a name is 1 to 32 characters, without control characters or outer spaces");
    }
}

// size() counts bytes, so a character such as "é" in UTF-8 counts as two.
void CheckPassword(const std::string& password) {
    if (password.size() < 8 || password.size() > 1024) throw ApiError(400, "a password is 8 to 1024 bytes");
}

}  // namespace

Accounts::Accounts(Storage& storage, PasswordHasher& hasher, Clock clock, int64_t tokenLifetimeMicros)
    : m_Storage(storage),
      m_Hasher(hasher),
      m_Clock(std::move(clock)),
      m_TokenLifetime(tokenLifetimeMicros) {}

// The returned Session is the only place with the token in plain text; storage gets its digest.
Session Accounts::Grant(const std::string& uid) {
    Session session{uid, RandomSecret(), m_Clock() + m_TokenLifetime, {}};
    m_Storage.AddToken(SecretDigest(session.m_Token), TokenGrant{uid, session.m_ExpiresAt});
    return session;
}

Session Accounts::BindDevice(const std::string& deviceId, const std::string& secret) {
    if (!IsPlainText(deviceId, 128)) throw ApiError(400, "\"deviceId\" is 1 to 128 characters");
    if (secret.empty() && !m_Storage.FindDevice(deviceId)) {
        const std::string newSecret = RandomSecret();
        // Another request may bind the same id between the lookup and this call. CreateDevice then
        // returns false, and the code below answers 401 because this caller has no secret.
        if (m_Storage.CreateDevice(Device{deviceId, RandomUid(), SecretDigest(newSecret)})) {
            Session session = Grant(m_Storage.FindDevice(deviceId)->m_Uid);
            session.m_DeviceSecret = newSecret;
            return session;
        }
    }
    const std::optional<Device> device = m_Storage.FindDevice(deviceId);
    // An unknown id sent with a secret gets the same reply as a wrong secret, and no device is
    // created for it.
    if (!device || secret.empty() || !SameDigest(device->m_SecretDigest, SecretDigest(secret))) {
        throw ApiError(401, "this device id is bound: send its \"secret\"");
    }
    return Grant(device->m_Uid);
}

Session Accounts::Register(const std::string& name, const std::string& password) {
    CheckName(name);
    CheckPassword(password);
    const Account account{RandomUid(), name, m_Hasher.Hash(password)};
    // A taken name shows up in the insert itself rather than in an earlier lookup, so two
    // simultaneous registrations cannot both pass.
    if (!m_Storage.CreateAccount(account)) throw ApiError(409, "the name is taken");
    return Grant(account.m_Uid);
}

Session Accounts::Login(const std::string& name, const std::string& password) {
    const std::optional<Account> account = m_Storage.FindAccountByName(name);
    if (!account) {
        // An unknown name still goes through the hasher and gets the same text as a wrong
        // password.
        m_Hasher.VerifyNothing(password);
        throw ApiError(401, "wrong name or password");
    }
    if (!m_Hasher.Verify(account->m_PasswordHash, password)) throw ApiError(401, "wrong name or password");
    return Grant(account->m_Uid);
}

void Accounts::Logout(const std::string& token) {
    // Malformed tokens are ignored without an error.
    if (IsTokenText(token)) m_Storage.RemoveToken(SecretDigest(token));
}

std::optional<std::string> Accounts::Authenticate(const std::string& token) {
    if (!IsTokenText(token)) return std::nullopt;
    const std::optional<TokenGrant> grant = m_Storage.FindToken(SecretDigest(token));
    // A token is already invalid at the exact microsecond of its expiry.
    if (!grant || grant->m_ExpiresAt <= m_Clock()) return std::nullopt;
    return grant->m_Uid;
}

std::optional<std::string> Accounts::NameOf(const std::string& uid) {
    const std::optional<Account> account = m_Storage.FindAccount(uid);
    if (!account) return std::nullopt;
    return account->m_Name;
}

void Accounts::RemoveExpiredTokens() { m_Storage.RemoveExpiredTokens(m_Clock()); }

}  // namespace hexpop::server
