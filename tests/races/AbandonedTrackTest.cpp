/*
 * Drives the old race track through its public entry points: runners are added to the trailer
 * area, dropped at the gate, and the buttons are clicked with simulated mouse input. A race then
 * goes from waiting through the truck leaving, the start and the race itself, and after a restart
 * through the camera's way back to waiting. The tests tick the track until the expected state
 * appears and then look at the runners, the entries and the trailer. Every waiting loop has an
 * upper bound, so a stuck state fails a check instead of hanging.
 */
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "races/AbandonedTrack.h"
#include "world/Trailer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class AbandonedTrackTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Seeded before the world is built, so the world and the horses come out the same on every
        // run.
        SetRandomSeed(777);
        Build();
        track = std::make_unique<AbandonedTrack>();
        ASSERT_TRUE(track->Enter());
        // Set by hand so that a test can act at once instead of waiting for the truck.
        track->truckScroll = 0;
        track->truckState = kTruckIdle;
    }
    void TearDown() override
    {
        // TearDown also runs after a SetUp that failed early, when there may be no track. The
        // track goes before the base fixture takes the world down.
        if (track)
            track->DestroyPhysics();
        track.reset();
        // The mouse state is global; a button left down would reach the next test.
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        WorldTest::TearDown();
    }
    // A fit racer of the player's standing in the trailer area.
    Horse* AddRunner(float y = 9)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("horse", 3, -1);
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        h->playerOwned = true;
        // The gate refuses a hungry creature, so a runner starts with neither need.
        h->hungry = h->tired = false;
        h->traits = 0;
        h->PlaceAt(15, y);
        // The place the track sends the creature back to after a race or a refused spot.
        h->restPoint = h->GetTorsoBase();
        track->creatures.push_back(h);
        track->AddCreaturePhysics(h);
        return h;
    }
    // Dropped with its torso base at x.
    bool DropAt(Horse* h, float x, int spot)
    {
        // The feet stay at their height, so a drop changes x but not the depth the creature runs
        // at.
        const float floor = h->GetBottomY();
        h->PlaceAt(x, floor);
        track->AddCreaturePhysics(h);
        const bool accepted = track->OnCreatureDropped(track->IndexOfCreature(h), spot);
        // The drop may have moved the creature, for example onto the gate line, so its physics
        // body is made again where it now stands.
        track->AddCreaturePhysics(h);
        return accepted;
    }
    // Press and release take one tick each. A failed ASSERT leaves only this function; the test
    // that called it goes on.
    void Click(int button)
    {
        const Button* b = track->FindButton(button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->visible);
        Input::mouseX = b->x + b->w / 2;
        Input::mouseY = b->y + b->h / 2;
        Input::leftDown = Input::leftPressed = 1;
        track->Tick();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        track->Tick();
        Input::leftReleased = 0;
    }

    std::unique_ptr<AbandonedTrack> track;
};

TEST_F(AbandonedTrackTest, LengthSignCycles)
{
    // The sign starts at 25 and goes 37, 60, 12, 25 and round again. The finish lies 9.5 beyond
    // the length, so 25 gives 34.5.
    const float lengths[] = {37, 60, 12, 25, 37};
    EXPECT_EQ(track->trackLength, 25);
    EXPECT_FLOAT_EQ(track->finishX, 34.5f);
    for (float length : lengths) {
        Click(AbandonedTrack::kLengthButton);
        EXPECT_EQ(track->trackLength, length);
        EXPECT_FLOAT_EQ(track->finishX, length + 9.5f);
    }
}

