// The glue factory's picture: the wall with its sign, the shafts, the machine,
// the scale with its pointer, the belt, the scene, and the machine's front and
// pipes over whatever goes in.
#include "places/GlueFactory.h"

#include "engine/Draw.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

namespace {
constexpr uint32_t kWallColour = PackColour(143, 54, 54);
constexpr uint32_t kShaftA = PackColour(219, 120, 48);
constexpr uint32_t kShaftB = PackColour(201, 60, 89);
constexpr uint32_t kPipeColour = PackColour(162, 219, 48);
constexpr float kSpriteScale = 1.0f / 16;
constexpr int kPipeSegments = 16;
constexpr float kPointerTravel = 5.625f;
} // namespace

void GlueFactory::Draw()
{
    ClearScreen(kWallColour);
    static const int nowPaying = TextureIndex("NowPaying");
    static const int machine = TextureIndex("GlueHaus");
    static const int weighing = TextureIndex("WeightScale");
    static const int conveyor = TextureIndex("Conveyor");
    DrawSprite(nowPaying, 130, 10);

    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    FillRect(13, -19.5f, 4, 20, kShaftA);
    FillRect(17, -19.5f, 2.75f, 20, kShaftB);
    DrawSpriteScaled(machine, 13, 5.5f, kSpriteScale, kSpriteScale);
    DrawSpriteScaled(weighing, 2.5f, 5, kSpriteScale, kSpriteScale);
    DrawSpriteScaled(weighing + 1, 2.5f + needle * kPointerTravel / kNeedleMax, 5, kSpriteScale, kSpriteScale);
    DrawSpriteScaled(conveyor + (beltFrames / 3) % 4, 13, 5.5f, kSpriteScale, kSpriteScale);
    DrawScene(-1);
    // The machine's front hides what goes into it.
    FillRect(16, 0.5f, 8, 6, kWallColour);
    DrawSpriteScaled(machine + 1, 16, 5.5f, kSpriteScale, kSpriteScale);
    FillCircleN(18.75f, 2, 0.25f, kPipeColour, kPipeSegments);
    FillRect(18.75f, 1.75f, 20, 0.5f, kPipeColour);
    FillCircleN(18, 2.75f, 0.25f, kPipeColour, kPipeSegments);
    FillRect(18, 2.5f, 20, 0.5f, kPipeColour);
    DrawScene(0);
    PopTransform();
    DrawButtons(true, true);
}
