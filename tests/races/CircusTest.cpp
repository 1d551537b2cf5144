// The circus in the scene: what a drop into each tent does, the locks and the
// prize, the borrowed performers, the acts judged on their stages, the freak
// taken to race, and the circus's record in the save file.
#include "../places/TownFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Input.h"
#include "places/CarLot.h"
#include "places/JockeyClub.h"
#include "races/Circus.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/SaveLayout.h"
#include "world/WildAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

// The deletion hook is a plain function pointer, so its lambda can't capture the fixture. This
// pointer leads it to the running test's set and is null between tests.
std::set<const Horse*>* DeletedCreatures = nullptr;

// The fixture puts a fresh circus into the town's world and records each creature deleted while a
// test runs. That is how the tests tell borrowed performers, which must survive, from the circus's
// own. Tests usually call Visit, then Bring, then StartAct. They often set showState and showFrame
// by hand to reach a late frame without playing the whole act.
class CircusTest : public TownTest {
protected:
    void SetUp() override
    {
        TownTest::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        SetRandomSeed(2323);
        circus = new Circus;
        circus->mapPosition = b2Vec2(200, 200);
        // The world owns its places, so the old circus is deleted before the new one takes its
        // slot.
        delete world->locations[kPlaceCircus];
        world->locations[kPlaceCircus] = circus;
        circus->Populate();
        world->money = 0;
        savedHook = HorseDeletedHook;
        DeletedCreatures = &deleted;
        // The set keeps addresses only to compare them. A recorded creature is gone and must not
        // be read through its pointer.
        HorseDeletedHook = [](const Horse* c) {
            if (DeletedCreatures)
                DeletedCreatures->insert(c);
        };
    }
    void TearDown() override
    {
        // The hook goes back before the base class tears the town down, so creatures deleted with
        // the world are not recorded.
        HorseDeletedHook = savedHook;
        DeletedCreatures = nullptr;
        // Keys and settings are static and outlive the fixture. A test that stops at a failed
        // ASSERT would otherwise leave a key down or a test mode on for the next one.
        Input::keyReleased[8] = false;
        Input::keyPressed['l'] = false;
        Settings::test = "";
        Settings::debug = false;
        TownTest::TearDown();
    }
    // Setting the truck idle skips its arrival. The last call reads off the lines spoken on entry,
    // so a test's next Said returns only what came later.
    void Visit()
    {
        ASSERT_TRUE(circus->Enter());
        circus->truckState = kTruckIdle;
        Said(*circus);
    }
    // A fit horse of the player's in the circus.
    Horse* Bring(const char* population = "fest horse")
    {
        Horse* h = NewCreature(population, 3, true);
        circus->creatures.push_back(h);
        const Spot& trailer = circus->spots[kSpotTrailer];
        const b2Vec2 home(trailer.x + trailer.w / 2, trailer.y + trailer.h / 2);
        h->SetPosition(home);
        h->restPoint = home;
        circus->AddCreaturePhysics(h);
        return h;
    }
    // Returns what the circus answers. True means the drop was dealt with, which includes a tent
    // that refuses the horse. False means no tent reacted. A spot of -1 means the horse was
    // dropped on no spot.
    bool DropAt(Horse* h, b2Vec2 p, int spot = -1)
    {
        h->SetPosition(p);
        return circus->OnCreatureDropped(circus->IndexOfCreature(h), spot);
    }
    bool DropIn(Horse* h, int tent) { return DropAt(h, TentCentre(tent)); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            circus->Update();
    }
    // Runs until the show reaches the state (or the frames run out).
    void RunTo(int state, int maxFrames)
    {
        for (int i = 0; i < maxFrames && circus->showState != state; ++i)
            circus->Update();
    }
    // Drops the horse into the tent and runs to the first frame of the act.
    void StartAct(Horse* h, int tent)
    {
        DropIn(h, tent);
        ASSERT_EQ(circus->showState, kShowEntering);
        RunTo(kShowPerforming, 200);
        ASSERT_EQ(circus->showState, kShowPerforming);
        Said(*circus);
    }
    // Moves a stage creature without turning it.
    void MoveOnStage(Horse* h, b2Vec2 torsoBase, int layer)
    {
        h->StopMoving();
        h->DestroyPhysics();
        h->SetPosition(torsoBase);
        h->CreatePhysics(circus->physicsWorld);
        h->SetCollisionLayer(1, layer);
    }
    // Must be called before Visit if the act needs the ride, because the circus looks for its
    // performers when a visit starts.
    Horse* AddRide()
    {
        auto* lot = new CarLot;
        delete world->locations[kPlaceCarLot];
        world->locations[kPlaceCarLot] = lot;
        lot->Populate();
        return world->LastCarLotRide();
    }
    // Like AddRide, this must come before Visit. The circus makes its own choice of rider, so
    // tests read circus->jockey rather than rely on the creature returned here.
    Horse* AddJockey()
    {
        auto* club = new JockeyClub;
        delete world->locations[kPlaceJockeyClub];
        world->locations[kPlaceJockeyClub] = club;
        club->Populate();
        return club->creatures.empty() ? nullptr : club->creatures[0];
    }
    bool Listed(const Horse* h) const { return circus->IndexOfCreature(h) >= 0; }

