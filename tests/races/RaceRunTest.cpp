// Races run headless at the race track of a small island: set-up, the start,
// crossings and places, the ticket judged, the all-stalled settle, the television
// time-out, the ratings afterwards, and races moving on past a runner that fell
// and stays down.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "races/Paddock.h"
#include "races/RaceOdds.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"
#include "tests/support/DeveloperLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs races with horses of its own. mine owns them and the track only borrows the pointers, so
// both ClearRace and the deletes are needed. LineUp appends to mine, so a test that lines up twice
// must clear the track, delete the horses and empty mine in between.
class RaceRunTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Settings::tut = false;
        SetRandomSeed(2024);
        Build();
        track = dynamic_cast<RaceTrack*>(world->locations[kPlaceRaceTrack]);
        ASSERT_NE(track, nullptr);
        world->money = 500;
    }
    void TearDown() override
    {
        // Input is shared by the whole program; a press left over would reach the next test.
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        // The bodies go first, while the track's physics world still exists: ClearRace ends that
        // world. The horses are deleted last, because the track's field points at them until then.
        for (Horse* h : mine) {
            h->DestroyPhysics();
        }
        if (track)
            track->ClearRace();
        for (Horse* h : mine)
            delete h;
        WorldTest::TearDown();
    }

    // The caller owns the result. It gets a record, since wins are credited through recordIndex,
    // and starts fed, rested and without traits, so that nothing of the kind left by the
    // population draw enters a race.
    static Horse* Runner()
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        h->age = 3;
        h->lifespan = std::max(h->lifespan, 20);
        h->recordIndex = RecordBook::Add(true, 1, 1, -1, -1);
        h->hungry = h->tired = false;
        h->traits = 0;
        return h;
    }

    // A race of our own runners, laid out by the track as any race (betting state).
    void LineUp(int n)
    {
        track->ClearRace();
        for (int i = 0; i < n; i++)
            mine.push_back(Runner());
        track->creatures = mine;
        track->entrantCount = n;
        // Fresh entries have no pick and no place; a place reads -1 until one is given.
        track->entries.assign(size_t(n), RaceEntry{});
        track->trackKind = kTrackStandard;
        track->trackLength = 25;
        track->raceClass = kRaceAny;
        track->picks = 0;
        track->finishers = 0;
        track->ticketLost = track->ticketWon = false;
        // Comes after the field, the track kind and the length are set, since the race world is
        // built from them.
        track->BuildRaceWorld();
        track->SetState(kTrackRace);
    }
    // Puts a runner at x in its own lane. The standard track is 25 long, so 27 is over the line.
    // The collision layer is the lane index plus 1, one layer to a lane, and is set again with
    // each move.
    void Teleport(int lane, float x)
    {
        Horse* c = track->creatures[size_t(lane)];
        c->SetPosition(b2Vec2(x, LaneGroundY(lane, track->entrantCount) - 1));
        c->SetCollisionLayer(lane + 1, 0);
    }
    // Order 0 is the win pick, 1 the second place. It writes to the entries directly, past
    // PickEntrant, and picks becomes the highest order plus one, so the calls may come in either
    // order.
    void Pick(int lane, int order)
    {
        track->entries[size_t(lane)].pickOrder = order;
        track->picks = std::max(track->picks, order + 1);
    }

    RaceTrack* track = nullptr;
    std::vector<Horse*> mine;
};

TEST_F(RaceRunTest, WithoutTheTutorialTheFirstRaceIsRaceFour)
{
    EXPECT_EQ(RaceStats.racesRun, 3);
    ASSERT_TRUE(track->Enter());
    EXPECT_EQ(RaceStats.racesRun, 4);
    EXPECT_EQ(track->state, kTrackBetting);
    EXPECT_GE(track->entrantCount, 2);
    EXPECT_EQ(int(track->creatures.size()), track->entrantCount);
    EXPECT_GE(track->stake, 1);
    for (int i = 0; i < track->entrantCount; i++)
        EXPECT_EQ(track->creatures[size_t(i)]->raceNumber, i + 1);
}

