/*
 * Checks how drawing calls are gathered into batches and when a batch is sent. Shapes and sprites
 * add vertices to gBatch; a change of texture, colour, blending or transform first flushes what is
 * queued, because one draw call can carry only one such state. gBatch keeps its own record of the
 * bound texture and colour to skip calls that change nothing, so that record and OpenGL must
 * agree. The tests read the flushed runs from gl->draws and the call names from gl->calls, and
 * clear these lists to count from a known point.
 */
#include "RecordingGlFixture.h"

#include "engine/Draw.h"
#include "engine/Transform.h"

using RendererTest = RecordingGlTest;

TEST_F(RendererTest, ViewportMarginsFollowTheDrawableAspect)
{
    struct Case { int w, h, marginX, marginY; };
    const Case cases[] = {
        {1920, 1080, 0, 0}, {1280, 720, 0, 0}, {1000, 500, 20, 0}, {2560, 1080, 53, 0},
        {800, 600, 0, 30},  {1024, 768, 0, 30}, {1440, 900, 0, 10}, {1282, 720, 0, 0},
        {1366, 768, 0, 0},  {320, 180, 0, 0},
    };
    for (const Case& c : cases) {
        App::drawW = c.w;
        App::drawH = c.h;
        SetupViewport();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The 320 x 180 picture is kept whole and the spare room is halved and cut to whole units:
        // 2560 x 1080 shows 426.7 x 180, so 53 a side; 800 x 600 shows 320 x 240, so 30 above and
        // below.
        EXPECT_EQ(App::marginX, c.marginX);
        EXPECT_EQ(App::marginY, c.marginY);
        EXPECT_EQ(App::viewLeft, -c.marginX);
        EXPECT_EQ(App::viewRight, 320 + c.marginX);
        EXPECT_EQ(App::viewTop, -c.marginY);
        EXPECT_EQ(App::viewBottom, 180 + c.marginY);
        EXPECT_EQ(gl->viewport, (std::array<int, 4>{0, 0, c.w, c.h}));
        // left, right, bottom, top: y grows downwards.
        EXPECT_EQ(gl->ortho, (std::array<double, 6>{double(-c.marginX), 320.0 + c.marginX, 180.0 + c.marginY,
                                                    double(-c.marginY), -100, 100}));
    }
}

TEST_F(RendererTest, ZeroSizedDrawableKeepsTheOldViewport)
{
    App::drawW = 1000;
    App::drawH = 500;
    SetupViewport();
    // A valid size comes first to give the loop something to keep. Emptying the list here makes
    // the final count cover only the zero sizes, which have no usable aspect ratio.
    gl->calls.clear();
    for (auto [w, h] : {std::pair{0, 0}, std::pair{1000, 0}, std::pair{0, 500}}) {
        App::drawW = w;
        App::drawH = h;
        SetupViewport();
        EXPECT_EQ(App::marginX, 20);
        EXPECT_EQ(App::viewRight, 340);
        EXPECT_EQ(gl->viewport, (std::array<int, 4>{0, 0, 1000, 500}));
    }
    EXPECT_EQ(gl->CountCalls("Viewport"), 0);
}

TEST_F(RendererTest, FlushOnTextureChangeOnlyWhenTheOpenGlTextureDiffers)
{
    int a = FakeSprite("a", 7, 8, 8);
    int b = FakeSprite("b", 9, 8, 8);
    int atlasSprite = TextureIndex("fromA");
    gTextures.entries[size_t(atlasSprite)] = gTextures.entries[size_t(a)];
    // With no OpenGL name of its own the entry takes the texture of its parent, so it resolves to
    // 7 like sprite a.
    gTextures.entries[size_t(atlasSprite)].glId = -1;
    gTextures.entries[size_t(atlasSprite)].parent = a;

    DrawSprite(a, 0, 0);
    DrawSprite(atlasSprite, 10, 0); // same texture through its atlas parent: same run
    EXPECT_TRUE(gl->draws.empty());
    DrawSprite(b, 20, 0);
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].count, 12);
    EXPECT_EQ(gl->draws[0].texture, 7u);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->draws[1].texture, 9u);
}

TEST_F(RendererTest, UntexturedShapeAfterASpriteFlushesAndUnbinds)
{
    int a = FakeSprite("a", 7, 8, 8);
    DrawSprite(a, 0, 0);
    FillRect(0, 0, 4, 4, kWhite);
    ASSERT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->draws[0].texture, 7u);
    // -1 is the batch's mark for no texture, where OpenGL itself uses name 0.
    EXPECT_EQ(gBatch.boundTexture, -1);
    EXPECT_EQ(gl->boundTexture, 0u);
    FillRect(4, 4, 4, 4, kWhite); // white on white: same run
    EXPECT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gBatch.count, 12);
}

