#include "world/World.h"

#include "creatures/NameList.h"
#include "creatures/RecordBook.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/SceneHost.h"
#include "world/PlaceCatalog.h"
#include "world/SaveGame.h"
#include "world/SpiralTable.h"
#include "world/Stable.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "world/WorldLimits.h"

World* World::instance = nullptr;

const int StepsPerFrame[6] = {0, 1, 4, 15, 60, 300};
const float ZoomTable[7] = {2.0f, 1.0f, 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f};

namespace {
constexpr int kHornCount = 1;
const char* const kDefaultMapName = "fetlox.tmx";
constexpr int kInvCounts[kToolSlots] = {1, 6, 5, 5, 60, 1};

// A game started after another in the same run of the program keeps nothing of
// it: the pedigree book and the name list's place (a loaded game reads both
// back), the stables' tutorial flags and whether a horse has eaten at home.
void ForgetEarlierGame()
{
    RecordBook::Clear();
    NameList::SetCursor(0);
    StableFlags = StableHints();
    FedAtHome = false;
}
} // namespace

Font* MapNameFont()
{
    return Font::capyBold;
}

Font* IslandSpeechFont()
{
    return Font::habitNarrowBold;
}

World::World(int saveSlot)
{
    instance = this;
    ForgetEarlierGame();
    money = Settings::money >= 0 ? std::min(Settings::money, kMaxMoney) : kDefaultStartMoney;
    pixelsPerUnit = 1.0f;
    targetLocation = Settings::tut ? kPlaceRaceTrack : -1;
    AddWorldButtons();
    BuildSpiralTable();
    for (ToolSlot& tool : tools)
        tool = ToolSlot();
    selectedTool = -1;
    locations = new Location*[kLocationSlots]();
    Trailer::instance = new Trailer();
    if (saveSlot != -1 && LoadGame(this, saveSlot)) {
        SetBuildingSprites();
        return;
    }
    NewGame();
}

World::~World()
{
    // A place may lend creatures to another's world (riders, entrants): every
    // world lets go of its bodies while every creature is still there.
    for (int slot = 0; slot < kLocationSlots && locations; slot++)
        if (locations[slot] && locations[slot]->physicsWorld)
            locations[slot]->DestroyPhysics();
    delete[] cells;
    cells = nullptr;
    // The circus gives back a creature borrowed for a show before its owner goes.
    Places().ReturnShowHelper(locations[kPlaceCircus]);
    for (int slot = 0; slot < kLocationSlots; slot++)
        delete locations[slot];
    delete[] locations;
    locations = nullptr;
    delete Trailer::instance;
    Trailer::instance = nullptr;
    if (instance == this)
        instance = nullptr;
    RememberWorldMusic();
    // The base then deletes every map object, the truck among them.
    truck = nullptr;
}

void World::AddWorldButtons()
{
    constexpr int kScreenW = 320;
    AddSpriteButton(kButtonPause, "Pause", 1.0f, kScreenW - 13, 4, 13, 13, 0, kButtonCustom).style = 0;
    const char* const eco[] = {"EcoZoomOut", "EcoZoomIn", "EcoSlower", "EcoFaster"};
    for (int i = 0; i < 4; i++)
        AddSpriteButton(kButtonZoomOut + i, eco[i], 1.0f, kScreenW - 120 + 14 * i, 4, 14, 13, 0,
                        kButtonCustom | kButtonHidden)
            .style = 0;
    AddButton(kButtonEcoPanel, 32, 222, 80, 13, kButtonCustom | kButtonHidden);
    // The tool bar; UpdateToolBar packs the tools onto them, the drawing lays them out.
    for (int id = kButtonFirstTool; id <= kButtonLastTool; id++)
        AddButton(id, 0, 0, 19, 19, kButtonCustom);
}

void World::NewGame()
{
    NameList::Shuffle(0);
    Trailer::instance->Populate();
    truck = new Truck();
    items.push_back(truck);
    // An empty map setting falls back to the game's own island.
    LoadMap(Settings::map.empty() ? kDefaultMapName : Settings::map);
    ApplyFenceTiles();
    PaintBorder();
    InitGrass(false);
    for (int slot = 0; slot < kLocationSlots; slot++)
        if (locations[slot])
            locations[slot]->Populate();
    tools[kToolHorn].shown = true;
    tools[kToolHorn].count = kHornCount;
    if (Settings::inv) {
        for (int tool = kToolLasso; tool <= kToolBalloon; tool++) {
            tools[tool].shown = true;
            tools[tool].count = kInvCounts[tool];
        }
        truck->suspensionLift = truck->racingStripes = 1;
    }
    if (Settings::test == "Silver") {
        for (int tool = kToolLasso; tool <= kToolFence; tool++) {
            tools[tool].infinite = tools[tool].shown = true;
            tools[tool].count = 1;
        }
        truck->suspensionLift = truck->racingStripes = 1;
    }
    int start = -1;
    for (int slot = 0; slot < kLocationSlots && start == -1 && !Settings::loc.empty(); slot++)
        if (locations[slot] && locations[slot]->shortName == Settings::loc)
            start = slot;
    if (start != -1) {
        EnterLocation(start, true);
    } else {
        ReturnToWorld();
        if (TheSceneHost())
            TheSceneHost()->GoTo(this);
    }
    SetBuildingSprites();
}

bool World::CancelTool()
{
    if (toolState != 0 || selectedTool == -1 || selectedTool == kToolBalloon)
        return false;
    selectedTool = -1;
    return true;
}
