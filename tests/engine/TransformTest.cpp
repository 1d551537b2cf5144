/*
 * Checks two separate transform paths against what a fake GL recorder saw. Pushed matrices go with
 * the rectangles queued between push and pop, while the mesh stack in gMeshTransforms is applied
 * to positions as shapes are added to a Mesh. That stack is global, so each test that fills a mesh
 * resets it first. Drawing a mesh bypasses the batch, which must then find its GL state as it left
 * it.
 */
#include "RecordingGlFixture.h"

#include "engine/Draw.h"
#include "engine/Transform.h"

#include <cmath>

using TransformTest = RecordingGlTest;

namespace {
// Carries one vertex through the matrix recorded with its own draw. Positions are x, y pairs, so
// vertex n is read at 2n and 2n + 1.
b2Vec2 Drawn(const RecordedDraw& d, int vertex)
{
    b2Vec2 p;
    ApplyMatrix(d.modelView, d.xy[size_t(2 * vertex)], d.xy[size_t(2 * vertex + 1)], &p.x, &p.y);
    return p;
}
} // namespace

TEST_F(TransformTest, PushedMatricesApplyToWhatIsQueuedInside)
{
    PushTransform({100, 0}, 0, {-1, 1});
    FillRect(1, 0, 1, 1, kWhite);
    PopTransform();
    PushTranslateRotate({50, 50}, 90);
    FillRect(10, 0, 1, 1, kWhite);
    PopTransform();
    PushTransformAbout({0, 0}, {10, 10}, 180, {1, 1});
    FillRect(0, 0, 1, 1, kWhite);
    PopTransform();
    ASSERT_EQ(gl->draws.size(), 3u);
    // Scale comes before the move: x = 100 + (-1 * 1) = 99.
    b2Vec2 mirrored = Drawn(gl->draws[0], 0);
    EXPECT_NEAR(mirrored.x, 99, 1e-4);
    b2Vec2 turned = Drawn(gl->draws[1], 0); // (10, 0) turned 90 degrees: y down, so (0, 10)
    EXPECT_NEAR(turned.x, 50, 1e-4);
    EXPECT_NEAR(turned.y, 60, 1e-4);
    // A half turn about (10, 10) sends (0, 0) to 2 * 10 - 0 = 20 on both axes.
    b2Vec2 about = Drawn(gl->draws[2], 0);
    EXPECT_NEAR(about.x, 20, 1e-4);
    EXPECT_NEAR(about.y, 20, 1e-4);
    EXPECT_EQ(gl->modelViewStack.size(), 1u);
}

TEST_F(TransformTest, MeshTransformStackComposesRotationsAndKeepsItsBase)
{
    MeshTransform base = MeshResetTransform();
    EXPECT_EQ(base.cos, 1);
    EXPECT_EQ(base.sin, 0);
    Mesh mesh;
    // Mesh angles are radians, where PushTranslateRotate above takes degrees.
    MeshPushTransform({10, 0}, b2_pi / 2);
    mesh.AddRect(0, 0, 2, 1, kWhite);
    // The quarter turn maps (x, y) to (10 - y, x), so corner (2, 1) lands on (9, 2). The middle
    // two corners appear twice because the rectangle is two triangles.
    const b2Vec2 want[6] = {{10, 0}, {10, 2}, {9, 0}, {10, 2}, {9, 0}, {9, 2}};
    ASSERT_EQ(mesh.vertices.size(), 6u);
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(mesh.vertices[size_t(i)].x, want[i].x, 1e-5) << i;
        EXPECT_NEAR(mesh.vertices[size_t(i)].y, want[i].y, 1e-5) << i;
    }

    // Nested angles add up, so the top entry holds the sine and cosine of the sum.
    MeshPushTransform({0, 0}, 0.3f);
    EXPECT_NEAR(gMeshTransforms.back().sin, std::sin(b2_pi / 2 + 0.3f), 1e-6);
    EXPECT_NEAR(gMeshTransforms.back().cos, std::cos(b2_pi / 2 + 0.3f), 1e-6);
    MeshPopTransform();
    MeshPopTransform();
    MeshPopTransform(); // one too many: the base stays
    MeshPopTransform();
    ASSERT_EQ(gMeshTransforms.size(), 1u);
    EXPECT_EQ(gMeshTransforms.back().cos, 1);
    EXPECT_EQ(gMeshTransforms.back().x, 0);
    mesh.AddTriangle(1, 2, 3, 4, 5, 6, kWhite);
    EXPECT_FLOAT_EQ(mesh.vertices.back().x, 5);
}

