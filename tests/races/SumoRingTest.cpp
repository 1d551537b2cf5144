// The sumo ring: its tables and judging rules, bouts decided in the scene, the
// win recorded with its payout, the belt, the champion taken away to race, and
// the ring's record in the save file.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Input.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Textures.h"
#include "races/SumoRing.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/WildAI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// The steps are 100 up to level 7, which pays 800, and 200 from there on: 1000 at level 8, 1200 at
// 9, 1400 at 10. Levels count from 1, so the table is read at level - 1.
TEST(SumoRules, PrizeLadderByLevel)
{
    const int expected[] = {200, 300, 400, 500, 600, 700, 800, 1000, 1200, 1400};
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(SumoPrizeForLevel(level), expected[level - 1]) << "level " << level;
}

// The last two rows hold the upper end of the tables: level 12 gets the same champion and title as
// level 8, so a ring past the belt still has a valid answer.
TEST(SumoRules, ChampionsAndTitlesByLevel)
{
    struct Case {
        int level;
        const char* population;
        const char* title;
    } cases[] = {
        {1, "fest horse", "High School"}, {2, "crazy horse", "City"},   {3, "impala", "Regional"},
        {4, "crazy horse", "Varsity"},    {5, "crazy horse", "State"},  {6, "moose", "National"},
        {7, "fest horse", "Olympic"},     {8, "cow", "World"},          {12, "cow", "World"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SumoChampionPopulation(c.level, ""), c.population) << c.level;
        EXPECT_STREQ(SumoChampionTitle(c.level), c.title) << c.level;
    }
    // The second argument outranks the level: with "Prize" level 3 gives a rabbit in place of the
    // impala, and with "Apoc" level 6 gives one in place of the moose.
    EXPECT_EQ(SumoChampionPopulation(3, "Prize"), "rabbit");
    EXPECT_EQ(SumoChampionPopulation(6, "Apoc"), "rabbit");
    // The word "New" needs both a level past 8 and no defences yet. One defence at level 9 drops
    // it, and level 8 never had it.
    EXPECT_EQ(SumoTitleLine(9, 0), "New World Champion");
    EXPECT_EQ(SumoTitleLine(9, 1), "World Champion");
    EXPECT_EQ(SumoTitleLine(8, 0), "World Champion");
}

