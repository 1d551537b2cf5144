#pragma once
// Application globals of the main loop, and the requests only the loop carries out.
#include <string>

namespace App {
extern bool quit;               // the loop ends after the iteration in which it is set
extern bool focused;            // false until the first focus event
extern bool fullscreenRequest;  // switch window mode after the next present
extern bool captureRequest;     // hi-res capture after this iteration's present
extern bool storeUp;            // the store client started
extern int resizeW, resizeH;    // pending window-size request; resizeW 0 means none
extern bool overlayActive;      // the store's overlay is shown
extern int drawW, drawH;        // OpenGL drawable size in pixels
extern std::string baseDir;     // program folder, with its trailing separator
extern std::string dataDir, soundDir, saveDir;
extern int frame;               // frames since GameInit
extern int marginX, marginY;    // letterbox margins in virtual pixels
extern int viewLeft, viewRight, viewTop, viewBottom;
extern bool notHandheld, betaBranch;
} // namespace App

constexpr int kVirtualWidth = 320;
constexpr int kVirtualHeight = 180;

void RequestQuit();
void RequestFullscreenToggle();
void RequestWindowSize(int w, int h);

// Desktop size of display 0; the outputs stay as they were when SDL cannot tell.
void GetDesktopSize(int* w, int* h);

// Converts a size in virtual pixels to window pixels (no margins).
void VirtualToWindow(float vx, float vy, int* wx, int* wy);
// Converts a window position to virtual pixels, margins included.
void WindowToVirtual(int wx, int wy, float* vx, float* vy);

struct SDL_Window;
// Reads the drawable size into drawW and drawH and sets the viewport again.
void UpdateDrawableSize(SDL_Window* window);

// Records the windowed window's place in winx and winy as the position to create the
// window at next time (the frame's corner under a window manager).
void RecordWindowPlace(SDL_Window* window);

// Fills baseDir and the three folders below it from a program folder.
void SetProgramFolders(const std::string& baseDir);

