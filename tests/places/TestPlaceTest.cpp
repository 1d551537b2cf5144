// The developers' room: everyone it puts down stays standing on a floor strip.
#include "../scenes/SceneTestScene.h"

#include "places/TestPlace.h"

namespace {

using TestPlaceRoom = SceneTest;

TEST_F(TestPlaceRoom, EveryCreatureStandsOnAStripAndTheRoomIsTheSameEachTime)
{
    std::vector<float> firstBottoms;
    for (int run = 0; run < 2; ++run) {
        // The two runs seed with 3 and 7922, so a room that drew from the global generator would
        // settle differently the second time.
        SetRandomSeed(uint64_t(run) * 7919 + 3);
        TestPlace room;
        room.Populate();
        ASSERT_TRUE(room.Enter());
        ASSERT_NE(room.npc, nullptr);
        // 300 steps let the creatures come down and settle before their lowest points are read.
        for (int i = 0; i < 300; ++i)
            room.UpdateCommon();
        std::vector<float> bottoms;
        for (Horse* c : room.creatures) {
            ASSERT_TRUE(c->HasPhysics());
            // Y grows downward: the lower bound catches a creature left hanging above the strips,
            // the upper one a creature that sank past them.
            const float bottom = c->GetBottomY();
            EXPECT_GT(bottom, 7.9f) << c->populationName;
            EXPECT_LT(bottom, 11.25f) << c->populationName << " fell through the floor";
            // Kept in list order, so the comparison between runs also needs the same order of
            // creatures.
            bottoms.push_back(bottom);
            if (getenv("ROOM_DEBUG")) fprintf(stderr, "%s base %f %f top %f %f bottom %f group %d\n", c->populationName.c_str(), c->GetTorsoBase().x, c->GetTorsoBase().y, c->GetTopPoint().x, c->GetTopPoint().y, bottom, c->collisionGroup);
        }
        if (run == 0)
            firstBottoms = bottoms;
        else
            EXPECT_EQ(bottoms, firstBottoms) << "the room does not depend on the game's random state";
    }
}

} // namespace
