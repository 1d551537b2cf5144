// The saloon's picture: the bar room with its TV, counter, tap and residents,
// or the open newspaper with the island's news and the stables' standings.
#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "places/Saloon.h"
#include "places/SaloonTables.h"
#include "world/World.h"

#include <cstdio>

namespace {
const uint32_t kOrange = PackColour(255, 175, 64);
const uint32_t kFloor = PackColour(214, 124, 109);
const uint32_t kTitleRed = PackColour(232, 58, 87);
const uint32_t kGrey = PackColour(138, 138, 138);
const uint32_t kLightGrey = PackColour(195, 198, 201);
const uint32_t kNewsBrown = PackColour(71, 49, 15);
const uint32_t kPaper = PackColour(214, 203, 188);
const uint32_t kDivider = PackColour(173, 175, 179);
// Scale for sprites drawn under the world transform: 16 sprite pixels make one unit.
constexpr float kSprite = 1.0f / 16;
constexpr float kNewsBottom = 162;
constexpr int kNewsX = 9;
constexpr int kStandingsTop = 44;
constexpr int kTvButtonFirst = Saloon::kTvPowerButton;
} // namespace

// Runs under DrawRoom's world transform, so the tap and newspaper, whose buttons are placed in
// pixels, are divided by pixelsPerUnit. It must come between the two DrawScene calls, so that
// layer -1 stands behind the counter and layer 0 in front.
void Saloon::DrawBar()
{
    const int bar = TextureIndex("Bar");
    // The edges include the screen margins, so the counter pieces below are repeated until they
    // fill a wider or taller view.
    const float right = (320 + float(App::marginX)) / pixelsPerUnit + camera.x;
    const float bottom = (180 + float(App::marginY)) / pixelsPerUnit + camera.y;
    const Button* tap = FindButton(kBeerTapButton);
    if (tap) {
        const int frame = pressedButton == kBeerTapButton ? 11 : hoveredButton == kBeerTapButton ? 10 : 9;
        DrawSpriteScaled(bar + frame, tap->x / pixelsPerUnit, tap->y / pixelsPerUnit, kSprite, kSprite);
    }
    DrawSpriteScaled(bar, 1.5f, 5.25f, kSprite, kSprite);
    for (float x = 9.5f; x < right; x += 2)
        DrawSpriteScaled(bar + 1, x, 5.25f, kSprite, kSprite);
    // The counter's left arm runs diagonally down and to the left: the first piece is at (2.5,
    // 8.25), the next at (0.5, 10.25). This is the slant that StepLayers follows with its 12 - x
    // test.
    for (float t = 3; t < bottom; t += 2)
        DrawSpriteScaled(bar + 2, 5.5f - t, 5.25f + t, kSprite, kSprite);
    const Button* paper = FindButton(kNewspaperButton);
    if (paper && paper->visible)
        DrawSpriteScaled(TextureIndex("Newspaper"), paper->x / pixelsPerUnit, paper->y / pixelsPerUnit, kSprite,
                         kSprite);
}

// The TV, sign and buttons are drawn in screen pixels before the transform is pushed; creatures,
// bar and trailer follow in world units.
void Saloon::DrawRoom()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    ClearScreen(kOrange);
    DrawTv();
    // The floor's left edge slopes at 45 degrees, from (120, 120) to (60, 180). A bottom margin
    // carries it on by the same amount down and to the left.
    FillQuad(120, 120, 320 + mx, 120, 320 + mx, 180 + my, 60 - my, 180 + my, kFloor);
    if (Font::bubbletime)
        Font::bubbletime->DrawText(146, 18, 0, 1.0f, kTitleRed, "Saloon");
    const int bar = TextureIndex("Bar");
    DrawSprite(bar + 8, 148, 20);
    SetColor(kGrey);
    DrawSprite(bar + 3, 25, 23);
    ResetColor();
    // Relies on the four TV button ids being consecutive: ids 7 to 10 pick bar sprites 4 to 7.
    for (int id = kTvButtonFirst; id <= kTvFasterButton; ++id) {
        const Button* b = FindButton(id);
        if (!b)
            continue;
        SetColor(pressedButton == id ? kLightGrey : kGrey);
        DrawSprite(bar + 4 + (id - kTvButtonFirst), b->x, b->y);
        ResetColor();
    }
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawScene(-1);
    DrawBar();
    DrawTrailer(true);
    DrawScene(0);
    PopTransform();
    DrawButtons(false, true);
}

