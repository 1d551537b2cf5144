// The island's tool machine driven by a scripted mouse on an open grid: the lasso
// (capture, resistance, misses, fish, the silver lasso's release and burying),
// the gun, the shovel's dig table and holes, fences and the shovel's charges.
#include "world/World.h"

#include "EcosystemFixture.h"
#include "engine/Input.h"
#include "engine/Textures.h"
#include "scenes/ItemKind.h"
#include "world/Trailer.h"
#include "world/Truck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kStateIdle = 0;
constexpr int kStateLassoOut = 1;
constexpr int kStateHolding = 2;
constexpr int kStateMissed = 3;
constexpr int kStateReeling = 4;
constexpr int kStateBullet = 5;
constexpr int kStateDigging = 6;
constexpr int kStateFences = 8;

class ToolTest : public EcoTest {
protected:
    void SetUp() override
    {
        EcoTest::SetUp();
        truck = new Truck();
        truck->centre = CellCentre(10, 10);
        world->truck = truck;
        world->items.push_back(truck);
        world->camera = b2Vec2(0, 0);
        world->pixelsPerUnit = 1.0f;
        world->islandFrames = 10;
        world->effectsOn = false;
        world->buriedItems.clear();
        ClearKeyArrays();
        ClearInputEdges();
        Input::leftDown = 0;
    }
    void TearDown() override
    {
        Input::leftDown = 0;
        ClearKeyArrays();
        ClearInputEdges();
        EcoTest::TearDown();
    }
    // One island frame of the tool machine with the pointer at a map point and
    // the left button down or up.
    void Frame(b2Vec2 at, bool down)
    {
        Input::mouseX = at.x;
        Input::mouseY = at.y;
        bool was = Input::leftDown != 0;
        Input::leftDown = down ? 1 : 0;
        Input::leftPressed = down && !was ? 1 : 0;
        Input::leftReleased = !down && was ? 1 : 0;
        world->UpdateTools();
        ClearInputEdges();
    }
    void Frames(b2Vec2 at, bool down, int n)
    {
        for (int i = 0; i < n; i++)
            Frame(at, down);
    }
    void Take(int tool, int count, bool infinite = false)
    {
        world->tools[tool].count = count;
        world->tools[tool].infinite = infinite;
        world->tools[tool].shown = true;
        world->selectedTool = tool;
    }
    // Holds the button at the point until the lasso has landed (or 200 frames).
    void CastAt(b2Vec2 at)
    {
        Frame(at, false); // the loop rests at the truck
        Frame(at, true);
        for (int i = 0; i < 400 && world->toolState == kStateLassoOut; i++)
            Frame(at, true);
    }
    void UntilIdle(b2Vec2 at, int limit = 400)
    {
        for (int i = 0; i < limit && world->toolState != kStateIdle; i++)
            Frame(at, false);
    }
    int IndexOf(const MapActor* object) const
    {
        auto it = std::find(world->items.begin(), world->items.end(), object);
        return it == world->items.end() ? -1 : int(it - world->items.begin());
    }
    // A point the object answers to (its shape, not only its box).
    b2Vec2 PointOn(MapActor* object)
    {
        for (int r = 0; r < 16; r++)
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    b2Vec2 p = object->centre + b2Vec2(float(dx), float(dy));
                    if (object->ContainsOnMap(p.x, p.y))
                        return p;
                }
        ADD_FAILURE() << "no point on the object";
        return object->centre;
    }
    // Clears the grid and every object but the truck, and the tools.
    void ResetIsland()
    {
        for (int i = 0; i < world->width * world->height; i++)
            world->cells[i] = Cell();
        for (MapActor* o : world->items)
            if (o != truck)
                delete o;
        world->items.assign(1, truck);
        world->buriedItems.clear();
        world->heldEntity = world->hoveredItem = -1;
        world->toolState = kStateIdle;
        world->shovelCooldown = 0;
        for (ToolSlot& slot : world->tools)
            slot = ToolSlot();
    }
    std::vector<MapActor*> ObjectsOfKind(int kind) const
    {
        std::vector<MapActor*> out;
        for (MapActor* o : world->items)
            if (o->kind == kind && !o->dead)
                out.push_back(o);
        return out;
    }
    Truck* truck = nullptr;
};
} // namespace

// ---- the lasso ----

