#pragma once
// Placing drawing in space: the model-view matrix stack for the batch (degrees), and
// caller-owned meshes built through a software transform stack (radians).
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

// Every push and pop flushes the batch first, so drawing queued inside a push is
// drawn with the pushed matrix.
void PushTranslate(float x, float y);
void PushTranslateV(b2Vec2 offset);
void PushTranslateRotate(b2Vec2 offset, float angle);
void PushTransform(b2Vec2 offset, float angle, b2Vec2 scale);
void PushTransformAbout(b2Vec2 offset, b2Vec2 pivot, float angle, b2Vec2 scale);
void PushIdentity();
void PopTransform();

struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
static_assert(sizeof(MeshVertex) == 20, "the mesh stride handed to OpenGL is 20 bytes");

// A translation and the sine and cosine of a rotation.
struct MeshTransform {
    float x = 0, y = 0;
    float sin = 0, cos = 1;
};

// Coloured, textured triangles, three vertices each, drawn in one call.
struct Mesh {
    std::vector<MeshVertex> vertices;

    void AddRect(float x, float y, float w, float h, uint32_t colour);
    void AddTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour);
    void AddCircle(float x, float y, float r, uint32_t colour);
    void AddLine(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour);
    void AddSprite(int index, float x, float y, float angle, float sx, float sy);
    void Draw(int textureIndex) const;
};

// One stack shared by all mesh building; its bottom identity entry is never popped.
extern std::vector<MeshTransform> gMeshTransforms;

MeshTransform MeshResetTransform();
void MeshPushTransform(b2Vec2 offset, float angle);
void MeshPopTransform();
// The top transform applied to n vertices from first on.
void MeshApplyTransform(MeshVertex* first, int n);
