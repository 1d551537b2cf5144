/*
 * Keeps a scene's buttons in slots indexed by button id, turns mouse and key input into hovered,
 * pressed and clicked ids, and paints the buttons. The Add functions fill the slots; UpdateButtons
 * then derives the three ids, runs the built-in actions and steps the prize timer. It clears
 * clickedButton near its start, so a click has to be read before the next update. DrawButtons uses
 * the same ids to choose colours and ends by setting the visibility of the stats and rename
 * buttons.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/BitmapFont.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "scenes/SceneHost.h"
#include "world/World.h"

#include <cmath>

// The row number is a button's kind, so row order matters. DrawButton falls back to row 0 for a
// kind outside the table.
const ButtonTheme kButtonThemes[kButtonThemeCount] = {
    {0, kNamedColours[1], kNamedColours[3], kNamedColours[5], kNamedColours[0]},
    {1, kNamedColours[19], kNamedColours[34], kNamedColours[0], kNamedColours[5]},
    {2, kNamedColours[3], kNamedColours[3], kNamedColours[0], kNamedColours[5]},
    {3, kNamedColours[15], kNamedColours[30], kNamedColours[0], kNamedColours[5]},
    {4, kNamedColours[21], kNamedColours[37], kNamedColours[1], kNamedColours[0]},
    {5, kNamedColours[7], kNamedColours[6], kNamedColours[0], kNamedColours[5]},
};

bool RenamePending = false;

namespace {
constexpr int kScanLeftAlt = 226;
constexpr int kScanRightAlt = 230;
// The exit button is 37 wide, so 41 leaves a gap of 4 to the right edge of the view, equal to the
// gap at the top.
constexpr int kExitPinRight = 41;
constexpr int kExitPinTop = 4;
constexpr int kTextButtonHeight = 18;
constexpr int kPrizeAnnounceStep = 30;
constexpr int kPrizeHoldEnd = 299;
constexpr int kPrizeHideStep = 301;

// The ActionKey functions test this before they index ActionKeys, so an action of -1 reads as not
// pressed, released or held.
bool IsAction(int action)
{
    return action >= 0 && action < kActionKeyCount;
}

bool AltHeld()
{
    return Input::scanDown[kScanLeftAlt] || Input::scanDown[kScanRightAlt];
}
} // namespace

bool ActionKeyPressed(int action)
{
    return IsAction(action) && Input::scanPressed[ActionKeys[action]];
}

bool ActionKeyReleased(int action)
{
    return IsAction(action) && Input::scanReleased[ActionKeys[action]];
}

bool ActionKeyDown(int action)
{
    return IsAction(action) && Input::scanDown[ActionKeys[action]];
}

// The id is also the slot number: a negative id lands in slot 0, and an id already in use is set
// up again, though its old label text stays. Growing the container can move its elements, so
// finish with the returned reference before adding another button.
Button& Location::AddButton(int id, int x, int y, int w, int h, int flags)
{
    if (id < 0)
        id = 0;
    if (id >= int(buttons.size()))
        buttons.resize(size_t(id) + 1);
    Button& b = buttons[size_t(id)];
    b.id = id;
    b.labelWidth = 0;
    b.sprite = -1;
    b.flags = flags;
    b.x = float(x);
    b.y = float(y);
    b.w = float(w);
    b.h = float(h);
    b.labelX = b.w / 2;
    b.labelY = b.h / 2 - 8;
    b.style = 2;
    b.scale = 1.0f;
    b.kind = 0;
    b.bigLabelShift = 1;
    // The flag decides just the starting state; ShowButton later changes visible and leaves flags
    // alone.
    b.visible = (flags & kButtonHidden) == 0;
    b.enabled = true;
    b.drawCount = 0;
    return b;
}

// The box is the text width plus 5 on either side: a text 40 wide gives a button 50 wide.
// SetButtonLabel swaps the text without measuring again, so a longer label needs PlaceButton too.
Button& Location::AddTextButton(int id, const std::string& label, int x, int y, bool leftArrow, bool rightArrow,
                                bool visible)
{
    int textWidth = Font::picory ? Font::picory->TextWidth(label.c_str()) : 0;
    int flags = kButtonLabel | (leftArrow ? kButtonLeftArrow : 0) | (rightArrow ? kButtonRightArrow : 0);
    Button& b = AddButton(id, x, y, textWidth + 10, kTextButtonHeight, flags);
    b.kind = 1;
    b.label = label;
    b.labelX = 5;
    b.labelY = 13;
    b.style = 0;
    b.labelWidth = float(textWidth);
    b.visible = visible;
    return b;
}

Button& Location::AddExitButton()
{
    Button& b = AddButton(kButtonExit, 279, 4, 37, 18, kButtonPressFrame);
    b.kind = 3;
    b.scale = 1.0f;
    // With kButtonPressFrame set, DrawButton shows the next texture index while the button is
    // pressed, so the pressed picture must directly follow ExitIcon.
    b.sprite = TextureIndex("ExitIcon");
    b.flags |= kButtonSprite;
    return b;
}

Button& Location::AddSpriteButton(int id, const std::string& spriteName, float scale, int x, int y, int w, int h,
                                  int kind, int flags)
{
    Button& b = AddButton(id, x, y, w, h, flags);
    b.kind = kind;
    b.scale = scale;
    b.sprite = spriteName.empty() ? -1 : TextureIndex(spriteName);
    b.flags |= kButtonSprite;
    return b;
}

// Tool pictures are found by offset from InvTrumpet, so texture order must match tool order:
// toolIndex 3 is the third texture after it. The button takes its size from the picture, and
// kButtonCustom passes its painting to DrawCustomButton.
Button& Location::AddToolButton(ToolIcon& out, int id, int x, int y, int toolIndex)
{
    int sprite = TextureIndex("InvTrumpet") + toolIndex;
    out = ToolIcon{toolIndex, sprite, float(x), float(y), true};
    return AddButton(id, x, y, SpriteWidth(sprite), SpriteHeight(sprite), kButtonCustom);
}

// Gives null for an id out of range and for an unused slot (id -1), which is why placing, showing
// or labelling an unknown button does nothing.
Button* Location::FindButton(int id)
{
    if (id < 0 || id >= int(buttons.size()) || buttons[size_t(id)].id == -1)
        return nullptr;
    return &buttons[size_t(id)];
}

void Location::PlaceButton(int id, float x, float y, float w, float h)
{
    if (Button* b = FindButton(id)) {
        b->x = x;
        b->y = y;
        b->w = w;
        b->h = h;
    }
}

void Location::ShowButton(int id, bool visible)
{
    if (Button* b = FindButton(id))
        b->visible = visible;
}

void Location::SetButtonLabel(int id, const std::string& text)
{
    if (Button* b = FindButton(id))
        b->label = text;
}

// On the update that reports a mouse click pressedButton is already -1, so clickedButton has to be
// tested as well.
bool Location::IsButtonBusy() const
{
    return pressedButton != -1 || clickedButton != -1;
}

// Makes a key act like the mouse: holding it hovers and presses the button, releasing it clicks.
// Call this after UpdateButtons, which would otherwise wipe the click.
void Location::BindActionKey(int action, int buttonId)
{
    Button* b = FindButton(buttonId);
    if (!IsAction(action) || !b || !b->Usable())
        return;
    if (ActionKeyDown(action))
        hoveredButton = pressedButton = buttonId;
    if (ActionKeyReleased(action)) {
        pressedButton = -1;
        clickedButton = buttonId;
    }
}

void Location::AddSpot(int index, float x, float y, float w, float h)
{
    if (index < 0)
        return;
    if (index >= int(spots.size()))
        spots.resize(size_t(index) + 1);
    spots[size_t(index)] = Spot{x, y, w, h};
}

void Location::UpdateButtons()
{
    if (!buttons.empty() && buttons[0].id != -1 && buttons[0].visible) {
        buttons[0].x = float(App::viewRight - kExitPinRight);
        buttons[0].y = float(App::viewTop + kExitPinTop);
    }
    if (IsTextInputActive() && selectedCreature >= 0 && selectedCreature < int(creatures.size()))
        SetCreatureName(creatures[size_t(selectedCreature)], GetTextInput());

    const b2Vec2 m(std::trunc(Input::mouseX), std::trunc(Input::mouseY));
    // Cleared before the truck test, so an old click does not linger while the truck is moving.
    // The early return leaves hover and press as they were and also holds back the prize timer.
    clickedButton = -1;
    if (truckState != kTruckIdle)
        return;

    // The search stops at the first match, so where buttons overlap the lowest id wins.
    hoveredButton = -1;
    for (const Button& b : buttons) {
        if (b.Usable() && b.Contains(m.x, m.y)) {
            hoveredButton = b.id;
            break;
        }
    }

    // A click needs press and release on the same button: pressing 4 and releasing over 7 gives
    // none. On empty ground both ids are -1, which also means no click.
    if (Input::leftPressed) {
        pressedButton = hoveredButton;
        buttonDragTotal = b2Vec2(0, 0);
        buttonPressPoint = lastMousePoint = m;
        if (Button* b = FindButton(hoveredButton))
            buttonGrabOffset = m - b2Vec2(b->x, b->y);
    } else if (Input::leftReleased) {
        if (hoveredButton == pressedButton)
            clickedButton = pressedButton;
        pressedButton = -1;
    } else if (Input::leftDown) {
        // The total runs from the press point, the delta from the previous update: pressed at x
        // 100, then at 103 and 107, the last update has total 7 and delta 4.
        buttonDragTotal = m - buttonPressPoint;
        buttonDragDelta = m - lastMousePoint;
        lastMousePoint = m;
    }

    const int keyButtons[3][2] = {{SDL_SCANCODE_SPACE, kButtonNextLine},
                                  {SDL_SCANCODE_F, kButtonPrize},
                                  {SDL_SCANCODE_E, kButtonExit}};
    // Runs after the mouse code and so overrides it. If two of these keys are released together,
    // the later row wins.
    for (const auto& kb : keyButtons) {
        Button* b = FindButton(kb[1]);
        if (!b || !b->Usable())
            continue;
        if (Input::scanDown[kb[0]])
            hoveredButton = pressedButton = kb[1];
        if (Input::scanReleased[kb[0]]) {
            pressedButton = -1;
            clickedButton = kb[1];
        }
    }

    ClickBuiltInButton();
    StepPrizeTimer();
}

void Location::ClickBuiltInButton()
{
    const bool hasSelection = selectedCreature >= 0 && selectedCreature < int(creatures.size());
    if (clickedButton == kButtonNextLine) {
        speechTimeLeft = 0;
        // The speaker may have left the scene while its lines waited: they go with it.
        if (!speaker) {
            speechQueue.clear();
        } else if (!speechQueue.empty()) {
            // Copied out first, because the erase destroys the queue's own string before Say uses
            // it.
            std::string line = speechQueue.front();
            speechQueue.erase(speechQueue.begin());
            Say(speaker, line, true, 0);
        }
    } else if (hasSelection && (clickedButton == kButtonStats || Input::keyReleased['i'])) {
        // The panel plays its own opening sound.
        if (TheSceneHost())
            TheSceneHost()->ShowStats(creatures[size_t(selectedCreature)]);
    } else if (clickedButton == kButtonRename && hasSelection && !IsTextInputActive()) {
        std::string name = CreatureName(creatures[size_t(selectedCreature)]);
        // The default name is not offered for editing; the field starts empty instead.
        if (name == "Horse")
            name.clear();
        const Button& b = buttons[kButtonRename];
        StartTextInput(name, int(b.x), int(b.y), int(b.w), int(b.h));
        RenamePending = true;
    } else if (clickedButton == kButtonPrize) {
        OpenPrize();
    }
}

void Location::StepPrizeTimer()
{
    if (prizeState != 1 && prizeState != 2)
        return;
    // The timer waits for speech from 31 to 299 only. Were 30 included, speech would hold it there
    // and AnnouncePrize would run again on each update; instead it moves on to 31 and waits there.
    // Past 299 nothing holds it, so 301 is also passed once.
    if (!(prizeTimer >= kPrizeAnnounceStep + 1 && prizeTimer <= kPrizeHoldEnd && speechTimeLeft != 0))
        prizeTimer += 1;
    if (prizeState == 2 && prizeTimer == kPrizeAnnounceStep)
        AnnouncePrize();
    if (prizeState == 2 && prizeTimer == kPrizeHideStep)
        ShowButton(kButtonPrize, false);
}

void Location::DrawButton(Button& b)
{
    b.drawCount += 1;
    if (b.flags & kButtonCustom) {
        DrawCustomButton(b.id, kButtonThemes);
        return;
    }
    const ButtonTheme& theme = kButtonThemes[(b.kind >= 0 && b.kind < kButtonThemeCount) ? b.kind : 0];
    // Nothing lights up under the cursor while a creature or an item is being carried.
    const bool hovered = hoveredButton == b.id && heldCreature == -1 && heldItem == -1;
    const bool pressed = pressedButton == b.id;
    const uint32_t frame = hovered ? theme.frameHover : theme.frame;
    FillRect(b.x, b.y, b.w, b.h, frame);
    // Arrow tips reach a quarter of the height beyond the box, 4.5 for a button 18 high.
    if (b.flags & kButtonLeftArrow)
        FillTriangle(b.x, b.y, b.x, b.y + b.h, b.x - b.h / 4, b.y + b.h / 2, frame);
    if (b.flags & kButtonRightArrow)
        FillTriangle(b.x + b.w, b.y, b.x + b.w + b.h / 4, b.y + b.h / 2, b.x + b.w, b.y + b.h, frame);
    if (b.kind == 5) {
        FillRect(b.x + 8, b.y + b.h, 4, 6, frame);
        FillRect(b.x + b.w - 12, b.y + b.h, 4, 6, frame);
    }
    // The inset of 2 leaves the frame colour showing as a border.
    FillRect(b.x + 2, b.y + 2, b.w - 4, b.h - 4, pressed ? theme.text : theme.face);
    if ((b.flags & kButtonLabel) && (b.flags & kButtonBigLabel)) {
        // bigLabelShift moves the text in steps of 25: the default 1 puts it 15 below the centre,
        // 2 puts it 10 above, both times scale.
        if (BitmapFont::debugFont)
            BitmapFont::debugFont->Draw(b.x + b.w / 2, b.y + b.h / 2 + float(40 - 25 * b.bigLabelShift) * b.scale,
                                        kAlignCentre, b.scale, theme.text, b.label.c_str());
    } else if (b.flags & kButtonLabel) {
        if (Font::picory)
            Font::picory->DrawText(b.x + b.labelX, b.y + b.labelY, 0, 1.0f, pressed ? theme.face : theme.text,
                                   b.label.c_str());
    } else if (b.sprite >= 0) {
        ResetColor();
        int sprite = b.sprite + (((b.flags & kButtonPressFrame) && pressed) ? 1 : 0);
        DrawSpriteScaled(sprite, b.x + b.w / 2, b.y + b.h / 2, b.scale, b.scale);
    }
    if (b.id == kButtonSleep) {
        static const int moon = TextureIndex("SleepMoon");
        DrawSprite(moon, b.x + 35, b.y + 3);
    }
}

void Location::DrawButtons(bool drawWorldHud, bool drawTags)
{
    if (prizeState > 0 && buttons.size() > kButtonPrize) {
        const Button& prize = buttons[kButtonPrize];
        static const int plinth = TextureIndex("Plinth");
        static const int present = TextureIndex("PrizePresent");
        DrawSprite(plinth, prize.x + prize.w / 2, prize.y + prize.h);
        if (prizeState == 1) {
            // The present blinks by the prize timer: steps 0 to 29 of each 60 show the second
            // picture, 30 to 59 the first. Hovering keeps the second.
            int frame = (hoveredButton == kButtonPrize || prizeTimer % 60 < 30) ? 1 : 0;
            DrawSprite(present + frame, prize.x + prize.w / 2, prize.y + prize.h / 2);
        }
    }
    for (Button& b : buttons) {
        if (b.id == -1 || !b.visible)
            continue;
        if (b.id == kButtonExit && Settings::debugOverlay)
            continue;
        DrawButton(b);
    }
    ResetColor();
    if (drawTags) {
        if (AltHeld() && !IsTextInputActive()) {
            DrawAllCreatureTags();
        } else if (selectedCreature >= 0 && selectedCreature < int(creatures.size())) {
            DrawCreatureTag(selectedCreature);
        }
    }
    // The money counter comes after the tags: the tags of creatures near the top
    // left corner would otherwise hide it.
    if (drawWorldHud && !Settings::debugOverlay)
        DrawWorldHud();
    DrawFlyingIcon();
    // Set after the loop above has painted, so a change of selection shows on the next draw.
    ShowButton(kButtonStats, drawTags);
    bool canRename = false;
    if (drawTags && selectedCreature >= 0 && selectedCreature < int(creatures.size()) && !IsTextInputActive()) {
        const Horse* c = creatures[size_t(selectedCreature)];
        canRename = c->playerOwned || c->state == kHorseSpecial;
    }
    ShowButton(kButtonRename, canRename);
}

// Draws nothing while no world exists.
void DrawWorldHud()
{
    if (World::instance)
        World::instance->DrawMoneyCounter();
}
