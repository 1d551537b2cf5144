// The island scene's per-frame update: the simulation at the chosen speed, the
// truck with its apple harvest, pick-ups and building entries, the tool bar,
// the horn, the zoom and speed of the balloon, and the island camera.
#include "world/World.h"

#include "creatures/Horse.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/SceneHost.h"
#include "scenes/Item.h"
#include "world/SaveGame.h"
#include "world/Stable.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WorldLimits.h"

#include <algorithm>

namespace {
// Runs the island scene for one frame and handles the ways in and out of it. World::Update steps
// the simulation first, then the harvest, truck and pick-ups, and last the buttons, zoom, camera
// and tools. An entry can request another scene halfway through, and the rest of the frame is then
// dropped. The balloon links many of the methods: balloonUp, viewMode and speedIndex change
// together, and the camera step finishes a landing that the zoom began. EnterLocation and
// ReturnToWorld bracket each visit through currentLocation, which is -1 on the island.
constexpr int kMaxEffectsSteps = 15;
constexpr int kMaxEffectsView = 3;
constexpr int kHonkCooldown = 30;
constexpr int kAppleItem = 2;
constexpr int kBriefcaseItem = 14;
constexpr int kChestItem = 15;
constexpr int kFenceBundleItem = 47;
constexpr int kFenceBundleCount = 12;
constexpr int kPickupFrames = 20;
constexpr float kBalloonEase = 1.01f;
constexpr int kBalloonView = 3;
constexpr int kKeyComma = ',';
constexpr int kKeyPeriod = '.';
// Developer keys: the digits 0..5 choose the island speed.
constexpr int kKeyDevMoney = 'm';      // with Ctrl
constexpr int kKeyDevLab = 'b';        // with Ctrl
constexpr int kKeyDevPlaceTruck = 't';

// The closest view that counts as standing on the ground: 2 with the suspension lift fitted, 1
// without. Zooming out from this view is what raises the balloon.
int GroundView(const Truck* truck)
{
    return truck->suspensionLift != 0 ? 2 : 1;
}

bool Usable(const ToolSlot& slot)
{
    return slot.infinite || slot.count > 0;
}

// Into the trailer's box, where its scene and the places' arrivals find it.
void PutInTrailer(Item* item)
{
    if (Trailer::instance)
        Trailer::instance->AddItemToTrailer(item, false);
    else
        delete item;
}
} // namespace

void World::Update()
{
    islandFrames += 1;
    if (Settings::debug)
        DeveloperKeys();
    int steps = StepsPerFrame[speedIndex];
    // More than 15 steps in a frame, or a view beyond 3, runs the ticks of this frame without
    // effects.
    bool effects = steps <= kMaxEffectsSteps && viewMode <= kMaxEffectsView;
    for (int i = 0; i < steps; i++)
        Tick(effects);
    particles->Update();
    if (!truck)
        return;
    HarvestApples();
    truck->Update(true);
    PickUpAndEnter();
    // PickUpAndEnter may have asked the host for another scene. Stopping here keeps a click or key
    // of the same frame from also working the tool bar, zoom or pause of the island being left.
    if (TheSceneHost() && TheSceneHost()->PendingScene() && TheSceneHost()->PendingScene() != this)
        return;

    UpdateButtons();
    if (toolState == 0) {
        // A click outside the tool buttons gives -1, just like a button that carries no tool; only
        // then is the cycle key looked at.
        int tool = clickedButton >= kButtonFirstTool && clickedButton <= kButtonLastTool
                       ? toolOnButton[clickedButton - kButtonFirstTool]
                       : -1;
        if (tool != -1) {
            lassoHint = false;
            ClickToolBar(tool);
        } else if (ActionKeyReleased(0)) {
            CycleTool();
        }
    }
    if (ActionKeyPressed(3)) {
        truck->Honk();
        honkCooldown = kHonkCooldown;
    }
    UpdateZoomAndSpeed();
    EaseCamera();
    // Under the developer overlay the pause button is neither placed nor drawn.
    if (clickedButton == kButtonPause && !Settings::debugOverlay) {
        truck->StopMotor();
        if (TheSceneHost())
            TheSceneHost()->SetPaused(true);
    }
    // A press that began on a button must not also use the selected tool on the map beneath it.
    if (pressedButton == -1)
        UpdateTools();
}