TEST_F(ToolTest, TheLassoCatchesWhatItsLassoMayHoldAndReelsItIntoTheTrailer)
{
    struct Case {
        const char* population;
        bool asleep;
        bool silver;
        bool caught;
    };
    const Case cases[] = {
        {"horse", false, false, true},  // grazers come quietly
        {"tiger", false, false, false}, // an awake hunter resists the plain lasso
        {"tiger", true, false, true},   // ... but not in its sleep
        {"tiger", false, true, true},   // the silver lasso holds anything
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.population) + (c.asleep ? " asleep" : "") + (c.silver ? " silver" : ""));
        ResetIsland();
        WildAI* wild = AddCreature(c.population, 14, 10);
        if (c.asleep)
            wild->SetState(kWildSleep, 5);
        Take(kToolLasso, 2, c.silver);
        size_t cargo = Trailer::instance->creatures.size();
        b2Vec2 aim = PointOn(wild);
        b2Vec2 caughtAt = wild->centre - aim;
        CastAt(aim);
        if (!c.caught) {
            EXPECT_EQ(world->toolState, kStateMissed);
            EXPECT_EQ(world->heldEntity, -1);
            EXPECT_NE(wild->state, kWildLassoed);
            // The miss waits 75 frames, then the lasso is ready again.
            Frames(aim, false, 73); // the landing frame counts as the first
            EXPECT_EQ(world->toolState, kStateMissed);
            Frame(aim, false);
            EXPECT_EQ(world->toolState, kStateIdle);
            EXPECT_EQ(world->tools[kToolLasso].count, 2);
            EXPECT_EQ(world->selectedTool, kToolLasso);
            continue;
        }
        ASSERT_EQ(world->toolState, kStateHolding);
        EXPECT_EQ(world->heldEntity, IndexOf(wild));
        EXPECT_EQ(wild->state, kWildLassoed);
        // Held, it hangs 10 units above where the loop caught it and follows the pointer.
        b2Vec2 away = CellCentre(14, 14);
        Frame(away, true);
        EXPECT_EQ(wild->centre, away + caughtAt - b2Vec2(0, 10));
        wild->fullness = 0;
        Frame(away, false);
        EXPECT_EQ(world->toolState, kStateReeling);
        if (c.silver) {
            // Let go away from the truck: set free on the spot, nothing reeled in.
            EXPECT_EQ(world->heldEntity, -1);
            EXPECT_NE(wild->state, kWildLassoed);
            UntilIdle(away);
            EXPECT_EQ(Trailer::instance->creatures.size(), cargo);
            EXPECT_FALSE(wild->dead);
            EXPECT_EQ(world->selectedTool, kToolLasso);
            continue;
        }
        Horse* creature = wild->creature;
        UntilIdle(away);
        ASSERT_EQ(Trailer::instance->creatures.size(), cargo + 1);
        EXPECT_EQ(Trailer::instance->creatures.back(), creature);
        EXPECT_TRUE(creature->playerOwned);
        EXPECT_TRUE(creature->hungry); // it was caught with an empty belly
        EXPECT_FALSE(creature->tired);
        EXPECT_TRUE(wild->dead);
        EXPECT_EQ(wild->creature, nullptr);
        EXPECT_EQ(world->tools[kToolLasso].count, 1);
        EXPECT_EQ(world->selectedTool, -1);
        EXPECT_EQ(world->heldEntity, -1);
    }
}

TEST_F(ToolTest, ASilverLassoBringsHomeWhatIsLetGoOverTheTruck)
{
    WildAI* wild = AddCreature("tiger", 14, 10);
    Horse* tiger = wild->creature;
    Take(kToolLasso, 1, true);
    CastAt(PointOn(wild));
    ASSERT_EQ(world->toolState, kStateHolding);
    Frame(truck->centre, true);
    Frame(truck->centre, false);
    UntilIdle(truck->centre);
    EXPECT_TRUE(wild->dead);
    EXPECT_EQ(Trailer::instance->creatures.back(), tiger);
    EXPECT_EQ(world->tools[kToolLasso].count, 1); // the silver lasso is not used up
    EXPECT_EQ(world->selectedTool, -1);
}