// The two fighters face each other, so their limits are mirrored. A challenger counts up when
// tilted past about 45 one way or 90 the other, and goes straight to 1000 past 90 or 135; the
// champion has the same limits with the signs swapped. Inside the limits the counter falls back to
// 0 at once, so a fall must last without a break to count.
TEST(SumoRules, FallCountersByTilt)
{
    struct Case {
        float tilt;
        bool champion;
        float expected; // from a counter of 7
    } cases[] = {
        {0, false, 0},      {44, false, 0},     {46, false, 8},     {-89, false, 0},  {-91, false, 8},
        {91, false, 1000},  {-136, false, 1000}, {0, true, 0},      {-44, true, 0},   {-46, true, 8},
        {89, true, 0},      {91, true, 8},      {136, true, 1000},  {-91, true, 1000}, {180, true, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextSumoFall(7, c.tilt, c.champion), c.expected) << c.tilt << (c.champion ? " champion" : "");
    EXPECT_NEAR(SumoTiltDegrees(float(M_PI) / 2), 90, 1e-3);
    // Angles from the physics can wind past a full turn. -3/2 pi is -270 degrees, which must come
    // back as 90, or the tilt limits would misjudge a creature that has rolled over.
    EXPECT_NEAR(SumoTiltDegrees(-3 * float(M_PI) / 2), 90, 1e-3);
    EXPECT_NEAR(SumoTiltDegrees(float(M_PI)), 180, 1e-3);
}

// The arguments are the challenger's leading edge and fall counter, then the champion's. A result
// of 0 lets the bout go on. Both limits are exclusive: an edge exactly at 6 or 14 is still in, and
// a counter of 120 is still up while 121 loses. The 1000 of a hard fall therefore decides the bout
// on the spot.
TEST(SumoRules, LeadingEdgesAndFalls)
{
    EXPECT_EQ(JudgeSumoFrame(6.0f, 0, 10, 0), 0);
    EXPECT_EQ(JudgeSumoFrame(5.999f, 0, 10, 0), kSumoChampionWon);
    EXPECT_EQ(JudgeSumoFrame(10, 0, 14.0f, 0), 0);
    EXPECT_EQ(JudgeSumoFrame(10, 0, 14.001f, 0), kSumoChallengerWon);
    EXPECT_EQ(JudgeSumoFrame(10, 120, 12, 120), 0);
    EXPECT_EQ(JudgeSumoFrame(10, 121, 12, 0), kSumoChampionWon);
    EXPECT_EQ(JudgeSumoFrame(10, 0, 12, 121), kSumoChallengerWon);
    // Both out: the challenger is judged first.
    EXPECT_EQ(JudgeSumoFrame(5, 0, 15, 0), kSumoChampionWon);
}

// Runs a real ring inside a built world. Tests walk it through its states frame by frame, or set
// state and stateFrames by hand to skip the parts of a bout they do not examine.
class SumoRingTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Breeding and the bouts draw on the random generator, so a fixed seed makes each run
        // repeat.
        SetRandomSeed(2929);
        Build();
        ring = new SumoRing;
        ring->mapPosition = b2Vec2(160, 160);
        // The slot's old place is deleted before the pointer is overwritten, for nothing else
        // would free it.
        delete world->locations[kPlaceSumoRing];
        world->locations[kPlaceSumoRing] = ring;
        // Starting from nothing lets the tests compare money with the bare prize.
        world->money = 0;
    }
    void TearDown() override
    {
        // Input is static and outlives the fixture, so a release left set would count as a click
        // in the next test.
        Input::leftReleased = 0;
        Input::keyPressed['s'] = false;
        WorldTest::TearDown();
    }
    // The horse gets its own entry in the record book, because wins are read back through
    // recordIndex. It belongs to no list yet: the caller must put it in one or delete it.
    static Horse* PlayersHorse()
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        h->playerOwned = true;
        return h;
    }
    // Frames of the scene. Slides are a drawing effect that ends as the picture
    // is drawn; without drawing they are ended here.
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ring->Update();
            EndSlides();
        }
    }
    void EndSlides()
    {
        for (Horse* c : ring->creatures) {
            c->gliding = false;
            c->glideOffset.SetZero();
        }
    }
    // Enters and waits until the champion stands ready (state 2).
    void EnterAndWait()
    {
        // A failed ASSERT here returns from this helper alone; the test that called it carries on.
        ASSERT_TRUE(ring->Enter());
        // The truck's arrival is skipped by declaring it idle.
        ring->truckState = kTruckIdle;
        // The limit of 400 frames turns a champion that never gets ready into a failure instead of
        // an endless loop.
        for (int i = 0; i < 400 && ring->state != kSumoWaiting; ++i)
            Frames(1);
        ASSERT_EQ(ring->state, kSumoWaiting);
        ASSERT_NE(ring->FindChampion(), nullptr);
    }
    // A player's horse dropped on the mat.
    Horse* Challenge()
    {
        Horse* h = PlayersHorse();
        ring->creatures.push_back(h);
        ring->AddCreaturePhysics(h);
        // The new horse is last in the list, so its index is size - 1. EXPECT is used because
        // ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(ring->OnCreatureDropped(int(ring->creatures.size()) - 1, SumoRing::kSpotMat));
        return h;
    }
    int IslandCreatures() const
    {
        return int(std::count_if(world->items.begin(), world->items.end(),
                                 [](const MapActor* a) { return a->kind == kEntityCreature; }));
    }
    bool OnIsland(const Horse* h) const
    {
        for (const MapActor* a : world->items)
            if (a->kind == kEntityCreature && static_cast<const WildAI*>(a)->creature == h)
                return true;
        return false;
    }
    // The exit button pressed and released by the mouse.
    void ClickExit()
    {
        ring->truckState = kTruckIdle;
        const Button* exit = ring->FindButton(kButtonExit);
        ASSERT_NE(exit, nullptr);
        Input::mouseX = exit->x + exit->w / 2;
        Input::mouseY = exit->y + exit->h / 2;
        // Press and release take an update each, as a button sees them in play. The release is
        // cleared afterwards, or later frames would take it for another click and cut a result
        // short.
        Input::leftDown = Input::leftPressed = 1;
        ring->Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        ring->Update();
        Input::leftReleased = 0;
    }
    // Jumps to the result of a bout the challenger won.
    void ChallengerWins()
    {
        ring->state = kSumoChallengerWon;
        // The payout and the end of the result are timed from stateFrames, so it restarts at 0:
        // the money comes with the 60th frame from here and the next state with the 241st.
        ring->stateFrames = 0;
    }

    // The world's slot holds the same ring, so this pointer must be fetched anew whenever a test
    // replaces the world.
    SumoRing* ring = nullptr;
};