void World::DeveloperKeys()
{
    // Key 5 reaches a speed beyond the 4 at which the faster control stops.
    for (int i = 0; i < 6; i++)
        if (Input::keyPressed['0' + i]) {
            speedIndex = i;
            Log("island speed %d", i);
        }
    if (Input::keyPressed[kKeyDevMoney] && Input::ctrl)
        GainMoney(10000, false);
    if (Input::keyPressed[kKeyDevLab] && Input::ctrl) {
        // The lab is built on first use and then kept in its slot, so later visits find the same
        // one.
        if (!locations[kPlaceDevLab])
            locations[kPlaceDevLab] = CreateLocation(this, kPlaceDevLab);
        Location* lab = locations[kPlaceDevLab];
        if (lab && lab->Enter()) {
            if (TheSceneHost())
                TheSceneHost()->GoTo(lab);
            RememberWorldMusic();
        }
    }
}

// Strips the apple tree under the truck and puts one or two apples in the trailer. It runs each
// frame, so emptying the cell is what stops a parked truck from harvesting again until the tree
// has regrown.
void World::HarvestApples()
{
    if (truck->balloonUp)
        return;
    Cell* cell = CellAtPoint(truck->centre);
    if (cell->kind != kTerrainAppleTree)
        return;
    // Multiplying first keeps the integer division in thirds. With a maximum of 30, food 9 gives
    // 27 / 30 + 1 = 1 and nothing is picked, 10 to 29 give 2 or 3 and one apple, and a full 30
    // gives 4 and two apples.
    int k = cell->food * 3 / TerrainMaxFood(kTerrainAppleTree) + 1;
    if (k < 2)
        return;
    cell->food = 0;
    if (!Trailer::instance)
        return;
    Trailer::instance->SpawnItemInTrailer(kAppleItem, false);
    if (k == 4)
        Trailer::instance->SpawnItemInTrailer(kAppleItem, false);
}

// Walks the items once, collecting what the truck touches and noting a building it overlaps. The
// entry waits until after the loop, because entering can save the game and switch scenes, which
// must not happen while items is being edited.
void World::PickUpAndEnter()
{
    if (truck->balloonUp)
        return;
    MapActor* building = nullptr;
    for (size_t i = 0; i < items.size();) {
        MapActor* object = items[i];
        // The object held by a tool, dead objects and the truck itself, which is also in the list,
        // are never picked up.
        if (int(i) == heldEntity || object->dead || object == truck) {
            i++;
            continue;
        }
        if (object->kind == kEntityBuilding && truck->Overlaps(*object, -6))
            building = object;
        if (object->kind != kEntityItem || !truck->Overlaps(*object, 0)) {
            i++;
            continue;
        }
        // The cell's list holds plain pointers, so the object has to leave it before it is deleted
        // or handed to the trailer.
        UnlistFromCell(object);
        // The next object slides into slot i, so i is not advanced after a removal. heldEntity is
        // an index into the same list and moves down when an earlier slot goes: held 5 with slot 3
        // erased becomes 4.
        items.erase(items.begin() + long(i));
        if (heldEntity > int(i))
            heldEntity -= 1;
        int kind = object->subKind;
        if (kind == kBriefcaseItem || kind == kChestItem) {
            GainMoney(kind == kBriefcaseItem ? 200 : 5000, false);
            delete object;
        } else if (kind == kFenceBundleItem) {
            PlaySound("SmashFence", 100, 0, 1.0f, false);
            tools[kToolFence].count = AddWithin(tools[kToolFence].count, kFenceBundleCount, 0, kMaxToolCount);
            tools[kToolFence].shown = true;
            UpdateToolBar();
            delete object;
        } else {
            // Offset of the icon from a point 6 behind the truck's facing and 2 less in y. Facing
            // 1 at (100, 50) gives the point (94, 48), so an object at (104, 50) starts at (10,
            // 2). Position and sprite are read before PutInTrailer, which may delete the object.
            pickupIconOffset = object->centre - b2Vec2(truck->centre.x - float(truck->facing) * 6, truck->centre.y - 2);
            pickupIconSprite = object->sprite;
            pickupIconTimer = kPickupFrames;
            PutInTrailer(static_cast<Item*>(object));
        }
    }
    // The truck has to stand still, so driving past a building does not enter it. If several
    // overlap, the last one in the list wins.
    if (!toolFlag && !truck->moving && building && building->subKind != -1)
        EnterLocation(building->subKind, false);
}

