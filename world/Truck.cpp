/*
 * Moves and shows the player's truck. Update turns held keys, or a walk set earlier, into steps on
 * the map, counts frames of moving, idling and blocked pushing, then runs the motor sound, exhaust
 * and pothole tilt from the result. Draw reads those counters to choose sprite frames and the idle
 * bob, and shows a balloon shadow, the vial-world sprites or the truck with its upgrades. The
 * upgrade countdowns advance in Draw, not in Update, so they run only while the ordinary truck is
 * drawn.
 */
#include "world/Truck.h"

#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/MathUtil.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTruckWidth = 26.0f;
constexpr float kTruckHeight = 12.0f;
constexpr int kBalloonShadowAlpha = 96;
constexpr uint32_t kRopeGrey = PackColour(173, 175, 179);
constexpr int kLiftView = 2;
constexpr int kHonkFrames = 22;
constexpr int kStallFrames = 3;
constexpr float kPotholeReach = 5.5f;
constexpr int kExhaustLife = 30;
const uint32_t kExhaustBrown = PackColour(122, 63, 0);
const uint32_t kExhaustPurple = PackColour(117, 66, 219);
constexpr int kUpgradeSound = 90;
constexpr int kHonkScareCells = 4;
constexpr float kHonkScare = 10;
constexpr int kDriveScareFrames = 30;
constexpr float kDriveScare = 5.01f;

bool Held(int scan)
{
    return Input::scanDown[scan];
}

// Holes in the cell of the point within reach of it.
int HolesNear(World* world, b2Vec2 point)
{
    int n = 0;
    for (MapActor* o = world->CellAtPoint(point)->firstEntity; o; o = o->nextInCell)
        if (o->kind == kEntityHole && !o->dead && b2Distance(o->centre, point) < kPotholeReach)
            n++;
    return n;
}

// An upgrade's countdown after installation: false while it is hidden.
bool UpgradeShown(int value, int blinkBit)
{
    // value runs downwards: hidden from 90 up, blinking from 89 to 30, then steady. With a
    // blinkBit of 8, 40 has the bit set and shows, while 39 has not and hides.
    if (value >= kUpgradeSound)
        return false;
    if (value >= 30)
        return (value & blinkBit) != 0;
    return true;
}
} // namespace

Truck::Truck() : MapActor(kEntityTruck)
{
    size = b2Vec2(kTruckWidth, kTruckHeight);
}

Truck::~Truck()
{
    StopSound(motorSound);
}

bool Truck::ContainsPoint(float x, float y)
{
    // The hit box is a little larger than the truck and not symmetrical: for the 26 by 12 size it
    // runs from 17 left to 16 right of the centre, and from 9 above to 8 below.
    float halfW = size.x / 2, halfH = size.y / 2;
    return x >= centre.x - halfW - 4 && x < centre.x + halfW + 3 && y >= centre.y - halfH - 3 &&
           y < centre.y + halfH + 2;
}

void Truck::ParkAt(b2Vec2 building)
{
    StopMotor();
    StopWalking();
    facing = 1;
    potholeStall = 0;
    centre = building + b2Vec2(6, 4);
}

void Truck::StopMotor()
{
    StopSound(motorSound);
    // -1 means that no loop is held. Without it Update would see the old handle and not start the
    // motor on the next drive.
    motorSound = -1;
}

void Truck::Honk()
{
    PlaySound("Honk", 100, 0, 1.0f, false);
    honkTimer = kHonkFrames;
    if (World::instance)
        World::instance->ScareAround(centre.x, centre.y, 0, 0, kHonkScareCells, kHonkScare);
}

