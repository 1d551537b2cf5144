/*
 * Gives a scene its physics world: a stack of floor strips, each in a collision group of its own,
 * and bodies for the creatures. BuildPhysics replaces the old world whole and resets what was
 * held, pressed or petted; AddCreaturePhysics later adds a single creature by the same steps and
 * needs that world to exist. LayerForCreature works out from a creature's feet which strip it
 * stands on, and ShouldCollide lets it pass through the others.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/Particles.h"
#include "engine/Sound.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kStripHalfWidth = 200.0f;
constexpr float kStripHalfHeight = 1.0f;
constexpr float kStripSpacing = 0.25f;
constexpr float kStripsBelowView = 2.0f;
constexpr float kStripTolerance = 0.01f;
constexpr uint16_t kStripCategory = 0x0001;
constexpr uint16_t kStripMask = 0x00FE;
constexpr float kLayersPerUnit = 4.0f;
constexpr float kFeetAllowance = 0.25f;
} // namespace

// Each floor strip has a group of its own: only fixtures of one positive group meet,
// and then only when their category and mask bits agree both ways.
bool Location::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return fa.groupIndex == fb.groupIndex && fa.groupIndex > 0 && (fa.maskBits & fb.categoryBits) != 0 &&
           (fb.maskBits & fa.categoryBits) != 0;
}

void Location::BuildPhysics(float floorY, bool resetFacing)
{
    // Limbs keep pointers into the old world: take them out before it goes.
    if (physicsWorld)
        DestroyPhysics();
    physicsWorld = PhysCreateWorld(b2Vec2(0, 10));
    physicsWorld->SetContactFilter(this);
    groundOrigin = camera;
    groundBody = PhysCreateBody(physicsWorld, camera, true);
    physicsBroken = false;
    firstFloorLayer = lastFloorLayer = -1;

    int layer = 1;
    // Layers are counted for skipped heights too, so a number always gives a height: with floorY 8
    // the first strip made is layer 33, as 8 / 0.25 is 32 and counting starts at 1.
    for (float e = 0; e < viewSize.y + kStripsBelowView; e += kStripSpacing, ++layer) {
        if (e < floorY - kStripTolerance)
            continue;
        b2Fixture* strip = PhysAddBox(groundBody, b2Vec2(viewSize.x / 2, e + kStripHalfHeight),
                                      b2Vec2(2 * kStripHalfWidth, 2 * kStripHalfHeight), true, 0, 1.0f, 0);
        if (strip)
            PhysSetFixtureFilter(strip, layer, kStripCategory, kStripMask);
        if (firstFloorLayer == -1)
            firstFloorLayer = layer;
        lastFloorLayer = layer;
    }

    // Emptied before the loop, so that leftovers from earlier are not dropped at the first
    // creature's feet.
    ShedItemList.clear();
    speechEventKey = speechEventCreature = -1;
    for (Horse* c : creatures) {
        if (resetFacing)
            c->facingLeft = false;
        c->CreatePhysics(physicsWorld);
        c->SetCollisionLayer(LayerForCreature(c), c->collisionLayer);
        c->bodyChanged = false;
        SpawnShedItems(c);
    }

    frameCounter = 0;
    heldItem = -1;
    heldCreature = selectedCreature = pressedCreature = -1;
    spotUnderCursor = -1;
    speechTimeLeft = 0;
    speechQueue.clear();
    pettingTarget = -1;
    pettingTimer = pettingIdle = 0;
    if (particles)
        particles->Clear();
    if (GlobalParticles)
        GlobalParticles->Clear();
    SetSoundView(camera.x, camera.x + 320 / pixelsPerUnit);
}

void Location::DestroyPhysics()
{
    for (Horse* c : creatures)
        c->DestroyPhysics();
    // No creature keeps a body in a freed world; one in another place's world keeps it.
    std::vector<Horse*> others;
    AddOtherBodiedCreatures(others);
    for (Horse* c : others)
        if (c && c->HasPhysicsIn(physicsWorld))
            c->DestroyPhysics();
    // The ground body belongs to the world and goes with it, so its pointer is only cleared.
    delete physicsWorld;
    physicsWorld = nullptr;
    groundBody = nullptr;
}

void Location::AddCreaturePhysics(Horse* creature)
{
    if (!creature)
        return;
    creature->CreatePhysics(physicsWorld);
    creature->SetCollisionLayer(LayerForCreature(creature), creature->collisionLayer);
    creature->bodyChanged = false;
    SpawnShedItems(creature);
}

int Location::LayerForY(float y) const
{
    float depth = kLayersPerUnit * (y - camera.y);
    if (!std::isfinite(depth))
        return firstFloorLayer;
    // Brought into int's range before the cast, which is undefined for floats beyond it.
    depth = std::fmax(-1e6f, std::fmin(1e6f, depth));
    // A point 8.2 units below the camera gives 32.8, cut to 32, and so layer 33, whose top lies at
    // 8.
    const int layer = std::max(firstFloorLayer, 1 + int(std::trunc(depth)));
    // Feet let go below the lowest strip stand on it rather than fall forever.
    return lastFloorLayer >= firstFloorLayer ? std::min(layer, lastFloorLayer) : layer;
}

float Location::FloorStripY(int layer) const
{
    // Uses the camera position kept when the strips were built, since they stay there if the
    // camera moves.
    return groundOrigin.y + float(layer - 1) * kStripSpacing;
}

int Location::LayerForCreature(const Horse* creature) const
{
    // The allowance picks the strip just below the feet: a bottom 7.9 below the camera becomes
    // 8.15 and yields the strip at 8, not the one at 7.75 above the feet.
    return LayerForY(creature->GetBottomY() + kFeetAllowance);
}
