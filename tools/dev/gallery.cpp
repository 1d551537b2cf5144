// Developer tool: builds creatures from every population and writes a PNG
// gallery of their bodies in the rest pose, one row per population, for tuning
// the genome content. Not run by the build.
//
//   gallery <program folder> [output.png] [creatures per row]
//
// The rows are listed on standard output in order.
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCellW = 200, kCellH = 150;
constexpr float kPixelsPerUnit = 26.0f;
constexpr float kPi = 3.14159265f;

struct Canvas {
    int w, h;
    std::vector<uint8_t> rgb;

    Canvas(int width, int height) : w(width), h(height), rgb(size_t(width) * height * 3, 235) {}

    void Put(int x, int y, uint32_t colour)
    {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
        p[0] = colour & 0xFF;
        p[1] = (colour >> 8) & 0xFF;
        p[2] = (colour >> 16) & 0xFF;
    }

    void Triangle(b2Vec2 a, b2Vec2 b, b2Vec2 c, uint32_t colour)
    {
        int x0 = int(std::floor(std::min({a.x, b.x, c.x})));
        int x1 = int(std::ceil(std::max({a.x, b.x, c.x})));
        int y0 = int(std::floor(std::min({a.y, b.y, c.y})));
        int y1 = int(std::ceil(std::max({a.y, b.y, c.y})));
        float area = b2Cross(b - a, c - a);
        if (std::fabs(area) < 1e-6f)
            return;
        for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
            for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) {
                b2Vec2 p(x + 0.5f, y + 0.5f);
                float u = b2Cross(b - a, p - a) / area;
                float v = b2Cross(c - b, p - b) / area;
                float t = b2Cross(a - c, p - c) / area;
                if (u >= 0 && v >= 0 && t >= 0)
                    Put(x, y, colour);
            }
    }

    void Disc(b2Vec2 centre, float r, uint32_t colour)
    {
        for (int y = int(centre.y - r) - 1; y <= int(centre.y + r) + 1; ++y)
            for (int x = int(centre.x - r) - 1; x <= int(centre.x + r) + 1; ++x)
                if (b2DistanceSquared(b2Vec2(x + 0.5f, y + 0.5f), centre) <= r * r)
                    Put(x, y, colour);
    }
};

// Limb coordinates to canvas pixels.
struct Placement {
    b2Transform limb;
    b2Vec2 origin;

    b2Vec2 operator()(b2Vec2 p) const
    {
        b2Vec2 world = b2Mul(limb, p);
        return origin + kPixelsPerUnit * world;
    }
};

b2Transform RestTransform(const Limb& l)
{
    return b2Transform(b2Vec2(l.restPose.x, l.restPose.y), b2Rot(l.restPose.angle * kPi / 180));
}

void DrawCoatGrid(Canvas& canvas, const Horse& h, const Placement& at)
{
    if (h.coatGrid.empty() || h.coatGridWidth <= 0 || h.coatGridHeight <= 0)
        return;
    float cw = h.torsoLength / h.coatGridWidth, ch = h.torsoHeight / h.coatGridHeight;
    for (int y = 0; y < h.coatGridHeight; ++y)
        for (int x = 0; x < h.coatGridWidth; ++x) {
            int cell = h.coatGrid[size_t(y * h.coatGridWidth + x)];
            uint32_t colour = h.colours[cell >= 0 && cell < kBodyColours ? cell : 0];
            b2Vec2 a = at(b2Vec2(x * cw, y * ch)), b = at(b2Vec2((x + 1) * cw, y * ch));
            b2Vec2 c = at(b2Vec2((x + 1) * cw, (y + 1) * ch)), d = at(b2Vec2(x * cw, (y + 1) * ch));
            canvas.Triangle(a, b, c, colour);
            canvas.Triangle(a, c, d, colour);
        }
}

void DrawShape(Canvas& canvas, const Horse& h, const Limb& limb, const PartShape& s,
               const Placement& at)
{
    if (!s.enabled || s.colourIndex == kColourClosedEye)
        return;
    uint32_t colour =
        h.colours[s.colourIndex >= 0 && s.colourIndex < kBodyColours ? s.colourIndex : 0];
    if (s.IsCircle()) {
        canvas.Disc(at(s.circleCentre), s.radius * kPixelsPerUnit, colour);
        return;
    }
    if (s.colourIndex == kColourCoatGrid && limb.kind == kLimbTorso) {
        DrawCoatGrid(canvas, h, at);
        return;
    }
    const b2PolygonShape& poly = s.polygon;
    for (int i = 1; i + 1 < poly.m_count; ++i)
        canvas.Triangle(at(poly.m_vertices[0]), at(poly.m_vertices[i]), at(poly.m_vertices[i + 1]),
                        colour);
}

void DrawCreature(Canvas& canvas, const Horse& h, int cellX, int cellY)
{
    // Centre the body's rest pose in its cell.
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
    float midY = (h.bodyMinY + h.bodyMaxY) / 2;
    b2Vec2 origin(cellX * kCellW + kCellW / 2.0f - (minX + maxX) / 2 * kPixelsPerUnit,
                  cellY * kCellH + kCellH / 2.0f - midY * kPixelsPerUnit);
    for (int layer : {-1, 0})
        for (const Limb& l : h.limbs) {
            if ((l.drawLayer < 0 ? -1 : 0) != layer)
                continue;
            Placement at{RestTransform(l), origin};
            for (const PartShape& s : l.shapes)
                DrawShape(canvas, h, l, s, at);
        }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gallery <program folder> [output.png] [per row]\n");
        return 2;
    }
    std::string out = argc > 2 ? argv[2] : "gallery.png";
    int perRow = argc > 3 ? std::max(1, std::atoi(argv[3])) : 6;
    SetFatalErrorBoxEnabled(false);
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    SetRandomSeed(20261214);

    int rows = PopulationCount();
    Canvas canvas(perRow * kCellW, rows * kCellH);
    for (int row = 0; row < rows; ++row) {
        std::string name = PopulationName(row);
        std::printf("row %2d: %s:", row, name.c_str());
        for (int i = 0; i < perRow; ++i) {
            Horse h;
            h.InitFromPopulation(name, 0, name == "helix" ? 5 : -1);
            DrawCreature(canvas, h, i, row);
            std::printf(" %s", h.likeness.c_str());
        }
        std::printf("\n");
    }
    if (!stbi_write_png(out.c_str(), canvas.w, canvas.h, 3, canvas.rgb.data(), canvas.w * 3)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
