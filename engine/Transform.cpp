/*
 * Places drawing in two separate ways. The Push functions change OpenGL's matrix stack for
 * whatever is drawn until PopTransform. The Mesh methods build triangles in caller-owned memory
 * and move their corners on the CPU through the top of gMeshTransforms. A mesh vertex is therefore
 * fixed when it is added, and later mesh pushes or pops don't move it. Mesh::Draw then sends the
 * finished triangles straight to OpenGL, under the matrix current at that moment, and hands the
 * vertex state back to the batch.
 */
#include "engine/Transform.h"

#include "engine/Draw.h"
#include "engine/GlApi.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <cmath>
#include <cstddef>

std::vector<MeshTransform> gMeshTransforms(1);

void PushTranslate(float x, float y)
{
    FlushBatch();
    gGl.PushMatrix();
    gGl.Translatef(x, y, 0);
}

void PushTranslateV(b2Vec2 offset)
{
    PushTranslate(offset.x, offset.y);
}

// The angle is in degrees here, as glRotatef takes it, while the mesh functions below take
// radians.
void PushTranslateRotate(b2Vec2 offset, float angle)
{
    PushTranslate(offset.x, offset.y);
    gGl.Rotatef(angle, 0, 0, 1);
}

// One push however many steps follow, so one PopTransform undoes it. OpenGL applies the last call
// to a vertex first: with offset (100, 50), 90 degrees and scale 2, the vertex (1, 0) becomes (2,
// 0), then (0, 2), then (100, 52).
void PushTransform(b2Vec2 offset, float angle, b2Vec2 scale)
{
    PushTranslateRotate(offset, angle);
    gGl.Scalef(scale.x, scale.y, 1);
}

// A vertex is scaled, moved by offset, then turned around pivot. With pivot (10, 0), offset (4,
// 0), 90 degrees and scale 1, the vertex (0, 0) goes to (4, 0) and ends at (10, -6). The scale
// works from the drawing's own origin, not from the pivot.
void PushTransformAbout(b2Vec2 offset, b2Vec2 pivot, float angle, b2Vec2 scale)
{
    PushTranslate(pivot.x, pivot.y);
    gGl.Rotatef(angle, 0, 0, 1);
    gGl.Translatef(-pivot.x, -pivot.y, 0);
    gGl.Translatef(offset.x, offset.y, 0);
    gGl.Scalef(scale.x, scale.y, 1);
}

void PushIdentity()
{
    FlushBatch();
    gGl.PushMatrix();
    gGl.LoadIdentity();
}

void PopTransform()
{
    FlushBatch();
    gGl.PopMatrix();
}

// Drops whatever pushes are left over and returns a copy of the identity entry.
MeshTransform MeshResetTransform()
{
    gMeshTransforms.assign(1, MeshTransform{});
    return gMeshTransforms.back();
}

// The offset is turned by the current top, so it counts in the parent's axes, and the rotations
// add up through the angle-sum formulas. With the top at (10, 0) turned a quarter (sin 1, cos 0),
// an offset of (5, 0) lands at (10, 5).
void MeshPushTransform(b2Vec2 offset, float angle)
{
    MeshTransform top = gMeshTransforms.back();
    float sa = std::sin(angle), ca = std::cos(angle);
    MeshTransform next;
    next.x = top.x + top.cos * offset.x - top.sin * offset.y;
    next.y = top.y + top.sin * offset.x + top.cos * offset.y;
    next.sin = top.sin * ca + top.cos * sa;
    next.cos = top.cos * ca - top.sin * sa;
    gMeshTransforms.push_back(next);
}

void MeshPopTransform()
{
    // A surplus pop does nothing, because the other functions call back() without testing for an
    // empty stack.
    if (gMeshTransforms.size() > 1)
        gMeshTransforms.pop_back();
}

void MeshApplyTransform(MeshVertex* first, int n)
{
    const MeshTransform& t = gMeshTransforms.back();
    for (int i = 0; i < n; i++) {
        MeshVertex& v = first[i];
        // Both coordinates are copied first, since v.x is overwritten before v.y is worked out
        // from the old x.
        float x = v.x, y = v.y;
        v.x = t.cos * x - t.sin * y + t.x;
        v.y = t.sin * x + t.cos * y + t.y;
    }
}

namespace {
// The colour's lowest byte is red and its highest is alpha: 0x80FF0000 gives r 0, g 0, b 255, a
// 128. The texture coordinates stay 0.
MeshVertex ColouredVertex(float x, float y, uint32_t colour)
{
    MeshVertex v;
    v.x = x;
    v.y = y;
    v.r = uint8_t(colour);
    v.g = uint8_t(colour >> 8);
    v.b = uint8_t(colour >> 16);
    v.a = uint8_t(colour >> 24);
    return v;
}

// Appends the vertices and passes them through the top transform.
void AddPlaced(std::vector<MeshVertex>& mesh, std::initializer_list<MeshVertex> added)
{
    // Kept as an index because the insert may move the array. Only vertices from here on are
    // transformed; the earlier ones were already placed when they were added.
    size_t first = mesh.size();
    mesh.insert(mesh.end(), added);
    MeshApplyTransform(mesh.data() + first, int(added.size()));
}
} // namespace

