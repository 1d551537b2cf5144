/*
 * Checks a lone actor with no world around it: its starting values, point tests against its box,
 * straight walks and its saved record. WalkTo plans a walk, and StepFree then takes it one step a
 * call until it returns true. The save tests go through one shared byte stream: reset it, save,
 * copy the bytes out, hand them back and load. The random state and SaveVersion are shared too, so
 * tests set them before use and put the version back.
 */
#include "world/MapActor.h"

#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "world/SaveGame.h"
#include "tests/ReproducerFiles.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

TEST(MapActor, DefaultsAndLiveCounter)
{
    // The counter is shared by all actors, so the test compares with its value at the start
    // instead of zero.
    int before = MapActor::liveCount;
    {
        MapActor actor(kEntityHole);
        EXPECT_EQ(MapActor::liveCount, before + 1);
        EXPECT_EQ(actor.kind, kEntityHole);
        EXPECT_EQ(actor.subKind, 0);
        EXPECT_TRUE(actor.owned);
        EXPECT_FALSE(actor.dead);
        EXPECT_EQ(actor.stepsLeft, 0);
        EXPECT_EQ(actor.size.x, 32.0f);
        EXPECT_EQ(actor.size.y, 32.0f);
        EXPECT_EQ(actor.facing, 1);
        EXPECT_EQ(actor.sprite, -1);
        EXPECT_EQ(actor.altSprite, -1);
        EXPECT_EQ(actor.moveMask, 23);
        EXPECT_EQ(actor.cell, -1);
        EXPECT_EQ(actor.partner, nullptr);
        EXPECT_EQ(actor.nextInCell, nullptr);
        EXPECT_EQ(actor.MinimapColour(), 0xFF8A8A8Au);  // 138, 138, 138, 255 with red low
    }
    EXPECT_EQ(MapActor::liveCount, before);
}