TEST_F(RaceRunTest, FirstRacesRunOnTheFlatStarterTrack)
{
    for (int r : {1, 2})
        for (int cls : {kRaceAny, kRaceWinner, kRaceHopeless})
            EXPECT_EQ(ChooseTrackKind(r, cls, 0, 5), kTrackFirstRaces) << r;
    EXPECT_EQ(ChooseTrackKind(3, kRaceChamp, 9, 5), kTrackMiddle);
    EXPECT_EQ(ChooseTrackKind(3, kRaceHopeless, 9, 5), kTrackSprint);
    EXPECT_EQ(ChooseTrackKind(7, kRaceAny, 9, 5), kTrackStandard) << "odd races keep the standard track";
    // Asked 200 times, because a single random choice would not show that a kind is left out.
    for (int i = 0; i < 200; i++)
        EXPECT_NE(ChooseTrackKind(6, kRaceAny, 8, 5), kTrackJockeys) << "no jockeys before the tutorial ends";
    EXPECT_FLOAT_EQ(TrackLengthOf(kTrackLong, false), 60);
    EXPECT_FLOAT_EQ(TrackLengthOf(kTrackBumps, false), 25);
    EXPECT_FLOAT_EQ(TrackLengthOf(kTrackSprint, true), 100);
}

TEST_F(RaceRunTest, SeededBetRunsFromTheStartToAJudgedFinish)
{
    ASSERT_TRUE(track->Enter());
    ASSERT_EQ(track->state, kTrackBetting);
    const int money = world->money;
    track->PickEntrant(0);
    ASSERT_EQ(track->picks, 1);
    track->PressRace();
    EXPECT_EQ(track->state, kTrackStart);
    // The money was read before the pick, so this covers pick and press together: the stake is
    // taken once.
    EXPECT_EQ(world->money, money - track->stake);
    int frames = 0;
    // Stops as soon as the ticket is judged; the 12000 frames keep a stuck race from hanging the
    // test.
    while (track->TicketOpen() && (track->state == kTrackStart || track->state == kTrackRace) && frames < 12000) {
        track->Update();
        frames++;
    }
    EXPECT_NE(track->ticketWon, track->ticketLost) << "judged after " << frames << " frames";
    EXPECT_GT(track->finishers + (track->ticketLost ? 1 : 0), 0);
    if (track->state == kTrackRace) {
        // A lost ticket runs on until the last runner is in: the player skips the rest.
        track->SkipRace();
        EXPECT_TRUE(track->raceSkipped);
    }
    EXPECT_TRUE(track->state == kTrackWinningTicket || track->state == kTrackSweepNext) << track->state;
    // Places are handed out once each, from 0.
    std::vector<int> places;
    for (const RaceEntry& e : track->entries)
        if (e.finishPlace >= 0)
            places.push_back(e.finishPlace);
    std::sort(places.begin(), places.end());
    // After sorting, a place given twice or left out shows as a mismatch: 0, 1, 1 fails at the
    // third.
    for (size_t i = 0; i < places.size(); i++)
        EXPECT_EQ(places[i], int(i));
}

// The ticket is won at the second crossing, when both picks have their places. The third is
// handled in the same update and must not judge it again.
TEST_F(RaceRunTest, ThreeCrossingsInOneFramePlaceInLaneOrderAndSettleTheTicketOnce)
{
    LineUp(4);
    Pick(0, 0);
    Pick(1, 1);
    // One update with the field still at the start, so the moves below are seen as crossings.
    track->UpdateRace();
    for (int lane = 0; lane < 3; lane++)
        Teleport(lane, 27);
    track->UpdateRace();
    EXPECT_EQ(track->entries[0].finishPlace, 0);
    EXPECT_EQ(track->entries[1].finishPlace, 1);
    EXPECT_EQ(track->entries[2].finishPlace, 2);
    EXPECT_EQ(track->entries[3].finishPlace, -1);
    EXPECT_EQ(track->finishers, 3);
    EXPECT_TRUE(track->ticketWon);
    EXPECT_FALSE(track->ticketLost) << "the third crossing leaves a won ticket alone";
    EXPECT_EQ(track->state, kTrackWinningTicket);
}

