/*
 * Follows a genome through the vial world and back. EnterVialWorld remembers where the truck was,
 * moves it to the vial site and stands twenty chromosome models around it. LeaveVialWorld sets
 * down what the trailer carries and brings the truck home, and CollectChromosomes then reads the
 * models' letters into a genome and clears the site. The tests run these calls in that order and
 * compare the alleles at the end. The fixture keeps the source genome, the truck's home and the
 * item count from before.
 */
#include "world/World.h"

#include "creatures/GeneTable.h"
#include "creatures/Genome.h"
#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/Input.h"
#include "scenes/Item.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {
// Offsets from the vial site in steps of ten units, with y raised by another 16. For the site
// (1600, 1600) the first entry, (-5, -12), gives (1550, 1464).
const int kFormation[20][2] = {
    {-5, -12}, {5, -12}, {-9, -7}, {0, -7},   {10, -6}, {-14, -2}, {-7, 1},  {6, 1},  {15, 0}, {-18, 3},
    {-11, 6},  {0, 7},   {10, 5},  {19, 6},   {-21, 9}, {-16, 12}, {-7, 12}, {0, 12}, {8, 12}, {16, 11},
};

class VialWorldTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        OpenGrid(100, 100);
        world->vialSite = b2Vec2(1600, 1600);
        home = b2Vec2(800, 700);
        world->truck->centre = home;
        GenomeFromPopulation(&vial, "horse");
        // The item count before entering, used to show that a refused entry adds nothing.
        first = world->items.size();
    }
    // The chromosome models standing on the island, by chromoMap row.
    std::vector<WildAI*> Models() const
    {
        std::vector<WildAI*> models;
        // Dead actors can still be in the list, so they are passed over. That lets the result be
        // empty straight after collecting.
        for (MapActor* object : world->items)
            if (object->kind == kEntityCreature && !object->dead) {
                WildAI* wild = static_cast<WildAI*>(object);
                // The pointer is tested first because a wild creature can be left without its
                // horse. Ordinary animals have a negative row and are not counted.
                if (wild->creature && wild->creature->chromoRow >= 0)
                    models.push_back(wild);
            }
        return models;
    }
    // Returns the first living model of the row, or null when there is none, so callers check the
    // result before using it.
    WildAI* ModelOfRow(int row) const
    {
        for (WildAI* m : Models())
            if (m->creature->chromoRow == row)
                return m;
        return nullptr;
    }
    // A model of the row whose letters come from another genome.
    Horse* ForeignModel(int row, Genome* letters)
    {
        // The cow genome stays in the caller's variable, so a test can still use it after the
        // model has been written from it.
        GenomeFromPopulation(letters, "cow");
        Horse* model = new Horse();
        model->InitFromPopulation("helix", 1, row);
        model->WriteHelixLetters(letters);
        return model;
    }

    Genome vial = {};
    b2Vec2 home{0, 0};
    size_t first = 0;
};
} // namespace

TEST_F(VialWorldTest, WithoutAVialSiteNothingChanges)
{
    // An x of 0 is enough to count as having no site, even with y at 500.
    world->vialSite = b2Vec2(0, 500);
    world->EnterVialWorld(&vial);
    EXPECT_FALSE(world->truck->inVialWorld);
    EXPECT_FALSE(world->vialWorldVisited);
    EXPECT_EQ(world->truck->centre, home);
    EXPECT_EQ(world->items.size(), first);
}

