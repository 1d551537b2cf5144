// Leaving the race track by truck in the middle of the betting: the track's
// world goes, and with it every body in it, also those of the creatures the
// track keeps outside its entrants (the bookie in his booth, the jockeys lent
// by the club). The saloon's TV race later clears the track's race and must
// find none of them in a freed world.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "engine/Random.h"
#include "places/JockeyClub.h"
#include "places/Saloon.h"
#include "races/RaceTrack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TrackLeftByTruck : public WorldTest {
protected:
    void TearDown() override
    {
        Settings::test = "";
        WorldTest::TearDown();
    }
    // A place of the kind in its slot, for the test island has neither.
    template <class Place>
    Place* PutPlace(int slot)
    {
        auto* place = new Place;
        place->locationId = slot;
        delete world->locations[slot];
        world->locations[slot] = place;
        place->Populate();
        return place;
    }
};

TEST_F(TrackLeftByTruck, NoCreatureOfTheTrackKeepsABodyInItsFreedWorld)
{
    for (const std::string test : {"", "Jockeys"}) {
        SCOPED_TRACE(test.empty() ? "a plain race" : "a jockeys' race");
        Settings::tut = true;
        Settings::test = test;
        SetRandomSeed(99);
        Build();
        PutPlace<JockeyClub>(kPlaceJockeyClub);
        Saloon* saloon = PutPlace<Saloon>(kPlaceSaloon);
        auto* track = dynamic_cast<RaceTrack*>(world->locations[kPlaceRaceTrack]);
        ASSERT_NE(track, nullptr);
        world->money = 50;

        ASSERT_TRUE(track->Enter());
        track->SetState(kTrackBetting);
        ASSERT_EQ(track->entrantCount, 4);
        Horse* bookie = track->bookie;
        ASSERT_NE(bookie, nullptr);
        ASSERT_TRUE(bookie->HasPhysics()) << "the bookie stands in his booth";
        const std::vector<Horse*> riders = track->riders;
        if (!test.empty()) {
            ASSERT_EQ(riders.size(), 5u);
            ASSERT_TRUE(riders[0]->HasPhysics()) << "a jockey sits on the first entrant";
        }
        for (int frame = 0; frame < 90; ++frame)
            track->Update();

        track->LeaveByTruck();
        ASSERT_EQ(track->physicsWorld, nullptr);
        EXPECT_FALSE(bookie->HasPhysics());
        for (const Horse* j : riders)
            EXPECT_FALSE(j->HasPhysics());
        for (const Horse* c : track->creatures)
            EXPECT_FALSE(c->HasPhysics());

        // Back on the island, the saloon's TV clears the track's race for its own.
        ASSERT_TRUE(saloon->Enter());
        EXPECT_NE(track->physicsWorld, nullptr);
        EXPECT_FALSE(bookie->HasPhysics()) << "the TV race has no bookie";
        saloon->DestroyPhysics();
        track->ClearRace();
    }
}

} // namespace