TEST_F(SumoRingTest, TheFirstChampionIsBredAndWalksIn)
{
    EnterAndWait();
    Horse* champion = ring->FindChampion();
    EXPECT_FALSE(champion->playerOwned);
    EXPECT_TRUE(champion->isNpc);
    EXPECT_TRUE(champion->facingLeft);
    EXPECT_TRUE(RecordBook::Get(champion->recordIndex)->unnamed);
    EXPECT_EQ(CreatureBrand(champion), 4);
    // The clock stays at 0 while the champion waits and is set to the full bout when a challenger
    // is accepted.
    EXPECT_EQ(ring->boutClock, 0);
}

TEST_F(SumoRingTest, OnlyAFitHorseOnTheMatChallenges)
{
    EnterAndWait();
    Horse* tired = PlayersHorse();
    tired->tired = true;
    ring->creatures.push_back(tired);
    ring->AddCreaturePhysics(tired);
    const int index = int(ring->creatures.size()) - 1;
    // Being tired bars the horse from the mat but not from the trailer, so the player can still
    // take it home. The refusal leaves the state waiting and the horse free to be grabbed.
    EXPECT_FALSE(ring->OnCreatureDropped(index, SumoRing::kSpotMat));
    EXPECT_TRUE(ring->OnCreatureDropped(index, kSpotTrailer));
    EXPECT_EQ(ring->state, kSumoWaiting);
    EXPECT_TRUE(ring->CanGrabCreature(index, -1));
    EXPECT_FALSE(ring->CanGrabCreature(0, -1)); // the champion

    Horse* fit = Challenge();
    EXPECT_EQ(ring->challenger, fit);
    EXPECT_EQ(ring->state, kSumoChallengerIn);
    EXPECT_EQ(ring->boutClock, kSumoBoutFrames);
    EXPECT_FALSE(fit->facingLeft);
    // The tired horse could be grabbed a moment ago; the change of state is what locks it now.
    EXPECT_FALSE(ring->CanGrabCreature(index, -1)); // no grabbing once a challenger is in
}

TEST_F(SumoRingTest, TheGongStartsTheBoutAndTheClockRunsOut)
{
    EnterAndWait();
    Horse* challenger = Challenge();
    Frames(2);
    EXPECT_EQ(challenger->collisionGroup, 23);
    EXPECT_EQ(challenger->collisionLayer, 1);
    ring->gongTimer = 1; // struck this frame
    Frames(1);
    ASSERT_EQ(ring->state, kSumoBout);
    const int clock = ring->boutClock;
    Frames(1);
    EXPECT_EQ(ring->boutClock, clock - 1);
    // Keep both inside the ring and upright until the clock ends.
    ring->stateFrames = kSumoBoutFrames - 1;
    ring->challengerFall = ring->championFall = 0;
    // A creature is moved by dropping its bodies, placing it and building them again. The new
    // bodies need their collision layer set once more. At x 8 and 12 both stand between the edges
    // at 6 and 14, so neither is judged out before the clock ends.
    ring->challenger->DestroyPhysics();
    ring->challenger->PlaceAt(8, 5.4f);
    ring->AddCreaturePhysics(ring->challenger);
    ring->challenger->SetCollisionLayer(23, 1);
    Horse* champion = ring->FindChampion();
    champion->DestroyPhysics();
    champion->PlaceAt(12, 5.4f);
    ring->AddCreaturePhysics(champion);
    champion->SetCollisionLayer(23, 0);
    Frames(1);
    ASSERT_EQ(ring->state, kSumoTimeUp);
    const int wins = RecordBook::Get(challenger->recordIndex)->sumoWins;
    // A result lasts 240 frames, and the 241st moves on to the next state.
    Frames(241);
    EXPECT_EQ(ring->state, kSumoChampionIn);
    // Running out of time is no win for either side: level, prize, money and the defence count
    // stay put, yet the challenger still goes home tired.
    EXPECT_EQ(ring->level, 1);
    EXPECT_EQ(ring->championDefences, 0);
    EXPECT_EQ(ring->prize, 200);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(RecordBook::Get(challenger->recordIndex)->sumoWins, wins);
    EXPECT_TRUE(challenger->tired);
    EXPECT_EQ(ring->challenger, nullptr);
}

