/*
 * Sets up fixed-function OpenGL and gathers triangles in gBatch, so that many shapes go out in one
 * draw call. SetupViewport and InitGraphics prepare the mapping and the state, and BeginBatch
 * points OpenGL at the vertex array. Drawing code then calls MakeRoom and AppendVertices until
 * FlushBatch sends what is queued. Queued vertices are drawn with the state in force at the flush,
 * so a change of state has to flush first.
 */
#include "engine/Renderer.h"

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GlApi.h"
#include "engine/Textures.h"

#include <cstddef>

DrawBatch gBatch;

namespace {
constexpr float kWideAspect = 16.0f / 9.0f;

void ResetBatchState()
{
    gBatch.count = 0;
    gBatch.boundTexture = -1;
    gBatch.currentColour = 0xFFFFFFFF;
    gBatch.blendMode = 0;
}

void SetFixedState()
{
    gGl.Enable(GL_TEXTURE_2D);
    gGl.Enable(GL_BLEND);
    gGl.Disable(GL_FOG);
    gGl.Disable(GL_LIGHTING);
    // Without a depth test, what is drawn later covers what is already there.
    gGl.Disable(GL_DEPTH_TEST);
    gGl.Disable(GL_CULL_FACE);
    gGl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gGl.MatrixMode(GL_MODELVIEW);
    gGl.LoadIdentity();
}

void ApplyViewport(bool log)
{
    if (log)
        Log("screen size %d x %d", App::drawW, App::drawH);
    // A minimised window reports no size: keep the last picture's mapping.
    if (App::drawW <= 0 || App::drawH <= 0)
        return;
    int marginX = 0, marginY = 0;
    float aspect = float(App::drawW) / float(App::drawH);
    // A 2560 x 1080 drawable has an aspect of about 2.37: 180 * 2.37 is about 426.7, which is
    // 106.7 more than 320, so marginX is 53 and the view runs from -53 to 373.
    if (aspect > kWideAspect)
        marginX = int((float(kVirtualHeight) * aspect - float(kVirtualWidth)) * 0.5f);
    else if (aspect < kWideAspect)
        marginY = int((float(kVirtualWidth) / aspect - float(kVirtualHeight)) * 0.5f);
    App::marginX = marginX;
    App::marginY = marginY;
    App::viewLeft = -marginX;
    App::viewRight = kVirtualWidth + marginX;
    App::viewTop = -marginY;
    App::viewBottom = kVirtualHeight + marginY;

    gGl.Viewport(0, 0, App::drawW, App::drawH);
    gGl.MatrixMode(GL_PROJECTION);
    gGl.LoadIdentity();
    // The bottom is the larger value, so y grows downwards.
    gGl.Ortho(App::viewLeft, App::viewRight, App::viewBottom, App::viewTop, -100, 100);
    gGl.MatrixMode(GL_MODELVIEW);
    gGl.LoadIdentity();
}
} // namespace

void SetupViewport()
{
    ApplyViewport(true);
}

void InitGraphics()
{
    ResetBatchState();
    SetFixedState();
}

void RecreateGraphics()
{
    ResetBatchState();
    ApplyViewport(false);
    SetFixedState();
    ReloadTextures();
}

void BeginBatch()
{
    gGl.EnableClientState(GL_VERTEX_ARRAY);
    gGl.EnableClientState(GL_TEXTURE_COORD_ARRAY);
    // OpenGL keeps this address and reads from it at DrawArrays, so vertices written later are
    // picked up.
    gGl.VertexPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch.vertices[0].x);
    gGl.TexCoordPointer(2, GL_FLOAT, sizeof(BatchVertex), &gBatch.vertices[0].u);
    gBatch.count = 0;
    gBatch.boundTexture = -1;
    gGl.BindTexture(GL_TEXTURE_2D, 0);
}

void FlushBatch()
{
    if (gBatch.count <= 0)
        return;
    if (!gBatch.discarding)
        gGl.DrawArrays(GL_TRIANGLES, 0, gBatch.count);
    // Emptied while discarding too, or the batch would fill up.
    gBatch.count = 0;
}

void DiscardDrawing(bool on)
{
    // Vertices queued so far belong to the old setting and are sent or dropped under it.
    FlushBatch();
    gBatch.discarding = on;
}

void ClearScreen(uint32_t colour)
{
    if (gBatch.discarding)
        return;
    gGl.ClearColor(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                   float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f);
    gGl.Clear(GL_COLOR_BUFFER_BIT);
}

void SetAlphaWrite(bool on)
{
    FlushBatch();
    gGl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, on ? GL_TRUE : GL_FALSE);
}

void MakeRoom(int n)
{
    // With 5994 queued and n = 6 this flushes, although six would just fit. n itself must not
    // exceed kBatchCapacity.
    if (gBatch.count >= kBatchCapacity - n)
        FlushBatch();
}

BatchVertex* AppendVertices(int n)
{
    BatchVertex* first = &gBatch.vertices[gBatch.count];
    gBatch.count += n;
    return first;
}

void SendColour(uint32_t colour)
{
    gGl.Color4f(float(colour & 0xFF) / 255.0f, float((colour >> 8) & 0xFF) / 255.0f,
                float((colour >> 16) & 0xFF) / 255.0f, float((colour >> 24) & 0xFF) / 255.0f);
}
