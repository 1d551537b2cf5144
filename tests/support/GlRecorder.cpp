#include "tests/support/GlRecorder.h"

#include "engine/App.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
GlRecord gRecord;

void Note(const char* name)
{
    gRecord.calls.emplace_back(name);
}

// Matrices are stored by column, as in GL: row r of column c is at c * 4 + r. The result is a * b,
// which applies b to a point first.
GlMatrix Multiply(const GlMatrix& a, const GlMatrix& b)
{
    GlMatrix r{};
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++) {
            float sum = 0;
            for (int k = 0; k < 4; k++)
                sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

// The projection is a single matrix without a stack. Any mode other than GL_PROJECTION ends up at
// the top of the model-view stack.
GlMatrix& CurrentMatrix()
{
    if (gRecord.matrixMode == GL_PROJECTION)
        return gRecord.projection;
    return gRecord.modelViewStack.back();
}

// The new matrix goes on the right, so the transformation issued last reaches the vertices first,
// as in GL.
void MultiplyCurrent(const GlMatrix& m)
{
    GlMatrix& current = CurrentMatrix();
    current = Multiply(current, m);
}

void FakeViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    Note("Viewport");
    gRecord.viewport = {x, y, w, h};
}

void FakeMatrixMode(GLenum mode)
{
    gRecord.matrixMode = mode;
}

void FakeLoadIdentity()
{
    CurrentMatrix() = IdentityMatrix();
}

void FakeOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    Note("Ortho");
    gRecord.ortho = {l, r, b, t, n, f};
    GlMatrix m{};
    // Maps the given ranges to -1..1. With l = 0 and r = 320, m[0] is 2 / 320 and m[12] is -1, so
    // x = 0 gives -1 and x = 320 gives 1.
    m[0] = float(2 / (r - l));
    m[5] = float(2 / (t - b));
    m[10] = float(-2 / (f - n));
    m[12] = float(-(r + l) / (r - l));
    m[13] = float(-(t + b) / (t - b));
    m[14] = float(-(f + n) / (f - n));
    m[15] = 1;
    MultiplyCurrent(m);
}

void FakePushMatrix()
{
    Note("PushMatrix");
    // Pushes the model-view stack whatever the matrix mode is.
    gRecord.modelViewStack.push_back(gRecord.modelViewStack.back());
}

void FakePopMatrix()
{
    Note("PopMatrix");
    // The last matrix stays, because CurrentMatrix reads the top of the stack and needs one there.
    if (gRecord.modelViewStack.size() > 1)
        gRecord.modelViewStack.pop_back();
}

void FakeTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    GlMatrix m = IdentityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    MultiplyCurrent(m);
}

void FakeRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    // An axis of length 0 has no direction; returning here avoids a division by zero and leaves
    // the matrix as it was.
    if (length == 0)
        return;
    x /= length;
    y /= length;
    z /= length;
    float radians = degrees * 3.14159265f / 180.0f;
    float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    GlMatrix m = IdentityMatrix();
    // For 90 degrees about z, c is 0 and s is 1, so m[1] = 1 and m[4] = -1, and the point (1, 0)
    // turns to (0, 1).
    m[0] = t * x * x + c;
    m[1] = t * x * y + s * z;
    m[2] = t * x * z - s * y;
    m[4] = t * x * y - s * z;
    m[5] = t * y * y + c;
    m[6] = t * y * z + s * x;
    m[8] = t * x * z + s * y;
    m[9] = t * y * z - s * x;
    m[10] = t * z * z + c;
    MultiplyCurrent(m);
}

void FakeScalef(GLfloat x, GLfloat y, GLfloat z)
{
    GlMatrix m = IdentityMatrix();
    m[0] = x;
    m[5] = y;
    m[10] = z;
    MultiplyCurrent(m);
}

void FakeEnable(GLenum cap)
{
    // A set holds each capability once, so a single Disable undoes several Enables, as in GL.
    gRecord.enabled.insert(cap);
}

void FakeDisable(GLenum cap)
{
    gRecord.enabled.erase(cap);
}