TEST_F(SumoRingTest, AChampionPushedOutLosesAndTheWinIsPaidAndRecordedTogether)
{
    EnterAndWait();
    Horse* old = ring->FindChampion();
    Horse* challenger = Challenge();
    Frames(1);
    ring->state = kSumoBout;
    // Judging begins at this frame count, so the very next update can see the champion out.
    ring->stateFrames = kSumoJudgingStarts;
    old->DestroyPhysics();
    old->PlaceAt(17, 5.4f); // its front well past x 14
    ring->AddCreaturePhysics(old);
    const int islandBefore = IslandCreatures();
    Frames(1);
    ASSERT_EQ(ring->state, kSumoChallengerWon);
    // The state changed on the frame before, so these are frames 1 to 59 of the result and nothing
    // may be paid yet.
    Frames(59);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(ring->level, 1);
    Frames(1); // frame 60: the payout
    EXPECT_EQ(world->money, 200);
    EXPECT_EQ(ring->level, 2);
    EXPECT_EQ(ring->prize, 300);
    EXPECT_EQ(RecordBook::Get(challenger->recordIndex)->sumoWins, 1);
    // The beaten champion changes hands in the same frame as the payout: it leaves the ring's list
    // and joins the island, so it is neither lost nor held twice.
    EXPECT_EQ(ring->IndexOfCreature(old), -1);
    EXPECT_TRUE(OnIsland(old));
    EXPECT_EQ(IslandCreatures(), islandBefore + 1);
    EXPECT_TRUE(challenger->tired);
    EXPECT_TRUE(challenger->playerOwned);
    // A save now runs Leave: the money stays, as does the win.
    ring->Leave();
    EXPECT_EQ(world->money, 200);
    // The rest of the result pays nothing more.
    Frames(180);
    EXPECT_EQ(ring->state, kSumoChallengerWon);
    Frames(1);
    EXPECT_EQ(ring->state, kSumoChampionIn);
    EXPECT_EQ(world->money, 200);
    EXPECT_EQ(ring->level, 2);
    // The next champion is not there at the change of state; it takes one more frame to appear.
    Frames(1);
    Horse* next = ring->FindChampion();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, old);
    EXPECT_EQ(ring->championDefences, 0);
}

// The winner's belt rises from its back, but from no higher than just below
// the scoreboard's names (their text ends 41 pixels below the view's top).
TEST_F(SumoRingTest, TheWinnersBeltRisesBelowTheScoreboardsNames)
{
    EnterAndWait();
    Horse* challenger = Challenge();
    Frames(1);
    // A winner reared up high: its top one unit under the view's top, well
    // above the names' row, however tall it stands.
    const float lift = challenger->GetTopPoint().y - (ring->camera.y + 1);
    for (Limb& limb : challenger->limbs)
        if (limb.body) {
            limb.body->SetTransform(limb.body->GetPosition() - b2Vec2(0, lift), limb.body->GetAngle());
            limb.pose.y -= lift;
        }
    const b2Vec2 top = challenger->GetTopPoint();
    // Guards the test itself: if the winner's top were lower than the names, the belt would clear
    // them without any limit at work.
    ASSERT_LT((top.y - ring->camera.y) * ring->pixelsPerUnit, 40);
    ChallengerWins();
    ring->Update();
    const Particle* belt = nullptr;
    for (int i = 0; i < kParticleSlots; ++i)
        if (ring->particles->Slot(i).life > 0 && ring->particles->Slot(i).sprite == TextureIndex("SumoBelt"))
            belt = &ring->particles->Slot(i);
    ASSERT_NE(belt, nullptr);
    // Over the winner, give or take the ring's step that the win took.
    EXPECT_NEAR(belt->pos.x, top.x, 0.05f) << "over the winner";
    // Starting near 46 pixels down leaves the belt about 5 to rise before it would touch the
    // names, which end at 41.
    EXPECT_GE((belt->pos.y - ring->camera.y) * ring->pixelsPerUnit, 45.9f);
    // The particles are stepped alone, without the ring, to bring the belt to the end of its rise
    // while it is still alive.
    for (int i = 0; i < 59; ++i)
        ring->particles->Update();
    EXPECT_GT(belt->life, 0);
    EXPECT_GE((belt->pos.y - ring->camera.y) * ring->pixelsPerUnit, 41.0f) << "risen to the end of its second";
}

