// The background music: a cheerful loop of eight bars at 100 beats a minute
// (19.2 s) over the chords C G Am F C Em F G, with a bass line, a pentatonic
// melody with a soft echo, a chord pad and light drums. Notes that ring past
// the end wrap round to the start, so the loop plays on without a seam.
#pragma once

#include "assets/sound/SynthDsp.h"

namespace hexpop::synth {

inline constexpr double kMusicBeatSeconds = 0.6;
inline constexpr int kMusicBars = 8;
inline constexpr double kMusicLoopSeconds = kMusicBars * 4 * kMusicBeatSeconds;

// Exactly SampleCount(kMusicLoopSeconds) samples, peak 0.7.
Samples SynthesizeMusic();

}  // namespace hexpop::synth