    Circus* circus = nullptr;
    std::set<const Horse*> deleted;
    void (*savedHook)(const Horse*) = nullptr;
};

// Each row breaks one condition alone: tired, hungry, too young, too old. The tent drop must
// return false and the drop back on the trailer true, with no show started or counted.
TEST_F(CircusTest, AnUnfitHorseSlidesBackAndNoTentReacts)
{
    Visit();
    Horse* h = Bring();
    struct Case {
        bool tired, hungry;
        int age;
    } cases[] = {{true, false, 3}, {false, true, 3}, {false, false, 0}, {false, false, 99}};
    for (const Case& c : cases) {
        h->tired = c.tired;
        h->hungry = c.hungry;
        h->age = c.age;
        EXPECT_FALSE(DropIn(h, kCircusDive));
        EXPECT_TRUE(DropAt(h, h->restPoint, kSpotTrailer));
        EXPECT_EQ(circus->showState, kShowIdle);
        EXPECT_EQ(circus->showCount, 0);
    }
}

// A refusal returns true, since the ringmaster answers it, but starts no show and adds nothing to
// showCount. Money is 0 from SetUp, so the freak tent asks for its fee.
TEST_F(CircusTest, TentsRefuseWithTheRingmastersLines)
{
    Visit();
    Horse* h = Bring();
    EXPECT_TRUE(DropIn(h, kCircusPrizeTent));
    EXPECT_EQ(Said(*circus), "You must win all four ribbons to see the prize tent");
    EXPECT_TRUE(DropIn(h, kCircusAcrobats));
    EXPECT_EQ(Said(*circus), "The acrobats are all missing");
    EXPECT_TRUE(DropIn(h, kCircusStrong));
    EXPECT_EQ(Said(*circus), "Sorry, Strong Horse is missing something to pull");
    EXPECT_TRUE(DropIn(h, kCircusFreakTent));
    EXPECT_EQ(Said(*circus), "It's $10 to see a freak");
    EXPECT_EQ(circus->showState, kShowIdle);
    EXPECT_EQ(circus->showCount, 0);

    // With a car lot the dealer is named.
    AddRide();
    world->LastCarLotRide(); // the lot has rides, but this visit started without them
    // Adding the lot does not give this visit a ride, so the tent still refuses. Only the
    // ringmaster's explanation grows.
    EXPECT_TRUE(DropIn(h, kCircusStrong));
    const std::string said = Said(*circus);
    EXPECT_NE(said.find("Sorry, Strong Horse is missing something to pull"), std::string::npos);
    EXPECT_NE(said.find("where all the rides went"), std::string::npos);

    // Ribbons are kept in the record book under the horse's recordIndex, one for each event, so a
    // won dive closes the dive and not the trampoline.
    RecordBook::Get(h->recordIndex)->ribbons[kCircusDive] = true;
    EXPECT_TRUE(DropIn(h, kCircusDive));
    EXPECT_NE(Said(*circus).find("has already won this ribbon"), std::string::npos);
    EXPECT_EQ(circus->showState, kShowIdle);
    // Another event is still open to it.
    EXPECT_TRUE(DropIn(h, kCircusTrampoline));
    EXPECT_EQ(circus->showState, kShowEntering);
    EXPECT_EQ(circus->event, kCircusTrampoline);
}

TEST_F(CircusTest, TheFreakTentTakesTenDollars)
{
    Visit();
    Horse* h = Bring();
    world->money = 15;
    EXPECT_TRUE(DropIn(h, kCircusFreakTent));
    EXPECT_EQ(world->money, 5);
    EXPECT_EQ(circus->showState, kShowEntering);
    EXPECT_EQ(circus->event, kCircusFreakTent);
}

TEST_F(CircusTest, ADropOnASeamStartsOneShowInTheFirstTent)
{
    Visit();
    Horse* h = Bring();
    const TentRect second = CircusTent(1);
    // 1/96 past the second tent's left edge lies in the strip both tents hold. Starting a show in
    // each would make showCount 2. While the show runs the exit is hidden and the performer can't
    // be picked up.
    EXPECT_TRUE(DropAt(h, b2Vec2(second.x + 1.0f / 96, 4)));
    EXPECT_EQ(circus->event, 0);
    EXPECT_EQ(circus->showCount, 1);
    EXPECT_EQ(circus->performer, h);
    EXPECT_FALSE(circus->FindButton(kButtonExit)->visible);
    EXPECT_FALSE(circus->CanGrabCreature(circus->IndexOfCreature(h), -1));
}

