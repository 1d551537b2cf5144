#pragma once
// The island scene and owner of the whole game state: the cell grid read from
// the island map, the map objects standing on it (the Location's items), the 48
// place slots, money, tools, calendar, standings, news and census. Exactly one
// exists at a time; places reach it through World::instance.
#include "engine/Font.h"
#include "engine/MathUtil.h"
#include "scenes/Location.h"
#include "world/Cell.h"
#include "world/PlaceKinds.h"

#include <box2d/b2_math.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Horse;
class Truck;

// How loud and where an island sound plays, heard from the truck.
struct IslandSoundMix {
    bool audible = false;
    int volume = 0;
    int pan = 0;
};
class WildAI;

constexpr int kLocationSlots = 48;
constexpr int kToolSlots = 6;
constexpr int kStableSlots = 13;
constexpr int kDefaultStartMoney = 50;
constexpr int kNewsLines = 10;

enum ToolId { kToolHorn, kToolLasso, kToolShovel, kToolGun, kToolFence, kToolBalloon };

// Stable slots among the place kinds.
constexpr int kFirstFoundedSlot = 8;  // slots 8..12: stables founded on the island
constexpr int kLastStable = 12;

// World button ids.
constexpr int kButtonPause = 7;
constexpr int kButtonZoomOut = 8;
constexpr int kButtonZoomIn = 9;
constexpr int kButtonSlower = 10;
constexpr int kButtonFaster = 11;
constexpr int kButtonEcoPanel = 12;
constexpr int kButtonFirstTool = 13;
constexpr int kButtonLastTool = 18;

// Island steps run per frame, by speedIndex.
extern const int StepsPerFrame[6];
// Island camera scale, by viewMode.
// A place's bubble is laid out in pixels of 1/16 world unit; the island shows
// it eight times larger: half a map unit per pixel.
constexpr float kIslandBubbleScale = 8.0f / 16.0f;
constexpr int kZoomLevels = 7;
extern const float ZoomTable[kZoomLevels];

// Builds the place object of a kind (0..47) with its locationId set; null for
// kinds without a place.
Location* CreateLocation(class World* world, int kind);

class World : public Location {
public:
    // saveSlot -1 builds a new game; any other slot is tried first.
    explicit World(int saveSlot);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    bool RunsWorld() override { return false; }
    bool OwnsPauseKey() override { return CancelTool(); }
    void Update() override;
    void Draw() override;

    // Puts a tool other than the balloon away when no tool action runs.
    bool CancelTool();

    // The island map and its set-up passes (MapFile, MapPasses).
    void LoadMap(const std::string& fileName);
    void ApplyFenceTiles();
    void PaintBorder();
    void InitGrass(bool loading);
    void SetBuildingSprites();
    void SpawnHerd(int cellX, int cellY, const std::string& species, int count, int radius,
                   const std::string& herd);

