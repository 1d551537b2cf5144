/*
 * Runs creatures on a single floor strip, with the physics world, the contact filter and the
 * creatures all held by the sandbox. Creatures come in through Adopt, which places them, gives
 * them bodies and stores them; Step then advances the world and rebuilds the bodies of creatures
 * whose bodyChanged flag is set. The destructor takes the creatures' bodies out before it deletes
 * the world they live in.
 */
#include "scenes/Sandbox.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "engine/Draw.h"
#include "engine/Transform.h"

namespace {

constexpr float kFloorHalfWidth = 200.0f;
constexpr float kFloorHalfHeight = 1.0f;
constexpr uint16_t kFloorCategory = 0x0001;
constexpr uint16_t kFloorMask = 0x00FE;
constexpr float kPixelsPerUnit = 16.0f;
constexpr uint32_t kFloorColour = HexColour(0x47310F);

} // namespace

CreatureSandbox::CreatureSandbox(float floorY) : floorY(floorY)
{
    world = PhysCreateWorld(b2Vec2(0, 10));
    world->SetContactFilter(&rules);
    ground = PhysCreateBody(world, b2Vec2(0, 0), true);
    // The centre lies one half-height below floorY so that the strip's top edge is the floor: with
    // floorY 8 it spans 8 to 10.
    b2Fixture* strip = PhysAddBox(ground, b2Vec2(0, floorY + kFloorHalfHeight),
                                  b2Vec2(2 * kFloorHalfWidth, 2 * kFloorHalfHeight), true, 0, 1.0f, 0);
    if (strip)
        PhysSetFixtureFilter(strip, kSandboxFloorLayer, kFloorCategory, kFloorMask);
}

CreatureSandbox::~CreatureSandbox()
{
    for (Horse* h : creatures) {
        h->DestroyPhysics();
        delete h;
    }
    delete world;
}

Horse* CreatureSandbox::AddFromPopulation(const std::string& population, float x, bool facingLeft)
{
    Horse* h = new Horse;
    h->InitFromPopulation(population, 3, -1);
    h->facingLeft = facingLeft;
    return Adopt(h, x);
}

Horse* CreatureSandbox::Adopt(Horse* creature, float x)
{
    creature->PlaceAt(x, floorY);
    GivePhysics(creature);
    creatures.push_back(creature);
    return creature;
}

void CreatureSandbox::GivePhysics(Horse* creature)
{
    creature->CreatePhysics(world);
    creature->SetCollisionLayer(kSandboxFloorLayer, creature->collisionLayer);
    // Cleared here, or Step would rebuild the same bodies on its next pass.
    creature->bodyChanged = false;
}

void CreatureSandbox::Step()
{
    world->Step(kSandboxStep, kSandboxVelocityIterations, kSandboxPositionIterations);
    // The index is unsigned and counts down: three creatures are visited as 2, 1, 0, and an empty
    // list ends at once.
    for (size_t i = creatures.size(); i-- > 0;) {
        Horse* h = creatures[i];
        h->Update(false);
        if (h->bodyChanged)
            GivePhysics(h);
    }
}

void CreatureSandbox::Draw(float left, float top) const
{
    PushTransform(b2Vec2(-left * kPixelsPerUnit, -top * kPixelsPerUnit), 0, b2Vec2(kPixelsPerUnit, kPixelsPerUnit));
    FillRect(left - 1, floorY, 400, 20, kFloorColour);
    for (Horse* h : creatures)
        h->Draw(1.0f, true);
    PopTransform();
}
