/*
 * Turns 8-bit RGB or RGBA pixels into a complete PNG byte stream in memory and, on request, writes
 * it to disk. EncodePng checks the arguments, then appends signature, header, one image data chunk
 * and the end chunk to a single buffer; PutChunk frames each chunk and CompressedRows filters and
 * deflates the pixels. An empty vector is the failure signal all the way up, and WritePng turns it
 * into a message. No state is kept between calls.
 */
#include "assets/art/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <zlib.h>

namespace hexpop {
namespace {

constexpr uint8_t kFilterUp = 2;
// Fast and still small: screenshots are written while the game runs.
constexpr int kLevel = 6;
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Most significant byte first, as PNG stores its integers: 300 becomes 0, 0, 1, 44.
void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, so `start` is taken after
// the length has been appended.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of the rows, each filtered with "up" (the difference
// from the row above), which suits pictures of flat and smooth areas.
// Empty when zlib fails.
std::vector<uint8_t> CompressedRows(int width, int height, int channels, const uint8_t* pixels, int stride) {
    // Sizes and offsets are widened before multiplying: at the largest accepted size a row has
    // 131072 bytes and the picture 4 GiB, past the range of int.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        raw.push_back(kFilterUp);
        // The subtraction wraps modulo 256 and the reader's addition wraps back: 10 below 250 is
        // stored as 16, and 250 + 16 gives 10 again.
        for (std::size_t i = 0; i < rowBytes; ++i) raw.push_back(static_cast<uint8_t>(row[i] - (above ? above[i] : 0)));
    }
    // `size` goes in as the capacity, the worst case for this input, and comes back as the bytes
    // used, hence the resize.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), kLevel) != Z_OK) return {};
    z.resize(size);
    return z;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
    return static_cast<uint32_t>(crc32(crc, data, static_cast<uInt>(size)));
}

uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler) {
    return static_cast<uint32_t>(adler32(adler, data, static_cast<uInt>(size)));
}

std::vector<uint8_t> EncodePng(int width, int height, int channels, const uint8_t* pixels, int stride) {
    constexpr int kMaxSide = 1 << 15;
    // The side limits are tested before `width * channels`, so that product cannot overflow.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || (channels != 3 && channels != 4) ||
        !pixels || stride < width * channels) {
        return {};
    }
    std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    header.push_back(8);                      // bits per channel
    header.push_back(channels == 4 ? 6 : 2);  // RGBA or RGB
    header.push_back(0);                      // deflate
    header.push_back(0);                      // adaptive filtering
    header.push_back(0);                      // no interlace
    PutChunk(png, "IHDR", header);
    const std::vector<uint8_t> rows = CompressedRows(width, height, channels, pixels, stride);
    if (rows.empty()) return {};
    PutChunk(png, "IDAT", rows);
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels, int stride,
              std::string& error) {
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    const std::vector<uint8_t> png = EncodePng(width, height, channels, pixels, stride);
    if (png.empty()) {
        error = "cannot encode an image of " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and buffered bytes may fail only at the close,
    // so both results count.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace hexpop