TEST_F(RendererTest, ColourChangesFlushAndRedShapesEndTheirOwnRun)
{
    const uint32_t red = PackColour(255, 0, 0);
    FillRect(0, 0, 1, 1, kWhite);
    FillRect(0, 0, 1, 1, red); // flush for red, then back to white flushes the red run
    ASSERT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->draws[0].colour, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_EQ(gl->draws[1].colour, (std::array<float, 4>{1, 0, 0, 1}));
    EXPECT_EQ(gBatch.currentColour, kWhite);

    gl->calls.clear();
    SetColor(kWhite);
    ResetColor();
    EXPECT_EQ(gl->CountCalls("Color4f"), 0);

    SetColor(red);
    // Red is already opaque, so this changes nothing and only the SetColor before it reaches
    // OpenGL.
    SetAlpha(255);
    EXPECT_EQ(gl->CountCalls("Color4f"), 1);
    SetAlpha(128);
    EXPECT_EQ(gBatch.currentColour, PackColour(255, 0, 0, 128));
    EXPECT_EQ(gl->CountCalls("Color4f"), 2);
}

TEST_F(RendererTest, FillRectResetsColourButFillCircleLeavesItForTheNextSprite)
{
    const uint32_t red = PackColour(255, 0, 0);
    int sprite = FakeSprite("s", 5, 4, 4);
    FillRect(0, 0, 2, 2, red);
    DrawSprite(sprite, 0, 0);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->draws[1].texture, 5u);
    EXPECT_EQ(gl->draws[1].colour, (std::array<float, 4>{1, 1, 1, 1}));

    gl->draws.clear();
    // Unlike FillRect, the circle leaves its red set. The sprite after it flushes for the texture
    // but keeps the colour.
    FillCircle(0, 0, 2, red);
    DrawSprite(sprite, 0, 0);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->draws[0].count, 48);
    EXPECT_EQ(gl->draws[1].colour, (std::array<float, 4>{1, 0, 0, 1})); // tinted red
}

TEST_F(RendererTest, BlendingAndTransformCallsFlush)
{
    FillRect(0, 0, 1, 1, kWhite);
    SetBlendMode(0); // unchanged: no flush
    EXPECT_TRUE(gl->draws.empty());
    SetBlendMode(1);
    EXPECT_EQ(gl->draws.size(), 1u);
    EXPECT_EQ(gl->blendDst, GLenum(GL_ONE));
    FillRect(0, 0, 1, 1, kWhite);
    SetBlending(false);
    EXPECT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->enabled.count(GL_BLEND), 0u);
    SetBlending(true); // nothing queued: no draw call
    EXPECT_EQ(gl->draws.size(), 2u);

    FillRect(0, 0, 1, 1, kWhite);
    // The matrix applies when a run is drawn, not when it is queued, so both the push and the pop
    // must flush first; otherwise the rectangle before would move by 10 as well.
    PushTranslate(10, 0);
    EXPECT_EQ(gl->draws.size(), 3u);
    FillRect(0, 0, 1, 1, kWhite);
    PopTransform();
    ASSERT_EQ(gl->draws.size(), 4u);
    float x, y;
    ApplyMatrix(gl->draws[2].modelView, 0, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 0); // queued before the push: untranslated
    ApplyMatrix(gl->draws[3].modelView, 0, 0, &x, &y);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(RendererTest, FullBatchFlushesBeforeThePrimitiveThatDoesNotFit)
{
    for (int queued : {5993, 5994}) {
        gl->draws.clear();
        BeginBatch();
        // The count is set by hand to reach the edge. A rectangle needs six places: 5993 + 6 =
        // 5999 still goes in, while 5994 + 6 = 6000 already flushes the old run.
        gBatch.count = queued;
        FillRect(0, 0, 1, 1, kWhite);
        if (queued == 5993) {
            EXPECT_TRUE(gl->draws.empty());
            EXPECT_EQ(gBatch.count, 5999);
        } else {
            ASSERT_EQ(gl->draws.size(), 1u);
            EXPECT_EQ(gl->draws[0].count, 5994);
            EXPECT_EQ(gBatch.count, 6);
        }
    }
}

