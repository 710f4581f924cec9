// Secrets and digests, all from libsodium. Tokens and device secrets are
// random and high-entropy, so a fast keyed-free BLAKE2b digest is what the
// store keeps of them; passwords are low-entropy and get Argon2id.
#pragma once

#include <cstddef>
#include <semaphore>
#include <string>
#include <string_view>

namespace hexpop::server {

// Initialises libsodium once; throws when it cannot.
void InitCrypto();

// `bytes` random bytes as URL-safe base64 without padding.
std::string RandomSecret(std::size_t bytes = 32);

// A new user id: 20 lowercase hexadecimal digits, safe in every path.
std::string RandomUid();

// Hex BLAKE2b-256 digest of a secret, the form the store keeps.
std::string SecretDigest(std::string_view secret);

// Constant-time comparison of two digests.
bool SameDigest(std::string_view a, std::string_view b);

// The ETag of a stored value: a quoted hex BLAKE2b-128 digest of its text.
std::string ContentTag(std::string_view text);

// Argon2id hashing at libsodium's interactive cost. Each hash takes 64 MiB
// for a short while, so at most `maxConcurrent` run at once.
class PasswordHasher {
public:
    explicit PasswordHasher(std::ptrdiff_t maxConcurrent = 2) : m_Slots(maxConcurrent) {}

    std::string Hash(std::string_view password);
    bool Verify(const std::string& stored, std::string_view password);
    // Spends the time of one verification, so an unknown name takes as long
    // to refuse as a wrong password.
    void VerifyNothing(std::string_view password);

private:
    std::counting_semaphore<64> m_Slots;
};

}  // namespace hexpop::server