TEST_F(ToolTest, ALassoLetGoEarlyOrLandingOnNothingComesBackEmpty)
{
    Take(kToolLasso, 3);
    b2Vec2 far = CellCentre(20, 20);
    Frames(far, true, 5);
    EXPECT_EQ(world->toolState, kStateLassoOut);
    Frame(far, false);
    EXPECT_EQ(world->toolState, kStateReeling);
    UntilIdle(far);
    EXPECT_EQ(world->selectedTool, kToolLasso);
    EXPECT_EQ(world->tools[kToolLasso].count, 3);
    Frame(far, false);
    EXPECT_EQ(world->toolPoint, b2Vec2(truck->centre.x, truck->centre.y - 12)); // resting at the truck

    // Landing on bare ground is a miss even while the button stays down.
    CastAt(far);
    EXPECT_EQ(world->toolState, kStateMissed);
    Frames(far, true, 100);
    EXPECT_EQ(world->toolState, kStateMissed);
    Frame(far, false);
    EXPECT_EQ(world->toolState, kStateIdle);

    // The truck is not something to lasso: pointing at it puts the lasso away.
    Frame(truck->centre, true);
    EXPECT_EQ(world->selectedTool, -1);
    Frame(truck->centre, false);
    EXPECT_EQ(world->toolState, kStateIdle);
    EXPECT_NE(game.pending, Trailer::instance); // that click does not open the trailer
}

TEST_F(ToolTest, AClickOnTheTruckWithNothingInHandOpensTheTrailer)
{
    world->selectedTool = -1;
    Frame(truck->centre, true);
    EXPECT_FALSE(world->toolFlag); // pressing on the truck does not drive it
    Frame(truck->centre, false);
    EXPECT_EQ(game.pending, Trailer::instance);
    EXPECT_EQ(truck->facing, 1);
    EXPECT_EQ(truck->stepsLeft, 0);
}

TEST_F(ToolTest, HoldingTheButtonWithNothingInHandDrivesTheTruck)
{
    b2Vec2 target = truck->centre + b2Vec2(100, 3); // y within 4 units keeps the truck's own
    Frame(target, true);
    EXPECT_TRUE(world->toolFlag);
    EXPECT_EQ(truck->driveTarget, b2Vec2(target.x, truck->centre.y));
    EXPECT_GT(truck->stepsLeft, 0);
    Frame(target, false);
    EXPECT_FALSE(world->toolFlag);
    EXPECT_NE(game.pending, Trailer::instance);
}

TEST_F(ToolTest, ALassoInOpenWaterSometimesHooksAFish)
{
    for (int y = 5; y < 25; y++)
        for (int x = 15; x < 25; x++)
            At(x, y).kind = kTerrainWater;
    Take(kToolLasso, 100);
    int fish = 0, casts = 40;
    b2Vec2 at = CellCentre(20, 15);
    for (int i = 0; i < casts; i++) {
        CastAt(at);
        if (world->toolState == kStateHolding) {
            fish++;
            auto* caught = static_cast<WildAI*>(world->items[size_t(world->heldEntity)]);
            EXPECT_EQ(caught->creature->herd, "fish");
            EXPECT_EQ(caught->centre, world->toolPoint + world->dragOffset);
            EXPECT_LT(caught->creature->age, std::max(caught->creature->lifespan - 2, 1));
            // Let it go back into the water for the next cast.
            world->heldEntity = -1;
            caught->dead = true;
        }
        world->toolState = kStateIdle;
    }
    // One cast in four under this seed's draws.
    EXPECT_GE(fish, 4);
    EXPECT_LE(fish, 18);
}

// ---- the silver lasso's burying, and digging it up again ----

