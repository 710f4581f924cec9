/*
 * Builds the game's sound effects from tones, bells and noise, one function per effect or family
 * of effects. SynthesizeSound folds the variant number into range, Synthesize picks the builder by
 * name, and the result is brought to a common peak and faded at its edges. A builder takes a
 * silent buffer of fixed length and sums its layers into it at given start times, so the layers'
 * levels matter against each other rather than as final loudness. The noise seeds are constants,
 * shifted by variant or loop index where repeats should differ.
 */
#include "assets/sound/SoundSynth.h"

#include <cmath>

#include "assets/sound/SynthVoices.h"

namespace hexpop::synth {

namespace {

// A new pop variant needs its own factor in the table below: an entry left out would be 0 and
// silence the pitch rather than fail to compile.
constexpr int kPopVariants = 4;
constexpr float kPopPitch[kPopVariants] = {1.0f, 0.89f, 1.12f, 1.26f};

// This sets the final length of the effect, since no builder resizes the buffer afterwards; a
// longer layer needs a longer silence.
Samples Silence(double seconds) { return Samples(SampleCount(seconds), 0.0f); }

// Attack, release, vibrato and partials keep the defaults of Tone, so builders change those on the
// returned value before adding it. Equal frequencies with a glide of 0 give a steady note.
Tone Sine(double start, double length, float f0, float f1, float glide, float amp, float tau) {
    Tone t;
    t.start = start;
    t.length = length;
    t.f0 = f0;
    t.f1 = f1;
    t.glide = glide;
    t.amp = amp;
    t.tau = tau;
    return t;
}

// As with Sine, attack and resonance stay at their defaults unless the caller sets them. Equal
// cutoffs with a sweep of 0 keep the filter still.
NoiseBurst Burst(double start, double length, FilterKind kind, float c0, float c1, float sweep, float amp, float tau,
                 uint32_t seed) {
    NoiseBurst b;
    b.start = start;
    b.length = length;
    b.filter = kind;
    b.cutoff0 = c0;
    b.cutoff1 = c1;
    b.sweep = sweep;
    b.amp = amp;
    b.tau = tau;
    b.seed = seed;
    return b;
}

// A tone with odd harmonics: a soft square, for game-like blips.
Tone Square(double start, double length, float f0, float f1, float glide, float amp, float tau) {
    Tone t = Sine(start, length, f0, f1, glide, amp, tau);
    // The upper harmonics are weaker than the 1/3, 1/5 and 1/7 of a true square wave, which
    // softens it. partialCount has to match the number of entries given here.
    t.partials = {Partial{1, 1, 1}, Partial{3, 0.3f, 0.8f}, Partial{5, 0.15f, 0.6f}, Partial{7, 0.07f, 0.5f}};
    t.partialCount = 4;
    return t;
}

Samples ButtonClick() {
    Samples s = Silence(0.07);
    AddTone(s, Sine(0, 0.05, 1900, 1500, 0.01f, 0.6f, 0.006f));
    AddTone(s, Sine(0, 0.06, 650, 500, 0.02f, 0.5f, 0.012f));
    AddNoise(s, Burst(0, 0.02, FilterKind::High, 4000, 4000, 0, 0.5f, 0.003f, 11));
    return s;
}

// Two clicks 50 ms apart make the latch, then three bells follow at 0.12 s steps.
Samples Unlocked() {
    Samples s = Silence(1.3);
    AddNoise(s, Burst(0, 0.03, FilterKind::Band, 3000, 3000, 0, 0.8f, 0.005f, 21));
    AddNoise(s, Burst(0.05, 0.03, FilterKind::Band, 2200, 2200, 0, 0.6f, 0.006f, 22));
    AddBell(s, 0.1, MidiToHz(88), 0.6f, 0.22f);   // E6
    AddBell(s, 0.22, MidiToHz(93), 0.7f, 0.25f);  // A6
    AddBell(s, 0.34, MidiToHz(100), 0.4f, 0.2f);  // E7
    return s;
}

Samples Collected() {
    Samples s = Silence(0.8);
    AddBell(s, 0, MidiToHz(79), 0.6f, 0.15f);     // G5
    AddBell(s, 0.07, MidiToHz(86), 0.7f, 0.18f);  // D6
    return s;
}

Samples Win() {
    Samples s = Silence(2.0);
    const float notes[] = {72, 76, 79, 84, 88, 91};  // C major arpeggio up two octaves
    // The last pluck starts at 0.45 s, so the run is complete before the pad enters at 0.54 s and
    // the bell chord at 0.56 s.
    for (int i = 0; i < 6; ++i) AddPluck(s, i * 0.09, MidiToHz(notes[i]), 0.5f, 0.18f);
    for (float n : {84.0f, 88.0f, 91.0f, 96.0f}) AddBell(s, 0.56, MidiToHz(n), 0.35f, 0.3f);
    Tone pad = Sine(0.54, 1.4, MidiToHz(72), MidiToHz(72), 0, 0.35f, 0.6f);
    pad.partials = {Partial{1, 1, 1}, Partial{1.5f, 0.5f, 1}, Partial{2, 0.4f, 1}};
    pad.partialCount = 3;
    pad.attack = 0.05f;
    AddTone(s, pad);
    return s;
}

// Three falling notes, the last sliding further down: the classic "you lost".
Samples LoseDorothy() {
    Samples s = Silence(1.8);
    const float notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts 0.32 s but the next starts after 0.3 s, so they overlap slightly and
        // leave no gap. The sliding note below takes the fourth place in the same rhythm, at 0.9
        // s.
        Tone t = Square(i * 0.3, 0.32, MidiToHz(notes[i]), MidiToHz(notes[i]), 0, 0.5f, 0.5f);
        t.attack = 0.01f;
        AddTone(s, t);
    }
    Tone last = Square(0.9, 0.85, MidiToHz(64), MidiToHz(58), 0.7f, 0.5f, 0.6f);
    last.vibratoHz = 6;
    last.vibratoDepth = 0.012f;
    AddTone(s, last);
    return s;
}

Samples LoseLion() {
    Samples s = Silence(1.3);
    Tone growl = Square(0, 1.25, 220, 98, 1.1f, 0.6f, 0.7f);
    // At 18 cycles a second the vibrato is heard as roughness more than as a wobble in pitch,
    // which makes the growl.
    growl.vibratoHz = 18;
    growl.vibratoDepth = 0.03f;
    AddTone(s, growl);
    AddNoise(s, Burst(0, 1.2, FilterKind::Low, 700, 200, 1.1f, 0.25f, 0.5f, 51));
    return s;
}

Samples LoseScareCrow() {
    Samples s = Silence(1.1);
    Tone whistle = Sine(0, 1.05, 1300, 320, 1.0f, 0.7f, 0.8f);
    whistle.vibratoHz = 7;
    whistle.vibratoDepth = 0.02f;
    AddTone(s, whistle);
    return s;
}

Samples LoseTinMan() {
    Samples s = Silence(1.5);
    const float hz[] = {620, 470, 330};
    for (int i = 0; i < 3; ++i) {
        // One factor raises all three strikes and so keeps the intervals between them; 620 becomes
        // about 663. The noise burst at the same moment gives each strike its clank.
        AddBell(s, i * 0.28, hz[i] * 1.07f, 0.5f, 0.12f);
        AddNoise(s, Burst(i * 0.28, 0.05, FilterKind::Band, 1800, 1800, 0, 0.5f, 0.01f, 60 + i));
    }
    return s;
}

Samples LoseWizard() {
    Samples s = Silence(1.8);
    const float notes[] = {69, 65, 62, 57};  // A F D A: a falling minor line
    for (int i = 0; i < 4; ++i) {
        // Notes last 0.6 s but start 0.25 s apart, so up to three sound together and the line
        // blurs into a chord.
        Tone t = Sine(i * 0.25, 0.6, MidiToHz(notes[i]), MidiToHz(notes[i]), 0, 0.45f, 0.35f);
        // The 1.003 partial beats slowly against the fundamental, a little over once a second on
        // the first note.
        t.partials = {Partial{1, 1, 1}, Partial{2, 0.3f, 0.7f}, Partial{1.003f, 0.6f, 1}, Partial{3, 0.1f, 0.5f}};
        t.partialCount = 4;
        t.attack = 0.03f;
        t.vibratoHz = 5;
        t.vibratoDepth = 0.006f;
        AddTone(s, t);
    }
    AddNoise(s, Burst(0.75, 0.9, FilterKind::Band, 5000, 2000, 0.8f, 0.08f, 0.4f, 81));
    return s;
}

Samples BubblePop(int variant) {
    // The index is not checked here; SynthesizeSound has already folded it into the table. The
    // factor scales the tone and the noise filter together, so the whole pop shifts: variant 3
    // turns 950 into 1197, about four semitones up.
    const float k = kPopPitch[variant];
    Samples s = Silence(0.12);
    AddTone(s, Sine(0, 0.1, 950 * k, 330 * k, 0.045f, 0.8f, 0.03f));
    AddNoise(s, Burst(0, 0.03, FilterKind::Band, 2600 * k, 1400 * k, 0.02f, 0.9f, 0.007f, 90 + variant));
    return s;
}

Samples BubbleImpact() {
    Samples s = Silence(0.25);
    AddTone(s, Sine(0, 0.24, 170, 58, 0.08f, 1.0f, 0.06f));
    AddNoise(s, Burst(0, 0.06, FilterKind::Low, 500, 500, 0, 0.6f, 0.015f, 101));
    return s;
}

Samples FireFly() {
    Samples s = Silence(1.0);
    // One generator supplies start, pitch and level of each sparkle in that order, so an added or
    // moved draw changes every sparkle after it. The start is below or at 0.7 s and a sparkle
    // lasts 0.3 s, which just fits the one-second buffer.
    Noise rng(111);
    for (int i = 0; i < 14; ++i) {
        const double at = rng.Range(0.0f, 0.7f);
        const float hz = rng.Range(2400.0f, 5200.0f);
        Tone sparkle = Sine(at, 0.3, hz, hz * 1.06f, 0.2f, rng.Range(0.2f, 0.45f), 0.07f);
        sparkle.attack = 0.01f;
        AddTone(s, sparkle);
    }
    Tone glow = Sine(0, 0.95, 900, 1500, 0.8f, 0.25f, 0.4f);
    glow.vibratoHz = 11;
    glow.vibratoDepth = 0.03f;
    glow.attack = 0.1f;
    AddTone(s, glow);
    return s;
}

Samples MouseBreak() {
    Samples s = Silence(0.45);
    // Two sharp snaps 35 ms apart are the break; the squeak waits until 0.12 s so that they do not
    // cover it.
    AddNoise(s, Burst(0, 0.04, FilterKind::High, 2500, 2500, 0, 1.0f, 0.008f, 121));
    AddNoise(s, Burst(0.035, 0.04, FilterKind::High, 1800, 1800, 0, 0.8f, 0.01f, 122));
    Tone squeak = Sine(0.12, 0.22, 2100, 3300, 0.08f, 0.5f, 0.12f);
    squeak.vibratoHz = 30;
    squeak.vibratoDepth = 0.04f;
    squeak.attack = 0.01f;
    AddTone(s, squeak);
    return s;
}

Samples Bomb() {
    Samples s = Silence(1.2);
    // The falling cutoff turns a bright blast into a rumble, while the short high burst below
    // sharpens the onset.
    AddNoise(s, Burst(0, 1.2, FilterKind::Low, 3500, 180, 0.6f, 1.0f, 0.3f, 131));
    AddTone(s, Sine(0, 0.8, 75, 32, 0.5f, 0.9f, 0.25f));
    AddNoise(s, Burst(0, 0.05, FilterKind::High, 3000, 3000, 0, 0.6f, 0.01f, 132));
    return s;
}

Samples Lighting() {
    Samples s = Silence(0.7);
    Noise rng(141);
    for (int i = 0; i < 9; ++i) {
        // The random shift of up to 0.02 s is smaller than the 0.055 s spacing, so the crackles
        // are uneven but keep their order. It is drawn before the level, in a statement of its
        // own, which fixes the order of the two draws.
        const double at = i * 0.055 + rng.Range(0.0f, 0.02f);
        AddNoise(s, Burst(at, 0.05, FilterKind::High, 3500, 3500, 0, rng.Range(0.4f, 0.9f), 0.01f, 142 + i));
    }
    Tone zap = Square(0, 0.6, 2800, 140, 0.5f, 0.5f, 0.25f);
    zap.vibratoHz = 55;
    zap.vibratoDepth = 0.15f;
    AddTone(s, zap);
    return s;
}

Samples Meteor() {
    Samples s = Silence(1.4);
    // With a decay constant of 10 s over half a second the burst hardly fades, so the long attack
    // shapes it as a swell. The impact layers start at 0.45 s, just before it ends, and leave no
    // hole.
    NoiseBurst whoosh = Burst(0, 0.5, FilterKind::Band, 400, 2800, 0.45f, 0.8f, 10.0f, 151);
    whoosh.attack = 0.4f;
    whoosh.q = 2.0f;
    AddNoise(s, whoosh);
    AddNoise(s, Burst(0.45, 0.95, FilterKind::Low, 2500, 150, 0.5f, 1.0f, 0.22f, 152));
    AddTone(s, Sine(0.45, 0.7, 90, 35, 0.45f, 0.8f, 0.2f));
    return s;
}

Samples Transform() {
    Samples s = Silence(0.85);
    // Here too the decay is far longer than the burst, leaving the rise to the attack and the
    // sweep; the tone below climbs two octaves alongside it.
    NoiseBurst sweep = Burst(0, 0.8, FilterKind::Band, 300, 4000, 0.75f, 0.5f, 10.0f, 161);
    sweep.q = 5.0f;
    sweep.attack = 0.3f;
    AddNoise(s, sweep);
    Tone rise = Sine(0, 0.8, 400, 1600, 0.7f, 0.4f, 0.6f);
    rise.partials = {Partial{1, 1, 1}, Partial{1.5f, 0.5f, 1}, Partial{2, 0.3f, 1}};
    rise.partialCount = 3;
    rise.attack = 0.2f;
    rise.vibratoHz = 14;
    rise.vibratoDepth = 0.02f;
    AddTone(s, rise);
    return s;
}

Samples Moss() {
    Samples s = Silence(0.45);
    Svf wobble(400, 6.0f);
    Noise noise(171);
    Oscillator lfo;
    Decay env(0.12f, 1.0f);
    // This layer is computed sample by sample because its filter has to follow an oscillator. The
    // oscillator, noise and envelope must each advance once per sample, even when the filter is
    // not updated.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float l = lfo.Sine(12.0f);
        // The cutoff swings between 200 and 900 twelve times a second. Updating it every 16th
        // sample saves work, and index 0 qualifies, so the constructor's 400 is replaced before
        // the first sample is filtered.
        if (i % 16 == 0) wobble.Set(550.0f + 350.0f * l, 6.0f);
        s[i] += wobble.Band(noise.Next()) * env.Next() * Attack(i, 0.01f);
    }
    AddTone(s, Sine(0, 0.3, 230, 110, 0.25f, 0.5f, 0.08f));
    return s;
}

