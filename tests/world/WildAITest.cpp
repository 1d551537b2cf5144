// The wild creatures' searches and behaviour on small open grids under a seeded
// generator: dens, grazing, prey, mates, stable sites and founding, small ponds,
// the thinking rules, flight, capture, killing, mating and the beat.
#include "world/World.h"

#include "EcosystemFixture.h"
#include "creatures/RecordBook.h"
#include "scenes/ItemKind.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <string>

TEST_F(EcoTest, FindDenSkipsSettledCellsAndSwimmersTakeWater)
{
    At(10, 10).kind = kTerrainDen;
    At(12, 10).kind = kTerrainCave;
    At(20, 20).kind = kTerrainWater;
    // Settles the den at (10, 10), which is the nearer of the two, so the search has to pass over
    // it.
    WildAI* sitter = AddCreature("horse", 10, 10);
    // Step brings the counts kept in the grid cells up to date, and the searches read those
    // counts. A creature that was just added is not counted until then.
    Step();
    ASSERT_EQ(At(10, 10).creaturesGrazing, 1);
    (void)sitter;
    int x = 0, y = 0;
    // The search picks at random, so it is repeated. The answer may be a cell beside the cave, but
    // never the settled den two cells away.
    for (int i = 0; i < 20; i++) {
        ASSERT_TRUE(world->FindDen(false, &x, &y, 10, 10, 8, 0));
        EXPECT_LE(std::abs(x - 12), 1);
        EXPECT_LE(std::abs(y - 10), 1);
    }
    // With the first argument true the water cell itself is the answer, two cells away on both
    // axes.
    ASSERT_TRUE(world->FindDen(true, &x, &y, 18, 18, 4, 0));
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 20);
    // From (5, 5) with a range of 4 the water at (20, 20) is out of reach, and the search reports
    // failure.
    EXPECT_FALSE(world->FindDen(true, &x, &y, 5, 5, 4, 0));
}

TEST_F(EcoTest, FindGrazingSiteWeighsFoodCrowdingAndDistance)
{
    int x = 0, y = 0;
    EXPECT_FALSE(world->FindGrazingSite(&x, &y, 10, 10, 4, 0, false, false, false, 0, 0.25f));
    // Diet 1 eats grass, but the open grid has none yet, so there is nothing to find.
    EXPECT_FALSE(world->FindGrazingSite(&x, &y, 10, 10, 4, 1, false, false, false, 0, 0.25f));
    At(12, 10).kind = kTerrainGrass;
    At(12, 10).food = 20;
    ASSERT_TRUE(world->FindGrazingSite(&x, &y, 10, 10, 4, 1, false, false, false, 0, 0.25f));
    EXPECT_EQ(x, 12);
    // Speed 0 weighs crowding with 1000: only the own cell is worth anything.
    At(10, 10).food = 1;
    // One unit of food underfoot now beats the 20 units two cells away.
    ASSERT_TRUE(world->FindGrazingSite(&x, &y, 10, 10, 4, 1, false, false, false, 0, 0.0f));
    EXPECT_EQ(x, 10);
    // A meat eater sees only meat; plant items count up to 100.
    EXPECT_FALSE(world->FindGrazingSite(&x, &y, 10, 10, 4, 2, false, false, false, 0, 0.5f));
    Item* carcass = AddItem(kItemCarcass, 8, 10);
    carcass->amount = 30;
    // The carcass enters the cell's food counts with this step; before it the search would still
    // see nothing.
    Step();
    ASSERT_TRUE(world->FindGrazingSite(&x, &y, 10, 10, 4, 2, false, false, false, 0, 0.5f));
    EXPECT_EQ(x, 8);
    Item* bale = AddItem(1, 14, 10);
    bale->amount = 150;
    Step();
    // The cell itself holds the bale's whole 150.
    EXPECT_EQ(At(14, 10).plantFood, 150);
}