TEST_F(ToolTest, AnItemLetGoByAHoleIsBuriedThereAndDugUpAgain)
{
    b2Vec2 spot = CellCentre(15, 12);
    auto* hole = new MapActor(kEntityHole, -1);
    hole->centre = spot;
    world->items.push_back(hole);
    Item* hat = AddItem(30, 18, 12);
    Item* sock = AddItem(31, 18, 16);
    Take(kToolLasso, 1, true);

    // Away from any hole the item just drops.
    CastAt(PointOn(sock));
    ASSERT_EQ(world->toolState, kStateHolding);
    Frame(CellCentre(20, 16), true);
    Frame(CellCentre(20, 16), false);
    EXPECT_FALSE(sock->dead);
    EXPECT_TRUE(world->buriedItems.empty());
    UntilIdle(CellCentre(20, 16));

    CastAt(PointOn(hat));
    ASSERT_EQ(world->toolState, kStateHolding);
    // The item hangs at loop + offset; put it 3 units right of and 2 above the hole.
    b2Vec2 loop = spot + b2Vec2(3, -2) - world->dragOffset;
    Frame(loop, true);
    Frame(loop, false);
    EXPECT_TRUE(hat->dead);
    EXPECT_TRUE(hole->dead);
    ASSERT_EQ(world->buriedItems.size(), 1u);
    EXPECT_EQ(world->buriedItems[0].cell, 15 + 12 * world->width);
    EXPECT_EQ(world->buriedItems[0].itemKind, 30);
    UntilIdle(loop);

    // The shovel brings it up (before anything the ground would give) and leaves a hole.
    Step(); // the island step clears away the dead
    world->digCount = 7;
    Take(kToolShovel, 2);
    size_t before = world->items.size();
    Frames(spot, true, 90);
    ASSERT_GT(world->items.size(), before);
    std::vector<int> found;
    for (size_t i = before; i < world->items.size(); i++)
        if (world->items[i]->kind == kEntityItem)
            found.push_back(world->items[i]->subKind);
    EXPECT_EQ(found, std::vector<int>{30});
    EXPECT_TRUE(world->buriedItems.empty());
    EXPECT_EQ(ObjectsOfKind(kEntityHole).size(), 1u);
}

// ---- the gun ----

TEST_F(ToolTest, ABulletKillsTheFirstCreatureInItsPathOrIsSpentAfterSixtyFrames)
{
    WildAI* target = AddCreature("horse", 14, 10);
    Take(kToolGun, 2);
    b2Vec2 aim(target->centre.x, truck->centre.y - truck->size.y / 2 + 1);
    Frame(aim, true);
    EXPECT_EQ(world->toolState, kStateBullet);
    EXPECT_EQ(world->tools[kToolGun].count, 1);
    EXPECT_NEAR(world->toolVelocity.x, 3.2f, 1e-4);
    Frame(aim, false);
    for (int i = 0; i < 60 && world->toolState == kStateBullet; i++)
        Frame(aim, false);
    EXPECT_TRUE(target->dead);
    EXPECT_EQ(world->toolState, kStateIdle);
    EXPECT_EQ(world->selectedTool, kToolGun);

    // Into empty land: spent after 60 frames; the last charge puts the gun away.
    b2Vec2 up = truck->centre + b2Vec2(0, -200);
    Frame(up, true); // the press frame moves the bullet once
    EXPECT_EQ(world->tools[kToolGun].count, 0);
    Frames(up, false, 58);
    EXPECT_EQ(world->toolState, kStateBullet);
    Frame(up, false);
    EXPECT_EQ(world->toolState, kStateIdle);
    EXPECT_EQ(world->selectedTool, -1);

    // A counted gun without charges is put away by the click; a silver one never runs out.
    Take(kToolGun, 0);
    Frame(up, true);
    EXPECT_EQ(world->selectedTool, -1);
    EXPECT_EQ(world->toolState, kStateIdle);
    Frame(up, false);
    Take(kToolGun, 1, true);
    Frame(up, true);
    EXPECT_EQ(world->toolState, kStateBullet);
    EXPECT_EQ(world->tools[kToolGun].count, 1);
}

// ---- the shovel ----

namespace {
constexpr int kEither = -1; // a one-in-five draw decides
struct DigCase {
    const char* name;
    int kind;
    int food;
    int buried; // item kind buried in the cell, -1 none
    int digCount;
    bool waterBeside;
    int cellX; // the dug cell's x (15 unless on the border)
    // Expected:
    int item; // item found, -1 none, -2 any nucleotide
    int kindAfter;
    bool hole;
    int charge; // 1 used, 0 not, kEither
    bool counts;
};
} // namespace

