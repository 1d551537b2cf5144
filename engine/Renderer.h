#pragma once
// The 320x180 virtual screen mapped onto the drawable, and the one batch of textured
// triangles through which everything is drawn.
#include <cstdint>

constexpr int kBatchCapacity = 6000;

// Positions are virtual pixels before the model-view matrix. No colour: a run
// between two flushes is drawn in one current colour.
struct BatchVertex {
    float x, y;
    float u, v;
};
static_assert(sizeof(BatchVertex) == 16, "the batch stride handed to OpenGL is 16 bytes");

struct DrawBatch {
    BatchVertex vertices[kBatchCapacity];
    int count = 0;
    int boundTexture = -1;              // OpenGL name the queued vertices use; -1 none
    uint32_t currentColour = 0xFFFFFFFF; // last colour handed to OpenGL
    uint32_t defaultColour = 0xFFFFFFFF; // what ResetColor returns to
    int blendMode = 0;                  // 0 alpha blending, 1 additive
    bool discarding = false;            // see DiscardDrawing
};

extern DrawBatch gBatch;

// Margins and view rectangle from App::drawW x App::drawH, then viewport and
// projection. A zero-sized drawable (a minimised window) keeps the old ones.
void SetupViewport();
void InitGraphics();
// After a lost context: batch state, viewport, fixed state and every texture again.
void RecreateGraphics();
void BeginBatch();
void FlushBatch();
// Clears at once; queued vertices are drawn at the next flush, over the cleared screen.
void ClearScreen(uint32_t colour);
void SetAlphaWrite(bool on);
// While on, drawing code runs (with whatever it keeps count of) but nothing it draws,
// clears or binds reaches OpenGL: no triangles, no clears, no image sent.
void DiscardDrawing(bool on);

// Flushes when fewer than n vertices fit after the queued ones.
void MakeRoom(int n);
// n vertices at the end of the batch; the caller made room first.
BatchVertex* AppendVertices(int n);

// Hands a packed colour (red in the low byte) to OpenGL as four channels / 255.
void SendColour(uint32_t colour);