Samples Diamond() {
    Samples s = Silence(1.0);
    Tone ping = Sine(0, 1.0, 1760, 1760, 0, 0.7f, 0.25f);
    // Ratios that are not whole numbers give a ring like struck glass or metal instead of a plain
    // note. The 1.004 partial adds a shimmer of about 7 beats a second at 1760.
    ping.partials = {Partial{1, 1, 1}, Partial{2.32f, 0.45f, 0.7f}, Partial{4.25f, 0.3f, 0.5f},
                     Partial{6.63f, 0.15f, 0.35f}, Partial{1.004f, 0.5f, 1}};
    ping.partialCount = 5;
    ping.attack = 0.001f;
    AddTone(s, ping);
    AddBell(s, 0.06, 2637, 0.25f, 0.15f);
    return s;
}

Samples SpecialShot() {
    Samples s = Silence(0.4);
    AddTone(s, Square(0, 0.35, 380, 1900, 0.25f, 0.5f, 0.12f));
    NoiseBurst air = Burst(0, 0.3, FilterKind::Band, 1200, 5000, 0.25f, 0.3f, 0.08f, 191);
    air.attack = 0.02f;
    AddNoise(s, air);
    return s;
}

Samples Booster() {
    Samples s = Silence(0.7);
    const float notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const float hz = MidiToHz(notes[i]);
        // Notes start 0.045 s apart and last 0.12 s, so the run smears together; the last starts
        // at 0.18 s, ahead of the bell at 0.23 s.
        AddTone(s, Square(i * 0.045, 0.12, hz, hz, 0, 0.35f, 0.06f));
    }
    AddBell(s, 0.23, MidiToHz(96), 0.45f, 0.12f);
    NoiseBurst glitter = Burst(0.2, 0.45, FilterKind::High, 6000, 6000, 0, 0.15f, 0.12f, 201);
    AddNoise(s, glitter);
    return s;
}