TEST_F(ToolTest, TheDigTable)
{
    const DigCase cases[] = {
        {"first dig gives the briefcase", kTerrainPlain, 0, -1, 0, false, 15, 14, kTerrainPlain, true, 1, true},
        {"a buried thing comes first", kTerrainPlain, 0, 33, 0, false, 15, 33, kTerrainPlain, true, 1, true},
        {"vial ground gives a letter", kTerrainVialGround, 0, -1, 5, false, 15, -2, kTerrainVialGround, true, 1,
         true},
        {"mutant grass gives plutonium", kTerrainMutantGrass, 10, -1, 1, false, 15, kItemPlutonium,
         kTerrainMutantGrass, true, 1, true},
        {"full grass gives a bale", kTerrainGrass, 20, -1, 1, false, 15, 1, kTerrainPlain, false, kEither, true},
        {"grass gives hay", kTerrainSwampGrass, 7, -1, 1, false, 15, kItemHay, kTerrainPlain, false, kEither, true},
        {"a tree is cleared", kTerrainAppleTree, 40, -1, 1, false, 15, -1, kTerrainPlain, true, 1, true},
        {"water spreads into an empty cell", kTerrainPlain, 0, -1, 3, true, 15, -1, kTerrainWater, false, kEither,
         false},
        {"a buried thing stops the water", kTerrainPlain, 0, 8, 3, true, 15, 8, kTerrainPlain, true, 1, true},
        {"rock opens into a cave", kTerrainBorderRock, 0, -1, 3, false, 15, -1, kTerrainCave, false, 1, false},
        {"the border stays rock", kTerrainBorderRock, 0, -1, 3, false, 0, -1, kTerrainBorderRock, false, 0, false},
        {"soft rock opens and loses what was buried", 17, 0, 26, 3, false, 15, -1, kTerrainPlain, false, 1, true},
        {"a pond is filled", kTerrainPond, 0, -1, 3, false, 15, -1, kTerrainPlain, false, 1, true},
        {"a cave is filled", kTerrainCave, 0, -1, 3, false, 15, -1, kTerrainPlain, false, 1, true},
        {"water gives nothing and loses what was buried", kTerrainWater, 0, 26, 3, false, 15, -1, kTerrainWater,
         false, 0, false},
        {"hard rock gives nothing", 16, 0, -1, 3, false, 15, -1, 16, false, 0, false},
        {"hard rock gives nothing", 18, 0, -1, 3, false, 15, -1, 18, false, 0, false},
        {"kind 5 gives nothing", 5, 0, -1, 3, false, 15, -1, 5, false, 0, false},
    };
    for (const DigCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetIsland();
        int y = 12;
        At(c.cellX, y).kind = c.kind;
        At(c.cellX, y).food = c.food;
        if (c.waterBeside)
            At(c.cellX, y + 1).kind = kTerrainWater;
        if (c.buried != -1)
            world->AddBuriedItem(c.cellX, y, c.buried);
        world->digCount = c.digCount;
        Take(kToolShovel, 5);
        b2Vec2 at = CellCentre(c.cellX, y) + b2Vec2(3, 2);
        size_t before = world->items.size();
        Frame(at, false);
        ASSERT_TRUE(world->digHit);
        Frame(at, true);
        EXPECT_EQ(world->toolState, kStateDigging);
        Frames(at, true, 88);
        EXPECT_EQ(world->toolState, kStateDigging);
        Frame(at, true);
        EXPECT_EQ(world->toolState, 7);
        std::vector<int> found;
        std::vector<MapActor*> holes;
        for (size_t i = before; i < world->items.size(); i++) {
            MapActor* o = world->items[i];
            if (o->kind == kEntityItem) {
                found.push_back(o->subKind);
                EXPECT_EQ(o->centre, at - b2Vec2(0, 6));
            }
            if (o->kind == kEntityHole)
                holes.push_back(o);
        }
        if (c.item == -1) {
            EXPECT_TRUE(found.empty());
        } else {
            ASSERT_EQ(found.size(), 1u);
            if (c.item == -2) {
                EXPECT_GE(found[0], kItemGuanine);
                EXPECT_LE(found[0], kItemCytosine);
            } else {
                EXPECT_EQ(found[0], c.item);
            }
        }
        EXPECT_EQ(At(c.cellX, y).kind, c.kindAfter);
        ASSERT_EQ(holes.size(), c.hole ? 1u : 0u);
        if (c.hole) {
            EXPECT_EQ(holes[0]->centre, at + b2Vec2(0, 1));
            EXPECT_EQ(holes[0]->sprite, TextureIndex("Hole") + (c.kind == kTerrainVialGround ? 1 : 0));
        }
        if (c.kindAfter != c.kind) {
            EXPECT_EQ(At(c.cellX, y).food, 0);
        }
        bool used = world->tools[kToolShovel].count == 4;
        if (c.charge != kEither) {
            EXPECT_EQ(used, c.charge == 1);
        }
        EXPECT_EQ(world->selectedTool, used ? -1 : kToolShovel); // put away exactly when a charge went
        EXPECT_EQ(world->digCount, c.digCount + (c.counts ? 1 : 0));
        EXPECT_EQ(world->TakeBuriedItem(c.cellX, y, false), -1); // taken up, or lost
        Frame(at, false);
        EXPECT_EQ(world->toolState, kStateIdle);
    }
}

