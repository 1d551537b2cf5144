/*
 * Pushes made-up SDL events and checks what PollEvents and GameFrame make of them in the static
 * Input, App and Settings state. PollEvents turns queued events into held states and one-frame
 * edges; GameFrame lets the game see them and then clears the edges. A test that looks at edges
 * therefore has to do so between the two calls. Text entry, which takes its input during
 * GameFrame, and the clipboard are covered at the end.
 */
#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "game/GameShell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
// Events go through SDL's own queue and the real polling path, as in the main loop.
class InputTest : public ::testing::Test {
protected:
    // Only the event subsystem is started, which needs no window. It is shared by all tests of the
    // suite, so SetUp has to empty the queue for each of them.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void SetUp() override
    {
        // Pumping first moves waiting system events into the queue, where the flush can drop them.
        // The other way round they would turn up in the test's first poll.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ClearKeyArrays();
        ClearInputEdges();
        // Clearing edges does not touch held buttons, so a button left down by an earlier test has
        // to be reset by hand.
        Input::leftDown = Input::rightDown = 0;
        Input::textEntryActive = false;
        App::quit = false;
        App::fullscreenRequest = false;
    }
    void TearDown() override
    {
        App::quit = false;
        App::fullscreenRequest = false;
        App::focused = false;
    }
    // Fills both the key code and the scan code because the game keeps separate arrays for them.
    // The modifier travels inside the event, so a chord needs no separate Alt or Ctrl key event. A
    // failed ASSERT leaves only this helper, not the calling test.
    static void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scan, Uint16 mod = 0, Uint8 repeat = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = scan;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushText(const char* text)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The zeroed event and the size less one keep the text terminated; longer text would be
        // cut, so push it in pieces.
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void PushButton(Uint32 type, Uint8 button, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // For a resize, a and b are the new width and height; focus events leave them at 0.
    static void PushWindow(Uint8 what, int a = 0, int b = 0)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.data1 = a;
        e.window.data2 = b;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // One iteration of the loop's input part: poll, then the frame with its edges cleared.
    static void Frame()
    {
        // Polling has to come first, or the events would wait for the next frame.
        PollEvents(nullptr);
        GameFrame();
    }
};
} // namespace

TEST_F(InputTest, TapWithinOneFrameIsOnlyReleased)
{
    PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);
    PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);
    PollEvents(nullptr);
    // The release takes back the press made in the same poll, so a key tap shows up as a release
    // alone. Mouse clicks behave differently, see
    // AClickWithinOneFrameIsPressedThenReleasedTheNextFrame.
    EXPECT_FALSE(Input::keyPressed['e']);
    EXPECT_TRUE(Input::keyReleased['e']);
    EXPECT_FALSE(Input::keyDown['e']);
    EXPECT_FALSE(Input::scanPressed[SDL_SCANCODE_E]);
    EXPECT_TRUE(Input::scanReleased[SDL_SCANCODE_E]);
    EXPECT_EQ(ActionKeys[1], SDL_SCANCODE_E);
    GameFrame();
    EXPECT_FALSE(Input::keyReleased['e']);
    EXPECT_FALSE(Input::scanReleased[SDL_SCANCODE_E]);
}

TEST_F(InputTest, HeldKeyIsPressedOnlyInItsFirstFrame)
{
    PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE);
    PollEvents(nullptr);
    EXPECT_TRUE(Input::keyPressed[' ']);
    EXPECT_TRUE(Input::scanPressed[ActionKeys[0]]);
    GameFrame();
    // The repeat must not set the pressed edge again, or a held key would trigger its action over
    // and over; the held state stays on.
    PushKey(SDL_KEYDOWN, SDLK_SPACE, SDL_SCANCODE_SPACE, 0, 1);  // a repeat
    PollEvents(nullptr);
    EXPECT_FALSE(Input::keyPressed[' ']);
    EXPECT_TRUE(Input::keyDown[' ']);
    EXPECT_TRUE(Input::scanDown[SDL_SCANCODE_SPACE]);
    GameFrame();
    PushKey(SDL_KEYUP, SDLK_SPACE, SDL_SCANCODE_SPACE);
    PollEvents(nullptr);
    EXPECT_TRUE(Input::keyReleased[' ']);
    EXPECT_FALSE(Input::keyDown[' ']);
}

