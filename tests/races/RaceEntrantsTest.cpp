// The player's paddock entries at the race track: the lane they run in, the class
// they run in, what abandoning their race gives back, and being sent back broke.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Random.h"
#include "races/Paddock.h"
#include "races/RaceTrack.h"
#include "world/SaveGame.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Holds at most one player's horse per test. Entry allocates it, the paddock entry and the track
// only borrow the pointer, and TearDown deletes it, so a second Entry in one test would lose the
// first horse.
class RaceEntrantsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Settings::tut = false;
        SetRandomSeed(77);
        Build();
        track = dynamic_cast<RaceTrack*>(world->locations[kPlaceRaceTrack]);
        ASSERT_NE(track, nullptr);
        // The paddock from Build is freed and its slot refilled, so that the test holds a typed
        // pointer to the very object that the track marks as raced or won.
        delete world->locations[kPlacePaddock];
        paddock = new Paddock();
        world->locations[kPlacePaddock] = paddock;
        world->money = 300;
    }
    void TearDown() override
    {
        // The track lets go of its field while the horse is still alive, because creatures may
        // hold own; the paddock's entries are emptied before the delete for the same reason.
        if (track)
            track->ClearRace();
        paddock->entries.clear();
        delete own;
        WorldTest::TearDown();
    }
    Horse* Entry(int wins, bool champion)
    {
        own = new Horse;
        own->InitFromPopulation("fest horse", 3, -1);
        own->age = 3;
        own->lifespan = std::max(own->lifespan, 20);
        own->hungry = own->tired = false;
        own->playerOwned = true;
        own->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        RecordBook::Get(own->recordIndex)->wins = wins;
        RecordBook::Get(own->recordIndex)->races = wins;
        PaddockEntry e;
        e.horse = own;
        e.championEntry = champion ? 1 : 0;
        paddock->entries.push_back(e);
        return own;
    }

    RaceTrack* track = nullptr;
    Paddock* paddock = nullptr;
    Horse* own = nullptr;
};

TEST_F(RaceEntrantsTest, OwnHorseRunsInTheMiddleLaneAsTheTicketsOnlyPick)
{
    Entry(0, false);
    ASSERT_TRUE(track->Enter());
    ASSERT_TRUE(track->ownEntered);
    EXPECT_EQ(track->state, kTrackOwnEntry);
    // Integer division puts it at index 2 in a field of four and at index 1 in a field of two or
    // three.
    EXPECT_EQ(track->ownSlot, track->entrantCount / 2);
    ASSERT_LT(track->ownSlot, int(track->creatures.size()));
    EXPECT_EQ(track->creatures[size_t(track->ownSlot)], own);
    EXPECT_EQ(track->entries[size_t(track->ownSlot)].pickOrder, 0);
    EXPECT_EQ(track->picks, 1);
    EXPECT_EQ(track->payout, 500);
    EXPECT_EQ(paddock->entries[0].raced, 1);
    EXPECT_LE(track->entrantCount, 4);
    EXPECT_EQ(track->paddockIndex, 0);
}

// The entry is not passed over: it gets its lane and uses up its turn just as a fitting horse
// does.
TEST_F(RaceEntrantsTest, OwnHorseThatFitsNoClassRunsInTheLastResortClass)
{
    Entry(3, false); // three wins: no class but the champions' takes it
    ASSERT_TRUE(track->Enter());
    EXPECT_TRUE(track->ownEntered);
    EXPECT_EQ(track->raceClass, kRaceApoc);
    EXPECT_EQ(paddock->entries[0].raced, 1) << "it counts as having raced";
    EXPECT_EQ(track->paddockIndex, 0);
    EXPECT_EQ(track->creatures[size_t(track->entrantCount / 2)], own);
}

