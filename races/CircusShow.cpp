// The show's sequence, frame by frame: the tent zoom, the lights, the
// performance with each act's success and failure tests, the applause with its
// banknotes and ribbon, the failure, and the stage cleared away.
#include "races/Circus.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "world/World.h"

#include <cmath>

// Lets the splash sound play once per dive; RunDive clears it when the diver drops.
bool CircusSplashed = false;
// Latch for the bounce sound: set when the bed's translation passes 0.8, cleared below 0.05, so
// trembling around one threshold doesn't repeat the sound.
bool CircusBedUp = false;
// Last frame's motor force, fed back into NextBedForce for smoothing.
float CircusBedForce = 0;

namespace {
constexpr int kKeyBackspace = 8;
constexpr float kStageCameraY = -12;
constexpr int kCheerFrame = 30;
constexpr int kStartFrame = 120;
constexpr float kSpeechWidth = 120;
// Categories of the stage's filters.
constexpr uint16_t kStageCategory = 1;
// These must equal the category bits of the fixtures themselves, because FixtureIs compares the
// whole value and not a mask.
constexpr uint16_t kPerformerCategory = 2;
constexpr uint16_t kRiderCategory = 4;
constexpr float kConfettiGravity = 40;
constexpr int kNoteLife = 240;
constexpr float kNoteSize = 0.75f;

// Under this test setting StepFailure switches to success, and ClearStage leaves the performer
// untired.
bool TestTurnsFailuresToWins()
{
    return Settings::test == "Circus";
}

bool FixtureIs(const b2Fixture* f, uint16_t category)
{
    return f->GetFilterData().categoryBits == category;
}
} // namespace

// The frame counter goes up before the step runs, so the steps treat frame 1 as the first of a
// state. A state set inside a step is acted on in the next update. Buttons are handled after the
// step, which lets RunPerformance cancel a click.
void Circus::Update()
{
    showFrame++;
    UpdateButtons();
    UpdateCommon();
    DeveloperLockKey();
    switch (showState) {
    case kShowIdle:
        StepIdle();
        break;
    case kShowEntering:
        StepEntering();
        break;
    case kShowLights:
        StepLights();
        break;
    case kShowPerforming:
    case kShowSecondPhase:
    case kShowThirdPhase:
        RunPerformance();
        break;
    case kShowSuccess:
        StepSuccess();
        break;
    case kShowFailure:
        StepFailure();
        break;
    case kShowClearing:
        StepClearing();
        break;
    default:
        break;
    }
    if (clickedButton == kHotspotButton)
        Say(npc, "Bring a horse into the tent", false, kSpeechWidth);
    else if (clickedButton == kButtonExit)
        LeaveByTruck();
    StepConfetti();
}

void Circus::StepEntering()
{
    if (showFrame == 45)
        PlaySound("Drumroll", 100, 0, 1.0f);
    if (showFrame == 60) {
        // Cuts off any speech still showing before the view moves up to the stage; ClearStage
        // brings the camera back to 0.
        speechTimeLeft = 0;
        camera.y = kStageCameraY;
        SetShowState(kShowLights);
    }
}

void Circus::StepLights()
{
    if (showFrame != 60)
        return;
    PlaySound("LightsOn", 100, 0, 1.0f);
    BuildEvent();
    SetShowState(kShowPerforming);
}

void Circus::StepSuccess()
{
    if (showFrame == 1) {
        PlaySound("Clapping", 100, 0, 1.0f);
        StopMusic();
        Log("Circus: the show in tent %d succeeds", event);
    }
    // The notes thrown here are only particles. The money itself is paid at frame 120, and the
    // ribbon is recorded only for a performer with a valid record.
    if (showFrame == 60) {
        ThrowBanknotes();
        if (performer) {
            performer->Vocalize();
            if (event >= 0 && event < kCircusLocks && RecordBook::Valid(performer->recordIndex))
                RecordBook::Get(performer->recordIndex)->ribbons[event] = true;
        }
        PlaySound("Cannon", 100, 0, 1.0f);
    }
    if (showFrame == 120 && World::instance && event >= 0 && event < kCircusLocks) {
        World::instance->GainMoney(CircusPrize[event], false);
        Log("Circus: prize paid, money %d", World::instance->money);
    }
    if (showFrame == 300) {
        // ClearStage and StepClearing read this to decide on the ribbon and the achievement, so it
        // has to be set before the state changes.
        showWon = true;
        SetShowState(kShowClearing);
    }
}

