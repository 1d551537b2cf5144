/*
 * Runs the zoo room: Enter empties the scene, spawns the keeper, fills the exhibit through
 * BuildExhibit, and only then builds the physics and lets the keeper speak. Updating and drawing
 * are passed on to the developer room functions. Settings::demo selects a smaller exhibit with
 * plain numbered names.
 */
#include "places/SecretZoo.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "places/DeveloperRooms.h"

const char* const kZooExhibits[kZooExhibitCount] = {
    "tiger", "giraffe", "moose", "alligator",  "centipede", "rabbit", "impala", "dino",
    "cow",   "car",     "duck",  "leprechaun", "dachshund", "hay",    "pepper", "yeast",
};

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kExhibitBrand = 7;
const uint32_t kKeeperAvoids = PackColour(0, 0, 0);
} // namespace

SecretZoo::SecretZoo()
{
    locationId = kPlaceSecretZoo;
    title = "The Secret Zoo";
    shortName = "Zoo";
    AddExitButton();
}

bool SecretZoo::Enter()
{
    // Creatures from an earlier visit go first, or every visit would add another keeper and
    // another exhibit.
    while (!creatures.empty())
        RemoveCreature(int(creatures.size()) - 1);
    SpawnNpc("Zookeeper", 0, kKeeperAvoids);
    BuildExhibit();
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    if (Settings::demo)
        Say(npc, "Special Zoo access is for Maple Play Circle only!", false, kSpeechWidth);
    else
        Say(npc, "Hover over a horse and press W to make it whinny", false, kSpeechWidth);
    return true;
}

// One creature of each exhibit population, in three staggered rows.
void SecretZoo::BuildExhibit()
{
    const int count = Settings::demo ? kZooDemoExhibitCount : kZooExhibitCount;
    const float spread = Settings::demo ? 8.0f : 15.0f;
    for (int a = 0; a < count; ++a) {
        Horse* c = new Horse;
        c->InitFromPopulation(kZooExhibits[a], 0, -1);
        // Both modes span x from 2 to 18: the last exhibit stands at 15 * 16 / 15 + 2 or, in the
        // demo, 8 * 16 / 8 + 2. The rows lie at y 2, 3.75 and 5.5.
        c->SetPosition(b2Vec2(float(a) * 16 / spread + 2, float(a % 3) * 1.75f + 2));
        c->age = 1;
        c->recordIndex = RecordBook::Add(false, kExhibitBrand, -1, -1, -1);
        SetCreatureName(c, Settings::demo ? StrFormat("Horse%d", a) : std::string(kZooExhibits[a]));
        creatures.push_back(c);
    }
}

void SecretZoo::Update()
{
    UpdateDeveloperRoom(*this);
}

void SecretZoo::Draw()
{
    DrawDeveloperRoom(*this);
}

bool SecretZoo::OnCreatureDropped(int creature, int spot)
{
    // Ownership changes for the trailer alone; a drop elsewhere is accepted and leaves it as it
    // was.
    if (spot == kSpotTrailer && creature >= 0 && creature < int(creatures.size()))
        creatures[size_t(creature)]->playerOwned = true;
    return true;
}
