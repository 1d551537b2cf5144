// The vial world: the gene lab zooms into a vial, and the truck drives among the
// genome's 20 chromosomes standing as creatures in a corner of the island. Zooming
// out reads the letters of the models near the vial site back into the genome.
#include "world/World.h"

#include "creatures/GeneTable.h"
#include "creatures/Genome.h"
#include "creatures/Horse.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <cmath>
#include <vector>

namespace {
// Where the chromosomes stand around the vial site, in tens of map units.
constexpr int kFormation[kChromosomeCount][2] = {
    {-5, -12}, {5, -12}, {-9, -7}, {0, -7},   {10, -6}, {-14, -2}, {-7, 1},  {6, 1},  {15, 0}, {-18, 3},
    {-11, 6},  {0, 7},   {10, 5},  {19, 6},   {-21, 9}, {-16, 12}, {-7, 12}, {0, 12}, {8, 12}, {16, 11},
};
constexpr float kFormationUnit = 10.0f;
constexpr float kFormationLift = 16.0f;
constexpr float kCollectReach = 384.0f;

b2Vec2 FormationPoint(b2Vec2 vialSite, int index)
{
    return vialSite + b2Vec2(kFormationUnit * float(kFormation[index][0]),
                             kFormationUnit * float(kFormation[index][1]) - kFormationLift);
}
} // namespace

void World::EnterVialWorld(const Genome* genome)
{
    if (vialSite.x <= 0 || !truck)
        return;
    vialWorldVisited = true;
    savedTruckPos = truck->centre;
    truck->centre = b2Vec2(vialSite.x, vialSite.y - truck->size.y / 2);
    truck->inVialWorld = true;
    // A tool action in flight follows the truck and ends as if the button had
    // been let go; the flag is put back for the rest of the gene lab's frame.
    if (toolState != 0) {
        toolPoint += truck->centre - savedTruckPos;
        int released = Input::leftReleased;
        Input::leftReleased = 1;
        UpdateTools();
        Input::leftReleased = released;
    }

    const std::vector<int> order = ShuffledRange(kChromosomeCount);
    for (int row = 0; row < kChromosomeCount; row++) {
        Horse* model = new Horse();
        model->InitFromPopulation("helix", 1, row);
        if (genome)
            model->WriteHelixLetters(genome);
        ReleaseHorse(model, FormationPoint(vialSite, order[size_t(row)]));
    }
    UpdateToolBar();
    viewMode = 1;
    pixelsPerUnit = 1.0f;
}

void World::LeaveVialWorld()
{
    if (!truck)
        return;
    Trailer* trailer = Trailer::instance;
    if (trailer) {
        for (Horse* c : trailer->creatures)
            DropHorseNearTruck(c, b2Vec2(0, 0));
        trailer->creatures.clear();
        for (MapActor* object : trailer->items) {
            if (object->kind != kEntityItem) {
                delete object;
                continue;
            }
            const float dy = RandomFloatRange(-6, 6);
            const float dx = RandomFloatRange(-10, 10);
            DropItemNearTruck(object, dx, dy);
        }
        trailer->items.clear();
    }
    // Only now does the truck go back: what it dropped stays at the vial site.
    const b2Vec2 from = truck->centre;
    truck->centre = savedTruckPos;
    truck->inVialWorld = false;
    truck->StopWalking();
    truck->StopMotor();
    if (toolState != 0)
        toolPoint += truck->centre - from;
}

void World::CollectChromosomes(Genome* genome)
{
    bool read[kChromosomeCount] = {};
    int found = 0;
    for (size_t i = 0; i < items.size(); i++) {
        MapActor* object = items[i];
        if (object->dead || int(i) == heldEntity)
            continue;
        // Only what the vial world holds goes: never the truck or a building.
        if (object->kind != kEntityCreature && object->kind != kEntityItem)
            continue;
        if (std::fabs(object->centre.x - vialSite.x) > kCollectReach ||
            std::fabs(object->centre.y - vialSite.y) > kCollectReach)
            continue;
        if (object->kind == kEntityCreature) {
            Horse* model = static_cast<WildAI*>(object)->creature;
            const int row = model ? model->chromoRow : -1;
            if (row >= 0 && row < kChromosomeCount && !read[row]) {
                read[row] = true;
                found += 1;
                if (genome)
                    model->ReadHelixLetters(genome);
            }
        }
        object->dead = true;
    }
    viewMode = truck && truck->suspensionLift != 0 ? 2 : 1;
    Log("Found %d/%d chromosomes", found, kChromosomeCount);
}
