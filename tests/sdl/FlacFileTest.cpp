/*
 * Encodes PCM with EncodeFlac, decodes the bytes with libFLAC's own stream decoder and expects the
 * same samples back. Decode registers callbacks that share one Decoding through the client data
 * pointer: Read feeds it the stream, Metadata notes the format and Write gathers the samples. The
 * test then compares format and samples with what went in.
 */
#include "platform/sdl/FlacFile.h"

#include <FLAC/stream_decoder.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "assets/sound/MusicSynth.h"
#include "assets/sound/WavFile.h"

namespace hexpop {
namespace {

struct Decoding {
    const std::vector<uint8_t>* stream = nullptr;
    std::size_t at = 0;
    std::vector<int16_t> pcm;
    unsigned channels = 0, bits = 0, rate = 0;
};

// On entry *bytes is the room in the buffer, on return the number of bytes delivered. With room
// for 8192, a stream of 10000 bytes arrives as 8192, then 1808, then 0 with END_OF_STREAM.
FLAC__StreamDecoderReadStatus Read(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data) {
    auto& d = *static_cast<Decoding*>(data);
    *bytes = std::min(*bytes, d.stream->size() - d.at);
    if (*bytes == 0) return FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    std::memcpy(buffer, d.stream->data() + d.at, *bytes);
    d.at += *bytes;
    return FLAC__STREAM_DECODER_READ_STATUS_CONTINUE;
}

FLAC__StreamDecoderWriteStatus Write(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                     const FLAC__int32* const buffer[], void* data) {
    auto& d = *static_cast<Decoding*>(data);
    // Only channel 0 is kept, so a wrong channel count shows in d.channels and not here.
    for (unsigned i = 0; i < frame->header.blocksize; ++i) d.pcm.push_back(static_cast<int16_t>(buffer[0][i]));
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void Metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* m, void* data) {
    if (m->type != FLAC__METADATA_TYPE_STREAMINFO) return;
    auto& d = *static_cast<Decoding*>(data);
    d.channels = m->data.stream_info.channels;
    d.bits = m->data.stream_info.bits_per_sample;
    d.rate = m->data.stream_info.sample_rate;
}

// libFLAC refuses to initialise without an error callback, so one must be passed even though it
// does nothing.
void Error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void*) {}

// The result still points at the caller's stream. The seek, tell, length and eof callbacks are
// null, so the decoder reads forward only and learns of the end from Read.
Decoding Decode(const std::vector<uint8_t>& stream) {
    Decoding d;
    d.stream = &stream;
    FLAC__StreamDecoder* decoder = FLAC__stream_decoder_new();
    EXPECT_EQ(
        FLAC__stream_decoder_init_stream(decoder, Read, nullptr, nullptr, nullptr, nullptr, Write, Metadata, Error, &d),
        FLAC__STREAM_DECODER_INIT_STATUS_OK);
    EXPECT_TRUE(FLAC__stream_decoder_process_until_end_of_stream(decoder));
    FLAC__stream_decoder_delete(decoder);
    return d;
}

// A sine with a jitter of -100 to 99 on top, so the samples are not perfectly smooth. For i = 1
// that is 599.75 + 119 - 100, cut to 618. The peak stays near 12100, well inside 16 bits.
std::vector<int16_t> Tone(std::size_t n) {
    std::vector<int16_t> pcm(n);
    for (std::size_t i = 0; i < n; ++i)
        pcm[i] = static_cast<int16_t>(12000 * std::sin(0.05 * static_cast<double>(i)) + (i * 7919 % 200) - 100);
    return pcm;
}

TEST(FlacFileTest, DecodesToExactlyTheSamplesEncoded) {
    struct Case {
        std::string name;
        std::vector<int16_t> pcm;
        int rate;
    };
    // The step from -32768 to 32767 is 65535, so differences between neighbours need more than 16
    // bits. The tone has 12365 samples.
    const Case cases[] = {
        {"one sample", {1234}, 44100},
        {"the extremes", {-32768, 32767, 0, -32768, 32767, -1}, 22050},
        {"several blocks and a part", Tone(3 * 4096 + 77), 44100},
        {"the music", synth::ToPcm16(synth::SynthesizeMusic()), synth::kSynthRate},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> stream = EncodeFlac(c.pcm, c.rate);
        ASSERT_FALSE(stream.empty()) << c.name;
        const Decoding d = Decode(stream);
        EXPECT_EQ(d.channels, 1u) << c.name;
        EXPECT_EQ(d.bits, 16u) << c.name;
        EXPECT_EQ(d.rate, static_cast<unsigned>(c.rate)) << c.name;
        EXPECT_EQ(d.pcm, c.pcm) << c.name;
    }
}

}  // namespace
}  // namespace hexpop