TEST_F(VialWorldTest, TheTwentyChromosomesStandInTheirFormationAroundTheTruck)
{
    // Both start away from 1, so the checks below show that entering resets the view.
    world->viewMode = 3;
    world->pixelsPerUnit = 0.25f;
    world->EnterVialWorld(&vial);
    EXPECT_TRUE(world->truck->inVialWorld);
    EXPECT_TRUE(world->vialWorldVisited);
    EXPECT_EQ(world->savedTruckPos, home);
    // The truck stands on the site: its centre is half its height above the point, since y grows
    // downwards.
    EXPECT_EQ(world->truck->centre, b2Vec2(1600, 1600 - world->truck->size.y / 2));
    EXPECT_EQ(world->viewMode, 1);
    EXPECT_EQ(world->pixelsPerUnit, 1.0f);

    std::vector<WildAI*> models = Models();
    ASSERT_EQ(models.size(), 20u);
    std::set<int> rows;
    std::set<std::pair<float, float>> places;
    for (WildAI* m : models) {
        rows.insert(m->creature->chromoRow);
        places.insert({m->centre.x, m->centre.y});
        EXPECT_FALSE(m->creature->playerOwned);
    }
    // A set drops duplicates, so twenty entries from twenty models mean that no row appears twice.
    EXPECT_EQ(rows.size(), 20u);
    std::set<std::pair<float, float>> formation;
    for (const auto& p : kFormation)
        formation.insert({1600 + 10.0f * float(p[0]), 1600 + 10.0f * float(p[1]) - 16});
    EXPECT_EQ(places, formation);
}

TEST_F(VialWorldTest, AFenceBeingLaidEndsWhenTheTruckGoesIn)
{
    constexpr int kPlacingFences = 8;
    world->selectedTool = kToolFence;
    world->toolState = kPlacingFences;
    world->toolPoint = home + b2Vec2(40, 0);
    world->islandFrames = 10;
    world->clickedButton = -1;
    // The mouse is idle before the call and must read idle after it, so that ending the fence
    // leaves no release behind for a later frame.
    Input::leftReleased = Input::leftDown = Input::leftPressed = 0;
    world->EnterVialWorld(&vial);
    EXPECT_EQ(world->toolState, 0);
    // The tool point moves along with the truck and stays 40 units to its right.
    EXPECT_EQ(world->toolPoint, world->truck->centre + b2Vec2(40, 0));
    EXPECT_EQ(Input::leftReleased, 0);
}

TEST_F(VialWorldTest, CollectingReadsEveryChromosomeBackIntoTheGenome)
{
    world->EnterVialWorld(&vial);
    world->LeaveVialWorld();
    EXPECT_FALSE(world->truck->inVialWorld);
    EXPECT_EQ(world->truck->centre, home);
    // Starts at zero, so a locus that was not read would stay 0 instead of taking the vial's
    // letter.
    Genome read = {};
    world->CollectChromosomes(&read);
    EXPECT_TRUE(std::equal(std::begin(read.alleles), std::end(read.alleles), std::begin(vial.alleles)));
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(world->viewMode, 1);
}

TEST_F(VialWorldTest, CollectingRemovesOnlyCreaturesAndItemsNearTheVialSite)
{
    world->EnterVialWorld(&vial);
    world->LeaveVialWorld();
    auto put = [&](MapActor* object, b2Vec2 at) {
        object->centre = at;
        world->items.push_back(object);
        return object;
    };
    MapActor* building = put(new MapActor(kEntityBuilding), b2Vec2(1650, 1650));
    MapActor* hole = put(new MapActor(kEntityHole), b2Vec2(1650, 1650));
    // The reach is 384 on each axis, edge included. This corner is taken although it is about 543
    // units away in a straight line, and the next item, at 385, is not.
    MapActor* nearItem = put(new Item(2, 0, 0), b2Vec2(1600 + 384, 1600 - 384));
    MapActor* farItem = put(new Item(2, 0, 0), b2Vec2(1600 + 385, 1600));
    MapActor* heldItem = put(new Item(2, 0, 0), b2Vec2(1600, 1600));
    // The held entity is an index into the list, so it is taken right after the item was added.
    // Being held protects the item even at the very centre.
    world->heldEntity = int(world->items.size()) - 1;
    world->truck->centre = b2Vec2(1600, 1600);  // even the truck parked at the site stays

    world->CollectChromosomes(&vial);
    EXPECT_FALSE(building->dead);
    EXPECT_FALSE(hole->dead);
    EXPECT_FALSE(world->truck->dead);
    EXPECT_TRUE(nearItem->dead);
    EXPECT_FALSE(farItem->dead);
    EXPECT_FALSE(heldItem->dead);
    world->heldEntity = -1;
}

