/*
 * Checks the rules a bare Location keeps before any creature is added: which fixtures may touch,
 * what a tick does in which order, which buttons exist from the start, and how floor heights
 * become layers. The collision cases feed real Box2D fixtures straight to ShouldCollide. The floor
 * cases call BuildPhysics, read the ground body back through Strips, and then ask LayerForY for
 * the same group numbers. BuildPhysics has to run first, since it creates the ground and sets the
 * first and last layer that LayerForY stays between.
 */
#include "scenes/Location.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Two fixtures on one body with the filters under test.
struct FixturePair {
    // Box2D never pairs two fixtures of one body by itself, which does not matter here because
    // ShouldCollide is called directly. The world owns the body and both fixtures, so a and b live
    // as long as the pair.
    FixturePair(b2Filter fa, b2Filter fb) : world(b2Vec2(0.0f, 10.0f))
    {
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        b2FixtureDef fixture;
        // CreateFixture clones the shape, so one local circle can serve both fixtures and go out
        // of scope afterwards.
        fixture.shape = &circle;
        fixture.filter = fa;
        a = body->CreateFixture(&fixture);
        fixture.filter = fb;
        b = body->CreateFixture(&fixture);
    }
    b2World world;
    b2Fixture* a;
    b2Fixture* b;
};

b2Filter Filter(uint16_t category, uint16_t mask, int16_t group)
{
    b2Filter f;
    f.categoryBits = category;
    f.maskBits = mask;
    f.groupIndex = group;
    return f;
}
} // namespace

TEST(Location, OnlyFixturesOfOnePositiveGroupWithMatchingBitsCollide)
{
    struct Case { b2Filter a, b; bool collide; const char* what; };
    // Stricter than Box2D's default filter, where an equal positive group collides whatever the
    // masks say and group 0 falls back to the masks. Here the groups must be equal and positive
    // and both masks must match. In the first row 0xFE & 2 and 0xFD & 1 are both nonzero; in the
    // fifth 0xFE & 1 is 0.
    const Case cases[] = {
        {Filter(1, 0xFE, 3), Filter(2, 0xFD, 3), true, "floor strip and creature of its layer"},
        {Filter(1, 0xFE, 3), Filter(2, 0xFD, 4), false, "different groups"},
        {Filter(1, 0xFF, 0), Filter(1, 0xFF, 0), false, "group 0"},
        {Filter(1, 0xFF, -2), Filter(1, 0xFF, -2), false, "equal negative groups"},
        {Filter(1, 0xFE, 3), Filter(1, 0xFE, 3), false, "floor strips never meet each other"},
        {Filter(2, 0x01, 5), Filter(4, 0xFF, 5), false, "a's mask misses b"},
        {Filter(0, 0, 5), Filter(0, 0, 5), false, "fresh creature fixtures"},
    };
    Location scene;
    for (const Case& c : cases) {
        FixturePair pair(c.a, c.b);
        EXPECT_EQ(scene.ShouldCollide(pair.a, pair.b), c.collide) << c.what;
        // Box2D may hand over a pair in either order, so the answer must be symmetric.
        EXPECT_EQ(scene.ShouldCollide(pair.b, pair.a), c.collide) << c.what;
    }
}

TEST(Location, TickRunsUpdateThenCountsTheTruckTimer)
{
    class Scene : public Location {
    public:
        // Records the timer as Update sees it: 0 in the first tick and 1 in the second, while the
        // count after two ticks is 2.
        void Update() override { timerAtUpdate = truckTimer; }
        int timerAtUpdate = -1;
    };
    Scene scene;
    scene.Tick();
    scene.Tick();
    EXPECT_EQ(scene.timerAtUpdate, 1);
    EXPECT_EQ(scene.truckTimer, 2);
    EXPECT_EQ(scene.locationId, -1);
    EXPECT_EQ(scene.title, "unknown");
}

TEST(Location, ConstructorMakesTheSharedCustomButtons)
{
    Location scene;
    ASSERT_EQ(scene.buttons.size(), 7u);
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(scene.buttons[size_t(id)].id, -1);
    for (int id = 4; id <= 6; ++id) {
        EXPECT_EQ(scene.buttons[size_t(id)].id, id);
        EXPECT_EQ(scene.buttons[size_t(id)].flags & 0x1, 0x1);
    }
    EXPECT_TRUE(scene.buttons[4].visible);
    EXPECT_FALSE(scene.buttons[6].visible);
    EXPECT_EQ(scene.speechEventKey, -1);
    EXPECT_EQ(scene.speechEventCreature, -1);
    EXPECT_NE(scene.particles, nullptr);
}

namespace {
// Groups of the ground body's strips, top to bottom, with each strip's top edge.
std::vector<std::pair<int, float>> Strips(const Location& scene)
{
    std::vector<std::pair<int, float>> out;
    for (const b2Fixture* f = scene.groundBody->GetFixtureList(); f; f = f->GetNext()) {
        // The 0.01 takes off the skin radius Box2D adds around polygon and edge shapes, giving the
        // real top edge.
        b2AABB box = f->GetAABB(0);
        out.emplace_back(f->GetFilterData().groupIndex, box.lowerBound.y + 0.01f);
    }
    // Box2D puts new fixtures at the head of its list, so sorting by group is what restores the
    // order from top to bottom.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(ScenePhysics, FloorStripsEveryQuarterUnitEachInItsOwnLayer)
{
    // 7.995 must give the same floor as 8.0: the height is rounded to the quarter-unit grid, not
    // cut down to 7.75.
    for (float floorY : {8.0f, 7.995f}) {
        Location scene;
        scene.BuildPhysics(floorY, false);
        ASSERT_NE(scene.physicsWorld, nullptr);
        EXPECT_EQ(scene.firstFloorLayer, 33) << floorY;
        auto strips = Strips(scene);
        // 21 strips a quarter unit apart run from 8.0 to 13.0, with groups 33 to 53.
        ASSERT_EQ(strips.size(), 21u) << floorY;
        for (size_t k = 0; k < strips.size(); ++k) {
            EXPECT_EQ(strips[k].first, 33 + int(k));
            EXPECT_NEAR(strips[k].second, 8.0f + 0.25f * float(k), 1e-3f);
        }
        for (const b2Fixture* f = scene.groundBody->GetFixtureList(); f; f = f->GetNext()) {
            EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
            EXPECT_EQ(f->GetFilterData().maskBits, 0x00FE);
            EXPECT_EQ(f->GetFriction(), 1.0f);
        }
        EXPECT_EQ(scene.LayerForY(2.0f), 33) << "above the top strip";
        // 10.3 belongs to the strip at 10.25: (10.25 - 8) / 0.25 = 9, and 33 + 9 = 42.
        EXPECT_EQ(scene.LayerForY(10.3f), 42);
        // Feet let go below the lowest strip are given that strip, not a layer
        // without a floor to fall through forever.
        EXPECT_EQ(scene.lastFloorLayer, 53) << floorY;
        EXPECT_EQ(scene.LayerForY(13.4f), 53);
        EXPECT_EQ(scene.LayerForY(40.0f), 53);
    }
}

TEST(ScenePhysics, LayerOfANonFiniteHeightIsTheTopStrip)
{
    Location scene;
    scene.BuildPhysics(8.0f, false);
    // NaN fails every comparison, so it can slip through a plain clamp, and converting it or a
    // huge float to int is undefined. Both must end at the top strip.
    EXPECT_EQ(scene.LayerForY(std::nanf("")), 33);
    EXPECT_EQ(scene.LayerForY(-1e30f), 33);
}
