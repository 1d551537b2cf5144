#pragma once
// Base class of every scene: the island, each place, the trailer, the pause menu and
// the horse information panel. The Game steps the current scene with Tick and draws
// it with Draw; a scene overrides what it needs of the operations below. A place's
// Update normally calls UpdateButtons, then UpdateCommon, then runs its own states.
#include "engine/Font.h"
#include "scenes/Button.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Horse;
class Item;
class MapActor;
class ParticleSystem;
struct TagBox;

// Truck states of a visit.
constexpr int kTruckIdle = 0;
constexpr int kTruckGathering = 1;
constexpr int kTruckDeparting = 2;
constexpr int kTruckArriving = 5;

// Cursor shapes the pointer hand picks.
constexpr int kCursorArrow = 0;
constexpr int kCursorOpenHand = 2;
constexpr int kCursorClosedHand = 3;
constexpr int kCursorPrize = 9;
constexpr int kCursorTalk = 10;
constexpr int kCursorPetting = 11;
constexpr int kCursorFeed = 15; // and 16, alternating

constexpr float kSceneStep = 0.017f;
constexpr int kSceneVelocityIterations = 10;
constexpr int kScenePositionIterations = 10;

class Location : public b2ContactFilter {
public:
    Location();
    ~Location() override;
    Location(const Location&) = delete;
    Location& operator=(const Location&) = delete;

    // Slots in this order; the destructor is slot 0.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    virtual void Populate() {}
    virtual bool Enter() { return true; }
    virtual void Reserved() {}
    virtual bool RunsWorld() { return true; }
    virtual bool OwnsPauseKey() { return false; }
    virtual void OnTruckLeft() {}
    virtual void Update() {}
    virtual void Draw() {}
    virtual void DrawCustomButton(int buttonId, const ButtonTheme* themes) {}
    virtual void StartMusic();
    virtual void OnCreatureGrabbed(int creature) {}
    virtual bool CanGrabCreature(int creature, int spot);
    virtual void OnCreatureLifted(int creature, int spot) {}
    virtual bool OnCreatureDropped(int creature, int spot) { return true; }
    virtual bool IsNpcHovered(int creature);
    virtual void OnItemGrabbed(MapActor* item) {}
    virtual void OnItemDropped(MapActor* item, int spot) {}
    virtual bool CanGiveItem(Horse* creature) { return true; }
    virtual void Leave() {}
    virtual void Save() {}
    virtual void Load() {}
    // Creatures the place keeps outside `creatures` that may have bodies in its
    // world (a bookie, riders): their bodies go when the world goes.
    virtual void AddOtherBodiedCreatures(std::vector<Horse*>& out) {}

    // The base clean-up every derived destructor runs (through ~Location).
    void DestroyBase();

    // One simulation step: Update, then the truck's state machine.
    void Tick();
    // The shared per-step work a place's Update runs after UpdateButtons.
    void UpdateCommon();

    // Buttons, action keys and spots.
    Button& AddButton(int id, int x, int y, int w, int h, int flags);
    Button& AddTextButton(int id, const std::string& label, int x, int y, bool leftArrow, bool rightArrow,
                          bool visible);
    Button& AddExitButton();
    Button& AddSpriteButton(int id, const std::string& spriteName, float scale, int x, int y, int w, int h,
                            int kind, int flags);
    Button& AddToolButton(ToolIcon& out, int id, int x, int y, int toolIndex);
    void ShowButton(int id, bool visible);
    void SetButtonLabel(int id, const std::string& text);
    bool IsButtonBusy() const;
    // Null when the id names no button.
    Button* FindButton(int id);
    void BindActionKey(int action, int buttonId);
    void AddSpot(int index, float x, float y, float w, float h);
    void UpdateButtons();
    void DrawButtons(bool drawWorldHud, bool drawTags);

    // The scene's physics world.
    void BuildPhysics(float floorY, bool resetFacing);
    void DestroyPhysics();
    void AddCreaturePhysics(Horse* creature);
    int LayerForY(float y) const;
    // The floor layer under a creature's lowest point.
    int LayerForCreature(const Horse* creature) const;
    // The height of the top edge of a layer's floor strip.
    float FloorStripY(int layer) const;

    // Creatures and items.
    void RemoveCreature(int index);
    int IndexOfCreature(const Horse* creature) const;
    Item* SpawnItem(int type, float x, float y);
    void SpawnShedItems(Horse* creature);
    void RemoveDeadItems();
    // The item index, or -1 when it is not an Item of this scene.
    Item* ItemAt(int index) const;