TEST_F(ToolTest, OrdinaryGroundGivesTheDigTableFossilsAndCentipedes)
{
    const std::set<int> table = {14, 8, 13, 26, 27, 28, 29, 30, 31, 32, 33, 35, 36, 37, 38, 39, 40, 41};
    std::map<int, int> finds;
    int centipedes = 0, digs = 2000;
    b2Vec2 at = CellCentre(15, 12);
    for (int early = 0; early < 2; early++) {
        for (int i = 0; i < digs; i++) {
            // Digs 2 and 3 still turn a briefcase into a fossil; from the fourth on it stays.
            world->digCount = early ? 2 : 4;
            Take(kToolShovel, 0, true);
            world->shovelCooldown = 0;
            size_t before = world->items.size();
            Frames(at, true, 90);
            Frame(at, false);
            for (size_t k = before; k < world->items.size(); k++) {
                MapActor* o = world->items[k];
                if (o->kind == kEntityItem)
                    finds[early * 100 + o->subKind] += 1;
                if (o->kind == kEntityCreature && static_cast<WildAI*>(o)->creature->herd == "centipede")
                    centipedes += 1;
            }
            for (size_t k = before; k < world->items.size(); k++)
                delete world->items[k];
            world->items.resize(before);
        }
    }
    int fossils = finds[6] + finds[106], total = 0;
    for (auto [key, n] : finds) {
        int kind = key % 100;
        EXPECT_TRUE(kind == 6 || table.count(kind)) << kind;
        total += n;
    }
    EXPECT_EQ(total + centipedes, 2 * digs); // every dig gives one thing
    EXPECT_EQ(finds[114], 0);                // no briefcase on the early digs
    EXPECT_GT(finds[14], 0);                 // but later ones
    // About 5 % centipedes, 25 % fossils besides the early digs' briefcases, 70 % the table.
    EXPECT_NEAR(double(centipedes) / (2 * digs), 0.05, 0.015);
    EXPECT_NEAR(double(fossils) / (2 * digs), 0.25 + 0.70 / 19 / 2, 0.03);
    EXPECT_NEAR(double(finds[8] + finds[108]) / (2 * digs), 0.70 * 2 / 19, 0.02); // dung is in the table twice
}

TEST_F(ToolTest, ShovelChargesAndAbandonedDigs)
{
    b2Vec2 at = CellCentre(15, 12);
    world->digCount = 4;

    // Let go before frame 90: nothing happens and nothing is used.
    Take(kToolShovel, 1);
    size_t before = world->items.size();
    Frames(at, true, 89);
    Frame(at, false);
    EXPECT_EQ(world->toolState, kStateIdle);
    EXPECT_EQ(world->items.size(), before);
    EXPECT_EQ(world->tools[kToolShovel].count, 1);
    EXPECT_EQ(world->selectedTool, kToolShovel);
    EXPECT_EQ(world->digCount, 4);

    // The last charge of a counted shovel puts it away.
    Frames(at, true, 90);
    EXPECT_EQ(world->tools[kToolShovel].count, 0);
    EXPECT_EQ(world->selectedTool, -1);
    Frame(at, false);

    // A silver shovel only fades for 120 frames; it may dig again at once.
    Take(kToolShovel, 1, true);
    b2Vec2 next = CellCentre(18, 12);
    Frames(next, true, 90);
    EXPECT_EQ(world->selectedTool, -1);
    EXPECT_EQ(world->shovelCooldown, 120);
    Frame(next, false);
    world->selectedTool = kToolShovel;
    b2Vec2 third = CellCentre(21, 12);
    int holes = int(ObjectsOfKind(kEntityHole).size());
    Frames(third, true, 90);
    EXPECT_EQ(int(ObjectsOfKind(kEntityHole).size()), holes + 1);
    EXPECT_EQ(world->tools[kToolShovel].count, 1);
    Frame(third, false);

    // Nothing is dug where a map object stands within 14 units.
    world->selectedTool = kToolShovel;
    Frame(truck->centre + b2Vec2(10, 6), false);
    EXPECT_FALSE(world->digHit);
    Frame(truck->centre + b2Vec2(10, 6), true);
    EXPECT_EQ(world->toolState, kStateIdle);
    Frame(truck->centre + b2Vec2(0, 15), false);
    EXPECT_TRUE(world->digHit);
    Frame(truck->centre + b2Vec2(10, 6), false);

    // Grass uses a charge only one dig in five; without one the shovel stays in hand.
    // (From the first dig on, so no centipede can come out and leave a hole.)
    int charged = 0, digs = 100;
    b2Vec2 meadow = CellCentre(15, 20);
    for (int i = 0; i < digs; i++) {
        At(15, 20).kind = kTerrainGrass;
        At(15, 20).food = 10;
        world->digCount = 1;
        Take(kToolShovel, 50);
        size_t before = world->items.size();
        Frames(meadow, true, 90);
        Frame(meadow, false);
        for (size_t k = before; k < world->items.size(); k++)
            delete world->items[k]; // the hay, which would stand in the next dig's way
        world->items.resize(before);
        bool used = world->tools[kToolShovel].count == 49;
        charged += used;
        EXPECT_EQ(world->selectedTool, used ? -1 : kToolShovel);
    }
    EXPECT_GE(charged, 10);
    EXPECT_LE(charged, 32);
}