// State 1 is a prize still waiting, and a new show must leave it alone. State 2 is cleared to 0 by
// the next show.
TEST_F(CircusTest, AShowKeepsAPrizeWaitingOnThePlinth)
{
    Visit();
    circus->PresentPrize(8, b2Vec2(237, 58));
    Horse* h = Bring();
    DropIn(h, kCircusDive);
    EXPECT_EQ(circus->prizeState, 1);
    // The first show is ended by hand, since a drop starts a show only when the circus is idle.
    circus->showState = kShowIdle;
    circus->event = -1;
    circus->prizeState = 2;
    DropIn(h, kCircusDive);
    EXPECT_EQ(circus->prizeState, 0);
}

// Each pass fakes a win and lets the ringmaster greet it. The greeting makes the lock pending, and
// it breaks later, in idle time.
TEST_F(CircusTest, WinsBreakTheLocksAndTheFourthBringsTheFreakPrize)
{
    Visit();
    Bring();
    for (int lock = 0; lock < 4; ++lock) {
        circus->showWon = true;
        circus->lastEvent = lock;
        circus->showState = kShowIdle;
        // The greeting comes on idle frame 60, so one update from 59 reaches it. The lock breaks
        // 120 frames later, at 180.
        circus->showFrame = 59;
        Frames(1);
        EXPECT_EQ(circus->pendingLock, lock);
        EXPECT_NE(Said(*circus).find("What a show!"), std::string::npos);
        Frames(120);
        EXPECT_EQ(circus->pendingLock, -1);
        // On the fourth pass all four locks close again at once, so an open lock can be seen only
        // on the first three.
        if (lock < 3) {
            EXPECT_FALSE(circus->locks[lock]);
            EXPECT_EQ(circus->prizeState, 0);
        }
    }
    // The fourth lock: the prize appears and the locks close again.
    EXPECT_EQ(circus->prizeState, 1);
    EXPECT_EQ(circus->prizeId, 8);
    EXPECT_TRUE(std::all_of(std::begin(circus->locks), std::end(circus->locks), [](bool c) { return c; }));
    EXPECT_NE(Said(*circus).find("A mysterious prize appears!"), std::string::npos);

    // A win whose lock is already open breaks nothing.
    circus->locks[2] = false;
    circus->showWon = true;
    circus->lastEvent = 2;
    circus->showFrame = 59;
    Frames(1);
    EXPECT_EQ(circus->pendingLock, -1);

    // Opening the prize gives the circus's own freak.
    Horse* kept = new Horse;
    kept->InitFromPopulation("freak", 1, -1);
    circus->freak = kept;
    const size_t before = circus->creatures.size();
    circus->OpenPrize();
    Frames(1);
    ASSERT_EQ(circus->creatures.size(), before + 1);
    EXPECT_EQ(circus->creatures.back(), kept);
    EXPECT_EQ(circus->freak, nullptr);
    EXPECT_TRUE(kept->playerOwned);
    EXPECT_STREQ(CreatureName(kept), "Freak");
    // A freak won as a prize has brand 0. One taken to race gets brand 4, as a later test checks.
    EXPECT_EQ(CreatureBrand(kept), 0);
}

// The key works in debug mode and picks a closed lock, here the one lock left. It joins the idle
// count at frame 60 and the same update moves on to 61, so 118 frames reach 179 with the lock
// still closed, and the next one breaks it at 180.
TEST_F(CircusTest, TheDeveloperLockKeyBreaksAClosedLock119FramesLater)
{
    Visit();
    Settings::debug = true;
    circus->locks[0] = circus->locks[1] = circus->locks[3] = false;
    Input::keyPressed['l'] = true;
    Frames(1);
    Input::keyPressed['l'] = false;
    EXPECT_EQ(circus->pendingLock, 2);
    EXPECT_EQ(circus->showFrame, 61);
    Frames(118);
    EXPECT_TRUE(circus->locks[2]);
    Frames(1);
    EXPECT_EQ(circus->pendingLock, -1);
    // The last lock opened: the prize appears and all four close again.
    EXPECT_EQ(circus->prizeState, 1);
    EXPECT_TRUE(circus->locks[2]);
}

// Grabbing the ringmaster speaks the remark and resets lastEvent to -1, so a second grab gets the
// plain invitation.
TEST_F(CircusTest, TheRingmasterRemarksOnTheLastShowOnce)
{
    Visit();
    circus->lastEvent = kCircusFreakTent;
    circus->OnCreatureGrabbed(circus->IndexOfCreature(circus->npc));
    EXPECT_EQ(Said(*circus), "I get the freaks from the \u2164SPLINX\u214F lab | It's completely ethical");
    EXPECT_EQ(circus->lastEvent, -1);
    circus->OnCreatureGrabbed(circus->IndexOfCreature(circus->npc));
    EXPECT_EQ(Said(*circus), "Drag a horse into any tent");

    Horse* h = Bring();
    h->tired = true;
    // The remark about a tired horse needs more than 120 idle frames: 121 speaks, 120 stays
    // silent.
    circus->showFrame = 121;
    circus->OnCreatureGrabbed(circus->IndexOfCreature(h));
    EXPECT_EQ(Said(*circus), "That's a tired looking horse!");
    circus->showFrame = 120;
    circus->OnCreatureGrabbed(circus->IndexOfCreature(h));
    EXPECT_EQ(Said(*circus), "");
}