TEST_F(EcoTest, FindPreySkipsTheFastAndTheStrong)
{
    WildAI* tiger = AddCreature("tiger", 10, 10);
    WildAI* horse = AddCreature("horse", 12, 10);
    Step();
    // A chase runs at twice the hunter's normal speed, and FindPrey compares the prey against
    // that.
    float chase = 2 * tiger->speed;
    horse->speed = 0.45f * chase; // twice its speed is exactly 0.9 of the chase
    EXPECT_EQ(world->FindPrey(tiger, 10, 10, 8, 0, chase, tiger->HuntPower()), nullptr);
    // The horse is now slow enough to catch, so in the next two calls the hunter's power alone
    // decides.
    horse->speed = 0.25f;
    EXPECT_EQ(world->FindPrey(tiger, 10, 10, 8, 0, chase, 0.01f), nullptr); // too weak to take it
    EXPECT_EQ(world->FindPrey(tiger, 10, 10, 8, 0, chase, 100.0f), horse);
}

TEST_F(EcoTest, FindMateRefusesALonePartnerInACrowd)
{
    // Covers the inner cells with grass, so that food is the same wherever the creatures stand.
    for (int x = 1; x < 29; x++)
        for (int y = 1; y < 29; y++) {
            At(x, y).kind = kTerrainGrass;
            At(x, y).food = 20;
        }
    WildAI* seeker = AddCreature("horse", 10, 10);
    WildAI* partner = AddCreature("horse", 11, 10);
    WildAI* others[4];
    for (int i = 0; i < 4; i++) {
        others[i] = AddCreature("horse", 12 + i, 12);
        // An empty stomach keeps a creature from mating, yet it still counts as part of the crowd.
        others[i]->fullness = 0; // cannot mate
    }
    Step();
    // Filled after the step, so that both are at their maximum when FindMate looks at them.
    for (WildAI* w : {seeker, partner})
        w->fullness = w->maxFullness;
    // Takes one bystander out, leaving the partner and three others in view.
    others[3]->dead = true;
    Step();
    // Four seen, one eligible: accepted.
    EXPECT_EQ(world->FindMate(seeker, 10, 10, 12, 0, 10, seeker->speed), partner);
    // One more bystander makes five seen with still one eligible, which tips the same search to a
    // refusal.
    others[3] = AddCreature("horse", 15, 12);
    others[3]->fullness = 0;
    Step();
    EXPECT_EQ(world->FindMate(seeker, 10, 10, 12, 0, 10, seeker->speed), nullptr);
}

TEST_F(EcoTest, StableSitesAndFoundingNeedACrowdOpenGroundAndAFreeSlot)
{
    // Frees the slots for a new stable and removes the existing places, since a site too near
    // another stable is refused.
    for (int slot = 0; slot < kLocationSlots; slot++) {
        delete world->locations[slot];
        world->locations[slot] = nullptr;
    }
    int x = 0, y = 0;
    WildAI* founder = AddCreature("human", 15, 15);
    ASSERT_TRUE(founder->creature->IsSmart());
    EXPECT_FALSE(world->FindStableSite(&x, &y, 15, 15, 0)); // no crowd
    // Twelve rabbits in a row at y 24, nine cells below the founder, supply the crowd that was
    // missing.
    for (int i = 0; i < 12; i++)
        AddCreature("rabbit", 5 + i, 24);
    ASSERT_TRUE(world->FindStableSite(&x, &y, 15, 15, 0));
    EXPECT_LE(std::abs(x - 15), 6);
    // An item within 2 cells that the list reaches before its eighth creature.
    Item* hay = AddItem(kItemHay, 16, 15);
    // Moves the same pointer from the end of the list to the front, so the scan meets the hay
    // before it has counted enough creatures.
    world->items.pop_back();
    world->items.insert(world->items.begin(), hay);
    EXPECT_FALSE(world->FindStableSite(&x, &y, 15, 15, 0));
    // The step removes the dead hay and opens the site again for the founding below.
    hay->dead = true;
    Step();

    // Kept before the call, because founding moves the horse into the stable and leaves the
    // founder without one.
    Horse* creature = founder->creature;
    ASSERT_TRUE(world->FoundStable(founder));
    int slot = -1;
    // Founded stables use slots 8 to 12. The slots were emptied above, so the one found here is
    // the new stable.
    for (int s = 8; s <= 12; s++)
        if (world->locations[s])
            slot = s;
    ASSERT_NE(slot, -1);
    Location* stable = world->locations[slot];
    ASSERT_GE(stable->creatures.size(), 1u); // the stable's own Populate may add more
    EXPECT_EQ(stable->creatures[0], creature);
    EXPECT_EQ(founder->creature, nullptr);
    EXPECT_EQ(stable->mapPosition, CellCentre(15, 15));
    // Founding also puts a building on the island, last in the list, and its subKind leads back to
    // the slot.
    EXPECT_EQ(world->items.back()->kind, kEntityBuilding);
    EXPECT_EQ(world->items.back()->subKind, slot);
    // A second founder at the same site fails: the new stable is too near.
    WildAI* second = AddCreature("human", 15, 15);
    EXPECT_FALSE(world->FoundStable(second));
    // A creature that is not smart never founds.
    WildAI* horse = AddCreature("horse", 25, 5);
    EXPECT_FALSE(world->FoundStable(horse));
}

