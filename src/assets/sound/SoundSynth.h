// The game's sound effects and music, synthesised as mono float samples at
// kSynthRate in [-1, 1]. Every SoundName has its own sound; some have several
// variants (the bubble pop comes in a few pitches so a chain of pops does not
// sound mechanical). The same call always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/sound/SynthDsp.h"
#include "core/Enums.h"

namespace hexpop::synth {

// Peak magnitude every effect is scaled to; the list volume does the rest.
inline constexpr float kEffectPeak = 0.89f;

int VariantCount(SoundName name);
// `variant` is taken modulo VariantCount(name).
Samples SynthesizeSound(SoundName name, int variant = 0);

}  // namespace hexpop::synth