// The car lot owns the ride, and the circus only lists it while the act runs. Clearing the stage
// must remove it from the list and destroy its bodies without deleting it.
TEST_F(CircusTest, ABorrowedRideIsTakenBackWithoutBeingDeleted)
{
    Horse* ride = AddRide();
    ASSERT_NE(ride, nullptr);
    Visit();
    ASSERT_EQ(circus->ride, ride);
    Horse* h = Bring();
    StartAct(h, kCircusStrong);
    EXPECT_TRUE(Listed(ride));
    EXPECT_EQ(circus->creatures.back(), ride);
    EXPECT_GT(circus->ropeLength, 0);
    // Broken off with Backspace: the stage is cleared and the ride goes home.
    Input::keyReleased[8] = true;
    Frames(1);
    Input::keyReleased[8] = false;
    EXPECT_EQ(circus->showState, kShowClearing);
    Frames(1);
    EXPECT_FALSE(Listed(ride));
    EXPECT_FALSE(ride->HasPhysics());
    EXPECT_EQ(world->LastCarLotRide(), ride);
    EXPECT_EQ(deleted.count(ride), 0u);
    // Breaking off the act still tires the player's horse.
    EXPECT_TRUE(h->tired);
    Frames(30);
    EXPECT_EQ(circus->showState, kShowIdle);
    EXPECT_EQ(circus->performer, nullptr);
}

TEST_F(CircusTest, LeavingOrDestroyingTheCircusNeverDeletesABorrowedCreature)
{
    Horse* jockey = AddJockey();
    ASSERT_NE(jockey, nullptr);
    Visit();
    ASSERT_NE(circus->jockey, nullptr);
    Horse* rider = circus->jockey;
    Horse* h = Bring();
    StartAct(h, kCircusAcrobats);
    EXPECT_EQ(circus->creatures.back(), rider);
    circus->Leave();
    EXPECT_FALSE(Listed(rider));
    EXPECT_TRUE(h->tired);

    // Destroyed in the middle of a show: the rider stays alive in its club.
    h->tired = false;
    circus->showState = kShowIdle;
    circus->event = -1;
    StartAct(h, kCircusAcrobats);
    ASSERT_TRUE(Listed(rider));
    // The slot is emptied first, or the world would delete the same circus again at teardown.
    world->locations[kPlaceCircus] = nullptr;
    delete circus;
    circus = nullptr;
    EXPECT_EQ(deleted.count(rider), 0u);
    // The circus deletes the horse it owns but not the rider. If it deleted both, the club would
    // be left with a dangling pointer to the rider.
    EXPECT_EQ(deleted.count(h), 1u);
    EXPECT_NE(world->locations[kPlaceJockeyClub]->IndexOfCreature(rider), -1);
}

// Until the stage is built, the last creature in the list is the player's horse, not the borrowed
// ride. Giving the ride back by dropping the last entry would lose the horse here.
TEST_F(CircusTest, LeavingBeforeTheStageIsBuiltKeepsThePlayersHorse)
{
    AddRide();
    Visit();
    Horse* h = Bring();
    DropIn(h, kCircusStrong);
    ASSERT_EQ(circus->showState, kShowEntering);
    ASSERT_EQ(circus->creatures.back(), h);
    circus->Leave();
    EXPECT_TRUE(Listed(h));
    EXPECT_TRUE(h->tired);
}

TEST_F(CircusTest, AStrongHorseThatStallsFailsAndALoadOnThePlatformWins)
{
    Horse* ride = AddRide();
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusStrong);
    // Never started: from frame 120 it walks, so hold it back and stall.
    circus->bestPullX = 100;
    circus->showFrame = 200;
    for (int i = 0; i < 360 && circus->showState == kShowPerforming; ++i) {
        h->StopMoving();
        Frames(1);
    }
    // 360 stalled frames are still allowed, and the 361st fails the act.
    EXPECT_EQ(circus->showState, kShowPerforming);
    EXPECT_EQ(circus->stallFrames, 360);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowFailure);

    // From frame 7200 every frame counts as a stall, even with progress.
    circus->showState = kShowPerforming;
    circus->showFrame = 7200;
    // Any position beats -100, so the one stalled frame counted below can come only from the frame
    // limit.
    circus->bestPullX = -100;
    circus->stallFrames = 0;
    Frames(1);
    EXPECT_EQ(circus->stallFrames, 1);

    // A load past 12.75 wins even on the frame the limit runs out.
    circus->stallFrames = 500;
    MoveOnStage(ride, b2Vec2(14 + ride->torsoHalfLength, -2.8f), 1);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowSuccess);
}