    // Speech.
    void Say(Horse* speaker, std::string text, bool queued, float maxWidthPx);
    void SayF(Horse* speaker, const char* format, ...);
    void QueueSpeechEvent(int creatureIndex, int eventKey);
    Button& ShowNotice(float centreX, float y, float widthUnits, const std::string& text);
    // moreToSay: a line waits outside the queue (the bookie's next), which shows
    // the more-arrow as queued lines do.
    void DrawSpeechBubble(bool moreToSay = false);

    // The truck's visit: arrival with the trailer's contents, departure packing them.
    void ArriveByTruck(bool scroll);
    void LeaveByTruck();
    void PackTrailer();
    // Before a save made inside a place: everything of the player's into the trailer.
    void PrepareSave();
    void SpawnItemInTrailer(int type, bool silent);
    void AddItemToTrailer(Item* item, bool silent);
    bool InTrailerArea(b2Vec2 p) const;
    // For a point p in the trailer's box, the torso-base point nearest it at
    // which the creature stands inside the box: its feet, on the floor strip
    // they come to, above the box's bottom (the view's bottom edge) and its
    // body within the box's ends. A point outside the box is kept.
    b2Vec2 TrailerStandPoint(const Horse* creature, b2Vec2 p) const;
    // A random point of the box, less its margin, for the creature to stand at.
    b2Vec2 RandomTrailerStandPoint(const Horse* creature) const;

    // Prizes and reward icons.
    void PresentPrize(int prizeId, b2Vec2 screenPosition);
    void OpenPrize();
    void AnnouncePrize();
    void GiveTool(int toolSlot, int count, bool unlimited, b2Vec2 screenPosition, bool centred);
    void SetFlyingIcon(int sprite, b2Vec2 screenPosition, bool centred);
    bool HasAwakeNpc() const;

    // The place's creatures and its character.
    void PlaceCreature(Horse* creature, int spotIndex);
    Horse* PickBestCreature(const std::function<int(Horse*)>& score);
    Horse* PickRandomCreature(const std::function<bool(Horse*)>& predicate);
    Horse* SpawnNpc(const char* name, int stableIndex, uint32_t avoidColour);
    void MakeNpc(int index);
    Horse* ChooseNpc(bool pickIfNone);

    // The pointer hand, and the petting rule alone for scenes without it.
    void UpdatePointer();
    void UpdatePetting();
    void EmitExclaim(Horse* creature);

    // Giving items to creatures.
    // The creature that would eat the carried item, or -1; mouthLimb gets its mouth.
    int FindFeedTarget(const Item* item, int* mouthLimb) const;
    // The item is no longer in the items list; it ends with a creature or back in the scene.
    void ReleaseItem(Item* item, int hovered, int limbUnder, int feedTarget, int mouthLimb);
    void FeedFromBales();

    // Drawing.
    void DrawScene(int layer);
    void DrawItems();
    void DrawHeldItem();
    void DrawCreatureTag(int index);
    // Every creature's tag; tags that would cover each other move apart.
    void DrawAllCreatureTags();
    void DrawSpotOutline(int index);
    void DrawTrailer(bool withGate);
    // Creature indices in draw order, back to front; the held creature is left out
    // when skipHeld is set.
    std::vector<int> CreaturesInDrawOrder(bool skipHeld) const;
    // The pointer in world units.
    b2Vec2 PointerInWorld() const;