TEST_F(RaceEntrantsTest, AbandoningAnOwnEntryBeforeTheStartGivesTheEntryBack)
{
    Entry(0, false);
    ASSERT_TRUE(track->Enter());
    ASSERT_EQ(paddock->entries[0].raced, 1);
    // Read after Enter has counted the race, so one less is the count from before it was set up.
    const int races = RaceStats.racesRun;
    track->AbandonRace();
    EXPECT_EQ(paddock->entries[0].raced, 0) << "unraced, so the paddock refunds its fee";
    EXPECT_EQ(track->paddockIndex, -1) << "the same entry is next again";
    EXPECT_EQ(RaceStats.racesRun, races - 1);
    EXPECT_EQ(track->state, kTrackSweepOut);
}

TEST_F(RaceEntrantsTest, BrokeAfterTheLastEntrySendsThePlayerToTheDungJob)
{
    ASSERT_TRUE(track->Enter());
    track->betLevel = 2;
    // Emptied after Enter, which still sees the 300 from SetUp; with no paddock entry made,
    // nothing is left that could bring in a purse.
    world->money = 0;
    // Cleared so that the last check can pass only through what follows.
    game.pending = nullptr;
    track->SetState(kTrackSweepNext);
    track->AfterRace();
    EXPECT_EQ(track->betLevel, 1);
    EXPECT_EQ(track->minBet, 5);
    EXPECT_EQ(track->maxBet, 100);
    EXPECT_EQ(paddock->state, kToPaddockBroke);
    EXPECT_EQ(game.pending, paddock);
}

TEST_F(RaceEntrantsTest, EntrantsAreReturnedBeforeTheStablesLiveANight)
{
    ASSERT_TRUE(track->Enter());
    // A copy, because SetupRace refills creatures.
    std::vector<Horse*> lent = track->creatures;
    ASSERT_FALSE(lent.empty());
    // A set-up without the sweep in between (a second Enter) hands the field back first.
    track->SetupRace();
    for (Horse* h : lent) {
        bool again = std::find(track->creatures.begin(), track->creatures.end(), h) != track->creatures.end();
        // A horse drawn into the new field rightly carries a new number, so it is left out of the
        // check.
        if (!again) {
            EXPECT_EQ(h->raceNumber, 0);
        }
    }
}

TEST_F(RaceEntrantsTest, FirstWinOfTheLastEntrySendsThePlayerBackToThePaddock)
{
    Entry(0, false);
    ASSERT_TRUE(track->Enter());
    ASSERT_TRUE(track->ownEntered);
    track->SetState(kTrackWinningTicket);
    // Placed just before the frame that pays the purse, so the single Update below reaches it.
    track->stateFrames = 614;
    const int money = world->money;
    game.pending = nullptr;
    track->Update();
    EXPECT_EQ(world->money, money + 500) << "the own entry's purse";
    EXPECT_EQ(paddock->entries[0].won, 1);
    EXPECT_EQ(track->ownWins, 1);
    track->SetState(kTrackSweepNext);
    // One Update from here ends the sweep and chooses where the player goes.
    track->stateFrames = 15;
    track->Update();
    EXPECT_EQ(paddock->state, kToPaddockAfterRaces);
    EXPECT_EQ(game.pending, paddock);
    EXPECT_TRUE(track->creatures.empty()) << "the field is handed back first";
}

TEST_F(RaceEntrantsTest, SavingAtTheTrackSettlesThePaddocksEntriesOnce)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_track_save_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // saveDir is shared by the whole program, so it is put back at the end.
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    Entry(0, false); // entered, not raced: its fee comes back
    world->currentLocation = kPlaceRaceTrack;
    const int money = world->money;
    SaveGame(world, 1);
    EXPECT_EQ(world->money, money + kPaddockCorralFee);
    EXPECT_TRUE(paddock->entries.empty()) << "settled entries are not settled again";
    SaveGame(world, 1);
    EXPECT_EQ(world->money, money + kPaddockCorralFee);
    world->currentLocation = -1;
    App::saveDir = savedDir;
    fs::remove_all(folder);
}

} // namespace