// The dive runs in phases: on the board, in the air, then a wait of 120 frames after landing
// before the failure is called.
TEST_F(CircusTest, ADiverOnTheFloorFailsAndOneInTheTankWins)
{
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusDive);
    ASSERT_EQ(circus->water.size(), 144u);
    ASSERT_NE(circus->stageProp, nullptr);
    // Walked off the board and landed on the floor, far from the tank.
    MoveOnStage(h, b2Vec2(1, -2.6f), 0);
    Frames(1);
    ASSERT_EQ(circus->showState, kShowSecondPhase);
    RunTo(kShowThirdPhase, 240);
    ASSERT_EQ(circus->showState, kShowThirdPhase);
    Frames(120);
    EXPECT_EQ(circus->showState, kShowFailure);

    // A tank tipped past 75 degrees fails 30 frames later.
    circus->showState = kShowSecondPhase;
    circus->showFrame = 0;
    // 2.5 radians is about 143 degrees, well past 75. The horse is put high in the air so that its
    // own landing does not decide the frame.
    circus->stageProp->SetTransform(circus->stageProp->GetPosition(), 2.5f);
    MoveOnStage(h, b2Vec2(1, -9.5f), 0);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowThirdPhase);
    // A tipped tank enters the third phase at frame 90 instead of 0, which leaves 30 of the 120
    // frames.
    EXPECT_EQ(circus->showFrame, 90);
    Frames(30);
    EXPECT_EQ(circus->showState, kShowFailure);
}

TEST_F(CircusTest, ADiverStillInTheWaterAtThe240thFrameWins)
{
    Visit();
    Horse* h = NewCreature("rabbit", 2, true);
    circus->creatures.push_back(h);
    h->restPoint = b2Vec2(17, 9);
    h->SetPosition(h->restPoint);
    circus->AddCreaturePhysics(h);
    StartAct(h, kCircusDive);
    // Dropped into the tank from just above its water.
    const b2Vec2 tank = circus->stageProp->GetPosition();
    MoveOnStage(h, b2Vec2(tank.x + 0.75f, -4.2f), 0);
    Frames(1);
    ASSERT_EQ(circus->showState, kShowSecondPhase);
    // The limit of 260 leaves a few frames beyond the 240 that decide the win.
    RunTo(kShowSuccess, 260);
    EXPECT_EQ(circus->showState, kShowSuccess);
}

// With neither car lot nor jockey club added, the circus's own freak takes the part. Clearing must
// take it off the list and destroy its bodies but leave it in circus->freak for the next act.
TEST_F(CircusTest, TheFreakStandsInForAMissingLoadOrRider)
{
    Visit();
    Horse* kept = new Horse;
    kept->InitFromPopulation("freak", 1, -1);
    circus->freak = kept;
    Horse* h = Bring();
    for (int tent : {kCircusStrong, kCircusAcrobats}) {
        // The act before tired the horse, and a tired horse is refused.
        h->tired = false;
        StartAct(h, tent);
        EXPECT_EQ(circus->creatures.back(), kept) << tent;
        EXPECT_TRUE(kept->HasPhysics());
        circus->showState = kShowClearing;
        circus->showFrame = 0;
        Frames(1);
        EXPECT_FALSE(Listed(kept));
        EXPECT_FALSE(kept->HasPhysics());
        EXPECT_EQ(circus->freak, kept);
        RunTo(kShowIdle, 40);
    }
    EXPECT_EQ(deleted.count(kept), 0u);
}

TEST_F(CircusTest, ADiverThatNeverLeavesTheBoardFailsAt600)
{
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusDive);
    // One update gives frame 599, still in play, and the next gives 600, which fails.
    circus->showFrame = 598;
    Frames(1);
    EXPECT_EQ(circus->showState, kShowPerforming);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowFailure);
}

// Unlike the diver on the floor, who gets 120 frames, a horse beside the bed fails on the very
// next frame. This applies once the second phase has begun.
TEST_F(CircusTest, TrampolineOffTheBedFailsAtOnce)
{
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusTrampoline);
    ASSERT_NE(circus->bedJoint, nullptr);
    RunTo(kShowSecondPhase, 200);
    ASSERT_EQ(circus->showState, kShowSecondPhase);
    MoveOnStage(h, b2Vec2(1.5f, -2.6f), 0);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowFailure);
}

