// A picture of the art catalogue, named by its place in the catalogue: a
// small integer, so what draws a frame carries and compares numbers, never
// names. Ids come from ArtSynth::Id, which resolves a name once (at
// start-up, or the first time a name is seen); an id past the catalogue's
// last entry is the fallback picture that stands for an unknown name.
#pragma once

#include <cstdint>

namespace hexpop {

struct PictureId {
    uint16_t index = 0;
    constexpr bool operator==(const PictureId&) const = default;
};

}  // namespace hexpop
