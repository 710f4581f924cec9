// Reads back the PNGs hexpop writes (8-bit RGB or RGBA, not interlaced,
// row filters none, sub and up), checking the chunk CRCs; zlib checks the
// image's Adler-32. For the tests and the screenshot checker; not a general
// PNG decoder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "assets/art/PngWriter.h"

namespace hexpop::test {

// Holds a decoded picture and the reader that fills it. DecodePng walks the chunks after the
// signature, takes the size from IHDR, joins the IDAT data, inflates it in one go and undoes the
// filters from the top row down, since an up-filtered row needs the finished row above it. A
// failure returns an empty image and sets error; success does not touch error, so the caller hands
// it in empty.
struct PngImage {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;  // rows of width * channels bytes, top first
    // Packs a pixel as 0xRRGGBB and leaves alpha out: bytes 255, 128, 0 give 0xFF8000. x and y
    // must lie inside the image.
    uint32_t Rgb(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

inline uint32_t ReadBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Empty `error` and the image, or the reason it cannot be read.
inline PngImage DecodePng(const std::vector<uint8_t>& bytes, std::string& error) {
    PngImage image;
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "not a PNG file";
        return {};
    }
    std::vector<uint8_t> z;
    bool ended = false;
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC, so it takes 12 + len bytes.
    for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const uint32_t len = ReadBigEndian(&bytes[at]);
        // A length that runs past the end leaves ended false, which is reported below as a
        // truncated file.
        if (at + 12 + len > bytes.size()) break;
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data but not the length field, hence len + 4 bytes from
        // the type on.
        if (ReadBigEndian(&bytes[at + 8 + len]) != Crc32(&bytes[at + 4], len + 4)) {
            error = "CRC mismatch in " + type;
            return {};
        }
        const uint8_t* data = &bytes[at + 8];
        if (type == "IHDR") {
            // Byte 8 is the bit depth, byte 9 the colour type (2 is RGB, 6 is RGBA) and byte 12
            // the interlace method.
            if (len != 13 || data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) {
                error = "unsupported image format";
                return {};
            }
            image.width = static_cast<int>(ReadBigEndian(data));
            image.height = static_cast<int>(ReadBigEndian(data + 4));
            image.channels = data[9] == 6 ? 4 : 3;
        }
        // One zlib stream may be split over several IDAT chunks at any byte, so they are joined
        // before inflating.
        if (type == "IDAT") z.insert(z.end(), data, data + len);
        ended = type == "IEND";
        at += 12 + len;
    }
    if (!ended || image.width <= 0 || image.height <= 0) {
        error = "truncated file or no image header";
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * image.channels;
    // Each row starts with a filter byte: a 2 x 3 RGB image has row = 6, 21 raw bytes and 18 pixel
    // bytes.
    std::vector<uint8_t> raw((row + 1) * image.height);
    uLongf size = static_cast<uLongf>(raw.size());
    // size goes in as the room in raw and comes back as the bytes written, so a stream that ends
    // early is caught by the comparison.
    if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != raw.size()) {
        error = "bad zlib stream or image data of the wrong size";
        return {};
    }
    image.pixels.resize(row * image.height);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t filter = raw[y * (row + 1)];
        const uint8_t* in = &raw[y * (row + 1) + 1];
        uint8_t* out = &image.pixels[y * row];
        const uint8_t* above = y > 0 ? out - row : nullptr;
        for (std::size_t i = 0; i < row; ++i) {
            // The left neighbour is the same channel one pixel back, already decoded; the first
            // pixel of a row counts it as 0.
            const uint8_t left = i >= static_cast<std::size_t>(image.channels) ? out[i - image.channels] : 0;
            const uint8_t up = above ? above[i] : 0;
            switch (filter) {
                case 0: out[i] = in[i]; break;
                // Filter sums wrap modulo 256: 200 + 100 gives 44.
                case 1: out[i] = static_cast<uint8_t>(in[i] + left); break;
                case 2: out[i] = static_cast<uint8_t>(in[i] + up); break;
                default: error = "unsupported row filter"; return {};
            }
        }
    }
    return image;
}

}  // namespace hexpop::test