TEST_F(TransformTest, MeshShapesCarryTheirColourAndSpritesTheirCoordinates)
{
    MeshResetTransform();
    Mesh mesh;
    const uint32_t colour = PackColour(10, 20, 30, 40);
    mesh.AddCircle(5, 5, 2, colour);
    ASSERT_EQ(mesh.vertices.size(), 48u);
    EXPECT_FLOAT_EQ(mesh.vertices[1].x, 7);
    EXPECT_EQ(mesh.vertices[47].r, 10);
    EXPECT_EQ(mesh.vertices[47].a, 40);

    mesh.vertices.clear();
    // A line of nearly no length and sprite numbers -1 and 999 must add no vertices.
    mesh.AddLine({0, 0}, {0, 0.00001f}, 1, colour);
    mesh.AddSprite(-1, 0, 0, 0, 1, 0);
    mesh.AddSprite(999, 0, 0, 0, 1, 0);
    EXPECT_TRUE(mesh.vertices.empty());

    int s = FakeSprite("s", 4, 8, 4, 4, 2);
    mesh.AddSprite(s, 10, 10, 0, 2, 0);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // The origin is scaled with the 8 x 4 sprite: left is 10 - 4 * 2 = 2, top is 10 - 2 * 2 = 6,
    // right is 2 + 8 * 2 = 18.
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, 2);
    EXPECT_FLOAT_EQ(mesh.vertices[0].y, 6);
    EXPECT_FLOAT_EQ(mesh.vertices[5].x, 18);
    EXPECT_FLOAT_EQ(mesh.vertices[5].u, 1);
    EXPECT_EQ(mesh.vertices[5].r, 255); // new vertices are opaque white
}

TEST_F(TransformTest, MeshDrawFlushesDrawsOnceAndRestoresTheBatch)
{
    int sheet = FakeSprite("sheet", 6, 64, 64);
    Mesh empty;
    FillRect(0, 0, 1, 1, kWhite);
    empty.Draw(sheet);
    EXPECT_TRUE(gl->draws.empty()); // an empty mesh does not even flush

    MeshResetTransform();
    Mesh mesh;
    mesh.AddRect(0, 0, 4, 4, PackColour(255, 0, 0));
    mesh.AddRect(4, 0, 4, 4, PackColour(0, 0, 255));
    SetColor(PackColour(0, 255, 0));
    gl->calls.clear();
    mesh.Draw(sheet);
    // The white rectangle queued earlier goes out first, so the mesh is draw 1.
    ASSERT_EQ(gl->draws.size(), 2u);
    const RecordedDraw& d = gl->draws[1];
    EXPECT_EQ(d.count, 12);
    EXPECT_EQ(d.texture, 6u);
    ASSERT_EQ(d.rgba.size(), 48u);
    EXPECT_EQ(d.rgba[0], 255);
    // Four bytes per vertex: this is the blue of vertex 6, the first of the second rectangle.
    EXPECT_EQ(d.rgba[6 * 4 + 2], 255);
    EXPECT_EQ(gBatch.boundTexture, 6);
    // The pointer must be back on the batch's own array, or the next batch would read mesh
    // vertices.
    EXPECT_EQ(gl->vertexPointer.data, static_cast<const void*>(&gBatch.vertices[0]));
    EXPECT_EQ(gl->vertexPointer.stride, 16);
    EXPECT_EQ(gl->clientStates.count(GL_COLOR_ARRAY), 0u);
    EXPECT_EQ(gl->calls.back(), "Color4f"); // the batch's colour is sent again
    EXPECT_EQ(gl->colour, (std::array<float, 4>{0, 1, 0, 1}));
    EXPECT_EQ(mesh.vertices.size(), 12u);
}