TEST_F(InputTest, ReleaseOfAKeyNeverSeenDownIsNotAReleaseButAClickIs)
{
    PushKey(SDL_KEYUP, SDLK_r, SDL_SCANCODE_R);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5);
    PollEvents(nullptr);
    EXPECT_FALSE(Input::keyReleased['r']);  // takes the value keyDown had
    EXPECT_EQ(Input::rightReleased, 1);     // set even without its press
}

TEST_F(InputTest, AltChordsAndModifiers)
{
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PollEvents(nullptr);
    EXPECT_TRUE(App::fullscreenRequest);
    EXPECT_FALSE(App::quit);
    EXPECT_TRUE(Input::keyPressed[13]);  // also recorded as RETURN
    EXPECT_FALSE(Input::ctrl);
    GameFrame();

    PushKey(SDL_KEYDOWN, SDLK_F4, SDL_SCANCODE_F4, KMOD_RALT);
    PollEvents(nullptr);
    EXPECT_TRUE(App::quit);
    EXPECT_TRUE(Input::scanPressed[SDL_SCANCODE_F4]);
    GameFrame();

    // Each key carries one modifier only, yet both flags are set after the poll: they add up over
    // the frame's events and are not overwritten by the last one. GameFrame then clears them along
    // with the edges.
    PushKey(SDL_KEYDOWN, SDLK_r, SDL_SCANCODE_R, KMOD_RCTRL);
    PushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT);
    PollEvents(nullptr);
    EXPECT_TRUE(Input::ctrl);
    EXPECT_TRUE(Input::shift);
    GameFrame();
    EXPECT_FALSE(Input::ctrl);
    EXPECT_FALSE(Input::shift);
    EXPECT_TRUE(Input::keyDown['r']);  // held arrays stay
}

TEST_F(InputTest, NonCharacterKeysReachOnlyTheScanCodes)
{
    PushKey(SDL_KEYDOWN, SDLK_F5, SDL_SCANCODE_F5);
    PushKey(SDL_KEYDOWN, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
    PollEvents(nullptr);
    EXPECT_TRUE(Input::scanPressed[SDL_SCANCODE_F5]);
    EXPECT_TRUE(Input::scanPressed[75]);
    // SDL key codes for such keys are the scan code with bit 30 set, far beyond a character index.
    // Cut to a byte, F5 would become 0x3E, the '>' key, so the whole array is checked for strays.
    for (bool pressed : Input::keyPressed)
        EXPECT_FALSE(pressed);
}

TEST_F(InputTest, MouseButtonsPositionAndWheel)
{
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 40;
    motion.motion.y = 30;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    PollEvents(nullptr);
    EXPECT_EQ(Input::windowMouseX, 40);
    EXPECT_EQ(Input::windowMouseY, 30);

    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    // The middle button sets neither left nor right state, but its position still counts, and the
    // later event wins: x goes from 100 to 1.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1);
    PollEvents(nullptr);
    EXPECT_EQ(Input::leftDown, 1);
    EXPECT_EQ(Input::leftPressed, 1);
    EXPECT_EQ(Input::rightPressed, 0);
    EXPECT_EQ(Input::windowMouseX, 1);  // every button-down moves the pointer
    GameFrame();
    EXPECT_EQ(Input::leftPressed, 0);
    EXPECT_EQ(Input::leftDown, 1);

    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    // Pushing copies the event, so it can be changed and reused. The steps 1 and -2 are not summed
    // to -1: each event presses the page key of its own direction, and both stay pressed for the
    // frame.
    wheel.wheel.y = -2;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    PollEvents(nullptr);
    EXPECT_EQ(Input::leftDown, 0);
    EXPECT_EQ(Input::leftReleased, 1);
    EXPECT_TRUE(Input::scanPressed[Input::kScanPageUp]);
    EXPECT_TRUE(Input::scanPressed[Input::kScanPageDown]);
}

TEST_F(InputTest, AClickWithinOneFrameIsPressedThenReleasedTheNextFrame)
{
    for (Uint8 button : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT)}) {
        const bool left = button == SDL_BUTTON_LEFT;
        // The references let the same steps run for either button.
        int& down = left ? Input::leftDown : Input::rightDown;
        int& pressed = left ? Input::leftPressed : Input::rightPressed;
        int& released = left ? Input::leftReleased : Input::rightReleased;
        PushButton(SDL_MOUSEBUTTONDOWN, button, 10, 20);
        PushButton(SDL_MOUSEBUTTONUP, button, 10, 20);
        // Both events arrive in one poll, but the release is held back so that the game sees the
        // button down for a frame.
        PollEvents(nullptr);
        EXPECT_EQ(pressed, 1) << int(button);
        EXPECT_EQ(down, 1) << int(button);
        EXPECT_EQ(released, 0) << int(button);
        // This call ends the press and delivers the held-back release without another poll; the
        // next one clears it again.
        GameFrame();
        EXPECT_EQ(pressed, 0) << int(button);
        EXPECT_EQ(down, 0) << int(button);
        EXPECT_EQ(released, 1) << int(button);
        GameFrame();
        EXPECT_EQ(released, 0) << int(button);
    }
    // A release after a frame that saw the press comes at once.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    // This frame has already seen the press, so nothing is left to wait for and the next poll
    // reports the release itself.
    Frame();
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    PollEvents(nullptr);
    EXPECT_EQ(Input::leftReleased, 1);
    EXPECT_EQ(Input::leftDown, 0);
}

