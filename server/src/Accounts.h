// Who a request comes from. A device id is bound to a new uid on its first
// call and gets a device secret; later calls must bring that secret, so
// knowing a device id is not enough to act as its player. Accounts have a
// unique name and an Argon2id password hash. Every sign-in hands out a
// bearer token: random, kept only as a digest, valid until it expires or
// its holder logs out.
#pragma once

#include <optional>
#include <string>

#include "Clock.h"
#include "Crypto.h"
#include "Storage.h"

namespace hexpop::server {

struct Session {
    std::string m_Uid;
    std::string m_Token;
    int64_t m_ExpiresAt = 0;
    std::string m_DeviceSecret;  // only when a device was bound just now
};

class Accounts {
public:
    Accounts(Storage& storage, PasswordHasher& hasher, Clock clock, int64_t tokenLifetimeMicros);

    // Throw ApiError: 400 for malformed ids, names or passwords, 401 for a
    // wrong device secret or password, 409 for a name already taken.
    Session BindDevice(const std::string& deviceId, const std::string& secret);
    Session Register(const std::string& name, const std::string& password);
    Session Login(const std::string& name, const std::string& password);
    void Logout(const std::string& token);

    // The uid a token stands for, when it is genuine and unexpired.
    std::optional<std::string> Authenticate(const std::string& token);
    // The account name of a uid; nullopt for device-only players.
    std::optional<std::string> NameOf(const std::string& uid);

    void RemoveExpiredTokens();

private:
    Session Grant(const std::string& uid);

    Storage& m_Storage;
    PasswordHasher& m_Hasher;
    Clock m_Clock;
    int64_t m_TokenLifetime;
};

}  // namespace hexpop::server
