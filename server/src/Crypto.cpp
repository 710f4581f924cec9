/*
 * Wraps libsodium for random secrets, digests and password hashes. InitCrypto must succeed before
 * the rest is used. Secret digests and content tags share one BLAKE2b helper and differ in length
 * and quoting. Password work goes through a semaphore held by a scope guard, so callers beyond the
 * limit wait for a slot.
 */
#include "Crypto.h"

#include <stdexcept>
#include <vector>

#include <sodium.h>

#include "ServerError.h"

namespace hexpop::server {

namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex writes two digits per byte and a terminating NUL, so 16 bytes need room for
    // 33 characters; the NUL is then dropped, leaving 32.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

std::string Digest(std::string_view text, std::size_t size) {
    std::vector<unsigned char> out(size);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       nullptr, 0);
    return ToHex(out.data(), out.size());
}

// Blocks until a slot is free and gives it back on every way out, exceptions included. A copy
// would release the same slot twice, hence the deleted copies.
class SlotGuard {
public:
    explicit SlotGuard(std::counting_semaphore<64>& slots) : m_Slots(slots) { m_Slots.acquire(); }
    ~SlotGuard() { m_Slots.release(); }
    SlotGuard(const SlotGuard&) = delete;
    SlotGuard& operator=(const SlotGuard&) = delete;

private:
    std::counting_semaphore<64>& m_Slots;
};

}  // namespace

void InitCrypto() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

std::string RandomSecret(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_encoded_len(bytes, variant), '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), variant);
    // The encoded length counts the NUL: 32 bytes reserve 44 characters and leave 43 of text.
    text.resize(text.find('\0'));
    return text;
}

std::string RandomUid() {
    unsigned char raw[10];
    randombytes_buf(raw, sizeof raw);
    return ToHex(raw, sizeof raw);
}

std::string SecretDigest(std::string_view secret) { return Digest(secret, 32); }

bool SameDigest(std::string_view a, std::string_view b) {
    // Lengths are compared first because sodium_memcmp reads a.size() bytes from both sides.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string ContentTag(std::string_view text) {
    std::string tag = Digest(text, 16);
    tag.insert(tag.begin(), '"');
    tag.push_back('"');
    return tag;
}

std::string PasswordHasher::Hash(std::string_view password) {
    SlotGuard slot(m_Slots);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw StorageError("out of memory while hashing a password");
    }
    // The string carries its own salt and cost settings, so Verify needs nothing else stored
    // beside it.
    return out;
}

bool PasswordHasher::Verify(const std::string& stored, std::string_view password) {
    SlotGuard slot(m_Slots);
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) {
    // The decoy is hashed once, on the first call. Hash gives its slot back before Verify takes
    // one; holding a slot here as well would deadlock a hasher with a single slot.
    static const std::string decoy = Hash("decoy password that matches nothing");
    Verify(decoy, password);
}

}  // namespace hexpop::server