Samples SwitchBubble() {
    Samples s = Silence(0.22);
    NoiseBurst swish = Burst(0, 0.22, FilterKind::Band, 700, 3200, 0.18f, 0.9f, 0.06f, 211);
    // The slower attack takes the click off the start, so the burst is heard as a swish.
    swish.attack = 0.05f;
    swish.q = 1.5f;
    AddNoise(s, swish);
    return s;
}

// Star1..Star3: the same ping a major third higher each time.
Samples Star(int index) {
    const float notes[] = {84, 88, 91};  // C6 E6 G6
    // Later stars last longer, 0.8, 1.0 and 1.2 s, to hold the additional bells below.
    Samples s = Silence(0.8 + index * 0.2);
    const float hz = MidiToHz(notes[index]);
    AddBell(s, 0, hz, 0.7f, 0.2f);
    AddTone(s, Sine(0, 0.6, hz * 2, hz * 2, 0, 0.15f, 0.12f));
    // Index 0 adds no bells, 1 adds three and 2 adds six. The sixth starts at 0.47 s, at 3.25
    // times the base pitch.
    for (int k = 0; k < index * 3; ++k) AddBell(s, 0.12 + k * 0.07, hz * (2.0f + 0.25f * k), 0.15f, 0.08f);
    return s;
}