TEST_F(AbandonedTrackTest, GateTakesFitCreaturesAndNumbersThem)
{
    Horse* a = AddRunner();
    Horse* b = AddRunner();
    ASSERT_TRUE(DropAt(a, 5, -1));
    // The root stands on the gate line, the body behind it.
    EXPECT_LT(a->GetTorsoBase().x, kOldTrackGateX);
    EXPECT_GT(a->GetTorsoBase().x, kOldTrackGateX - 2);
    EXPECT_FALSE(a->facingLeft);
    EXPECT_EQ(a->raceNumber, 1);
    EXPECT_EQ(a->raceClothColour, 0);
    EXPECT_TRUE(track->musicStarted);
    // Dropped at the gate again it keeps its number.
    ASSERT_TRUE(DropAt(a, 4, -1));
    EXPECT_EQ(a->raceNumber, 1);

    b->hungry = true;
    EXPECT_FALSE(DropAt(b, 5, -1));
    EXPECT_EQ(b->raceNumber, 0);

    // Dropped right of the gate outside the trailer: back where it stood, no number.
    ASSERT_TRUE(DropAt(a, 13, -1));
    EXPECT_NEAR(a->GetTorsoBase().x, a->restPoint.x, 0.01f);
    EXPECT_EQ(a->raceNumber, 0);
    EXPECT_EQ(a->raceClothColour, -1);

    // Numbers wrap after 16.
    track->nextRaceNumber = 16;
    ASSERT_TRUE(DropAt(a, 5, -1));
    EXPECT_EQ(a->raceNumber, 16);
    EXPECT_EQ(track->nextRaceNumber, 1);
}

TEST_F(AbandonedTrackTest, NamesAtTheGateStandOnTheirStripsClearOfEachOther)
{
    // Two runners dropped at one depth, a third a strip deeper, one left behind.
    Horse* a = AddRunner(9);
    Horse* b = AddRunner(9);
    Horse* c = AddRunner(9.25f);
    // Left in the trailer area: it has an entry in NameRows too, but that is not compared.
    AddRunner(10);
    for (Horse* h : {a, b, c})
        ASSERT_TRUE(DropAt(h, 5, -1));
    constexpr float kLine = 10;
    const std::vector<float> rows = track->NameRows(kLine);
    float top = 1e9f;
    std::vector<float> named;
    for (Horse* h : {a, b, c}) {
        // Each stands on the strip under its feet.
        EXPECT_NEAR(track->FloorStripY(h->collisionGroup), h->GetBottomY(), 0.3f);
        // From world to screen: one unit above the strip, less the camera, at 16 pixels a unit.
        top = std::min(top, (track->FloorStripY(h->collisionGroup) - 1 - track->camera.y) * 16);
        named.push_back(rows[size_t(track->IndexOfCreature(h))]);
    }
    // Sorted because the order in which the names are moved apart is not fixed here, only their
    // spacing.
    std::sort(named.begin(), named.end());
    // The highest name one unit above its strip, the others a line apart at least.
    EXPECT_FLOAT_EQ(named[0], top);
    EXPECT_GE(named[1] - named[0], kLine);
    EXPECT_GE(named[2] - named[1], kLine);
}

TEST_F(AbandonedTrackTest, RaceNeedsSomeoneAtTheGate)
{
    AddRunner();
    Click(AbandonedTrack::kRaceButton);
    EXPECT_EQ(track->state, kOldTrackWaiting);
}

