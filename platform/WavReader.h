#pragma once
// RIFF/WAVE reader for 16-bit PCM, mono or stereo, from bytes in memory.
#include "platform/AudioSource.h"

// Null when the bytes are not a complete 16-bit PCM WAV file; the source keeps its own copy.
AudioSourceRef ReadWav(const uint8_t* bytes, int size);
