#pragma once
// Decodes PNG and JPEG files held in memory with the system's libpng and
// libjpeg-turbo. Pixels come out 8 bits per channel, rows top to bottom, in the
// file's own channel count (1 grey, 2 grey+alpha, 3 RGB, 4 RGBA; a palette or a
// transparent colour becomes RGB or RGBA), unless a count is asked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int w = 0, h = 0;
    int channels = 0;
    std::vector<uint8_t> pixels;
};

// Bounds checked from the header, before any pixel is decoded: a damaged file
// must not ask for gigabytes. Larger than any texture the renderer could use.
constexpr int kMaxImageSide = 16384;
constexpr long long kMaxImagePixels = 64LL * 1024 * 1024;

bool ImageSizeAllowed(long long w, long long h);

// wantChannels 0 keeps the file's own count; 3 gives RGB (alpha dropped). False,
// with error set, when the bytes are not a readable PNG or JPEG within the bounds.
bool DecodeImageBytes(const uint8_t* bytes, size_t size, int wantChannels, DecodedImage& out, std::string& error);

bool DecodePng(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error);
bool DecodeJpeg(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error);
