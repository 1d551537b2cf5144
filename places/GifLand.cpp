/*
 * Space clears the stage and puts one new creature there, and G sets the creature in slot 0
 * walking. Entering builds the physics world that later creatures join, and drawing scales the
 * scene over a flat colour.
 */
#include "places/GifLand.h"

#include "creatures/Horse.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"

namespace {
const uint32_t kBackdrop = PackColour(177, 255, 125);
constexpr int kKeyNewCreature = ' ';
constexpr int kKeyWalk = 'g';
const b2Vec2 kStageSpot{3, 4};
} // namespace

GifLand::GifLand()
{
    locationId = kPlaceGifLand;
    title = "GifLand";
    shortName = "";
    AddExitButton();
}

bool GifLand::Enter()
{
    // The truck stays outside: the trailer keeps its creatures and the exit
    // button leaves at once.
    pixelsPerUnit = kStagePixelsPerUnit;
    BuildPhysics(kFloorY, false);
    frames = 0;
    return true;
}

void GifLand::PutNewCreatureOnStage()
{
    // Removing from the back empties the list first, so the new creature takes slot 0, the one the
    // walk key uses.
    while (!creatures.empty())
        RemoveCreature(int(creatures.size()) - 1);
    Horse* c = new Horse;
    c->InitFromPopulation("crazy horse", 1, -1);
    c->PlaceAt(kStageSpot.x, kStageSpot.y);
    if (physicsWorld)
        AddCreaturePhysics(c);
    creatures.push_back(c);
}

void GifLand::Update()
{
    ++frames;
    UpdateButtons();
    UpdateCommon();
    if (Input::keyPressed[kKeyNewCreature])
        PutNewCreatureOnStage();
    // Read after Space, so pressing both keys in one frame walks the new creature.
    if (Input::keyPressed[kKeyWalk] && !creatures.empty())
        creatures[0]->StartMoving(0);
    if (clickedButton == kButtonExit)
        LeaveByTruck();
    // No hand over a carried creature, so the film shows only the creature.
    if (cursorShape == kCursorClosedHand)
        cursorShape = -1;
}

void GifLand::Draw()
{
    ClearScreen(kBackdrop);
    // The camera is in world units and the shift in pixels: camera.x 2 at 32 pixels per unit moves
    // the scene 64 pixels left.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawScene(1);
    PopTransform();
}