TEST_F(CircusTest, AcrobatsFailWhenTheRiderFallsAndWinWhenBothCross)
{
    AddJockey();
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusAcrobats);
    Horse* rider = circus->creatures.back();
    ASSERT_EQ(rider, circus->jockey);
    RunTo(kShowSecondPhase, 200);
    ASSERT_EQ(circus->showState, kShowSecondPhase);
    circus->showFrame = 60;
    // Both across at x 14.
    h->StopMoving();
    // Both creatures must be across. They are put past x 14 on their own layers, 0 for the horse
    // and 1 for the rider.
    MoveOnStage(h, b2Vec2(15 + h->torsoHalfLength, -2.8f), 0);
    MoveOnStage(rider, b2Vec2(15 + rider->torsoHalfLength, -6), 1);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowSuccess);
    EXPECT_NE(Said(*circus).find("Ta da!"), std::string::npos);

    // The rider on the floor: a fall.
    circus->showState = kShowSecondPhase;
    // Frame 70 plus the 30 frames allowed stays far below 360, the first frame limit for slow
    // acrobats, so the failure can come only from the fall.
    circus->showFrame = 70;
    MoveOnStage(h, b2Vec2(9 + h->torsoHalfLength, -2.6f), 0);
    MoveOnStage(rider, b2Vec2(3, -1.6f - 0.2f), 1);
    RunTo(kShowFailure, 30);
    EXPECT_EQ(circus->showState, kShowFailure);
}

// How far the rider's seat lies from the middle of its horse's back.
float SeatGap(const Horse* rider, const Horse* horse)
{
    const b2Vec2 seat = b2Mul(rider->limbs[0].body->GetTransform(), b2Vec2(rider->torsoHalfLength, rider->torsoHeight));
    const b2Vec2 back = b2Mul(horse->limbs[0].body->GetTransform(), b2Vec2(horse->torsoHalfLength, 0));
    return (seat - back).Length();
}

TEST_F(CircusTest, TheAcrobatsJockeySitsUprightOnItsWalkingHorseAcrossTheRing)
{
    AddJockey();
    Visit();
    // A racer, a horse and a crazy horse, drawn a size smaller. (A rabbit
    // carrying a rider pitches over on its own and fails the act.)
    for (const char* population : {"fest horse", "horse", "crazy horse"}) {
        // Names the kind of horse in any failure message of this pass.
        SCOPED_TRACE(population);
        // Seeding again makes each horse's run independent of the random numbers the pass before
        // used up.
        SetRandomSeed(77);
        Horse* h = Bring(population);
        StartAct(h, kCircusAcrobats);
        Horse* rider = circus->creatures.back();
        ASSERT_EQ(rider, circus->jockey);
        // The floor knows the seated rider by the rider's category.
        for (const Limb& limb : rider->limbs)
            for (const b2Fixture* f = limb.solid && limb.body ? limb.body->GetFixtureList() : nullptr; f; f = f->GetNext())
                EXPECT_EQ(f->GetFilterData().categoryBits, CollisionCategoryForLayer(1));
        // The worst lean and gap over the whole act are kept, so a short slip counts even if the
        // rider settles again.
        float tilt = 0, gap = 0;
        int frames = 0;
        // The range test relies on the phases of an act being numbered in a row. It ends on a
        // success or failure. 4000 frames is more than the 3600 after which slow acrobats fail.
        for (; frames < 4000 && circus->showState >= kShowPerforming && circus->showState <= kShowThirdPhase; ++frames) {
            Frames(1);
            tilt = std::max(tilt, std::fabs(rider->limbs[0].body->GetAngle()));
            gap = std::max(gap, SeatGap(rider, h));
        }
        EXPECT_EQ(circus->showState, kShowSuccess) << "after " << frames << " frames";
        // 0.8 radians is about 46 degrees.
        EXPECT_LT(tilt, 0.8f) << "the rider leaned over";
        EXPECT_LT(gap, 0.25f) << "the rider left the saddle";
        // The next horse can start only when the circus is idle again.
        RunTo(kShowIdle, 400);
        ASSERT_EQ(circus->showState, kShowIdle);
    }
}

TEST_F(CircusTest, AJockeyThrownFromTheSaddleFallsToTheFloorAndTheActFails)
{
    AddJockey();
    Visit();
    SetRandomSeed(77);
    Horse* h = Bring();
    StartAct(h, kCircusAcrobats);
    Horse* rider = circus->creatures.back();
    RunTo(kShowSecondPhase, 200);
    ASSERT_EQ(circus->showState, kShowSecondPhase);
    Frames(60);
    // Unpinned and thrown back off the walking horse, the rider lands on the
    // floor: the act fails long before its horse could be judged too slow
    // (frame 360).
    b2Joint* seat = nullptr;
    for (b2JointEdge* e = rider->limbs[0].body->GetJointList(); e; e = e->next)
        if (e->other == h->limbs[0].body)
            seat = e->joint;
    ASSERT_NE(seat, nullptr);
    circus->physicsWorld->DestroyJoint(seat);
    // The negative x throws the rider back and the negative y lifts it. Each limb gets the same
    // velocity, so the joints are not torn by the throw.
    for (Limb& limb : rider->limbs)
        if (limb.body)
            limb.body->SetLinearVelocity(b2Vec2(-6, -2));
    RunTo(kShowFailure, 300);
    EXPECT_EQ(circus->showState, kShowFailure);
}

