// What the renderer needs to draw a node as a picture: a picture name, a
// tint, a drawing order within the node's sorting layer and a visibility
// switch. Pictures are named; the backend resolves names to its images.
#pragma once

#include <cstdint>
#include <string>

namespace hexpop {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Rgba&) const = default;
};

struct Sprite {
    std::string picture;
    Rgba color;
    int32_t order = 0;
    bool enabled = true;
};

}  // namespace hexpop
