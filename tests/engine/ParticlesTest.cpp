/*
 * Checks a ring of 200 particle slots through its stages: Emit writes a slot, Update moves and
 * ages it, Draw sends the living ones to the recorded OpenGL. Speeds go in per second and are
 * stored per frame, scaled by 0.016667, so the tests compare with that factor and not with 1/60. A
 * slot is free once its life is 0 or less.
 */
#include "RecordingGlFixture.h"

#include "engine/Draw.h"
#include "engine/Particles.h"

using ParticlesTest = RecordingGlTest;

TEST_F(ParticlesTest, EmitFillsTheRingFromTheTopAndOverwritesTheOldest)
{
    ParticleSystem system(0);
    EXPECT_EQ(system.WriteIndex(), 199);
    for (int i = 0; i < 200; i++)
        system.Emit(-1, b2Vec2(float(i), 0), b2Vec2(0, 0), 0, 0, kWhite, 100, 1);
    // Slots are filled downwards from 199, so particle i lands in slot 199 - i, and the 201st
    // wraps round to slot 199.
    EXPECT_FLOAT_EQ(system.Slot(199).pos.x, 0);
    EXPECT_FLOAT_EQ(system.Slot(198).pos.x, 1);
    EXPECT_FLOAT_EQ(system.Slot(0).pos.x, 199);
    system.Emit(-1, b2Vec2(500, 0), b2Vec2(0, 0), 0, 0, kWhite, 100, 1);
    EXPECT_FLOAT_EQ(system.Slot(199).pos.x, 500); // still alive, overwritten anyway

    system.Clear();
    EXPECT_EQ(system.WriteIndex(), 199);
    for (int i = 0; i < 200; i++)
        EXPECT_LE(system.Slot(i).life, 0);
}

TEST_F(ParticlesTest, UpdateMovesBeforeGravityAndRetiresSlots)
{
    ParticleSystem system(60);
    system.Emit(5, b2Vec2(0, 0), b2Vec2(60, 0), 10, 120, kWhite, 3, 1);
    const Particle& p = system.Slot(199);
    EXPECT_FLOAT_EQ(p.vel.x, 60 * 0.016667f);
    EXPECT_FLOAT_EQ(p.spin, 120 * 0.016667f);
    system.Update();
    EXPECT_FLOAT_EQ(p.pos.x, 1.00002f);
    EXPECT_FLOAT_EQ(p.pos.y, 0); // gravity comes after the move
    // Gravity is given per second squared, so it takes the frame factor twice: 60 * 0.016667 *
    // 0.016667 is about 0.0167 a frame.
    EXPECT_FLOAT_EQ(p.vel.y, 60 * 0.016667f * 0.016667f);
    EXPECT_FLOAT_EQ(p.angle, 10 + 120 * 0.016667f);
    EXPECT_EQ(p.life, 2);
    system.Update();
    EXPECT_FLOAT_EQ(p.pos.y, 60 * 0.016667f * 0.016667f);
    system.Update();
    EXPECT_EQ(p.life, 0);
    float x = p.pos.x;
    system.Update();
    EXPECT_FLOAT_EQ(p.pos.x, x); // a free slot stays still
}

TEST_F(ParticlesTest, SquaresFadeOverTheirLastFramesAndDrawOldestFirst)
{
    ParticleSystem system(0);
    const uint32_t red = PackColour(255, 0, 0);
    system.Emit(-1, b2Vec2(10, 0), b2Vec2(0, 0), 0, 0, red, 5, 2);  // oldest
    system.Emit(-1, b2Vec2(20, 0), b2Vec2(0, 0), 0, 0, red, 13, 2);
    system.Emit(-1, b2Vec2(30, 0), b2Vec2(0, 0), 0, 0, PackColour(255, 0, 0, 50), 100, 2);
    system.Emit(-1, b2Vec2(40, 0), b2Vec2(0, 0), 0, 0, red, 0, 2); // dead on arrival
    system.Draw();
    ASSERT_EQ(gl->draws.size(), 3u);
    // Life 5 gives alpha 100, which is 20 for each frame left; at that rate 13 would give 260, so
    // the colour's own 255 holds. The third keeps its 50.
    float alphas[3] = {100.0f / 255, 1, 50.0f / 255};
    float xs[3] = {10, 20, 30};
    for (int i = 0; i < 3; i++) {
        EXPECT_FLOAT_EQ(gl->draws[size_t(i)].colour[3], alphas[i]) << i;
        float x, y;
        ApplyMatrix(gl->draws[size_t(i)].modelView, gl->draws[size_t(i)].xy[0], gl->draws[size_t(i)].xy[1], &x, &y);
        EXPECT_FLOAT_EQ(x, xs[i] - 1);
    }
    EXPECT_EQ(gBatch.currentColour, kWhite);
}

TEST_F(ParticlesTest, SpriteParticlesAreTintedAndScaledAboutTheirHotSpot)
{
    int s = FakeSprite("Heart", 8, 4, 4, 2, 2);
    ParticleSystem system(0);
    const uint32_t tint = PackColour(0, 0, 255, 128);
    system.Emit(s, b2Vec2(50, 50), b2Vec2(0, 0), 0, 0, tint, 1, 3);
    system.Draw();
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].texture, 8u);
    EXPECT_FLOAT_EQ(gl->draws[0].colour[3], 128.0f / 255); // sprites do not fade by life
    // The hot spot lies 2 in from the left and the scale is 3: 50 - 2 * 3 = 44.
    EXPECT_FLOAT_EQ(gl->draws[0].xy[0], 44);
    EXPECT_EQ(gBatch.currentColour, kWhite);

    system.Update(); // life 1 -> 0
    gl->draws.clear();
    system.Draw();
    // Without this flush an empty list could also mean a sprite still waiting in the batch.
    FlushBatch();
    EXPECT_TRUE(gl->draws.empty());
}