TEST_F(VialWorldTest, AModelOfARowAlreadyReadIsRemovedWithoutBeingRead)
{
    world->EnterVialWorld(&vial);
    Genome other = {};
    // The site's own model of row 3 stands earlier in the list and is read first, so the cow's
    // letters must not show up in the result.
    Horse* second = ForeignModel(3, &other);
    world->ReleaseHorse(second, b2Vec2(1620, 1620));
    world->LeaveVialWorld();
    Genome read = vial;
    // Clears just the alleles, so the final match has to come from the models.
    std::fill(std::begin(read.alleles), std::end(read.alleles), 0);
    world->CollectChromosomes(&read);
    EXPECT_TRUE(std::equal(std::begin(read.alleles), std::end(read.alleles), std::begin(vial.alleles)));
    EXPECT_TRUE(Models().empty());  // the second model went too
}

TEST_F(VialWorldTest, AModelBroughtInTheTrailerIsSetDownAtTheSiteAndReadBack)
{
    world->EnterVialWorld(&vial);
    // The lasso takes row 5's model into the trailer; in its place the trailer
    // carries one whose letters were changed.
    WildAI* caught = ModelOfRow(5);
    ASSERT_NE(caught, nullptr);
    // Marked dead rather than erased, which is enough for Models and the collecting to pass it by.
    caught->dead = true;
    Genome changed = {};
    Horse* carried = ForeignModel(5, &changed);
    Trailer::instance->AddHorse(carried);
    Item* apple = new Item(2, 0, 0);
    Trailer::instance->items.push_back(apple);
    // Not an item, but the trailer's list has to be empty afterwards all the same.
    MapActor* stray = new MapActor(kEntityHole);
    Trailer::instance->items.push_back(stray);
    // Read now, because LeaveVialWorld moves the truck home while the cargo is set down where it
    // stood.
    const b2Vec2 site = world->truck->centre;

    // With a tool in use, its point has to keep the offset (5, 5) from the truck through the move.
    world->toolState = 1;
    world->toolPoint = site + b2Vec2(5, 5);
    world->LeaveVialWorld();
    world->toolState = 0;
    EXPECT_EQ(world->toolPoint, home + b2Vec2(5, 5));
    EXPECT_TRUE(Trailer::instance->creatures.empty());
    EXPECT_TRUE(Trailer::instance->items.empty());
    WildAI* dropped = ModelOfRow(5);
    ASSERT_NE(dropped, nullptr);
    EXPECT_EQ(dropped->creature, carried);
    EXPECT_EQ(dropped->centre, site);
    // The item lands somewhere around the truck's old place, so the check is a range of 30 by 18.
    EXPECT_LE(std::fabs(apple->centre.x - site.x), 30.0f);
    EXPECT_LE(std::fabs(apple->centre.y - site.y), 18.0f);

    Genome read = vial;
    world->CollectChromosomes(&read);
    EXPECT_TRUE(apple->dead);
    // Row 5's loci now hold the changed letters; every other locus the vial's.
    Genome expected = vial;
    carried->ReadHelixLetters(&expected);
    EXPECT_TRUE(std::equal(std::begin(read.alleles), std::end(read.alleles), std::begin(expected.alleles)));
    // Guards the test itself: if the changed letters equalled the vial's, the comparison above
    // would prove nothing.
    EXPECT_FALSE(std::equal(std::begin(read.alleles), std::end(read.alleles), std::begin(vial.alleles)));
}

TEST_F(VialWorldTest, LeavingAPlaceInTheVialWorldWithoutAGeneLabBringsTheTruckHome)
{
    delete world->locations[kPlaceGeneLab];
    // A null slot is how the world shows that a place is missing. LeaveLocation then has to bring
    // the truck home and clear the models by itself.
    world->locations[kPlaceGeneLab] = nullptr;
    world->EnterVialWorld(&vial);
    world->LeaveLocation();
    EXPECT_FALSE(world->truck->inVialWorld);
    EXPECT_EQ(world->truck->centre, home);
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(game.pending, world);
    EXPECT_EQ(world->currentLocation, -1);
}
