/*
 * Decodes an Ogg Vorbis file in memory by giving libvorbisfile read, seek and tell callbacks over
 * the bytes. ReadOgg opens the stream, has SameFormatThroughout settle the channels and rate, and
 * only then lets DecodeAll collect the samples, since that needs the channel count. A failure at
 * any of these steps gives null, never a partly filled source.
 */
#include "platform/OggReader.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {
// A damaged or hostile file may claim or hold hours of audio in a few kilobytes;
// decoding stops at this many samples (about six minutes of 44.1 kHz stereo).
constexpr long long kMaxSamples = 32LL * 1024 * 1024;
constexpr long kMaxSampleRate = 192000;

// A borrowed view of the caller's bytes. offset stays within 0..size, which ReadMemory relies on
// when it subtracts.
struct MemoryFile {
    const uint8_t* bytes;
    size_t size;
    size_t offset;
};

size_t ReadMemory(void* into, size_t itemSize, size_t items, void* source)
{
    MemoryFile* file = static_cast<MemoryFile*>(source);
    if (itemSize == 0)
        return 0;
    // Like fread, this hands out whole items only: with 10 bytes left, a request for 5 items of 4
    // bytes copies 2.
    size_t count = std::min(items, (file->size - file->offset) / itemSize);
    std::memcpy(into, file->bytes + file->offset, count * itemSize);
    file->offset += count * itemSize;
    return count;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence)
{
    MemoryFile* file = static_cast<MemoryFile*>(source);
    long long base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (long long)file->offset : (long long)file->size;
    long long target = base + offset;
    // The end itself is a valid target, since the library seeks there to learn the length.
    if (target < 0 || target > (long long)file->size)
        return -1;
    file->offset = size_t(target);
    return 0;
}

long TellMemory(void* source)
{
    return long(static_cast<MemoryFile*>(source)->offset);
}

// Every link of the stream must play as one track: the same channels and rate.
bool SameFormatThroughout(OggVorbis_File& vf, int* channels, int* rate)
{
    const vorbis_info* first = ov_info(&vf, 0);
    if (!first || (first->channels != 1 && first->channels != 2) || first->rate <= 0 || first->rate > kMaxSampleRate)
        return false;
    for (long link = 1; link < ov_streams(&vf); link++) {
        const vorbis_info* info = ov_info(&vf, int(link));
        if (!info || info->channels != first->channels || info->rate != first->rate)
            return false;
    }
    *channels = first->channels;
    *rate = int(first->rate);
    return true;
}

bool DecodeAll(OggVorbis_File& vf, int channels, std::vector<int16_t>& samples)
{
    // The total over all links, used to refuse early and to reserve memory. The loop below checks
    // the real count again.
    const ogg_int64_t claimed = ov_pcm_total(&vf, -1);
    if (claimed > 0 && claimed * channels > kMaxSamples)
        return false;
    if (claimed > 0)
        samples.reserve(size_t(claimed) * size_t(channels));
    char buffer[8192];
    for (;;) {
        int link = 0;
        // Asks for little-endian, 16-bit, signed samples. The result is a byte count, hence the
        // halving below.
        long got = ov_read(&vf, buffer, sizeof(buffer), 0, 2, 1, &link);
        if (got == OV_HOLE)
            continue; // a lost page: play on
        if (got < 0)
            return false;
        // A clean end without a single sample still counts as a failure.
        if (got == 0)
            return !samples.empty();
        if ((long long)samples.size() + got / 2 > kMaxSamples)
            return false;
        const size_t first = samples.size();
        samples.resize(first + size_t(got) / 2);
        std::memcpy(samples.data() + first, buffer, size_t(got) / 2 * 2);
    }
}
} // namespace

AudioSourceRef ReadOgg(const uint8_t* bytes, int size)
{
    if (!bytes || size <= 0)
        return nullptr;
    MemoryFile file{bytes, size_t(size), 0};
    // There is no close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0)
        return nullptr;
    auto source = std::make_shared<AudioSource>();
    bool ok = SameFormatThroughout(vf, &source->channels, &source->sampleRate) &&
              DecodeAll(vf, source->channels, source->samples) && source->samples.size() % size_t(source->channels) == 0;
    // Needed on both outcomes, as the opened vf holds decoder memory. The samples live in source
    // and stay.
    ov_clear(&vf);
    return ok ? source : nullptr;
}
