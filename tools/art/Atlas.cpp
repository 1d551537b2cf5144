/*
 * Turns drawn pictures into sprites and packs their frames into one image with an XML description
 * beside it. A sprite's frames form one horizontal strip, so they must share a size. BuildAtlas
 * checks the sprites, has Pack choose a place for each strip, then copies the pixels and writes
 * the elements in the order the sprites were given, whatever order they were packed in.
 */
#include "tools/art/Atlas.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <stdexcept>

// The hot spot is in pixels here, while Still and Frames take fractions of the size.
Sprite MakeSprite(const std::string& name, int w, int h, float hotX, float hotY, int frames,
                  const FrameDrawer& draw)
{
    Sprite s{name, hotX, hotY, {}};
    for (int k = 0; k < frames; ++k) {
        Image img(w, h);
        draw(img, k);
        s.frames.push_back(std::move(img));
    }
    return s;
}

Sprite Still(const std::string& name, const Image& img, float hotFracX, float hotFracY)
{
    return Sprite{name, img.w * hotFracX, img.h * hotFracY, {img}};
}

Sprite Frames(const std::string& name, const std::vector<Image>& frames, float hotFracX, float hotFracY)
{
    Sprite s{name, frames.at(0).w * hotFracX, frames.at(0).h * hotFracY, frames};
    // BuildAtlas steps through a strip by the first frame's width, so a frame of another size
    // would overlap its neighbour or leave a gap.
    for (const Image& f : s.frames)
        if (f.w != frames[0].w || f.h != frames[0].h)
            throw std::runtime_error("frames of " + name + " differ in size");
    return s;
}

std::string MemberName(const std::string& group, int k)
{
    return k == 0 ? group : group + "_" + std::to_string(k);
}

namespace {
struct Placement
{
    int x = 0, y = 0;
};

// Shelf packing: strips go left to right in rows; a row is as tall as its tallest strip.
std::vector<Placement> Pack(const std::vector<Sprite>& sprites, const AtlasLayout& layout, int* usedHeight)
{
    std::vector<size_t> order(sprites.size());
    std::iota(order.begin(), order.end(), 0);
    auto stripW = [&](size_t i) { return sprites[i].frames[0].w * int(sprites[i].frames.size()); };
    auto stripH = [&](size_t i) { return sprites[i].frames[0].h; };
    // The stable sort keeps strips of equal height in the given order, so the same input packs the
    // same way.
    if (!layout.keepOrder)
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return stripH(a) > stripH(b); });

    std::vector<Placement> out(sprites.size());
    int x = layout.whiteCorner ? 2 + layout.padding : 0, y = 0, rowH = layout.whiteCorner ? 2 : 0;
    for (size_t i : order) {
        int w = stripW(i), h = stripH(i);
        if (w > layout.width)
            throw std::runtime_error(sprites[i].name + " is wider than its atlas");
        // At width 100 and padding 1, strips of 60 x 20, 50 x 10 and 30 x 8 land at (0, 0), (0,
        // 21) and (51, 21), for a used height of 31.
        if (x + w > layout.width) {
            x = 0;
            y += rowH + layout.padding;
            rowH = 0;
        }
        out[i] = {x, y};
        x += w + layout.padding;
        rowH = std::max(rowH, h);
    }
    *usedHeight = y + rowH;
    return out;
}

std::string Number(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}
}

Atlas BuildAtlas(const std::vector<Sprite>& sprites, const AtlasLayout& layout)
{
    // Must come before Pack, which reads frames[0] of each sprite.
    for (const Sprite& s : sprites)
        if (s.frames.empty() || s.name.empty())
            throw std::runtime_error("sprite without frames or name: '" + s.name + "'");

    int height = 0;
    std::vector<Placement> at = Pack(sprites, layout, &height);
    Atlas atlas;
    // No sprites and no white corner give height 0; the image still gets two rows.
    atlas.image = Image(layout.width, std::max(height, 2));
    if (layout.whiteCorner)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                atlas.image.At(i, j) = Rgba{255, 255, 255, 255};

    std::string xml = "<atlas>\n";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        int w = s.frames[0].w, h = s.frames[0].h;
        for (size_t k = 0; k < s.frames.size(); ++k)
            Copy(atlas.image, s.frames[k], at[i].x + int(k) * w, at[i].y);
        xml += "  <sprite n=\"" + s.name + "\" x=\"" + std::to_string(at[i].x) + "\" y=\"" +
               std::to_string(at[i].y) + "\" w=\"" + std::to_string(w) + "\" h=\"" + std::to_string(h) +
               "\" hx=\"" + Number(s.hotX) + "\" hy=\"" + Number(s.hotY) + "\"";
        if (s.frames.size() > 1)
            xml += " c=\"" + std::to_string(s.frames.size()) + "\"";
        xml += "/>\n";
        atlas.entryCount += int(s.frames.size());
    }
    xml += "</atlas>\n";
    atlas.description = std::move(xml);
    return atlas;
}
