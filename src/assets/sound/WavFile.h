// 16-bit PCM and RIFF/WAVE encoding of synthesised samples.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/sound/SynthDsp.h"

namespace hexpop::synth {

// Rounds to 16-bit, clamping anything beyond [-1, 1].
std::vector<int16_t> ToPcm16(const Samples& samples);
// A complete mono 16-bit WAVE file of the samples, little-endian.
std::vector<uint8_t> EncodeWav(const Samples& samples, int sampleRate = kSynthRate);

}  // namespace hexpop::synth
