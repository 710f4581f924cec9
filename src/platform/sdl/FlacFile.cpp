/*
 * Turns 16-bit mono samples into an in-memory FLAC stream through libFLAC's stream encoder.
 * EncodeFlac configures the encoder and feeds it the samples block by block, while the encoder
 * hands finished bytes to Append, which grows one vector. Settings have to come before init,
 * samples after it, and finish last, since that flushes what the encoder still holds.
 */
#include "platform/sdl/FlacFile.h"

#include <FLAC/stream_encoder.h>

#include <algorithm>
#include <array>
#include <memory>

namespace hexpop {

namespace {

// The fastest level; the slower ones save a few per cent more.
constexpr unsigned kCompressionLevel = 0;
constexpr std::size_t kBlock = 4096;

struct EncoderDeleter {
    void operator()(FLAC__StreamEncoder* e) const { FLAC__stream_encoder_delete(e); }
};

FLAC__StreamEncoderWriteStatus Append(const FLAC__StreamEncoder*, const FLAC__byte buffer[], size_t bytes, uint32_t,
                                      uint32_t, void* out) {
    auto& stream = *static_cast<std::vector<uint8_t>*>(out);
    stream.insert(stream.end(), buffer, buffer + bytes);
    return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
}

// No seek callback is given at init, so the encoder cannot go back to complete its header: the
// sample count has to be known here.
bool Configure(FLAC__StreamEncoder* e, std::size_t samples, int sampleRate) {
    return FLAC__stream_encoder_set_channels(e, 1) && FLAC__stream_encoder_set_bits_per_sample(e, 16) &&
           FLAC__stream_encoder_set_sample_rate(e, static_cast<uint32_t>(sampleRate)) &&
           FLAC__stream_encoder_set_compression_level(e, kCompressionLevel) &&
           FLAC__stream_encoder_set_total_samples_estimate(e, samples);
}

}  // namespace

std::vector<uint8_t> EncodeFlac(const std::vector<int16_t>& pcm, int sampleRate) {
    // Declared before the encoder so that it outlives it; the encoder keeps this address for
    // Append.
    std::vector<uint8_t> stream;
    std::unique_ptr<FLAC__StreamEncoder, EncoderDeleter> encoder(FLAC__stream_encoder_new());
    if (!encoder || !Configure(encoder.get(), pcm.size(), sampleRate) ||
        FLAC__stream_encoder_init_stream(encoder.get(), Append, nullptr, nullptr, nullptr, &stream) !=
            FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
        return {};
    }
    std::array<FLAC__int32, kBlock> block;
    bool ok = true;
    for (std::size_t at = 0; ok && at < pcm.size(); at += kBlock) {
        const std::size_t n = std::min(kBlock, pcm.size() - at);
        // libFLAC takes 32-bit samples, so each block is widened here; 10000 samples go in as
        // 4096, 4096 and 1808.
        std::copy_n(pcm.begin() + static_cast<std::ptrdiff_t>(at), n, block.begin());
        ok = FLAC__stream_encoder_process_interleaved(encoder.get(), block.data(), static_cast<uint32_t>(n));
    }
    // Finish stands first in the condition so that it runs even after a failed block.
    ok = FLAC__stream_encoder_finish(encoder.get()) && ok;
    return ok ? stream : std::vector<uint8_t>{};
}

}  // namespace hexpop