// Lane 0 takes first place, which was bet on lane 1, so no later crossing can save the ticket and
// it is lost without waiting for the second.
TEST_F(RaceRunTest, TwoPickTicketWhoseWinPickComesSecondIsLostAtTheFirstCrossing)
{
    LineUp(4);
    Pick(1, 0);
    Pick(0, 1);
    track->UpdateRace();
    Teleport(0, 27);
    track->UpdateRace();
    EXPECT_EQ(track->entries[0].finishPlace, 0);
    EXPECT_TRUE(track->ticketLost);
    EXPECT_EQ(track->state, kTrackRace) << "a lost ticket does not end the race";
}

// Places follow the distance covered: 6, 3 and 1 put lanes 2, 0 and 1 in that order, which matches
// the picks. Places are given out for the two picks, so lane 1 keeps -1.
TEST_F(RaceRunTest, EveryoneStalledSettlesTheTicketByProgressAfter900Frames)
{
    LineUp(3);
    Teleport(0, 3);
    Teleport(1, 1);
    Teleport(2, 6);
    Pick(2, 0);
    Pick(0, 1);
    int frames = 0;
    while (track->state == kTrackRace && frames < 1200) {
        track->Update();
        frames++;
    }
    EXPECT_EQ(track->state, kTrackWinningTicket);
    EXPECT_GE(frames, 900);
    EXPECT_EQ(track->entries[2].finishPlace, 0);
    EXPECT_EQ(track->entries[0].finishPlace, 1);
    EXPECT_EQ(track->entries[1].finishPlace, -1);
}

TEST_F(RaceRunTest, EveryoneStalledLosesATicketWhosePlacesDoNotMatch)
{
    LineUp(3);
    Teleport(0, 3);
    Teleport(1, 1);
    Teleport(2, 6);
    Pick(0, 0);
    int frames = 0;
    // Waits for the flag and not the state, since a lost ticket leaves the race running.
    while (!track->ticketLost && frames < 1200) {
        track->Update();
        frames++;
    }
    EXPECT_TRUE(track->ticketLost);
    EXPECT_GE(frames, 900);
    EXPECT_EQ(track->entries[2].finishPlace, 0);
}

TEST_F(RaceRunTest, TelevisedRaceTimesOutAfterThreeSecondsAUnitOfTheLeader)
{
    LineUp(2);
    track->tvMode = true;
    Teleport(0, 10);
    Teleport(1, 5);
    const int winsBefore = RecordBook::Get(mine[0]->recordIndex)->wins;
    int frames = 0;
    while (track->state == kTrackRace && frames < 6000) {
        // Both keep counting as running: the leader stays at x 10.
        for (RaceEntry& e : track->entries)
            e.bestX = -100;
        // Any ground now beats the best on record, so the stall count does not build up and settle
        // the race first.
        track->Update();
        frames++;
    }
    EXPECT_EQ(track->state, kTrackRaceOver);
    // (3 x leader + 60) x 60 frames: 5400 with the leader at x 10. The runner
    // settles a little from where it was put, so the limit is taken from where it stands.
    const float leader = track->entries[0].progressX;
    EXPECT_NEAR(leader, 10, 4);
    EXPECT_NEAR(float(frames), (3 * leader + 60) * 60, 10);
    EXPECT_EQ(RecordBook::Get(mine[0]->recordIndex)->wins, winsBefore + 1) << "the leader is credited";
}

TEST_F(RaceRunTest, AbandoningAnUnstartedRaceDoesNotCount)
{
    ASSERT_TRUE(track->Enter());
    const int races = RaceStats.racesRun;
    track->AbandonRace();
    EXPECT_EQ(RaceStats.racesRun, races - 1);
    EXPECT_EQ(track->state, kTrackSweepOut);
}

// Written by a lambda without captures, which needs somewhere outside the test to report to. Only
// the address is compared, as the creature is gone by then.
const Horse* deletedCreature = nullptr;

