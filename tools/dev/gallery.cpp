// Developer tool: builds creatures from the populations and writes a PNG
// gallery of their bodies in the rest pose, one row per population with its
// name beside it and each creature's likeness word under it, for tuning the
// genome content. Not run by the build.
//
//   gallery <program folder> [output.png] [per row] [--population NAME]
//           [--scale N] [--count N] [--seed N]
//
// --population draws only that population (or a comma-separated list of
// them, in that order); --count creatures are drawn from
// each population (default: per row), wrapping after "per row" of them;
// --scale enlarges everything by a whole factor. The rows are listed on
// standard output in order.
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "tools/art/Draw.h"
#include "tools/art/Image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// These sizes and kPixelsPerUnit are all multiplied by the scale, so a cell always covers the same
// stretch of body space: 200 / 26, about 7.7 units across. Nothing clips a larger body, which then
// runs into the neighbouring cells.
constexpr int kCellW = 200, kCellH = 150; // at scale 1
constexpr int kLabelW = 110;              // the population's name, left of its row
constexpr float kPixelsPerUnit = 26.0f;
constexpr float kPi = 3.14159265f;
constexpr Rgba kPaper = Rgba{235, 235, 235, 255};
constexpr Rgba kInk = Rgba{40, 40, 40, 255};
constexpr Rgba kFaint = Rgba{130, 130, 130, 255};

struct Options {
    std::string folder;
    std::string out = "gallery.png";
    int perRow = 6;
    // ParseOptions replaces the 0 with the final per-row number, so main never divides by a zero
    // column count.
    int count = 0; // 0: per row
    int scale = 1;
    uint64_t seed = 20261214;
    std::string population; // empty: every population
};

// The lowest byte becomes the first channel and the top byte is dropped for full opacity:
// 0x00112233 gives {0x33, 0x22, 0x11, 255}.
Rgba ToRgba(uint32_t packed)
{
    return Rgba{uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), 255};
}

void Triangle(Image& img, b2Vec2 a, b2Vec2 b, b2Vec2 c, uint32_t colour)
{
    FillTriangle(img, Pt{a.x, a.y}, Pt{b.x, b.y}, Pt{c.x, c.y}, ToRgba(colour));
}

// Limb coordinates to canvas pixels.
struct Placement {
    b2Transform limb;
    b2Vec2 origin;
    float pixelsPerUnit;

    // The limb's own turn and offset come first, then the scale, then the cell's origin. With a
    // limb at (2, 1) unturned, 26 pixels per unit and origin (100, 75), the point (1, 0) becomes
    // (3, 1) and lands on (178, 101).
    b2Vec2 operator()(b2Vec2 p) const { return origin + pixelsPerUnit * b2Mul(limb, p); }
};

// The rest pose keeps its angle in degrees while b2Rot takes radians, so 90 becomes about 1.571.
b2Transform RestTransform(const Limb& l)
{
    return b2Transform(b2Vec2(l.restPose.x, l.restPose.y), b2Rot(l.restPose.angle * kPi / 180));
}

void DrawCoatGrid(Image& img, const Horse& h, const Placement& at)
{
    if (h.coatGrid.empty() || h.coatGridWidth <= 0 || h.coatGridHeight <= 0)
        return;
    // The grid is stretched over the torso's rectangle, which starts at the limb's local (0, 0): a
    // torso 4 units long with 8 columns gets cells 0.5 wide.
    float cw = h.torsoLength / h.coatGridWidth, ch = h.torsoHeight / h.coatGridHeight;
    for (int y = 0; y < h.coatGridHeight; ++y)
        for (int x = 0; x < h.coatGridWidth; ++x) {
            int cell = h.coatGrid[size_t(y * h.coatGridWidth + x)];
            // A cell value outside the palette falls back to colour 0 instead of reading past the
            // array.
            uint32_t colour = h.colours[cell >= 0 && cell < kBodyColours ? cell : 0];
            b2Vec2 a = at(b2Vec2(x * cw, y * ch)), b = at(b2Vec2((x + 1) * cw, y * ch));
            b2Vec2 c = at(b2Vec2((x + 1) * cw, (y + 1) * ch)), d = at(b2Vec2(x * cw, (y + 1) * ch));
            // Two triangles per cell rather than a filled rectangle, because a turned torso leaves
            // the cells slanted on the canvas.
            Triangle(img, a, b, c, colour);
            Triangle(img, a, c, d, colour);
        }
}

void DrawShape(Image& img, const Horse& h, const Limb& limb, const PartShape& s, const Placement& at)
{
    if (!s.enabled || s.colourIndex == kColourClosedEye)
        return;
    uint32_t colour = h.colours[s.colourIndex >= 0 && s.colourIndex < kBodyColours ? s.colourIndex : 0];
    if (s.IsCircle()) {
        b2Vec2 c = at(s.circleCentre);
        FillCircle(img, c.x, c.y, s.radius * at.pixelsPerUnit, ToRgba(colour));
        return;
    }
    // On the torso the grid takes the place of the polygon. Any other limb with this index goes on
    // to the flat fill below, in the colour chosen above.
    if (s.colourIndex == kColourCoatGrid && limb.kind == kLimbTorso) {
        DrawCoatGrid(img, h, at);
        return;
    }
    const b2PolygonShape& poly = s.polygon;
    // A fan from vertex 0, which fills the outline because Box2D polygons are convex: five
    // vertices give 0-1-2, 0-2-3 and 0-3-4. Fewer than three draw nothing.
    for (int i = 1; i + 1 < poly.m_count; ++i)
        Triangle(img, at(poly.m_vertices[0]), at(poly.m_vertices[i]), at(poly.m_vertices[i + 1]), colour);
}

