// The island's positional sound and its small particle effects.
#include "world/World.h"

#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "world/Truck.h"

#include <algorithm>
#include <cmath>

namespace {
// Turns map positions into sound volume and pan, and throws out short bursts of particles for
// events on the island. PlaySoundAt asks SoundMixAt how a sound reaches the truck and plays it
// only if it is audible. The Emit methods hand particles to the shared particle system, which
// World::Draw paints. The effectsOn switch silences PlaySoundAt and the Emit methods alike, while
// SoundMixAt still answers without it.
constexpr int kFarViewMode = 3;
constexpr int kEffectLife = 30;
const uint32_t kPuffColour = HexColour(0xE83A57);
const uint32_t kMeatColour = HexColour(0xFFA799);
const uint32_t kGrazeColour = HexColour(0x36E345);
const uint32_t kDustColour = HexColour(0xADAFB3);
const uint32_t kSplashColour = HexColour(0x4661E8);
} // namespace

IslandSoundMix World::SoundMixAt(b2Vec2 position, float radiusCells, int volume) const
{
    IslandSoundMix mix;
    b2Vec2 from = truck ? truck->centre : b2Vec2(0, 0);
    float dx = position.x - from.x, dy = position.y - from.y;
    // Height counts a third more than width, so the area of hearing is a rectangle wider than it
    // is tall.
    float d = std::max(std::fabs(dx), std::fabs(dy) * 1.333f);
    float range = radiusCells * kCellSize;
    if (viewMode >= kFarViewMode)
        range *= 2;
    // Written as a negation, the test also turns away a distance that is not a number.
    if (!(d <= range))
        return mix;
    // Volume falls evenly with distance. With range 400, distance 300 and volume 80 the result is
    // 20; in the far view the range is 800 and the factor 0.625 * 0.333, giving 16.
    float m = 1 - d / range;
    if (viewMode >= kFarViewMode)
        m *= 0.333f;
    if (m < 0.01f)
        return mix;
    // Full pan is reached half a screen away, or 160 units once the scale is above 1. At scale 0.5
    // that is 320 units, so a sound 160 to the right pans to 50.
    float w = 160 / std::min(pixelsPerUnit, 1.0f);
    mix.audible = true;
    mix.pan = int(std::trunc(RemapClamped(dx, -w, w, -100, 100)));
    mix.volume = int(std::trunc(float(volume) * m));
    return mix;
}

void World::PlaySoundAt(const std::string& name, int soundIndex, b2Vec2 position, float radiusCells, int volume,
                        float pitch)
{
    if (!effectsOn)
        return;
    IslandSoundMix mix = SoundMixAt(position, radiusCells, volume);
    if (!mix.audible)
        return;
    // A positive index wins over the name, which is used only when the index is 0 or less.
    if (soundIndex > 0)
        PlaySoundIndex(soundIndex, mix.volume, mix.pan, pitch, false);
    else
        PlaySound(name, mix.volume, mix.pan, pitch, false);
}

void World::EmitHearts(b2Vec2 position, int spriteOffset)
{
    if (!effectsOn)
        return;
    particles->Emit(TextureIndex("PoofHeart") + spriteOffset, position, b2Vec2(0, -2), 0, 0, kWhite, 60, 1);
}

void World::EmitDeathPuff(b2Vec2 position, float size)
{
    if (!effectsOn)
        return;
    // Bigger creatures give more bits, within limits: size 0.5 gives 3, size 2 gives 6 and size 4
    // gives 10.
    int count = int(ClampF(size * 3, 3, 10));
    for (int i = 0; i < count; i++) {
        // The random numbers are drawn in statements of their own because C++ leaves the order of
        // arguments within a call open. This keeps their sequence fixed.
        float vx = RandomFloatRange(-30, 30);
        float vy = RandomFloatRange(-30, 30);
        particles->Emit(-1, position, b2Vec2(vx, vy), 0, 0, kPuffColour, kEffectLife, float(2 + RandomInt(2)));
    }
}

void World::EmitMeatBits(b2Vec2 position)
{
    if (!effectsOn)
        return;
    for (int i = 0; i < 5; i++) {
        float x = position.x + RandomFloatRange(-8, 8);
        float vx = RandomFloatRange(-30, 30);
        // The vertical speed is always negative, so the bits start upwards.
        float vy = RandomFloatRange(-30, -5);
        particles->Emit(-1, b2Vec2(x, position.y + 4), b2Vec2(vx, vy), 0, 0, kMeatColour, kEffectLife,
                        float(2 + RandomInt(2)));
    }
}

// Starts 5 units above the cell's centre, give or take 4; leaves makes each bit one larger.
void World::EmitGrazeBits(int cellX, int cellY, bool leaves)
{
    if (!effectsOn)
        return;
    b2Vec2 c = CellCentre(cellX, cellY);
    for (int i = 0; i < 5; i++) {
        float x = c.x + RandomFloatRange(-4, 4);
        float y = c.y + RandomFloatRange(-4, 4) - 5;
        float vx = RandomFloatRange(-30, 30);
        float vy = RandomFloatRange(-30, 20);
        particles->Emit(-1, b2Vec2(x, y), b2Vec2(vx, vy), 0, 0, kGrazeColour, kEffectLife,
                        float(1 + RandomInt(2) + (leaves ? 1 : 0)));
    }
}

void World::EmitDust(int cellX, int cellY)
{
    if (!effectsOn)
        return;
    b2Vec2 c = CellCentre(cellX, cellY);
    for (int i = 0; i < 11; i++) {
        float x = c.x + RandomFloatRange(-2, 2);
        float y = c.y + RandomFloatRange(-2, 2);
        float vx = RandomFloatRange(-30, 30);
        float vy = RandomFloatRange(-30, 20);
        particles->Emit(-1, b2Vec2(x, y), b2Vec2(vx, vy), 0, 0, kDustColour, kEffectLife, float(2 + RandomInt(2)));
    }
}

// Takes a map position, unlike EmitDust, which takes a cell and starts from its centre.
void World::EmitSplash(b2Vec2 position)
{
    if (!effectsOn)
        return;
    for (int i = 0; i < 7; i++) {
        float x = position.x + RandomFloatRange(-2, 2);
        float y = position.y + RandomFloatRange(-2, 2);
        float vx = RandomFloatRange(-30, 30);
        float vy = RandomFloatRange(-30, 20);
        particles->Emit(-1, b2Vec2(x, y), b2Vec2(vx, vy), 0, 0, kSplashColour, kEffectLife,
                        float(2 + RandomInt(2)));
    }
}
