/*
 * Turns shapes and sprites into triangles appended to the shared batch, gBatch. A vertex holds
 * only a position and a texture coordinate, so colour, texture and blending belong to the whole
 * batch, and changing one means first drawing what is pending. Each call therefore settles its
 * state, makes room, and only then appends and fills its vertices. Filled shapes set their own
 * colour, while sprites take whichever colour is current.
 */
#include "engine/Draw.h"

#include "engine/GlApi.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <cmath>
#include <cstdint>

// Steps of 22.5 degrees around the unit circle. The first point is repeated at the end so that
// segment k can use k + 1 without wrapping.
const b2Vec2 kCirclePoints[17] = {
    {1.0f, 0.0f},           {0.923880f, 0.382683f},   {0.707107f, 0.707107f},   {0.382683f, 0.923880f},
    {0.0f, 1.0f},           {-0.382683f, 0.923880f},  {-0.707107f, 0.707107f},  {-0.923880f, 0.382683f},
    {-1.0f, 0.0f},          {-0.923880f, -0.382683f}, {-0.707107f, -0.707107f}, {-0.382683f, -0.923880f},
    {0.0f, -1.0f},          {0.382683f, -0.923880f},  {0.707107f, -0.707107f},  {0.923880f, -0.382683f},
    {1.0f, 0.0f},
};

namespace {
// Shorter lines are skipped, since dividing by a length near zero gives no usable direction.
constexpr float kMinLineLength = 0.0001f;
constexpr float kStretchInset = 0.0001f;

void Put(BatchVertex* v, float x, float y, float u = 0, float t = 0)
{
    *v = BatchVertex{x, y, u, t};
}

// Two triangles: top-left, top-right, bottom-left, then top-right, bottom-left, bottom-right.
void PutQuad(BatchVertex* v, b2Vec2 tl, b2Vec2 tr, b2Vec2 bl, b2Vec2 br, float u0, float u1, float v0, float v1)
{
    Put(v + 0, tl.x, tl.y, u0, v0);
    Put(v + 1, tr.x, tr.y, u1, v0);
    Put(v + 2, bl.x, bl.y, u0, v1);
    Put(v + 3, tr.x, tr.y, u1, v0);
    Put(v + 4, bl.x, bl.y, u0, v1);
    Put(v + 5, br.x, br.y, u1, v1);
}

void PutBox(BatchVertex* v, float left, float top, float right, float bottom, float u0, float u1, float v0, float v1)
{
    PutQuad(v, {left, top}, {right, top}, {left, bottom}, {right, bottom}, u0, u1, v0, v1);
}

// Start of every untextured shape: no texture, room for n vertices, its colour.
BatchVertex* BeginShape(int n, uint32_t colour)
{
    BindTexture(-1);
    MakeRoom(n);
    SetColor(colour);
    // Comes last because SetColor may flush the batch, which would draw these vertices before the
    // caller has filled them.
    return AppendVertices(n);
}

// The entry a textured call may draw: one that exists and has a size.
const TextureEntry* DrawableSprite(int index)
{
    if (!IsTextureIndex(index))
        return nullptr;
    const TextureEntry& e = gTextures.entries[size_t(index)];
    // DrawSpritePart and DrawSpriteTop divide by these sizes, so they rely on this test.
    if (e.w <= 0 || e.h <= 0)
        return nullptr;
    return &e;
}

// Binds the sprite's texture and makes room; null when it draws nothing.
BatchVertex* BeginSprite(int index, int n, const TextureEntry** entry)
{
    *entry = DrawableSprite(index);
    if (!*entry)
        return nullptr;
    BindTexture(index);
    MakeRoom(n);
    return AppendVertices(n);
}

void Triangle(BatchVertex* v, b2Vec2 a, b2Vec2 b, b2Vec2 c)
{
    Put(v + 0, a.x, a.y);
    Put(v + 1, b.x, b.y);
    Put(v + 2, c.x, c.y);
}
} // namespace

void FillRect(float x, float y, float w, float h, uint32_t colour)
{
    BatchVertex* v = BeginShape(6, colour);
    PutBox(v, x, y, x + w, y + h, 0, 0, 0, 0);
    ResetColor();
}

