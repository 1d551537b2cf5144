/*
 * Runs the scene inside the truck's trailer, a box in which horses and items stand until they are
 * dragged out. AddHorse takes a horse in, Enter places the horses and builds the physics, and
 * Update feeds them once per visit and watches the exit button. Leaving goes through
 * ReleaseOutside, which sorts everything by position: what lies in the box stays in the lists, and
 * the rest goes to the island beside the truck. The visit count and droppedOutside decide how long
 * the hint about dragging is shown.
 */
#include "world/Trailer.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/ByteStream.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"
#include "world/Cell.h"
#include "world/Truck.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <cmath>
#include <string>
#include <vector>

Trailer* Trailer::instance = nullptr;

namespace {
constexpr float kHomeMargin = 1.0f;
constexpr float kHomeLift = 0.5f;
constexpr int kFeedFrame = 30;
constexpr int kHintVisits = 3;
// Must stay above kHintVisits, as setting visits to this value is what ends the hint.
constexpr int kHintRetired = 10;
constexpr int kWalkOffDelay = 60;
constexpr float kVialLookScale = 4.0f;
const uint32_t kHintColour = PackColour(130, 215, 255);
const char* const kHint = "< Drag horse outside trailer to set free >";
const char* const kFixtureNames[9] = {"Guilty Pasture", "Norse Horse", "Daïsy",   "Grep",           "Boron",
                                      "Argon",          "Krypton",     "АБВГДЕ", "ᎠᎡᎢᎣᎤᎥᎦᎧ"};

// Items laid out in a row when the test setting has this name; step is the distance between
// neighbours.
struct ItemFixture {
    const char* test;
    std::vector<int> kinds;
    float step;
};
const ItemFixture kItemFixtures[] = {
    {"SS", {6, 19, 20, 22, 21, 19, 5}, 1},
    {"Stuff", {0, 5, 4, 21, 6, 18, 8, 3, 1}, 1},
    {"Sauce", {4, 4, 4, 4, 4}, 1},
    {"Plutonium", {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 0.5f},
    {"Deco", {29, 40, 33, 34, 35, 37, 43, 36}, 1},
    {"Abduct", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 0.5f},
};
constexpr int kItemVial = 12;
constexpr int kItemFloppy = 13;
constexpr int kFirstNucleotide = 19;
constexpr int kIntelLocus = 210;
constexpr int kHelixFixtureRow = 10;

const char* FixturePopulation(int i)
{
    return i == 1 ? "moose" : i == 2 ? "fish" : "crazy horse";
}

Item* ItemWithGenome(Location* scene, int kind, float x, float y, const char* population)
{
    Genome genome = {};
    GenomeFromPopulation(&genome, population);
    Item* item = scene->SpawnItem(kind, x, y);
    item->SetGenome(genome);
    return item;
}

// Broken physics can leave NaN or infinite coordinates, which must not reach the area test or the
// island.
bool FinitePoint(b2Vec2 p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

Trailer::Trailer()
{
    title = "Trailer";
    shortName = "Trailer";
    // Puts the box in the far corner of the view; Enter then moves the camera so that it appears
    // in the middle.
    AddSpot(kSpotTrailer, viewSize.x - boxSize.x, viewSize.y - boxSize.y, boxSize.x, boxSize.y);
    AddExitButton();
}

void Trailer::Populate()
{
    AddFixtures();
    visits = 0;
    // Set after AddFixtures, because AddHorse turns hadCreature on. Without the tutorial all three
    // start true, so the hint is retired at the first exit and no arrival gets the first horse's
    // special treatment.
    droppedOutside = hadCreature = opened = !Settings::tut;
}

void Trailer::AddFixtures()
{
    int count = Settings::test == "Prize" ? 2 : Settings::horses;
    for (int i = 0; i < count; i++) {
        Horse* c = new Horse();
        if (Settings::test == "Helix" && i == 0) {
            c->InitFromPopulation("helix", 1, kHelixFixtureRow);
            c->WriteHelixLetters(&c->genome);
        } else {
            c->InitFromPopulation(FixturePopulation(i), 0, -1);
        }
        if (Settings::test == "Intel") {
            c->genome.alleles[kIntelLocus] = 1;
            // The second copy of a locus lies kLocusCount further on. Both are set, and Rebuild
            // follows because the genome was changed in place.
            c->genome.alleles[kLocusCount + kIntelLocus] = 1;
            c->Rebuild();
        }
        // Any age but 0 keeps AddHorse from making the horse tired.
        c->age = 1;
        AddHorse(c);
        // Spreads the horses over 8 units from x = 12: four of them stand at 12, 14, 16 and 18.
        // This replaces the random place AddHorse has just chosen, so it has to come after that
        // call.
        b2Vec2 home(12 + 8 * float(i % 9) / float(count), 8.25f);
        c->SetPosition(home);
        c->restPoint = home;
        SetCreatureName(c, kFixtureNames[i % 9]);
        c->facingLeft = RandomBool();
    }
    if (!creatures.empty() && Settings::test == "DeadHorse")
        creatures[0]->state = kHorseDead;
    if (!creatures.empty() && Settings::test == "Champ") {
        creatures[0]->age = 3;
        if (RecordBook::Valid(creatures[0]->recordIndex)) {
            HorseRecord* record = RecordBook::Get(creatures[0]->recordIndex);
            record->races = 3;
            record->wins = 3;
        }
    }

    const Spot& box = spots[kSpotTrailer];
    const float y = box.y + 3.3f;
    for (const ItemFixture& fixture : kItemFixtures) {
        if (Settings::test != fixture.test)
            continue;
        // Twelve items with a step of 0.5 reach from box.x + 0.5 to box.x + 6.
        for (size_t k = 0; k < fixture.kinds.size(); k++)
            SpawnItem(fixture.kinds[k], box.x + 0.5f + fixture.step * float(k), y);
    }
    if (Settings::test == "Biohacker") {
        ItemWithGenome(this, kItemVial, box.x + 0.5f, y, "cow");
        ItemWithGenome(this, kItemFloppy, box.x + 0.5f + 2, y, "dino");
    } else if (Settings::test == "Helix") {
        ItemWithGenome(this, kItemVial, box.x + 0.5f, y, "alligator");
        const int nucleotides[5] = {kFirstNucleotide, kFirstNucleotide + 1, kFirstNucleotide + 2,
                                    kFirstNucleotide + 3, kFirstNucleotide};
        for (int k = 0; k < 5; k++)
            SpawnItem(nucleotides[k], box.x + 0.5f * float(k + 1), y);
    }
}

bool Trailer::Enter()
{
    // Centres the box: with a view 32 wide and a box of 12, the box starts at 20 and the camera at
    // 10, so it shows from 10 to 22.
    camera = b2Vec2(viewSize.x / 2 - boxSize.x / 2, viewSize.y / 2 - boxSize.y / 2);
    // Horses go to their standing points before BuildPhysics, so that the bodies are built where
    // they belong.
    for (Horse* c : creatures) {
        c->restPoint = TrailerStandPoint(c, c->restPoint);
        c->SetPosition(c->restPoint);
    }
    BuildPhysics(0, false);
    vialMode = World::instance && World::instance->truck && World::instance->truck->inVialWorld;
    // Things float in the vial world. This has to follow BuildPhysics, which makes the physics
    // world.
    if (vialMode && physicsWorld)
        physicsWorld->SetGravity(b2Vec2(0, 0));
    // Counted on entering, so the first visit is already 1 when Draw compares it, and the hint
    // shows on visits 1 to 3.
    visits = AddWithin(visits, 1, 0, kMaxDeedCount);
    openFrames = 0;
    opened = true;
    return true;
}

void Trailer::Update()
{
    openFrames += 1;
    UpdateButtons();
    UpdateCommon();
    // Equality makes this happen once per visit, since Enter sets the counter back to 0.
    if (openFrames == kFeedFrame)
        FeedFromBales();
    // Kept last, because it tears down the physics and leaves the scene.
    if (clickedButton == kButtonExit)
        ReleaseOutside();
}

// Splits horses and items into those that stay and those that leave, then returns to the island.
// Both lists are built anew instead of being erased from while they are walked.
void Trailer::ReleaseOutside()
{
    // Whether the scene's physics failed is known only before the world goes.
    const bool sceneBroken = physicsBroken;
    DestroyPhysics();
    const Spot& box = spots[kSpotTrailer];
    const b2Vec2 centre(box.x + box.w / 2, box.y + box.h / 2);
    World* world = World::instance;

    std::vector<Horse*> staying;
    for (Horse* c : creatures) {
        const b2Vec2 base = c->GetTorsoBase();
        const bool inside = FinitePoint(base) && InTrailerArea(base);
        // A horse inside the box still leaves if both the scene's physics and its own have failed.
        if (inside && !(sceneBroken && c->physicsBroken)) {
            staying.push_back(c);
            continue;
        }
        // A creature whose physics failed has no finite place: it lands at the truck.
        const b2Vec2 offset = FinitePoint(base) ? base - centre : b2Vec2(0, 0);
        // The offset from the box centre is passed on, so a horse dropped 3 units to the right is
        // put down with an offset of 3 at the truck. Without a World nobody could take the horse,
        // so it is deleted.
        if (world)
            world->DropHorseNearTruck(c, offset);
        else
            delete c;
    }
    creatures = staying;

    std::vector<MapActor*> lying;
    for (MapActor* item : items) {
        if (FinitePoint(item->centre) && InTrailerArea(item->centre)) {
            lying.push_back(item);
        } else if (item->kind == kEntityItem && world) {
            // Only real items can go to the island; other actors outside the box are deleted
            // below.
            const b2Vec2 offset = FinitePoint(item->centre) ? item->centre - centre : b2Vec2(0, 0);
            world->DropItemNearTruck(item, offset.x, offset.y);
        } else {
            delete item;
        }
    }
    items = lying;
    // The lists changed under the hand.
    heldCreature = selectedCreature = pressedCreature = hoveredCreature = -1;
    heldItem = hoveredItem = -1;
    pettingTarget = -1;

    // droppedOutside stays set, so each later exit puts the count back here and the hint doesn't
    // return.
    if (droppedOutside)
        visits = kHintRetired;
    PlaySound("UnzoomTruck", 100, 0, 1.0f, false);
    ReturnToIsland();
}

// Spot -1 means the horse was let go outside the box. It only turns and starts walking here; it
// stays in the list until ReleaseOutside finds it outside.
bool Trailer::OnCreatureDropped(int index, int spot)
{
    if (spot != -1 || index < 0 || index >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(index)];
    if (c->chromoRow != -1)
        return true;
    // In the left half of the view a fit, awake horse turns left, towards the nearer edge. A
    // sleeping, tired or hungry one faces right in either half.
    const bool leftHalf = c->GetTorsoBase().x < camera.x + viewSize.x / 2;
    const bool faceLeft = leftHalf && c->IsAwake() && !c->tired && !c->hungry;
    if (c->facingLeft != faceLeft) {
        // The bodies are built for one facing, so they are removed before the flag changes and
        // made again afterwards.
        c->DestroyPhysics();
        c->facingLeft = faceLeft;
        AddCreaturePhysics(c);
    }
    c->Vocalize();
    c->StartMoving(kWalkOffDelay);
    droppedOutside = true;
    return true;
}

// Takes a horse into the trailer, gives it a place in the box and makes it the player's, in its
// own flag as well as in its record. The pointer then belongs to the list until ReleaseOutside
// passes it on or deletes it.
void Trailer::AddHorse(Horse* creature)
{
    if (!creature)
        return;
    b2Vec2 home = RandomPointInRect(spots[kSpotTrailer], kHomeMargin);
    home.y -= kHomeLift;
    home = TrailerStandPoint(creature, home);
    creature->SetPosition(home);
    creature->restPoint = home;
    creature->playerOwned = true;
    if (creature->age == 0)
        creature->MakeTired();
    // The very first horse always arrives fed, aged 2 and in the normal state, whatever it was
    // before.
    if (!hadCreature) {
        creature->hungry = false;
        creature->age = 2;
        creature->state = kHorseNormal;
    }
    // A horse without a record gets one here, so the SetOwner below has a valid index. "Horse"
    // marks it as unnamed, and a stable that buys it looks for that name.
    if (!RecordBook::Valid(creature->recordIndex)) {
        creature->recordIndex = RecordBook::Add(false, 0, -1, -1, -1);
        RecordBook::SetName(creature->recordIndex, "Horse");
    } else if (RecordBook::Get(creature->recordIndex)->name.empty()) {
        RecordBook::SetName(creature->recordIndex, "Horse");
    }
    RecordBook::SetOwner(creature->recordIndex, kPlaceHome);
    creatures.push_back(creature);
    hadCreature = true;
    // A tired arrival is refused at the races until it has slept.
    Log("trailer: takes %s%s%s", LoggedName(creature), creature->tired ? ", tired" : "",
        creature->hungry ? ", hungry" : "");
}

void Trailer::RestorePositions()
{
    for (Horse* c : creatures)
        c->SetPosition(c->restPoint);
}

void Trailer::DrawGround()
{
    const World* world = World::instance;
    const Truck* truck = world ? world->truck : nullptr;
    if (!truck)
        return;
    // Centre plus half the size is the truck's far corner; the ground of the cell under that point
    // fills the background.
    const b2Vec2 corner = truck->centre + 0.5f * truck->size;
    const Cell* cell = World::instance->CellAt(int(corner.x / kCellSize), int(corner.y / kCellSize));
    if (!cell || !IsTextureIndex(cell->sprite))
        return;
    const float mx = float(App::marginX), my = float(App::marginY);
    // Covers the 320 by 180 screen and the margins on both sides: a margin of 10 gives a width of
    // 340 starting at -10.
    DrawSpriteScaled(cell->sprite, -mx, -my, 320 + 2 * mx, 180 + 2 * my);
}

void Trailer::Draw()
{
    ClearScreen(kNamedColours[8]);
    DrawGround();
    if (visits <= kHintVisits && Settings::tut && !vialMode && Font::picory) {
        // The hint ends 5 pixels above the lower edge: with a margin of 10 and a line height of 8,
        // bottom is 185 and the text starts at 177.
        const float bottom = 180 + float(App::marginY) - 5;
        Font::picory->DrawText(50, bottom - float(Font::picory->lineHeight), 0, 1, kHintColour, kHint);
    }
    if (vialMode) {
        const int body = TextureIndex("Cas9");
        // Uses the sprites just before and after "Cas9", so these textures must stay next to each
        // other in this order.
        DrawSpriteScaled(body - 1, 160, 90, kVialLookScale, kVialLookScale);
        DrawSpriteScaled(body + 1, 160, 90, kVialLookScale, kVialLookScale);
    }
    // Maps world units to pixels with the camera at the origin: at 10 pixels per unit and a camera
    // x of 4, x = 6 lands on 20. The hint and the buttons are drawn outside this transform, in
    // screen pixels.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    if (!vialMode)
        DrawTrailer(false);
    DrawScene(1);
    PopTransform();
    DrawButtons(false, true);
}

// Load must read the same fields in the same order. openFrames and vialMode are left out because
// Enter sets them on every visit.
void Trailer::Save()
{
    ByteStream::WriteInt(visits);
    ByteStream::WriteBool(droppedOutside);
    ByteStream::WriteBool(hadCreature);
    ByteStream::WriteBool(opened);
}

void Trailer::Load()
{
    visits = ByteStream::ReadInt();
    droppedOutside = ByteStream::ReadBool();
    hadCreature = ByteStream::ReadBool();
    opened = ByteStream::ReadBool();
}
