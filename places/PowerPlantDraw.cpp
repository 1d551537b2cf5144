// The power plant's drawing: the photograph, the volt meter, the wheel with its
// runners behind the four thick spokes, and the light bulb.
#include "places/PowerPlant.h"

#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {
const uint32_t kDark = PackColour(44, 24, 82);
const uint32_t kLit = PackColour(253, 255, 125);
const uint32_t kRimColour = PackColour(149, 201, 188);
const uint32_t kWheelColour = PackColour(173, 175, 179);
const uint32_t kHubColour = PackColour(138, 138, 138);
constexpr int kSegments = 31;
} // namespace

// The backdrop, meter and bulb are placed in screen pixels; what lies between PushTransform and
// PopTransform is placed in world units.
void PowerPlant::Draw()
{
    ClearScreen(powerOn ? kLit : kDark);
    SetAlpha(128);
    DrawSpriteScaled(TextureIndex("powerplant"), 0, -16, 0.25f, 0.25f);
    ResetColor();

    const int volts = TextureIndex("Volts");
    DrawSprite(volts, 175, 20);
    DrawSprite(volts + 1, 175, 20);
    // The needle takes the size of the spin, so both turning directions read alike. 5 maps to -45
    // degrees, 35 to upright and 65 to +45.
    DrawSpriteRotated(volts + 2, 208.5f, 50, RemapClamped(std::fabs(spin), 5, 65, -kPi / 4, kPi / 4), 1, 1);
    DrawSprite(volts + (powerOn ? 3 : 4), 175, 20);

    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawWheel();
    // Runners are on layer -1, so this must come after the wheel's discs and before the spokes.
    DrawScene(-1);
    const b2Body* wheel = LiveTurbine();
    const float angle = wheel ? wheel->GetAngle() : 0.0f;
    // The spokes are worked out in world units because DrawWheel's rotated transform is already
    // popped. They stand a quarter turn apart.
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 2 - angle;
        DrawLine(b2Vec2(kWheelX, kWheelY),
                 b2Vec2(kWheelX + kWheelRadius * std::cos(a), kWheelY + kWheelRadius * std::sin(a)), 0.125f,
                 kRimColour);
    }
    DrawTrailer(true);
    DrawScene(0);
    PopTransform();

    DrawSprite(TextureIndex("Lightbulb") + (powerOn ? 1 : 0), 245, 45);
    DrawButtons(true, true);
}

// With no live turbine the wheel is drawn at angle 0. The discs go from largest to smallest, so
// each leaves a ring of the one beneath: the rim shows between 3.5 and 3.75.
void PowerPlant::DrawWheel()
{
    const b2Body* wheel = LiveTurbine();
    const float angle = wheel ? wheel->GetAngle() : 0.0f;
    PushTransform(b2Vec2(kWheelX, kWheelY), angle, b2Vec2(1, 1));
    FillCircleN(0, 0, 3.75f, kRimColour, kSegments);
    FillCircleN(0, 0, kWheelRadius, kWheelColour, kSegments);
    FillCircleN(0, 0, 2.625f, kHubColour, kSegments);
    for (int i = 0; i < kSegments; ++i) {
        const float a = float(i) * 2 * kPi / kSegments;
        DrawLine(b2Vec2(0, 0), b2Vec2(kWheelRadius * std::cos(a), kWheelRadius * std::sin(a)), 1.0f / 64,
                 kHubColour);
    }
    PopTransform();
}