void FillRectR(const Rect& r, uint32_t colour)
{
    FillRect(r.x, r.y, r.w, r.h, colour);
}

void FillCircleN(float x, float y, float r, uint32_t colour, int segments)
{
    if (segments <= 0)
        return;
    float step = 6.2831855f / float(segments);
    for (int i = 0; i < segments; i++) {
        float a0 = float(i) * step, a1 = float(i + 1) * step;
        // Each segment sets and resets the colour by itself. With a colour other than the default
        // this flushes for every triangle, which costs more than the single run of vertices in
        // FillCircle. Subtracting the sine makes angles run anticlockwise, as y grows downward.
        FillTriangle(x, y, x + r * std::cos(a0), y - r * std::sin(a0), x + r * std::cos(a1), y - r * std::sin(a1),
                     colour);
    }
}

void FillCircle(float x, float y, float r, uint32_t colour)
{
    BindTexture(-1);
    // The colour stays current after this call, unlike in FillCircleN, so sprites drawn next take
    // it on unless the colour is changed.
    SetColor(colour);
    // 16 segments of 3 vertices.
    MakeRoom(48);
    BatchVertex* v = AppendVertices(48);
    for (int k = 0; k < 16; k++) {
        const b2Vec2& p = kCirclePoints[k];
        const b2Vec2& q = kCirclePoints[k + 1];
        Triangle(v + 3 * k, {x, y}, {x + r * p.x, y - r * p.y}, {x + r * q.x, y - r * q.y});
    }
}

void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour)
{
    BatchVertex* v = BeginShape(3, colour);
    Triangle(v, {x1, y1}, {x2, y2}, {x3, y3});
    ResetColor();
}

void FillQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, uint32_t colour)
{
    // The quad is split along the diagonal from corner 1 to corner 3, so the corners must be given
    // in order around its edge.
    FillTriangle(x1, y1, x2, y2, x3, y3, colour);
    FillTriangle(x1, y1, x3, y3, x4, y4, colour);
}

void DrawLineTapered(b2Vec2 a, b2Vec2 b, float halfWidthA, float halfWidthB, uint32_t colour)
{
    b2Vec2 d = b - a;
    float length = d.Length();
    if (length < kMinLineLength)
        return;
    // A unit vector at right angles to the line. From (0,0) to (10,0) it is (0,-1), so a half
    // width of 2 puts the edges at y = 2 and y = -2, 4 apart.
    b2Vec2 side(d.y / length, -d.x / length);
    b2Vec2 oa = halfWidthA * side, ob = halfWidthB * side;
    BatchVertex* v = BeginShape(6, colour);
    Triangle(v, a - oa, b - ob, b + ob);
    Triangle(v + 3, a - oa, b + ob, a + oa);
    ResetColor();
}

void DrawLine(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour)
{
    DrawLineTapered(a, b, halfWidth, halfWidth, colour);
}

void DrawArrow(b2Vec2 a, b2Vec2 b, float halfWidth, uint32_t colour)
{
    DrawLine(a, b, halfWidth, colour);
    b2Vec2 d = b - a;
    float length = d.Length();
    if (length < kMinLineLength)
        return;
    d *= 1.0f / length;
    b2Vec2 n(d.y, -d.x);
    // The head starts at b and reaches beyond it, with a base twice as wide as the line. For an
    // arrow from (0,0) to (10,0) with half width 1, the corners are (10,2), (12,0) and (10,-2).
    b2Vec2 p1 = b - 2 * halfWidth * n, p2 = b + 2 * halfWidth * d, p3 = b + 2 * halfWidth * n;
    FillTriangle(p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, colour);
}

void DrawSprite(int index, float x, float y)
{
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    // The sprite's hot spot, not its corner, lands on (x, y).
    float left = x - e->hotX, top = y - e->hotY;
    PutBox(v, left, top, left + e->w, top + e->h, e->u0, e->u1, e->v0, e->v1);
}

void DrawSpriteScaled(int index, float x, float y, float sx, float sy)
{
    // Zero means "same as sx", so a height scale of zero cannot be asked for.
    if (sy == 0)
        sy = sx;
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    PutBox(v, x - e->hotX * sx, y - e->hotY * sy, x + (e->w - e->hotX) * sx, y + (e->h - e->hotY) * sy, e->u0, e->u1,
           e->v0, e->v1);
}