void FakeBlendFunc(GLenum src, GLenum dst)
{
    Note("BlendFunc");
    gRecord.blendSrc = src;
    gRecord.blendDst = dst;
}

void FakeClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    gRecord.clearColour = {r, g, b, a};
}

void FakeClear(GLbitfield)
{
    Note("Clear");
    gRecord.clears++;
}

void FakeColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    Note("ColorMask");
    gRecord.colourMask = {r != 0, g != 0, b != 0, a != 0};
}

void FakeColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    Note("Color4f");
    gRecord.colour = {r, g, b, a};
}

void FakeEnableClientState(GLenum array)
{
    gRecord.clientStates.insert(array);
}

void FakeDisableClientState(GLenum array)
{
    gRecord.clientStates.erase(array);
}

void FakeVertexPointer(GLint size, GLenum type, GLsizei stride, const void* data)
{
    // Only the address is kept. The data is read at DrawArrays, so the caller's array must live
    // until then.
    gRecord.vertexPointer = {size, type, stride, data};
}

void FakeTexCoordPointer(GLint size, GLenum type, GLsizei stride, const void* data)
{
    gRecord.texCoordPointer = {size, type, stride, data};
}

void FakeColorPointer(GLint size, GLenum type, GLsizei stride, const void* data)
{
    gRecord.colourPointer = {size, type, stride, data};
}

void CopyFloats(const GlRecord::Pointer& p, int first, int count, std::vector<float>& out)
{
    // Arrays that are missing or not of floats are left out, and the draw's list stays empty.
    if (!p.data || p.type != GL_FLOAT)
        return;
    // A stride of 0 means tightly packed: two floats a vertex give 8 bytes.
    int stride = p.stride ? p.stride : p.size * int(sizeof(float));
    const auto* bytes = static_cast<const uint8_t*>(p.data);
    for (int i = first; i < first + count; i++)
        for (int k = 0; k < p.size; k++) {
            float value;
            std::memcpy(&value, bytes + i * stride + k * int(sizeof(float)), sizeof value);
            out.push_back(value);
        }
}

void FakeDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Note("DrawArrays");
    // Without vertices only the count is kept, which saves memory on long runs; such a draw yields
    // no triangles in RecordedTriangles.
    if (!gRecord.keepVertices) {
        gRecord.draws.emplace_back();
        gRecord.draws.back().count = count;
        return;
    }
    // Everything is copied now, since the caller may refill its arrays and change the state before
    // the record is read.
    RecordedDraw draw;
    draw.mode = mode;
    draw.first = first;
    draw.count = count;
    draw.colour = gRecord.colour;
    draw.texture = gRecord.boundTexture;
    draw.modelView = gRecord.ModelView();
    if (gRecord.clientStates.count(GL_VERTEX_ARRAY))
        CopyFloats(gRecord.vertexPointer, first, count, draw.xy);
    if (gRecord.clientStates.count(GL_TEXTURE_COORD_ARRAY))
        CopyFloats(gRecord.texCoordPointer, first, count, draw.uv);
    const GlRecord::Pointer& cp = gRecord.colourPointer;
    // Colours are copied only from byte arrays. Otherwise rgba stays empty, and RecordedTriangles
    // uses the current colour stored above.
    if (gRecord.clientStates.count(GL_COLOR_ARRAY) && cp.data && cp.type == GL_UNSIGNED_BYTE) {
        const auto* bytes = static_cast<const uint8_t*>(cp.data);
        int stride = cp.stride ? cp.stride : cp.size;
        for (int i = first; i < first + count; i++)
            for (int k = 0; k < cp.size; k++)
                draw.rgba.push_back(bytes[i * stride + k]);
    }
    gRecord.draws.push_back(std::move(draw));
}

void FakeGenTextures(GLsizei n, GLuint* names)
{
    for (int i = 0; i < n; i++) {
        // Textures and framebuffers take names from the same counter, so within one record no name
        // is given out twice.
        names[i] = gRecord.nextName++;
        gRecord.textures[names[i]] = RecordedTexture{};
    }
}

void FakeBindTexture(GLenum, GLuint name)
{
    Note("BindTexture");
    gRecord.boundTexture = name;
}