Samples Cheer(int index) {
    // Index 1 needs the longer buffer because its applause runs for 1.7 s. Crowd fields that a
    // case does not set keep their defaults.
    Samples s = Silence(index == 1 ? 1.7 : 1.4);
    Crowd c;
    switch (index) {
        case 0:  // "yay": open vowel, pitch rising
            c.length = 1.35;
            c.rise = 1.35f;
            c.seed = 251;
            AddCrowd(s, c);
            AddApplause(s, 0.1, 1.2, 25, 0.25f, 252);
            break;
        case 1:  // applause
            AddApplause(s, 0, 1.7, 90, 0.8f, 261);
            c.length = 1.0;
            c.voices = 6;
            c.rise = 1.1f;
            c.breath = 0.6f;
            c.seed = 262;
            AddCrowd(s, c);
            break;
        case 2:  // "woo": rounder vowel, higher voices
            c.length = 1.35;
            c.lowHz = 260;
            c.highHz = 480;
            c.rise = 1.5f;
            c.formant1 = 420;
            c.formant2 = 850;
            c.seed = 271;
            AddCrowd(s, c);
            break;
        default: {  // a small cheer with a whistle
            AddApplause(s, 0, 1.2, 45, 0.6f, 281);
            Tone whistle = Sine(0.05, 0.5, 1900, 2700, 0.3f, 0.35f, 0.3f);
            whistle.vibratoHz = 9;
            whistle.vibratoDepth = 0.015f;
            whistle.attack = 0.03f;
            AddTone(s, whistle);
            break;
        }
    }
    return s;
}