void Saloon::DrawNewsColumn()
{
    const Font* font = Font::virtueNarrowBold;
    if (!font || !World::instance)
        return;
    World& w = *World::instance;
    // Pointers into the world's own blocks, used only within this call. The championship headline
    // goes first, then the log from its back to its front.
    std::vector<const TextBlock*> blocks;
    if (!w.championHeadline.lines.empty())
        blocks.push_back(&w.championHeadline);
    for (auto it = w.newsLog.rbegin(); it != w.newsLog.rend(); ++it)
        blocks.push_back(&*it);
    const int separator = TextureIndex("NewsTop") + 4;
    float y = 37;
    bool first = true;
    for (const TextBlock* block : blocks) {
        // Each later block starts 9 pixels below the one before. If the first is 20 high it ends
        // at 57, the separator is drawn at 59 and the next block starts at 66.
        const float top = first ? y : y + 9;
        // The column ends at the first block that would pass the bottom, even if a shorter one
        // after it would fit.
        if (top + float(block->height) > kNewsBottom)
            break;
        if (!first)
            DrawSprite(separator, 74, y + 2);
        PushTranslate(kNewsX, top);
        font->DrawLines(*block);
        PopTransform();
        y = top + float(block->height);
        first = false;
    }
}

// Draws one row per stable slot that has a place, in the order given by StandingsOrder. Slot 0 is
// shown as "Player" instead of its title, and counts of zero are left out with their trophies.
void Saloon::DrawStandings()
{
    if (!World::instance)
        return;
    World& w = *World::instance;
    const std::vector<int> order = StandingsOrder(w.stableChampionships, w.stableWins, kStableSlots);
    int existing = 0;
    // The places are counted first because the row spacing depends on how many rows there will be.
    for (int i = 0; i < kStableSlots; ++i)
        existing += w.PlaceAt(i) != nullptr;
    const int gap = StandingsRowGap(existing);
    const int trophy = TextureIndex("MiniTrophy");
    char count[16];
    float y = kStandingsTop;
    for (int i : order) {
        const Location* stable = w.PlaceAt(i);
        if (!stable)
            continue;
        const std::string name = i == 0 ? "Player" : stable->title;
        if (Font::virtueNarrowBold)
            Font::virtueNarrowBold->DrawText(212, y, 0, 1.0f, Palette16[i], name.c_str());
        if (w.stableChampionships[i] > 0) {
            DrawSprite(trophy, 203, y);
            std::snprintf(count, sizeof count, "%d", w.stableChampionships[i]);
            if (Font::softsquare)
                Font::softsquare->DrawText(202, y, 1, 1.0f, kGrey, count);
        }
        if (w.stableWins[i] > 0) {
            DrawSprite(trophy + 1, 180, y);
            std::snprintf(count, sizeof count, "%d", w.stableWins[i]);
            if (Font::softsquare)
                Font::softsquare->DrawText(179, y, 1, 1.0f, kGrey, count);
        }
        // Reached only for slots with a place, so empty slots leave no gap.
        y += float(gap);
    }
}

void Saloon::DrawNewspaper()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    ClearScreen(kNewsBrown);
    FillRect(4 - mx, 8, 312 + 2 * mx, 164, kPaper);
    const int top = TextureIndex("NewsTop");
    DrawSprite(top, 4, 8);
    // A horizontal scale of -1 mirrors the sprite about its starting x, so the left half from 4
    // and the right half from 316 meet around the centre at 160.
    DrawSpriteScaled(top, 316, 8, -1, 1);
    DrawSprite(top + 1, 4, 172);
    DrawSpriteScaled(top + 1, 316, 172, -1, 1);
    FillRect(-mx, 172, mx + 4, 5, kPaper);
    FillRect(316, 172, mx + 4, 5, kPaper);
    FillRect(159, 9, 2, 167, kDivider);
    DrawSprite(top + 2, 19, 13);
    DrawSprite(top + 3, 191, 13);
    DrawNewsColumn();
    DrawStandings();
    // Painted last, to bring back the brown edge where the lower paper strip ran on to 320 + mx.
    FillRect(316 + mx, -my, 4, 180 + 2 * my, kNewsBrown);
}

void Saloon::Draw()
{
    if (newspaperOpen)
        DrawNewspaper();
    else
        DrawRoom();
}