TEST_F(AbandonedTrackTest, RunnersRaceToTheFinishAndComeBackOnRestart)
{
    // Runners at different depths run on different floor strips.
    Horse* a = AddRunner(6.5f);
    Horse* b = AddRunner(9.5f);
    Horse* stay = AddRunner(10);
    ASSERT_TRUE(DropAt(a, 5, -1));
    ASSERT_TRUE(DropAt(b, 5, -1));
    ASSERT_EQ(track->trackLength, 25);
    Click(AbandonedTrack::kRaceButton);
    ASSERT_EQ(track->state, kOldTrackTruckLeaving);
    for (int f = 0; f < 200 && track->state == kOldTrackTruckLeaving; ++f)
        track->Tick();
    ASSERT_EQ(track->state, kOldTrackStart);
    // The creature left in the trailer area went with the truck.
    EXPECT_EQ(track->IndexOfCreature(stay), -1);
    // The trailer holds it while the race runs, so the track's list contains runners only.
    ASSERT_EQ(Trailer::instance->creatures.size(), 1u);
    EXPECT_EQ(Trailer::instance->creatures[0], stay);
    ASSERT_EQ(track->entries.size(), 2u);

    for (int f = 0; f < 200 && track->state == kOldTrackStart; ++f)
        track->Tick();
    ASSERT_EQ(track->state, kOldTrackRace);
    for (int f = 0; f < 60 * 60 && track->finishers < 2; ++f)
        track->Tick();
    EXPECT_EQ(track->finishers, 2);
    int places = 0;
    // Each place sets one bit, so first and second give 1 + 2 = 3. Two firsts would give 2, and a
    // runner without a place adds nothing.
    for (const AbandonedTrackEntry& e : track->entries)
        places += e.finishPlace >= 0 ? 1 << e.finishPlace : 0;
    EXPECT_EQ(places, 3); // one first, one second
    EXPECT_GT(track->camera.x, 0);

    Click(AbandonedTrack::kRestartButton);
    ASSERT_EQ(track->state, kOldTrackCameraBack);
    for (int f = 0; f < 2000 && track->state != kOldTrackWaiting; ++f)
        track->Tick();
    ASSERT_EQ(track->state, kOldTrackWaiting);
    EXPECT_EQ(track->camera.x, 0);
    // It left the list with the truck and was added again on its return, so it now comes after
    // both runners.
    EXPECT_EQ(track->IndexOfCreature(stay), int(track->creatures.size()) - 1);
    for (Horse* h : {a, b}) {
        EXPECT_EQ(h->raceNumber, 0);
        EXPECT_TRUE(h->HasPhysics());
        EXPECT_NEAR(h->GetTorsoBase().x, h->restPoint.x, 0.5f);
    }
}

TEST_F(AbandonedTrackTest, RestartPutsEveryRunnerInTheTrailerAsAReloadWould)
{
    // On the shortest track the finish lies inside the trailer's area, at the
    // runners' depth; one runner's place lies outside that area.
    Horse* a = AddRunner(9);
    Horse* b = AddRunner(10);
    // A resting place outside the trailer's area, which the restart has to replace with one inside
    // it.
    b->restPoint = b2Vec2(30, 9);
    ASSERT_TRUE(DropAt(a, 5, -1));
    ASSERT_TRUE(DropAt(b, 5, -1));
    // Three clicks go from 25 over 37 and 60 to 12.
    for (int i = 0; i < 3; ++i)
        Click(AbandonedTrack::kLengthButton);
    ASSERT_EQ(track->trackLength, 12);
    Click(AbandonedTrack::kRaceButton);
    for (int f = 0; f < 60 * 60 && track->finishers < 2; ++f)
        track->Tick();
    ASSERT_EQ(track->finishers, 2);
    // Checks the set-up rather than the track: if neither runner stopped in that area, the rest of
    // the test would prove nothing.
    ASSERT_TRUE(track->InTrailerArea(a->GetTorsoBase()) || track->InTrailerArea(b->GetTorsoBase()))
        << "no runner stopped inside the trailer's area: the case is not shown";

    Click(AbandonedTrack::kRestartButton);
    for (int f = 0; f < 2000 && track->state != kOldTrackWaiting; ++f)
        track->Tick();
    ASSERT_EQ(track->state, kOldTrackWaiting);
    // Three more seconds at 60 ticks each, so a runner that is pushed or walks away after the
    // restart is noticed.
    for (int f = 0; f < 180; ++f)
        track->Tick();
    for (Horse* h : {a, b}) {
        EXPECT_TRUE(track->InTrailerArea(h->restPoint));
        EXPECT_NEAR(h->GetTorsoBase().x, h->restPoint.x, 0.5f);
        EXPECT_TRUE(track->InTrailerArea(h->GetTorsoBase()));
    }
}

} // namespace
