// The hermit's cave: the fossils, the story at every visit and the record.
#include "SidePlaceFixture.h"

#include "engine/ByteStream.h"
#include "places/HermitCave.h"
#include "places/SidePlaceRecords.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"

#include <set>

namespace {

class HermitCaveTest : public SidePlaceTest {
protected:
    // Populate is called here by hand, so the cave returned already has its items and npc. It has
    // not been entered; Visit does that.
    HermitCave* Cave()
    {
        HermitCave* cave = InSlot<HermitCave>(kPlaceCave);
        cave->Populate();
        return cave;
    }
    // Works on a cave that has been visited before: the bodies of the former visit are dropped
    // first, then Enter is called again. A failed ASSERT_TRUE returns from this helper alone, and
    // the test that called it runs on.
    static void Visit(HermitCave& cave)
    {
        cave.DestroyPhysics();
        ASSERT_TRUE(cave.Enter());
        cave.truckState = kTruckIdle;
    }
};

TEST_F(HermitCaveTest, OneFossilHoldsTheNamesakeAndItsSpotVaries)
{
    std::set<int> namesakeSpots;
    // Fixed seeds make the twelve layouts repeatable. A namesake that stayed in one spot would
    // pass every check inside the loop and fail only on the set's size at the end.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SetRandomSeed(seed);
        HermitCave cave;
        cave.Populate();
        int fossils = 0, namesakes = 0, sauces = 0;
        for (MapActor* a : cave.items) {
            const Item* item = dynamic_cast<Item*>(a);
            ASSERT_NE(item, nullptr);
            if (item->Type() == kItemHotSauce)
                sauces++;
            if (item->Type() != HermitCave::kItemFossil)
                continue;
            fossils++;
            ASSERT_NE(item->GetGenome(), nullptr);
            if (item->origin == 1) {
                namesakes++;
                // Sixteenths of a unit, cut to an int, serve as the key, so tiny differences do
                // not count as another spot: 2.00 and 2.05 both give 32, 2.10 gives 33.
                namesakeSpots.insert(int(item->centre.x * 16));
            }
        }
        EXPECT_EQ(fossils, 3);
        EXPECT_EQ(namesakes, 1);
        EXPECT_EQ(sauces, 3);
        ASSERT_NE(cave.npc, nullptr);
        EXPECT_STREQ(CreatureName(cave.npc), "Vudi Duzozudu");
    }
    EXPECT_GT(namesakeSpots.size(), 1u);
}

TEST_F(HermitCaveTest, TheStoryIsToldAtEveryVisit)
{
    HermitCave* cave = Cave();
    for (int visit = 0; visit < 2; ++visit) {
        Visit(*cave);
        for (int i = 0; i < 60; ++i)
            cave->Update();
        // One line fewer than the whole story is waiting by now, with the closing line at the
        // back.
        ASSERT_EQ(cave->speechQueue.size(), size_t(kHermitStoryLines - 1)) << visit;
        EXPECT_EQ(cave->speechQueue.back(), kHermitStory[kHermitStoryLines - 1]);
        // A grab in the middle of the story must leave the queue as it is. The second pass begins
        // after storyTold was seen true and still expects the full story.
        if (visit == 0) {
            cave->OnCreatureGrabbed(cave->IndexOfCreature(cave->npc));
            EXPECT_EQ(cave->speechQueue.size(), size_t(kHermitStoryLines - 1)) << "no answer mid-story";
        }
        Said(*cave);
        cave->Update();
        EXPECT_TRUE(cave->storyTold);
    }
    // With the story finished, the same grab does get an answer.
    cave->OnCreatureGrabbed(cave->IndexOfCreature(cave->npc));
    EXPECT_EQ(Said(*cave), "If you want to hear my story again | You'll have to leave and come back");
}

TEST_F(HermitCaveTest, TheRecordRoundTripsAndChecks)
{
    for (bool told : {false, true}) {
        HermitCave cave;
        cave.storyTold = told;
        ByteStream::Reset(-1);
        cave.Save();
        // The stream is shared and is reset for the second save, so the first record is copied out
        // before anything else uses it.
        std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
        HermitCave back;
        ByteStream::LoadBytes(first.data(), int(first.size()));
        back.Load();
        EXPECT_EQ(back.storyTold, told);
        ByteStream::Reset(-1);
        back.Save();
        EXPECT_EQ(first, std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()));
        SaveCursor in(first.data(), int(first.size()));
        EXPECT_TRUE(CheckHermitCaveRecord(in));
        // The checker has to consume exactly the bytes that Save wrote; a field added to one and
        // not to the other would show here.
        EXPECT_EQ(in.Left(), 0);
    }
}

} // namespace