TEST_F(SumoRingTest, AChallengerPushedOutLosesAndTheChampionDefends)
{
    EnterAndWait();
    Horse* champion = ring->FindChampion();
    Horse* challenger = Challenge();
    Frames(1);
    ring->state = kSumoBout;
    ring->stateFrames = kSumoJudgingStarts;
    challenger->DestroyPhysics();
    challenger->PlaceAt(3, 5.4f); // its front well left of x 6
    ring->AddCreaturePhysics(challenger);
    challenger->SetCollisionLayer(23, 1);
    Frames(1);
    ASSERT_EQ(ring->state, kSumoChampionWon);
    Frames(241);
    // A champion's win goes into its own record, just as a challenger's does, but it raises
    // championDefences instead of the level and pays nothing.
    EXPECT_EQ(RecordBook::Get(champion->recordIndex)->sumoWins, 1);
    EXPECT_EQ(ring->state, kSumoChampionIn);
    EXPECT_EQ(ring->championDefences, 1);
    EXPECT_EQ(ring->level, 1);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(ring->FindChampion(), champion);
    EXPECT_TRUE(challenger->tired);
}

TEST_F(SumoRingTest, LeavingByTheExitAfterThePayoutKeepsMoneyAndWin)
{
    EnterAndWait();
    Horse* challenger = Challenge();
    Frames(1);
    ChallengerWins();
    // One frame past the payout, with most of the result still to run.
    Frames(61);
    ASSERT_EQ(world->money, 200);
    ClickExit();
    EXPECT_EQ(ring->truckState, kTruckGathering);
    // Leaving in mid-result settles the bout at once and puts the ring back to waiting, so no
    // half-shown result is left behind to be paid on return.
    EXPECT_EQ(ring->state, kSumoWaiting);
    EXPECT_TRUE(challenger->tired);
    EXPECT_EQ(world->money, 200);
    EXPECT_EQ(ring->level, 2);
    EXPECT_EQ(ring->prize, 300);
    // The next visit starts afresh and cannot pay the same bout again.
    ring->DestroyPhysics();
    ASSERT_TRUE(ring->Enter());
    ring->truckState = kTruckIdle;
    // Longer than a whole result of 241 frames, so a second payment would have shown by now.
    Frames(400);
    EXPECT_EQ(world->money, 200);
    EXPECT_EQ(ring->state, kSumoWaiting);
}

TEST_F(SumoRingTest, AClickAfterThePayoutEndsTheResultEarly)
{
    EnterAndWait();
    Horse* challenger = Challenge();
    Frames(1);
    ChallengerWins();
    Frames(61);
    Input::leftReleased = 1;
    // Update is called directly because Frames would end the slide that is checked below.
    ring->Update();
    Input::leftReleased = 0;
    EXPECT_EQ(ring->state, kSumoChampionIn);
    EXPECT_EQ(world->money, 200);
    EXPECT_TRUE(challenger->gliding); // sliding back to where it came from
}

TEST_F(SumoRingTest, ChampionDefencesCountAndTheChallengerGoesHomeTired)
{
    EnterAndWait();
    Horse* challenger = Challenge();
    Frames(1);
    ring->state = kSumoChampionWon;
    ring->stateFrames = 0;
    Frames(241);
    EXPECT_EQ(ring->championDefences, 1);
    EXPECT_EQ(ring->level, 1);
    EXPECT_EQ(ring->prize, 200);
    EXPECT_EQ(world->money, 0);
    EXPECT_TRUE(challenger->tired);
    EXPECT_TRUE(challenger->playerOwned);
}