// The balloon and the horn act at once and are never selected. Clicking the selected tool puts it
// away, and that test comes before the supply check so that a used-up tool can still be put down.
void World::ClickToolBar(int tool)
{
    if (tool == kToolBalloon) {
        ToggleBalloon();
        return;
    }
    if (tool == kToolHorn) {
        truck->Honk();
        honkCooldown = kHonkCooldown;
        return;
    }
    if (tool == selectedTool) {
        selectedTool = -1;
        return;
    }
    if (Usable(tools[tool])) {
        selectedTool = tool;
        PlaySound("SelectInv", 100, 0, 1.0f, false);
    } else if (tool != kToolShovel) {
        PlaySound("LassoMiss", 100, 0, 1.0f, false);
    }
}

// Picks the next shown tool with supply left. In the balloon the fence is the sole choice, and -1
// means no tool is in hand.
void World::CycleTool()
{
    if (truck->balloonUp) {
        const ToolSlot& fence = tools[kToolFence];
        selectedTool = fence.shown && Usable(fence) ? kToolFence : -1;
        return;
    }
    int from = selectedTool >= kToolLasso && selectedTool < kToolFence ? selectedTool : 0;
    for (int i = 1; i <= 4; i++) {
        // Goes round tools 1 to 4 starting after the current one. From 2 it tries 3, 4, 1 and
        // finally 2 itself; from 0 it tries 1, 2, 3, 4.
        int tool = (from - 1 + i) % 4 + 1;
        if (tools[tool].shown && Usable(tools[tool])) {
            selectedTool = tool;
            PlaySound("SelectInv", 100, 0, 1.0f, false);
            return;
        }
    }
    selectedTool = -1;
}

// Raises or lowers the balloon from the tool bar or the zoom. Going up stops the truck and sets
// the target view, which EaseCamera approaches gradually; going down jumps straight to the ground
// view and speed 1.
void World::ToggleBalloon()
{
    selectedTool = -1;
    truck->balloonUp = !truck->balloonUp;
    UpdateToolBar();
    if (truck->balloonUp) {
        truck->StopWalking();
        truck->StopMotor();
        viewMode = kBalloonView;
        PlaySound("BalloonUp", 100, 0, 0.0f, false);
    } else {
        viewMode = GroundView(truck);
        speedIndex = 1;
        PlaySound("BalloonDisabled", 100, 0, 1.0f, false);
    }
}

// Ends a descent made by zooming in. EaseCamera calls it once the scale has arrived at view 2, and
// unlike ToggleBalloon it leaves the selected tool alone.
void World::LandBalloon()
{
    truck->balloonUp = false;
    UpdateToolBar();
    viewMode = GroundView(truck);
    speedIndex = 1;
    PlaySound("BalloonDisabled", 100, 0, 1.0f, false);
}

