// The paddock's picture: the race corral with its fee, the Champion ring with
// its purse, the trophy shelf, the dung cart, the scene and the wipes.
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "races/Paddock.h"

#include <cmath>
#include <cstdio>

namespace {
// Paints the paddock from back to front: ground and sky, the world layers, the buttons and last
// the wipe, so that the wipe covers everything else. What is shown follows from state, and
// stateFrames sets how far a wipe has come. The world layers share one camera shift but use two
// scales, since spots are kept in world units while sprites and cards are placed in pixels. Each
// transform pushed is popped before the next, so the buttons and the wipe are drawn without the
// camera shift.
constexpr uint32_t kGrass = PackColour(177, 255, 125);
constexpr uint32_t kSky = PackColour(130, 215, 255);
constexpr uint32_t kFeeCard = PackColour(253, 255, 125);
// A deep teal: the pale (149, 201, 188) hardly shows on the yellow card.
constexpr uint32_t kCorralFeeText = PackColour(28, 120, 104);
constexpr uint32_t kChampionFeeText = PackColour(54, 227, 69);
constexpr uint32_t kShelf = PackColour(214, 146, 44);
constexpr uint32_t kInk = PackColour(17, 11, 3);
// Only the figure shown on the corral's prize box; no money is paid from this constant.
constexpr int kCorralPrize = 500;
// Must equal the constant of the same name in PaddockUpdate.cpp, which changes the state at that
// frame; otherwise a wipe would be cut short or stand finished for a while.
constexpr int kWipeFrames = 16;

void DrawLabel(Font* font, float x, float y, uint32_t colour, const char* text)
{
    if (font)
        font->DrawText(x, y, 0, 1, colour, text);
}

// The format must take exactly one int, and a text longer than 31 characters is cut by snprintf.
void DrawFeeCard(float left, float top, float w, float h, float textX, float textY, uint32_t colour,
                 const char* format, int fee)
{
    char text[32];
    std::snprintf(text, sizeof text, format, fee);
    FillRect(left, top, w, h, kFeeCard);
    DrawLabel(Font::quip, textX, textY, colour, text);
}
} // namespace

void Paddock::DrawPrizeBox(float x, float y, int amount, bool present)
{
    static const int box = TextureIndex("PrizeBox");
    static const int gift = TextureIndex("PrizePresent");
    static const int trophy = TextureIndex("ItemTrophy");
    DrawSprite(box, x, y);
    DrawSprite(present ? gift : trophy, x + 16, y + 13);
    char text[32];
    std::snprintf(text, sizeof text, "$%d", amount);
    DrawLabel(Font::softsquare, x - 25, y + 22, kInk, text);
}

void Paddock::DrawRings()
{
    const Spot& corral = spots[kSpotCorral];
    // The middle of the spot is turned from world units into pixels, because the layer is drawn at
    // scale 1.
    const float corralX = (corral.x + corral.w / 2) * pixelsPerUnit;
    DrawPrizeBox(corralX, 80, kCorralPrize, false);
    // Our letters hang two rows below the line they stand on: with the line at
    // 30 and the card down to 31 the "y" ends on the card, above the corral's
    // top rail at 32.
    DrawFeeCard(corralX - 40, 22, 79, 10, corralX - 39, 30, kCorralFeeText, "Entry Fee $%d", kPaddockCorralFee);

    // The ring's pictures are found by their neighbouring indices, from ring - 1 to ring + 2, so
    // those textures must stay in this order.
    static const int ring = TextureIndex("ChampRing");
    const Spot& champ = spots[kSpotChampion];
    const float ringX = (champ.x + champ.w / 2) * pixelsPerUnit;
    DrawSprite(ring - 1, ringX, 32);
    if (prizeState == 0)
        DrawSprite(ring, ringX, 48);
    if (championRaceReady) {
        DrawSprite(ring + 1, ringX, 48);
        // The extra picture shows while a horse is held over the ring, and stays once an entry is
        // taken.
        if ((heldCreature >= 0 && spotUnderHeldCreature == kSpotChampion) || championEntryTaken)
            DrawSprite(ring + 2, ringX, 48);
        DrawPrizeBox(ringX, 80, championPurse, true);
        if (!championEntryTaken)
            DrawFeeCard(ringX - 23, 52, 47, 10, ringX - 22, 61, kChampionFeeText, "Fee $%d", kPaddockChampionFee);
    }
    if (shelfWidth > 0) {
        // The shelf is centred on x 281 and cut to a whole pixel: a width of 25 gives 268.5, drawn
        // from 268.
        const float left = std::trunc(281 - shelfWidth / 2);
        FillRect(left, 92, shelfWidth, 2, kShelf);
        FillRect(left, 94, 2, 2, kShelf);
        FillRect(left + shelfWidth - 2, 94, 2, 2, kShelf);
    }
}

void Paddock::Draw()
{
    ClearScreen(kGrass);
    DrawTopBand(kSky);
    const b2Vec2 shift(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit);
    PushTransform(shift, 0, b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawSpotOutline(kSpotCorral);
    if (state <= kPaddockToTrack)
        DrawTrailer(true);
    PopTransform();

    PushTransform(shift, 0, b2Vec2(1, 1));
    if (state <= kPaddockToTrack)
        DrawRings();
    // The cart stands on the Champion ring's spot, the same rectangle in which DungCount looks for
    // scooped heaps.
    if (state >= kPaddockDungScooping && state <= kPaddockReveal) {
        const Spot& cart = spots[kSpotChampion];
        DrawSprite(TextureIndex("DungCart"), cart.x * pixelsPerUnit, cart.y * pixelsPerUnit);
    }
    PopTransform();

    PushTransform(shift, 0, b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);

    if (stateFrames >= kWipeFrames)
        return;
    const float left = float(App::viewLeft), width = float(App::viewRight - App::viewLeft);
    const float top = float(App::viewTop), height = float(App::viewBottom - App::viewTop);
    // At frame 4 of 16 the part is a quarter of the view. On the way to the track the ink grows
    // from the left edge by that part; on arrival the ink starts after it and shrinks towards the
    // right.
    const float part = width * float(stateFrames) / kWipeFrames;
    if (state == kPaddockToTrack)
        FillRect(left, top, part, height, kInk);
    else if (state == kPaddockBackFromTrack || state == kPaddockDungWipe)
        FillRect(left + part, top, width - part, height, kInk);
}
