#pragma once
// The mixing core: pure functions of their inputs, so the mix can be checked offline.
#include "platform/AudioSource.h"

// Where one playing instance is inside its source, in source frames.
struct VoiceCursor {
    double position = 0.0;
    bool finished = false;
};

struct VoiceGains {
    float left = 0.5f;   // final gains, volumes and pan already multiplied in
    float right = 0.5f;
};

// Left and right gains of a pan in 0..1 (0 left, 1 right); out-of-range pans are clamped.
VoiceGains PanGains(float volume, float pan);

// Adds `frames` stereo frames of the source, resampled by `pitch` (with the source's own
// rate against outputRate) and weighted by the gains, onto `out` (interleaved left, right).
// A looped voice wraps around; any other voice stops at its end and is marked finished.
void MixVoiceInto(const AudioSource& source, VoiceCursor& cursor, VoiceGains gains, float pitch, bool looped,
                  int outputRate, float* out, int frames);

// Converts the float mix (16-bit scale) to 16-bit samples with clipping.
void MixToPcm16(const float* mix, int16_t* out, int count);