void Circus::StepFailure()
{
    // The test switch comes before the music stops and before any failure sound or speech, so a
    // converted show leaves no trace of failing.
    if (showFrame == 1) {
        if (TestTurnsFailuresToWins()) {
            SetShowState(kShowSuccess);
            return;
        }
        StopMusic();
        Log("Circus: the show in tent %d fails", event);
    }
    if (showFrame == 15) {
        PlaySound("Aww", 100, 0, 1.0f);
        if (RandomInt(40) == 0)
            loneClap = true;
        QueueSpeechEvent(IndexOfCreature(performer), kSpeechNotGood);
    }
    if (showFrame >= 180)
        SetShowState(kShowClearing);
}

void Circus::StepClearing()
{
    // The stage goes on the first frame, but performer and event are kept until frame 30:
    // ClearStage needs both, and so do the speech and achievement below.
    if (showFrame == 1)
        ClearStage();
    if (showFrame != 30)
        return;
    const bool ribbon = showWon && event >= 0 && event < kCircusLocks;
    if (ribbon) {
        QueueSpeechEvent(IndexOfCreature(performer), kSpeechDidIt);
        UnlockAchievement(CircusAchievement[event]);
    }
    StartMusic();
    performer = nullptr;
    event = -1;
    SetShowState(kShowIdle);
}

// The performer glides out of its tent: to below the tent after a win, back to
// where the hand last left it otherwise.
void Circus::ClearStage()
{
    // Bodies are destroyed only while the physics world exists; the pointers are dropped in either
    // case.
    for (b2Body* ball : water)
        if (physicsWorld && ball)
            physicsWorld->DestroyBody(ball);
    water.clear();
    if (physicsWorld && stageProp)
        physicsWorld->DestroyBody(stageProp);
    if (physicsWorld && stageGround)
        physicsWorld->DestroyBody(stageGround);
    stageProp = stageGround = nullptr;
    // Box2D frees a body's fixtures and attached joints together with the body, so these pointers
    // would dangle if kept. RunTrampoline and TankHoldsDiver test them for null.
    bedJoint = nullptr;
    floorFixture = propFixtureA = propFixtureB = propFixtureC = propFixtureD = nullptr;
    RemoveShowHelper();
    camera.y = 0;
    Log("Circus: the stage of tent %d is cleared", event);
    if (!performer)
        return;
    const bool won = showWon && event >= 0 && event < kCircusLocks;
    // Without an event there is no tent to leave, so centre equals the rest point and the glide
    // has no length.
    const b2Vec2 centre = event >= 0 ? TentCentre(event) : performer->restPoint;
    const b2Vec2 at = won ? centre + b2Vec2(0, 1) : performer->restPoint;
    performer->StopMoving();
    performer->DestroyPhysics();
    performer->collisionLayer = 0;
    // The ribbon first: wearing it rebuilds the body from its rest pose.
    if (won)
        performer->Wear(43 + event);
    performer->SetPosition(at);
    // Position plus offset is the tent's centre, where the glide begins. For a win in tent 0 the
    // centre's y is 4, the new y is 5 and the offset is (0, -1).
    performer->glideOffset = centre - at;
    performer->gliding = true;
    // The freak tent costs the horse no energy.
    if (event != kCircusFreakTent && !TestTurnsFailuresToWins())
        performer->MakeTired();
    AddCreaturePhysics(performer);
    ShowButton(kButtonExit, true);
}