TEST_F(SumoRingTest, EightWinsPayTheLadderAndTheEighthWinsTheBelt)
{
    const int ladder[] = {200, 300, 400, 500, 600, 700, 800, 1000};
    int paid = 0;
    Horse* last = nullptr;
    EnterAndWait();
    for (int win = 0; win < 8; ++win) {
        // The first pass finds the champion ready from EnterAndWait; later ones must wait for the
        // next champion to walk in.
        if (win > 0) {
            for (int i = 0; i < 400 && ring->state != kSumoWaiting; ++i)
                Frames(1);
            ASSERT_EQ(ring->state, kSumoWaiting) << "win " << win;
        }
        last = Challenge();
        Frames(1);
        ChallengerWins();
        Frames(60);
        paid += ladder[win];
        EXPECT_EQ(world->money, paid) << "win " << win;
        // Together with the 60 above this is the 241 frames of a full result. After the third win,
        // for instance, the money stands at 200 + 300 + 400 = 900.
        Frames(181);
    }
    EXPECT_EQ(ring->level, 9);
    EXPECT_EQ(ring->prize, 1200);
    // Winning at level 8 makes the challenger itself the champion: it stays in the ring, turns to
    // face left and stops being the player's. Below that level the winner remains the player's
    // horse.
    EXPECT_EQ(ring->FindChampion(), last);
    EXPECT_FALSE(last->playerOwned);
    EXPECT_TRUE(last->isNpc);
    EXPECT_TRUE(last->facingLeft);
    EXPECT_EQ(ring->prizeId, 13);
    EXPECT_EQ(ring->championDefences, 0);
}

TEST_F(SumoRingTest, TheBeltHolderIsReleasedOnceAndOnlyWhenItHoldsTheBelt)
{
    EnterAndWait();
    // Below the belt the champion stays in the ring, and a refused release must leave it there.
    EXPECT_FALSE(ring->ReleaseChampion()); // level 1
    EXPECT_NE(ring->FindChampion(), nullptr);
    ring->level = 9;
    Horse* champion = ring->FindChampion();
    ASSERT_TRUE(ring->ReleaseChampion());
    EXPECT_TRUE(ring->championGone);
    EXPECT_EQ(ring->IndexOfCreature(champion), -1);
    EXPECT_EQ(ring->FindChampion(), nullptr);
    EXPECT_FALSE(ring->ReleaseChampion());
    // A released champion is in no list of the ring, so whoever asked for it now owns it.
    delete champion;
}

TEST_F(SumoRingTest, ALoadedRingFindsItsChampionWithoutEnter)
{
    // As after a load: the champion stands in the list, Enter never ran.
    Horse* champion = PlayersHorse();
    // The flags are turned to those a champion carries: an NPC that is not the player's.
    champion->playerOwned = false;
    champion->isNpc = true;
    ring->creatures.push_back(champion);
    ring->level = 10;
    ASSERT_TRUE(ring->ReleaseChampion());
    EXPECT_TRUE(ring->creatures.empty());
    delete champion;
    // An empty ring has nothing to release and says so.
    SumoRing empty;
    empty.level = 10;
    // The level alone is not enough. A failed release must also leave championGone false, or an
    // empty ring would be closed with nobody away.
    EXPECT_FALSE(empty.ReleaseChampion());
    EXPECT_FALSE(empty.championGone);
}

