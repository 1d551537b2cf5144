/*
 * Draws a hand-built creature through a recording OpenGL fixture and judges the result by vertex
 * counts, by particle life and by the cached rest mesh, not by pixels. SetUp builds the creature
 * and places it; each test then changes its state, draws it and compares what was recorded.
 * Geometry waits in a batch, so it has to be flushed before it is counted.
 */
#include "../engine/FontTestFont.h"
#include "../engine/RecordingGlFixture.h"
#include "HandBuiltCreature.h"

#include "creatures/Horse.h"
#include "engine/Font.h"
#include "engine/Particles.h"

#include <gtest/gtest.h>

namespace {

class CreatureDrawing : public RecordingGlTest {
protected:
    void SetUp() override
    {
        RecordingGlTest::SetUp();
        parts = BuildStandingCreature(h);
        h.SetPosition(b2Vec2(5, 4));
    }

    // Vertices handed to OpenGL by what ran since the last call.
    size_t VerticesDrawn()
    {
        FlushBatch();
        size_t n = 0;
        for (const RecordedDraw& d : gl->draws)
            n += size_t(d.count);
        // Clearing the record makes each count a difference, so a call whose result is dropped
        // discards whatever was drawn before.
        gl->draws.clear();
        return n;
    }

    Horse h;
    HandBuiltParts parts;
};

TEST_F(CreatureDrawing, AHiddenCreatureDrawsNothingAndItsParticlesWait)
{
    h.particles = new ParticleSystem(2.0f);
    h.particles->Emit(-1, b2Vec2(0, 0), b2Vec2(0, 0), 0, 0, 0xFFFFFFFF, 30, 0.1f);
    // Spent slots count as zero, so the sum is the remaining life of the one particle emitted
    // above.
    auto life = [&] {
        int total = 0;
        for (int i = 0; i < kParticleSlots; ++i)
            total += h.particles->Slot(i).life > 0 ? h.particles->Slot(i).life : 0;
        return total;
    };
    ASSERT_EQ(life(), 30);
    h.hidden = true;
    // Both drawing paths are tried while hidden, and neither may age the particle or build the
    // mesh. The single visible draw further down takes the life from 30 to 29.
    h.Draw(1.0f, true);
    h.DrawAt(b2Vec2(10, 10), 8.0f, true, 1.0f);
    EXPECT_EQ(VerticesDrawn(), 0u);
    EXPECT_EQ(life(), 30);
    EXPECT_TRUE(h.restMesh.vertices.empty());

    h.hidden = false;
    h.Draw(1.0f, true);
    EXPECT_GT(VerticesDrawn(), 0u);
    EXPECT_EQ(life(), 29);
}

TEST_F(CreatureDrawing, RaceNumbersOfSeveralDigitsDrawEveryDigit)
{
    std::unique_ptr<Font> font = MakeTestFont();
    // The ten digits borrow one glyph, so each digit costs the same number of vertices and the
    // counts can be subtracted.
    for (int c = '0'; c <= '9'; ++c)
        font->glyphs[c] = font->glyphs['a'];
    // The font pointer is static and outlives the test, so it is put back before the local font is
    // freed.
    Font* saved = Font::classified;
    Font::classified = font.get();
    h.raceClothSize = 0.6f;
    h.raceClothX = 0.7f;
    auto drawTorso = [&](int number) {
        h.raceNumber = number;
        VerticesDrawn();
        h.DrawLimb(h.limbs[0]);
        return VerticesDrawn();
    };
    size_t none = drawTorso(0), one = drawTorso(7), two = drawTorso(12), three = drawTorso(123);
    Font::classified = saved;
    EXPECT_GT(one, none) << "cloth and number";
    EXPECT_GT(two, one);
    EXPECT_EQ(three - two, two - one) << "one glyph per digit";
}

TEST_F(CreatureDrawing, TheRestMeshIsCachedAndLeavesClosedEyesOut)
{
    h.DrawAt(b2Vec2(10, 10), 8.0f, false, 1.0f);
    size_t open = h.restMesh.vertices.size();
    ASSERT_GT(open, 0u);
    h.DrawAt(b2Vec2(20, 10), 8.0f, false, 1.0f);
    EXPECT_EQ(h.restMesh.vertices.size(), open) << "built once";

    // Falling asleep recolours the eye and empties the mesh; without that the next DrawAt would
    // reuse the mesh with open eyes.
    h.SetState(kHorseAsleep);
    EXPECT_TRUE(h.restMesh.vertices.empty());
    h.DrawAt(b2Vec2(10, 10), 8.0f, true, 1.0f);
    size_t shut = h.restMesh.vertices.size();
    EXPECT_LT(shut, open) << "shut eyes are not drawn";

    h.SetState(kHorseNormal);
    h.SetState(kHorseDead);
    h.DrawAt(b2Vec2(10, 10), 8.0f, false, 1.0f);
    EXPECT_GT(h.restMesh.vertices.size(), shut) << "a dead eye is a cross";
}

TEST_F(CreatureDrawing, AShakeIsCutTo20AndFadesIn40Frames)
{
    h.gliding = true;
    h.glideOffset = b2Vec2(30, 0);
    h.Draw(1.0f, false);
    // The offset of 30 is cut to 20 and each draw then removes a fortieth of that, 0.5. So 19.5 is
    // left after the first frame, 0.5 after the 39th, and the 40th ends the glide.
    EXPECT_FLOAT_EQ(h.glideOffset.x, 19.5f);
    for (int frame = 2; frame <= 39; ++frame)
        h.Draw(1.0f, false);
    EXPECT_TRUE(h.gliding);
    EXPECT_NEAR(h.glideOffset.x, 0.5f, 1e-4f);
    h.Draw(1.0f, false);
    EXPECT_FALSE(h.gliding);
    EXPECT_EQ(h.glideOffset, b2Vec2(0, 0));
}

} // namespace