void Truck::Update(bool onIsland)
{
    World* world = World::instance;
    if (!world)
        return;
    int dx = (Held(SDL_SCANCODE_RIGHT) || Held(SDL_SCANCODE_D) ? 1 : 0) -
             (Held(SDL_SCANCODE_LEFT) || Held(SDL_SCANCODE_A) ? 1 : 0);
    int dy = (Held(SDL_SCANCODE_DOWN) || Held(SDL_SCANCODE_S) ? 1 : 0) -
             (Held(SDL_SCANCODE_UP) || Held(SDL_SCANCODE_W) ? 1 : 0);
    // Once pushFrames reaches PushLimit, bit 4 leaves the mask (31 becomes 27) and the fence stops
    // holding the truck. The first unblocked update sets pushFrames to 0, which brings the full
    // mask back.
    moveMask = pushFrames < PushLimit() ? 31 : 27;
    int n = 1;
    if (balloonUp) {
        moveMask = 0;
        float s = world->pixelsPerUnit;
        // The further the view is zoomed out, the more steps the balloon takes per update: a scale
        // of 0.25 gives 4 - 1 = 3, and a scale of 1 is raised from 0 to 1.
        n = s > 0 ? std::max(1, int(std::trunc(1 / s)) - 1) : 1;
    } else if ((racingStripes != 0 && !inVialWorld) ||
               (Settings::debug && (Held(SDL_SCANCODE_LSHIFT) || Held(SDL_SCANCODE_RSHIFT)))) {
        n = 2;
    }
    if (honkTimer > 0) {
        honkTimer -= 1;
        if (honkTimer == 0)
            idleFrames = 0;
    }
    b2Vec2 before = centre;
    bool wasMoving = moving;
    bool blocked = false;
    // A stall pauses the drive without touching moving or the steps of a walk, so the motor keeps
    // running through the jolt.
    if (potholeStall > 0) {
        potholeStall -= 1;
    } else if (dx != 0 || dy != 0) {
        StopWalking();
        if (centre.x + float(dx) < 32 || centre.x + float(dx) > float(world->width * kCellSize - 32))
            dx = 0;
        if (centre.y + float(dy) < 32 || centre.y + float(dy) > float(world->height * kCellSize - 32))
            dy = 0;
        // Double speed is made of two one-unit moves, so each gets its own collision test and a
        // block ends the rest.
        for (int i = 0; i < n; i++) {
            blocked = MoveWithCollision(float(dx), float(dy));
            if (blocked)
                break;
        }
        moving = true;
    } else {
        for (int i = 0; i < n; i++) {
            blocked = Step();
            if (blocked)
                break;
        }
        moving = stepsLeft > 0;
    }
    centre.x = ClampF(centre.x, 32, float((world->width - 1) * kCellSize));
    centre.y = ClampF(centre.y, 32, float((world->height - 1) * kCellSize));
    pushFrames = blocked ? pushFrames + 1 : 0;
    // Scripted drives steer by where the truck really went, whatever the frame rate.
    if (moving && !wasMoving)
        Log("truck starts at %d,%d", int(before.x), int(before.y));
    else if (!moving && wasMoving)
        Log("truck stops at %d,%d after %d frames", int(centre.x), int(centre.y), moveFrames);
    else if (moving && moveFrames % 8 == 7)
        Log("truck at %d,%d", int(centre.x), int(centre.y));
    if (balloonUp)
        return;
    // Creatures just ahead shy away from the passing truck, every half second.
    if (moving && !blocked && moveFrames % kDriveScareFrames == 0)
        world->ScareAround(centre.x, centre.y, dx, dy, 1, kDriveScare);
    if (moving) {
        if (motorSound == -1)
            motorSound = PlaySound(inVialWorld ? "Cas9Motor" : "TruckMotor", 100, 0, 1.0f, true);
        if (!inVialWorld)
            SetSoundPitch(motorSound, n > 1 ? 1.5f : 1.0f);
        if (moveFrames % 4 == 0 && world->effectsOn) {
            // The puff takes on the truck's own vertical movement, scaled by 60: driving down one
            // unit in this update adds 60 to vy.
            float vy = RandomFloatRange(-25, -5) + 60 * (centre.y - before.y);
            float vx = RandomFloatRange(-15, 15);
            b2Vec2 at = inVialWorld ? b2Vec2(centre.x - 7 * float(facing), centre.y + 13)
                                    : b2Vec2(centre.x - 15 * float(facing), centre.y + 7);
            world->particles->Emit(-1, at, b2Vec2(vx, vy), 0, 0, inVialWorld ? kExhaustPurple : kExhaustBrown,
                                   kExhaustLife, 1);
        }
        moveFrames += 1;
        idleFrames = 0;
    } else {
        StopMotor();
        idleFrames += 1;
        moveFrames = 0;
    }
    if (inVialWorld || !moving)
        return;
    b2Vec2 front(centre.x + 15 * float(facing), centre.y + 7);
    b2Vec2 rear(centre.x - 15 * float(facing), centre.y + 7);
    // Holes at the front count up and holes at the rear count down, so one at each end cancels to
    // 0. Driving over a single hole can give 1, 0, then -1, with a sound at each change but a
    // stall only when leaving level.
    int tilt = HolesNear(world, front) - HolesNear(world, rear);
    if (tilt != potholeTilt) {
        if (potholeTilt == 0)
            potholeStall = kStallFrames;
        PlaySound(tilt != 0 ? "TruckPotholeIn" : "TruckPotholeOut", 100, 0, tilt == 1 ? 1.0f : 0.92f, false);
        potholeTilt = tilt;
    }
}