void DrawSpriteRotated(int index, float x, float y, float angle, float sx, float sy)
{
    if (sy == 0)
        sy = sx;
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    float c = std::cos(angle), s = std::sin(angle);
    float lx0 = -e->hotX * sx, lx1 = (e->w - e->hotX) * sx;
    float ly0 = -e->hotY * sy, ly1 = (e->h - e->hotY) * sy;
    // Corners are turned as offsets from the hot spot, which therefore stays at (x, y). Since y
    // grows downward, a positive angle looks clockwise: a quarter turn takes the offset (1,0) to
    // (0,1).
    auto corner = [&](float lx, float ly) { return b2Vec2(x + lx * c - ly * s, y + ly * c + lx * s); };
    PutQuad(v, corner(lx0, ly0), corner(lx1, ly0), corner(lx0, ly1), corner(lx1, ly1), e->u0, e->u1, e->v0, e->v1);
}

void DrawSpritePart(int index, float x, float y, float srcX, float srcY, float srcW, float srcH, float scale)
{
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    // Source pixels are mapped into the entry's own share of the texture. With u0 = 0, u1 = 0.5
    // and a width of 64, pixel 32 gives 0.25. The hot spot plays no part: (x, y) is the top left
    // corner.
    auto u = [&](float s) { return e->u0 + (e->u1 - e->u0) * s / e->w; };
    auto t = [&](float r) { return e->v0 + (e->v1 - e->v0) * r / e->h; };
    PutBox(v, x, y, x + srcW * scale, y + srcH * scale, u(srcX), u(srcX + srcW), t(srcY), t(srcY + srcH));
}

void DrawSpriteRegion(int index, float x, float y, float srcX, float srcY, float srcW, float srcH)
{
    DrawSpritePart(index, x, y, srcX, srcY, srcW, srcH, 1.0f);
}

void DrawSpriteStretched(int index, float left, float top, float right, float bottom)
{
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    PutBox(v, left, top, right, bottom, e->u0 + kStretchInset, e->u1, e->v0 + kStretchInset, e->v1);
}

void DrawSpriteTop(int index, float x, float y, float rows, float sx, float sy)
{
    if (sy == 0)
        sy = sx;
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 6, &e);
    if (!v)
        return;
    // The texture is cut in proportion to the rows shown: 16 rows of a sprite 64 high use the
    // first quarter of its v range.
    PutBox(v, x, y, x + e->w * sx, y + rows * sy, e->u0, e->u1, e->v0, e->v0 + (e->v1 - e->v0) * rows / e->h);
}

void DrawSpriteWide(int index, float x, float y, float extra)
{
    const TextureEntry* e = DrawableSprite(index);
    if (!e)
        return;
    float half = e->w / 2, h = e->h;
    // Both sides of the middle strip use this one coordinate, so the sprite's centre column is
    // stretched over the extra width. A sprite 40 wide with extra 10 has halves at 0-20 and 30-50
    // and the strip at 20-30.
    float middleU = (e->u0 + e->u1) / 2;
    DrawSpriteRegion(index, x, y, 0, 0, half, h);
    const TextureEntry* same = nullptr;
    // Needs no null test, because DrawableSprite accepted the same index above.
    BatchVertex* v = BeginSprite(index, 6, &same);
    PutBox(v, x + half, y, x + half + extra, y + h, middleU, middleU, e->v0, e->v1);
    DrawSpriteRegion(index, x + half + extra, y, half, 0, half, h);
}

