/*
 * Turns SDL events into the polled flags, mouse values and typed text of the Input namespace.
 * PollEvents drains the queue through HandleEvent, which hands window, key and button events to
 * the helpers above it. The one-frame flags then stand until ClearInputEdges drops them, while the
 * held state carries on, so LogInputEdges has to run between the two. Text entry sits on top of
 * this: StartTextInput opens it, UpdateTextInput applies the frame's key presses and typed text,
 * and Return, Escape or StopTextInput ends it.
 */
#include "engine/Input.h"
#include "engine/Utf8.h"

#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "platform/Platform.h"
#include "platform/Store.h"

#include <algorithm>

namespace Input {
// The key arrays are indexed by SDL key code, which follows the keyboard layout; the scan arrays
// by scan code, which follows the physical position of the key.
bool keyDown[kKeyCodes];
bool keyPressed[kKeyCodes];
bool keyReleased[kKeyCodes];
bool scanDown[kScanCodes];
bool scanPressed[kScanCodes];
bool scanReleased[kScanCodes];
bool ctrl, shift;
int leftDown, rightDown;
int leftPressed, rightPressed;
int leftReleased, rightReleased;
int windowMouseX, windowMouseY;
float mouseX, mouseY;
std::string typedText;
std::string textEntry;
std::string textEntryOriginal;
bool textEntryActive;
int textEntryStartLength;
} // namespace Input

const int ActionKeys[kActionKeyCount] = {44, 8, 21, 9, 40};

namespace {
constexpr int kKeyBackspace = 8;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;

// Taking the array by reference lets the compiler supply the length; a plain pointer would not
// compile here.
template <size_t N>
void Clear(bool (&flags)[N])
{
    std::fill(std::begin(flags), std::end(flags), false);
}

void HandleWindowEvent(SDL_Window* window, const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        App::focused = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        App::focused = false;
        break;
    case SDL_WINDOWEVENT_RESIZED:
        UpdateDrawableSize(window);
        // Full-screen sizes are not stored, so Settings keeps the size the window had before.
        if (!Settings::fullscreen) {
            Settings::winW = event.data1;
            Settings::winH = event.data2;
        }
        break;
    case SDL_WINDOWEVENT_MOVED:
        if (!Settings::fullscreen)
            RecordWindowPlace(window);
        break;
    default:
        break;
    }
}

void HandleKeyDown(const SDL_KeyboardEvent& event)
{
    // SDL repeats key-down events while a key is held. Skipping them keeps keyPressed to a single
    // frame per real press.
    if (event.repeat)
        return;
    SDL_Keycode key = event.keysym.sym;
    Uint16 mod = event.keysym.mod;
    if (key == SDLK_F4 && (mod & KMOD_ALT))
        App::quit = true;
    else if (key == SDLK_RETURN && (mod & KMOD_ALT))
        App::fullscreenRequest = true;
    // Set only by a key going down and dropped by ClearInputEdges, so holding Ctrl with no new key
    // press reads as false in the next frame.
    if (mod & KMOD_CTRL)
        Input::ctrl = true;
    if (mod & KMOD_SHIFT)
        Input::shift = true;
    // SDL gives keys without a character, such as F4 or the arrows, codes far above 127. They show
    // up in the scan arrays alone.
    if (key >= 0 && key < Input::kKeyCodes) {
        Input::keyDown[key] = true;
        Input::keyPressed[key] = true;
        Input::keyReleased[key] = false;
    }
    int scan = event.keysym.scancode;
    if (scan >= 0 && scan < Input::kScanCodes) {
        Input::scanDown[scan] = true;
        Input::scanPressed[scan] = true;
        Input::scanReleased[scan] = false;
    }
}

void HandleKeyUp(const SDL_KeyboardEvent& event)
{
    if (event.repeat)
        return;
    SDL_Keycode key = event.keysym.sym;
    if (key >= 0 && key < Input::kKeyCodes) {
        // Read keyDown before clearing it: a release counts only if the press was recorded. A key
        // held across ClearKeyArrays therefore comes up without a release edge.
        Input::keyReleased[key] = Input::keyDown[key];
        Input::keyDown[key] = false;
        Input::keyPressed[key] = false;
    }
    int scan = event.keysym.scancode;
    if (scan >= 0 && scan < Input::kScanCodes) {
        Input::scanReleased[scan] = Input::scanDown[scan];
        Input::scanDown[scan] = false;
        Input::scanPressed[scan] = false;
    }
}

// A release that comes in the same frame as its press (a tap, a scripted click)
// waits for the next frame, so the frame sees the button go down and the next
// one sees it come up, as with any slower click.
bool leftReleaseWaits, rightReleaseWaits;

// Example: press and release are both polled in frame 5. That frame sees down = 1 and pressed = 1,
// and the release is parked in releaseWaits; ClearInputEdges then sets down = 0 and released = 1
// for frame 6.
void HandleMouseButton(int& down, int& pressed, int& released, bool& releaseWaits, bool isDown)
{
    if (isDown) {
        down = 1;
        pressed = 1;
    } else if (pressed) {
        releaseWaits = true;
    } else {
        down = 0;
        released = 1;
    }
}

void ReleaseWaitingButton(int& down, int& released, bool& releaseWaits)
{
    if (!releaseWaits)
        return;
    releaseWaits = false;
    down = 0;
    released = 1;
}