// Scripts driving the real game wait on these lines to know a frame took their input.
TEST_F(InputTest, TheDeveloperLogNamesEachEdgeWithTheFrameThatSeesIt)
{
    const char* saved = std::getenv("FETLOX_LOG");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedValue = saved ? saved : "";
    setenv("FETLOX_LOG", "1", 1);
    // Fixes the number in the first log line; each Frame call moves it on by one, so the second
    // frame logs 41.
    App::frame = 40;
    ::testing::internal::CaptureStderr();
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20);
    PushKey(SDL_KEYDOWN, SDLK_w, SDL_SCANCODE_W);
    Frame();
    PushKey(SDL_KEYUP, SDLK_w, SDL_SCANCODE_W);
    PushKey(SDL_KEYDOWN, SDLK_e, SDL_SCANCODE_E);  // a key tap within one frame is only released
    PushKey(SDL_KEYUP, SDLK_e, SDL_SCANCODE_E);
    Frame();
    Frame();  // nothing new: no line
    // The capture ends and the environment is put back before the comparison. A variable that was
    // not set is removed, not left empty.
    const std::string logged = ::testing::internal::GetCapturedStderr();
    if (saved)
        setenv("FETLOX_LOG", savedValue.c_str(), 1);
    else
        unsetenv("FETLOX_LOG");
    // The left button went up in frame 40, but its line says 41 because the release is held back
    // for one frame. Within a frame the lines do not follow the event order: W was released before
    // E was tapped, yet E is named first.
    EXPECT_EQ(logged, "input: frame 40: left down\n"
                      "input: frame 40: key W down\n"
                      "input: frame 41: left up\n"
                      "input: frame 41: key E up\n"
                      "input: frame 41: key W up\n");
}

TEST_F(InputTest, GameFrameMapsTheMouseToVirtualPixels)
{
    int savedW = App::drawW, savedH = App::drawH;
    // The drawing size is three times the virtual one, so 480 / 3 = 160 and 135 / 3 = 45. The
    // mapping happens in GameFrame, so polling alone would not update mouseX and mouseY.
    App::drawW = 960;
    App::drawH = 540;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 480, 135);
    Frame();
    EXPECT_FLOAT_EQ(Input::mouseX, 160.0f);
    EXPECT_FLOAT_EQ(Input::mouseY, 45.0f);
    App::drawW = savedW;
    App::drawH = savedH;
}

