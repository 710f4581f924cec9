// hexpop-shotcheck: compares two screenshots of the game.
//
//   hexpop-shotcheck BEFORE.png AFTER.png
//
// Passes when BEFORE shows a picture (many distinct colours, not a blank
// window) and AFTER has the same size and differs from BEFORE inside the
// field (the middle of the window, below the targets panel and above the
// shooter).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "support/PngRead.h"

namespace {

constexpr std::size_t kMinColours = 32;
// The field: from 12 % to 70 % of the height, the whole width.
constexpr double kFieldTop = 0.12, kFieldBottom = 0.70;
constexpr std::size_t kMinChangedPixels = 200;

bool Read(const char* path, hexpop::test::PngImage& image) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    image = hexpop::test::DecodePng(bytes, error);
    if (!error.empty()) std::fprintf(stderr, "hexpop-shotcheck: %s: %s\n", path, error.c_str());
    return error.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: hexpop-shotcheck BEFORE.png AFTER.png\n");
        return 2;
    }
    hexpop::test::PngImage before, after;
    if (!Read(argv[1], before) || !Read(argv[2], after)) return 1;
    std::unordered_set<uint32_t> colours;
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) colours.insert(before.Rgb(x, y));
    if (colours.size() < kMinColours) {
        std::fprintf(stderr, "hexpop-shotcheck: %s looks blank: %zu colours\n", argv[1], colours.size());
        return 1;
    }
    if (before.width != after.width || before.height != after.height) {
        std::fprintf(stderr, "hexpop-shotcheck: the screenshots differ in size\n");
        return 1;
    }
    std::size_t changed = 0;
    for (int y = static_cast<int>(before.height * kFieldTop); y < static_cast<int>(before.height * kFieldBottom); ++y)
        for (int x = 0; x < before.width; ++x) changed += before.Rgb(x, y) != after.Rgb(x, y);
    std::printf("%s: %d x %d, %zu colours; %zu pixels of the field changed in %s\n", argv[1], before.width,
                before.height, colours.size(), changed, argv[2]);
    if (changed < kMinChangedPixels) {
        std::fprintf(stderr, "hexpop-shotcheck: the field did not change after the shot\n");
        return 1;
    }
    return 0;
}
