/*
 * Does colour arithmetic and whole-picture copies on straight-alpha RGBA pixels, and saves them as
 * PNG or JPEG. Single-pixel writes go through Plot, which blends, or Put, which overwrites; both
 * drop points outside the picture, so Blit and Copy, built on them, clip at the edges. FlipX,
 * ScaleUp and Crop leave their source alone and return a new picture. Lighter and Darker are Mix
 * towards white or black with the alpha held.
 */
#include "tools/art/Image.h"

#include <algorithm>
#include <cmath>
#include <stb_image_write.h>

namespace {
// Rounds to nearest and clamps before narrowing, so a Mix with t a little outside 0..1 saturates
// instead of wrapping round.
uint8_t Channel(float v)
{
    return uint8_t(std::clamp(std::lround(v), 0L, 255L));
}
}

Rgba Blend(Rgba under, Rgba over)
{
    // Besides being a shortcut, this keeps outA above zero below: two clear pixels would otherwise
    // divide 0 by 0.
    if (over.a == 255 || under.a == 0)
        return over;
    if (over.a == 0)
        return under;
    float sa = over.a / 255.0f;
    float da = under.a / 255.0f;
    // Alpha 128 over alpha 128 gives about 0.502 + 0.502 * 0.498 = 0.752, stored as 192.
    float outA = sa + da * (1 - sa);
    auto mix = [&](uint8_t s, uint8_t d) { return Channel((s * sa + d * da * (1 - sa)) / outA); };
    return Rgba{mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), Channel(outA * 255)};
}

Rgba Mix(Rgba a, Rgba b, float t)
{
    auto lerp = [t](uint8_t x, uint8_t y) { return Channel(x + (y - x) * t); };
    return Rgba{lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a)};
}

Rgba Lighter(Rgba c, float amount)
{
    return Mix(c, Rgba{255, 255, 255, c.a}, amount);
}

Rgba Darker(Rgba c, float amount)
{
    return Mix(c, Rgba{0, 0, 0, c.a}, amount);
}

Rgba WithAlpha(Rgba c, uint8_t alpha)
{
    c.a = alpha;
    return c;
}

void Plot(Image& img, int x, int y, Rgba c)
{
    if (img.Inside(x, y))
        img.At(x, y) = Blend(img.At(x, y), c);
}

void Put(Image& img, int x, int y, Rgba c)
{
    if (img.Inside(x, y))
        img.At(x, y) = c;
}

void Blit(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            Plot(dst, x + i, y + j, src.At(i, j));
}

void Copy(Image& dst, const Image& src, int x, int y)
{
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            Put(dst, x + i, y + j, src.At(i, j));
}

Image FlipX(const Image& src)
{
    Image out(src.w, src.h);
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i)
            out.At(src.w - 1 - i, j) = src.At(i, j);
    return out;
}

Image ScaleUp(const Image& src, int factor)
{
    Image out(src.w * factor, src.h * factor);
    for (int j = 0; j < out.h; ++j)
        for (int i = 0; i < out.w; ++i)
            out.At(i, j) = src.At(i / factor, j / factor);
    return out;
}

Image Crop(const Image& src, int x, int y, int w, int h)
{
    Image out(w, h);
    // Parts of the window that lie outside src stay clear.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (src.Inside(x + i, y + j))
                out.At(i, j) = src.At(x + i, y + j);
    return out;
}

bool WritePng(const std::string& path, const Image& img)
{
    return stbi_write_png(path.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4) != 0;
}

bool WriteJpg(const std::string& path, const Image& img, int quality)
{
    std::vector<uint8_t> rgb(size_t(img.w) * img.h * 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba& p = img.px[i];
        // Multiplying by alpha is blending on black: 200 at alpha 128 becomes 100, the division
        // rounding down.
        rgb[i * 3 + 0] = uint8_t(p.r * p.a / 255);
        rgb[i * 3 + 1] = uint8_t(p.g * p.a / 255);
        rgb[i * 3 + 2] = uint8_t(p.b * p.a / 255);
    }
    return stbi_write_jpg(path.c_str(), img.w, img.h, 3, rgb.data(), quality) != 0;
}
