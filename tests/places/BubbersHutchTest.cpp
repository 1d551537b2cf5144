// Bubber's hutch: the descent search on hand-made pedigrees, the reward paid
// once, founders coming home, and the record.
#include "SidePlaceFixture.h"

#include "engine/ByteStream.h"
#include "places/BubbersHutch.h"
#include "places/SidePlaceRecords.h"
#include "world/SaveCheck.h"

#include <algorithm>

namespace {

// Builds pedigrees and populated hutches, then checks what the hutch decides from them. The search
// tests fill the record book by hand, with -1 for a parent that is not there, and question
// DescendsFromFounders directly. The hutch tests drop or grab creatures and read back money,
// ownership and speech. Said also empties what it returns, so a bare call before a step discards
// earlier lines.
int Record(const char* name, int parentA = -1, int parentB = -1)
{
    const int index = RecordBook::Add(false, 0, -1, parentA, parentB);
    RecordBook::SetName(index, name);
    return index;
}

const std::string kFounders[kHutchFounders] = {"Bubber", "Ringo", "Thumper", "Clover"};

// Sets up only the record book. It starts empty, so the first record a test adds has index 0,
// which the inbreeding test relies on to rename its oldest ancestor.
class DescentSearch : public ::testing::Test {
protected:
    void SetUp() override { RecordBook::Clear(); }
    void TearDown() override { RecordBook::Clear(); }
};

TEST_F(DescentSearch, FollowsAncestorsByName)
{
    const int ringo = Record("Ringo");
    const int wild = Record("Dusty");
    const int wildMate = Record("Sage");
    const int child = Record("Kit", ringo, wild);
    const int grandchild = Record("Hops", child, wildMate);
    const int stranger = Record("Pebble", wild, wildMate);
    const int ringoTwin = Record("Ringo", wild, wildMate); // a namesake counts as the founder
    const int nephew = Record("Spud", ringoTwin, -1);
    const int bubberKid = Record("Bub Jr", Record("Bubber"), -1);
    const int lonely = Record("Thumper"); // a founder's name on the creature itself
    struct Case {
        int record;
        bool descendant;
    };
    // Only ancestors count, not the creature itself: Hops reaches Ringo through Kit, while Ringo
    // and Thumper carry founders' names but have no parents. The indexes -1 and 9999 lie outside
    // the book of eleven records and must simply answer false.
    const Case cases[] = {
        {grandchild, true}, {child, true},   {stranger, false}, {nephew, true},
        {bubberKid, true},  {lonely, false}, {ringo, false},    {-1, false},
        {9999, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DescendsFromFounders(c.record, kFounders), c.descendant) << c.record;
}

TEST_F(DescentSearch, InbredAndDamagedPedigreesEnd)
{
    // Generations of siblings mated together: every ancestor is reached along many paths.
    int a = Record("Adam"), b = Record("Eve");
    // Each generation doubles the upward paths, so 40 of them give 2^40 paths through only 82
    // records. A search that walked every path would not finish in reasonable time.
    for (int generation = 0; generation < 40; ++generation) {
        const int c = Record("Sib", a, b);
        const int d = Record("Sib", a, b);
        a = c;
        b = d;
    }
    EXPECT_FALSE(DescendsFromFounders(a, kFounders));
    RecordBook::Get(0)->name = "Clover"; // the first ancestor of them all
    EXPECT_TRUE(DescendsFromFounders(a, kFounders));

    // A damaged save: parents in a loop, out of the book, negative.
    const int x = Record("Loop");
    // Once Loop's parent is set to Lap below, the two are each other's ancestors. 123456 is past
    // the end of the book, and -9 is a negative index other than the usual -1.
    const int y = Record("Lap", x, 123456);
    RecordBook::Get(x)->parentA = y;
    RecordBook::Get(x)->parentB = -9;
    const int child = Record("Tail", x, y);
    EXPECT_FALSE(DescendsFromFounders(child, kFounders));
    // Lap lies inside the loop, so a founder there must be found in spite of the bad parents
    // beside it.
    RecordBook::Get(y)->name = "Ringo";
    EXPECT_TRUE(DescendsFromFounders(child, kFounders));
    // A record that is its own parent.
    const int self = Record("Ouroboros");
    RecordBook::Get(self)->parentA = self;
    EXPECT_FALSE(DescendsFromFounders(self, kFounders));
}

class BubbersHutchTest : public SidePlaceTest {
protected:
    // Returns the hutch with a visit begun and the truck put straight into its idle state. Entry
    // is checked with EXPECT because gtest's ASSERT returns without a value and cannot be used in
    // a function that returns a pointer.
    BubbersHutch* Hutch()
    {
        BubbersHutch* hutch = InSlot<BubbersHutch>(kPlaceHutch);
        hutch->Populate();
        hutch->DestroyPhysics();
        EXPECT_TRUE(hutch->Enter());
        hutch->truckState = kTruckIdle;
        return hutch;
    }
    // A player's creature whose first parent is the given record.
    Horse* Candidate(BubbersHutch& hutch, int parent, int wins)
    {
        Horse* c = AddCreature(hutch, "horse", 15, 9, true);
        // Parent and wins go into the creature's record, not the Horse, since the hutch judges
        // both from the book.
        RecordBook::Get(c->recordIndex)->parentA = parent;
        RecordBook::Get(c->recordIndex)->wins = wins;
        return c;
    }
};

TEST_F(BubbersHutchTest, ThreeNamedRabbitsAndTheirList)
{
    BubbersHutch* hutch = Hutch();
    ASSERT_EQ(hutch->creatures.size(), 4u);
    EXPECT_EQ(hutch->founderNames[0], "Bubber");
    for (int i = 1; i < kHutchFounders; ++i) {
        EXPECT_FALSE(hutch->founderNames[i].empty());
        EXPECT_EQ(hutch->founderNames[i], CreatureName(hutch->creatures[size_t(i)]));
    }
    // Only the three rabbits are listed; Bubber's name is among the founders but is left out here.
    const std::string expected = std::string(CreatureDisplayName(hutch->creatures[1])) + ", " +
                                 CreatureDisplayName(hutch->creatures[2]) + ", or " +
                                 CreatureDisplayName(hutch->creatures[3]);
    EXPECT_EQ(hutch->founderList, expected);
}

TEST_F(BubbersHutchTest, TheRabbitsStandWholeInsideTheRunsFence)
{
    BubbersHutch* hutch = Hutch();
    const Spot& run = hutch->spots[BubbersHutch::kRun];
    // Visit 0 uses the entry Hutch() already made; the other 19 enter again, so a placement that
    // is right only the first time is caught.
    for (int visit = 0; visit < 20; ++visit) {
        if (visit > 0) {
            hutch->DestroyPhysics();
            ASSERT_TRUE(hutch->Enter());
        }
        for (Horse* c : hutch->creatures) {
            if (c == hutch->npc)
                continue;
            // The span of the body's physics shapes as the visit begins.
            float left = 1e9f, right = -1e9f;
            // A limb without a body is skipped. The limits start inverted, so a rabbit with no
            // shapes at all fails the ASSERT_LT below instead of passing both fence checks by
            // default.
            for (const Limb& limb : c->limbs)
                for (const b2Fixture* f = limb.body ? limb.body->GetFixtureList() : nullptr; f; f = f->GetNext()) {
                    b2AABB box;
                    f->GetShape()->ComputeAABB(&box, limb.body->GetTransform(), 0);
                    left = std::min(left, box.lowerBound.x);
                    right = std::max(right, box.upperBound.x);
                }
            ASSERT_LT(left, right) << "a rabbit without a body";
            EXPECT_GE(left, run.x) << "visit " << visit << ": a rabbit across the run's left fence";
            EXPECT_LE(right, run.x + run.w) << "visit " << visit << ": a rabbit across the run's right fence";
        }
    }
}

TEST_F(BubbersHutchTest, AWinningGrandchildIsPaidOnce)
{
    BubbersHutch* hutch = Hutch();
    world->money = 0;
    Horse* rabbit = hutch->creatures[1];
    const int wild = RecordBook::Add(true, 0, -1, -1, -1);
    // A record with no creature: the middle generation that makes the candidates the rabbit's
    // grandchildren.
    const int child = RecordBook::Add(true, 0, -1, rabbit->recordIndex, wild);

    Horse* slow = Candidate(*hutch, child, 0);
    Said(*hutch);
    EXPECT_TRUE(hutch->OnCreatureDropped(hutch->IndexOfCreature(slow), BubbersHutch::kRun));
    EXPECT_EQ(Said(*hutch), std::string(CreatureDisplayName(slow)) + " hasn't won a race | I want a winner");
    EXPECT_FALSE(hutch->questDone);

    Horse* winner = Candidate(*hutch, child, 1);
    hutch->OnCreatureDropped(hutch->IndexOfCreature(winner), BubbersHutch::kRun);
    EXPECT_TRUE(hutch->questDone);
    EXPECT_EQ(world->money, kHutchReward);
    EXPECT_FALSE(winner->playerOwned) << "the winner stays with Bubber";
    EXPECT_EQ(hutch->winnerRecord, winner->recordIndex);
    EXPECT_EQ(Said(*hutch), "Wow you did it! Here's your reward");

    // With 3 wins and the same descent this horse qualifies too, so only the finished quest can
    // hold back a second reward.
    Horse* another = Candidate(*hutch, child, 3);
    hutch->OnCreatureDropped(hutch->IndexOfCreature(another), BubbersHutch::kRun);
    EXPECT_EQ(world->money, kHutchReward) << "paid once";
    EXPECT_TRUE(another->playerOwned);
}

TEST_F(BubbersHutchTest, StrangersAndFoundersAreToldApart)
{
    BubbersHutch* hutch = Hutch();
    // Five wins rule out the win count as the reason for the refusal, so the message must come
    // from the descent check.
    Horse* stranger = Candidate(*hutch, -1, 5);
    Said(*hutch);
    hutch->OnCreatureDropped(hutch->IndexOfCreature(stranger), BubbersHutch::kRun);
    EXPECT_EQ(Said(*hutch), "That horse isn't a descendant of | " + hutch->founderList);
    EXPECT_TRUE(stranger->playerOwned);

    Horse* rabbit = hutch->creatures[2];
    rabbit->playerOwned = true;
    hutch->OnCreatureDropped(hutch->IndexOfCreature(rabbit), BubbersHutch::kRun);
    EXPECT_FALSE(rabbit->playerOwned) << "a founder comes home";
    EXPECT_EQ(Said(*hutch), "") << "silently";

    // Taking a rabbit through the trailer area makes it the player's, until the reward.
    hutch->OnCreatureDropped(hutch->IndexOfCreature(rabbit), kSpotTrailer);
    EXPECT_TRUE(rabbit->playerOwned);
}

TEST_F(BubbersHutchTest, GreetingsBeforeAndAfterTheReward)
{
    BubbersHutch* hutch = Hutch();
    for (int i = 0; i < 60; ++i)
        hutch->Update();
    EXPECT_TRUE(hutch->talking);
    const std::string speech = Said(*hutch);
    EXPECT_EQ(speech.rfind("These horses are useless!! | Take my horses", 0), 0u) << speech;
    EXPECT_NE(speech.find(hutch->founderList), std::string::npos);
    // introduced is checked one update after the speech; the next visit relies on it to ask "Any
    // luck?" instead of repeating the long speech.
    hutch->Update();
    EXPECT_TRUE(hutch->introduced);
    hutch->DestroyPhysics();
    ASSERT_TRUE(hutch->Enter());
    hutch->truckState = kTruckIdle;
    for (int i = 0; i < 60; ++i)
        hutch->Update();
    EXPECT_EQ(Said(*hutch), "Any luck?");

    // After the reward Bubber remembers the winner.
    Horse* winner = AddCreature(*hutch, "horse", 10, 4, false);
    // The reward state is set by hand, so the line depends on who is still in the hutch: "is fast"
    // with the winner there, "was fast" with only the rabbits, "miss" with Bubber alone.
    hutch->questDone = true;
    hutch->winnerRecord = winner->recordIndex;
    hutch->winnerName = "Hops";
    hutch->OnCreatureGrabbed(hutch->IndexOfCreature(hutch->npc));
    EXPECT_EQ(Said(*hutch), "Hops sure is fast!");
    hutch->RemoveCreature(hutch->IndexOfCreature(winner));
    hutch->OnCreatureGrabbed(hutch->IndexOfCreature(hutch->npc));
    EXPECT_EQ(Said(*hutch), "Hops sure was fast!") << "the rabbits are still home";
    while (hutch->creatures.size() > 1)
        hutch->RemoveCreature(int(hutch->creatures.size()) - 1);
    hutch->OnCreatureGrabbed(hutch->IndexOfCreature(hutch->npc));
    EXPECT_EQ(Said(*hutch), "I sure do miss Hops");
}

TEST_F(BubbersHutchTest, TheRecordRoundTripsAndChecks)
{
    BubbersHutch* hutch = Hutch();
    hutch->questDone = true;
    hutch->winnerName = "Hops";
    hutch->winnerRecord = 7;
    hutch->introduced = true;
    ByteStream::Reset(-1);
    hutch->Save();
    std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    BubbersHutch back;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    back.Load();
    EXPECT_EQ(back.founderNames[2], hutch->founderNames[2]);
    EXPECT_EQ(back.founderList, hutch->founderList);
    EXPECT_EQ(back.winnerRecord, 7);
    EXPECT_TRUE(back.questDone);
    ByteStream::Reset(-1);
    // Comparing the bytes of a second save covers whatever the record holds beyond the fields
    // compared above.
    back.Save();
    std::vector<uint8_t> second(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    EXPECT_EQ(first, second);
    // The winner's record lies inside a book of eight.
    const SaveBounds book{kCurrentSaveVersion, 8};
    // Record 7 is the last index of such a book, so this passes at the upper limit. Nothing may be
    // left over: the checker has to consume exactly the bytes that Save wrote.
    SaveCursor in(first.data(), int(first.size()));
    EXPECT_TRUE(CheckBubbersHutchRecord(in, book));
    EXPECT_EQ(in.Left(), 0);
    // A name longer than the file is refused.
    std::vector<uint8_t> bad = first;
    bad[0] = 0xFF;
    bad[1] = 0xFF;
    SaveCursor damaged(bad.data(), int(bad.size()));
    EXPECT_FALSE(CheckBubbersHutchRecord(damaged, book));
}

} // namespace
