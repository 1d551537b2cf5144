// The tool machine of the island: turns the mouse into driving the truck, the
// lasso (cast, hold, miss, reel in to the trailer, the silver lasso's release and
// burying), the gun, the shovel and the fence, opens the trailer when the truck is
// clicked, and picks the pointer's shape.
#include "world/WorldTools.h"

#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "scenes/SceneHost.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "world/World.h"

#include <cmath>

namespace {
// Tool states.
constexpr int kToolIdle = 0;
constexpr int kLassoOut = 1;
constexpr int kLassoHolding = 2;
constexpr int kLassoMissed = 3;
// The lasso is on its way back, with or without a catch; ReelIn ends this state at the truck.
constexpr int kLassoReeling = 4;
constexpr int kBulletFlying = 5;
constexpr int kDigging = 6;
// The press has done its work, and this state lasts until the button comes up, so that the release
// does nothing further.
constexpr int kActionOver = 7;
constexpr int kPlacingFences = 8;

constexpr float kLassoSpeed = 2.0f;
constexpr float kBulletSpeed = 3.2f;
constexpr int kBulletFrames = 60;
constexpr int kMissWait = 75;
constexpr float kDriveSnap = 4.0f;
constexpr int kDirtEvery = 4;
constexpr int kDirtLife = 45;
constexpr uint32_t kDirtColour = PackColour(122, 63, 0);
constexpr float kBuryReachX = 8.0f;
constexpr float kBuryReachY = 5.0f;

// Pointer shapes of the island.
constexpr int kCursorInspect = 4;
constexpr int kCursorEnter = 5;
constexpr int kCursorAim = 7;
constexpr int kCursorDig = 8;
constexpr int kCursorButton = 9;
constexpr int kCursorHidden = -1;

void Play(const char* name, float x)
{
    PlaySound(name, 100, PanForX(x), 1.0f, false);
}

void Play(const char* name)
{
    PlaySound(name, 100, 0, 1.0f, false);
}

// Callers divide by this, so a scale not yet set reads as 1 instead of 0.
float CameraScale(const World& w)
{
    return w.pixelsPerUnit > 0 ? w.pixelsPerUnit : 1.0f;
}

int CellOf(float v)
{
    return int(std::trunc(v / kCellSize));
}

// Moves the point a fixed distance toward the target; true once it is within
// that distance (it then stands on the target).
bool MoveToward(b2Vec2& point, b2Vec2 target, float step)
{
    b2Vec2 d = target - point;
    float length = d.Length();
    // Also catches a length of 0, which would otherwise be divided by below. With a step of 2 and
    // a distance of 5, the point is 3 away, then 1, and the third call lands on the target and
    // returns true.
    if (length <= step) {
        point = target;
        return true;
    }
    point += (step / length) * d;
    return false;
}

// The held object is kept as an index into the list, so it is range-checked before each use; -1
// means nothing is held.
MapActor* HeldObject(const World& w)
{
    if (w.heldEntity < 0 || w.heldEntity >= int(w.items.size()))
        return nullptr;
    return w.items[size_t(w.heldEntity)];
}

MapActor* HoveredObject(const World& w)
{
    if (w.hoveredItem < 0 || w.hoveredItem >= int(w.items.size()))
        return nullptr;
    return w.items[size_t(w.hoveredItem)];
}

// The first creature under the pointer ends the search and wins over anything else. Among other
// objects, the one latest in the list is kept.
void HoverObject(World& w, b2Vec2 m)
{
    // Objects marked dead wait for the island step to remove them (it does not run
    // at speed 0); they are not there to be pointed at.
    w.hoveredItem = -1;
    for (size_t i = 0; i < w.items.size(); i++) {
        MapActor* object = w.items[i];
        if (object->dead || !object->ContainsOnMap(m.x, m.y))
            continue;
        w.hoveredItem = int(i);
        if (object->kind == kEntityCreature)
            break;
    }
}

// A creature on the lasso goes back to its life; an item stays where it is.
void LetGoHeld(World& w)
{
    MapActor* held = HeldObject(w);
    if (held && held->kind == kEntityCreature)
        static_cast<WildAI*>(held)->Resume();
    w.heldEntity = -1;
}

// An ordinary lasso can be thrown only when the tool is idle, while an infinite one may be thrown
// again at any stage.
void PressLasso(World& w, b2Vec2 m)
{
    const ToolSlot& lasso = w.tools[kToolLasso];
    if (w.toolState != kToolIdle && !lasso.infinite)
        return;
    // A silver lasso thrown again while it still brings a creature in lets it go
    // rather than leave it hanging on a lasso that no longer holds it.
    LetGoHeld(w);
    // Clicking the truck puts the lasso away. The state set here keeps the same click's release
    // from opening the trailer.
    if (w.truck->ContainsOnMap(m.x, m.y)) {
        w.selectedTool = -1;
        w.toolState = kActionOver;
        return;
    }
    // There is one handle for the looping sound, so the old loop must stop before the handle is
    // overwritten, or nothing could stop it later.
    StopSound(w.toolSound);
    w.toolSound = PlaySound("LassoCastOutLoop", 100, 0, 1.0f, true);
    if (lasso.infinite)
        Play("UseSilver");
    w.toolState = kLassoOut;
}

// The charge is taken when the shot is fired, whether or not it hits. A gun found empty is put
// away instead.
void PressGun(World& w, b2Vec2 m)
{
    const ToolSlot& gun = w.tools[kToolGun];
    if (!gun.infinite && gun.count <= 0) {
        w.selectedTool = -1;
        return;
    }
    w.UseTool(kToolGun, 1);
    w.toolPoint = b2Vec2(w.truck->centre.x, w.truck->centre.y - w.truck->size.y / 2 + 1);
    w.toolState = kBulletFlying;
    b2Vec2 direction = m - w.toolPoint;
    direction.Normalize();
    // Divided by the camera scale, so the bullet crosses the screen at 3.2 pixels a step at any
    // zoom and covers about 192 pixels in its 60 frames.
    w.toolVelocity = (kBulletSpeed / CameraScale(w)) * direction;
    w.toolTimer = 0;
    Play("Gun");
    if (gun.infinite)
        Play("UseSilver");
}

// Only starts the dig; HoldTool counts the frames, and no charge is taken here.
void PressShovel(World& w, b2Vec2 m)
{
    w.toolPoint = m;
    w.toolState = kDigging;
    w.toolTimer = 0;
    Play("Dig");
    if (w.tools[kToolShovel].infinite)
        Play("UseSilver");
    StopSound(w.toolSound);
    w.toolSound = PlaySound("DigLoop", 100, PanForX(m.x), 1.0f, true);
}

// With no tool in hand a press does nothing here, since driving is handled while the button is
// held.
void PressTool(World& w, b2Vec2 m)
{
    if (w.selectedTool == kToolLasso) {
        PressLasso(w, m);
    } else if (w.selectedTool == kToolGun) {
        PressGun(w, m);
    } else if (w.selectedTool == kToolShovel && w.digHit) {
        PressShovel(w, m);
    } else if (w.selectedTool == kToolFence) {
        w.toolState = kPlacingFences;
        w.toolTimer = 0;
    }
}

void DriveToward(World& w, b2Vec2 m)
{
    Truck* truck = w.truck;
    b2Vec2 target = m;
    // Each axis snaps on its own, so small offsets do not make the truck drift sideways. A truck
    // at (100, 50) with the pointer at (103, 80) heads for (100, 80).
    if (std::fabs(target.x - truck->centre.x) <= kDriveSnap)
        target.x = truck->centre.x;
    if (std::fabs(target.y - truck->centre.y) <= kDriveSnap)
        target.y = truck->centre.y;
    truck->driveTarget = target;
    truck->WalkTo(target.x, target.y, 1.0f, 0.0f);
    // Remembers that this press moved the truck, so letting go over it does not open the trailer.
    if (truck->stepsLeft > 0)
        w.toolFlag = true;
}

// Now and then something bites a lasso dropped in open water.
void HookFish(World& w, b2Vec2 m)
{
    Horse* fish = new Horse();
    fish->InitFromPopulation("fish", 0, -1);
    fish->age = RandomInt(fish->lifespan - 2);
    fish->herd = "fish";
    WildAI* wild = new WildAI();
    wild->Attach(fish, false);
    w.PlaceEntity(wild, CellOf(m.x), CellOf(m.y));
    wild->centre = m;
    // Relies on PlaceEntity putting the new object at the end of the list. The fish then counts as
    // the thing pointed at, and LassoArrives tries to capture it like any other creature.
    w.hoveredItem = w.heldEntity = int(w.items.size()) - 1;
    Play("Splash", m.x);
}

void Catch(World& w, MapActor* held, float lift)
{
    w.toolState = kLassoHolding;
    // UpdateTools places the catch at the tool point plus this offset, so it keeps its place
    // relative to the loop but hangs higher by the lift. For an object at (50, 40), a loop at (48,
    // 42) and a lift of 10, the offset is (2, -12) and the object goes to (50, 30).
    w.dragOffset = b2Vec2(held->centre.x - w.toolPoint.x, held->centre.y - w.toolPoint.y - lift);
    Play("LassoCapture", w.toolPoint.x);
    if (w.tools[kToolLasso].infinite)
        Play("UseSilver");
}

void Miss(World& w)
{
    w.heldEntity = -1;
    w.toolState = kLassoMissed;
    Log("lasso: missed");
    Play("LassoMiss", w.toolPoint.x);
}

// The loop has reached the pointer: it holds what lies there, or misses.
void LassoArrives(World& w, b2Vec2 m)
{
    StopSound(w.toolSound);
    w.toolSound = -1;
    // Taken on trial: this may be the truck or a building, in which case Miss clears it again.
    w.heldEntity = w.hoveredItem;
    Cell* under = w.CellAtPoint(m);
    if (w.hoveredItem == -1 && (under->kind == kTerrainWater || under->kind == kTerrainPond) && RandomInt(4) == 0)
        HookFish(w, m);
    // Starts the wait that follows a miss.
    w.toolTimer = 0;
    MapActor* held = HeldObject(w);
    if (held && held->kind == kEntityItem) {
        Catch(w, held, 2);
        return;
    }
    if (!held || held->kind != kEntityCreature) {
        Miss(w);
        return;
    }
    WildAI* wild = static_cast<WildAI*>(held);
    if (wild->TryCapture(w.tools[kToolLasso].infinite)) {
        Catch(w, held, 10);
        wild->CryOut();
        w.SayOverCreature(wild, kSpeechLassoed, true);
        return;
    }
    Miss(w);
    w.EmitHearts(w.toolPoint - b2Vec2(0, 12), 1);
    wild->CryOut();
    w.SayOverCreature(wild, kSpeechScram, true);
}

// Runs each frame the button is down, including the frame of the press, so it follows straight on
// from PressTool.
void HoldTool(World& w, b2Vec2 m)
{
    switch (w.toolState) {
    case kToolIdle:
        if (w.selectedTool == -1 && !w.truck->ContainsOnMap(m.x, m.y))
            DriveToward(w, m);
        break;
    case kLassoOut:
        if (MoveToward(w.toolPoint, m, kLassoSpeed))
            LassoArrives(w, m);
        break;
    case kLassoHolding:
        w.toolPoint = m;
        break;
    case kDigging:
        w.toolTimer += 1;
        // The spot is taken once more on the first held frame and then stays fixed, however the
        // pointer moves during the dig.
        if (w.toolTimer == 1)
            w.toolPoint = m;
        if (w.toolTimer < kDigFrames && w.toolTimer % kDirtEvery == 0 && w.effectsOn)
            w.particles->Emit(-1, w.toolPoint, b2Vec2(RandomFloatRange(-20, 20), RandomFloatRange(-20, -5)), 0, 0,
                              kDirtColour, kDirtLife, 2);
        // Tested for equality, so holding the button longer does not resolve the same dig twice.
        if (w.toolTimer == kDigFrames)
            ResolveDig(w);
        break;
    case kPlacingFences:
        PlaceFence(w, m);
        break;
    default:
        break;
    }
}

// A silver-lassoed item let go by a hole falls in: every hole close enough takes it.
void BuryInHoles(World& w, MapActor* item)
{
    for (MapActor* hole : w.items) {
        if (hole->kind != kEntityHole || hole->dead)
            continue;
        // Strictly less than 8 across and 5 down, measured between the centres.
        if (std::fabs(hole->centre.x - item->centre.x) >= kBuryReachX ||
            std::fabs(hole->centre.y - item->centre.y) >= kBuryReachY)
            continue;
        hole->dead = true;
        item->dead = true;
        w.AddBuriedItem(CellOf(hole->centre.x), CellOf(hole->centre.y), item->subKind);
        Play("FillHole", item->centre.x);
    }
}

void OpenTrailer(World& w)
{
    Trailer* trailer = Trailer::instance;
    // The trailer may refuse to open, so the truck is stopped only after it has agreed.
    if (!trailer || !trailer->Enter())
        return;
    w.truck->StopWalking();
    w.truck->StopMotor();
    w.truck->facing = 1;
    Play("ZoomTruck");
    if (TheSceneHost())
        TheSceneHost()->GoTo(trailer);
    trailer->Update();
}

void ReleaseTool(World& w, b2Vec2 m)
{
    StopSound(w.toolSound);
    w.toolSound = -1;
    switch (w.toolState) {
    case kToolIdle:
        // The truck must be under the pointer, must not have been driven by this press and must
        // not be up with the balloon.
        if (HoveredObject(w) == w.truck && !w.toolFlag && !w.truck->balloonUp)
            OpenTrailer(w);
        break;
    case kDigging: // an unfinished dig costs nothing
    case kActionOver:
    case kPlacingFences:
        w.toolState = kToolIdle;
        break;
    // Let go before the loop arrived, so it comes back empty and no charge is spent.
    case kLassoOut:
        w.toolState = kLassoReeling;
        break;
    case kLassoHolding:
        w.toolState = kLassoReeling;
        // Over the truck the catch is brought in by either kind of lasso. Elsewhere an infinite
        // lasso sets its catch down on the spot, while an ordinary one still pulls it home.
        if (w.truck->ContainsOnMap(m.x, m.y))
            break;
        w.toolSound = PlaySound("LassoReturnInLoop", 100, 0, 1.0f, true);
        if (w.tools[kToolLasso].infinite) {
            MapActor* held = HeldObject(w);
            // Has to come before LetGoHeld, which forgets the held index.
            if (held && held->kind == kEntityItem)
                BuryInHoles(w, held);
            LetGoHeld(w);
            Play("Lasso");
        }
        break;
    default:
        break;
    }
}

// Hits the first living creature in the list that covers the bullet's point, and the bullet ends
// there. Objects of other kinds do not stop it.
void StepBullet(World& w)
{
    w.toolTimer += 1;
    w.toolPoint += w.toolVelocity;
    for (MapActor* object : w.items) {
        if (object->kind != kEntityCreature || object->dead || !object->ContainsOnMap(w.toolPoint.x, w.toolPoint.y))
            continue;
        WildAI* wild = static_cast<WildAI*>(object);
        Play("Shot", w.toolPoint.x);
        w.SayOverCreature(wild, kSpeechShot, true);
        wild->Kill();
        w.toolState = kToolIdle;
        return;
    }
    if (w.toolTimer >= kBulletFrames) {
        w.toolState = kToolIdle;
        const ToolSlot& gun = w.tools[kToolGun];
        // The last shot has missed, so the empty gun is put away. After a hit it stays in hand
        // until the next press finds it empty.
        if (!gun.infinite && gun.count == 0 && w.selectedTool == kToolGun)
            w.selectedTool = -1;
    }
}

// A catch brought home uses up a charge and puts the lasso away.
void CatchHome(World& w)
{
    w.UseTool(kToolLasso, 1);
    w.selectedTool = -1;
    Play("LassoArriveWithHorse");
}

void ReelIn(World& w)
{
    Truck* truck = w.truck;
    MapActor* held = HeldObject(w);
    // A catch is drawn to a point behind the truck, an empty loop to just above it. With the truck
    // at (100, 50) and facing 1, these are (86, 45) and (100, 38).
    b2Vec2 target = held ? b2Vec2(truck->centre.x - float(truck->facing) * 14, truck->centre.y - 5)
                         : b2Vec2(truck->centre.x, truck->centre.y - 12);
    bool arrived = MoveToward(w.toolPoint, target, kLassoSpeed);
    if (held && held->kind == kEntityCreature)
        truck->ropeShown = true;
    if (!arrived)
        return;
    Log("lasso: back %s", !held ? "empty" : held->kind == kEntityCreature ? "with a creature" : "with an item");
    if (held && held->kind == kEntityCreature) {
        WildAI* wild = static_cast<WildAI*>(held);
        // The horse is detached before its map object is marked dead, so it outlives the object.
        // From here the trailer owns it, or it is deleted when there is no trailer.
        Horse* creature = wild->LetGo();
        wild->dead = true;
        if (creature) {
            // Hungry means less than half full: with a maximum of 10, a fullness of 4 counts and 5
            // does not. Doubling avoids the rounding of a division.
            creature->hungry = 2 * wild->fullness < wild->maxFullness && creature->IsAwake() && creature->age > 0 &&
                               creature->HasDiet();
            creature->tired = false;
            if (Trailer::instance)
                Trailer::instance->AddHorse(creature);
            else
                delete creature;
        }
        CatchHome(w);
        UnlockAchievement("lasso");
    } else if (held && held->kind == kEntityItem) {
        // It now lies at the truck, and the next frame's pick-up takes it in.
        held->centre.y += 10;
        CatchHome(w);
    }
    StopSound(w.toolSound);
    w.toolSound = -1;
    w.heldEntity = -1;
    w.toolState = kToolIdle;
}

// Settles the shape by precedence: tool buttons, then the tool in hand, then the truck, then
// buildings.
int IslandCursor(const World& w)
{
    const MapActor* hovered = HoveredObject(w);
    if (w.hoveredButton >= kButtonFirstTool && w.hoveredButton <= kButtonLastTool)
        return kCursorButton;
    switch (w.selectedTool) {
    case kToolLasso:
        return w.heldEntity != -1 ? kCursorHidden : kCursorAim;
    case kToolGun:
        return kCursorAim;
    case kToolShovel:
        return w.toolState == kDigging ? kCursorHidden : w.digHit ? kCursorDig : kCursorArrow;
    default:
        break;
    }
    // The same conditions as for opening the trailer in ReleaseTool; keep the two in step, or the
    // pointer will promise something the click does not do.
    if (hovered && hovered == w.truck && !w.toolFlag && !w.truck->balloonUp)
        return kCursorInspect;
    if (hovered && hovered->kind == kEntityBuilding && w.viewMode < 3)
        return kCursorEnter;
    return kCursorArrow;
}
} // namespace