TEST_F(RaceRunTest, ClearRaceReturnsEveryEntrantAndDeletesOnlyOneRaceCreatures)
{
    LineUp(3);
    // Not added to mine: ClearRace deletes it, and TearDown would delete it a second time.
    Horse* temp = Runner();
    // 999 marks a creature made for one race, which ClearRace deletes instead of returning.
    temp->mutations = 999;
    temp->CreatePhysics(track->physicsWorld);
    track->creatures.push_back(temp);
    track->entrantCount = 4;
    track->entries.resize(4);
    auto savedHook = HorseDeletedHook;
    deletedCreature = nullptr;
    HorseDeletedHook = [](const Horse* c) { deletedCreature = c; };
    track->ClearRace();
    HorseDeletedHook = savedHook;
    EXPECT_EQ(deletedCreature, temp);
    EXPECT_TRUE(track->creatures.empty());
    EXPECT_EQ(track->entrantCount, 0);
    EXPECT_EQ(track->physicsWorld, nullptr);
    for (Horse* h : mine) {
        EXPECT_EQ(h->raceNumber, 0);
        EXPECT_FALSE(h->HasPhysics());
    }
}

struct RatingCase {
    int rating, stall, frames;
    float progress;
    int place;
    int expected;
};

// The new rating is the mean of the old one and the pace, 6000 x progress / frames. First row: (30
// + 250) / 2 = 140. For the winner the pace of 250 becomes 312, and (30 + 312) / 2 = 171. Stalls
// scale the old rating instead: 300 becomes 150, 200 or 240. The results stay within 5 and 1000.
TEST(RaceRatingsTest, RatingFollowsPaceAndStalls)
{
    const RatingCase cases[] = {
        {30, 0, 600, 25.001f, 1, 140},    // 25 units in 600 frames: perf 250
        {30, 0, 600, 25.001f, 0, 171},    // the winner's perf x 5/4
        {300, 601, 600, 10, -1, 150},     // stalled above 600 halves
        {300, 361, 600, 10, -1, 200},     // 361..600 two thirds
        {300, 600, 600, 10, -1, 200},
        {300, 200, 600, 10, -1, 240},     // stalled above 180 after a long race
        {300, 0, 360, 25.001f, 0, 300},   // 360 frames or less change nothing
        {8, 700, 600, 10, -1, 5},         // clamped below
        {1000, 0, 361, 100.001f, 0, 1000}, // and above
    };
    for (const RatingCase& c : cases) {
        RaceEntry e;
        e.stallFrames = c.stall;
        e.framesRaced = c.frames;
        e.progressX = c.progress;
        e.finishPlace = c.place;
        EXPECT_EQ(RatedAfterRace(c.rating, e), c.expected) << c.rating << " " << c.stall << " " << c.frames;
    }
}

TEST_F(RaceRunTest, RatingsUpdateTiresRecordedRunnersAndCountsBails)
{
    LineUp(2);
    // 301 stalled frames count as a bail, while lane 1 keeps its entry without any and gets none.
    track->entries[0] = RaceEntry{};
    track->entries[0].stallFrames = 301;
    track->entries[0].framesRaced = 100;
    const int bails = mine[0]->raceBails;
    track->UpdateRatings();
    EXPECT_EQ(mine[0]->raceBails, bails + 1);
    EXPECT_EQ(mine[1]->raceBails, 0);
    EXPECT_EQ(mine[0]->raceRest, 2);
    EXPECT_TRUE(mine[0]->tired);
}

} // namespace

namespace {

TEST_F(RaceRunTest, TelevisedRacesFollowOneAnotherAndCountAsRaces)
{
    track->StartTvRace();
    EXPECT_TRUE(track->tvMode);
    EXPECT_EQ(track->state, kTrackTvWaiting);
    const int first = RaceStats.racesRun;
    for (const RaceEntry& e : track->entries)
        EXPECT_TRUE(e.nameLine1.empty()) << "the television shows no names";
    int frames = 0;
    // No input is given: the race has to run, end and set up its successor on its own.
    while (RaceStats.racesRun == first && frames < 30000) {
        track->Update();
        frames++;
    }
    EXPECT_EQ(RaceStats.racesRun, first + 1) << "after " << frames << " frames";
    EXPECT_TRUE(track->tvMode);
    EXPECT_EQ(track->state, kTrackTvWaiting);
    track->ClearRace();
    EXPECT_TRUE(track->creatures.empty());
}

} // namespace

