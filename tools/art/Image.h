#pragma once
// A plain RGBA picture with straight alpha, the canvas every piece of art is drawn on.
#include <cstdint>
#include <string>
#include <vector>

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// 0xRRGGBB as written in colour pickers.
constexpr Rgba Hex(uint32_t rgb, uint8_t alpha = 255)
{
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
}

constexpr Rgba kClear{0, 0, 0, 0};

struct Image
{
    int w = 0;
    int h = 0;
    std::vector<Rgba> px;

    Image() = default;
    Image(int width, int height, Rgba fill = kClear) : w(width), h(height), px(size_t(width) * height, fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    Rgba& At(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgba& At(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Source-over blending of one colour onto another (straight alpha).
Rgba Blend(Rgba under, Rgba over);
Rgba Mix(Rgba a, Rgba b, float t);
Rgba Lighter(Rgba c, float amount);
Rgba Darker(Rgba c, float amount);
Rgba WithAlpha(Rgba c, uint8_t alpha);

// Writes a pixel blended over what is there; outside the picture nothing happens.
void Plot(Image& img, int x, int y, Rgba c);
// Writes a pixel as it is, alpha included.
void Put(Image& img, int x, int y, Rgba c);

// Copies src over dst with its top-left at (x, y), blending.
void Blit(Image& dst, const Image& src, int x, int y);
// Copies src into dst replacing pixels (used by the packer).
void Copy(Image& dst, const Image& src, int x, int y);
Image FlipX(const Image& src);
Image ScaleUp(const Image& src, int factor);
Image Crop(const Image& src, int x, int y, int w, int h);

bool WritePng(const std::string& path, const Image& img);
// JPEG has no alpha: the picture is flattened on black first.
bool WriteJpg(const std::string& path, const Image& img, int quality);