TEST_F(SumoRingTest, AWhileGoneRingTakesANewChampionOnTheMat)
{
    ring->championGone = true;
    ring->level = 9;
    ASSERT_TRUE(ring->Enter());
    ring->truckState = kTruckIdle;
    Frames(100);
    EXPECT_EQ(ring->state, kSumoOpening); // no bouts while closed
    Horse* h = PlayersHorse();
    ring->creatures.push_back(h);
    ring->AddCreaturePhysics(h);
    EXPECT_TRUE(ring->CanGrabCreature(0, -1));
    // A drop elsewhere is accepted but changes nothing; the mat alone makes the horse champion. It
    // then gives up its owner and the ring goes straight to waiting, with no walk-in.
    EXPECT_TRUE(ring->OnCreatureDropped(0, 2)); // anywhere is accepted
    EXPECT_TRUE(ring->championGone);
    EXPECT_TRUE(h->playerOwned);
    EXPECT_TRUE(ring->OnCreatureDropped(0, SumoRing::kSpotMat));
    EXPECT_FALSE(ring->championGone);
    EXPECT_FALSE(h->playerOwned);
    EXPECT_EQ(ring->FindChampion(), h);
    EXPECT_EQ(ring->state, kSumoWaiting);
}

TEST_F(SumoRingTest, RaceEntrantsTakeTheBeltHolderOntoTheIsland)
{
    EnterAndWait();
    // The ring's physics goes first, as when the player has left the scene, so the champion is
    // taken without bodies.
    ring->DestroyPhysics();
    ring->level = 9;
    Horse* champion = ring->FindChampion();
    // More entrants than the island has: every pool creature is taken.
    std::vector<Horse*> entrants = world->GatherRaceEntrants(1000, false);
    EXPECT_NE(std::find(entrants.begin(), entrants.end(), champion), entrants.end());
    // The holder must end up in one place: out of the ring's list, on the island, and the ring
    // marked as closed.
    EXPECT_TRUE(ring->championGone);
    EXPECT_EQ(ring->IndexOfCreature(champion), -1);
    EXPECT_TRUE(OnIsland(champion));
}

// Below the belt the champion is lent to the race, not released: it is an entrant while still in
// the ring's list, and the ring stays open. Code that frees or moves entrants must allow for both
// cases.
TEST_F(SumoRingTest, AChampionBelowTheBeltRacesFromTheRing)
{
    EnterAndWait();
    ring->DestroyPhysics();
    Horse* champion = ring->FindChampion();
    std::vector<Horse*> entrants = world->GatherRaceEntrants(1000, false);
    EXPECT_NE(std::find(entrants.begin(), entrants.end(), champion), entrants.end());
    EXPECT_FALSE(ring->championGone);
    EXPECT_EQ(ring->FindChampion(), champion);
    EXPECT_FALSE(OnIsland(champion));
}

TEST_F(SumoRingTest, TheRingRecordRoundTripsByteExact)
{
    ring->level = 11;
    ring->prize = 1600;
    ring->championDefences = 3;
    ring->championGone = true;
    ByteStream::Reset(-1);
    ring->Save();
    // The stream is static and is reset for the second save, so the first one is copied out.
    const std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    // Four 32-bit values, low byte first: level, prize, defences and the gone flag, which takes
    // four bytes too. 1600 is 0x640, hence 0x40, 6.
    const std::vector<uint8_t> expected = {11, 0, 0, 0, 0x40, 6, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(first, expected);
    SaveCursor check(first.data(), int(first.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceSumoRing));
    // The check must consume exactly the 16 bytes the ring writes, or whatever follows in a save
    // would be read out of step. A new field has to be added to Save, Load and the check together.
    EXPECT_EQ(check.Offset(), int(first.size()));

    SumoRing back;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_EQ(back.level, 11);
    EXPECT_EQ(back.prize, 1600);
    EXPECT_EQ(back.championDefences, 3);
    EXPECT_TRUE(back.championGone);
    ByteStream::Reset(-1);
    back.Save();
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), first);
}