// The success counts to 300: the ribbon is there by frame 60, the money by 120 and the clearing at
// 300. The stage is gone one frame later.
TEST_F(CircusTest, ASuccessPaysTheRibbonAndTheMoney)
{
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusDive);
    circus->showState = kShowSuccess;
    circus->showFrame = 0;
    Frames(60);
    EXPECT_TRUE(RecordBook::Get(h->recordIndex)->ribbons[kCircusDive]);
    EXPECT_EQ(world->money, 0);
    Frames(60);
    EXPECT_EQ(world->money, 500);
    Frames(180);
    EXPECT_EQ(circus->showState, kShowClearing);
    EXPECT_TRUE(circus->showWon);
    Frames(1);
    EXPECT_EQ(circus->stageGround, nullptr);
    EXPECT_TRUE(circus->water.empty());
    EXPECT_TRUE(h->tired);
    EXPECT_EQ(h->wornItems[kSlotFirstRibbon], 43);
    // The horse is put back outside, about one unit below the middle of its tent.
    EXPECT_NEAR(h->GetTorsoBase().y, TentCentre(0).y + 1, 0.5f);
    // With the frame above this makes 30 frames of clearing.
    Frames(29);
    EXPECT_EQ(circus->showState, kShowIdle);
    EXPECT_EQ(circus->lastEvent, kCircusDive);
    // The next greeting breaks the dive's lock.
    Frames(60);
    EXPECT_EQ(circus->pendingLock, kCircusDive);
}

// With this test setting one update turns a failure into a success. The success then pays its 500
// as usual, but the horse stays fit.
TEST_F(CircusTest, UnderTheCircusTestAFailureBecomesAWinWithoutTiring)
{
    Settings::test = "Circus";
    Visit();
    Horse* h = Bring();
    StartAct(h, kCircusTrampoline);
    circus->showState = kShowFailure;
    circus->showFrame = 0;
    Frames(1);
    EXPECT_EQ(circus->showState, kShowSuccess);
    RunTo(kShowIdle, 400);
    EXPECT_FALSE(h->tired);
    EXPECT_EQ(world->money, 500);
}

// The visitor is not judged, so this show has a fixed length: frame 479 is still in play and 480
// clears. The freak stays with the circus afterwards.
TEST_F(CircusTest, TheFreakShowEndsAfter480FramesWithoutTiringTheVisitor)
{
    Visit();
    Horse* h = Bring();
    world->money = 10;
    StartAct(h, kCircusFreakTent);
    ASSERT_NE(circus->freak, nullptr);
    Horse* first = circus->freak;
    EXPECT_EQ(circus->creatures.back(), first);
    Frames(479);
    EXPECT_EQ(circus->showState, kShowPerforming);
    Frames(1);
    EXPECT_EQ(circus->showState, kShowClearing);
    Frames(1);
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(circus->freak, first);
    EXPECT_FALSE(h->tired);
    RunTo(kShowIdle, 40);
    Frames(60);
    EXPECT_NE(Said(*circus).find("Terrifying!"), std::string::npos);
    EXPECT_EQ(circus->freakShows, 1);

    // The next freak show replaces the freak.
    world->money = 10;
    // The same horse can go straight in again because the freak show did not tire it. The fee must
    // be paid anew, and the old freak is deleted when a new one takes its place.
    StartAct(h, kCircusFreakTent);
    EXPECT_EQ(deleted.count(first), 1u);
}

// Taking the freak to race hands it over from the circus to a wild creature on the island.
// circus->freak must become null, or two owners would hold it.
TEST_F(CircusTest, TheFreakIsTakenToRaceFromTheIsland)
{
    Horse* kept = new Horse;
    kept->InitFromPopulation("freak", 1, -1);
    circus->freak = kept;
    const std::vector<Horse*> entrants = world->GatherRaceEntrants(1000, false);
    EXPECT_NE(std::find(entrants.begin(), entrants.end(), kept), entrants.end());
    EXPECT_EQ(circus->freak, nullptr);
    bool onIsland = false;
    // The kind is tested before the cast, since the world's items include other things than
    // creatures.
    for (const MapActor* a : world->items)
        onIsland = onIsland || (a->kind == kEntityCreature && static_cast<const WildAI*>(a)->creature == kept);
    EXPECT_TRUE(onIsland);
    EXPECT_STREQ(CreatureName(kept), "Freak");
    EXPECT_EQ(CreatureBrand(kept), 4);
    EXPECT_EQ(deleted.count(kept), 0u);
}

