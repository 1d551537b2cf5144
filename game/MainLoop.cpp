/*
 * Starts SDL, the window, the store and the game, runs frames until App::quit is set, then saves
 * and takes everything down again. Each pass of the loop polls events, may run a game frame, may
 * present it, and sleeps to keep the pace. Running and presenting are decided separately, so the
 * simulation can go on in the background without drawing to the window. Requests for a capture, a
 * mode switch or a resize are left in App and served only after a present. Settings holds the
 * windowed size and position, which the window code here keeps up to date.
 */
#include "game/MainLoop.h"

#include "engine/App.h"
#include "engine/Capture.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/WindowRules.h"
#include "game/Game.h"
#include "game/GameShell.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <SDL.h>

#include <cstdio>


namespace {
// Any sane size when SDL cannot tell the desktop's.
constexpr int kFallbackDesktopW = 1920;
constexpr int kFallbackDesktopH = 1080;

int gDesktopW = kFallbackDesktopW;
int gDesktopH = kFallbackDesktopH;

void SetUpFolders()
{
    SetProgramFolders(ProgramFolder());
    MakeFolder(App::saveDir);
}

// The settings are only a wish: the size is fitted to the desktop first, then the position is
// worked out from that size, and both results are written back to Settings.
SDL_Window* CreateGameWindow()
{
    GetDesktopSize(&gDesktopW, &gDesktopH);
    WindowSize size = StartWindowSize(Settings::winW, Settings::winH, gDesktopW, gDesktopH);
    Settings::winW = size.w;
    Settings::winH = size.h;
    App::drawW = size.w;
    App::drawH = size.h;
    WindowPoint at = StartWindowPosition(Settings::winX, Settings::winY, size, gDesktopW, gDesktopH);
    Settings::winX = at.x;
    Settings::winY = at.y;

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (Settings::fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (Settings::hidpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_Window* window = SDL_CreateWindow("Fetlox Game", at.x, at.y, size.w, size.h, flags);
    if (!window)
        FatalError("Could not create window: %s\n", SDL_GetError());
    return window;
}

void ToggleFullscreen(SDL_Window* window)
{
    Uint32 mode = Settings::fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // SDL returns 0 on success. After a failure the setting stays as it was and still matches the
    // window.
    if (SDL_SetWindowFullscreen(window, mode) != 0)
        return;
    Settings::fullscreen = !Settings::fullscreen;
    // Back in a window, the size kept in Settings is restored.
    if (!Settings::fullscreen)
        SDL_SetWindowSize(window, Settings::winW, Settings::winH);
}

void ResizeOnRequest(SDL_Window* window)
{
    // Leaves fullscreen first, as the size and position set below are those of a window.
    if (Settings::fullscreen && SDL_SetWindowFullscreen(window, 0) == 0)
        Settings::fullscreen = false;
    GetDesktopSize(&gDesktopW, &gDesktopH);
    WindowSize newSize = ShrinkToDesktop(App::resizeW, App::resizeH, gDesktopW, gDesktopH);
    WindowBorders borders{0, 0, 0, 0};
    SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right);
    WindowPoint current{0, 0};
    SDL_GetWindowPosition(window, &current.x, &current.y);
    // Needs the old size as well as the new one, so Settings::winW and winH may change only after
    // this call.
    WindowPoint at = ResizedWindowPosition(current, {Settings::winW, Settings::winH}, newSize, borders,
                                           gDesktopW, gDesktopH);
    SDL_SetWindowSize(window, newSize.w, newSize.h);
    SDL_SetWindowPosition(window, at.x, at.y);
    UpdateDrawableSize(window);
    Settings::winW = newSize.w;
    Settings::winH = newSize.h;
    // Zero means no request; left set, it would resize the window again after each present.
    App::resizeW = 0;
}

// What the loop does after a present: a capture, a mode switch or a resize.
void AfterPresent(SDL_Window* window)
{
    if (App::captureRequest)
        CaptureHiResWith(window, GameFrame);
    // A mode switch goes before a resize. When both are asked for, the resize stays in
    // App::resizeW and is served after a later present.
    if (App::fullscreenRequest) {
        App::fullscreenRequest = false;
        ToggleFullscreen(window);
    } else if (App::resizeW != 0) {
        ResizeOnRequest(window);
    }
}

void RunLoop(SDL_Window* window, Uint32 startedAt)
{
    bool firstFrame = true;
    while (!App::quit) {
        Uint32 start = TicksMs();
        RunStoreCallbacks();
        PollEvents(window);
        // A request lasts for one pass: GameFrame sets it and AfterPresent serves it. If that pass
        // did not present, it is dropped here.
        App::captureRequest = false;
        if (ShouldRunGameFrame(App::storeUp, App::overlayActive, App::focused, Settings::backgroundSim)) {
            GameFrame();
            if (firstFrame) {
                firstFrame = false;
                Log("first frame drawn %u ms after SDL started", unsigned(TicksMs() - startedAt));
                StartSoundEffects();
            }
        }
        if (ShouldPresent(App::focused, Settings::backgroundDraw)) {
            SDL_GL_SwapWindow(window);
            AfterPresent(window);
        }
        // Measured from the top of the pass, so events, the frame and the present all count
        // towards the pace.
        int delay = PaceDelayMs(start, TicksMs());
        if (delay > 0)
            SleepMs(Uint32(delay));
    }
}
} // namespace

// The overlay stops the game only while the store is up, and then even backgroundSim does not keep
// it running.
bool ShouldRunGameFrame(bool storeUp, bool overlayActive, bool focused, bool backgroundSim)
{
    if (storeUp && overlayActive)
        return false;
    return focused || backgroundSim;
}

bool ShouldPresent(bool focused, bool backgroundDraw)
{
    return focused || backgroundDraw;
}

int RunProgram()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Could not start SDL: %s\n", SDL_GetError());
        return -1;
    }
    const Uint32 startedAt = TicksMs();
    SetUpFolders();
    // Must come before CreateGameWindow, which reads the size, position and mode from Settings.
    LoadSettings();
    GameStartLoading();
    SDL_Window* window = CreateGameWindow();
    // GameInit sends images to OpenGL, so the context has to exist before it.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    SDL_ShowCursor(SDL_DISABLE);
    StartStore();
    GameInit();
    if (Settings::vsync)
        SDL_GL_SetSwapInterval(1);

    RunLoop(window, startedAt);

    // Needs the World, which GameShutdown deletes further down.
    AutosaveOnExit();
    // The borders may have been unknown when the window last moved.
    if (!Settings::fullscreen)
        RecordWindowPlace(window);
    // Comes after RecordWindowPlace so that the last position of the window is saved too.
    SaveSettings();
    StopStore();
    // Frees the textures, so the OpenGL context must still be there; it is deleted only
    // afterwards.
    GameShutdown();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