TEST_F(SumoRingTest, ASaveMadeInTheRingAfterThePayoutLoadsBackWithTheWin)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_sumo_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    // Reset here and again at the end, so nothing remembered about one save folder is applied to
    // another.
    ResetPreviousSavePlace();

    // Set before entering so that the level 8 champion is the one bred, and a single win then
    // reaches the belt.
    ring->level = 8;
    ring->prize = SumoPrizeForLevel(8);
    EnterAndWait();
    world->money = 0;
    Horse* belt = Challenge();
    // The horse's pointer means nothing once the world is rebuilt; the record index is saved and
    // identifies it afterwards.
    const int beltRecord = belt->recordIndex;
    Frames(1);
    ChallengerWins();
    Frames(61); // paid: the challenger holds the belt
    ASSERT_EQ(world->money, 1000);
    world->currentLocation = kPlaceSumoRing;
    SaveGame(world, 1);
    std::ifstream in(SaveFilePath(1), std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(CheckSaveFile(bytes.data(), int(bytes.size())), "");

    delete world;
    world = nullptr;
    // Cleared along with the world, so neither is left pointing at a place that went with it.
    game.current = game.pending = nullptr;
    world = new World(1);
    EXPECT_EQ(world->money, 1000);
    ring = dynamic_cast<SumoRing*>(world->locations[kPlaceSumoRing]);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->level, 9);
    EXPECT_EQ(ring->prize, 1200);
    // No Enter since the load: the champion is found in the list all the same.
    Horse* champion = ring->FindChampion();
    ASSERT_NE(champion, nullptr);
    // The same record shows that the winning horse itself came back as champion, not a newly bred
    // one.
    EXPECT_EQ(champion->recordIndex, beltRecord);
    ASSERT_TRUE(ring->ReleaseChampion());
    EXPECT_EQ(ring->FindChampion(), nullptr);
    delete champion;

    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

TEST_F(SumoRingTest, TheSaveCheckRefusesALevelOutOfReach)
{
    // The values lie just outside both ends of the range, 1 to kSumoHighestLevel, with a negative
    // one besides.
    for (int32_t level : {0, -5, kSumoHighestLevel + 1}) {
        const int32_t record[4] = {level, 200, 0, 0};
        SaveCursor check(reinterpret_cast<const uint8_t*>(record), int(sizeof record));
        EXPECT_FALSE(CheckPlaceOwnRecord(check, kPlaceSumoRing)) << level;
    }
    // Twelve bytes where the record needs sixteen: the check must fail at the end of the data
    // instead of reading on.
    const int32_t shortRecord[3] = {1, 200, 0};
    SaveCursor cut(reinterpret_cast<const uint8_t*>(shortRecord), int(sizeof shortRecord));
    EXPECT_FALSE(CheckPlaceOwnRecord(cut, kPlaceSumoRing));
}

// However long the player takes to bring a challenger, each level's champion
// stands on its feet through its wait and is still in the ring when the gong
// starts the bout.
TEST_F(SumoRingTest, EveryLevelsChampionStandsInTheRingUntilTheGong)
{
    for (int level = 1; level <= kSumoBeltLevel; ++level) {
        // Seeding again for each level keeps its champion independent of how many random numbers
        // the earlier levels used.
        SetRandomSeed(2929);
        for (Horse* c : ring->creatures)
            delete c;
        ring->creatures.clear();
        // Both pointed at creatures just deleted, and Enter must not find them still set.
        ring->champion = ring->challenger = nullptr;
        ring->level = level;
        EnterAndWait();
        // Standing: the root's tilt within the limits a bout does not count
        // toward a fall.
        int down = 0;
        float worst = 0;
        auto standing = [&] {
            const Horse* champion = ring->FindChampion();
            const float tilt = SumoTiltDegrees(champion->limbs[0].body->GetAngle());
            // Starting from 0, a result above 0 means this frame's tilt is outside the champion's
            // limits, so frames are counted one by one and not as a lasting fall.
            if (NextSumoFall(0, tilt, true) > 0)
                down++;
            if (std::fabs(tilt) > std::fabs(worst))
                worst = tilt;
        };
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            standing();
        }
        // The wait of 600 frames is over; the 30 that follow cover the time with both in the ring
        // before the gong, which makes the 630 named in the message.
        Challenge();
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            standing();
        }
        EXPECT_EQ(down, 0) << "level " << level << " (" << ring->FindChampion()->populationName
                           << ") down for " << down << " of 630 frames, tilted up to " << worst;
        ring->gongTimer = 1; // struck this frame
        Frames(1);
        ASSERT_EQ(ring->state, kSumoBout) << "level " << level;
        EXPECT_LT(ring->FindChampion()->GetLeadingEdgeX(), kSumoRightEdge) << "level " << level;
        // The bodies must go before the next pass deletes the creatures and enters again.
        ring->DestroyPhysics();
    }
}

} // namespace