void FakeTexParameteri(GLenum, GLenum name, GLint value)
{
    // Looked up with find, so that a name which was never generated or is already deleted does not
    // create an entry.
    auto it = gRecord.textures.find(gRecord.boundTexture);
    if (it != gRecord.textures.end())
        it->second.parameters[name] = value;
}

void FakeTexImage2D(GLenum, GLint, GLint internalFormat, GLsizei w, GLsizei h, GLint, GLenum format, GLenum,
                    const void*)
{
    Note("TexImage2D");
    auto it = gRecord.textures.find(gRecord.boundTexture);
    if (it == gRecord.textures.end())
        return;
    RecordedTexture& t = it->second;
    t.w = w;
    t.h = h;
    t.internalFormat = internalFormat;
    t.format = format;
    // The alignment is copied at upload time, because a later PixelStorei may change it. The
    // pixels themselves are not kept.
    t.unpackAlignment = gRecord.unpackAlignment;
    t.uploaded = true;
}

void FakeDeleteTextures(GLsizei n, const GLuint* names)
{
    for (int i = 0; i < n; i++) {
        gRecord.textures.erase(names[i]);
        gRecord.deletedTextures.push_back(names[i]);
    }
}

void FakePixelStorei(GLenum name, GLint value)
{
    if (name == GL_UNPACK_ALIGNMENT)
        gRecord.unpackAlignment = value;
}

GLenum FakeGetError()
{
    return GL_NO_ERROR;
}

void FakeReadPixels(GLint, GLint, GLsizei w, GLsizei h, GLenum format, GLenum, void* pixels)
{
    Note("ReadPixels");
    gRecord.readPixelsCalls++;
    // Any format but GL_RGBA counts as three bytes a pixel, with no row padding: 4 by 2 pixels in
    // GL_RGB clear 24 bytes, which the caller's buffer must hold.
    int channels = format == GL_RGBA ? 4 : 3;
    std::memset(pixels, 0, size_t(w) * size_t(h) * size_t(channels));
}

void FakeGenFramebuffers(GLsizei n, GLuint* names)
{
    for (int i = 0; i < n; i++) {
        names[i] = gRecord.nextName++;
        gRecord.framebuffers.insert(names[i]);
    }
}

void FakeDeleteFramebuffers(GLsizei n, const GLuint* names)
{
    for (int i = 0; i < n; i++) {
        gRecord.framebuffers.erase(names[i]);
        gRecord.deletedFramebuffers.push_back(names[i]);
    }
}

void FakeBindFramebuffer(GLenum, GLuint name)
{
    Note("BindFramebuffer");
    gRecord.boundFramebuffer = name;
}

void FakeBindRenderbuffer(GLenum, GLuint) {}

void FakeFramebufferTexture2D(GLenum, GLenum, GLenum, GLuint texture, GLint)
{
    gRecord.attachedTexture = texture;
}

GLenum FakeCheckFramebufferStatus(GLenum)
{
    // Reports every framebuffer as complete, so code that checks the status goes on to use it.
    return GL_FRAMEBUFFER_COMPLETE_EXT;
}

GlApi RecordingApi()
{
    GlApi api{};
    api.Viewport = FakeViewport;
    api.MatrixMode = FakeMatrixMode;
    api.LoadIdentity = FakeLoadIdentity;
    api.Ortho = FakeOrtho;
    api.PushMatrix = FakePushMatrix;
    api.PopMatrix = FakePopMatrix;
    api.Translatef = FakeTranslatef;
    api.Rotatef = FakeRotatef;
    api.Scalef = FakeScalef;
    api.Enable = FakeEnable;
    api.Disable = FakeDisable;
    api.BlendFunc = FakeBlendFunc;
    api.ClearColor = FakeClearColor;
    api.Clear = FakeClear;
    api.ColorMask = FakeColorMask;
    api.Color4f = FakeColor4f;
    api.EnableClientState = FakeEnableClientState;
    api.DisableClientState = FakeDisableClientState;
    api.VertexPointer = FakeVertexPointer;
    api.TexCoordPointer = FakeTexCoordPointer;
    api.ColorPointer = FakeColorPointer;
    api.DrawArrays = FakeDrawArrays;
    api.GenTextures = FakeGenTextures;
    api.BindTexture = FakeBindTexture;
    api.TexParameteri = FakeTexParameteri;
    api.TexImage2D = FakeTexImage2D;
    api.DeleteTextures = FakeDeleteTextures;
    api.PixelStorei = FakePixelStorei;
    api.GetError = FakeGetError;
    api.ReadPixels = FakeReadPixels;
    api.GenFramebuffersEXT = FakeGenFramebuffers;
    api.DeleteFramebuffersEXT = FakeDeleteFramebuffers;
    api.BindFramebufferEXT = FakeBindFramebuffer;
    api.BindRenderbufferEXT = FakeBindRenderbuffer;
    api.FramebufferTexture2DEXT = FakeFramebufferTexture2D;
    api.CheckFramebufferStatusEXT = FakeCheckFramebufferStatus;
    return api;
}
} // namespace

