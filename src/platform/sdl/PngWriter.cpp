/*
 * Encodes 8-bit RGB or RGBA pixels as a PNG without compressing them, and writes it to a file.
 * EncodePng checks the arguments and assembles the chunks; StoredZlib supplies the image data by
 * prefixing each row with its filter byte and cutting the result into stored deflate blocks.
 * PutChunk adds length and checksum to each chunk. WritePng encodes before it opens the file, so
 * bad arguments leave an existing file untouched.
 */
#include "platform/sdl/PngWriter.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

namespace hexpop {
namespace {

// A stored block gives its length in 16 bits.
constexpr std::size_t kStoredBlockMax = 65535;
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// One entry per byte value lets Crc32 advance a whole byte at a time. The table is built on first
// use, and the static local makes that happen once even with several threads.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of the filtered rows (filter 0 on every row).
std::vector<uint8_t> StoredZlib(int width, int height, int channels, const uint8_t* pixels, int stride) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    std::vector<uint8_t> z;
    // Five bytes of header per full block; the 16 cover the two zlib bytes, the header of a last
    // shorter block and the four checksum bytes.
    z.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
    z.push_back(0x78);  // deflate, 32 KiB window
    z.push_back(0x01);  // no preset dictionary, fastest level; 0x7801 % 31 == 0
    std::size_t at = 0;
    do {
        // 70000 bytes become a block of 65535 and a last one of 4465.
        const std::size_t len = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + len == raw.size();
        // Bit 0 marks the final block and the two type bits stay 0 for stored; the rest of the
        // byte is padding, as the length starts on a byte boundary.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself.
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + len));
        at += len;
    } while (at < raw.size());
    // Computed over the rows before they were cut into blocks, and big-endian unlike the block
    // lengths.
    PutBigEndian(z, Adler32(raw.data(), raw.size()));
    return z;
}

}  // namespace

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    // Inverting on the way in and out lets a caller pass an earlier result to continue over the
    // next piece of data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler) {
    constexpr uint32_t kMod = 65521;
    uint32_t a = adler & 0xffff, b = adler >> 16;
    for (std::size_t i = 0; i < size; ++i) {
        // Reducing at every byte keeps both sums below 65521, so neither addition can overflow.
        a = (a + data[i]) % kMod;
        b = (b + a) % kMod;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(int width, int height, int channels, const uint8_t* pixels, int stride) {
    constexpr int kMaxSide = 1 << 15;
    // The side limit is tested before width * channels is formed, so that product stays at 131072
    // or less and fits an int.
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
    PutChunk(png, "IDAT", StoredZlib(width, height, channels, pixels, stride));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const std::string& path, int width, int height, int channels, const uint8_t* pixels, int stride,
              std::string& error) {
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
    // Closed whether or not the write succeeded; buffered bytes may reach the disk only now, so a
    // failure here counts as a failed write.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace hexpop