TEST(MapActor, ContainsPointIsHalfOpen)
{
    MapActor actor(kEntityBuilding);
    actor.centre = b2Vec2(100.0f, 50.0f);
    actor.size = b2Vec2(20.0f, 10.0f);
    struct Case { float x, y; bool inside; };
    // The box runs from 90 to 110 and from 45 to 55, half the size either way from the centre.
    // Left and top edges belong to it, right and bottom do not, so adjoining boxes never both
    // claim a point.
    const Case cases[] = {
        {100, 50, true}, {90, 45, true}, {110, 50, false}, {109.99f, 54.99f, true},
        {100, 55, false}, {89.99f, 50, false}, {100, 44.99f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(actor.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(actor.ContainsOnMap(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(MapActor, WalkToCountsStepsAndStepFreeArrivesExactly)
{
    MapActor actor(kEntityCreature);
    actor.centre = b2Vec2(0.0f, 0.0f);
    // distance 5 at speed 2: trunc(2.5 + 0.9999) = 3 steps
    EXPECT_EQ(actor.WalkTo(3.0f, 4.0f, 2.0f, 0.0f), 3);
    // The step has the full speed as its length: (3, 4) / 5 * 2 = (1.2, 1.6). Two steps reach
    // (2.4, 3.2) and a third full one would overshoot to (3.6, 4.8), so the last step must take
    // the target's own coordinates.
    EXPECT_FLOAT_EQ(actor.stepVector.x, 1.2f);
    EXPECT_FLOAT_EQ(actor.stepVector.y, 1.6f);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_FLOAT_EQ(actor.centre.x, 1.2f);
    EXPECT_EQ(actor.facing, 1);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_TRUE(actor.StepFree());  // the last step lands on the target itself
    EXPECT_EQ(actor.centre.x, 3.0f);
    EXPECT_EQ(actor.centre.y, 4.0f);
    EXPECT_EQ(actor.stepsLeft, 0);
    EXPECT_TRUE(actor.StepFree());  // standing still
    EXPECT_EQ(actor.centre.x, 3.0f);

    // a whole number of steps: distance 4 at speed 2 is trunc(2 + 0.9999) = 2
    EXPECT_EQ(actor.WalkTo(3.0f, 0.0f, 2.0f, 0.0f), 2);
    EXPECT_FALSE(actor.StepFree());
    EXPECT_EQ(actor.facing, -1);  // straight up or left faces left
    EXPECT_TRUE(actor.StepFree());
    EXPECT_EQ(actor.centre.y, 0.0f);
}

TEST(MapActor, WalkToNowhereTakesNoSteps)
{
    MapActor actor(kEntityCreature);
    actor.centre = b2Vec2(7.0f, 7.0f);
    // A distance of zero gives no direction to divide out; the step must come out as zero, not
    // NaN.
    EXPECT_EQ(actor.WalkTo(7.0f, 7.0f, 1.0f, 0.0f), 0);
    EXPECT_EQ(actor.stepVector.x, 0.0f);
    EXPECT_TRUE(actor.StepFree());
    EXPECT_EQ(actor.centre.x, 7.0f);
}

TEST(MapActor, JitterMovesTheTargetByTwoDrawsXFirst)
{
    SetRandomSeed(12345);
    // Drawn from the same seed that WalkTo gets below, these are the very offsets it must add.
    // Swapping the axes or changing the range in WalkTo breaks the match.
    float dx = RandomFloatRange(-3.0f, 3.0f);
    float dy = RandomFloatRange(-3.0f, 3.0f);
    SetRandomSeed(12345);
    MapActor actor(kEntityCreature);
    actor.WalkTo(100.0f, 50.0f, 1.0f, 3.0f);
    EXPECT_EQ(actor.walkTarget.x, 100.0f + dx);
    EXPECT_EQ(actor.walkTarget.y, 50.0f + dy);

    // No jitter, no draw.
    SetRandomSeed(777);
    actor.WalkTo(10.0f, 10.0f, 1.0f, 0.0f);
    // The state still equals the seed only when nothing was drawn. A stray draw would shift the
    // numbers that follow in a seeded run.
    EXPECT_EQ(GetRandomState(), 777u);
}

namespace {
std::vector<uint8_t> Le32(uint32_t v)
{
    // Lowest byte first by shifting, whatever the machine's own byte order: 300 is 0x12C and gives
    // 2C 01 00 00.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
std::vector<uint8_t> LeFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return Le32(bits);
}
} // namespace

TEST(MapActor, SaveWritesTheCommonRecord)
{
    MapActor actor(kEntityItem);
    actor.facing = -1;
    actor.owned = false;
    actor.dead = true;
    actor.subKind = 12;
    actor.moveMask = 27;
    actor.amount = -1;
    actor.ageTimer = 300;
    actor.stepsLeft = 2;
    actor.stepVector = b2Vec2(0.5f, -0.25f);
    actor.centre = b2Vec2(40.0f, 8.0f);
    actor.size = b2Vec2(16.0f, 12.0f);
    ByteStream::Reset(-1);
    actor.Save();

    // One byte of flags, the subkind, the mask, the amount in two bytes, then two ints and six
    // floats: 5 + 8 * 4 = 37 bytes. The kind is not among them, so the loading side constructs the
    // actor with it.
    std::vector<uint8_t> expected = {0x10, 12, 27, 0xFF, 0xFF};  // facing -1 + 1 = 0, dead; amount int16 -1
    for (auto part : {Le32(300), Le32(2), LeFloat(0.5f), LeFloat(-0.25f), LeFloat(40.0f), LeFloat(8.0f),
                      LeFloat(16.0f), LeFloat(12.0f)})
        expected.insert(expected.end(), part.begin(), part.end());
    ASSERT_EQ(ByteStream::Size(), int(expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), expected);

    // owned and facing right: (1 + 1) | 8
    MapActor plain(kEntityBuilding);
    ByteStream::Reset(-1);
    plain.Save();
    EXPECT_EQ(ByteStream::Data()[0], 0x0A);
}

TEST(MapActor, LoadReadsItBackInEitherVersion)
{
    MapActor original(kEntityHole);
    original.facing = -1;
    original.subKind = 3;
    original.moveMask = 31;
    original.amount = 1234;
    original.ageTimer = 99999;
    original.stepsLeft = 7;
    original.stepVector = b2Vec2(1.5f, 2.5f);
    original.centre = b2Vec2(-4.0f, 4096.5f);
    original.size = b2Vec2(64.0f, 48.0f);
    ByteStream::Reset(-1);
    original.Save();
    std::vector<uint8_t> record(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());

    // Load chooses the record's layout by this global, so it has to be set before the call.
    SaveVersion = kCurrentSaveVersion;
    ByteStream::LoadBytes(record.data(), int(record.size()));
    MapActor copy(kEntityHole);
    copy.Load();
    EXPECT_EQ(copy.facing, -1);
    EXPECT_TRUE(copy.owned);
    EXPECT_FALSE(copy.dead);
    EXPECT_EQ(copy.subKind, 3);
    EXPECT_EQ(copy.moveMask, 31);
    EXPECT_EQ(copy.amount, 1234);
    EXPECT_EQ(copy.ageTimer, 99999);
    EXPECT_EQ(copy.stepsLeft, 7);
    EXPECT_EQ(copy.stepVector.y, 2.5f);
    EXPECT_EQ(copy.centre.x, -4.0f);
    EXPECT_EQ(copy.centre.y, 4096.5f);
    EXPECT_EQ(copy.size.x, 64.0f);
    EXPECT_EQ(copy.size.y, 48.0f);
    EXPECT_EQ(copy.sprite, -1);

    // Version 8 kept the two sprites as int16 between the mask and the amount.
    std::vector<uint8_t> old(record.begin(), record.begin() + 3);
    // Low byte first: 05 00 is 5 and FF FF is -1. They go in after the flags, subkind and mask,
    // the first three bytes.
    for (uint8_t b : {0x05, 0x00, 0xFF, 0xFF})
        old.push_back(b);
    old.insert(old.end(), record.begin() + 3, record.end());
    SaveVersion = 8;
    ByteStream::LoadBytes(old.data(), int(old.size()));
    MapActor oldCopy(kEntityHole);
    oldCopy.Load();
    EXPECT_EQ(oldCopy.sprite, 5);
    EXPECT_EQ(oldCopy.altSprite, -1);
    EXPECT_EQ(oldCopy.amount, 1234);
    EXPECT_EQ(oldCopy.size.y, 48.0f);
    SaveVersion = kCurrentSaveVersion;
}

// A saved centre of inf or NaN once made WalkTo's step count an undefined conversion.
TEST(MapActor, DamagedSavedPositionsAreBoundedWhereRead)
{
    const float inf = std::numeric_limits<float>::infinity();
    MapActor original(kEntityHole);
    original.stepVector = b2Vec2(std::nanf(""), -inf);
    original.centre = b2Vec2(inf, std::nanf(""));
    original.size = b2Vec2(-1e30f, 64.0f);
    ByteStream::Reset(-1);
    original.Save();
    std::vector<uint8_t> record(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    const std::string reproducer = ReadReproducer("mapactor-walkto-cast.bin");

    for (int version : {8, kCurrentSaveVersion}) {
        // Both byte strings are read in both layouts. Read as version 8, the 37-byte record is
        // four bytes short and its fields shift, so only the bounds are checked here, not the
        // values.
        for (const std::vector<uint8_t>& bytes : {record, std::vector<uint8_t>(reproducer.begin(), reproducer.end())}) {
            SaveVersion = version;
            ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
            MapActor copy(kEntityHole);
            copy.Load();
            for (float v : {copy.centre.x, copy.centre.y, copy.size.x, copy.size.y, copy.stepVector.x,
                            copy.stepVector.y}) {
                EXPECT_TRUE(std::isfinite(v));
                EXPECT_LE(std::abs(v), 1e6f);
            }
            const int steps = copy.WalkTo(100.0f, 100.0f, 2.0f, 0.0f);
            EXPECT_GE(steps, 0);
            // The farthest centre allowed, -1e6 on both axes, is about 1414355 away, or some
            // 707000 steps at speed 2, well inside an int.
            EXPECT_LE(steps, 1500000);
        }
    }
    SaveVersion = kCurrentSaveVersion;
    ByteStream::LoadBytes(record.data(), int(record.size()));
    MapActor copy(kEntityHole);
    copy.Load();
    // Infinity becomes the limit with its sign, NaN becomes 0 and -1e30 becomes -1e6, while 64 is
    // in range and stays.
    EXPECT_EQ(copy.centre.x, 1e6f);
    EXPECT_EQ(copy.centre.y, 0.0f);
    EXPECT_EQ(copy.stepVector.x, 0.0f);
    EXPECT_EQ(copy.stepVector.y, -1e6f);
    EXPECT_EQ(copy.size.x, -1e6f);
    EXPECT_EQ(copy.size.y, 64.0f);
}