// The record is five 32-bit integers, 20 bytes: the spare flag, then the four locks with 1 for
// closed. Here that is 1, 1, 0, 1, 0, low byte first. A pending lock is not written.
TEST_F(CircusTest, TheRecordRoundTripsByteExactAndPendingLocksDoNotSurvive)
{
    circus->spareFlag = true;
    circus->locks[1] = false;
    circus->locks[3] = false;
    circus->pendingLock = 0;
    ByteStream::Reset(-1);
    circus->Save();
    // The bytes are copied out because the stream is reset and used again below.
    const std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(first, expected);
    SaveCursor check(first.data(), int(first.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceCircus));
    // The checker must use up exactly the bytes that Save wrote, or it would read the next place's
    // record from the wrong offset.
    EXPECT_EQ(check.Offset(), int(first.size()));

    Circus back;
    // A stale value is planted to show that Load clears it rather than leaving it alone.
    back.pendingLock = 2;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_TRUE(back.spareFlag);
    EXPECT_TRUE(back.locks[0]);
    EXPECT_FALSE(back.locks[1]);
    EXPECT_EQ(back.pendingLock, -1);
    EXPECT_EQ(back.freak, nullptr);
    EXPECT_EQ(back.lastEvent, -1);
    ByteStream::Reset(-1);
    back.Save();
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), first);

    // A lock value of 2 is neither open nor closed, so the record is refused.
    const int32_t badFlag[5] = {0, 1, 2, 1, 1};
    SaveCursor bad(reinterpret_cast<const uint8_t*>(badFlag), int(sizeof badFlag));
    EXPECT_FALSE(CheckPlaceOwnRecord(bad, kPlaceCircus));
    // Four integers are one lock short, so the checker must stop instead of reading past the end.
    const int32_t cut[4] = {0, 1, 1, 1};
    SaveCursor shortRecord(reinterpret_cast<const uint8_t*>(cut), int(sizeof cut));
    EXPECT_FALSE(CheckPlaceOwnRecord(shortRecord, kPlaceCircus));
}

TEST_F(CircusTest, AFileFromBeforeTheCircusRecordHasNoneAndKeepsTheLocksClosed)
{
    // Older files had no circus scene: what follows its location record belongs
    // to the next place, and the new circus keeps its four closed locks.
    const int32_t next[3] = {17, 0, 5};
    SaveBounds older;
    older.version = kFirstVersionWithCircusRecord - 1;
    SaveCursor check(reinterpret_cast<const uint8_t*>(next), int(sizeof next));
    // For an older version the check succeeds without using any bytes: the offset stays 0.
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceCircus, older));
    EXPECT_EQ(check.Offset(), 0);

    const int32_t saved = SaveVersion;
    // SaveVersion is global, so it is put back as soon as Load returns, before any check can fail.
    SaveVersion = kFirstVersionWithCircusRecord - 1;
    Circus back;
    ByteStream::LoadBytes(reinterpret_cast<const uint8_t*>(next), int(sizeof next));
    back.Load();
    SaveVersion = saved;
    // Reading 17, the first of the next place's integers, proves that Load took nothing from the
    // stream.
    EXPECT_EQ(ByteStream::ReadInt(), 17);
    EXPECT_FALSE(back.spareFlag);
    for (bool closed : back.locks)
        EXPECT_TRUE(closed);
}

TEST_F(CircusTest, AGameSavedInTheMiddleOfAShowLoadsWithItsOpenLocks)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_circus_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    ResetPreviousSavePlace();

    Horse* ride = AddRide();
    Visit();
    circus->locks[0] = circus->locks[2] = false;
    Horse* h = Bring();
    StartAct(h, kCircusStrong);
    ASSERT_TRUE(Listed(ride));
    // Lock 1 is pending but not yet broken. After loading it must be closed, with nothing pending.
    circus->pendingLock = 1;
    world->currentLocation = kPlaceCircus;
    // Saving in the middle of an act first sends the borrowed ride home, so that it is not written
    // as one of the circus's creatures.
    SaveGame(world, 1);
    EXPECT_FALSE(Listed(ride));
    EXPECT_EQ(world->LastCarLotRide(), ride);
    std::ifstream in(SaveFilePath(1), std::ios::binary);
    // The extra brackets around the first argument keep the line from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(CheckSaveFile(bytes.data(), int(bytes.size())), "");

    delete world;
    world = nullptr;
    // These pointed into the world just deleted, as circus does until it is looked up again below.
    game.current = game.pending = nullptr;
    // The new world loads slot 1, the one saved above.
    world = new World(1);
    circus = dynamic_cast<Circus*>(world->locations[kPlaceCircus]);
    ASSERT_NE(circus, nullptr);
    EXPECT_FALSE(circus->locks[0]);
    EXPECT_TRUE(circus->locks[1]);
    EXPECT_FALSE(circus->locks[2]);
    EXPECT_EQ(circus->pendingLock, -1);
    EXPECT_EQ(circus->showState, kShowIdle);
    EXPECT_EQ(circus->freak, nullptr);

    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

} // namespace
