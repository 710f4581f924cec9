// Reads back the PNGs hexpop writes (8-bit RGB or RGBA, stored deflate
// blocks, filter 0), checking the chunk CRCs and the image's Adler-32.
// For the tests and the screenshot checker; not a general PNG decoder.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/PngWriter.h"

namespace hexpop::test {

struct PngImage {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;  // rows of width * channels bytes, top first
    // Packs the pixel as 0xRRGGBB and leaves out any alpha. Nothing checks x and y, so they must
    // lie inside the image. In an RGB image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 3 =
    // 27.
    uint32_t Rgb(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * channels];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
};

inline uint32_t ReadBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Empty `error` and the image, or the reason it cannot be read.
inline PngImage DecodeStoredPng(const std::vector<uint8_t>& bytes, std::string& error) {
    PngImage image;
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "not a PNG file";
        return {};
    }
    std::vector<uint8_t> z;
    bool ended = false;
    // A chunk is 12 bytes plus its data: length, type and CRC take 4 each. Reading stops at IEND
    // and ignores what follows. A chunk that runs past the end leaves `ended` false, which is
    // reported after the loop.
    for (std::size_t at = 8; at + 12 <= bytes.size() && !ended;) {
        const uint32_t len = ReadBigEndian(&bytes[at]);
        if (at + 12 + len > bytes.size()) break;
        const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        // The CRC covers the type and the data but not the length, hence len + 4 bytes from at +
        // 4.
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
        // The IDAT chunks together form one zlib stream, and a deflate block may cross from one to
        // the next, so they are joined before any block is read.
        if (type == "IDAT") z.insert(z.end(), data, data + len);
        ended = type == "IEND";
        at += 12 + len;
    }
    if (!ended || image.width <= 0 || image.height <= 0) {
        error = "truncated file or no image header";
        return {};
    }
    // The low four bits name deflate, and the two header bytes read as one number must divide by
    // 31: 0x78 0x01 is 30721 = 31 * 991.
    if (z.size() < 6 || (z[0] & 0x0f) != 8 || ((z[0] << 8) | z[1]) % 31 != 0) {
        error = "bad zlib header";
        return {};
    }
    std::vector<uint8_t> raw;
    std::size_t at = 2;
    for (bool last = false; !last;) {
        // Bits 1 and 2 of the first byte give the block type, 0 for stored. Stored data ends on a
        // whole byte, so the next header starts on one too.
        if (at + 5 > z.size() || ((z[at] >> 1) & 3) != 0) {
            error = "not a stored deflate block";
            return {};
        }
        last = z[at] & 1;
        // These lengths are little-endian, unlike the rest of the file. A block of 5 bytes has the
        // complement 0xfffa.
        const std::size_t n = z[at + 1] | z[at + 2] << 8, complement = z[at + 3] | z[at + 4] << 8;
        if ((n ^ 0xffff) != complement || at + 5 + n > z.size()) {
            error = "bad stored block length";
            return {};
        }
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(at + 5 + n));
        at += 5 + n;
    }
    // The checksum follows the last block and covers the unpacked bytes, filter bytes included.
    if (at + 4 > z.size() || ReadBigEndian(&z[at]) != Adler32(raw.data(), raw.size())) {
        error = "Adler-32 mismatch";
        return {};
    }
    const std::size_t row = static_cast<std::size_t>(image.width) * image.channels;
    // Each row carries one filter byte in front, so a 2 by 2 RGB image unpacks to (6 + 1) * 2 = 14
    // bytes.
    if (raw.size() != (row + 1) * image.height) {
        error = "image data of the wrong size";
        return {};
    }
    for (int y = 0; y < image.height; ++y) {
        const auto start = raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1));
        if (*start != 0) {
            error = "unsupported row filter";
            return {};
        }
        image.pixels.insert(image.pixels.end(), start + 1, start + 1 + static_cast<std::ptrdiff_t>(row));
    }
    return image;
}

}  // namespace hexpop::test