namespace {

TEST_F(RaceRunTest, DevelopersKeySetsUpTheNextRace)
{
    ASSERT_TRUE(track->Enter());
    const int races = RaceStats.racesRun;
    Settings::debug = true;
    Input::keyPressed[int('n')] = true;
    track->Update();
    Input::keyPressed[int('n')] = false;
    Settings::debug = false;
    EXPECT_EQ(RaceStats.racesRun, races + 1);
    EXPECT_EQ(track->state, kTrackBetting);
}

} // namespace

namespace {

TEST_F(RaceRunTest, DemoRacesRunWithoutTicketsAndAddAOneRaceCreatureFromRaceFive)
{
    Settings::demo = true;
    ASSERT_TRUE(track->Enter());
    Settings::demo = false;
    ASSERT_TRUE(track->demoMode);
    EXPECT_EQ(track->state, kTrackDemoWaiting);
    EXPECT_LE(track->entrantCount, 4) << "demo fields are four at most";
    EXPECT_TRUE(track->temporaries.empty()) << "race 4 has none";
    Input::leftReleased = 1;
    track->Update();
    Input::leftReleased = 0;
    EXPECT_EQ(track->state, kTrackStart);
    int frames = 0;
    while (track->state != kTrackRaceOver && frames < 12000) {
        track->Update();
        frames++;
        // A stuck field is skipped, as a watching player would.
        if (frames == 9000 && track->state == kTrackRace) {
            Input::leftReleased = 1;
            track->Update();
            Input::leftReleased = 0;
            break;
        }
    }
    EXPECT_FALSE(track->ticketWon);
    // After a skip at frame 9000 the race may already be past this state, so the click is sent
    // only when it is needed.
    if (track->state == kTrackRaceOver) {
        Input::leftReleased = 1;
        track->Update();
        Input::leftReleased = 0;
    }
    ASSERT_EQ(track->state, kTrackSweepNext);
    const Horse* deleted = nullptr;
    // The hook's lambda has no captures, so it reaches the local through a static pointer, aimed
    // anew at each run.
    static const Horse** seen;
    seen = &deleted;
    // The sweep takes some frames; the loop ends once the count leaves 4, which means the next
    // race is set up.
    for (int i = 0; i < 80 && RaceStats.racesRun == 4; i++)
        track->Update();
    EXPECT_EQ(RaceStats.racesRun, 5);
    ASSERT_EQ(track->temporaries.size(), 1u) << "one odd creature joins from race 5";
    Horse* odd = track->temporaries[0];
    EXPECT_EQ(odd->mutations, 999);
    auto savedHook = HorseDeletedHook;
    HorseDeletedHook = [](const Horse* c) { *seen = c; };
    track->ClearRace();
    HorseDeletedHook = savedHook;
    EXPECT_TRUE(track->temporaries.empty());
    EXPECT_EQ(deleted, odd) << "cleared with its race, whether or not it found a lane";
}

} // namespace

namespace {

// Race and tutorial stage decide together: race 3 keeps its ticket at a stage where race 2 loses
// it, and race 1 keeps it at stage 1 though not at stage 2.
TEST_F(RaceRunTest, InTheFirstTwoRacesAWinPickStalledTenSecondsLosesTheTicket)
{
    struct Case {
        int race, stage;
        bool lost;
    } cases[] = {{1, 2, true}, {2, 3, true}, {3, 3, false}, {1, 1, false}};
    for (const Case& c : cases) {
        LineUp(3);
        RaceStats.racesRun = c.race;
        track->tutorialStage = c.stage;
        Pick(0, 0);
        track->UpdateRace();
        track->entries[0].stallFrames = 600;
        track->entries[0].bestX = 1000; // it gains no ground
        track->UpdateRace();
        EXPECT_EQ(track->ticketLost, c.lost) << "race " << c.race << " stage " << c.stage;
        track->ClearRace();
        for (Horse* h : mine)
            delete h;
        mine.clear();
    }
}

} // namespace

