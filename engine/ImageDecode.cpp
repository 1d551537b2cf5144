#include "engine/ImageDecode.h"

#include <cstring>

namespace {
bool IsPng(const uint8_t* bytes, size_t size)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(bytes, kSignature, 8) == 0;
}

bool IsJpeg(const uint8_t* bytes, size_t size)
{
    return size >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

// Grey becomes three equal channels; alpha is dropped.
void ConvertToRgb(DecodedImage& image)
{
    if (image.channels == 3)
        return;
    std::vector<uint8_t> rgb(size_t(image.w) * size_t(image.h) * 3);
    const size_t count = size_t(image.w) * size_t(image.h);
    for (size_t i = 0; i < count; i++) {
        const uint8_t* from = &image.pixels[i * size_t(image.channels)];
        uint8_t* to = &rgb[i * 3];
        if (image.channels <= 2) {
            to[0] = to[1] = to[2] = from[0];
        } else {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    image.pixels = std::move(rgb);
    image.channels = 3;
}
} // namespace

bool ImageSizeAllowed(long long w, long long h)
{
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide && w * h <= kMaxImagePixels;
}

bool DecodeImageBytes(const uint8_t* bytes, size_t size, int wantChannels, DecodedImage& out, std::string& error)
{
    out = DecodedImage{};
    bool decoded = false;
    if (!bytes || size == 0)
        error = "empty file";
    else if (IsPng(bytes, size))
        decoded = DecodePng(bytes, size, out, error);
    else if (IsJpeg(bytes, size))
        decoded = DecodeJpeg(bytes, size, out, error);
    else
        error = "neither a PNG nor a JPEG file";
    if (!decoded) {
        out = DecodedImage{};
        return false;
    }
    if (wantChannels == 3)
        ConvertToRgb(out);
    return true;
}
