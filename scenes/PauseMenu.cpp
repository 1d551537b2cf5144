/*
 * Paints the pause panel and handles its input in the same pass: a widget tests the mouse, draws
 * itself and reports a click or a change to its caller. Draw first converts the mouse to panel
 * coordinates and deals with clicks outside the panel, then runs one page inside a translated
 * transform. Buttons that start a new game write Settings first and then ask the scene host for a
 * world. A true result travels back up through DrawPage, skipping the rest of the page and the
 * paused line.
 */
#include "scenes/PauseMenu.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/SceneHost.h"
#include "world/PlaceCatalog.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>

int DevSequenceProgress = 0;
// The array has one element more than the sequence length, for the terminating null.
const char kDevSequence[kDevSequenceLength + 1] = "neigh";

namespace {

const uint32_t c0 = kNamedColours[0];
const uint32_t c1 = kNamedColours[1];
const uint32_t c2 = kNamedColours[2];
const uint32_t c7 = kNamedColours[7];
const uint32_t c13 = kNamedColours[13];
const uint32_t c14 = kNamedColours[14];
const uint32_t c19 = kNamedColours[19];
const uint32_t c21 = kNamedColours[21];
const uint32_t c22 = kNamedColours[22];
const uint32_t c34 = kNamedColours[34];
const uint32_t kDim = PackColour(0, 0, 0, 80);

// The panel spans 100 to 220, so its middle is x 160, where DrawPausedLine places its text.
constexpr float kPanelX = 100;
constexpr float kPanelW = 120;
constexpr float kLogoScale = 0.06f;
constexpr int kMaxWindowMultiple = 6;
constexpr int kStartMoneyAfterReset = 100;
constexpr int kDeveloperMoney = 1000;
constexpr int kLoadedToolCount = 20;
const char* const kVersion = "1.3001 Hasty Canter";
constexpr int kRightAligned = 1; // Font::DrawText's align

void Label(const Font* font, float x, float y, int align, float scale, uint32_t colour, const char* text)
{
    if (font)
        font->DrawText(x, y, align, scale, colour, text);
}

void Gong()
{
    PlaySound("Gong", 100, 0, 1.0f, false);
}

// Callers fill in Settings beforehand and return true straight after, so no more of the page runs
// once the world has been started.
void StartNewGame()
{
    TheSceneHost()->StartWorld(-1);
}

// Both sides must divide exactly and by the same number, so twice the width with three times the
// height fails. The output may be written even when the result is false; use it only on true.
bool WindowSizeIsAMultiple(int* multiple)
{
    if (Settings::fullscreen || App::drawW % kVirtualWidth != 0 || App::drawH % kVirtualHeight != 0)
        return false;
    *multiple = App::drawW / kVirtualWidth;
    return *multiple >= 1 && *multiple <= kMaxWindowMultiple && App::drawH / kVirtualHeight == *multiple;
}

} // namespace

PauseMenu::PauseMenu() = default;

// Clearing confirmReset makes a reopened menu ask again before a reset.
bool PauseMenu::Enter()
{
    showInfo = false;
    closing = false;
    frameCounter = 0;
    confirmReset = false;
    PauseMusic();
    return true;
}

float PauseMenu::Top() const
{
    return App::notHandheld ? 5.0f : 15.0f;
}

// The handheld panel is 20 shorter because DrawPage leaves out the screen size row there.
// DrawVolumes moves up by the same 20, and the main buttons are placed from the bottom edge.
float PauseMenu::Height() const
{
    return App::notHandheld ? 155.0f : 135.0f;
}

// kPressed looks at where the press began, not at where the mouse is now, so a widget stays
// pressed when the cursor slides off it. A click also needs the cursor back over the widget at
// release.
int PauseMenu::HitTest(const Rect& r) const
{
    int bits = 0;
    if (PointInRect(menuMouse.x, menuMouse.y, r, 0))
        bits |= kHover;
    if ((Input::leftDown || Input::leftReleased) && PointInRect(buttonPressPoint.x, buttonPressPoint.y, r, 0))
        bits |= kPressed;
    if (Input::leftReleased && (bits & kHover) && (bits & kPressed))
        bits |= kClicked;
    return bits;
}

