// Avatars. A player without an uploaded picture gets one drawn from its id:
// a symmetric 5 × 5 pattern in a colour taken from the id's digest, the same
// picture for the same id every time. Uploads must be PNG files of at most
// 1024 × 1024 pixels; they are served as sent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hexpop::server {

constexpr std::size_t kMaxPictureBytes = 256 * 1024;

// Side in pixels of a "type" of the graph's picture request (small 50,
// normal 100, large 200, square 50; empty means normal); nullopt for others.
std::optional<int> PictureSide(std::string_view type);

std::string DrawIdentityPicture(std::string_view id, int side);

// An RGBA picture (row-major, 4 bytes a pixel) as a PNG file.
std::string EncodePng(const std::string& rgba, int width, int height);

// Nullopt when `bytes` is an acceptable upload, else why not.
std::optional<std::string> CheckPngUpload(std::string_view bytes);

}  // namespace hexpop::server
