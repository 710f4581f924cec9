// PNG encoding without a compression library: 8-bit RGB or RGBA pixels in
// zlib "stored" (uncompressed) deflate blocks, with the CRC-32 of every
// chunk and the Adler-32 of the image data. The files are larger than
// compressed ones but any PNG reader opens them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hexpop {

// `pixels` holds `height` rows of `width` pixels of `channels` bytes (3 or
// 4), each row `stride` bytes apart, top row first. Empty for a bad size.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const uint8_t* pixels, int stride);

// Encodes and writes the file; false with a message in `error` on failure.
bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels, int stride,
              std::string& error);

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler = 1);

}  // namespace hexpop
