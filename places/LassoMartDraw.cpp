// The shop's picture: the plank wall, the shelf, counter, sign and barrel, the
// price board, the pile and the trailer, and the tool icons on the wall.
#include "places/LassoMart.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

namespace {
constexpr uint32_t kClearColour = PackColour(71, 49, 15);
constexpr uint32_t kFloorLine = PackColour(122, 63, 0);
constexpr uint32_t kBoardColour = PackColour(28, 87, 11);
constexpr float kWallHeight = 96;
constexpr float kWallTile = 89;
constexpr int kBobEvery = 15;

struct Furniture {
    int offset;
    float x, y;
};
// The offset is added to the index of the wall texture, so these pictures must directly follow
// "HorseMart" in the texture order.
constexpr Furniture kFurniture[] = {{1, 27, 26}, {2, 83, 33}, {3, 98, 3}, {4, 68, 49}};

struct PriceRow {
    float y;
    const char* label;
    int price;
};
// The prices are the same constants that the sales charge, so the board cannot disagree with the
// till.
constexpr PriceRow kBoard[] = {{46, "Hay", LassoMart::kHayPrice},
                               {57, "Lasso", LassoMart::kLassoPrice},
                               {68, "Shovel", LassoMart::kShovelPrice},
                               {79, "Hay Bale", LassoMart::kBalePrice}};

void DrawPriceBoard()
{
    FillRect(218, 37, 72, 45, kBoardColour);
    const Font* font = Font::softsquare;
    // Without the font the board still appears, but blank.
    if (!font)
        return;
    for (const PriceRow& row : kBoard) {
        font->DrawText(261, row.y, 1, 1.0f, kWhite, row.label);
        font->DrawText(266, row.y, 0, 1.0f, kWhite, ("$" + std::to_string(row.price)).c_str());
    }
}
} // namespace

void LassoMart::Draw()
{
    ClearScreen(kClearColour);
    static const int wall = TextureIndex("HorseMart");
    const float mx = float(App::marginX), my = float(App::marginY);
    // The wall starts at the left margin and repeats past the right one. With no margin, tiles at
    // 0, 89, 178 and 267 cover the 320 pixels.
    for (float x = -mx; x < 2 * mx + 320; x += kWallTile)
        DrawSpriteScaled(wall, x, -my, 1, my + kWallHeight);
    FillRect(-mx, kWallHeight, 2 * mx + 320, 1, kFloorLine);
    for (const Furniture& f : kFurniture)
        DrawSprite(wall + f.offset, f.x, f.y);
    DrawPriceBoard();

    // Inside this transform positions are world units relative to the camera. It must be popped
    // before the icons, which are placed in screen pixels.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();

    // The icons bob until the first lasso is sold.
    const float bob = lassosSold == 0 ? float((frameCount / kBobEvery) % 2) : 0;
    for (const ToolIcon& icon : shelf)
        if (icon.shown)
            DrawSprite(icon.sprite, icon.x, icon.y - bob);
    DrawButtons(true, true);
}