void Truck::Draw(float scale)
{
    float x = centre.x, y = centre.y;
    float g = float(facing);
    if (balloonUp) {
        SetAlpha(kBalloonShadowAlpha);
        DrawSprite(TextureIndex("BalloonShadow"), x, y);
        ResetColor();
        return;
    }
    if (inVialWorld) {
        int v = TextureIndex("Cas9");
        bool bob = idleFrames >= 8 && idleFrames % 16 < 8;
        DrawSpriteScaled(bob ? v - 1 : v, x, y, g, 1);
        DrawSpriteScaled(v + 1 + (moveFrames / 4) % 2, x, y, g, 1);
        DrawSprite(v + 5, x, y);
        return;
    }
    int t = TextureIndex("Truck");
    World* world = World::instance;
    struct Upgrade {
        int* value;
        const char* sound;
        int blinkBit;
    };
    Upgrade upgrades[3] = {{&racingStripes, "StripesOn", 4}, {&suspensionLift, "LiftOn", 8}, {&ramBar, "RamOn", 8}};
    bool counting = false;
    for (Upgrade& u : upgrades) {
        // 0 is not fitted and 1 is fitted and settled; anything above 1 is a countdown that loses
        // one per Draw, sounds at 90 and sets the view mode on reaching 1.
        if (*u.value <= 1)
            continue;
        *u.value -= 1;
        if (*u.value == kUpgradeSound)
            PlaySound(u.sound, 100, 0, 1.0f, false);
        if (*u.value == 1 && world)
            world->viewMode = suspensionLift != 0 ? kLiftView : 1;
        counting = counting || *u.value > 1;
    }
    bool stripesShown = racingStripes > 1 ? UpgradeShown(racingStripes, 4) : racingStripes != 0;
    bool ramShown = ramBar > 1 ? UpgradeShown(ramBar, 8) : ramBar != 0;
    bool liftShown = suspensionLift > 1 ? UpgradeShown(suspensionLift, 8)
                                        : suspensionLift != 0 && world && world->viewMode == kLiftView;
    int bob = idleFrames >= 8 && idleFrames % 16 < 8 && !counting && honkTimer == 0 ? 1 : 0;
    if (ropeShown && potholeTilt == 0)
        DrawLine(b2Vec2(x - 16 * g, y + 4), b2Vec2(x - 19 * g, y + 7), 0.25f, kRopeGrey);
    // The rope is asked for one frame at a time: ropeShown must be set again before the next Draw.
    ropeShown = false;
    // kPi / 36 is 5 degrees per hole of tilt; multiplying by the facing mirrors the angle along
    // with the sprite.
    float a = float(potholeTilt) * g * kPi / 36;
    DrawSpriteRotated(t, x, y + float(bob), a, g, 1);
    if (stripesShown)
        DrawSpriteRotated(t + 3, x, y + float(bob), a, g, 1);
    if (ramShown)
        DrawSpriteRotated(t + 4, x, y + float(bob), a, g, 1);
    DrawSpriteRotated(t + 1 + (moveFrames / 4) % 2, x, liftShown ? y + 2 : y, a, g, 1);
}