void Circus::ThrowBanknotes()
{
    if (!confetti || event < 0 || event >= kCircusLocks)
        return;
    // A prize of 500 makes 22 particles and one of 800 makes 28, the extra six being 50s.
    const BanknoteCounts n = CircusBanknotes(CircusPrize[event]);
    confetti->SetGravity(kConfettiGravity);
    static const int bill = TextureIndex("Bill");
    // The order must match the four textures that start at "Bill", since the group number is added
    // to that index.
    const int counts[4] = {n.fives, n.tens, n.twenties, n.fifties};
    for (int group = 0; group < 4; ++group) {
        for (int k = 0; k < counts[group]; ++k) {
            const float d = RandomFloatRange(-8, 8);
            // Notes alternate between the two lower corners, and each side is pushed up and
            // inwards.
            const bool left = k % 2 == 0;
            const b2Vec2 from = left ? b2Vec2(24 + d, 132 + d) : b2Vec2(296 + d, 132 - d);
            const b2Vec2 push = left ? b2Vec2(130, -130) : b2Vec2(-130, -130);
            const b2Vec2 velocity = RandomVectorUpTo(80) + push;
            const float angle = RandomFloatRange(0, 360);
            const float spin = RandomFloatRange(-1, 1) * 720;
            confetti->Emit(bill + group, from, velocity, angle, spin, kWhite, kNoteLife, kNoteSize);
        }
    }
}

void Circus::StepConfetti()
{
    if (!confetti)
        return;
    confetti->Update();
    // The drag below applies only during the applause; in other states the particles just run on.
    if (showState != kShowSuccess)
        return;
    for (int i = 0; i < kParticleSlots; ++i) {
        Particle& p = confetti->MutableSlot(i);
        if (p.life <= 0)
            continue;
        // Applied every frame, this halves the speed in about 23 frames, so the notes shoot up and
        // then flutter.
        p.vel *= 0.97f;
        if (std::fabs(p.spin) > 0.25f)
            p.spin *= 0.98f;
    }
}

void Circus::StartPerformer()
{
    if (!performer)
        return;
    // A refusing horse doesn't end the show here. It simply never starts, and the act's own time
    // or stall limit fails it later.
    if (performer->IsCooperative())
        performer->StartMoving(0);
    else
        QueueSpeechEvent(IndexOfCreature(performer), kSpeechRefuse);
}

// Meant to be called every frame; it acts on kCheerFrame alone, well before the start at
// kStartFrame.
void Circus::Cheer(int speechEvent)
{
    if (showFrame == kCheerFrame && performer && performer->IsCooperative())
        QueueSpeechEvent(IndexOfCreature(performer), speechEvent);
}

void Circus::RunPerformance()
{
    // Backspace abandons the act without passing through success or failure. The click is cleared
    // because Update looks at clickedButton after this returns.
    if (Input::keyReleased[kKeyBackspace]) {
        clickedButton = -1;
        SetShowState(kShowClearing);
        return;
    }
    if (showState == kShowPerforming && event >= 0 && event < kCircusLocks && showFrame == kStartFrame)
        PlayMusic("CircusTimpani", true);
    // The act functions use performer without checking it, so this test has to stay ahead of the
    // switch.
    if (!performer) {
        SetShowState(kShowFailure);
        return;
    }
    switch (event) {
    case kCircusDive:
        RunDive();
        break;
    case kCircusStrong:
        RunStrong();
        break;
    case kCircusTrampoline:
        RunTrampoline();
        break;
    case kCircusAcrobats:
        RunAcrobats();
        break;
    case kCircusFreakTent:
        RunFreakShow();
        break;
    default:
        SetShowState(kShowClearing);
        break;
    }
}