// Order matters throughout: what lies under the pointer is found first, then the press, hold and
// release are handled, and last the bullet, the catch and the reeling move on. Without a truck
// nothing runs.
void World::UpdateTools()
{
    if (!truck)
        return;
    if (selectedTool != -1)
        truck->idleFrames = 0;
    float scale = CameraScale(*this);
    // Turns screen pixels into map units: at 2 pixels per unit and a camera at 100, a mouse at 320
    // points at 260.
    b2Vec2 m(Input::mouseX / scale + camera.x, Input::mouseY / scale + camera.y);
    if (shovelCooldown > 0)
        shovelCooldown -= 1;

    HoverObject(*this, m);
    if (selectedTool == kToolFence)
        UpdateFencePreview(*this, m);
    else
        toolStep = 0;
    // Must be known before the press, because PressTool starts a dig only when this is set.
    if (selectedTool == kToolShovel)
        digHit = DigPointClear(*this, m);

    if (Input::leftPressed)
        PressTool(*this, m);
    if (Input::leftDown)
        HoldTool(*this, m);
    // A release that belongs to a button click, or that arrives in the island's first frame, is
    // not meant for the tools.
    if (Input::leftReleased && clickedButton == -1 && islandFrames > 1)
        ReleaseTool(*this, m);
    // Cleared only after ReleaseTool has read it.
    if (!Input::leftDown)
        toolFlag = false;

    if (toolState == kBulletFlying)
        StepBullet(*this);
    // Comes after the input, so the catch follows this frame's pointer instead of the last one's.
    if (MapActor* held = HeldObject(*this))
        held->centre = toolPoint + dragOffset;
    if (toolState == kLassoMissed) {
        toolTimer += 1;
        // The button must be up as well, so a press held through the wait does not turn into
        // driving or a new throw.
        if (toolTimer >= kMissWait && !Input::leftDown) {
            toolState = kToolIdle;
            Log("lasso: ready again");
        }
    }
    if (toolState == kLassoReeling)
        ReelIn(*this);
    // Keeps the resting loop above the truck as it drives; the next throw starts from this point.
    if (selectedTool == kToolLasso && toolState == kToolIdle)
        toolPoint = b2Vec2(truck->centre.x, truck->centre.y - 12);
    // A tool can be put away only when idle, so a throw, a shot or a dig under way is finished
    // first.
    if ((Input::rightReleased || Input::scanReleased[ActionKeys[1]]) && toolState == kToolIdle)
        selectedTool = -1;
    cursorShape = IslandCursor(*this);
}
