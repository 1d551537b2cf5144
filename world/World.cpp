#include "world/World.h"

#include "creatures/NameList.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Renderer.h"
#include "engine/Game.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/SaveGame.h"


World* World::instance = nullptr;

namespace {
constexpr int kMoneyFlashSteps = 60;
constexpr int kLastStable = 12;

const uint32_t kSeaColour = kNamedColours[21];
const uint32_t kSandColour = kNamedColours[8];
const uint32_t kGrassColour = kNamedColours[29];

// A plain island until the map is drawn: sea, a sandy shore and grass.
void DrawPlainIsland()
{
    ClearScreen(kSeaColour);
    FillCircle(160.0f, 90.0f, 72.0f, kSandColour);
    FillCircle(160.0f, 90.0f, 62.0f, kGrassColour);
    ResetColor();
}
} // namespace

World::World(int mode)
{
    instance = this;
    if (mode == 1 && LoadGame(this, 1))
        return;
    NewGame();
}

World::~World()
{
    for (Location*& place : locations) {
        delete place;
        place = nullptr;
    }
    if (instance == this)
        instance = nullptr;
}

void World::NewGame()
{
    money = Settings::money >= 0 ? Settings::money : kDefaultStartMoney;
    NameList::Shuffle(0);
    for (int id = 0; id < kLocationSlots; id++) {
        if (locations[id] && locations[id]->shortName == Settings::loc) {
            EnterLocation(id, true);
            return;
        }
    }
    ReturnToWorld();
    Game::instance->GoTo(this);
}

bool World::OwnsPauseKey()
{
    // Escape puts a tool away before it pauses.
    if (selectedTool == -1 || selectedTool == kToolBalloon)
        return false;
    selectedTool = -1;
    return true;
}

void World::Update()
{
    islandFrames += 1;
    Tick(true);
}

void World::Draw()
{
    DrawPlainIsland();
}

void World::Tick(bool effects)
{
    effectsOn = effects;
    tickCount += 1;
}

void World::ReturnToWorld()
{
    islandFrames = 0;
    currentLocation = -1;
    if (tickCount != 0 && Settings::autosave)
        SaveGame(this, 1);
    if (Game::instance)
        Game::instance->reloadRequest = true;
    ResumeWorldMusic("World");
    if (Settings::test == "Pump")
        PumpTest();
}

void World::PumpTest() {}

void World::EnterLocation(int locationId, bool quiet)
{
    if (locationId < 0 || locationId >= kLocationSlots || !locations[locationId])
        return;
    Location* place = locations[locationId];
    if (currentLocation == -1 && !quiet && Settings::autosave)
        SaveGame(this, 1);
    if (!place->Enter())
        return;
    RememberWorldMusic();
    if (!quiet)
        PlaySound(locationId <= kLastStable ? "EnterLocationStable" : "EnterLocation" + place->shortName);
    currentLocation = locationId;
    Game::instance->GoTo(place);
    place->Update();
}

void World::LeaveLocation()
{
    Game::instance->GoTo(this);
    ReturnToWorld();
}

void World::GainMoney(int amount, bool quiet)
{
    money += amount;
    lastMoneyChange = amount;
    moneyFlashTimer = kMoneyFlashSteps;
    if (!quiet)
        PlaySound("GainMoney", 60, 0, 1.0f);
}

void World::AddTool(int slot, int count, bool unlimited)
{
    if (slot < 0 || slot >= kToolSlots)
        return;
    ToolSlot& tool = tools[slot];
    tool.count += count;
    if (unlimited)
        tool.unlimited = true;
    tool.shown = true;
}

void World::InstallTruckUpgrade(int itemKind) {}

void World::UpdateToolBar() {}

void World::DrawMoneyCounter() {}