int GlRecord::CountCalls(const std::string& name) const
{
    return int(std::count(calls.begin(), calls.end(), name));
}

GlRecord& UseRecordingGl()
{
    gRecord = GlRecord{};
    gRecord.projection = IdentityMatrix();
    // The stack must start with one matrix, as CurrentMatrix reads its top without checking.
    gRecord.modelViewStack.assign(1, IdentityMatrix());
    gGl = RecordingApi();
    return gRecord;
}

GlRecord& UseRecordingRenderer()
{
    GlRecord& record = UseRecordingGl();
    // Comes after the recording table is in place, so the GL calls made while freeing and starting
    // up go to the record and not to a driver.
    FreeTextures();
    InitGraphics();
    // The drawing size must be set before SetupViewport, which works the view out for 1280 by 720.
    App::drawW = 1280;
    App::drawH = 720;
    SetupViewport();
    return record;
}

GlRecord& GlRecording()
{
    return gRecord;
}

GlMatrix IdentityMatrix()
{
    GlMatrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

// Treats the point as (x, y, 0, 1), so the third column drops out and m[12] and m[13] are added as
// the offset.
void ApplyMatrix(const GlMatrix& m, float x, float y, float* outX, float* outY)
{
    *outX = m[0] * x + m[4] * y + m[12];
    *outY = m[1] * x + m[5] * y + m[13];
}

// Gives each triangle its bounding box after the model-view matrix but before the projection, in
// the order drawn, so a later index means drawn on top.
std::vector<RecordedTriangle> RecordedTriangles(const GlRecord& gl)
{
    std::vector<RecordedTriangle> out;
    for (const RecordedDraw& d : gl.draws) {
        if (d.mode != GL_TRIANGLES)
            continue;
        // Takes two floats a vertex and drops an incomplete triangle at the end: 7 vertices give 2
        // triangles.
        for (size_t v = 0; v + 2 < d.xy.size() / 2; v += 3) {
            // The limits start far out on the wrong side, so the first corner sets all four.
            RecordedTriangle t{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0};
            for (size_t k = v; k < v + 3; ++k) {
                float x, y;
                ApplyMatrix(d.modelView, d.xy[2 * k], d.xy[2 * k + 1], &x, &y);
                t.x0 = std::min(t.x0, x);
                t.x1 = std::max(t.x1, x);
                t.y0 = std::min(t.y0, y);
                t.y1 = std::max(t.y1, y);
            }
            // The colour of the first corner stands for the whole triangle; the size check makes
            // sure its four bytes are there.
            if (d.rgba.size() >= 4 * (v + 1)) {
                t.r = d.rgba[4 * v], t.g = d.rgba[4 * v + 1], t.b = d.rgba[4 * v + 2];
            } else {
                // The 0.5 rounds to the nearest whole number: 0.78 * 255 = 198.9 becomes 199, not
                // 198.
                t.r = int(d.colour[0] * 255 + 0.5f), t.g = int(d.colour[1] * 255 + 0.5f);
                t.b = int(d.colour[2] * 255 + 0.5f);
            }
            out.push_back(t);
        }
    }
    return out;
}
