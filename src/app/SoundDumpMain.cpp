// hexpop-sounds: writes every synthesised sound effect and the music loop
// as mono 16-bit WAVE files into a folder, so they can be listened to or
// measured, and reports how long each took to synthesise.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/sound/MusicSynth.h"
#include "assets/sound/SoundSynth.h"
#include "assets/sound/WavFile.h"
#include "platform/Audio.h"

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock never jumps back, so a span cannot come out negative; the double keeps
// fractions of a millisecond.
double MillisecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

bool Write(const std::filesystem::path& path, const hexpop::synth::Samples& samples) {
    const std::vector<uint8_t> wav = hexpop::synth::EncodeWav(samples);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // A failed open leaves the stream in a failed state in which write does nothing, so this one
    // test covers that case too.
    if (out) return true;
    std::fprintf(stderr, "hexpop-sounds: cannot write %s\n", path.string().c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace hexpop;
    // The count is tested first, so argv[1] is read only when there is exactly one argument.
    // Asking for help ends with 0, a wrong count with 2.
    if (argc != 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
        std::fprintf(stderr, "usage: hexpop-sounds OUT_DIR\n  writes every sound and music.wav into OUT_DIR\n");
        return argc == 2 ? 0 : 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error here. With ec passed in, a failure is reported
    // through it instead of being thrown.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "hexpop-sounds: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    double total = 0;
    for (SoundName name : AllSoundNames()) {
        for (int v = 0; v < synth::VariantCount(name); ++v) {
            // The time is taken before the file is written, so disk speed stays out of the
            // figures.
            const auto begin = Clock::now();
            const synth::Samples s = synth::SynthesizeSound(name, v);
            const double ms = MillisecondsSince(begin);
            total += ms;
            std::string file = EnumName(name);
            // Variant 0 keeps the plain name and later ones get their number: NAME.wav,
            // NAME_1.wav, NAME_2.wav.
            if (v) file.append("_").append(std::to_string(v));
            file.append(".wav");
            // Write stands left of && so that it still runs after an earlier failure; once false,
            // ok stays false.
            ok = Write(dir / file, s) && ok;
            std::printf("%-16s %6.3f s  %7.2f ms\n", file.c_str(), static_cast<double>(s.size()) / synth::kSynthRate,
                        ms);
        }
    }
    const auto begin = Clock::now();
    const synth::Samples music = synth::SynthesizeMusic();
    const double musicMs = MillisecondsSince(begin);
    ok = Write(dir / "music.wav", music) && ok;
    std::printf("%-16s %6.3f s  %7.2f ms\n", "music.wav", static_cast<double>(music.size()) / synth::kSynthRate,
                musicMs);
    // Until here total holds the effects alone, so the music is added just for the last figure.
    std::printf("synthesis: effects %.2f ms, music %.2f ms, total %.2f ms\n", total, musicMs, total + musicMs);
    return ok ? 0 : 1;
}
