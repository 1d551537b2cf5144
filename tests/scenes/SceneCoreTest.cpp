// The place base on the game's own creatures: layering, the common step, removal
// with index bookkeeping, and physics failures of one creature.
#include "SceneTestScene.h"

#include "creatures/SpeechTable.h"
#include "scenes/Item.h"
#include "world/MapActor.h"

#include <cmath>

namespace {

using SceneCore = SceneTest;

// Needs a creature whose physics exists, since the first limb's body is followed without a check.
float RootX(const Horse* h)
{
    return h->limbs[0].body->GetPosition().x;
}

TEST_F(SceneCore, CreaturesLandOnTheStripUnderTheirFeet)
{
    Location scene;
    Horse* high = AddCreature(scene, "horse", 5, 3.0f);
    Horse* deep = AddCreature(scene, "horse", 10, 10.3f);
    // The creatures were added before there was a world; BuildPhysics gives them their bodies and
    // picks their layers.
    scene.BuildPhysics(8.0f, false);
    EXPECT_EQ(high->collisionGroup, 33) << "above the top strip: the top strip";
    // The feet are looked up a quarter unit lower, one strip spacing. Feet at 10.1 would otherwise
    // get the strip at 10.0, above them, but 10.35 gives the one at 10.25.
    EXPECT_EQ(deep->collisionGroup, scene.LayerForY(deep->GetBottomY() + 0.25f));
    EXPECT_GT(deep->collisionGroup, high->collisionGroup);
    for (const Horse* h : {high, deep})
        EXPECT_EQ(h->limbs[0].body->GetWorld(), scene.physicsWorld);
    for (int i = 0; i < 120; ++i)
        scene.UpdateCommon();
    EXPECT_NEAR(high->GetBottomY(), 8.0f, 0.3f) << "it fell onto the top strip";
    EXPECT_NEAR(deep->GetBottomY(), 10.25f, 0.3f);
}

TEST_F(SceneCore, RebuildingTheWorldMovesEveryCreatureIntoTheNewOne)
{
    Location scene;
    Horse* h = AddCreature(scene, "pony", 6);
    scene.BuildPhysics(8.0f, false);
    b2World* first = scene.physicsWorld;
    scene.BuildPhysics(8.0f, true);
    ASSERT_TRUE(h->HasPhysics());
    EXPECT_NE(scene.physicsWorld, nullptr);
    EXPECT_EQ(h->limbs[0].body->GetWorld(), scene.physicsWorld);
    // One ground body plus one for each limb that has a body. A limb left behind or created twice
    // would upset the sum.
    EXPECT_EQ(scene.physicsWorld->GetBodyCount(), 1 + int(std::count_if(h->limbs.begin(), h->limbs.end(),
                                                                        [](const Limb& l) { return l.body; })));
    (void)first;
    // Stepping once more shows that the creature works in the new world, with nothing still tied
    // to the old one.
    scene.UpdateCommon();
}

TEST_F(SceneCore, DeletingAScenePutsTheWorldAwayBeforeItsCreatures)
{
    // The counter is global, so the test compares against its value at the start.
    const int before = LiveHorseCount;
    {
        // The inner block ends the scene's life before the last check. Destroying a b2World frees
        // its bodies, so creatures deleted after it must not touch theirs any more.
        Location scene;
        AddCreature(scene, "horse", 4);
        AddCreature(scene, "cow", 10);
        scene.SpawnItem(2, 3, 9);
        scene.BuildPhysics(8.0f, false);
        scene.UpdateCommon();
        EXPECT_EQ(LiveHorseCount, before + 2);
    }
    EXPECT_EQ(LiveHorseCount, before);
}

TEST_F(SceneCore, ANaNInOneBodyRebuildsThatCreatureAndTheOthersWalkOn)
{
    Location scene;
    scene.BuildPhysics(8.0f, false);
    std::vector<Horse*> herd;
    // Each creature stands half a unit lower than the one before, two strips apart, so they walk
    // in different layers and cannot block each other.
    for (int i = 0; i < 4; ++i)
        herd.push_back(AddCreature(scene, "horse", 3.0f + 4.0f * float(i), 9.0f + 0.5f * float(i)));
    for (Horse* h : herd)
        h->StartMoving(0);
    for (int i = 0; i < 30; ++i)
        scene.UpdateCommon();
    std::vector<float> start;
    for (Horse* h : herd)
        start.push_back(RootX(h));

    // The last creature is updated first: its failure must not stop the others.
    Horse* broken = herd.back();
    b2Body* torso = broken->limbs[0].body;
    torso->SetTransform(b2Vec2(std::nanf(""), 9.0f), 0);
    scene.UpdateCommon();
    EXPECT_TRUE(broken->HasPhysics()) << "rebuilt at once, limp";
    EXPECT_TRUE(broken->jointsFree);
    // Both flags stay clear because the failure was mended within the step: one creature's bad
    // body must not mark the whole scene as broken.
    EXPECT_FALSE(broken->physicsBroken);
    EXPECT_FALSE(scene.physicsBroken);
    for (int i = 0; i < 600; ++i)
        scene.UpdateCommon();
    for (Horse* h : herd) {
        ASSERT_TRUE(h->HasPhysics());
        EXPECT_TRUE(std::isfinite(RootX(h)));
    }
    // The last creature is left out because it was rebuilt limp. The distance is absolute, so the
    // walking direction does not matter.
    for (size_t i = 0; i + 1 < herd.size(); ++i)
        EXPECT_GT(std::fabs(RootX(herd[i]) - start[i]), 1.0f) << "creature " << i << " kept walking";
}

TEST_F(SceneCore, ANonFiniteGroundStopsThePhysicsForTheVisit)
{
    Location scene;
    Horse* h = AddCreature(scene, "horse", 5);
    scene.BuildPhysics(8.0f, false);
    scene.UpdateCommon();
    const int ticks = h->tick;
    // The ground belongs to no creature, so there is nothing to rebuild and the failure is the
    // scene's own.
    scene.groundBody->SetTransform(b2Vec2(INFINITY, 0), 0);
    scene.UpdateCommon();
    scene.UpdateCommon();
    EXPECT_TRUE(scene.physicsBroken);
    // The tick has not moved even in the step that met the bad ground, so the check comes before
    // the creatures are updated.
    EXPECT_EQ(h->tick, ticks) << "creatures are no longer updated";
    // The frame counter goes on without physics: one step before the failure and two after it make
    // 3.
    EXPECT_EQ(scene.frameCounter, 3);
}

TEST_F(SceneCore, SleepersWakeAtTheSixtiethStepAndSpeakFromTheHundredTwentyFirst)
{
    Location scene;
    Horse* h = AddCreature(scene, "human", 8);
    h->state = kHorseAsleep;
    h->tired = true;
    const int age = h->age;
    scene.BuildPhysics(8.0f, false);
    for (int i = 0; i < 59; ++i)
        scene.UpdateCommon();
    EXPECT_EQ(h->state, kHorseAsleep);
    scene.UpdateCommon();
    EXPECT_EQ(h->state, kHorseNormal);
    // Waking adds a year unless the creature is already too old.
    EXPECT_EQ(h->age, h->IsTooOld() ? age : age + 1);
    if (h->IsSmart()) {
        // Waking queues the question but does not speak it yet; the key stays set until the frame
        // counter lets it through.
        EXPECT_EQ(scene.speechEventKey, kSpeechWhereAmI);
        while (scene.frameCounter < 121)
            scene.UpdateCommon();
        EXPECT_EQ(scene.speechEventKey, -1);
        // Speaking clears the key alone; the creature's index is left as it was.
        EXPECT_EQ(scene.speechEventCreature, 0);
    }
}

TEST_F(SceneCore, AQueuedSpeechEventForACreatureNoLongerThereIsDropped)
{
    Location scene;
    AddCreature(scene, "human", 8);
    scene.BuildPhysics(8.0f, false);
    // Far enough on for a queued event to be handled in the very next step. Index 7 has no
    // creature in a scene of one, so the event goes without a bubble.
    scene.frameCounter = 200;
    scene.speechEventCreature = 7;
    scene.speechEventKey = kSpeechHello;
    scene.UpdateCommon();
    EXPECT_EQ(scene.speechEventKey, -1);
    EXPECT_EQ(scene.speechTimeLeft, 0);
}

TEST_F(SceneCore, RemoveCreatureKeepsEveryIndexOnItsCreature)
{
    Location scene;
    for (int i = 0; i < 6; ++i)
        AddCreature(scene, "pony", 2.0f + 3.0f * float(i));
    Horse* fifth = scene.creatures[5];
    scene.npc = scene.creatures[2];
    scene.speaker = scene.creatures[2];
    scene.heldCreature = 5;
    scene.selectedCreature = 2;
    scene.pressedCreature = 1;
    scene.speechEventCreature = 3;
    scene.pettingTarget = 2;
    scene.hoveredCreature = 2;
    scene.grabAllowed = true;
    // Indices above the removed one move down (5 to 4, 3 to 2), those below stay (1), and those
    // equal to it become -1. Pointers to the removed creature become null, and the permission to
    // grab goes with the hovered creature.
    scene.RemoveCreature(2);
    ASSERT_EQ(scene.creatures.size(), 5u);
    EXPECT_EQ(scene.heldCreature, 4);
    EXPECT_EQ(scene.creatures[4], fifth);
    EXPECT_EQ(scene.selectedCreature, -1);
    EXPECT_EQ(scene.pressedCreature, 1);
    EXPECT_EQ(scene.speechEventCreature, 2);
    EXPECT_EQ(scene.pettingTarget, -1);
    EXPECT_EQ(scene.hoveredCreature, -1);
    EXPECT_FALSE(scene.grabAllowed);
    EXPECT_EQ(scene.npc, nullptr);
    EXPECT_EQ(scene.speaker, nullptr);
    // An index past the end is ignored.
    scene.RemoveCreature(9);
    EXPECT_EQ(scene.creatures.size(), 5u);
}

TEST_F(SceneCore, RemoveDeadItemsKeepsHoveredAndHeldOnTheirItems)
{
    Location scene;
    // With the default id of -1 dead items are not removed at all, so the scene needs a real id
    // here.
    scene.locationId = 30;
    for (int i = 0; i < 6; ++i)
        scene.SpawnItem(2, float(i), 9);
    MapActor* held = scene.items[4];
    MapActor* hovered = scene.items[1];
    scene.items[0]->dead = true;
    scene.items[2]->dead = true;
    scene.items[5]->dead = true;
    scene.heldItem = 4;
    scene.hoveredItem = 1;
    // An index drops by the number of dead items before it: held 4 loses 0 and 2 and becomes 2,
    // hovered 1 loses 0 and becomes 0. Item 5 lies behind both and changes neither.
    scene.RemoveDeadItems();
    ASSERT_EQ(scene.items.size(), 3u);
    EXPECT_EQ(scene.heldItem, 2);
    EXPECT_EQ(scene.items[2], held);
    EXPECT_EQ(scene.hoveredItem, 0);
    EXPECT_EQ(scene.items[0], hovered);

    scene.items[0]->dead = true;
    // Now the hovered item itself goes, so its index becomes -1, while the held one moves from 2
    // to 1.
    scene.RemoveDeadItems();
    EXPECT_EQ(scene.hoveredItem, -1);
    EXPECT_EQ(scene.heldItem, 1);
}

TEST_F(SceneCore, ScenesOutsideTheSlotsKeepTheirDeadItems)
{
    Location scene;
    scene.SpawnItem(2, 1, 9)->dead = true;
    scene.RemoveDeadItems();
    EXPECT_EQ(scene.items.size(), 1u);
}

TEST_F(SceneCore, ShedAccessoriesBecomeItemsUnderTheCreature)
{
    Location scene;
    Horse* h = AddCreature(scene, "horse", 6);
    scene.BuildPhysics(8.0f, false);
    // Filled after BuildPhysics, so that the direct call below is the one that turns the list into
    // items and empties it.
    ShedItemList = {29, 31, 27};
    scene.AddCreaturePhysics(h);
    ASSERT_EQ(scene.items.size(), 3u);
    EXPECT_TRUE(ShedItemList.empty());
    const float baseX = h->GetTorsoBase().x;
    // The outer two lie half a unit to either side of the torso base, in the order of the list.
    EXPECT_NEAR(scene.items[0]->centre.x, baseX - 0.5f, 1e-4f);
    EXPECT_NEAR(scene.items[2]->centre.x, baseX + 0.5f, 1e-4f);
    EXPECT_EQ(scene.items[1]->subKind, 31);
}

} // namespace

namespace {
TEST_F(SceneTest, ACreatureThatBreaksInItsOwnUpdateIsRebuiltBeforeThePassEnds)
{
    Location scene;
    scene.BuildPhysics(8.0f, false);
    Horse* first = AddCreature(scene, "horse", 4);
    Horse* last = AddCreature(scene, "horse", 12);
    scene.UpdateCommon();
    // The position is finite but far outside the place, so this is a different failure from the
    // NaN case: it comes up during the creature's own update.
    last->limbs[0].body->SetTransform(b2Vec2(5000.0f, 9.0f), 0);
    const int firstTicks = first->tick;
    scene.UpdateCommon();
    EXPECT_TRUE(last->HasPhysics()) << "rebuilt in the same step";
    EXPECT_TRUE(last->jointsFree);
    // Updates run from the last creature to the first, so ending the pass at the broken one costs
    // the first creature a single tick.
    EXPECT_EQ(first->tick, firstTicks) << "the pass ended at the broken creature";
    scene.UpdateCommon();
    EXPECT_EQ(first->tick, firstTicks + 1) << "and runs for everyone the step after";
}
} // namespace
