// The tent's drawing: the poster, the goals sheet, the census chart, the island
// map with its dots and the tool rack.
#include "places/ZoologistTent.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "world/World.h"

#include <algorithm>
#include <cstdio>

namespace {
const uint32_t kCanvas = PackColour(253, 255, 125);
const uint32_t kBand = PackColour(38, 173, 151);
const uint32_t kChartBack = PackColour(70, 97, 232);
const uint32_t kAxis = PackColour(173, 175, 179);
const uint32_t kCarnivores = PackColour(201, 60, 89);
const uint32_t kHerbivores = PackColour(162, 219, 48);
const uint32_t kDiversity = PackColour(255, 175, 64);
const uint32_t kBlackText = PackColour(0, 0, 0);
constexpr float kMapWidth = 128;
// The standard map's cell window the "island" picture shows.
constexpr int kMapCellX = 16, kMapCellY = 49, kMapCellsW = 353, kMapCellsH = 162;
// This is kMapWidth / kMapCellsW, 128 / 353, so the window's 353 cells span the width of the
// picture. A change to either number must be carried over here.
constexpr float kMapCellPixels = 0.36260623f;

void DrawLabel(float x, float y, int align, uint32_t colour, const char* text)
{
    // Without a loaded font the text is left out and the rest of the tent still draws.
    if (Font::softsquare)
        Font::softsquare->DrawText(x, y, align, 1.0f, colour, text);
}

bool IsStandardMap()
{
    return Settings::map == "fetlox.tmx" || Settings::map == "fetloxd.tmx";
}
} // namespace

// Paints from back to front: walls, sheet, chart, map and rack in screen pixels, then the
// creatures under the camera, then the buttons over everything.
void ZoologistTent::Draw()
{
    ClearScreen(kCanvas);
    const float mx = float(App::marginX), my = float(App::marginY);
    // The band reaches into the margins at the left, right and top, and ends at y = 96.
    FillRect(-mx, -my, 320 + 2 * mx, my + 96, kBand);

    if (const Button* poster = FindButton(kPosterButton)) {
        const int cork = TextureIndex("Cork");
        const float b = poster->y;
        // The corks follow the poster button's y but have fixed x values, so moving the poster
        // sideways means changing 202 and 257 too.
        for (b2Vec2 p : {b2Vec2(202, b - 3), b2Vec2(257, b - 3), b2Vec2(202, b + 31), b2Vec2(257, b + 31)})
            DrawSpriteScaled(cork, p.x, p.y, 0.25f, 0.25f);
        const int picture = TextureIndex("poster");
        const int width = SpriteWidth(picture);
        // A picture with no width would otherwise cause a division by zero.
        const float scale = width > 0 ? poster->w / float(width) : 1.0f;
        DrawSpriteScaled(picture, poster->x, poster->y, scale, scale);
    }
    if (tentState != kTentComplete)
        DrawGoalsSheet();
    // DrawChart uses its own origin while the buttons over it use screen pixels: the bars button
    // at 213, 120 lies at 3, 40 in the chart.
    PushTranslate(210, 80);
    DrawChart();
    PopTransform();
    const Button* widthSwitch = FindButton(kChartWidthButton);
    // Mode 0 draws the sprite after ChartFat and mode 1 ChartFat itself, so the two must stay
    // neighbours in the texture order.
    if (widthSwitch && widthSwitch->enabled)
        DrawSprite(TextureIndex("ChartFat") + 1 - chartMode, widthSwitch->x, widthSwitch->y);
    DrawIslandMap();

    DrawSprite(TextureIndex("ToolRack"), 149, 7);
    for (const ToolIcon& slot : toolSlots)
        if (slot.shown)
            DrawSprite(slot.sprite, slot.x, slot.y);
    DrawSprite(TextureIndex("Plinth"), 185, 124);

    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);
}

void ZoologistTent::DrawGoalsSheet()
{
    FillRect(205, 37, 100, 36, kWhite);
    // Three sprites in a row are relied on: the sheet, then the mark for an open goal, then the
    // mark for one that is met.
    const int sheet = TextureIndex("ResearchGoals");
    DrawSprite(sheet, 206, 38);
    DrawSprite(sheet + (goalPopMet ? 2 : 1), 206, 51);
    DrawSprite(sheet + (goalDivMet ? 2 : 1), 206, 62);
    const ResearchGoal& goal = kResearchGoals[goalIndex];
    char text[32];
    std::snprintf(text, sizeof text, "pop. %d", goal.population);
    DrawLabel(218, 57, 0, kBlackText, text);
    std::snprintf(text, sizeof text, "gen div. %d%%", goal.diversity);
    DrawLabel(218, 68, 0, kBlackText, text);
}