TEST_F(RendererTest, AlphaWriteEndOfFrameAndClear)
{
    FlushBatch();
    EXPECT_EQ(gl->CountCalls("DrawArrays"), 0); // nothing queued, no draw call

    FillRect(0, 0, 1, 1, kWhite);
    SetAlphaWrite(false);
    EXPECT_EQ(gl->draws.size(), 1u);
    EXPECT_FALSE(gl->colourMask[3]);

    FillRect(0, 0, 1, 1, kWhite);
    gl->calls.clear();
    // The rectangle queued before is therefore drawn after the clear and stays visible, as the
    // order of the calls shows. A caller that wants it erased has to flush first.
    ClearScreen(PackColour(255, 0, 0, 255));
    EXPECT_EQ(gl->draws.size(), 1u); // clearing does not flush
    EXPECT_EQ(gl->clearColour, (std::array<float, 4>{1, 0, 0, 1}));
    FlushBatch();
    EXPECT_EQ(gl->calls, (std::vector<std::string>{"Clear", "DrawArrays"}));
}

// A scene's drawing gone through for what it keeps count of, with nothing sent: what
// was queued before is drawn first, and afterwards the batch finds its texture bound.
TEST_F(RendererTest, DiscardedDrawingSendsNothingAndLeavesTheBatchAsItWas)
{
    int a = FakeSprite("a", 7, 8, 8);
    int b = FakeSprite("b", 9, 8, 8);
    DrawSprite(a, 0, 0);
    DiscardDrawing(true);
    ASSERT_EQ(gl->draws.size(), 1u) << "what was queued before is drawn";
    gl->calls.clear();
    ClearScreen(kWhite);
    DrawSprite(b, 0, 0);
    FillRect(0, 0, 4, 4, kWhite);
    DrawSprite(a, 4, 0);
    FlushBatch();
    EXPECT_EQ(gl->CountCalls("DrawArrays"), 0);
    EXPECT_EQ(gl->CountCalls("Clear"), 0);
    EXPECT_EQ(gl->CountCalls("BindTexture"), 0);
    DiscardDrawing(false);
    EXPECT_EQ(gBatch.count, 0);

    // Both records must name the same texture. If gBatch said 7 while OpenGL had another bound,
    // the next sprite using 7 would skip the bind and show the wrong image.
    EXPECT_EQ(gBatch.boundTexture, 7);
    EXPECT_EQ(gl->boundTexture, 7u);
    DrawSprite(b, 0, 0);
    FlushBatch();
    ASSERT_EQ(gl->draws.size(), 2u);
    EXPECT_EQ(gl->draws[1].texture, 9u);
    EXPECT_EQ(gl->draws[1].count, 6);
}

TEST_F(RendererTest, BeginBatchDropsWhatWasQueuedAndPointsArraysAtTheBuffer)
{
    FillRect(0, 0, 1, 1, kWhite);
    BeginBatch();
    FlushBatch();
    EXPECT_TRUE(gl->draws.empty());
    // A vertex is 16 bytes: two floats of position, then two of texture coordinates, which start
    // at byte 8.
    EXPECT_EQ(gl->vertexPointer.stride, 16);
    EXPECT_EQ(gl->vertexPointer.data, static_cast<const void*>(&gBatch.vertices[0]));
    EXPECT_EQ(static_cast<const uint8_t*>(gl->texCoordPointer.data) - static_cast<const uint8_t*>(gl->vertexPointer.data), 8);
    EXPECT_EQ(gl->clientStates, (std::set<GLenum>{GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY}));
}

TEST_F(RendererTest, RecreateGraphicsResetsStateAndReloadsTextures)
{
    WritePng("sheet.png", 4, 4);
    LoadImage("sheet", true, 0, 1, 1);
    int sheet = FindTexture("sheet");
    GLuint before = GLuint(gTextures.entries[size_t(sheet)].glId);
    // Puts a sprite in the queue and moves colour, blending and drawable size off their earlier
    // values, so the resets below have something to undo.
    DrawSprite(sheet, 0, 0);
    SetColor(PackColour(1, 2, 3));
    SetBlendMode(1);
    App::drawW = 1000;
    App::drawH = 500;
    gl->calls.clear();
    RecreateGraphics();
    EXPECT_EQ(gBatch.count, 0);
    EXPECT_EQ(gBatch.boundTexture, -1);
    EXPECT_EQ(gBatch.currentColour, kWhite);
    EXPECT_EQ(gBatch.blendMode, 0);
    EXPECT_EQ(App::marginX, 20);
    EXPECT_EQ(gl->blendDst, GLenum(GL_ONE_MINUS_SRC_ALPHA));
    EXPECT_TRUE(gl->enabled.count(GL_TEXTURE_2D));
    // The sprite index outlives the reload but the OpenGL name does not, so the name is read again
    // from the entry. The hot spot comes through unchanged.
    GLuint after = GLuint(gTextures.entries[size_t(sheet)].glId);
    EXPECT_NE(after, before);
    EXPECT_TRUE(gl->textures.at(after).uploaded);
    EXPECT_FLOAT_EQ(gTextures.entries[size_t(sheet)].hotX, 1);
}
