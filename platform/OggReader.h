#pragma once
// Ogg Vorbis reader: decodes a whole file from bytes in memory.
#include "platform/AudioSource.h"

// Null when the bytes cannot be decoded; the source keeps its own copy.
AudioSourceRef ReadOgg(const uint8_t* bytes, int size);