bool PauseMenu::ColorButton(const Rect& r, const char* text, uint32_t colour)
{
    const int hit = HitTest(r);
    const bool pressed = hit & kPressed;
    FillRect(r.x, r.y, r.w, r.h, (hit & kHover) ? c34 : c19);
    FillRect(r.x + 2, r.y + 2, r.w - 4, r.h - 4, pressed ? colour : kWhite);
    Label(Font::virtueNarrowBold, r.x + 4, r.y + r.h - 4, 0, 1, pressed ? kWhite : colour, text);
    return hit & kClicked;
}

bool PauseMenu::TextButton(const Rect& r, const char* text)
{
    const int hit = HitTest(r);
    FillRect(r.x, r.y, r.w, r.h, (hit & kHover) ? c1 : c2);
    Label(Font::softsquare, r.x + 4, r.y + r.h - r.h / 4, 0, 0.5f, (hit & kPressed) ? kWhite : c22, text);
    return hit & kClicked;
}

// Keeps no state: the caller passes in whether it is lit and acts on the click.
bool PauseMenu::Toggle(const Rect& r, const char* text, bool on)
{
    const int hit = HitTest(r);
    FillRect(r.x, r.y, r.w, r.h, on ? c21 : kWhite);
    Label(Font::habitNarrowBold, r.x + 2, r.y + r.h - 2, 0, 1, c0, text);
    return hit & kClicked;
}

// Follows the mouse even off the track, as kPressed depends on the press point. True means the
// value changed, not merely that the slider is held. The knob position divides by max, so max must
// not be 0.
bool PauseMenu::Slider(const Rect& r, int& value, int max)
{
    const int before = value;
    FillRect(r.x, r.y + 3, r.w, r.h - 6, c1);
    if (HitTest(r) & kPressed) {
        float t = RemapClamped(menuMouse.x, r.x + 2, r.x + r.w - 3, 0, 1);
        // Scaling by max + 1 gives the values equal shares of the track: with max 100, the middle
        // gives 50.5, cut to 50, and the far end gives 101, which min brings back to 100.
        value = std::min(max, int(std::trunc(t * float(max + 1))));
    }
    FillRect(r.x + (r.w - 5) * float(value) / float(max), r.y, 5, r.h, c21);
    return value != before;
}

// Works in two steps: a release whose press began outside the panel sets closing, after which Draw
// paints nothing, and the next release unpauses.
void PauseMenu::HandleOutsideClicks()
{
    // Draw has already raised frameCounter, so a release on the menu's first frame is ignored.
    // Debug is excluded because the developer buttons lie at x 125, outside the 120 wide panel.
    if (!Input::leftReleased || frameCounter <= 1 || Settings::debug)
        return;
    if (closing) {
        TheSceneHost()->SetPaused(false);
        return;
    }
    const b2Vec2 p = buttonPressPoint;
    if (p.x < 0 || p.x >= kPanelW || p.y < 0 || p.y >= Height())
        closing = true;
}

void PauseMenu::Draw()
{
    frameCounter += 1;
    // Widget rectangles are relative to the panel corner, so the mouse must be too: screen x 130
    // becomes 30. This has to precede the press point, which is copied from it.
    menuMouse = b2Vec2(Input::mouseX - kPanelX, Input::mouseY - Top());
    if (Input::leftPressed)
        buttonPressPoint = menuMouse;
    HandleOutsideClicks();
    if (closing)
        return;

    FillRect(float(App::viewLeft), float(App::viewTop), float(App::viewRight - App::viewLeft),
             float(App::viewBottom - App::viewTop), kDim);
    // DrawPage has several early returns; popping here rather than inside it keeps push and pop
    // paired for all of them.
    PushTranslate(kPanelX, Top());
    const bool ended = DrawPage();
    PopTransform();
    if (!ended)
        DrawPausedLine();
}