TEST_F(EcoTest, SmallFencedPondsDryUpLargeOnesStay)
{
    // Lays a pond one cell high in row 10 and fences it in. Cells hold just their top and left
    // fences, so the lower side is the top of row 11 and the right side is the left of the cell
    // after the pond.
    auto pond = [&](int x0, int w) {
        for (int x = x0; x < x0 + w; x++) {
            At(x, 10).kind = kTerrainWater;
            At(x, 10).fenceTop = true;
            At(x, 11).fenceTop = true;
        }
        At(x0, 10).fenceLeft = true;
        At(x0 + w, 10).fenceLeft = true;
    };
    // Four cells and five cells sit on either side of the limit: the first pond dries up and the
    // second stays.
    pond(2, 4);
    pond(10, 5);
    // The search starts inside the pond at x 3 and must reach the cells on both sides, from 2 to
    // 5.
    EXPECT_TRUE(world->ClearSmallEnclosures(3, 10));
    for (int x = 2; x < 6; x++)
        EXPECT_EQ(At(x, 10).kind, kTerrainPlain) << x;
    EXPECT_FALSE(world->ClearSmallEnclosures(11, 10));
    for (int x = 10; x < 15; x++)
        EXPECT_EQ(At(x, 10).kind, kTerrainWater) << x;
    EXPECT_TRUE(world->ClearSmallEnclosures(20, 20)); // not water: true, nothing changes
}

TEST_F(EcoTest, ThinkingRulesPickTheNextState)
{
    struct Case {
        const char* name;
        int expect;
    };
    // Tired: rests (idle or asleep).
    WildAI* tired = AddCreature("horse", 5, 5);
    tired->creature->tired = true;
    tired->Think();
    EXPECT_TRUE(tired->state == kWildIdle || tired->state == kWildSleep);
    // Thinking uses up the tired flag, so the creature rests once for it.
    EXPECT_FALSE(tired->creature->tired);
    // Hungry on food: eats.
    At(8, 8).kind = kTerrainGrass;
    At(8, 8).food = 20;
    WildAI* hungry = AddCreature("horse", 8, 8);
    // Registers the creature in its cell before it thinks about the food there.
    Step();
    hungry->fullness = 10;
    hungry->Think();
    EXPECT_EQ(hungry->state, kWildEat);
    // Hungry beside food: walks to it.
    hungry->centre = CellCentre(10, 8);
    Step();
    hungry->Think();
    EXPECT_EQ(hungry->state, kWildWalkTo);
    // Outside the map: dead at once.
    WildAI* lost = AddCreature("horse", 5, 5);
    lost->centre = b2Vec2(-500, -500);
    // A full stomach rules out hunger, so the death can come only from the position.
    lost->fullness = lost->maxFullness;
    lost->Think();
    EXPECT_TRUE(lost->dead);
    // A hungry hunter far from food hunts a grazer it can catch.
    WildAI* tiger = AddCreature("tiger", 20, 20);
    WildAI* prey = AddCreature("rabbit", 22, 20);
    Step();
    // Slow enough for the tiger to catch. The grass at (8, 8) is twelve cells away from both.
    prey->speed = 0.1f;
    tiger->fullness = 1;
    tiger->Think();
    EXPECT_EQ(tiger->state, kWildHunt);
    EXPECT_EQ(tiger->partner, prey);
}

