#pragma once
// Polled input: filled from SDL's events by HandleEvent, read by every scene during
// the frame, and stripped of its per-frame edges after the frame.
#include <SDL.h>

#include <string>

namespace Input {
constexpr int kKeyCodes = 128;  // SDL key codes 0..127 (the ASCII keys)
constexpr int kScanCodes = 256; // SDL scan codes 0..255
constexpr int kScanPageUp = 75;  // the mouse wheel also presses these
constexpr int kScanPageDown = 78;

extern bool keyDown[kKeyCodes];
extern bool keyPressed[kKeyCodes];
extern bool keyReleased[kKeyCodes];
extern bool scanDown[kScanCodes];
extern bool scanPressed[kScanCodes];
extern bool scanReleased[kScanCodes];
extern bool ctrl, shift; // a key went down this frame while Ctrl / Shift was held
extern int leftDown, rightDown;
extern int leftPressed, rightPressed;
extern int leftReleased, rightReleased; // scenes clear these to consume a click
extern int windowMouseX, windowMouseY;
extern float mouseX, mouseY; // virtual pixels, set by GameFrame
extern std::string typedText;
extern std::string textEntry;
extern std::string textEntryOriginal;
extern bool textEntryActive;
extern int textEntryStartLength;
} // namespace Input

// The five action keys by index, as SDL scan codes: SPACE, E, R, F, RETURN.
constexpr int kActionKeyCount = 5;
extern const int ActionKeys[kActionKeyCount];

void HandleEvent(SDL_Window* window, const SDL_Event* event);
// Takes every pending SDL event in turn and hands it to HandleEvent.
void PollEvents(SDL_Window* window);

// After the frame: pressed and released flags, Ctrl, Shift and typed text; a mouse
// button's release that came in the frame of its press becomes the next frame's.
void ClearInputEdges();
// The developer log gets a line for each button and key edge the coming frame will
// see, so a script driving the game knows its input was taken at any frame rate.
void LogInputEdges();
// While typing no game key reacts: every key and scan-code array is cleared.
void ClearKeyArrays();

void StartTextInput(const std::string& initial, int x, int y, int w, int h);
void StopTextInput();
bool IsTextInputActive();
std::string GetTextInput();
int TextInputStartLength();
void UpdateTextInput();

// False when the system clipboard refused the text.
bool CopyToClipboard(const std::string& text);
bool PasteFromClipboard(std::string& out);

void SetCursorVisible(bool visible);
