// Developer contact sheet: draws every atlas sprite and every image through the
// game's own renderer into off-screen pages and writes them as PNG files, each run
// labelled with its name and its hot spots marked. Run under a display (Xvfb):
//   contact_sheet build/game /tmp/sheet     -> /tmp/sheet-01.png, -02.png, ...
#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/GlApi.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "game/Game.h"
#include "tools/art/Draw.h"

namespace {
// Layout is done in virtual units; each is four page pixels wide, enough for one letter of the 3x5
// font.
constexpr int kPixelsPerVirtual = 4;
constexpr int kPageW = kVirtualWidth * kPixelsPerVirtual, kPageH = kVirtualHeight * kPixelsPerVirtual;
constexpr float kGap = 3;        // virtual pixels between cells
constexpr float kLabelH = 3;     // room under a cell for its name
constexpr float kMaxCellW = 150, kMaxCellH = 90;

const char* const kImageFiles[] = {
    "terrain.png", "island.png", "clop.png", "poster.jpg", "biglogo.png", "locs.png", "sprites.png",
    "furniture.png", "treasuremap.png", "filmset.png", "info.png", "powerplant.jpg", "n64_0.png",
    "picory.png", "classified.png", "softsquare.png", "bubbletime.png", "habit_mono.png", "quip.png",
    "capy_bold.png", "habit_narrow_bold.png", "virtue_narrow_bold.png", "snuggle.png"};
// Names here must match kImageFiles exactly, since main compares the strings to choose the linear
// flag for LoadImage.
const char* const kLinear[] = {"island.png", "clop.png", "poster.jpg", "biglogo.png", "powerplant.jpg"};

// A named sprite and the unnamed frames after it, or a whole image.
struct Cell
{
    std::string label;
    std::vector<int> entries;
};

// A caption kept until the page is finished, because text is drawn on the read-back picture, not
// by the renderer. x and y are in virtual units.
struct Label
{
    std::string text;
    float x, y;
};

// Inverts the name table, then walks the entries in index order. An entry without a parent is a
// whole image and gets its own cell; a named sprite opens a cell and the unnamed ones after it
// join it. So an image, a named sprite, two unnamed ones and another named sprite give three
// cells, the second with three frames.
std::vector<Cell> CollectCells()
{
    std::map<int, std::string> names;
    for (const auto& [name, index] : gTextures.byName)
        names[index] = name;
    std::vector<Cell> cells;
    for (int i = 0; i < int(gTextures.entries.size()); ++i) {
        const TextureEntry& e = gTextures.entries[size_t(i)];
        bool named = names.count(i) != 0;
        // Leaving out empty entries also keeps the height that Add divides by above zero.
        if (e.w <= 0 || e.h <= 0)
            continue;
        if (e.parent < 0) {
            cells.push_back({names.count(i) ? names[i] : "?", {i}});
            continue;
        }
        if (named || cells.empty())
            cells.push_back({named ? names[i] : "?", {}});
        cells.back().entries.push_back(i);
    }
    return cells;
}

// Fills pages left to right in rows. Construction opens a page, Add closes a full one and opens
// the next, and the caller must call Finish after the last Add, or the final page is not written.
class Pages {
public:
    explicit Pages(std::string prefix) : prefix_(std::move(prefix)) { Begin(); }

    void Add(const Cell& cell)
    {
        float w = 0, h = 0;
        for (int i : cell.entries) {
            const TextureEntry& e = gTextures.entries[size_t(i)];
            w += e.w + 1;
            h = std::max(h, e.h);
        }
        // Two frames of 60 x 100 make w = 122 and h = 100, so the height decides: min(1, 1.23,
        // 0.9) = 0.9.
        float scale = std::min({1.0f, kMaxCellW / w, kMaxCellH / h});
        float cw = std::max(w * scale, float(cell.label.size()) + 1), ch = h * scale + kLabelH;
        if (x_ + cw > kVirtualWidth) {
            x_ = kGap;
            y_ += rowH_ + kGap;
            rowH_ = 0;
        }
        // Finish has to come before Begin, which clears the screen and the captions and moves x_
        // and y_ back to the top left.
        if (y_ + ch > kVirtualHeight) {
            Finish();
            Begin();
        }
        float x = x_;
        for (int i : cell.entries) {
            const TextureEntry& e = gTextures.entries[size_t(i)];
            FillRect(x, y_, e.w * scale, e.h * scale, 0xFF6A8A5A);
            ResetColor();
            // The sprite is placed by its hot spot, so the offset lines it up with the backing
            // rectangle; the small magenta square then marks that point.
            DrawSpriteScaled(i, x + e.hotX * scale, y_ + e.hotY * scale, scale, scale);
            FillRect(x + e.hotX * scale - 0.25f, y_ + e.hotY * scale - 0.25f, 0.5f, 0.5f, 0xFFFF00FF);
            x += (e.w + 1) * scale;
        }
        labels_.push_back({cell.label, x_, y_ + h * scale + 0.5f});
        x_ += cw + kGap;
        rowH_ = std::max(rowH_, ch);
    }

