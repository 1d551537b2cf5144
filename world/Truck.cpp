#include "world/Truck.h"

#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "world/World.h"

namespace {
constexpr float kTruckWidth = 26.0f;
constexpr float kTruckHeight = 12.0f;
constexpr int kBalloonShadowAlpha = 96;
constexpr uint32_t kRopeGrey = PackColour(173, 175, 179);
constexpr int kLiftView = 2;
} // namespace

Truck::Truck() : MapActor(kEntityTruck)
{
    size = b2Vec2(kTruckWidth, kTruckHeight);
}

Truck::~Truck()
{
    StopSound(motorSound);
}

void Truck::Draw(float scale)
{
    float x = centre.x, y = centre.y;
    float g = float(facing);
    if (balloonUp) {
        SetAlpha(kBalloonShadowAlpha);
        DrawSprite(TextureIndex("BalloonShadow"), x, y);
        ResetColor();
        return;
    }
    if (inVialWorld) {
        int v = TextureIndex("Cas9");
        bool bob = idleFrames >= 8 && idleFrames % 16 < 8;
        DrawSpriteScaled(bob ? v - 1 : v, x, y, g, 1);
        DrawSpriteScaled(v + 1 + (moveFrames / 4) % 2, x, y, g, 1);
        DrawSprite(v + 5, x, y);
        return;
    }
    int t = TextureIndex("Truck");
    bool liftShown = suspensionLift != 0 && World::instance && World::instance->viewMode == kLiftView;
    int bob = idleFrames >= 8 && idleFrames % 16 < 8 && honkTimer == 0 ? 1 : 0;
    if (ropeShown && potholeTilt == 0)
        DrawLine(b2Vec2(x - 16 * g, y + 4), b2Vec2(x - 19 * g, y + 7), 0.25f, kRopeGrey);
    ropeShown = false;
    float a = float(potholeTilt) * g * kPi / 36;
    DrawSpriteRotated(t, x, y + float(bob), a, g, 1);
    if (racingStripes != 0)
        DrawSpriteRotated(t + 3, x, y + float(bob), a, g, 1);
    if (ramBar != 0)
        DrawSpriteRotated(t + 4, x, y + float(bob), a, g, 1);
    DrawSpriteRotated(t + 1 + (moveFrames / 4) % 2, x, liftShown ? y + 2 : y, a, g, 1);
}