void Mesh::AddRect(float x, float y, float w, float h, uint32_t colour)
{
    MeshVertex tl = ColouredVertex(x, y, colour), tr = ColouredVertex(x + w, y, colour);
    MeshVertex bl = ColouredVertex(x, y + h, colour), br = ColouredVertex(x + w, y + h, colour);
    AddPlaced(vertices, {tl, tr, bl, tr, bl, br});
}

void Mesh::AddTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour)
{
    AddPlaced(vertices, {ColouredVertex(x1, y1, colour), ColouredVertex(x2, y2, colour), ColouredVertex(x3, y3, colour)});
}

void Mesh::AddCircle(float x, float y, float r, uint32_t colour)
{
    // Sixteen triangles fan out from the centre. The last one reads kCirclePoints[16], so the
    // table needs 17 points, with the last equal to the first for the circle to close.
    for (int k = 0; k < 16; k++) {
        const b2Vec2& p = kCirclePoints[k];
        const b2Vec2& q = kCirclePoints[k + 1];
        AddPlaced(vertices, {ColouredVertex(x, y, colour), ColouredVertex(x + r * p.x, y - r * p.y, colour),
                             ColouredVertex(x + r * q.x, y - r * q.y, colour)});
    }
}

void Mesh::AddLine(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour)
{
    b2Vec2 d = b - a;
    float length = d.Length();
    // Too short to have a usable direction, and the division below would blow up.
    if (length < 0.0001f)
        return;
    // The line's direction turned a quarter and scaled to halfWidth. From (0, 0) to (10, 0) with
    // halfWidth 2, o is (0, -2), so the quad spans y from -2 to 2.
    b2Vec2 o = (halfWidth / length) * b2Vec2(d.y, -d.x);
    b2Vec2 p1 = a - o, p2 = b - o, p3 = b + o, p4 = a + o;
    AddPlaced(vertices, {ColouredVertex(p1.x, p1.y, colour), ColouredVertex(p2.x, p2.y, colour),
                         ColouredVertex(p3.x, p3.y, colour), ColouredVertex(p1.x, p1.y, colour),
                         ColouredVertex(p3.x, p3.y, colour), ColouredVertex(p4.x, p4.y, colour)});
}

void Mesh::AddSprite(int index, float x, float y, float angle, float sx, float sy)
{
    if (!IsTextureIndex(index))
        return;
    // A zero sy means the same scale both ways.
    if (sy == 0)
        sy = sx;
    const TextureEntry& e = gTextures.entries[size_t(index)];
    float c = std::cos(angle), s = std::sin(angle);
    // Corners are measured from the hot spot, which therefore lands on (x, y) whatever the angle
    // or scale. With w 32, hotX 8 and sx 2 they run from -16 to 48.
    float lx0 = -e.hotX * sx, lx1 = (e.w - e.hotX) * sx;
    float ly0 = -e.hotY * sy, ly1 = (e.h - e.hotY) * sy;
    auto corner = [&](float lx, float ly, float u, float v) {
        MeshVertex m;
        m.x = x + lx * c - ly * s;
        m.y = y + ly * c + lx * s;
        m.u = u;
        m.v = v;
        return m;
    };
    MeshVertex tl = corner(lx0, ly0, e.u0, e.v0), tr = corner(lx1, ly0, e.u1, e.v0);
    MeshVertex bl = corner(lx0, ly1, e.u0, e.v1), br = corner(lx1, ly1, e.u1, e.v1);
    AddPlaced(vertices, {tl, tr, bl, tr, bl, br});
}

void Mesh::Draw(int textureIndex) const
{
    if (vertices.empty() || !IsTextureIndex(textureIndex))
        return;
    // Sprites queued earlier must reach the screen before this mesh, or the drawing order would
    // change.
    FlushBatch();
    if (gBatch.discarding)
        return;
    const MeshVertex* data = vertices.data();
    gGl.EnableClientState(GL_COLOR_ARRAY);
    gGl.VertexPointer(2, GL_FLOAT, sizeof(MeshVertex), &data->x);
    gGl.TexCoordPointer(2, GL_FLOAT, sizeof(MeshVertex), &data->u);
    gGl.ColorPointer(4, GL_UNSIGNED_BYTE, sizeof(MeshVertex), &data->r);
    int name = GlTextureOf(gTextures.entries[size_t(textureIndex)]);
    // The batch's record has to follow the bind below, which bypasses it.
    gBatch.boundTexture = name;
    // The pixels may still be held back by DeferTextureUploads.
    UploadIfPending(name);
    gGl.BindTexture(GL_TEXTURE_2D, name == -1 ? 0 : GLuint(name));
    gGl.DrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    // OpenGL keeps the pointers it was given, and the mesh's memory belongs to the caller, so the
    // batch's own arrays go back in before returning.
    gGl.VertexPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch.vertices[0].x);
    gGl.TexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch.vertices[0].u);
    gGl.DisableClientState(GL_COLOR_ARRAY);
    // The colour array leaves OpenGL's current colour undefined; the batch's must hold.
    SendColour(gBatch.currentColour);
}
