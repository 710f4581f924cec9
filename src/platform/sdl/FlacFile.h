// Lossless FLAC encoding of mono 16-bit samples. The music is held in this
// form, about a third of its WAVE bytes, and SDL_mixer decodes it as it
// plays.
#pragma once

#include <cstdint>
#include <vector>

namespace hexpop {

// A complete FLAC stream of `pcm` at `sampleRate`; empty if the encoder
// fails.
std::vector<uint8_t> EncodeFlac(const std::vector<int16_t>& pcm, int sampleRate);

}  // namespace hexpop
