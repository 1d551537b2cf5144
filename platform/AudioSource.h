#pragma once
// Decoded audio held in memory: what the readers produce and the mixer plays.
#include <cstdint>
#include <memory>
#include <vector>

struct AudioSource {
    int sampleRate = 44100;
    int channels = 1;              // 1 or 2; stereo frames are interleaved left, right
    std::vector<int16_t> samples;  // frameCount * channels values

    int FrameCount() const { return channels > 0 ? int(samples.size() / size_t(channels)) : 0; }
};

// Playing instances keep their source alive, so a source freed by its owner
// while it still plays goes away after its last instance ends.
using AudioSourceRef = std::shared_ptr<const AudioSource>;

// A mono source from rendered samples on the 16-bit scale (clamped to it).
AudioSourceRef MakeAudioSource(const float* samples, int count, int sampleRate);
