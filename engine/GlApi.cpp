#include "engine/GlApi.h"

#include <SDL.h>

GlApi RealGlApi()
{
    GlApi api{};
    api.Viewport = glViewport;
    api.MatrixMode = glMatrixMode;
    api.LoadIdentity = glLoadIdentity;
    api.Ortho = glOrtho;
    api.PushMatrix = glPushMatrix;
    api.PopMatrix = glPopMatrix;
    api.Translatef = glTranslatef;
    api.Rotatef = glRotatef;
    api.Scalef = glScalef;
    api.Enable = glEnable;
    api.Disable = glDisable;
    api.BlendFunc = glBlendFunc;
    api.ClearColor = glClearColor;
    api.Clear = glClear;
    api.ColorMask = glColorMask;
    api.Color4f = glColor4f;
    api.EnableClientState = glEnableClientState;
    api.DisableClientState = glDisableClientState;
    api.VertexPointer = glVertexPointer;
    api.TexCoordPointer = glTexCoordPointer;
    api.ColorPointer = glColorPointer;
    api.DrawArrays = glDrawArrays;
    api.GenTextures = glGenTextures;
    api.BindTexture = glBindTexture;
    api.TexParameteri = glTexParameteri;
    api.TexImage2D = glTexImage2D;
    api.DeleteTextures = glDeleteTextures;
    api.PixelStorei = glPixelStorei;
    api.GetError = glGetError;
    api.ReadPixels = glReadPixels;
    return api;
}

GlApi gGl = RealGlApi();

void UseRealGl()
{
    gGl = RealGlApi();
}

namespace {
template <typename Fn>
bool Lookup(Fn& slot, const char* name)
{
    slot = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    return slot != nullptr;
}
} // namespace

bool LoadFramebufferEntryPoints()
{
    if (gGl.GenFramebuffersEXT && gGl.DeleteFramebuffersEXT && gGl.BindFramebufferEXT && gGl.BindRenderbufferEXT &&
        gGl.FramebufferTexture2DEXT && gGl.CheckFramebufferStatusEXT)
        return true;
    bool found = Lookup(gGl.GenFramebuffersEXT, "glGenFramebuffersEXT");
    found &= Lookup(gGl.DeleteFramebuffersEXT, "glDeleteFramebuffersEXT");
    found &= Lookup(gGl.BindFramebufferEXT, "glBindFramebufferEXT");
    found &= Lookup(gGl.BindRenderbufferEXT, "glBindRenderbufferEXT");
    found &= Lookup(gGl.FramebufferTexture2DEXT, "glFramebufferTexture2DEXT");
    found &= Lookup(gGl.CheckFramebufferStatusEXT, "glCheckFramebufferStatusEXT");
    return found;
}