TEST_F(EcoTest, FleeingHonoursTheFearlessAndTheSmart)
{
    WildAI* horse = AddCreature("horse", 10, 10);
    WildAI* tiger = AddCreature("tiger", 12, 10);
    WildAI* human = AddCreature("human", 14, 10);
    Step();
    // The scare comes from 40 units to the left with strength 10, so the horse has to run right.
    horse->Flee(horse->centre.x - 40, horse->centre.y, 10);
    EXPECT_EQ(horse->state, kWildFlee);
    EXPECT_GT(horse->walkTarget.x, horse->centre.x); // away from the scare
    // Even a strength of 100 does not move a creature without fear.
    tiger->Flee(tiger->centre.x - 40, tiger->centre.y, 100);
    EXPECT_NE(tiger->state, kWildFlee); // fear trait 0
    // A strength just over 5 leaves the smart one standing, while 10 below makes it run.
    human->Flee(human->centre.x - 40, human->centre.y, 5.01f);
    EXPECT_NE(human->state, kWildFlee); // the smart ignore the passing truck
    human->Flee(human->centre.x - 40, human->centre.y, 10);
    EXPECT_EQ(human->state, kWildFlee);
    horse->creature->traits |= 0x400000;
    // The horse is still fleeing from the first scare, so it is put back to idle. Otherwise the
    // last check could not tell an ignored scare from an old flight.
    horse->SetState(kWildIdle, 10);
    horse->Flee(horse->centre.x - 40, horse->centre.y, 10);
    EXPECT_EQ(horse->state, kWildIdle);
}

TEST_F(EcoTest, CaptureResistsAwakeHuntersUnlessSilverOrAsleep)
{
    WildAI* horse = AddCreature("horse", 5, 5);
    WildAI* tiger = AddCreature("tiger", 8, 5);
    EXPECT_TRUE(horse->TryCapture(false));
    EXPECT_EQ(horse->state, kWildLassoed);
    // Makes sure that the tiger is awake. The argument of TryCapture tells whether the lasso is
    // silver.
    tiger->SetState(kWildIdle, 5);
    EXPECT_FALSE(tiger->TryCapture(false));
    EXPECT_TRUE(tiger->TryCapture(true));
    // The silver lasso has just caught it, so sleep replaces the lassoed state before the plain
    // lasso is tried again.
    tiger->SetState(kWildSleep, 5);
    EXPECT_TRUE(tiger->TryCapture(false));
    // A lassoed creature left alone goes back to idle after 31 beats.
    horse->SetState(kWildLassoed, 0);
    // Lines the beat up with the loop: 60 updates make one beat, so 1800 updates are exactly 30
    // beats and the next 60 complete the 31st.
    horse->ageTimer = 0;
    for (int i = 0; i < 60 * 30; i++)
        horse->Update(true);
    EXPECT_EQ(horse->state, kWildLassoed);
    for (int i = 0; i < 60; i++)
        horse->Update(true);
    EXPECT_EQ(horse->state, kWildIdle);
}

