/*
 * Makes PNG avatars and checks uploaded ones. DrawIdentityPicture derives a colour and a pattern
 * from the id's digest, fills an RGBA buffer and passes it to EncodePng, which deflates the rows
 * and wraps them in chunks. CheckPngUpload judges an upload by its size, signature and header
 * fields.
 */
#include "Picture.h"

#include <array>
#include <cstdint>

#include <zlib.h>

#include "Crypto.h"

namespace hexpop::server {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Writes the highest byte first, whatever the machine's own order: 258 becomes 00 00 01 02.
void PutBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The caller must make sure that four bytes exist from `at`. The cast to unsigned char keeps a
// byte such as 0xff from being sign-extended over the others.
uint32_t ReadBigEndian(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The length counts `data` alone, while the checksum covers the four type letters as well.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

std::string Deflate(const std::string& raw) {
    // compressBound gives the worst-case size; compress2 then sets `size` to the bytes really
    // written, and the string is cut to that.
    uLongf size = compressBound(raw.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size(),
              Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

// The digest's bytes as numbers: colour from the first three, the pattern
// from the rest.
std::array<unsigned char, 16> DigestBytes(std::string_view id) {
    // Skips the tag's first character and takes 32 hex digits, two for each of the 16 bytes.
    const std::string hex = ContentTag(id).substr(1, 32);
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(std::stoi(hex.substr(i * 2, 2), nullptr, 16));
    return bytes;
}

}  // namespace

std::optional<int> PictureSide(std::string_view type) {
    if (type.empty() || type == "normal") return 100;
    if (type == "small" || type == "square") return 50;
    if (type == "large") return 200;
    return std::nullopt;
}

std::string DrawIdentityPicture(std::string_view id, int side) {
    const std::array<unsigned char, 16> bytes = DigestBytes(id);
    // Each channel lies between 64 and 191 (a digest byte of 255 gives 64 + 127), so the ink stays
    // darker than the paper's 240.
    const std::array<unsigned char, 4> ink = {static_cast<unsigned char>(64 + bytes[0] / 2),
                                              static_cast<unsigned char>(64 + bytes[1] / 2),
                                              static_cast<unsigned char>(64 + bytes[2] / 2), 255};
    const std::array<unsigned char, 4> paper = {240, 240, 240, 255};
    std::string rgba(static_cast<size_t>(side) * side * 4, '\0');
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Scales a pixel to a cell from 0 to 4: with side 50, x = 9 is in cell 0, x = 10 in
            // cell 1 and x = 49 in cell 4.
            const int cellX = x * 5 / side;
            const int cellY = y * 5 / side;
            const int column = cellX < 3 ? cellX : 4 - cellX;  // mirrored left to right
            // Five rows of three columns use bits 0 to 14, taken from bytes 3 and 4. Row 4, column
            // 2 is bit 14, which is bit 6 of byte 4.
            const int bit = cellY * 3 + column;
            const bool on = (bytes[3 + bit / 8] >> (bit % 8)) & 1;
            const auto& colour = on ? ink : paper;
            for (int c = 0; c < 4; ++c)
                rgba[(static_cast<size_t>(y) * side + x) * 4 + c] = static_cast<char>(colour[c]);
        }
    }
    return EncodePng(rgba, side, side);
}

std::string EncodePng(const std::string& rgba, int width, int height) {
    std::string raw;
    // Each row takes one byte more than its pixels, for the filter type in front.
    raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // no filter
        // `rgba` must hold width × height × 4 bytes.
        raw.append(rgba, static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    }
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // The braces build a string of exactly five bytes; a C string would end at the first zero.
    header += std::string{8, 6, 0, 0, 0};  // 8-bit RGBA, deflate, no filter, no interlace
    std::string png(kSignature.begin(), kSignature.end());
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Deflate(raw));
    PutChunk(png, "IEND", "");
    return png;
}

std::optional<std::string> CheckPngUpload(std::string_view bytes) {
    if (bytes.size() > kMaxPictureBytes) return "a picture is at most 256 KiB";
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk (4 + 4 + 13 + 4), so the reads up
    // to byte 24 below stay in range.
    if (bytes.size() < 33 ||
        std::string_view(bytes.data(), 8) != std::string_view(reinterpret_cast<const char*>(kSignature.data()), 8)) {
        return "the picture is not a PNG file";
    }
    if (ReadBigEndian(bytes, 8) != 13 || bytes.substr(12, 4) != "IHDR") return "the PNG file has no header";
    const uint32_t width = ReadBigEndian(bytes, 16);
    const uint32_t height = ReadBigEndian(bytes, 20);
    if (width == 0 || height == 0 || width > 1024 || height > 1024) return "a picture is at most 1024 x 1024 pixels";
    return std::nullopt;
}

}  // namespace hexpop::server
