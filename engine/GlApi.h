#pragma once
// Every OpenGL call of the game goes through this table, so that tests can run the
// renderer against a recording stand-in and the game against the real library.
#include <SDL_opengl.h>

struct GlApi {
    void (*Viewport)(GLint x, GLint y, GLsizei w, GLsizei h);
    void (*MatrixMode)(GLenum mode);
    void (*LoadIdentity)();
    void (*Ortho)(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble nearZ, GLdouble farZ);
    void (*PushMatrix)();
    void (*PopMatrix)();
    void (*Translatef)(GLfloat x, GLfloat y, GLfloat z);
    void (*Rotatef)(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z);
    void (*Scalef)(GLfloat x, GLfloat y, GLfloat z);
    void (*Enable)(GLenum cap);
    void (*Disable)(GLenum cap);
    void (*BlendFunc)(GLenum src, GLenum dst);
    void (*ClearColor)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*Clear)(GLbitfield mask);
    void (*ColorMask)(GLboolean r, GLboolean g, GLboolean b, GLboolean a);
    void (*Color4f)(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
    void (*EnableClientState)(GLenum array);
    void (*DisableClientState)(GLenum array);
    void (*VertexPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*TexCoordPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*ColorPointer)(GLint size, GLenum type, GLsizei stride, const void* pointer);
    void (*DrawArrays)(GLenum mode, GLint first, GLsizei count);
    void (*GenTextures)(GLsizei n, GLuint* names);
    void (*BindTexture)(GLenum target, GLuint name);
    void (*TexParameteri)(GLenum target, GLenum name, GLint value);
    void (*TexImage2D)(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                       GLenum format, GLenum type, const void* pixels);
    void (*DeleteTextures)(GLsizei n, const GLuint* names);
    void (*PixelStorei)(GLenum name, GLint value);
    GLenum (*GetError)();
    void (*ReadPixels)(GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, void* pixels);

    // Framebuffer objects (EXT); null until LoadFramebufferEntryPoints found them.
    void (*GenFramebuffersEXT)(GLsizei n, GLuint* names);
    void (*DeleteFramebuffersEXT)(GLsizei n, const GLuint* names);
    void (*BindFramebufferEXT)(GLenum target, GLuint name);
    void (*BindRenderbufferEXT)(GLenum target, GLuint name);
    void (*FramebufferTexture2DEXT)(GLenum target, GLenum attachment, GLenum texTarget, GLuint texture, GLint level);
    GLenum (*CheckFramebufferStatusEXT)(GLenum target);
};

// The table the renderer calls; the real library's entry points unless a test swapped it.
extern GlApi gGl;

// The real library's entry points (framebuffer objects not yet looked up).
GlApi RealGlApi();
void UseRealGl();

// Looks the framebuffer-object entry points up through SDL once a context exists;
// false when the driver has none.
bool LoadFramebufferEntryPoints();