bool Circus::GroundTouches(uint16_t categoryA, uint16_t categoryB) const
{
    if (!stageGround)
        return false;
    for (const b2ContactEdge* e = stageGround->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Box2D lists a contact as soon as the bounding boxes overlap, so real touching must be
        // asked for.
        if (!c->IsTouching())
            continue;
        const b2Fixture* a = c->GetFixtureA();
        const b2Fixture* b = c->GetFixtureB();
        // Which fixture is A and which is B isn't fixed, so both orders are tried.
        if ((FixtureIs(a, categoryA) && FixtureIs(b, categoryB)) || (FixtureIs(a, categoryB) && FixtureIs(b, categoryA)))
            return true;
    }
    return false;
}

bool Circus::TankHoldsDiver() const
{
    if (!stageProp || !propFixtureB)
        return false;
    for (const b2ContactEdge* e = stageProp->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // Any touching contact on propFixtureB counts; the other fixture isn't examined.
        if (c->IsTouching() && (c->GetFixtureA() == propFixtureB || c->GetFixtureB() == propFixtureB))
            return true;
    }
    return false;
}

// The first phase lasts until the torso drops below y = -8 or 600 frames pass. The second watches
// the fall, and the third is a pause before failure.
void Circus::RunDive()
{
    if (showState == kShowPerforming) {
        Cheer(kSpeechDive);
        if (showFrame == kStartFrame)
            StartPerformer();
        if (showFrame == 600) {
            SetShowState(kShowFailure);
            return;
        }
        if (performer->GetTorsoBase().y > -8) {
            performer->StopMoving();
            CircusSplashed = false;
            SetShowState(kShowSecondPhase);
        }
        return;
    }
    if (showState == kShowSecondPhase) {
        // With 40 water bodies this is index 35. With fewer than five it equals the size, which
        // makes the test below skip the access.
        const size_t fifthFromEnd = water.size() >= 5 ? water.size() - 5 : water.size();
        if (!CircusSplashed && fifthFromEnd < water.size() && water[fifthFromEnd]->GetLinearVelocity().Length() > 1) {
            CircusSplashed = true;
            PlaySound("Splash", 100, 0, 1.0f);
        }
        if (GroundTouches(kPerformerCategory, kStageCategory)) {
            SetShowState(kShowThirdPhase);
            return;
        }
        // The prop has tipped more than about 75 degrees from upright.
        if (stageProp && std::cos(stageProp->GetAngle()) < 0.259f) {
            SetShowState(kShowThirdPhase);
            // Starts the pause late, so failure comes after 30 more frames instead of 120.
            showFrame = 90;
            return;
        }
        // A diver who has neither hit the stage nor tipped the prop is judged once, after 240
        // frames.
        if (showFrame >= 240)
            SetShowState(TankHoldsDiver() ? kShowSuccess : kShowThirdPhase);
        return;
    }
    if (showFrame == 120)
        SetShowState(kShowFailure);
}

void Circus::RunStrong()
{
    Cheer(kSpeechPullTruck);
    if (showFrame == kStartFrame)
        StartPerformer();
    const float x = performer->GetLeadingEdgeX();
    // Falling behind the best position counts as stalling. After frame 7200 every frame counts,
    // moving or not, so the act ends once StrongStallLimit runs out.
    if (bestPullX > x || showFrame > 7200) {
        stallFrames++;
        if (stallFrames > StrongStallLimit(x)) {
            performer->StopMoving();
            SetShowState(kShowFailure);
        }
    } else {
        stallFrames = 0;
        bestPullX = x;
    }
    if (showState == kShowPerforming) {
        if (showFrame >= 180 && showFrame % 30 == 0 && RandomInt(4) == 0)
            performer->EmitSweat();
        if (showFrame >= 240 && showFrame % 150 == 0 && RandomInt(4) == 0)
            performer->Vocalize();
    }
    const Horse* load = showHelper;
    // Judged by the load's first limb, not by the horse. Coming last, a finish on the same frame
    // replaces a failure set above.
    if (load && !load->limbs.empty() && load->limbs[0].body && load->limbs[0].body->GetPosition().x > 12.75f) {
        performer->StopMoving();
        SetShowState(kShowSuccess);
    }
}

