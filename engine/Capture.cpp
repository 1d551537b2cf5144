/*
 * Reads pixels back from OpenGL and writes them as PNG files, either from the current frame or
 * from an extra one drawn off-screen. The off-screen path binds a temporary framebuffer, replaces
 * the draw size in App and the pointer position in Input, calls the given drawing function, and
 * then puts everything back. The counters in gCaptureCounters go into the file names, so they are
 * raised before a name is made. An OpenGL context must be current.
 */
#include "engine/Capture.h"

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/GlApi.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/StringUtil.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdio>
#include <vector>

CaptureCounters gCaptureCounters;

namespace {
// Big enough for the capture at any of OpenGL's texture sizes the driver may round to.
constexpr int kTargetSize = 4096;

bool FileExists(const std::string& path)
{
    // A file that exists but cannot be opened for reading counts as absent.
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// OpenGL reads rows bottom first; the file wants them top first.
void WriteUprightPng(const std::string& path, int w, int h, int channels, const std::vector<uint8_t>& pixels)
{
    // This setting is global to stb_image_write, so it is put back to 0 below for other users of
    // the library.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), w, h, channels, pixels.data(), w * channels))
        Log("capture not written: %s", path.c_str());
    stbi_flip_vertically_on_write(0);
}

std::vector<uint8_t> ReadBack(int w, int h, GLenum format, int channels)
{
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * size_t(channels));
    // OpenGL pads rows to 4 bytes by default, which the vector has no room for: 5 RGB pixels take
    // 15 bytes but would be stored as 16.
    gGl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gGl.ReadPixels(0, 0, w, h, format, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

struct OffscreenTarget {
    GLuint texture = 0;
    GLuint framebuffer = 0;
};

bool CreateTarget(OffscreenTarget& target)
{
    gGl.GenTextures(1, &target.texture);
    gGl.BindTexture(GL_TEXTURE_2D, target.texture);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The null pointer reserves storage without filling it.
    gGl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTargetSize, kTargetSize, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    gGl.BindTexture(GL_TEXTURE_2D, 0);
    gGl.GenFramebuffersEXT(1, &target.framebuffer);
    gGl.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
    gGl.FramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, target.texture, 0);
    // The framebuffer stays bound whether or not it is complete; DestroyTarget unbinds it.
    return gGl.CheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
}

void DestroyTarget(OffscreenTarget& target)
{
    // Drawing goes back to the window's framebuffer before the objects are deleted. This also
    // cleans up after a target that proved incomplete.
    gGl.BindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    gGl.BindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    gGl.DeleteFramebuffersEXT(1, &target.framebuffer);
    gGl.DeleteTextures(1, &target.texture);
}
} // namespace

void SaveScreenshot()
{
    int w = App::drawW, h = App::drawH;
    // Raised before the size test, so a capture that is skipped still uses up its number.
    gCaptureCounters.screenshot += 1;
    if (w <= 0 || h <= 0)
        return;
    std::vector<uint8_t> pixels = ReadBack(w, h, GL_RGBA, 4);
    WriteUprightPng(StrFormat("capture/%dx%d-%04d.png", w, h, gCaptureCounters.screenshot), w, h, 4, pixels);
}

std::string NextHiResCaptureName()
{
    std::string name = StrFormat("capture/%dx%d-%03d.png", kHiResWidth, kHiResHeight, gCaptureCounters.hiRes);
    // Leaves the counter at the first free number, so the next search starts there and not from
    // the beginning.
    while (FileExists(name)) {
        gCaptureCounters.hiRes += 1;
        name = StrFormat("capture/%dx%d-%03d.png", kHiResWidth, kHiResHeight, gCaptureCounters.hiRes);
    }
    return name;
}

bool CaptureHiResWith(SDL_Window* window, void (*drawFrame)())
{
    gCaptureCounters.hiRes += 1;
    if (!LoadFramebufferEntryPoints()) {
        Log("no framebuffer objects: capture skipped");
        return false;
    }
    int savedW = App::drawW, savedH = App::drawH;
    int savedMouseX = Input::windowMouseX, savedMouseY = Input::windowMouseY;
    App::drawW = kHiResWidth;
    App::drawH = kHiResHeight;
    // The pointer keeps its place in the bigger picture.
    if (savedW > 0 && savedH > 0) {
        // Multiplying before dividing keeps the integer result exact enough: 400 in a window 800
        // wide becomes 960. The test above guards the division against a zero size.
        Input::windowMouseX = savedMouseX * kHiResWidth / savedW;
        Input::windowMouseY = savedMouseY * kHiResHeight / savedH;
    }

    OffscreenTarget target;
    bool drawn = CreateTarget(target);
    if (drawn) {
        // Has to follow both the new draw size and the bound framebuffer; it runs again below once
        // both are restored.
        SetupViewport();
        drawFrame();
        if (window)
            SDL_GL_SwapWindow(window);
        // Must happen before DestroyTarget, after which the same call would read the window.
        std::vector<uint8_t> pixels = ReadBack(kHiResWidth, kHiResHeight, GL_RGB, 3);
        WriteUprightPng(NextHiResCaptureName(), kHiResWidth, kHiResHeight, 3, pixels);
    } else {
        Log("capture target incomplete: capture skipped");
    }
    DestroyTarget(target);

    App::drawW = savedW;
    App::drawH = savedH;
    Input::windowMouseX = savedMouseX;
    Input::windowMouseY = savedMouseY;
    SetupViewport();
    return drawn;
}