// The body's rest pose centred in the cell whose top-left is (left, top).
void DrawCreature(Image& img, const Horse& h, int left, int top, int scale)
{
    // The bounds start inside out so that the first vertex sets both. Only polygon vertices are
    // measured, not circle radii; a body without any leaves minX above maxX and is centred on 0
    // instead.
    float minX = 1e9f, maxX = -1e9f;
    for (const Limb& l : h.limbs)
        for (const PartShape& s : l.shapes)
            for (int v = 0; v < s.polygon.m_count; ++v) {
                float x = b2Mul(RestTransform(l), s.polygon.m_vertices[v]).x;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    if (minX > maxX)
        minX = maxX = 0;
    float ppu = kPixelsPerUnit * float(scale);
    float midY = (h.bodyMinY + h.bodyMaxY) / 2;
    // Chosen so that the middle of the body falls on the middle of the cell. At scale 1 with left
    // 110 and x from -1 to 3, the origin is 110 + 100 - 26 = 184, and the body's middle at x = 1
    // lands on 210.
    b2Vec2 origin(float(left) + kCellW * scale / 2.0f - (minX + maxX) / 2 * ppu,
                  float(top) + kCellH * scale / 2.0f - midY * ppu);
    // Limbs with a negative draw layer go first and so lie behind the rest; within each pass the
    // limbs keep their order in the list.
    for (int layer : {-1, 0})
        for (const Limb& l : h.limbs) {
            if ((l.drawLayer < 0 ? -1 : 0) != layer)
                continue;
            Placement at{RestTransform(l), origin, ppu};
            for (const PartShape& s : l.shapes)
                DrawShape(img, h, l, s, at);
        }
}

// The small font draws a lower-case x as a times sign.
std::string Upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool ParseOptions(int argc, char** argv, Options& o)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails the named tests and is refused by the
        // "--" test below, as an unknown option is.
        bool hasValue = i + 1 < argc;
        if (a == "--population" && hasValue)
            o.population = argv[++i];
        else if (a == "--scale" && hasValue)
            o.scale = std::clamp(std::atoi(argv[++i]), 1, 8);
        else if (a == "--count" && hasValue)
            o.count = std::clamp(std::atoi(argv[++i]), 1, 200);
        else if (a == "--seed" && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a.rfind("--", 0) == 0)
            return false;
        else
            positional.push_back(a);
    }
    if (positional.empty() || positional.size() > 3)
        return false;
    o.folder = positional[0];
    if (positional.size() > 1)
        o.out = positional[1];
    if (positional.size() > 2)
        o.perRow = std::clamp(std::atoi(positional[2].c_str()), 1, 50);
    // This waits until the positional arguments are read, since the per-row number may follow the
    // options. A count of 0 can only mean that --count was absent, as the clamp starts at 1.
    if (o.count == 0)
        o.count = o.perRow;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: gallery <program folder> [output.png] [per row] [--population NAME] "
                             "[--scale N] [--count N] [--seed N]\n");
        return 2;
    }
    SetFatalErrorBoxEnabled(false);
    SetProgramFolders(o.folder + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    // Seeded after the loading and before the first creature, so random numbers drawn while
    // loading cannot change the picture.
    SetRandomSeed(o.seed);

    std::vector<std::string> names;
    if (o.population.empty()) {
        for (int i = 0; i < PopulationCount(); ++i)
            names.push_back(PopulationName(i));
    } else {
        size_t start = 0;
        for (size_t comma; (comma = o.population.find(',', start)) != std::string::npos; start = comma + 1)
            names.push_back(o.population.substr(start, comma - start));
        // The loop pushes only names that end at a comma; the last one, or a single name without
        // commas, is added here.
        names.push_back(o.population.substr(start));
    }
    // Every name is checked before anything is drawn, so a misspelt one ends the run without
    // touching the output file.
    for (const std::string& name : names)
        if (!PopulationIndex.count(name)) {
            std::fprintf(stderr, "no population named %s\n", name.c_str());
            return 2;
        }

    const int s = o.scale;
    const int columns = std::min(o.perRow, o.count);
    // Rounded up: 10 creatures at 6 per row take (10 + 5) / 6 = 2 lines. With fewer creatures than
    // per row, the columns shrink to the count and leave no blank cells.
    const int linesPerPop = (o.count + columns - 1) / columns;
    Image img(kLabelW * s + columns * kCellW * s, int(names.size()) * linesPerPop * kCellH * s, kPaper);
    for (size_t row = 0; row < names.size(); ++row) {
        const std::string& name = names[row];
        int rowTop = int(row) * linesPerPop * kCellH * s;
        if (row > 0)
            FillRect(img, 0, rowTop, img.w, 1, kFaint);
        DrawText(img, 6 * s, rowTop + (kCellH * s) / 2 - 5 * s, Upper(name), kInk, 2 * s);
        std::printf("row %2zu: %s:", row, name.c_str());
        for (int i = 0; i < o.count; ++i) {
            Horse h;
            h.InitFromPopulation(name, 0, name == "helix" ? 5 : -1);
            int left = kLabelW * s + (i % columns) * kCellW * s;
            int top = rowTop + (i / columns) * kCellH * s;
            DrawCreature(img, h, left, top, s);
            DrawTextCentred(img, left + kCellW * s / 2, top + kCellH * s - 9 * s, h.likeness, kFaint, s);
            std::printf(" %s", h.likeness.c_str());
        }
        std::printf("\n");
    }
    if (!WritePng(o.out, img)) {
        std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", o.out.c_str());
    return 0;
}
