// The scene's creature list: picking by score, race eligibility, placing in a
// spot, and choosing the place's character.
#include "SceneTestScene.h"

#include "engine/Particles.h"

#include <map>
#include <set>

namespace {

using SceneCreatures = SceneTest;

TEST_F(SceneCreatures, PickBestCreatureDrawsAmongTheBestNonNegativeScores)
{
    struct Case { std::vector<int> scores; std::set<int> allowed; };
    // Equal best scores share the draw, a lower score never gets in (3 against 5 and 5), and
    // negative scores rule a creature out, so {-1, -2} yields nobody.
    const Case cases[] = {{{0, 0, -1}, {0, 1}}, {{3, 5, 5}, {1, 2}}, {{-1, -2}, {}}, {{7}, {0}}};
    for (const Case& c : cases) {
        Location scene;
        std::map<Horse*, int> score;
        for (size_t i = 0; i < c.scores.size(); ++i) {
            Horse* h = new Horse;
            // The scene owns its creatures and deletes them at the end of each case.
            scene.creatures.push_back(h);
            score[h] = c.scores[i];
        }
        std::set<int> seen;
        // Repeated because the choice among equals is random. If two candidates are equally
        // likely, 40 draws miss one of them with a chance of 2 * 0.5^40, about 2e-12.
        for (int draw = 0; draw < 40; ++draw) {
            Horse* best = scene.PickBestCreature([&](Horse* h) { return score[h]; });
            if (!best) {
                // -1 stands for a null result, and an empty allowed set is turned into the same
                // value below.
                seen.insert(-1);
                continue;
            }
            seen.insert(scene.IndexOfCreature(best));
        }
        std::set<int> expected = c.allowed.empty() ? std::set<int>{-1} : c.allowed;
        EXPECT_EQ(seen, expected) << "case with " << c.scores.size() << " creatures";
    }
}

TEST_F(SceneCreatures, RaceEligibilityByWinsRacesBailsAndAge)
{
    Location scene;
    Horse* h = AddCreature(scene, "horse", 5);
    h->age = 3;
    h->lifespan = 10;
    // Wins and races live in the record, bails and age in the creature. The loop sets all four for
    // every row, so no row depends on the one before.
    HorseRecord* r = RecordBook::Get(h->recordIndex);
    struct Case { int wins, races, bails, age, type; bool eligible; };
    // Types 0 and 5 mirror each other here: an unraced young horse suits 0 and not 5, while three
    // wins in five races, or age 8 of a lifespan of 10, suits 5 and not 0. Other rows differ in
    // one number to mark a limit, such as the second bail that ends type 4.
    const Case cases[] = {
        {0, 0, 0, 3, 0, true},  {0, 0, 0, 3, 5, false}, {2, 4, 0, 3, 6, true},  {3, 5, 0, 3, 0, false},
        {3, 5, 0, 3, 5, true},  {2, 4, 0, 8, 0, false}, {2, 4, 0, 8, 5, true},  {2, 4, 0, 7, 2, true},
        {0, 3, 0, 3, 2, false}, {0, 0, 0, 3, 3, true},  {0, 2, 0, 3, 3, false}, {0, 2, 1, 3, 4, true},
        {0, 2, 2, 3, 4, false}, {1, 2, 0, 3, 4, false}, {0, 0, 0, 3, 7, true},  {0, 1, 0, 3, 7, false},
        {1, 3, 2, 3, 8, true},  {0, 3, 1, 3, 8, false}, {1, 1, 0, 3, 9, true},
    };
    for (const Case& c : cases) {
        r->wins = c.wins;
        r->races = c.races;
        h->raceBails = c.bails;
        h->age = c.age;
        EXPECT_EQ(IsRaceEligible(h, c.type), c.eligible)
            << "wins " << c.wins << " races " << c.races << " bails " << c.bails << " age " << c.age << " type " << c.type;
    }
    Horse unrecorded;
    // Type 5 refuses a recorded horse without races, but one without a record passes, and so does
    // null.
    EXPECT_TRUE(IsRaceEligible(&unrecorded, 5));
    EXPECT_TRUE(IsRaceEligible(nullptr, 2));
}

TEST_F(SceneCreatures, PlaceCreatureKeepsClearOfOthersAndGivesUpInACrowd)
{
    Location scene;
    scene.AddSpot(2, 4, 8, 6, 3);
    Horse* placed = AddCreature(scene, "pony", 1);
    for (int i = 0; i < 5; ++i) {
        scene.PlaceCreature(placed, 2);
        const b2Vec2 base = placed->GetTorsoBase();
        // The spot is kept clear by a quarter unit on each side: 6 x 3 at (4, 8) leaves 5.5 x 2.5
        // at (4.25, 8.25).
        EXPECT_TRUE(PointInRect(base.x, base.y, Rect{4.25f, 8.25f, 5.5f, 2.5f}, 0.01f)) << base.x << "," << base.y;
    }
    // With the same margin a 0.6 spot leaves a square of 0.1, from 15.25 to 15.35. The blocker at
    // 15.3 stands in its middle, so no try can land more than about 0.07 away from it.
    scene.AddSpot(3, 15, 8, 0.6f, 0.6f);
    Horse* blocker = AddCreature(scene, "pony", 1);
    blocker->SetPosition(b2Vec2(15.3f, 8.3f));
    const b2Vec2 before = placed->GetTorsoBase();
    scene.PlaceCreature(placed, 3);
    EXPECT_NEAR(placed->GetTorsoBase().x, before.x, 1e-4f) << "every try too close: not moved";
}

TEST_F(SceneCreatures, ChooseNpcTakesTheBestAwakeStrangerNearItsPost)
{
    Location scene;
    // Spot 1 is the post from which distance is judged.
    scene.AddSpot(1, 0.5f, 8.5f, 3.5f, 2.5f);
    Horse* mine = AddCreature(scene, "human", 2);
    mine->playerOwned = true;
    Horse* asleep = AddCreature(scene, "human", 3);
    asleep->state = kHorseAsleep;
    EXPECT_EQ(scene.ChooseNpc(true), nullptr) << "only the player's and sleepers";

    Horse* farHorse = AddCreature(scene, "horse", 40);
    EXPECT_EQ(scene.ChooseNpc(true), nullptr) << "a dull creature 20 units away never qualifies";
    Horse* stranger = AddCreature(scene, "human", 9);
    // The stranger is chosen although the player's human and the sleeper stand closer to the post,
    // since those two are ruled out altogether.
    Horse* npc = scene.ChooseNpc(true);
    ASSERT_EQ(npc, stranger);
    EXPECT_TRUE(npc->isNpc);
    EXPECT_FALSE(npc->playerOwned);
    // Choosing a character also queues something for it to say, by its index in the creature list.
    EXPECT_EQ(scene.speechEventCreature, scene.IndexOfCreature(stranger));
    (void)farHorse;
}

TEST_F(SceneCreatures, LaterCharactersWearTheFirstCharactersHead)
{
    Location scene;
    Horse* first = scene.SpawnNpc("First", 2, 0);
    EXPECT_EQ(std::string(CreatureName(first)), "First");
    EXPECT_EQ(CreatureBrand(first), 2);
    // The first character keeps its own head, so no shared look exists until a second one is made.
    EXPECT_EQ(scene.npcLook, nullptr);
    Horse* second = scene.SpawnNpc("Second", 2, 0);
    ASSERT_NE(scene.npcLook, nullptr);
    EXPECT_EQ(scene.npc, second);
    Horse* pony = AddCreature(scene, "pony", 6);
    scene.MakeNpc(scene.IndexOfCreature(pony));
    for (int copy = 0; copy < 2; ++copy) {
        for (int locus = 140; locus <= 174; ++locus)
            EXPECT_EQ(pony->genome.alleles[copy * 240 + locus], first->genome.alleles[copy * 240 + locus]);
        EXPECT_EQ(pony->genome.alleles[copy * 240 + 210], 1);
    }
    EXPECT_NE(std::string(CreatureName(pony)), "Horse");
    // Without a creature the name falls back to "Horse", which is why the check above proves that
    // the pony was given a name of its own.
    EXPECT_EQ(std::string(CreatureName(nullptr)), "Horse");
}

} // namespace

