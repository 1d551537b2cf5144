/*
 * Holds the main loop's shared state and the helpers around it. The request functions only note
 * what is wanted, for the loop to carry out later. The others convert between window and virtual
 * coordinates, derive the program's folders and take window size and position from SDL.
 */
#include "engine/App.h"

#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/WindowRules.h"

#include <SDL.h>

namespace App {
bool quit = false;
bool focused = false;
bool fullscreenRequest = false;
bool captureRequest = false;
bool storeUp = false;
int resizeW = 0, resizeH = 0;
bool overlayActive = false;
int drawW = 960, drawH = 540;
std::string baseDir, dataDir, soundDir, saveDir;
int frame = 0;
int marginX = 0, marginY = 0;
int viewLeft = 0, viewRight = 0, viewTop = 0, viewBottom = 0;
bool notHandheld = true, betaBranch = false;
} // namespace App

void RequestQuit()
{
    App::quit = true;
}

void RequestFullscreenToggle()
{
    App::fullscreenRequest = true;
}

// One size is held at a time: a second request made before the loop acts replaces the first.
void RequestWindowSize(int w, int h)
{
    App::resizeW = w;
    App::resizeH = h;
}

void GetDesktopSize(int* w, int* h)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return;
    *w = mode.w;
    *h = mode.h;
}

// With a drawable 960 wide, virtual x 160 gives 960 * 160 / 320 = 480; fractions are cut off.
void VirtualToWindow(float vx, float vy, int* wx, int* wy)
{
    *wx = int(float(App::drawW) * vx / float(kVirtualWidth));
    *wy = int(float(App::drawH) * vy / float(kVirtualHeight));
}

// The window spans the virtual screen plus a margin on both sides. With marginX 20 and drawW 960,
// window x 480 gives 480 * 360 / 960 - 20 = 160, and x 0 gives -20, inside the margin.
void WindowToVirtual(int wx, int wy, float* vx, float* vy)
{
    *vx = float(wx) * float(kVirtualWidth + 2 * App::marginX) / float(App::drawW) - float(App::marginX);
    *vy = float(wy) * float(kVirtualHeight + 2 * App::marginY) / float(App::drawH) - float(App::marginY);
}

void SetProgramFolders(const std::string& baseDir)
{
    App::baseDir = baseDir;
    // The folder names are simply appended, so baseDir has to end with its separator.
    App::dataDir = baseDir + "data/";
    App::soundDir = baseDir + "sound/";
    App::saveDir = baseDir + "save/";
}

void RecordWindowPlace(SDL_Window* window)
{
    if (!window)
        return;
    WindowPoint client{Settings::winX, Settings::winY};
    SDL_GetWindowPosition(window, &client.x, &client.y);
    // Saving the client area's position made every start 20 pixels lower under a
    // window manager with title bars. Without one (or when it tells nothing) the
    // borders are 0 and the two positions are the same.
    WindowBorders borders{0, 0, 0, 0};
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        borders = WindowBorders{0, 0, 0, 0};
    WindowPoint frame = FramePosition(client, borders);
    Settings::winX = frame.x;
    Settings::winY = frame.y;
}

void UpdateDrawableSize(SDL_Window* window)
{
    if (!window)
        return;
    SDL_GL_GetDrawableSize(window, &App::drawW, &App::drawH);
    SetupViewport();
}