bool PauseMenu::DrawPage()
{
    const float h = Height();
    if (showInfo)
        FillRect(-80, 0, 280, h, c14);
    else
        FillRect(0, 0, kPanelW, h, c14);
    static const int logo = TextureIndex("LogoFetlox");
    DrawSpriteScaled(logo, 8, 18, kLogoScale, kLogoScale);
    DrawSpriteScaled(logo + 1, 68.5f, 18, kLogoScale, kLogoScale);
    if (showInfo)
        return DrawInfoPage();
    if (DrawMainButtons())
        return true;
    if (Settings::debug && DrawDeveloperButtons())
        return true;
    DrawVolumes();
    if (App::notHandheld)
        DrawWindowSizes();
    TrackDevSequence();
    return false;
}

bool PauseMenu::DrawInfoPage()
{
    const float h = Height();
    static const int info = TextureIndex("info");
    DrawSpriteScaled(info, -71, h - 110, 0.5f, 0.5f);
    // The game's own pixel font at its own size, dark on the orange margin below
    // the picture, so the line stays legible at every screen size.
    if (const Font* font = Font::habitMono) {
        const std::string line = std::string(kVersion) + (App::betaBranch ? " beta" : "");
        font->DrawText(188, h - 3, kRightAligned, 1, c7, line.c_str());
    }
    // The release that opened this page cannot close it, since DrawPage checked showInfo before
    // the button set it. Any later release goes back to the main page.
    if (Input::leftReleased)
        showInfo = false;
    return true;
}

bool PauseMenu::DrawMainButtons()
{
    const float h = Height();
    if (ColorButton({18, h - 78, 84, 16}, "Continue", c0) || Input::scanReleased[SDL_SCANCODE_BACKSPACE])
        TheSceneHost()->SetPaused(false);
    // Both buttons share one rectangle, but the else keeps the second from being tested on the
    // frame that armed it, so a reset takes two separate clicks.
    if (!confirmReset) {
        if (ColorButton({18, h - 60, 84, 16}, "Reset Game", c0))
            confirmReset = true;
    } else if (ColorButton({18, h - 60, 84, 16}, "Really Reset?", c13)) {
        Gong();
        confirmReset = false;
        Settings::horses = 0;
        Settings::tut = true;
        Settings::loc = "Sweetie";
        Settings::money = kStartMoneyAfterReset;
        Settings::inv = false;
        Settings::test.clear();
        StartNewGame();
        return true;
    }
    if (ColorButton({18, h - 42, 84, 16}, "Game Info", c0))
        showInfo = true;
    // Without a world the label is the same as on the island. Only the wording differs; both call
    // RequestQuit.
    const bool onIsland = !World::instance || World::instance->currentLocation == -1;
    if (ColorButton({18, h - 24, 84, 16}, onIsland ? "Save & Exit" : "Exit & Save", c0))
        RequestQuit();
    return false;
}