namespace {
TEST_F(SceneTest, SixtyFramesOfPettingGiveOneBurstOfHeartsThirtyStillFramesEndIt)
{
    Location scene;
    Horse* cow = AddCreature(scene, "cow", 10);
    scene.BuildPhysics(8.0f, false);
    // A few steps let the cow settle. After that only UpdatePointer runs, so the cow stays still
    // under the pointer.
    for (int i = 0; i < 5; ++i)
        scene.UpdateCommon();
    const b2Vec2 base = cow->GetTorsoBase();
    const b2Vec2 over(base.x - 0.5f, base.y - 0.3f);
    ASSERT_TRUE(cow->ContainsPoint(over.x, over.y, nullptr));
    auto liveParticles = [&] {
        int n = 0;
        for (int i = 0; i < kParticleSlots; ++i)
            n += scene.particles->Slot(i).life > 0;
        return n;
    };
    for (int frame = 1; frame <= 59; ++frame) {
        // The pointer swings by 0.1 units, 1.6 pixels at 16 pixels per unit, because petting
        // counts only while it moves. Odd frames are at the far end.
        PointAt((over.x + 0.1f * float(frame % 2)) * 16, over.y * 16);
        scene.UpdatePointer();
    }
    EXPECT_EQ(scene.pettingTimer, 59);
    EXPECT_EQ(scene.cursorShape, kCursorPetting);
    EXPECT_EQ(liveParticles(), 0);
    // Frame 59 ended at the far end, so going back is one more movement and brings the timer to
    // 60, where the hearts appear.
    PointAt(over.x * 16, over.y * 16);
    scene.UpdatePointer();
    EXPECT_EQ(scene.pettingTimer, 60);
    EXPECT_GT(liveParticles(), 0) << "hearts";
    // The pointer rests on the cow throughout; lack of movement alone ends the petting and resets
    // the timer.
    for (int frame = 0; frame < 30; ++frame)
        scene.UpdatePointer();
    EXPECT_EQ(scene.pettingTarget, -1);
    EXPECT_EQ(scene.pettingTimer, 0);
}
} // namespace