// A creaking lid, then a bright chime.
Samples OpenAds() {
    Samples s = Silence(1.7);
    // The creak holds its level up to 0.5 s thanks to the long decay, and the first bell enters at
    // 0.48 s, so the chime grows out of it.
    Tone creak = Square(0, 0.5, 95, 140, 0.45f, 0.5f, 10.0f);
    creak.vibratoHz = 23;
    creak.vibratoDepth = 0.25f;
    creak.attack = 0.05f;
    AddTone(s, creak);
    AddNoise(s, Burst(0, 0.5, FilterKind::Band, 900, 1300, 0.5f, 0.25f, 10.0f, 291));
    const float notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) AddBell(s, 0.48 + i * 0.07, MidiToHz(notes[i]), 0.5f, 0.25f);
    return s;
}

Samples Collect() {
    Samples s = Silence(0.5);
    AddTone(s, Square(0, 0.08, MidiToHz(83), MidiToHz(83), 0, 0.45f, 0.2f));      // B5
    // The second note starts 0.01 s before the first ends, which joins the two into one gesture.
    AddTone(s, Square(0.07, 0.42, MidiToHz(88), MidiToHz(88), 0, 0.45f, 0.12f));  // E6
    return s;
}

// There is no default case, so compilers can warn about a name that has no builder. A value
// matching no case falls through to a short silence, never an empty buffer. The numbered star and
// cheer names map to indices from 0.
Samples Synthesize(SoundName name, int variant) {
    switch (name) {
        case SoundName::ButtonClick: return ButtonClick();
        case SoundName::Unlocked: return Unlocked();
        case SoundName::Collected: return Collected();
        case SoundName::Win: return Win();
        case SoundName::LoseDorothy: return LoseDorothy();
        case SoundName::LoseLion: return LoseLion();
        case SoundName::LoseScareCrow: return LoseScareCrow();
        case SoundName::LoseTinMan: return LoseTinMan();
        case SoundName::LoseWizard: return LoseWizard();
        case SoundName::BubblePop: return BubblePop(variant);
        case SoundName::BubbleImpact: return BubbleImpact();
        case SoundName::FireFly: return FireFly();
        case SoundName::MouseBreak: return MouseBreak();
        case SoundName::Bomb: return Bomb();
        case SoundName::Lighting: return Lighting();
        case SoundName::Meteor: return Meteor();
        case SoundName::Transform: return Transform();
        case SoundName::Moss: return Moss();
        case SoundName::Diamond: return Diamond();
        case SoundName::SpecialShot: return SpecialShot();
        case SoundName::Booster: return Booster();
        case SoundName::SwitchBubble: return SwitchBubble();
        case SoundName::Star1: return Star(0);
        case SoundName::Star2: return Star(1);
        case SoundName::Star3: return Star(2);
        case SoundName::Cheer1: return Cheer(0);
        case SoundName::Cheer2: return Cheer(1);
        case SoundName::Cheer3: return Cheer(2);
        case SoundName::Cheer4: return Cheer(3);
        case SoundName::Open_Ads: return OpenAds();
        case SoundName::Collect: return Collect();
    }
    return Silence(0.05);
}

}  // namespace

// SynthesizeSound divides by this, so it must never be 0, and for pops it must match the pitch
// table.
int VariantCount(SoundName name) { return name == SoundName::BubblePop ? kPopVariants : 1; }

Samples SynthesizeSound(SoundName name, int variant) {
    const int count = VariantCount(name);
    // The remainder of a negative number is negative in C++, so the count is added and the
    // remainder taken again: with four variants -1 becomes 3, and 5 becomes 1.
    Samples s = Synthesize(name, ((variant % count) + count) % count);
    // The peak is measured before the fade, so a loud onset inside the faded edge counts at its
    // full height.
    Normalize(s, kEffectPeak);
    FadeEdges(s, 0.0005f, 0.005f);
    return s;
}

}  // namespace hexpop::synth