namespace {

std::vector<std::string> heardSounds;

int Heard(const char* name)
{
    return int(std::count(heardSounds.begin(), heardSounds.end(), std::string(name)));
}

// A race of four where the runner of lane 4 is knocked over by the developer's
// key at the start and lies there, or turns round and runs the wrong way; the
// others are put over the line in the given order (or stand where they are put
// when none cross).
struct HeldDownRace {
    const char* name;
    bool own;                   // the player's horse runs in lane 2 for the purse
    int pick;                   // the bet's win pick (a bet)
    std::vector<int> crossings; // lanes in the order they cross
    bool paid;
    bool turnedRound = false;   // lane 4 turns round instead of falling
};

// Adds to the race fixture a way to knock a runner over, a borrowed paddock for an own entry, and
// a record of the sounds played. The observer, the debug setting and the key are program-wide, so
// TearDown puts them back before the base class clears the race.
class HeldDownRaceTest : public RaceRunTest {
protected:
    void SetUp() override
    {
        RaceRunTest::SetUp();
        heardSounds.clear();
        savedObserver = PlaySoundObserver;
        PlaySoundObserver = [](const std::string& name, int, float) { heardSounds.push_back(name); };
    }
    void TearDown() override
    {
        PlaySoundObserver = savedObserver;
        Settings::debug = false;
        Input::keyPressed[int('k')] = false;
        // The paddock is a local of the test body and is gone by now, so the track must forget it
        // before it is cleared.
        if (track)
            track->paddock = nullptr;
        RaceRunTest::TearDown();
    }
    // The developer's key with the pointer in the lane's band.
    void KnockOver(int lane)
    {
        Settings::debug = true;
        // The lanes share 120 units of height from 32 on; for lane 3 of 4 this gives 32 + 3.5 x 30
        // = 137, the middle of 122 to 152.
        Input::mouseY = 32 + (float(lane) + 0.5f) * 120.0f / float(track->entrantCount);
        Input::keyPressed[int('k')] = true;
        track->Update();
        Input::keyPressed[int('k')] = false;
        Settings::debug = false;
    }
    // Makes the runner already in this lane the player's entry, without Enter. The paddock must
    // outlive the race, as the track keeps its address. The win pick on the lane turns the purse
    // into a ticket like any other.
    void EnterOwn(int lane, Paddock& paddock)
    {
        paddock.entries.assign(1, PaddockEntry{});
        paddock.entries[0].horse = track->creatures[size_t(lane)];
        track->paddock = &paddock;
        track->paddockIndex = 0;
        track->ownEntered = true;
        track->ownSlot = lane;
        track->entries[size_t(lane)].ownHorse = true;
        Pick(lane, 0);
    }