void Circus::RunTrampoline()
{
    auto* bed = static_cast<b2PrismaticJoint*>(bedJoint);
    if (showState == kShowPerforming) {
        Cheer(kSpeechJump);
        // Translation 1 is down, so this slowly lowers the bed for 30 frames; the fast negative
        // speed at frame 150 then throws the horse up.
        if (showFrame == 120 && bed)
            bed->SetMotorSpeed(2);
        if (showFrame == 150) {
            StartPerformer();
            if (bed)
                bed->SetMotorSpeed(-20);
            SetShowState(kShowSecondPhase);
        }
        return;
    }
    if (showState != kShowSecondPhase)
        return;
    const float t = bed ? bed->GetJointTranslation() : 0;
    if (!CircusBedUp && t > 0.8f) {
        CircusBedUp = true;
        PlaySound("Bounce", 100, 0, 1.0f);
    } else if (CircusBedUp && t < 0.05f) {
        CircusBedUp = false;
    }
    CircusBedForce = NextBedForce(t, CircusBedForce);
    if (bed)
        bed->SetMaxMotorForce(CircusBedForce);
    const b2Vec2 base = performer->GetTorsoBase();
    bool restart = false;
    bounceCount = NextBounceCount(bounceCount, base.y, &restart);
    // Each new high bounce restarts the clock, so the 240-frame limit below is per bounce and not
    // for the whole act.
    if (restart)
        showFrame = 0;
    // Eight means four high bounces and the return from the fourth. It is tested before the
    // limits, so finishing on the last frame still wins.
    if (bounceCount >= 8) {
        performer->StopMoving();
        SetShowState(kShowSuccess);
    } else if (showFrame >= 240 || base.x < 2 || base.x > 18) {
        performer->StopMoving();
        SetShowState(kShowFailure);
    }
}

void Circus::RunAcrobats()
{
    Horse* rider = showHelper;
    if (showState == kShowPerforming) {
        if (showFrame == 15 && rider)
            rider->WaveExtras();
        Cheer(kSpeechStayStill);
        if (showFrame == kStartFrame) {
            if (rider)
                rider->Vocalize();
            StartPerformer();
            SetShowState(kShowSecondPhase);
        }
        return;
    }
    // The first 60 frames after the start aren't judged, which gives horse and rider time to
    // settle.
    if (showState != kShowSecondPhase || showFrame < 61)
        return;
    // A rider on the ground fails the act even if the horse has reached the far side.
    if (GroundTouches(kRiderCategory, kStageCategory)) {
        performer->StopMoving();
        SetShowState(kShowFailure);
        return;
    }
    const float x = performer->GetLeadingEdgeX();
    // Both must pass x = 14; without a rider the horse alone decides.
    if (x >= 14 && (!rider || rider->GetLeadingEdgeX() >= 14)) {
        if (rider)
            Say(rider, "Ta da!", false, kSpeechWidth);
        performer->StopMoving();
        SetShowState(kShowSuccess);
        return;
    }
    if (AcrobatsTooSlow(x, showFrame))
        SetShowState(kShowFailure);
}

void Circus::RunFreakShow()
{
    if (showState != kShowPerforming)
        return;
    // The sound frames 150 and 450 must stay in step with CurtainWidth, which starts moving the
    // curtain on the same frames.
    if (showFrame == 150)
        PlaySound("CurtainOpen", 100, 0, 1.0f);
    if (showFrame == 225 && showHelper)
        showHelper->Vocalize();
    if (showFrame == 450)
        PlaySound("CurtainClose", 100, 0, 1.0f);
    // Fifteen frames after the curtain has closed. This act has no win or loss, so it goes
    // straight to clearing and pays nothing.
    if (showFrame == 480)
        SetShowState(kShowClearing);
}
