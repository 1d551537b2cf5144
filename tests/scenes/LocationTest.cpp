#include "scenes/Location.h"

#include <gtest/gtest.h>

namespace {
// Two fixtures on one body with the filters under test.
struct FixturePair {
    FixturePair(b2Filter fa, b2Filter fb) : world(b2Vec2(0.0f, 10.0f))
    {
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 1.0f;
        b2FixtureDef fixture;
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
        EXPECT_EQ(scene.ShouldCollide(pair.b, pair.a), c.collide) << c.what;
    }
}

TEST(Location, TickRunsUpdateThenCountsTheTruckTimer)
{
    class Scene : public Location {
    public:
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
