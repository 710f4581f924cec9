// The server's small pieces: tree keys and bodies, rate limits, redaction,
// the drawn avatars' PNG files.
#include <gtest/gtest.h>

#include <atomic>

#include <zlib.h>

#include "Picture.h"
#include "RateLimiter.h"
#include "ServerError.h"
#include "ServerFixtures.h"
#include "TreeJson.h"

namespace hexpop::server::test {

namespace {

TEST(TreeJsonTest, KeysTheTreeAllows) {
    for (const char* key : {"m_CurrentLevel", "a b", "ключ", "x-1"}) EXPECT_TRUE(IsTreeKey(key)) << key;
    for (const char* key : {"", "a.b", "a$", "#", "[0]", "a/b", "tab\there"}) EXPECT_FALSE(IsTreeKey(key)) << key;
    // The limit is inclusive: 768 characters pass and 769 do not.
    EXPECT_TRUE(IsTreeKey(std::string(768, 'k')));
    EXPECT_FALSE(IsTreeKey(std::string(769, 'k')));
}

TEST(TreeJsonTest, BodiesAreBoundedAndKeepTheirOrder) {
    // Members stay in the order they were sent, z before a, where a sorting JSON type would swap
    // them; the spaces go.
    EXPECT_EQ(Compact(ParseTreeBody(R"({ "z" : 1, "a" : [ 2 ] })")), R"({"z":1,"a":[2]})");
    // Nesting 32 deep is still accepted; the list below starts with 33, the first depth refused.
    EXPECT_NO_THROW(ParseTreeBody(std::string(32, '[') + std::string(32, ']')));
    EXPECT_NO_THROW(ParseTreeBody(R"(["[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["])"));  // brackets in text
    for (const std::string& bad : {std::string(33, '[') + std::string(33, ']'), std::string("{\"a\":}"),
                                   std::string("{\"a.b\":1}"), std::string("")}) {
        try {
            ParseTreeBody(bad);
            // Reached when the bad body was accepted. An exception of a type other than ApiError
            // also fails the test, as nothing here catches it.
            ADD_FAILURE() << bad;
        } catch (const ApiError& e) {
            EXPECT_EQ(e.Status(), 400);
        }
    }
}

TEST(RateLimiterTest, BurstThenTheRate) {
    // The limiter reads its time through the callback, so the test moves the clock by hand and
    // never sleeps.
    std::atomic<int64_t> now{0};
    RateLimiter limiter(2, 4, [&] { return now.load(); });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    EXPECT_TRUE(limiter.Allow("b"));  // keys are apart
    // At 2 requests a second, half a second earns back one: the next request passes and the one
    // after it is refused.
    now += kMicrosPerSecond / 2;
    EXPECT_TRUE(limiter.Allow("a"));
    EXPECT_FALSE(limiter.Allow("a"));
    // A rate of 0 switches the limit off, even with a burst of 1.
    RateLimiter off(0, 1, [&] { return now.load(); });
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.Allow("a"));
}

TEST(RateLimiterTest, TheServerAnswers429PerAddressAndPerPlayer) {
    TestDatabase database(StoreKind::Sqlite);
    ServerConfig config = TestConfig(database.Value());
    // At this rate one request takes 1000 seconds to earn back, so the burst of 3 is all the
    // player has during the test. The sign-in does not use it up.
    config.m_Api.m_UidRate = 0.001;
    config.m_Api.m_UidBurst = 3;
    InProcessServer server(config);
    auto client = server.Client();
    const SignedIn player = SignInDevice(client, "device");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("/Leaderboard.json", Bearer(player.m_Token))->status, 200);
    const auto limited = client.Get("/Leaderboard.json", Bearer(player.m_Token));
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "1");
    const SignedIn other = SignInDevice(client, "other");
    EXPECT_EQ(client.Get("/Leaderboard.json", Bearer(other.m_Token))->status, 200);

    // This restores the default API settings, dropping the player limit above, before the address
    // limit is set. The requests below carry no token, so the address is what they are counted by.
    config.m_Api = {};
    config.m_Api.m_AddressRate = 0.001;
    config.m_Api.m_AddressBurst = 2;
    InProcessServer strict(config);
    auto strictClient = strict.Client();
    EXPECT_EQ(strictClient.Get("/RemoteConfig.json")->status, 200);
    EXPECT_EQ(strictClient.Get("/RemoteConfig.json")->status, 200);
    EXPECT_EQ(strictClient.Get("/RemoteConfig.json")->status, 429);
    EXPECT_EQ(strictClient.Get("/health")->status, 200);  // health checks are not limited
}

TEST(RedactTest, PasswordsNeverShow) {
    // The four cases are a password before the host, one in the query, a user without a password,
    // and a file path; the last two must come back unchanged.
    EXPECT_EQ(RedactDatabase("postgresql://u:secret@h:5432/db"), "postgresql://u:***@h:5432/db");
    EXPECT_EQ(RedactDatabase("postgresql://h/db?password=secret&x=1"), "postgresql://h/db?password=***&x=1");
    EXPECT_EQ(RedactDatabase("postgresql://u@h:5432/db"), "postgresql://u@h:5432/db");
    EXPECT_EQ(RedactDatabase("/var/lib/hexpop/server.db"), "/var/lib/hexpop/server.db");
}

TEST(PictureTest, DrawnAvatarsAreValidPngs) {
    const std::string png = DrawIdentityPicture("player-1", 100);
    EXPECT_EQ(png, DrawIdentityPicture("player-1", 100));
    // The check's result is false for an accepted picture and true for a refused one.
    EXPECT_FALSE(CheckPngUpload(png));
    // IHDR: 100 × 100, RGBA; IDAT inflates to 100 rows of 1 + 400 bytes.
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The signature takes 8 bytes and the IHDR chunk 25 (length, type, 13 of data, checksum), so
    // the next chunk starts at 33. Its big-endian length fills 33 to 36, its type 37 to 40, and
    // its data begins at 41.
    const uint32_t idatLength = (static_cast<unsigned char>(png[33]) << 24) |
                                (static_cast<unsigned char>(png[34]) << 16) |
                                (static_cast<unsigned char>(png[35]) << 8) | static_cast<unsigned char>(png[36]);
    std::string raw(100 * 401, '\0');
    // uncompress takes the buffer's capacity here and leaves the real size, which must be exactly
    // 100 * 401 = 40100 bytes.
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(png.data() + 41),
                         idatLength),
              Z_OK);
    EXPECT_EQ(size, raw.size());
    EXPECT_TRUE(CheckPngUpload("not a png"));
    EXPECT_EQ(PictureSide("large"), 200);
    // An unknown size name gives no value rather than some default side.
    EXPECT_FALSE(PictureSide("giant"));
}

}  // namespace

}  // namespace hexpop::server::test
