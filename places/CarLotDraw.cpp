// The car lot's picture: sky band, the dealer's building and fence, the trailer
// and the scene, and a price sign over every ride for sale.
#include "places/CarLot.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <string>

namespace {
constexpr uint32_t kLotColour = PackColour(195, 198, 201);
constexpr uint32_t kSkyColour = PackColour(130, 215, 255);
constexpr uint32_t kPriceYellow = PackColour(253, 255, 125);
constexpr uint32_t kPriceViolet = PackColour(193, 66, 219);
constexpr float kSkyBand = 36;
constexpr float kFenceXs[] = {24, 88, 152, 216};
constexpr float kFenceY = 65;
} // namespace

void CarLot::Draw()
{
    ClearScreen(kLotColour);
    const float mx = float(App::marginX), my = float(App::marginY);
    // The band begins at the margins' outer edge, so it also covers what a wider or taller window
    // shows beyond the 320-pixel picture.
    FillRect(-mx, -my, 320 + 2 * mx, my + kSkyBand, kSkyColour);
    // Looked up once and kept. The sprites at the next three indices are used below for the fence
    // and the two signs.
    static const int dealer = TextureIndex("Dealer");
    DrawSprite(dealer, -30, 8);
    for (float x : kFenceXs)
        DrawSprite(dealer + 1, x, kFenceY);

    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();

    // The signs are drawn after PopTransform, in screen pixels, so positions in the world are
    // converted by hand.
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        // Without a first limb and its body there is no position to hang a sign on.
        if (c->playerOwned || c == npc || c->limbs.empty() || !c->limbs[0].body)
            continue;
        const b2Vec2 root = c->limbs[0].body->GetPosition();
        const float x = pixelsPerUnit * (root.x - camera.x) - 1, y = pixelsPerUnit * (root.y - camera.y);
        // Sign and text colour alternate together by list index, which counts the dealer and sold
        // creatures too.
        DrawSprite(dealer + 2 + int(i % 2), x, y);
        if (Font::bubbletime)
            Font::bubbletime->DrawText(x - 36, y - 4, 2, 1.0f, i % 2 == 0 ? kPriceYellow : kPriceViolet,
                                       ("$" + std::to_string(c->ridePrice)).c_str());
    }
    DrawButtons(true, true);
}
