/*
 * Checks the vertices, texture coordinates and packed colours that the drawing functions produce.
 * Draw calls append to the shared gBatch, and the tests read its vertices back, either as a list
 * of points or one entry at a time. BeginBatch empties the batch between cases, so indices and
 * expected lists start at vertex 0 again. GL calls are recorded in gl, which lets a test count
 * draws and texture binds.
 */
#include "RecordingGlFixture.h"

#include "engine/Draw.h"
#include "engine/MathUtil.h"

#include <cmath>

using DrawTest = RecordingGlTest;

namespace {
std::vector<b2Vec2> QueuedPositions(int first = 0)
{
    std::vector<b2Vec2> out;
    for (int i = first; i < gBatch.count; i++)
        out.push_back({gBatch.vertices[i].x, gBatch.vertices[i].y});
    return out;
}

// The size check returns from this helper before the loop could index past the end of want, but
// the calling test carries on. The tolerance absorbs float rounding from scaling and rotation.
void ExpectPoints(const std::vector<b2Vec2>& got, const std::vector<b2Vec2>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); i++) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4) << "vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4) << "vertex " << i;
    }
}
} // namespace

TEST_F(DrawTest, ShapesWriteTheirCornersInQuadOrder)
{
    FillRect(1, 2, 10, 5, kWhite);
    // The order is top-left, top-right, bottom-left, then top-right, bottom-left, bottom-right.
    // Later checks rely on it: vertex 0 carries the first corner's u and v, vertex 5 those of the
    // opposite corner. Here the far corner is 1 + 10 = 11 and 2 + 5 = 7.
    ExpectPoints(QueuedPositions(), {{1, 2}, {11, 2}, {1, 7}, {11, 2}, {1, 7}, {11, 7}});

    BeginBatch();
    FillRectR(Rect{1, 2, 10, 5}, kWhite);
    ExpectPoints(QueuedPositions(), {{1, 2}, {11, 2}, {1, 7}, {11, 2}, {1, 7}, {11, 7}});

    BeginBatch();
    FillQuad(0, 0, 4, 0, 4, 4, 0, 4, kWhite);
    // A free quad is split along the diagonal from its first to its third corner, so its vertex
    // order differs from that of a rectangle.
    ExpectPoints(QueuedPositions(), {{0, 0}, {4, 0}, {4, 4}, {0, 0}, {4, 4}, {0, 4}});

    BeginBatch();
    DrawLine({0, 0}, {10, 0}, 0.5f, kWhite);
    // a - o, b - o, b + o, a - o, b + o, a + o with o = (0, -0.5)
    ExpectPoints(QueuedPositions(), {{0, 0.5f}, {10, 0.5f}, {10, -0.5f}, {0, 0.5f}, {10, -0.5f}, {0, -0.5f}});

    BeginBatch();
    // A line this short and a circle of 0 segments both queue nothing, so the batch is still empty
    // for the next circle.
    DrawLine({0, 0}, {0.00005f, 0}, 0.5f, kWhite);
    FillCircleN(0, 0, 5, kWhite, 0);
    EXPECT_EQ(gBatch.count, 0);

    // Three segments give 3 triangles of 3 vertices. The angle 2.0943951 is a third of a turn, and
    // y is subtracted because it grows downwards: vertex 2 lies near (9, 18.268).
    FillCircleN(10, 20, 2, kWhite, 3);
    ASSERT_EQ(gBatch.count, 9);
    EXPECT_NEAR(gBatch.vertices[1].x, 12, 1e-5);
    EXPECT_NEAR(gBatch.vertices[1].y, 20, 1e-5);
    EXPECT_NEAR(gBatch.vertices[2].x, 10 + 2 * std::cos(2.0943951f), 1e-5);
    EXPECT_NEAR(gBatch.vertices[2].y, 20 - 2 * std::sin(2.0943951f), 1e-5);
}