bool PauseMenu::DrawDeveloperButtons()
{
    if (TextButton({125, 0, 64, 8}, "Betting Mode")) {
        Gong();
        Settings::tut = false;
        Settings::loc = "Track";
        Settings::demo = true;
        Settings::money = kDeveloperMoney;
        Settings::saveSettings = false;
        StartNewGame();
        return true;
    }
    if (TextButton({125, 10, 64, 8}, "Restart+")) {
        Gong();
        Settings::horses = 3;
        Settings::tut = false;
        Settings::loc.clear();
        Settings::inv = true;
        Settings::demo = false;
        Settings::money = kDeveloperMoney;
        Settings::saveSettings = false;
        StartNewGame();
        return true;
    }
    // Unlike Restart+, this leaves the horses, money and inv settings as they are.
    if (TextButton({125, 20, 64, 8}, "Restart")) {
        Gong();
        Settings::tut = true;
        Settings::loc = "Sweetie";
        Settings::demo = false;
        Settings::saveSettings = false;
        StartNewGame();
        return true;
    }
    World* world = World::instance;
    // The button is called before the world is tested, so it is drawn even when there is no world
    // to pay into.
    const bool money = TextButton({125, 30, 64, 8}, "Money");
    if (money && world)
        world->money = AddWithin(world->money, kDeveloperMoney, -kMaxMoney, kMaxMoney);
    const bool loaded = TextButton({125, 40, 64, 8}, "Loaded");
    if (loaded && !money && world) {
        for (ToolSlot& tool : world->tools) {
            tool.count = AddWithin(tool.count, kLoadedToolCount, 0, kMaxToolCount);
            tool.infinite = true;
            tool.shown = true;
            world->UpdateToolBar();
        }
    }
    return false;
}

void PauseMenu::DrawVolumes()
{
    const float y = App::notHandheld ? 57.0f : 37.0f;
    Label(Font::virtueNarrowBold, 18, y, 0, 1, c0, "Sound");
    // Slider has already stored the new value in Settings; the sound engine is told only when it
    // changed.
    if (Slider({58, y - 9, 44, 10}, Settings::volume, 100))
        SetSoundVolume(Settings::volume);
    Label(Font::virtueNarrowBold, 18, y + 12, 0, 1, c0, "Music");
    if (Slider({58, y + 3, 44, 10}, Settings::music, 100))
        SetMusicVolume(Settings::music);
}

void PauseMenu::DrawWindowSizes()
{
    Label(Font::virtueNarrowBold, 18, 31, 0, 1, c0, "Screen size");
    int multiple = -1;
    // Worked out again on each draw from the real window size, so the lit toggle follows resizing
    // by other means. Fullscreen gives -1 and lights no number.
    screenChoice = WindowSizeIsAMultiple(&multiple) ? multiple : -1;
    static const int kMultiples[] = {1, 2, 3, 4, 6};
    static const float kLefts[] = {14, 27, 40, 53, 66};
    for (int k = 0; k < 5; ++k) {
        const int i = kMultiples[k];
        // Toggle comes first in the condition because it also draws; the other way round, the
        // current size would vanish from the row.
        if (Toggle({kLefts[k], 33, 11, 11}, StrFormat("%d", i).c_str(), i == screenChoice) && i != screenChoice) {
            screenChoice = i;
            RequestWindowSize(kVirtualWidth * i, kVirtualHeight * i);
        }
    }
    if (Toggle({79, 33, 27, 11}, "FULL", Settings::fullscreen))
        RequestFullscreenToggle();
}

// Wrong keys do not reset the progress: n, x, e, i, g, h still completes it. The first test also
// keeps the index within the sequence once all five letters are in.
void PauseMenu::TrackDevSequence()
{
    if (DevSequenceProgress >= kDevSequenceLength)
        return;
    if (!Input::keyPressed[int(kDevSequence[DevSequenceProgress])])
        return;
    DevSequenceProgress += 1;
    if (DevSequenceProgress == kDevSequenceLength) {
        Settings::debug = true;
        Settings::saveSettings = false;
    }
}

void PauseMenu::DrawPausedLine()
{
    const World* world = World::instance;
    // The world counts years from 0, so its year 0 is shown as Year 1, the same as with no world.
    const int year = world ? world->year + 1 : 1;
    std::string line = Settings::debug
                           ? StrFormat("< Simulation Paused - Year %d  Sleeps %d  Races %d >", year,
                                       world ? world->nights : 0, Places().RacesRun())
                           : StrFormat("< Simulation Paused - Year %d >", year);
    // Drawn after the panel's transform is popped, so these are screen coordinates, below the
    // panel, which ends at 160 at the lowest.
    Label(Font::quip, 160, 176, 2, 1, c21, line.c_str());
}