    int locationId = -1;
    b2Vec2 mapPosition{0, 0};
    std::string title = "unknown";
    std::string shortName;
    uint32_t backgroundColor;
    std::vector<Button> buttons;
    std::vector<Spot> spots;
    bool keepsPlayerCreatures = false;
    b2World* physicsWorld = nullptr;
    b2Body* groundBody = nullptr;
    b2Vec2 groundOrigin{0, 0};
    bool physicsBroken = false;
    std::vector<MapActor*> items;
    int hoveredItem = -1, heldItem = -1;
    int hoveredButton = -1, pressedButton = -1, clickedButton = -1;
    b2Vec2 buttonPressPoint{0, 0}, buttonDragTotal{0, 0}, buttonGrabOffset{0, 0}, buttonDragDelta{0, 0},
        lastMousePoint{0, 0};
    b2Vec2 camera{0, 0};
    float pixelsPerUnit = 16;
    b2Vec2 viewSize{20.0f, 11.25f};
    int firstFloorLayer = -1, lastFloorLayer = -1;
    int cursorShape = 0;
    std::vector<Horse*> creatures;
    Horse* npc = nullptr;
    uint8_t* npcLook = nullptr; // 480 bytes
    uint32_t textColor;
    int hoveredCreature = -1;
    bool grabAllowed = false;
    int liftSerial = 0;
    int heldCreature = -1, selectedCreature = -1, pressedCreature = -1;
    b2Vec2 pressPoint{0, 0}, dragOffset{0, 0}, liftPoint{0, 0};
    int pettingTarget = -1;
    int pettingTimer = 0, pettingIdle = 0;
    b2Vec2 lastPointer{0, 0};
    int flyingIcon = -1;
    b2Vec2 flyingIconPos{0, 0};
    int prizeId = -1;
    int prizeState = 0;
    int prizeTimer = 0;
    int spotUnderCursor = -1;
    int spotDwellTimer = 0;
    int spotUnderHeldCreature = -1;
    TextBlock bubble; // x, y: the bubble's top-left in world units
    int speechTimeLeft = 0;
    int speechDelay = 0;
    int speechTail = 0;
    bool pointerLocked = false;
    Horse* speaker = nullptr;
    std::vector<std::string> speechQueue;
    bool showRecords = false;
    int speechEventKey = -1, speechEventCreature = -1;
    bool trailerUnloaded = false;
    float truckScroll = 0;
    int truckState = 0;
    int truckTimer = 0;
    int frameCounter = 0;
    ParticleSystem* particles = nullptr;

private:
    struct PointerPass;
    int HoverUnderPointer(PointerPass& pass);
    void PressPointer(PointerPass& pass);
    void HoldPointer(PointerPass& pass);
    void ReleasePointer(PointerPass& pass);
    void DropCreature();
    void ClickCreature();
    void StepPetting(b2Vec2 p);
    void ChooseCursor(const PointerPass& pass);
    void FeedCreature(Horse* c, Item* item, int mouthLimb);
    void PutItemBack(Item* item);
    // Takes items[index] out (deleting it when destroy is set), keeping hoveredItem
    // and heldItem on their items.
    void EraseItemAt(int index, bool destroy);
    void StepCreatures();
    void StepTruck();
    void GatherPlayerCreatures();
    float TruckScrollDistance() const;
    void RescueNonFiniteCreatures();
    void PlayIdleVoice(int quietestGap);
    void WakeArrivals();
    void DeveloperKeys();
    void SpeakQueuedEvent();
    void ClickBuiltInButton();
    void StepPrizeTimer();
    void DrawButton(Button& b);
    void DrawFlyingIcon();
    // Moves an existing button without touching its flags or visibility.
    void PlaceButton(int id, float x, float y, float w, float h);
    // A creature's top point in screen pixels, where its tag points.
    b2Vec2 TagAnchor(const Horse& creature) const;
    // The creature's tag over it, kept on the screen; false when it shows none.
    bool CreatureTagBox(int index, TagBox* box);
    void DrawCreatureTagIn(int index, const TagBox& box);
};

// Width of the last Say; a Say with width 0 reuses it.
extern float lastSpeechWidth;
// Frame counter of the speech bubble's more-arrow.
extern int MoreArrowBlink;
// Set by the rename button, cleared by the pointer hand when entry ends.
extern bool RenamePending;
// The trailer gate's animation frame, 0 closed.
extern int TrailerGateTimer;

// Set when a creature eats at the player's home.
extern bool FedAtHome;

// Whether a creature may run in a race of the given class.
bool IsRaceEligible(Horse* creature, int raceType);

// Whether the creature stands in the spot: its torso over it and the feet of its
// rest pose no lower than the spot's front, as PlaceCreature puts creatures.
bool StandsIn(const Horse& creature, const Spot& spot);

// Pedigree names of a creature; "Horse" for null or a creature without record.
void SetCreatureName(Horse* creature, const std::string& name);
const char* CreatureName(Horse* creature);
const char* CreatureDisplayName(Horse* creature);
// A creature's name for the developer log: it deals no name to an unnamed record,
// so that a log line changes nothing.
const char* LoggedName(const Horse* creature);
int CreatureBrand(Horse* creature);

// Straight to another place (no save), and back to the island (or the gene lab).
void GoToLocation(int locationId);
void ReturnToIsland();

// The top 32 virtual pixels across the whole window width.
void DrawTopBand(uint32_t colour);
// The island's money counter over a scene.
void DrawWorldHud();
