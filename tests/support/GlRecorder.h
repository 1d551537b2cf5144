#pragma once
// A stand-in for OpenGL that records what the renderer asks of it: draw calls with
// their vertices, colour, texture and matrix, texture uploads and state changes.
// Tests install it in place of the real library; no context is needed.
#include "engine/GlApi.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

using GlMatrix = std::array<float, 16>; // column-major, as OpenGL keeps it

struct RecordedDraw {
    GLenum mode = 0;
    int first = 0, count = 0;
    std::vector<float> xy;       // positions as handed over, before the matrix
    std::vector<float> uv;       // when the texture-coordinate array is on
    std::vector<uint8_t> rgba;   // when the colour array is on
    std::array<float, 4> colour{}; // current colour at the call
    GLuint texture = 0;
    GlMatrix modelView{};
};

struct RecordedTexture {
    int w = 0, h = 0;
    GLint internalFormat = 0;
    GLenum format = 0;
    int unpackAlignment = 4; // at the upload
    bool uploaded = false;
    std::map<GLenum, GLint> parameters;
};

struct GlRecord {
    bool keepVertices = true; // off for benchmarks
    std::vector<RecordedDraw> draws;
    std::vector<std::string> calls; // names in order, e.g. "DrawArrays", "PushMatrix"
    std::array<float, 4> colour{1, 1, 1, 1};
    std::array<float, 4> clearColour{0, 0, 0, 0};
    std::array<bool, 4> colourMask{true, true, true, true};
    int clears = 0;
    GLuint boundTexture = 0;
    GLuint nextName = 1;
    std::map<GLuint, RecordedTexture> textures; // live texture names
    std::vector<GLuint> deletedTextures;
    int unpackAlignment = 4;
    std::array<int, 4> viewport{};
    std::array<double, 6> ortho{};
    GlMatrix projection{};
    std::vector<GlMatrix> modelViewStack;
    GLenum matrixMode = GL_MODELVIEW;
    std::set<GLenum> enabled;
    std::set<GLenum> clientStates;
    GLenum blendSrc = GL_ONE, blendDst = GL_ZERO;
    struct Pointer { GLint size = 0; GLenum type = 0; GLsizei stride = 0; const void* data = nullptr; };
    Pointer vertexPointer, texCoordPointer, colourPointer;
    GLuint boundFramebuffer = 0;
    GLuint attachedTexture = 0;
    std::set<GLuint> framebuffers;
    std::vector<GLuint> deletedFramebuffers;
    int readPixelsCalls = 0;

    int CountCalls(const std::string& name) const;
    const GlMatrix& ModelView() const { return modelViewStack.back(); }
};

// Installs the recorder as gGl with a fresh record and returns it.
GlRecord& UseRecordingGl();
// The same, with the renderer started on it afresh (no textures) for a
// 1280 x 720 window.
GlRecord& UseRecordingRenderer();
GlRecord& GlRecording();

GlMatrix IdentityMatrix();
// (x, y, 0, 1) through the matrix; the result's x and y.
void ApplyMatrix(const GlMatrix& m, float x, float y, float* outX, float* outY);

// One triangle of a recorded GL_TRIANGLES draw: its bounding box after the
// draw's model-view matrix, and the colour of its first vertex (the current
// colour when the draw had no colour array).
struct RecordedTriangle {
    float x0, y0, x1, y1;
    int r, g, b;
};
// Every triangle of the recorded draws, in drawing order.
std::vector<RecordedTriangle> RecordedTriangles(const GlRecord& gl);
