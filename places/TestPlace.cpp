/*
 * Builds one fixed room of creatures and items and runs it as a scene. Open creates and fills the
 * room on first use, enters it, hands it to the scene host and updates it once; later calls enter
 * the same room with whatever has changed in it. Each update handles the buttons first and then
 * acts on the one clicked. Free deletes the room, so the next Open starts from a new one.
 */
#include "places/TestPlace.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "scenes/SceneHost.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

TestPlace* TestPlace::instance = nullptr;

namespace {
const uint32_t kSky = kNamedColours[36];
const uint32_t kGround = kNamedColours[8];
const uint32_t kFarGround = kNamedColours[28];
constexpr int kItemBale = 1;
constexpr int kItemApple = 2;
constexpr int kItemBriefcase = 14;
constexpr uint64_t kRoomSeed = 20261214;
} // namespace

TestPlace::TestPlace()
{
    title = "Test Place";
    shortName = kTestPlaceName;
    AddExitButton();
    AddTextButton(kWalkButton, "Walk", 4, 4, false, false, true);
    AddTextButton(kHungerButton, "Hungry", 48, 4, false, true, true);
    LayOutSpots();
}

// The trailer's spot is measured back from the right and bottom edges of the view, the others are
// fixed. Enter lays them out again so that the trailer follows the current viewSize.
void TestPlace::LayOutSpots()
{
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0.5f, 8.5f, 3.5f, 2.5f);
    AddSpot(kClosedPen, 4.25f, 8.5f, 2.75f, 2.5f);
    AddSpot(kTrough, 7.25f, 8.5f, 2.5f, 2.5f);
}

void TestPlace::AddCreature(const char* population, float x, float y, bool facingLeft, bool playerOwned)
{
    Horse* c = new Horse;
    c->InitFromPopulation(population, 3, -1);
    c->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
    c->facingLeft = facingLeft;
    c->playerOwned = playerOwned;
    c->PlaceAt(x, y);
    // Read after PlaceAt, because the rest point is the torso's position at the chosen place.
    c->restPoint = c->GetTorsoBase();
    creatures.push_back(c);
}

void TestPlace::Populate()
{
    // The same room every time, so scripted tests know where everyone stands.
    const uint64_t resume = GetRandomState();
    // The fixed seed applies to this room alone; the saved state is put back at the end so the
    // rest of the game's random sequence goes on undisturbed.
    SetRandomSeed(kRoomSeed);
    SpawnNpc("Tess Tester", 3, 0);
    // Creatures at different depths: each lands on the strip under its feet.
    AddCreature("horse", 12.5f, 8.4f, false, true);
    AddCreature("horse", 15.0f, 9.6f, true, true);
    AddCreature("pony", 14.5f, 10.6f, false, true);
    AddCreature("cow", 9.7f, 9.2f, false, false);
    AddCreature("crazy horse", 11.0f, 8.2f, true, false);
    AddCreature("human", 18.5f, 8.8f, true, true);
    // These are positions in the creature list, so adding or reordering creatures above changes
    // who is hungry.
    creatures[1]->hungry = true;
    creatures[4]->hungry = true;
    // Inside the trough's spot, which spans x 7.25 to 9.75 and y 8.5 to 11.
    SpawnItem(kItemBale, 8.5f, 10.5f);
    SpawnItem(kItemApple, 4.75f, 8.2f);
    SpawnItem(kItemBeer, 5.75f, 8.2f);
    SpawnItem(kItemTopHat, 6.75f, 8.2f);
    SpawnItem(kItemBriefcase, 3.0f, 8.2f);
    SetRandomSeed(resume);
}

bool TestPlace::Enter()
{
    LayOutSpots();
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(kFloorY, false);
    return true;
}

void TestPlace::Update()
{
    UpdateButtons();
    UpdateCommon();
    if (clickedButton == kWalkButton) {
        for (Horse* c : creatures)
            if (c != npc)
                c->StartMoving(0);
    } else if (clickedButton == kHungerButton) {
        for (Horse* c : creatures)
            if (c != npc)
                c->hungry = true;
    } else if (clickedButton == kButtonExit) {
        LeaveByTruck();
    }
}

void TestPlace::Draw()
{
    ClearScreen(kSky);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    // Both strips start 2 units left of the view and are 4 wider than it, leaving a spare border
    // on each side.
    FillRect(camera.x - 2, kFloorY - 1, viewSize.x + 4, 1, kFarGround);
    FillRect(camera.x - 2, kFloorY, viewSize.x + 4, viewSize.y, kGround);
    // Starts at the character's post, so the trailer's spot gets no outline.
    for (int s = kSpotNpc; s < int(spots.size()); ++s)
        DrawSpotOutline(s);
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(false, true);
}

bool TestPlace::OnCreatureDropped(int creature, int spot)
{
    // Returning false refuses the drop; the closed pen exists to show that case.
    return spot != kClosedPen;
}

void TestPlace::Open()
{
    if (!TheSceneHost())
        return;
    if (!instance) {
        instance = new TestPlace;
        instance->Populate();
    }
    // If entering fails, the current scene stays and the room is kept for another try.
    if (!instance->Enter())
        return;
    TheSceneHost()->GoTo(instance);
    instance->Update();
}

void TestPlace::Free()
{
    delete instance;
    instance = nullptr;
}
