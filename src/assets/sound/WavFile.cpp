/*
 * Converts float samples to 16-bit integers and wraps them in a 44-byte WAVE header. EncodeWav
 * sizes the whole buffer first, then Writer fills it front to back, so the puts must follow the
 * format's field order and add up to that size.
 */
#include "assets/sound/WavFile.h"

#include <algorithm>
#include <cmath>

namespace hexpop::synth {

namespace {

// Writes little-endian fields into a buffer sized beforehand.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : m_Out(out) {}
    void Put16(uint32_t v) {
        m_Out[m_At++] = static_cast<uint8_t>(v & 0xFF);
        m_Out[m_At++] = static_cast<uint8_t>((v >> 8) & 0xFF);
    }
    void Put32(uint32_t v) {
        Put16(v & 0xFFFF);
        Put16(v >> 16);
    }
    // The array type admits four-letter literals only, and their closing zero is not written.
    void PutTag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) m_Out[m_At++] = static_cast<uint8_t>(tag[i]);
    }

private:
    std::vector<uint8_t>& m_Out;
    std::size_t m_At = 0;
};

}  // namespace

std::vector<int16_t> ToPcm16(const Samples& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        const float x = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
        // The cast truncates towards zero, so half a step is added away from zero first: 0.5
        // becomes 16384 and -0.5 becomes -16384.
        return static_cast<int16_t>(x + (x >= 0 ? 0.5f : -0.5f));
    });
    return pcm;
}

std::vector<uint8_t> EncodeWav(const Samples& samples, int sampleRate) {
    constexpr uint32_t kChannels = 1;
    constexpr uint32_t kBytesPerSample = 2;
    constexpr uint32_t kHeaderBytes = 44;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
    std::vector<uint8_t> out(kHeaderBytes + dataBytes);
    Writer w(out);
    w.PutTag("RIFF");
    // RIFF's size leaves out the tag and the size field itself; one second at 44100 Hz gives
    // 88236.
    w.Put32(kHeaderBytes - 8 + dataBytes);
    w.PutTag("WAVE");
    w.PutTag("fmt ");
    w.Put32(16);
    w.Put16(1);  // PCM
    w.Put16(kChannels);
    w.Put32(static_cast<uint32_t>(sampleRate));
    w.Put32(static_cast<uint32_t>(sampleRate) * kChannels * kBytesPerSample);
    w.Put16(kChannels * kBytesPerSample);
    w.Put16(16);
    w.PutTag("data");
    w.Put32(dataBytes);
    for (int16_t v : ToPcm16(samples)) w.Put16(static_cast<uint16_t>(v));
    return out;
}

}  // namespace hexpop::synth