    void Finish()
    {
        FlushBatch();
        std::vector<uint8_t> pixels(size_t(kPageW) * kPageH * 4);
        gGl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gGl.ReadPixels(0, 0, kPageW, kPageH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        Image page(kPageW, kPageH);
        for (int y = 0; y < kPageH; ++y)
            for (int x = 0; x < kPageW; ++x) {
                // OpenGL returns the bottom row first, so page row 0 comes from row kPageH - 1.
                const uint8_t* p = &pixels[(size_t(kPageH - 1 - y) * kPageW + x) * 4];
                // Alpha is forced opaque, whatever blending left in the target.
                page.At(x, y) = Rgba{p[0], p[1], p[2], 255};
            }
        for (const Label& l : labels_)
            DrawText(page, int(l.x * kPixelsPerVirtual), int(l.y * kPixelsPerVirtual), l.text, Rgba{255, 255, 255, 255});
        char path[512];
        std::snprintf(path, sizeof path, "%s-%02d.png", prefix_.c_str(), ++pageNumber_);
        stbi_write_png(path, kPageW, kPageH, 4, page.px.data(), kPageW * 4);
        std::printf("%s\n", path);
    }

private:
    void Begin()
    {
        BeginBatch();
        ClearScreen(0xFF3A3A3A);
        labels_.clear();
        x_ = kGap;
        y_ = kGap;
        rowH_ = 0;
    }

    std::string prefix_;
    int pageNumber_ = 0;
    float x_ = 0, y_ = 0, rowH_ = 0;
    std::vector<Label> labels_;
};

// Creates a page-sized texture and leaves its framebuffer bound, so later drawing and ReadPixels
// use it instead of the window. Needs a current context and loaded entry points.
bool MakeTarget()
{
    GLuint texture = 0, framebuffer = 0;
    gGl.GenTextures(1, &texture);
    gGl.BindTexture(GL_TEXTURE_2D, texture);
    // The default filter expects mipmaps, and just one level is created.
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageW, kPageH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gGl.GenFramebuffersEXT(1, &framebuffer);
    gGl.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    gGl.FramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
    return gGl.CheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: contact_sheet <program folder> <output prefix>\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    // The hidden window is there to obtain a context; its size does not limit the pages.
    SDL_Window* window = SDL_CreateWindow("contact sheet", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "OpenGL: %s\n", SDL_GetError());
        return 1;
    }
    UseRealGl();
    if (!LoadFramebufferEntryPoints() || !MakeTarget()) {
        std::fprintf(stderr, "no off-screen target\n");
        return 1;
    }
    SetProgramFolders(std::string(argv[1]) + "/");
    InitGraphics();
    App::drawW = kPageW;
    App::drawH = kPageH;
    SetupViewport();
    for (const char* file : kImageFiles) {
        bool linear = std::find_if(std::begin(kLinear), std::end(kLinear),
                                   [&](const char* l) { return std::string(l) == file; }) != std::end(kLinear);
        LoadImage(file, linear, 0, 0, 0);
    }
    // CollectCells reads the texture table, so the images must be loaded by now.
    Pages pages(argv[2]);
    for (const Cell& cell : CollectCells())
        pages.Add(cell);
    // Add writes a page just when the next cell does not fit, so the last one is still open here.
    pages.Finish();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