TEST_F(EcoTest, AKillLeavesACarcassWithTheGenomeAndTheWornItems)
{
    WildAI* horse = AddCreature("horse", 5, 5);
    // Moves the horse off the middle of its cell, so the check below shows that the carcass snaps
    // back to the cell's centre.
    horse->centre += b2Vec2(5, 3);
    horse->creature->wornItems[kSlotHat] = kItemTopHat;
    // Read while the horse is alive, to compare with the amount in the carcass.
    int meat = horse->MeatValue();
    size_t before = world->items.size();
    horse->Kill();
    EXPECT_TRUE(horse->dead);
    // The carcass comes first and the hat after it, and the two indices below rely on that order.
    ASSERT_EQ(world->items.size(), before + 2);
    Item* carcass = static_cast<Item*>(world->items[before]);
    EXPECT_EQ(carcass->Type(), kItemCarcass);
    EXPECT_EQ(carcass->centre, CellCentre(5, 5));
    EXPECT_EQ(carcass->amount, meat);
    ASSERT_NE(carcass->GetGenome(), nullptr);
    // The horse is dead but still in the list until a step removes it, so its genome can be
    // compared here.
    EXPECT_EQ(0, std::memcmp(carcass->GetGenome()->alleles, horse->creature->genome.alleles, kGenomeBytes));
    EXPECT_EQ(static_cast<Item*>(world->items[before + 1])->Type(), kItemTopHat);
}

TEST_F(EcoTest, MatingMakesALitterWithRecordsAndSharesTheFood)
{
    WildAI* mother = AddCreature("rabbit", 5, 5);
    WildAI* father = AddCreature("rabbit", 5, 5);
    mother->creature->populationName = father->creature->populationName = "rabbit";
    mother->creature->litterSize = 3;
    mother->fullness = 60;
    father->fullness = 30;
    size_t before = world->items.size();
    mother->Mate(father);
    ASSERT_EQ(world->items.size(), before + 3);
    // The mother gives 20 and the father 10. The 30 together are shared by three foals at 10 each,
    // so no food is made or lost.
    EXPECT_EQ(mother->fullness, 40);
    EXPECT_EQ(father->fullness, 20);
    EXPECT_EQ(mother->matings, 1);
    EXPECT_EQ(father->matings, 1);
    for (size_t i = before; i < world->items.size(); i++) {
        WildAI* foal = static_cast<WildAI*>(world->items[i]);
        EXPECT_EQ(foal->fullness, 10);
        EXPECT_EQ(foal->creature->age, 0);
        EXPECT_EQ(foal->creature->populationName, "rabbit"); // both parents share it
        EXPECT_EQ(foal->creature->recordIndex, -1); // unnamed parents give no record
        // Foals are placed across the mother's width and not all on one spot.
        EXPECT_LE(std::fabs(foal->centre.x - mother->centre.x), mother->size.x / 2 + 0.01f);
    }
    // A named parent gives every foal a record naming both parents.
    mother->creature->recordIndex = RecordBook::Add(false, 0, -1, -1, -1);
    // A record alone is not enough: it has to carry a name before the foals get records of their
    // own.
    RecordBook::Get(mother->creature->recordIndex)->name = "Bunny";
    mother->Mate(father);
    WildAI* foal = static_cast<WildAI*>(world->items.back());
    ASSERT_GE(foal->creature->recordIndex, 0);
    EXPECT_EQ(RecordBook::Get(foal->creature->recordIndex)->parentA, mother->creature->recordIndex);
    // With two different populations the foals belong to neither and get an empty population name.
    father->creature->populationName = "hare";
    mother->Mate(father);
    EXPECT_EQ(static_cast<WildAI*>(world->items.back())->creature->populationName, "");
    // Litter size 0: no foals and nobody loses food.
    int food = mother->fullness;
    mother->creature->litterSize = 0;
    size_t count = world->items.size();
    mother->Mate(father);
    EXPECT_EQ(world->items.size(), count);
    EXPECT_EQ(mother->fullness, food);
}