TEST_F(ToolTest, ADigPointOutsideTheMapFindsNothingAndTakesNoOtherCellsItem)
{
    // Cell (-1, 3) would share its index with (29, 2).
    world->AddBuriedItem(29, 2, 30);
    Take(kToolShovel, 3);
    b2Vec2 outside(-40, 3 * 32 + 16);
    Frame(outside, false);
    ASSERT_TRUE(world->digHit);
    size_t before = world->items.size();
    Frames(outside, true, 90);
    EXPECT_EQ(world->items.size(), before);
    EXPECT_EQ(world->tools[kToolShovel].count, 3);
    EXPECT_EQ(world->TakeBuriedItem(29, 2, false), 30);
}

// ---- fences ----

TEST_F(ToolTest, TheFencePreviewPicksTheNearerEdgeWithHysteresis)
{
    Take(kToolFence, 5);
    struct Step {
        int ox, oy;
        int edge, cellX, cellY;
    };
    // Pointer offsets inside cell (10, 12), in order; the edge remembered between them.
    const Step steps[] = {
        {2, 16, 1, 10, 12},  // nearer the left edge
        {30, 16, 1, 11, 12}, // nearer the right edge: the next cell's left
        {12, 20, 1, 10, 12}, // not clearly nearer a top or bottom edge: stays on a left edge
        {14, 28, 2, 10, 13}, // clearly nearer the bottom: the next cell's top
        {20, 12, 2, 10, 12}, // not clearly nearer a side: stays on a top edge
        {28, 14, 1, 11, 12},
    };
    for (const Step& s : steps) {
        Frame(b2Vec2(float(10 * 32 + s.ox), float(12 * 32 + s.oy)), false);
        EXPECT_EQ(world->toolStep, s.edge) << s.ox << "," << s.oy;
        EXPECT_EQ(world->toolCell[0], s.cellX) << s.ox << "," << s.oy;
        EXPECT_EQ(world->toolCell[1], s.cellY) << s.ox << "," << s.oy;
    }
    world->selectedTool = -1;
    Frame(CellCentre(10, 12), false);
    EXPECT_EQ(world->toolStep, 0);
}