void ZoologistTent::DrawChart()
{
    FillRect(0, 0, 100, 80, kChartBack);
    FillRect(2, 76, 94, 1, kAxis);
    FillTriangle(96, 74.5f, 99, 76.5f, 96, 78, kAxis);
    // The narrow chart gives each record one pixel, so marks ten pixels apart count off ten
    // records.
    if (chartMode == 1)
        for (int g = 85; g >= 5; g -= 10)
            FillRect(float(g), 77, 1, 1, kAxis);
    const int table = TextureIndex("ChartTable");
    DrawSprite(table, 50, 80);
    DrawSprite(table + 1, 50, 4);
    // The conditional yields a temporary copy of the list, which the reference keeps alive until
    // the function ends.
    const std::vector<EcoRecord>& history = World::instance ? World::instance->ecoHistory : std::vector<EcoRecord>();
    if (history.empty())
        return;
    // Both layouts fill the same width, newest record at the right: 30 bars start at x = 93 and
    // end at 6, 90 bars start at 94 and end at 5.
    const float w = chartMode == 0 ? 2 : 1;
    const float step = chartMode == 0 ? 3 : 1;
    const int bars = chartMode == 0 ? 30 : 90;
    float x = 95 - w;
    for (int i = 0; i < bars && i < int(history.size()); ++i, x -= step) {
        const EcoRecord& r = history[history.size() - 1 - size_t(i)];
        // 520 creatures make 40 pixels, so 130 carnivores stand 10 pixels high. The herbivores are
        // stacked on top, making the full bar the wild total.
        const float carnivores = float(r.carnivores) * 40 / 520;
        const float herbivores = float(r.herbivores) * 40 / 520;
        FillRect(x, 76 - carnivores, w, carnivores, kCarnivores);
        FillRect(x, 76 - carnivores - herbivores, w, herbivores, kHerbivores);
    }
    // The diversity curve, newest first, from right to left.
    x = 95 - w;
    // Each piece joins a record to the next older one, so there is one piece fewer than bars, and
    // a single record draws no curve.
    for (int i = 0; i + 1 < bars && i + 1 < int(history.size()); ++i, x -= step) {
        const EcoRecord& a = history[history.size() - 1 - size_t(i)];
        const EcoRecord& b = history[history.size() - 2 - size_t(i)];
        const float ax = x + w / 2, bx = std::max(5.0f, x - step + w / 2);
        // Full diversity, 1000, rises 40 pixels above the axis; 700 lies at y = 76 - 28 = 48.
        const float ay = 76 - float(a.geneDiversity) * 40 / 1000, by = 76 - float(b.geneDiversity) * 40 / 1000;
        FillQuad(ax, ay - 0.5f, ax, ay + 0.5f, bx, by + 0.5f, bx, by - 0.5f, kDiversity);
    }
    char text[16];
    DrawLabel(5, 21, 0, kHerbivores, "population");
    std::snprintf(text, sizeof text, "%d", WildCount(history));
    DrawLabel(95, 21, 1, kHerbivores, text);
    DrawLabel(5, 32, 0, kDiversity, "gene div.");
    std::snprintf(text, sizeof text, "%d%%", DiversityPercent(history));
    DrawLabel(95, 32, 1, kDiversity, text);
}

void ZoologistTent::DrawIslandMap()
{
    const int picture = TextureIndex("island");
    const int pw = SpriteWidth(picture);
    const float scale = pw > 0 ? kMapWidth / float(pw) : 1.0f;
    // The height follows from the picture's proportions, and drawing hands it to the map button so
    // that the clickable area matches what is seen.
    mapHeight = float(SpriteHeight(picture)) * scale;
    if (Button* map = FindButton(kMapButton))
        map->h = mapHeight;
    FillRect(3, 21, 134, mapHeight + 6, kWhite);
    DrawSpriteScaled(picture, 6, 24, scale, scale);
    if (!World::instance)
        return;
    if (IsStandardMap()) {
        PushTranslate(6, 24);
        World::instance->DrawMinimapDots(kMapCellX, kMapCellY, kMapCellsW, kMapCellsH, kMapCellPixels);
        // The tent's position is turned into cells of 32 units and then placed like the dots: x =
        // 3200 is cell 100, 84 cells into the window, about 30.5 pixels from the left.
        DrawSpriteScaled(TextureIndex("OrmbyStar"), (mapPosition.x / 32 - kMapCellX) * kMapCellPixels,
                         (mapPosition.y / 32 - kMapCellY) * kMapCellPixels, 0.25f, 0.25f);
        PopTransform();
    } else {
        // Other maps do not fit the picture's cell window, so their dots are laid out from cell 0
        // at half a pixel per cell, without the star.
        PushTranslate(58, 20);
        World::instance->DrawMinimapDots(0, 0, 10000, 10000, 0.5f);
        PopTransform();
    }
}
