#include "world/World.h"

#include "world/Truck.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

TEST_F(WorldTest, MoneyAndTools)
{
    World& world = Build();
    ASSERT_EQ(World::instance, &world);
    int start = world.money;
    world.GainMoney(-30, true);
    EXPECT_EQ(world.money, start - 30);
    EXPECT_EQ(world.lastMoneyChange, -30);
    EXPECT_EQ(world.moneyFlashTimer, 60);

    world.AddTool(kToolLasso, 3, false);
    world.AddTool(kToolLasso, 2, true);
    world.AddTool(kToolLasso, 1, false);
    EXPECT_EQ(world.tools[kToolLasso].count, 6);
    EXPECT_TRUE(world.tools[kToolLasso].infinite);  // never becomes false again
    EXPECT_TRUE(world.tools[kToolLasso].shown);
    EXPECT_FALSE(world.tools[kToolGun].shown);
}

TEST_F(WorldTest, EnteringAndLeavingPlaces)
{
    class Place : public Location {
    public:
        bool Enter() override { return accept; }
        void Update() override { updates++; }
        bool accept = true;
        int updates = 0;
    };
    {
        World& world = Build();
        EXPECT_EQ(game.current, &world);
        auto* place = new Place();
        delete world.locations[20];
        world.locations[20] = place;

        world.EnterLocation(21, false);  // empty slot: nothing changes
        EXPECT_EQ(world.currentLocation, -1);

        place->accept = false;
        world.EnterLocation(20, false);
        EXPECT_EQ(world.currentLocation, -1);
        EXPECT_EQ(place->updates, 0);

        place->accept = true;
        world.EnterLocation(20, true);
        EXPECT_EQ(world.currentLocation, 20);
        EXPECT_EQ(game.pending, place);
        EXPECT_EQ(place->updates, 1);  // its Update runs once at once

        game.current = place;
        game.pending = nullptr;
        world.LeaveLocation();
        EXPECT_EQ(game.pending, &world);
        EXPECT_EQ(world.currentLocation, -1);
    }
    delete world;
    world = nullptr;
    EXPECT_EQ(World::instance, nullptr);
}

TEST_F(WorldTest, IslandSoundsFadeWithDistanceAndPanAcrossTheView)
{
    World& w = Build();
    w.truck->centre = b2Vec2(1000, 1000);
    struct Case {
        int viewMode;
        float scale;
        float dx, dy, radius;
        bool audible;
        int volume, pan;
    };
    const Case cases[] = {
        {1, 1.0f, 0, 0, 6, true, 100, 0},
        {1, 1.0f, 96, 0, 6, true, 50, 60},         // half the reach, panned right
        {1, 1.0f, -96, 0, 6, true, 50, -60},
        {1, 1.0f, 0, 72, 6, true, 50, 0},          // y counts a third more
        {1, 1.0f, 200, 0, 6, false, 0, 0},          // beyond 6 cells
        {2, 0.5f, 200, 0, 6, false, 0, 0},
        {3, 0.25f, 200, 0, 6, true, 15, 31},       // far views reach twice as far, a third as loud
        {1, 1.0f, 191, 0, 6, false, 0, 0},         // below 1 % of the volume
        {1, 1.0f, 400, 0, 20, true, 37, 100},      // pan clamps at the view's edge
        {0, 2.0f, 100, 0, 20, true, 84, 62},       // close-up: the pan width stays 160
    };
    for (const Case& c : cases) {
        w.viewMode = c.viewMode;
        w.pixelsPerUnit = c.scale;
        IslandSoundMix mix = w.SoundMixAt(w.truck->centre + b2Vec2(c.dx, c.dy), c.radius, 100);
        EXPECT_EQ(mix.audible, c.audible) << c.dx << " view " << c.viewMode;
        if (!c.audible)
            continue;
        EXPECT_EQ(mix.volume, c.volume) << c.dx << " view " << c.viewMode;
        EXPECT_EQ(mix.pan, c.pan) << c.dx << " view " << c.viewMode;
    }
}