TEST_F(ToolTest, FencesOnLandNeedAClickEachAndBlockTheWay)
{
    Take(kToolFence, 3);
    b2Vec2 leftEdge(15 * 32 + 2, 12 * 32 + 16);
    Frame(leftEdge, false);
    Frame(leftEdge, true);
    EXPECT_TRUE(At(15, 12).fenceLeft);
    EXPECT_EQ(world->tools[kToolFence].count, 2);
    EXPECT_EQ(world->toolState, kStateIdle);
    // Dragging on along the line places nothing more.
    for (int dy = 1; dy <= 64; dy += 4)
        Frame(leftEdge + b2Vec2(0, float(dy)), true);
    EXPECT_FALSE(At(15, 13).fenceLeft);
    Frame(leftEdge + b2Vec2(0, 64), false);
    // A new click fences the next edge; an edge with a fence costs nothing.
    Frame(leftEdge + b2Vec2(0, 32), true);
    Frame(leftEdge + b2Vec2(0, 32), false);
    EXPECT_TRUE(At(15, 13).fenceLeft);
    EXPECT_EQ(world->tools[kToolFence].count, 1);
    Frame(leftEdge, true);
    Frame(leftEdge, false);
    EXPECT_EQ(world->tools[kToolFence].count, 1);
    // The fences stand between the cells for a fence-respecting mover.
    EXPECT_TRUE(world->IsBlocked(14, 12, 15, 12, kMoveFences));
    EXPECT_FALSE(world->IsBlocked(14, 11, 15, 11, kMoveFences));
    // Without fences left nothing is placed.
    world->tools[kToolFence].count = 0;
    Frame(leftEdge + b2Vec2(0, 96), true);
    Frame(leftEdge + b2Vec2(0, 96), false);
    EXPECT_FALSE(At(15, 15).fenceLeft);
}

TEST_F(ToolTest, FencesAreDraggedAcrossWaterUntilAPondSmallEnoughDriesUp)
{
    // A lake 6 cells wide: dragging down a column line fences each edge it crosses.
    for (int y = 5; y < 25; y++)
        for (int x = 12; x < 18; x++)
            At(x, y).kind = kTerrainWater;
    Take(kToolFence, 20);
    b2Vec2 start(15 * 32 + 2, 8 * 32 + 16);
    Frame(start, false);
    Frame(start, true);
    for (int y = 8 * 32 + 16; y <= 12 * 32 + 16; y += 4)
        Frame(b2Vec2(start.x + float((y / 4) % 3), float(y)), true); // a wobbly hand stays on the line
    for (int y = 8; y <= 12; y++)
        EXPECT_TRUE(At(15, y).fenceLeft) << y;
    EXPECT_FALSE(At(15, 13).fenceLeft);
    EXPECT_EQ(world->tools[kToolFence].count, 15);
    EXPECT_EQ(world->toolState, kStateFences);
    Frame(start, false);

    // A two-cell pond: fenced on all sides, the last fence dries it up.
    for (int y = 5; y < 25; y++)
        for (int x = 12; x < 18; x++)
            At(x, y) = Cell();
    At(20, 20).kind = kTerrainWater;
    At(21, 20).kind = kTerrainWater;
    At(20, 20).fenceTop = At(21, 20).fenceTop = true;
    At(20, 21).fenceTop = At(21, 21).fenceTop = true;
    At(20, 20).fenceLeft = true;
    b2Vec2 lastEdge(22 * 32 + 2, 20 * 32 + 16);
    Frame(lastEdge, false);
    Frame(lastEdge, true);
    EXPECT_EQ(At(20, 20).kind, kTerrainPlain);
    EXPECT_EQ(At(21, 20).kind, kTerrainPlain);
    EXPECT_EQ(world->toolState, kStateIdle);
    Frame(lastEdge, false);
}

// ---- the pointer ----

TEST_F(ToolTest, PointerShapes)
{
    b2Vec2 open = CellCentre(20, 20);
    struct Case {
        int tool;
        b2Vec2 at;
        int hoveredButton;
        int shape;
    };
    const Case cases[] = {
        {-1, open, kButtonFirstTool + 1, 9},           // over a tool-bar button
        {kToolLasso, open, kButtonFirstTool, 9},
        {-1, open, kButtonPause, 0},
        {-1, truck->centre, -1, 4},                    // the truck opens the trailer
        {-1, open, -1, 0},
        {kToolLasso, open, -1, 7},
        {kToolGun, open, -1, 7},
        {kToolShovel, open, -1, 8},
        {kToolShovel, truck->centre, -1, 0},           // too close to dig
        {kToolFence, truck->centre, -1, 4},
    };
    for (const Case& c : cases) {
        world->selectedTool = c.tool;
        if (c.tool != -1)
            world->tools[c.tool].count = 1;
        world->hoveredButton = c.hoveredButton;
        Frame(c.at, false);
        EXPECT_EQ(world->cursorShape, c.shape) << c.tool << " at " << c.at.x << "," << c.at.y;
    }
    world->hoveredButton = -1;
}