TEST_F(InputTest, QuitFocusAndWindowEvents)
{
    int savedW = Settings::winW, savedH = Settings::winH;
    bool savedFull = Settings::fullscreen;
    // A resize is stored only while windowed, so the mode has to be known before the events are
    // polled. The user settings are shared state and are put back at the end.
    Settings::fullscreen = false;
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindow(SDL_WINDOWEVENT_RESIZED, 1280, 720);
    PollEvents(nullptr);
    EXPECT_TRUE(App::focused);
    EXPECT_EQ(Settings::winW, 1280);
    EXPECT_EQ(Settings::winH, 720);

    Settings::fullscreen = true;  // full screen keeps the last windowed size
    PushWindow(SDL_WINDOWEVENT_RESIZED, 1920, 1080);
    // Focus was gained in the earlier poll, so this shows the flag being cleared and not merely
    // its starting value.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    PollEvents(nullptr);
    EXPECT_EQ(Settings::winW, 1280);
    EXPECT_FALSE(App::focused);
    EXPECT_TRUE(App::quit);
    Settings::winW = savedW;
    Settings::winH = savedH;
    Settings::fullscreen = savedFull;
}

TEST_F(InputTest, TypedTextArrivesInOrderAndIsDroppedAfterTheFrame)
{
    PushText("h");
    PushText("\xC3\xA9");  // é
    PollEvents(nullptr);
    // Two events in one poll are joined byte for byte; the two UTF-8 bytes of the second are kept
    // together.
    EXPECT_EQ(Input::typedText, "h\xC3\xA9");
    GameFrame();
    EXPECT_EQ(Input::typedText, "");
}

TEST_F(InputTest, TextEntryAppendsDeletesRestoresAndEnds)
{
    StartTextInput("Dobbin", 10, 10, 60, 8);
    EXPECT_TRUE(IsTextInputActive());
    EXPECT_EQ(TextInputStartLength(), 6);

    PushText("a");
    PushText("\xC3\xA9");
    PushKey(SDL_KEYDOWN, SDLK_x, SDL_SCANCODE_X);
    // The typed text is added to the entry during GameFrame, so a poll alone would leave "Dobbin"
    // unchanged.
    Frame();
    EXPECT_EQ(GetTextInput(), "Dobbina\xC3\xA9");
    EXPECT_FALSE(Input::keyDown['x']);  // hidden from the game while typing

    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Frame();
    EXPECT_EQ(GetTextInput(), "Dobbina");  // the whole two-byte character

    // Escape gives up the edit: the added "a" is lost and the text passed to StartTextInput comes
    // back, while Return keeps what was typed.
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_FALSE(IsTextInputActive());
    EXPECT_EQ(GetTextInput(), "Dobbin");
    EXPECT_FALSE(Input::keyReleased[27]);
}

TEST_F(InputTest, TextEntryReturnKeepsTextAndBackspaceOnEmptyIsHarmless)
{
    StartTextInput("", 0, 0, 10, 10);
    // With nothing to delete, Backspace must neither change the text nor end the entry.
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    Frame();
    EXPECT_EQ(GetTextInput(), "");
    EXPECT_TRUE(IsTextInputActive());

    PushText("Zo");
    Frame();
    // Return and "!" are handled in the same frame; ending wins, so the text stays "Zo" and can
    // still be read after the entry has closed.
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    PushText("!");  // the ending frame does not also append
    Frame();
    EXPECT_FALSE(IsTextInputActive());
    EXPECT_EQ(GetTextInput(), "Zo");

    StartTextInput("Blaze", 0, 0, 10, 10);
    StopTextInput();
    EXPECT_FALSE(IsTextInputActive());
    // Stopping a second time, with no entry active, has to be harmless.
    StopTextInput();
}

TEST(Clipboard, PlainTextRoundTrip)
{
    // SDL's clipboard belongs to its video subsystem, which this test starts for itself, so it is
    // skipped where the DISPLAY variable is not set.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    CopyToClipboard("GATTACA genome");
    std::string out = "unchanged";
    EXPECT_TRUE(PasteFromClipboard(out));
    EXPECT_EQ(out, "GATTACA genome");
    CopyToClipboard("");
    out = "unchanged";
    // An empty clipboard counts as nothing to paste: the call returns false and leaves the
    // caller's string alone, which the marker text proves.
    EXPECT_FALSE(PasteFromClipboard(out));
    EXPECT_EQ(out, "unchanged");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
