#include "platform/OggReader.h"

#include <cstdlib>

// The decoder itself is compiled into Debian's stb library.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

AudioSourceRef ReadOgg(const uint8_t* bytes, int size)
{
    if (!bytes || size <= 0)
        return nullptr;
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    int frames = stb_vorbis_decode_memory(bytes, size, &channels, &rate, &decoded);
    AudioSourceRef result;
    if (frames > 0 && decoded && (channels == 1 || channels == 2) && rate > 0) {
        auto source = std::make_shared<AudioSource>();
        source->sampleRate = rate;
        source->channels = channels;
        source->samples.assign(decoded, decoded + size_t(frames) * size_t(channels));
        result = source;
    }
    std::free(decoded);
    return result;
}