void DrawSpriteNine(int index, float x, float y, float extraW, float extraH)
{
    const TextureEntry* e = nullptr;
    // Nine boxes of 6 vertices.
    BatchVertex* v = BeginSprite(index, 54, &e);
    if (!v)
        return;
    float halfW = e->w / 2, halfH = e->h / 2;
    // The corners keep half the sprite's size and the middle takes the extra: width 40 with extraW
    // 10 gives edges at 0, 20, 30 and 50 from x. The repeated middle values in us and vs stretch
    // the centre column and row.
    float xs[4] = {x, x + halfW, x + halfW + extraW, x + e->w + extraW};
    float ys[4] = {y, y + halfH, y + halfH + extraH, y + e->h + extraH};
    float middleU = (e->u0 + e->u1) / 2, middleV = (e->v0 + e->v1) / 2;
    float us[4] = {e->u0, middleU, middleU, e->u1};
    float vs[4] = {e->v0, middleV, middleV, e->v1};
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++, v += 6)
            PutBox(v, xs[col], ys[row], xs[col + 1], ys[row + 1], us[col], us[col + 1], vs[row], vs[row + 1]);
}

void DrawTexturedQuad(float x, float y, float w, float h, float u0, float u1, float v0, float v1)
{
    // Uses the texture and colour already in force, so the caller has to bind its texture first.
    MakeRoom(6);
    PutBox(AppendVertices(6), x, y, x + w, y + h, u0, u1, v0, v1);
}

void DrawTexturedTriangle(int index, b2Vec2 p1, b2Vec2 p2, b2Vec2 p3, b2Vec2 t1, b2Vec2 t2, b2Vec2 t3)
{
    const TextureEntry* e = nullptr;
    BatchVertex* v = BeginSprite(index, 3, &e);
    if (!v)
        return;
    // These coordinates address the whole texture directly; they are not mapped into the entry's
    // range as in DrawSpritePart.
    Put(v + 0, p1.x, p1.y, t1.x, t1.y);
    Put(v + 1, p2.x, p2.y, t2.x, t2.y);
    Put(v + 2, p3.x, p3.y, t3.x, t3.y);
}

void DrawTriangleU(float x1, float y1, float x2, float y2, float x3, float y3, float uA, float uB, int index)
{
    DrawTexturedTriangle(index, {x1, y1}, {x2, y2}, {x3, y3}, {uA, 1}, {uA, 0}, {uB, 0});
}

int DrawTexturedStrip(int glName, const b2Vec2* centres, const b2Vec2* offsets, int n)
{
    // Fewer than two points make no segment, and last below would be zero for a single point.
    if (n < 2)
        return gBatch.count;
    // Takes an OpenGL name instead of a sprite index, so it does the switch itself. Pending
    // vertices must be flushed before boundTexture changes, or they would be drawn with the
    // ribbon's texture.
    if (glName != gBatch.boundTexture && !gBatch.discarding) {
        FlushBatch();
        gBatch.boundTexture = glName;
        UploadIfPending(glName);
        gGl.BindTexture(GL_TEXTURE_2D, glName == -1 ? 0 : GLuint(glName));
    }
    // Each pair of neighbouring points makes one quad: 5 points give 4 quads and 24 vertices.
    int total = 6 * (n - 1);
    bool fitsWhole = total <= kBatchCapacity;
    if (fitsWhole)
        MakeRoom(total);
    float last = float(n - 1);
    for (int i = 0; i + 1 < n; i++) {
        // A ribbon longer than the batch is drawn in pieces.
        if (!fitsWhole)
            MakeRoom(6);
        // The offset is added for one edge and subtracted for the other, so the ribbon is twice as
        // wide as its offsets are long. u follows the point number, not the distance: with 5
        // points the second quad runs from 0.25 to 0.5.
        PutQuad(AppendVertices(6), centres[i] + offsets[i], centres[i + 1] + offsets[i + 1], centres[i] - offsets[i],
                centres[i + 1] - offsets[i + 1], float(i) / last, float(i + 1) / last, 0, 1);
    }
    return gBatch.count;
}

void ApplyColor(uint32_t colour)
{
    FlushBatch();
    gBatch.currentColour = colour;
    SendColour(colour);
}

void SetColor(uint32_t colour)
{
    if (colour != gBatch.currentColour)
        ApplyColor(colour);
}

void SetColorRGBA(int r, int g, int b, int a)
{
    // Red is the low byte, so (255, 0, 0, 255) gives 0xFF0000FF. Components must lie in 0 to 255,
    // as a larger one carries into the next channel.
    SetColor(uint32_t(r) + (uint32_t(g) << 8) + (uint32_t(b) << 16) + (uint32_t(a) << 24));
}