void World::UpdateZoomAndSpeed()
{
    bool balloonTool = tools[kToolBalloon].shown;
    // Without the balloon, the lift or debug there is nothing to zoom, and the vial world keeps
    // its view fixed. The speed controls below are skipped as well.
    if (!(balloonTool || truck->suspensionLift != 0 || Settings::debug) || truck->inVialWorld)
        return;
    int maxView = Settings::debug ? 6 : balloonTool ? 5 : 2;
    // Exact float equality works because EaseCamera assigns the table value itself on arrival.
    // Zoom requests made while the view is still gliding are swallowed, so viewMode moves one step
    // at a time.
    bool settled = toolState == 0 && pixelsPerUnit == ZoomTable[viewMode];
    bool zoomOut = clickedButton == kButtonZoomOut || Input::scanPressed[Input::kScanPageDown];
    bool zoomIn = clickedButton == kButtonZoomIn || Input::scanPressed[Input::kScanPageUp];
    if (zoomOut) {
        if (!settled || viewMode >= maxView)
            return;
        // One step out from the ground view raises the balloon rather than adding 1 to the view,
        // since ToggleBalloon sets the balloon's own view 3.
        if (viewMode == GroundView(truck) && !truck->balloonUp && balloonTool) {
            ToggleBalloon();
            return;
        }
        viewMode += 1;
        if (truck->balloonUp)
            PlaySound("BalloonUp", 100, 0, -ClampF(float(viewMode - 3) * 0.5f, 0, 1), false);
        else if (viewMode == 2)
            PlaySound("LiftOn", 100, 0, 1.0f, false);
        return;
    }
    if (zoomIn) {
        if (!settled || viewMode <= 0)
            return;
        if (truck->balloonUp) {
            // The next step in from here leads to landing, which is refused over water.
            if (viewMode <= kBalloonView && CellAtPoint(truck->centre)->kind == kTerrainWater) {
                PlaySound("LassoMiss", 100, 0, 1.0f, false);
                return;
            }
            // The pitch uses the view before the step, while rising uses the view after it, so 4
            // to 3 sounds like 3 to 4: both pass -0.5.
            PlaySound("BalloonDown", 100, 0, -ClampF(float(viewMode - 3) * 0.5f, 0, 1), false);
        } else if (viewMode == 2) {
            PlaySound("LiftOff", 100, 0, 1.0f, false);
        }
        viewMode -= 1;
        return;
    }
    if (Settings::debug && Input::keyPressed[kKeyDevPlaceTruck]) {
        // Screen to world: at 2 pixels per unit with the camera at (500, 300), the mouse at (100,
        // 60) puts the truck at (550, 330).
        truck->centre = (1.0f / pixelsPerUnit) * b2Vec2(Input::mouseX, Input::mouseY) + camera;
        truck->StopWalking();
    }
    bool slower = clickedButton == kButtonSlower || Input::keyReleased[kKeyComma];
    bool faster = clickedButton == kButtonFaster || Input::keyReleased[kKeyPeriod];
    if (!truck->balloonUp)
        return;
    if (slower && speedIndex > 0) {
        // Slowing lowers the index before the sound and speeding up raises it after, so 2 to 1 and
        // 1 to 2 share the value -1/3.
        speedIndex -= 1;
        PlaySound("BalloonSimSlower", 100, 0, -float(speedIndex) / 3, false);
    } else if (faster && speedIndex < 4) {
        PlaySound("BalloonSimFaster", 100, 0, -float(speedIndex) / 3, false);
        speedIndex += 1;
    }
}

void World::EaseCamera()
{
    float e = ZoomTable[std::clamp(viewMode, 0, kZoomLevels - 1)];
    if (!truck->balloonUp) {
        pixelsPerUnit = e;
        return;
    }
    if (pixelsPerUnit == e)
        return;
    // The scale changes by one percent a frame, so doubling it takes about 70 frames. Multiplying
    // and dividing by the same factor makes both directions equally quick.
    float next = e > pixelsPerUnit ? pixelsPerUnit * kBalloonEase : pixelsPerUnit / kBalloonEase;
    // Snapping to e when the step reaches or passes it stops the scale from swinging around the
    // target.
    bool passes = e > pixelsPerUnit ? next >= e : next <= e;
    pixelsPerUnit = passes ? e : next;
    if (passes)
        Log("island view %d", viewMode);
    if (pixelsPerUnit == e && viewMode == 2)
        LandBalloon();
}

