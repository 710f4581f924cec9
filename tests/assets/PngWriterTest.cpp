// The PNG encoder: checksums against their published check values, and
// images of every shape read back exactly.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/art/PngWriter.h"
#include "support/PngRead.h"

namespace hexpop {
namespace {

TEST(PngWriterTest, ChecksumsMatchTheirCheckValues) {
    const char* nine = "123456789";
    // CRC-32 and Adler-32 are the two checksums the PNG format needs: the first for each chunk,
    // the second for the zlib stream inside.
    EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(nine), 9), 0xCBF43926u);
    EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>("Wikipedia"), 9), 0x11E60398u);
    // With no bytes the results are the start values, 0 and 1, and the null pointer must not be
    // read.
    EXPECT_EQ(Crc32(nullptr, 0), 0u);
    EXPECT_EQ(Adler32(nullptr, 0), 1u);
}

TEST(PngWriterTest, ImagesReadBackPixelForPixel) {
    struct Case {
        int width, height, channels, padding;
    };
    // A large image, 1 x 1 and padded rows test the edges.
    const std::vector<Case> cases = {{1, 1, 3, 0}, {3, 2, 3, 5}, {2, 2, 4, 0}, {200, 120, 3, 0}, {64, 300, 4, 3}};
    for (const Case& c : cases) {
        // Bytes from one row to the next, padding included: the 3 x 2 case has 3 * 3 + 5 = 14.
        const int stride = c.width * c.channels + c.padding;
        std::vector<uint8_t> pixels(static_cast<std::size_t>(stride) * c.height);
        // The product alone would repeat every 256 bytes; the slow second term shifts the pattern,
        // so misplaced data shows.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 251);
        const std::vector<uint8_t> png = EncodePng(c.width, c.height, c.channels, pixels.data(), stride);
        std::string error;
        const test::PngImage image = test::DecodePng(png, error);
        ASSERT_EQ(error, "") << c.width << "x" << c.height;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        ASSERT_EQ(image.channels, c.channels);
        for (int y = 0; y < c.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(c.width * c.channels);
            // Decoded rows are packed while source rows step by the stride, 9 against 14 bytes in
            // the 3 x 2 case, so padding must not reach the file.
            EXPECT_EQ(std::memcmp(&image.pixels[y * row], &pixels[static_cast<std::size_t>(y) * stride], row), 0)
                << "row " << y << " of " << c.width << "x" << c.height;
        }
    }
}

// Each call breaks one condition: zero width, negative height, two channels, a short stride (11
// bytes where 4 * 3 = 12 are needed) and null pixels.
TEST(PngWriterTest, BadShapesGiveNothing) {
    const std::vector<uint8_t> pixels(64, 0);
    EXPECT_TRUE(EncodePng(0, 1, 3, pixels.data(), 3).empty());
    EXPECT_TRUE(EncodePng(1, -1, 3, pixels.data(), 3).empty());
    EXPECT_TRUE(EncodePng(2, 2, 2, pixels.data(), 4).empty());
    EXPECT_TRUE(EncodePng(4, 2, 3, pixels.data(), 11).empty());  // stride shorter than a row
    EXPECT_TRUE(EncodePng(2, 2, 3, nullptr, 6).empty());
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsReported) {
    const std::vector<uint8_t> pixels(12, 200);
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent/folder/shot.png", 2, 2, 3, pixels.data(), 6, error));
    EXPECT_NE(error.find("/nonexistent/folder/shot.png"), std::string::npos);
    // Cleared so that the text checked next can only come from the second call, which fails on its
    // zero width.
    error.clear();
    EXPECT_FALSE(WritePng("/tmp/unused.png", 0, 2, 3, pixels.data(), 6, error));
    EXPECT_NE(error, "");
}

}  // namespace
}  // namespace hexpop