TEST_F(DrawTest, CircleUsesTheSixteenPointTableWithYUp)
{
    FillCircle(100, 50, 10, kWhite);
    ASSERT_EQ(gBatch.count, 48);
    // Triangle 1: centre, Q(1) = (0.923880, 0.382683), Q(2) = (0.707107, 0.707107).
    std::vector<b2Vec2> all = QueuedPositions();
    ExpectPoints({all.begin() + 3, all.begin() + 6}, {{100, 50}, {109.23880f, 46.17317f}, {107.07107f, 42.92893f}});
    // The last triangle comes back to angle 0, which closes the circle at 100 + 10.
    EXPECT_FLOAT_EQ(gBatch.vertices[47].x, 110);
    EXPECT_FLOAT_EQ(gBatch.vertices[47].y, 50);
}

TEST_F(DrawTest, SpritesArePlacedByTheirHotSpot)
{
    // Texture 3, 10 by 20 in size, hot spot at (4, 5). The u and v range below covers just part of
    // the page, so a quad that used the whole 0 to 1 range would fail.
    int s = FakeSprite("s", 3, 10, 20, 4, 5);
    TextureEntry& e = gTextures.entries[size_t(s)];
    e.u0 = 0.25f;
    e.u1 = 0.5f;
    e.v0 = 0.1f;
    e.v1 = 0.3f;

    DrawSprite(s, 100, 100);
    // The hot spot lands on the given point: left is 100 - 4 = 96 and top is 100 - 5 = 95.
    ExpectPoints(QueuedPositions(), {{96, 95}, {106, 95}, {96, 115}, {106, 95}, {96, 115}, {106, 115}});
    EXPECT_FLOAT_EQ(gBatch.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(gBatch.vertices[5].u, 0.5f);
    EXPECT_FLOAT_EQ(gBatch.vertices[5].v, 0.3f);

    struct Case { float sx, sy; float left, top, right, bottom; };
    // Scaling works about the hot spot. With scale 2, left is 100 - 2 * 4 = 92 and right is 92 + 2
    // * 10 = 112. With -1, left becomes 100 + 4 = 104 and right 94, so the corners swap sides.
    const Case cases[] = {
        {2, 0, 92, 90, 112, 130},    // sy takes sx
        {-1, 1, 104, 95, 94, 115},   // mirrored left to right about the hot spot
        {-1, 0, 104, 105, 94, 85},   // and upside down
    };
    for (const Case& c : cases) {
        BeginBatch();
        DrawSpriteScaled(s, 100, 100, c.sx, c.sy);
        ExpectPoints(QueuedPositions(), {{c.left, c.top}, {c.right, c.top}, {c.left, c.bottom},
                                         {c.right, c.top}, {c.left, c.bottom}, {c.right, c.bottom}});
    }

    BeginBatch();
    DrawSpriteRotated(s, 100, 100, b2_pi / 2, 1, 0);
    // Corner (lx, ly) turns to (x - ly, y + lx): top-left (-4, -5) -> (105, 96).
    ExpectPoints(QueuedPositions(), {{105, 96}, {105, 106}, {85, 96}, {105, 106}, {85, 96}, {85, 106}});

    BeginBatch();
    // Takes the 5 by 10 part at (5, 10) and draws it at twice its size from the given point,
    // without the hot spot. Its u starts at 0.25 + 5/10 * 0.25 = 0.375 and its v at 0.1 + 10/20 *
    // 0.2 = 0.2.
    DrawSpritePart(s, 0, 0, 5, 10, 5, 10, 2);
    ExpectPoints(QueuedPositions(), {{0, 0}, {10, 0}, {0, 20}, {10, 0}, {0, 20}, {10, 20}});
    EXPECT_FLOAT_EQ(gBatch.vertices[0].u, 0.375f);
    EXPECT_FLOAT_EQ(gBatch.vertices[0].v, 0.2f);
    EXPECT_FLOAT_EQ(gBatch.vertices[5].u, 0.5f);

    BeginBatch();
    DrawSpriteStretched(s, 0, 0, 50, 60);
    // Stretching moves the first u and v inwards by 0.0001 and leaves the far u as it is.
    EXPECT_FLOAT_EQ(gBatch.vertices[0].u, 0.2501f);
    EXPECT_FLOAT_EQ(gBatch.vertices[0].v, 0.1001f);
    EXPECT_FLOAT_EQ(gBatch.vertices[5].u, 0.5f);
    EXPECT_FLOAT_EQ(gBatch.vertices[5].x, 50);

    BeginBatch();
    DrawSpriteNine(s, 0, 0, 6, 4);
    // Nine quads of 6 vertices. The 6 and 4 are added to the sprite's own size, so the far corner
    // is (10 + 6, 20 + 4).
    EXPECT_EQ(gBatch.count, 54);
    EXPECT_FLOAT_EQ(gBatch.vertices[53].x, 16);
    EXPECT_FLOAT_EQ(gBatch.vertices[53].y, 24);
    EXPECT_FLOAT_EQ(gBatch.vertices[6 * 4].u, 0.375f); // the middle quad uses the middle column
}

TEST_F(DrawTest, RotatedSpriteWithNoIndexBindsNothing)
{
    int s = FakeSprite("s", 3, 4, 4);
    DrawSprite(s, 0, 0);
    gl->calls.clear();
    DrawSpriteRotated(-1, 0, 0, 1, 1, 1);
    // The 6 vertices are those of the DrawSprite call above: index -1 adds none and leaves texture
    // 3 bound.
    EXPECT_EQ(gBatch.count, 6);
    EXPECT_EQ(gBatch.boundTexture, 3);
    EXPECT_TRUE(gl->calls.empty());
}

TEST_F(DrawTest, LongTexturedStripIsDrawnInPiecesWithoutOverrun)
{
    const int n = 1500; // 8994 vertices: more than the batch holds
    std::vector<b2Vec2> centres(n), offsets(n, b2Vec2(0, 1));
    for (int i = 0; i < n; i++)
        centres[size_t(i)] = b2Vec2(float(i), 0);
    int count = DrawTexturedStrip(11, centres.data(), offsets.data(), n);
    EXPECT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].texture, 11u);
    // The return value counts the vertices still waiting in the batch after the one flush.
    // Together with the flushed draw they must make up all 1499 quads, so none is lost or doubled
    // at the break.
    EXPECT_EQ(gl->draws[0].count + count, 6 * (n - 1));
    EXPECT_LE(gl->draws[0].count, kBatchCapacity);
    // The last quad ends at the far edge of the texture.
    EXPECT_FLOAT_EQ(gBatch.vertices[count - 1].u, 1);
    EXPECT_FLOAT_EQ(gBatch.vertices[count - 1].v, 1);

    BeginBatch();
    b2Vec2 c[3] = {{0, 0}, {10, 0}, {20, 0}}, o[3] = {{0, 2}, {0, 2}, {0, 2}};
    // Each centre gives two edge points, centre + offset and centre - offset. Three centres make 2
    // quads, and u grows evenly along them, so the second quad starts at 0.5.
    EXPECT_EQ(DrawTexturedStrip(11, c, o, 3), 12);
    ExpectPoints(QueuedPositions(), {{0, 2}, {10, 2}, {0, -2}, {10, 2}, {0, -2}, {10, -2},
                                     {10, 2}, {20, 2}, {10, -2}, {20, 2}, {10, -2}, {20, -2}});
    EXPECT_FLOAT_EQ(gBatch.vertices[6].u, 0.5f);
}

