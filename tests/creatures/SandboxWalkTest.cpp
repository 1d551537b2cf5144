// Walking, proven on the game's own horses: creatures drawn from the horse
// population are stood on a flat floor, started and stepped like in a place.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "scenes/Sandbox.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kHorses = 50;
constexpr int kWalkSteps = 600;
constexpr float kWalkDistance = 2.0f;
constexpr float kStillDistance = 0.2f;
constexpr float kUprightDegrees = 45.0f;
constexpr float kOnBackDegrees = 90.0f; // past a quarter turn: over on its back

class SandboxWalk : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        saved = App::baseDir;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        LoadGeneNames();
        LoadGeneTable();
        LoadPopulations();
    }
    static void TearDownTestSuite() { SetProgramFolders(saved); }
    static std::string saved;
};
std::string SandboxWalk::saved;

struct Outcome {
    float travelled = 0; // torso distance along the floor
    bool fellThrough = false;
    bool exploded = false;
    float torsoAngle = 0; // degrees from level at the end, in [-180, 180]
};

// One creature alone in a sandbox, so the others cannot push it along.
Outcome RunAlone(uint64_t seed, void (*prepare)(Horse*), int settleSteps = 0, const char* population = "horse")
{
    SetRandomSeed(seed);
    CreatureSandbox sandbox;
    Horse* h = sandbox.AddFromPopulation(population, 10.0f);
    prepare(h);
    float startX = h->limbs[0].body->GetWorldCenter().x;
    Outcome out;
    for (int i = 0; i < settleSteps + kWalkSteps; ++i) {
        if (i == settleSteps)
            startX = h->limbs[0].body->GetWorldCenter().x;
        sandbox.Step();
        if (!h->HasPhysics() || h->physicsBroken) {
            out.exploded = true;
            return out;
        }
        if (h->GetBottomY() > sandbox.FloorY() + 0.5f)
            out.fellThrough = true;
    }
    out.travelled = std::fabs(h->limbs[0].body->GetWorldCenter().x - startX);
    float a = std::remainder(h->limbs[0].body->GetAngle(), 2.0f * float(M_PI));
    out.torsoAngle = a * 180.0f / float(M_PI);
    return out;
}

TEST_F(SandboxWalk, HorsesWalkAlongTheFloor)
{
    // The horses of the island and the breeders' racers.
    for (const char* population : {"horse", "fest horse"}) {
        int walkers = 0, upright = 0, onBack = 0;
        for (int i = 0; i < kHorses; ++i) {
            Outcome o = RunAlone(1000 + uint64_t(i), [](Horse* h) { h->StartMoving(0); }, 0, population);
            EXPECT_FALSE(o.fellThrough) << population << " " << i;
            EXPECT_FALSE(o.exploded) << population << " " << i;
            walkers += o.travelled >= kWalkDistance;
            // A walker stays on its feet: the torso ends near level, not on its
            // nose or its back.
            upright += std::fabs(o.torsoAngle) <= kUprightDegrees;
            onBack += std::fabs(o.torsoAngle) > kOnBackDegrees;
        }
        std::printf("%s: walkers %d upright %d on their back %d of %d\n", population, walkers, upright, onBack,
                    kHorses);
        EXPECT_GE(walkers, 45) << population;
        EXPECT_GE(upright, 45) << population;
        EXPECT_LE(onBack, 2) << population;
    }
}

TEST_F(SandboxWalk, IdleAsleepAndLimpCreaturesStayPut)
{
    struct Case {
        const char* what;
        void (*prepare)(Horse*);
    };
    const Case cases[] = {
        {"not started", [](Horse*) {}},
        {"asleep", [](Horse* h) {
             h->SetState(kHorseAsleep);
             h->StartMoving(0);
         }},
        {"limp", [](Horse* h) {
             h->traits |= kTraitLimp;
             h->StartMoving(0);
         }},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            Outcome o = RunAlone(2000 + uint64_t(i), c.prepare, 180);
            EXPECT_FALSE(o.exploded) << c.what << " " << i;
            EXPECT_LT(o.travelled, kStillDistance) << c.what << " " << i;
        }
    }
}

TEST_F(SandboxWalk, AMealEndedByTearingDownKeepsALeftFacingCreatureInPlace)
{
    SetRandomSeed(31);
    CreatureSandbox sandbox;
    Horse* h = sandbox.AddFromPopulation("horse", 10.0f, true);
    for (int i = 0; i < 30; ++i)
        sandbox.Step();
    // A vial of its own genome: eating it rebuilds the same body.
    Item* vial = new Item(kItemVial, 0, 0);
    vial->SetGenome(h->genome);
    h->TakeItem(vial, 0);
    float rootX = h->limbs[0].body->GetPosition().x;
    h->DestroyPhysics();
    EXPECT_EQ(h->carried, nullptr);
    EXPECT_EQ(h->carryTicks, 0);
    EXPECT_TRUE(h->bodyChanged);
    EXPECT_NEAR(h->limbs[0].pose.x, rootX - h->torsoLength, 1e-4f);
    h->CreatePhysics(sandbox.World());
    EXPECT_NEAR(h->limbs[0].body->GetPosition().x, rootX, 1e-4f);
}

TEST_F(SandboxWalk, WearingRebuildsOnTheSpotAndShedsWhatFallsOff)
{
    SetRandomSeed(32);
    CreatureSandbox sandbox;
    Horse* h = sandbox.AddFromPopulation("horse", 10.0f);
    for (int i = 0; i < 30; ++i)
        sandbox.Step();
    ShedItemList.clear();
    float rootX = h->limbs[0].body->GetPosition().x;
    ASSERT_TRUE(h->Wear(kItemTopHat)) << "a horse has a head for a hat";
    EXPECT_EQ(h->wornItems[kSlotHat], kItemTopHat);
    EXPECT_TRUE(h->HasPhysics());
    EXPECT_NEAR(h->limbs[0].body->GetPosition().x, rootX, 1e-4f);
    EXPECT_NEAR(h->GetBottomY(), sandbox.FloorY() - 0.05f, 0.1f) << "feet just above the floor";
    EXPECT_TRUE(ShedItemList.empty());

    EXPECT_TRUE(h->Wear(kItemToque));
    ASSERT_EQ(ShedItemList.size(), 1u);
    EXPECT_EQ(ShedItemList[0], kItemTopHat);

    // Something this body has no place for stays with the caller, and only there.
    for (int kind = 0; kind < kItemKindCount; ++kind) {
        int slot = ItemKindWearSlot(kind);
        if (slot < 0)
            continue;
        ShedItemList.clear();
        if (h->Wear(kind)) {
            EXPECT_EQ(h->wornItems[slot], kind) << kind;
            continue;
        }
        EXPECT_EQ(h->wornItems[slot], -1) << kind;
        for (int shed : ShedItemList)
            EXPECT_NE(shed, kind) << "shed as well as refused: " << kind;
    }
}

} // namespace