TEST_F(EcoTest, TheBeatStarvesAgesAndDrowns)
{
    WildAI* idle = AddCreature("horse", 5, 5);
    // The long timer keeps the creature from leaving idle while the loops run.
    idle->SetState(kWildIdle, 1000);
    idle->fullness = 1;
    for (int i = 0; i < 60 * 5; i++)
        idle->Update(true);
    EXPECT_EQ(idle->fullness, 1); // idle creatures do not get hungrier
    // At zero the next beat turns it into a corpse. That is a state, while the dead flag that
    // removes it from the world stays false.
    idle->fullness = 0;
    for (int i = 0; i < 60; i++)
        idle->Update(true);
    EXPECT_EQ(idle->state, kWildDead); // starved: a corpse
    EXPECT_FALSE(idle->dead);
    // 30 more beats use up the time that the corpse is left lying.
    for (int i = 0; i < 60 * 30; i++)
        idle->Update(true);
    EXPECT_TRUE(idle->dead); // removed at its 30th beat

    At(9, 9).kind = kTerrainWater;
    WildAI* swimmerless = AddCreature("horse", 9, 9);
    // Without this trait the water under it is deadly, and one beat is enough to remove it.
    swimmerless->creature->crossesWater = false;
    for (int i = 0; i < 60; i++)
        swimmerless->Update(true);
    EXPECT_TRUE(swimmerless->dead);

    WildAI* old = AddCreature("horse", 12, 12);
    // The age has already reached the lifespan, so the first beat ends its life. It leaves a
    // corpse, as starving does.
    old->creature->lifespan = old->creature->age;
    old->SetState(kWildIdle, 1000);
    for (int i = 0; i < 60; i++)
        old->Update(true);
    EXPECT_EQ(old->state, kWildDead);
}

TEST_F(EcoTest, ANonFinitePositionGoesBackToTheLastFiniteOne)
{
    WildAI* horse = AddCreature("horse", 7, 7);
    // Gives the creature one step at a finite place, which is the place it has to return to.
    Step();
    b2Vec2 was = horse->centre;
    // One bad coordinate is enough; y is still a normal number here.
    horse->centre = b2Vec2(NAN, 3);
    Step();
    EXPECT_FALSE(horse->dead);
    EXPECT_TRUE(std::isfinite(horse->centre.x));
    EXPECT_EQ(horse->centre.x, was.x);
}

TEST_F(EcoTest, AWearableIsUsedUpOnlyWhenItIsPutOn)
{
    // A creature whose body has no room for a top hat keeps the hat on the ground.
    std::string bare;
    for (const char* population : {"car", "centipede", "fish", "duck", "helix"}) {
        Horse probe;
        probe.InitFromPopulation(population, 3, -1);
        // Wear reports whether the hat could be put on. The first population that fails becomes
        // the second case.
        if (!probe.Wear(kItemTopHat)) {
            bare = population;
            break;
        }
    }
    // If the hat fitted all five there would be no creature for the second case, so the test stops
    // here.
    ASSERT_FALSE(bare.empty());
    struct Case {
        std::string population;
        bool usedUp;
    } cases[] = {{"horse", true}, {bare, false}};
    int x = 4;
    for (const Case& c : cases) {
        WildAI* eater = AddCreature(c.population, x, 6);
        eater->speed = 0.25f;
        Item* hat = AddItem(kItemTopHat, x, 6);
        Step();
        // Hungry, and standing on the hat's own cell, so eating is what it does next.
        eater->fullness = 10;
        eater->SetState(kWildEat, 0);
        // One short of the eating interval, and the beat timer is one short of 60. A single step
        // therefore completes a beat and brings the bite with it.
        eater->stateTimer = eater->eatInterval - 1;
        eater->ageTimer = 59;
        Step();
        // A used-up hat is deleted with the step: only its place in the list is read.
        const bool hatGone = std::find(world->items.begin(), world->items.end(), hat) == world->items.end();
        EXPECT_EQ(hatGone, c.usedUp) << c.population;
        EXPECT_EQ(eater->creature->wornItems[kSlotHat] == kItemTopHat, c.usedUp) << c.population;
        // Moves the second case from x 4 to x 9, away from the first eater.
        x += 5;
    }
}