    // Grid services (WorldGrid).
    int SpiralNext(int prev, int cellX, int cellY, int radius, int mask);
    // Asks the memory for the cells of a search's square before the search reads them.
    void PrefetchCellBox(int cellX, int cellY, int radius) const;
    // Inline: every step asks them for every object.
    Cell* CellAt(int x, int y)
    {
        if (!InMap(x, y) || !cells)
            return &outsideCell;
        return &cells[x + y * width];
    }
    // Within the bound the cast truncates toward zero, as std::trunc would.
    Cell* CellAtPoint(b2Vec2 point)
    {
        if (!(std::fabs(point.x) <= 1e8f) || !(std::fabs(point.y) <= 1e8f))
            return &outsideCell;
        return CellAt(int(point.x / kCellSize), int(point.y / kCellSize));
    }
    bool InMap(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    void PlaceEntity(MapActor* object, int cellX, int cellY);
    bool IsBlocked(int fromX, int fromY, int toX, int toY, int mask);
    void SmashFenceEffect(float x, float y, bool horizontal);
    void AddBuriedItem(int cellX, int cellY, int itemKind);
    int TakeBuriedItem(int cellX, int cellY, bool remove);
    void ReleaseHorse(Horse* creature, b2Vec2 position);
    void DropHorseNearTruck(Horse* creature, b2Vec2 offset);
    void DropItemNearTruck(MapActor* item, float dx, float dy);
    // A wild creature's bubble over it on the island.
    void SayOverCreature(WildAI* speaker, int speechEvent, bool queued);

    // One island step (effects allow sounds, particles and bubbles).
    void Tick(bool effects);
    // Rebuild the cell lists from scratch every step instead of keeping them up
    // to date; both give the same island (a test compares them).
    bool rebuildCellLists = false;
    // Takes an object leaving the island out of its cell's list and counters.
    void UnlistFromCell(MapActor* object);

    // Ecosystem searches and stable founding (EcoSearch, StableFounding).
    bool FindDen(bool swimmer, int* x, int* y, int cellX, int cellY, int radius, int mask);
    bool FindGrazingSite(int* x, int* y, int cellX, int cellY, int radius, int diet, bool omnivore, bool tall,
                         bool swimmer, int mask, float speed);
    WildAI* FindPrey(WildAI* hunter, int cellX, int cellY, int radius, int mask, float chaseSpeed, float huntPower);
    WildAI* FindMate(WildAI* seeker, int cellX, int cellY, int radius, int mask, int foodFactor, float speed);
    bool FindStableSite(int* x, int* y, int cellX, int cellY, int mask);
    bool FoundStable(WildAI* founder);
    void ScareAround(float x, float y, int dirX, int dirY, int radiusCells, float strength);
    bool ClearSmallEnclosures(int cellX, int cellY);
    // An item lying on the island, appended to the entity list.
    class Item* SpawnMapItem(int type, float x, float y);

    // The player's tools (WorldTools, WorldToolsDig, WorldToolsFence).
    void UpdateTools();

    // Entering and leaving places.
    void EnterLocation(int locationId, bool quiet);
    void LeaveLocation();
    void ReturnToWorld();
    void PumpTest();
    // The vial world (VialWorld), opened and closed by the gene lab.
    void EnterVialWorld(const struct Genome* genome);
    void LeaveVialWorld();
    void CollectChromosomes(struct Genome* genome);

    // Services to places (WorldServices).
    void GainMoney(int amount, bool quiet);
    // False, with nothing changed, when the player cannot pay.
    bool SpendMoney(int amount, bool quiet, bool isPurchase);
    void AddTool(int tool, int count, bool infinite);
    bool UseTool(int tool, int amount);
    void UpdateToolBar();
    void InstallTruckUpgrade(int itemKind);
    void AddNews(const std::string& text);
    void RecordRaceWin(Horse* winner, bool championRace);
    void RunStableNights();
    std::vector<Horse*> CollectStableRacers(int raceClass, int wanted, bool moreRounds);
    std::vector<Horse*> CollectWildCreatures(int maxCount, b2Vec2 centre, int radiusCells, bool anyState);
    std::vector<Horse*> GatherRaceEntrants(int wanted, bool skipSaloon);
    Horse* PickRandomStableHorse();
    Horse* StudServiceHorse(int stableIndex);
    // A wild creature near the place's building, taken off the island.
    Horse* TakeWildHorseNear(int locationId);
    Horse* LastCarLotRide();
    std::vector<Horse*> JockeyClubHorses();
    bool IsPowerOn() const;
    bool IsZoologistOnSecondGoal() const;
    bool HasBiohackerSimRun() const;
    // Null without a car lot or its dealer.
    const char* CarDealerName() const;
    // The place in a slot; null for an empty slot or one outside 0..47.
    Location* PlaceAt(int slot) const;

    // Drawing and effects (WorldDraw, WorldEffects).
    void DrawToolBar(bool bobSelected);
    void DrawEcoBar();
    void DrawMoneyCounter();
    void DrawMinimapDots(int cellX0, int cellY0, int cellsW, int cellsH, float pixelsPerCell);
    void PlaySoundAt(const std::string& name, int soundIndex, b2Vec2 position, float radiusCells, int volume,
                     float pitch);
    IslandSoundMix SoundMixAt(b2Vec2 position, float radiusCells, int volume) const;
    void EmitHearts(b2Vec2 position, int spriteOffset);
    void EmitDeathPuff(b2Vec2 position, float size);
    void EmitMeatBits(b2Vec2 position);
    void EmitGrazeBits(int cellX, int cellY, bool leaves);
    void EmitDust(int cellX, int cellY);
    void EmitSplash(b2Vec2 position);

    // Top-left of the wild creature's bubble on the map.
    b2Vec2 IslandBubbleAnchor() const;

    static World* instance;

    int32_t tickCount = 0;
    int32_t islandFrames = 0;
    int32_t currentLocation = -1;
    bool effectsOn = true;
    int32_t speedIndex = 1;
    int32_t viewMode = 1;
    Cell* cells = nullptr;
    int32_t width = 0, height = 0;
    std::vector<EcoRecord> ecoHistory;
    int32_t stableWins[kStableSlots] = {};
    int32_t stableChampionships[kStableSlots] = {};
    Truck* truck = nullptr;
    int32_t money = 0;
    int32_t moneyFlashTimer = 0;
    int32_t lastMoneyChange = 0;
    int32_t year = 0;
    int32_t nights = 0;
    ToolSlot tools[kToolSlots];
    int32_t toolOnButton[kToolSlots] = {-1, -1, -1, -1, -1, -1}; // ToolId shown by buttons 13..18, -1 none
    int32_t selectedTool = -1;
    int32_t heldEntity = -1;
    b2Vec2 toolPoint{0, 0};
    int32_t toolState = 0;
    int32_t toolTimer = 0;
    b2Vec2 toolVelocity{0, 0};
    int32_t honkCooldown = 0;
    int32_t toolCell[2] = {0, 0};
    int32_t toolStep = 0;
    int32_t digCount = 0;
    bool digHit = false;
    int32_t shovelCooldown = 0;
    int32_t toolSound = -1;
    bool toolFlag = false;
    int32_t hintFlags = 6;
    b2Vec2 savedTruckPos{0, 0};
    b2Vec2 vialSite{0, 0};
    WildAI* speechActor = nullptr;
    TextBlock islandBubble; // the wild creature's line over it
    int islandBubbleTail = 1;
    b2Vec2 speechPoint{0, 0};
    b2Vec2 pickupIconOffset{0, 0};
    int32_t pickupIconSprite = -1;
    int32_t pickupIconTimer = 0;
    std::vector<TextBlock> newsLog;
    TextBlock championHeadline;
    int32_t stableRequest = 0;
    bool ghostRewardGiven = false;
    bool lassoHint = false;
    int32_t beerCount = 0;
    bool vialWorldVisited = false;
    std::vector<BuriedItem> buriedItems;
    Location** locations = nullptr; // kLocationSlots slots, owned
    int32_t targetLocation = -1;

    // The money counter's cache: reformatted only when the money changes.
    int32_t moneyShown = -1;
    std::string moneyText;
    int moneyTextWidth = 0;

private:
    void AddWorldButtons();
    // The island frame's parts (WorldFrame).
    void HarvestApples();
    void PickUpAndEnter();
    void ClickToolBar(int tool);
    void CycleTool();
    void ToggleBalloon();
    void LandBalloon();
    void UpdateZoomAndSpeed();
    void EaseCamera();
    void DeveloperKeys();
    void NewGame();
    void DrawTerrain(int x0, int y0, int x1, int y1);
    void DrawFences(int x0, int y0, int x1, int y1);
    void DrawObjects(int x0, int y0, int x1, int y1);
    void DrawPowerCables();
    void DrawPickupIcon();
    void DrawBuildingLabels(int x0, int y0, int x1, int y1);
    void DrawRunningTool();
    void DrawIslandBubble();
    void DrawPauseButton();
    void DrawCompass();
    // Pieces of the island step (WorldTick).
    void RegrowFood();
    void UpdateObjects();
    void AgeGroundItem(MapActor* item);
    // The cell lists and counters the searches read (WorldCellLists): rebuilt
    // from the object list, or kept up to date as objects move, come and go.
    void ClearCellLists();
    void RemoveDeadObjects();
    void RebuildCellLists();
    bool UpdateCellLists();
    void ListInCell(MapActor* object);
    void DropDeadObject(MapActor* object, int now);
    void YearlyStep();
    void AbandonFailingStables();

    Cell outsideCell; // stands for every position outside the map
    // Cell lists as the last step left them: objects linked, and the grid they are linked in.
    int listedObjects = 0;
    Cell* listedCells = nullptr;
    int listedCellCount = 0;
    // Cell heads an object placed during a step replaced, to put back at its end.
    std::vector<std::pair<int, MapActor*>> placedHeads;
    // The step's lists of the dead and the moved, kept to spare an allocation every step.
    std::vector<MapActor*> doomedScratch, movedScratch;
};

// Nights a breeders' stable has simulated (abandoning reads it).
int StableNightsSimulated(const Location* stable);

// The census's genetic diversity (0..1000) from allele counts per locus and code.
int GeneDiversity(const int (*counts)[4], int creatures);

// The two fonts the island draws with that no other table names: creature names
// on the map and the wild creatures' speech bubbles.
Font* MapNameFont();
Font* IslandSpeechFont();