// Enters a place, doing nothing for an id out of range or an empty slot. quiet skips the autosave
// and the entry sound.
void World::EnterLocation(int id, bool quiet)
{
    if (id < 0 || id >= kLocationSlots || !locations[id])
        return;
    StopSound(toolSound);
    toolSound = -1;
    particles->Clear();
    Location* requested = locations[id];
    // The truck is parked outside before the autosave, so the save holds it beside the building. A
    // place whose mapPosition.x is 0 leaves the truck where it is.
    if (truck && requested->mapPosition.x != 0) {
        truck->ParkAt(requested->mapPosition + b2Vec2(0, 18));
        if (id == kPlaceSweetie) {
            truck->facing = -1;
            truck->centre += b2Vec2(-15, 1);
        }
    }
    // currentLocation is still -1 only when coming from the island, so going from one place to
    // another does not save again.
    if (currentLocation == -1 && Settings::autosave && !quiet)
        SaveGame(this, 1);
    bool fromIsland = TheSceneHost() && TheSceneHost()->CurrentScene() == this;
    // Without money the race track leads to the paddock. The other way round, a player bound for
    // the track who enters the paddock with money goes to the track.
    if (fromIsland && id == kPlaceRaceTrack && money <= 0)
        id = kPlacePaddock;
    else if (fromIsland && id == kPlacePaddock && targetLocation == kPlaceRaceTrack && money > 0)
        id = kPlaceRaceTrack;
    Location* place = locations[id];
    if (!place || !place->Enter())
        return;
    RememberWorldMusic();
    if (!quiet)
        PlaySound(id >= 1 && id <= kLastStable ? "EnterLocationStable" : "EnterLocation" + place->shortName, 100, 0,
                  1.0f, false);
    // Compared after the swap above, so a visit diverted from the track to the paddock leaves the
    // track as the target.
    if (id == targetLocation)
        targetLocation = -1;
    currentLocation = id;
    if (TheSceneHost())
        TheSceneHost()->GoTo(place);
    place->Update();
}

void World::LeaveLocation()
{
    // The vial world is left for the gene lab, not for the island, so ReturnToWorld is not run on
    // that path.
    if (truck && truck->inVialWorld) {
        if (locations[kPlaceGeneLab]) {
            if (TheSceneHost())
                TheSceneHost()->GoTo(locations[kPlaceGeneLab]);
            return;
        }
        // No lab to return to: the vial world closes as if the lab had zoomed out.
        LeaveVialWorld();
        CollectChromosomes(nullptr);
    }
    if (TheSceneHost())
        TheSceneHost()->GoTo(this);
    ReturnToWorld();
}

// Resets what belongs to one stay on the island. currentLocation has to be -1 again before the
// save below, and a tick count of 0, a game not yet stepped, is not saved.
void World::ReturnToWorld()
{
    currentLocation = -1;
    islandFrames = 0;
    honkCooldown = 0;
    pickupIconTimer = 0;
    speechTimeLeft = 0;
    speechActor = nullptr;
    shovelCooldown = 0;
    hoveredItem = -1;
    UpdateToolBar();
    if (truck)
        truck->StopWalking();
    if (Settings::autosave && tickCount != 0)
        SaveGame(this, 1);
    if (TheSceneHost() && Settings::saveStress && tickCount != 0)
        TheSceneHost()->RequestReload();
    ResumeWorldMusic("World");
    if (Settings::test == "Pump")
        PumpTest();
    // A tool action left running ends as if the button had been let go. The flag
    // is put back afterwards: at start-up no frame follows to clear it, and the
    // island's first frame would take it for a click on the truck.
    int released = Input::leftReleased;
    Input::leftReleased = 1;
    UpdateTools();
    Input::leftReleased = released;
    // Until the player has slept at home once, a tired creature shows the way home.
    Trailer* trailer = Trailer::instance;
    if (!StableFlags.sleptOnce && trailer &&
        std::any_of(trailer->creatures.begin(), trailer->creatures.end(), [](const Horse* c) { return c->tired; }))
        targetLocation = kPlaceHome;
}