void SetAlpha(int alpha)
{
    // Only the low 8 bits count: 256 becomes 0, not full opacity.
    uint32_t a = uint32_t(alpha) & 0xFF;
    if (a == gBatch.currentColour >> 24)
        return;
    ApplyColor((gBatch.currentColour & 0x00FFFFFF) | (a << 24));
}

void ResetColor()
{
    if (gBatch.currentColour != gBatch.defaultColour)
        ApplyColor(gBatch.defaultColour);
}

void SetBlending(bool on)
{
    // The on/off state is not remembered, so each call flushes even when it changes nothing.
    FlushBatch();
    if (on)
        gGl.Enable(GL_BLEND);
    else
        gGl.Disable(GL_BLEND);
}

void SetBlendMode(int mode)
{
    if (mode == gBatch.blendMode)
        return;
    FlushBatch();
    gBatch.blendMode = mode;
    // Mode 0 mixes with the background by alpha and mode 1 adds light to it. Another value is
    // recorded but keeps the previous blend function.
    if (mode == 0)
        gGl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (mode == 1)
        gGl.BlendFunc(GL_SRC_ALPHA, GL_ONE);
}

uint32_t HsvToRgb(int hue, int saturation, int value)
{
    // The remainder of a negative number is negative in C++, hence the second step: -30 becomes
    // 330.
    int64_t h = ((int64_t(hue) % 360) + 360) % 360;
    int64_t sector = h / 60, f = h % 60;
    int64_t s = saturation;
    // Saturation and value are percentages, and 6000 below is 60 degrees times 100 percent. Hue
    // 120 at 100 and 100 falls in sector 2 with f = 0, so V = 255, P = 0 and T = 0, which is pure
    // green.
    int64_t V = int64_t(value) * 255 / 100;
    int64_t P = (100 - s) * V / 100;
    int64_t Q = (6000 - f * s) * V / 6000;
    int64_t T = ((f - 60) * s + 6000) * V / 6000;
    int64_t rgb[6][3] = {{V, T, P}, {Q, V, P}, {P, V, T}, {P, Q, V}, {T, P, V}, {V, P, Q}};
    const int64_t* c = rgb[sector];
    return PackColour(uint32_t(c[0]), uint32_t(c[1]), uint32_t(c[2]));
}

uint32_t HsvToRgbF(float h, float s, float v)
{
    // Here hue is counted in full turns. Rounding down keeps f within 0 to 1 for negative hues
    // too: h = -0.25 gives 6h = -1.5, sixth = -2, i = 4 and f = 0.5.
    float sixth = std::floor(6 * h);
    int i = ((int(sixth) % 6) + 6) % 6;
    float f = 6 * h - sixth;
    float p = (1 - s) * v, q = (1 - f * s) * v, t = (1 - (1 - f) * s) * v;
    float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    const float* c = rgb[i];
    return PackColour(uint32_t(int(255 * c[0])), uint32_t(int(255 * c[1])), uint32_t(int(255 * c[2])));
}

uint32_t Desaturate(uint32_t colour, float amount)
{
    float r = float(colour & 0xFF) / 255.0f;
    float g = float((colour >> 8) & 0xFF) / 255.0f;
    float b = float((colour >> 16) & 0xFF) / 255.0f;
    float L = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    // Moves each channel toward the shared brightness L: amount 0 keeps the colour and 1 gives
    // grey. Pure red at amount 1 becomes 54 in all three channels, and alpha is passed through.
    auto mix = [&](float c) { return uint32_t(int(255 * (c + (L - c) * amount))); };
    return PackColour(mix(r), mix(g), mix(b), colour >> 24);
}

uint32_t LerpColor(uint32_t a, uint32_t b, float t)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int ca = int((a >> shift) & 0xFF), cb = int((b >> shift) & 0xFF);
        // The change is cut toward zero, so direction matters: 10 to 15 at t = 0.5 gives 12, while
        // 15 to 10 gives 13.
        int channel = ca + int(float(cb - ca) * t);
        // A t outside 0 to 1 can push a channel out of range. The mask keeps it from spilling into
        // its neighbours, but the value wraps and is not clamped.
        result |= (uint32_t(channel) & 0xFF) << shift;
    }
    return result;
}