    void (*savedObserver)(const std::string&, int, float) = nullptr;
};

// Each race must reach the sweep to the next one although lane 4 never finishes. A paid ticket
// gets there through the winning ticket; a lost one once the runners still out have stalled for
// 900 frames.
TEST_F(HeldDownRaceTest, ARaceWithARunnerDownForGoodMovesOnWithItsPayouts)
{
    const HeldDownRace races[] = {
        {"lost ticket", false, 0, {1, 0, 2}, false},
        {"own entry placed 2nd", true, -1, {0, 1, 2}, false},
        {"own entry placed 3rd", true, -1, {2, 0, 1}, false},
        {"own entry wins", true, -1, {1, 0, 2}, true},
        {"winning ticket", false, 2, {2, 1, 0}, true},
        {"nobody over the line, pick in front", false, 0, {}, true},
        {"nobody over the line, pick behind", false, 1, {}, false},
        {"lost ticket, a runner turned round", false, 0, {1, 0, 2}, false, true},
    };
    const int held = 3;
    for (const HeldDownRace& r : races) {
        SCOPED_TRACE(r.name);
        LineUp(4);
        RaceStats.racesRun = 5;
        Paddock paddock;
        track->ownEntered = track->lastBetWon = false;
        track->paddockIndex = -1;
        if (r.own)
            EnterOwn(1, paddock);
        else
            Pick(r.pick, 0);
        track->payout = r.own ? 500 : 40;
        world->money = 100;
        const int ownWins = track->ownWins;
        heardSounds.clear();
        // Nobody crosses: the field stands spread out, lane 1 in front.
        const float standing[4] = {6, 3, 1, 0};
        // Runs only for a race without crossings. Lane 0 at 6 leads, so a pick on it wins and one
        // on lane 1 at 3 loses.
        for (int lane = 0; lane < 3 && r.crossings.empty(); lane++)
            Teleport(lane, standing[lane]);
        Horse* down = track->creatures[size_t(held)];
        if (r.turnedRound)
            track->TurnAround(held);
        else
            KnockOver(held);
        DeveloperLogSwitch log(true);
        int frames = 1, lastCross = 0, settled = -1;
        for (; track->state != kTrackSweepNext && frames < 4000; frames++) {
            // The first crossing comes at frame 30, the second at 60, the third at 90: at frame
            // 60, 60 / 30 - 1 = 1.
            const int k = frames / 30 - 1;
            if (frames % 30 == 0 && k >= 0 && k < int(r.crossings.size()) && track->state == kTrackRace) {
                Teleport(r.crossings[size_t(k)], 27);
                lastCross = frames;
            }
            // Noted before this frame's Update, so it is the frame after the one that closed the
            // ticket.
            if (settled < 0 && !track->TicketOpen())
                settled = frames;
            track->Update();
        }
        const std::string logged = log.Finish();
        ASSERT_EQ(track->state, kTrackSweepNext) << "after " << frames << " frames";
        // Counted from the later of the last crossing and the settling, so a race decided by
        // stalls has its time too.
        EXPECT_LE(frames - std::max(lastCross, settled), 900);
        if (r.turnedRound)
            EXPECT_TRUE(down->facingLeft) << "the runner still runs the wrong way";
        else
            EXPECT_LT(std::cos(down->limbs[0].body->GetAngle()), 0) << "the knocked runner lies on its back";
        // Whether it lies down or runs the wrong way, the log calls it stuck.
        EXPECT_EQ(logged.find("moves on, ") != std::string::npos &&
                      logged.find("over the line and the rest stuck") != std::string::npos,
                  !r.paid)
            << logged.substr(0, 2000);
        EXPECT_EQ(track->entries[size_t(held)].finishPlace, -1);
        EXPECT_EQ(track->ticketWon, r.paid);
        EXPECT_EQ(track->ticketLost, !r.paid);
        EXPECT_EQ(world->money, r.paid ? 100 + track->payout : 100);
        EXPECT_EQ(Heard("LoseRace"), r.paid ? 0 : 1) << "one loss sound";
        if (!r.paid) {
            EXPECT_TRUE(track->raceSkipped) << "moved on as a skip";
            EXPECT_GE(track->entries[size_t(held)].stallFrames, 900) << "not before the fallen one stalled 900 frames";
        }
        if (r.own) {
            EXPECT_EQ(paddock.entries[0].won != 0, r.paid);
            EXPECT_EQ(track->ownWins, ownWins + (r.paid ? 1 : 0));
        } else {
            EXPECT_EQ(track->lastBetWon, r.paid);
        }
        // This race's paddock ends with the loop body, so the pointer is dropped first.
        track->paddock = nullptr;
        track->ClearRace();
        for (Horse* h : mine)
            delete h;
        mine.clear();
    }
}

TEST_F(HeldDownRaceTest, ALostTicketRunsOnWhileARunnerIsStillGoing)
{
    LineUp(4);
    Pick(0, 0);
    KnockOver(3);
    Teleport(1, 27);
    for (int f = 0; f < 1500 && track->state == kTrackRace; f++) {
        track->entries[2].bestX = -100; // lane 3 keeps gaining ground
        track->Update();
    }
    EXPECT_TRUE(track->ticketLost);
    EXPECT_EQ(track->state, kTrackRace) << "the race waits for the runner still going";
    EXPECT_GE(track->entries[3].stallFrames, 900);
    EXPECT_FALSE(track->raceSkipped);
}

} // namespace