void HandleButton(const SDL_MouseButtonEvent& event, bool down)
{
    // A press brings its own position, so the click lands in the right place even if no motion
    // event came before it.
    if (down) {
        Input::windowMouseX = event.x;
        Input::windowMouseY = event.y;
    }
    if (event.button == SDL_BUTTON_LEFT)
        HandleMouseButton(Input::leftDown, Input::leftPressed, Input::leftReleased, leftReleaseWaits, down);
    else if (event.button == SDL_BUTTON_RIGHT)
        HandleMouseButton(Input::rightDown, Input::rightPressed, Input::rightReleased, rightReleaseWaits, down);
}

} // namespace

void HandleEvent(SDL_Window* window, const SDL_Event* event)
{
    switch (event->type) {
    case SDL_QUIT:
        App::quit = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(window, event->window);
        break;
    case SDL_KEYDOWN:
        HandleKeyDown(event->key);
        break;
    case SDL_KEYUP:
        HandleKeyUp(event->key);
        break;
    case SDL_TEXTINPUT:
        // Several text events can arrive in one frame, so they are appended rather than assigned.
        Input::typedText += event->text.text;
        break;
    case SDL_MOUSEMOTION:
        Input::windowMouseX = event->motion.x;
        Input::windowMouseY = event->motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
        HandleButton(event->button, true);
        break;
    case SDL_MOUSEBUTTONUP:
        HandleButton(event->button, false);
        break;
    case SDL_MOUSEWHEEL:
        // A wheel turn is only a one-frame press: scanDown stays as it was, and no release edge
        // follows.
        if (event->wheel.y > 0)
            Input::scanPressed[Input::kScanPageUp] = true;
        else if (event->wheel.y < 0)
            Input::scanPressed[Input::kScanPageDown] = true;
        break;
    default:
        break;
    }
}

void PollEvents(SDL_Window* window)
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(window, &event);
}

void ClearInputEdges()
{
    Input::leftPressed = Input::rightPressed = 0;
    Input::leftReleased = Input::rightReleased = 0;
    // This must come after the released flags are zeroed, or the postponed release would be wiped
    // before a frame could see it.
    ReleaseWaitingButton(Input::leftDown, Input::leftReleased, leftReleaseWaits);
    ReleaseWaitingButton(Input::rightDown, Input::rightReleased, rightReleaseWaits);
    Clear(Input::keyPressed);
    Clear(Input::keyReleased);
    Clear(Input::scanPressed);
    Clear(Input::scanReleased);
    Input::ctrl = Input::shift = false;
    Input::typedText.clear();
}

void LogInputEdges()
{
    const int frame = int(App::frame);
    if (Input::leftPressed)
        Log("input: frame %d: left down", frame);
    if (Input::leftReleased)
        Log("input: frame %d: left up", frame);
    if (Input::rightPressed)
        Log("input: frame %d: right down", frame);
    if (Input::rightReleased)
        Log("input: frame %d: right up", frame);
    // Going by scan codes alone gives one line per key edge, and includes the mouse wheel as Page
    // Up or Page Down.
    for (int scan = 0; scan < Input::kScanCodes; ++scan) {
        if (Input::scanPressed[scan])
            Log("input: frame %d: key %s down", frame, SDL_GetScancodeName(SDL_Scancode(scan)));
        if (Input::scanReleased[scan])
            Log("input: frame %d: key %s up", frame, SDL_GetScancodeName(SDL_Scancode(scan)));
    }
}

// Typed text, the mouse state, ctrl and shift are left alone. UpdateTextInput reads keyPressed, so
// it has to run before this in a frame.
void ClearKeyArrays()
{
    Clear(Input::keyDown);
    Clear(Input::keyPressed);
    Clear(Input::keyReleased);
    Clear(Input::scanDown);
    Clear(Input::scanPressed);
    Clear(Input::scanReleased);
}

void StartTextInput(const std::string& initial, int x, int y, int w, int h)
{
    ShowStoreKeyboard(x, y, w, h);
    Input::textEntry = initial;
    Input::textEntryOriginal = initial;
    // Counted in bytes of UTF-8, not in characters: an initial text of one accented letter can
    // give 2.
    Input::textEntryStartLength = int(initial.size());
    Input::textEntryActive = true;
}

void StopTextInput()
{
    if (!Input::textEntryActive)
        return;
    HideStoreKeyboard();
    Input::textEntryActive = false;
}

bool IsTextInputActive()
{
    return Input::textEntryActive;
}

std::string GetTextInput()
{
    return Input::textEntry;
}

int TextInputStartLength()
{
    return Input::textEntryStartLength;
}

void UpdateTextInput()
{
    // One branch runs per call: Return comes before Escape, and Escape before Backspace. On an
    // empty entry Backspace falls through to the typed text.
    if (Input::keyPressed[kKeyReturn]) {
        Input::textEntryActive = false;
    } else if (Input::keyPressed[kKeyEscape]) {
        // After a cancel, GetTextInput returns the text the entry was opened with.
        Input::textEntry = Input::textEntryOriginal;
        Input::textEntryActive = false;
    } else if (Input::keyPressed[kKeyBackspace] && !Input::textEntry.empty()) {
        // A character may take several bytes; removing a single byte could leave broken UTF-8
        // behind.
        TrimLastUtf8Char(Input::textEntry);
    } else {
        Input::textEntry += Input::typedText;
    }
}

bool CopyToClipboard(const std::string& text)
{
    return SetClipboardText(text);
}

bool PasteFromClipboard(std::string& out)
{
    return GetClipboardText(out);
}

void SetCursorVisible(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