TEST_F(DrawTest, PackedColoursUseUnsignedArithmetic)
{
    SetColorRGBA(255, 128, 0, 255);
    // Red sits in the lowest byte and alpha in the highest, while HexColour takes red first and
    // fills in alpha 255.
    EXPECT_EQ(gBatch.currentColour, 0xFF0080FFu);
    EXPECT_EQ(PackColour(0x12, 0x34, 0x56, 0x78), 0x78563412u);
    EXPECT_EQ(HexColour(0xE83A57), 0xFF573AE8u);
    EXPECT_EQ(Palette16[0], HexColour(0xFFAF40));
    EXPECT_EQ(Palette16[15], HexColour(0x7A3F00));
    EXPECT_EQ(Palette4[1], HexColour(0xD8DB30));
}

TEST_F(DrawTest, HsvConversions)
{
    struct Case { int h, s, v; uint32_t r, g, b; };
    // Hue wraps in both directions: -60 acts as 300 and 720 as 0. Channels are cut, not rounded:
    // half of 255 gives 127, and three quarters gives 191.
    const Case cases[] = {
        {0, 100, 100, 255, 0, 0},   {120, 100, 100, 0, 255, 0},  {-60, 100, 100, 255, 0, 255},
        {30, 50, 100, 255, 191, 127}, {200, 0, 50, 127, 127, 127}, {720, 100, 100, 255, 0, 0},
        {240, 100, 100, 0, 0, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HsvToRgb(c.h, c.s, c.v), PackColour(c.r, c.g, c.b)) << c.h << " " << c.s << " " << c.v;

    EXPECT_EQ(HsvToRgbF(0, 1, 1), PackColour(255, 0, 0));
    EXPECT_EQ(HsvToRgbF(0.5f, 1, 1), PackColour(0, 255, 255));
    // Here hue is a fraction of a turn, so 1/12 is 30 degrees and must match the case in the table
    // above.
    EXPECT_EQ(HsvToRgbF(1.0f / 12, 0.5f, 1), PackColour(255, 191, 127));
    EXPECT_EQ(Desaturate(PackColour(255, 0, 0, 77), 1), PackColour(54, 54, 54, 77));
    EXPECT_EQ(Desaturate(PackColour(10, 20, 30), 0), PackColour(10, 20, 30));
    // All four channels are blended, alpha included: halfway from 255 to 55 is 155. Green falls
    // from 200 to 100, so the step may be negative.
    EXPECT_EQ(LerpColor(PackColour(0, 200, 100, 255), PackColour(100, 0, 100, 55), 0.5f), PackColour(50, 100, 100, 155));
}

TEST_F(DrawTest, WideSpriteStretchesItsMiddleColumnAndGlyphQuadsKeepTheBoundTexture)
{
    int s = FakeSprite("s", 3, 8, 4);
    // The 6 is extra width. The sprite is cut at half its width, 4, and the halves keep their size
    // at x 10 to 14 and 20 to 24. The gap between them repeats the single column at u 0.5.
    DrawSpriteWide(s, 10, 20, 6);
    ASSERT_EQ(gBatch.count, 18);
    ExpectPoints(QueuedPositions(), {{10, 20}, {14, 20}, {10, 24}, {14, 20}, {10, 24}, {14, 24},
                                     {14, 20}, {20, 20}, {14, 24}, {20, 20}, {14, 24}, {20, 24},
                                     {20, 20}, {24, 20}, {20, 24}, {24, 20}, {20, 24}, {24, 24}});
    EXPECT_FLOAT_EQ(gBatch.vertices[1].u, 0.5f);
    EXPECT_FLOAT_EQ(gBatch.vertices[6].u, 0.5f);
    EXPECT_FLOAT_EQ(gBatch.vertices[7].u, 0.5f);
    EXPECT_FLOAT_EQ(gBatch.vertices[17].u, 1);

    gl->calls.clear();
    DrawTexturedQuad(0, 0, 2, 3, 0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(gl->CountCalls("BindTexture"), 0);
    // The quad joins the 18 vertices already queued, since no texture change forces a flush.
    EXPECT_EQ(gBatch.count, 24);
    EXPECT_FLOAT_EQ(gBatch.vertices[23].x, 2);
    EXPECT_FLOAT_EQ(gBatch.vertices[23].y, 3);
    EXPECT_FLOAT_EQ(gBatch.vertices[23].v, 0.4f);
}
