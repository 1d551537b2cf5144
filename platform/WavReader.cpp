/*
 * Walks the chunks of a RIFF/WAVE file in memory and copies the first data chunk into an
 * AudioSource. The format chunk has to come before it, because the data branch checks the format
 * gathered so far. Other chunks are skipped by their size, and a file that runs out before its
 * data gives null.
 */
#include "platform/WavReader.h"

#include <cstring>

namespace {
uint32_t Read32(const uint8_t* p)
{
    // Built byte by byte, so neither the alignment of p nor the byte order of the machine matters.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Read16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

struct WavFormat {
    bool found = false;
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
};

bool FormatIsPlayable(const WavFormat& fmt)
{
    return fmt.found && (fmt.format == kFormatPcm || fmt.format == kFormatExtensible) &&
           (fmt.channels == 1 || fmt.channels == 2) && fmt.bitsPerSample == 16 && fmt.sampleRate >= 1000 &&
           fmt.sampleRate <= 192000;
}
} // namespace

AudioSourceRef ReadWav(const uint8_t* bytes, int size)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return nullptr;
    const size_t total = size_t(size);
    WavFormat fmt;
    size_t at = 12;
    while (at + 8 <= total) {
        const uint8_t* chunk = bytes + at;
        const size_t chunkSize = Read32(chunk + 4);
        const uint8_t* body = chunk + 8;
        // Cannot wrap below zero, as the loop condition guarantees the 8 header bytes.
        const size_t available = total - (at + 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below lie in the first 16 bytes; a longer chunk is fine and its rest
            // is ignored.
            if (chunkSize < 16 || chunkSize > available)
                return nullptr;
            fmt.found = true;
            fmt.format = Read16(body);
            fmt.channels = Read16(body + 2);
            fmt.sampleRate = Read32(body + 4);
            fmt.bitsPerSample = Read16(body + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A cut-off file would play garbage past its end: refuse it.
            if (!FormatIsPlayable(fmt) || chunkSize > available)
                return nullptr;
            auto source = std::make_shared<AudioSource>();
            source->sampleRate = int(fmt.sampleRate);
            source->channels = fmt.channels;
            const size_t frameBytes = size_t(fmt.channels) * 2;
            // Rounds down to whole frames: 10 bytes of stereo give 2 frames, and the last 2 bytes
            // are dropped.
            const size_t frames = chunkSize / frameBytes;
            source->samples.resize(frames * fmt.channels);
            for (size_t i = 0; i < source->samples.size(); i++)
                source->samples[i] = int16_t(Read16(body + 2 * i));
            return source;
        }
        // Chunks are padded to an even size.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    return nullptr;
}
