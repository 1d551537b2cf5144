/*
 * Shows what creatures say, and notices, in one shared bubble. Say checks the speaker, alters the
 * text to suit its state, wraps and places the bubble, and starts speechTimeLeft; lines that come
 * too soon wait in speechQueue. DrawSpeechBubble counts the time down as it draws, and hides the
 * bubble's button when it runs out. QueueSpeechEvent merely records a creature and a key for a
 * remark to be made later.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

// The width of the latest Say call, reused when a caller passes 0.
float lastSpeechWidth = 0;
int MoreArrowBlink = 0;

namespace {
constexpr int kSayFrames = 300;
constexpr int kNoticeFrames = 180;
constexpr int kFollowUpDelay = 5;
constexpr float kMinBubbleWidth = 24;
constexpr float kMinRightBubble = 60;
constexpr float kMouthGap = 0.75f;
constexpr float kEdgeRoom = 2.0f;

// Likeness is tested before diet, so a Giraffe with diet 2 still squeaks.
std::string AnimalNoise(const Horse& speaker)
{
    const std::string& l = speaker.likeness;
    if (l == "Rabbit" || l == "Giraffe")
        return "*squeak*";
    if (l == "Cow" || l == "Moose")
        return "*moo*";
    if (l == "Insect")
        return "*chirp*";
    if (l == "Car")
        return "*vroom*";
    if (speaker.diet == 2)
        return "*grr*";
    return "*neigh*";
}

void ExciteText(std::string& text)
{
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z' && RandomInt(3) == 0)
            ch = char(ch - 'a' + 'A');
    if (RandomInt(2) != 0 || text.empty())
        return;
    // A full stop becomes an exclamation mark, and a letter at the end gets one added. Digits,
    // question marks and the bytes of non-ASCII characters are left alone; the unsigned cast keeps
    // those bytes from looking negative.
    if (text.back() == '.')
        text.back() = '!';
    else if (static_cast<unsigned char>(text.back()) >= 'A' && static_cast<unsigned char>(text.back()) < 0x80)
        text += "!";
}

void SlurText(std::string& text)
{
    // The plural goes first: "horses" becomes "horshes", whereas replacing "orse" first would
    // leave "horshs".
    ReplaceAll(text, "orses", "orshes");
    ReplaceAll(text, "orse", "orsh");
    ReplaceAll(text, "anks", "anksh");
    if (RandomInt(3) == 0)
        text += " *hic*";
}
} // namespace

// Does nothing for a missing or sleeping speaker, one without a diet, or empty text, though the
// width is remembered even then. Creatures that are not smart make their animal noise whatever the
// text.
void Location::Say(Horse* s, std::string text, bool queued, float maxWidthPx)
{
    if (maxWidthPx == 0)
        maxWidthPx = lastSpeechWidth;
    lastSpeechWidth = maxWidthPx;
    if (!s || !s->IsAwake() || !s->HasDiet() || text.empty())
        return;
    if (s->IsSmart()) {
        // The time is still full only until the bubble is next drawn, so several lines said in a
        // row by one speaker queue up, while a later one replaces the bubble. The text is queued
        // unaltered.
        if (speechTimeLeft >= kSayFrames && s == speaker) {
            speechQueue.push_back(text);
            return;
        }
    } else {
        text = AnimalNoise(*s);
    }
    // Has to be read before the time and speaker are overwritten below.
    const bool continuing = speechTimeLeft > 0 && s == speaker;
    if (!queued)
        speechQueue.clear();
    if (s->state == kHorseExcited)
        ExciteText(text);
    else if (s->state == kHorseDrunk)
        SlurText(text);

    const b2Vec2 m = s->GetMouthPoint();
    const float margin = float(App::marginX);
    // A speaker facing right gets only the room left to the screen's edge. With no margin, 16
    // pixels per unit and the mouth 15 units from the camera, that is 320 - 252 + 8 = 76 pixels,
    // never under 60.
    if (!s->facingLeft)
        maxWidthPx = ClampF(320 + margin - (m.x + kMouthGap - camera.x) * pixelsPerUnit + 8, kMinRightBubble, maxWidthPx);
    if (Font::habitNarrowBold)
        bubble = Font::habitNarrowBold->WrapText(maxWidthPx, textColor, text.c_str());
    else
        bubble = TextBlock{};
    const float w = std::max(kMinBubbleWidth, bubble.width);
    const float h = float(bubble.height);
    bubble.width = w;

    float x = s->facingLeft ? m.x - kMouthGap - w / 16 : m.x + kMouthGap;
    // Keeps the whole bubble within the view, even if it then no longer sits beside the mouth.
    x = ClampF(x, camera.x - margin / pixelsPerUnit, camera.x + (320 + margin) / pixelsPerUnit - w / 16);
    speechTail = s->facingLeft ? -1 : 1;
    const float marginY = float(App::marginY);
    float y = ClampF(m.y + 0.25f, camera.y - marginY / pixelsPerUnit,
                     camera.y + (180 + marginY) / pixelsPerUnit - (h + 2) / 16);
    bubble.x = x;
    bubble.y = y;
    speechTimeLeft = kSayFrames;
    // The same speaker's next line stays hidden for a few draws, so that it is seen as a new one.
    speechDelay = continuing ? kFollowUpDelay : 0;
    AddButton(kButtonNextLine, int(std::trunc((x - camera.x) * 16 - 4)), int(std::trunc((y - camera.y) * 16 - 4)),
              int(std::trunc(w + 8)), int(std::trunc(h + 10)), kButtonCustom);
    if (!queued && !continuing)
        s->Vocalize();
    PlaySound("Dialog", 100, PanForX(m.x), 1.0f, false);
    speaker = s;
}

// Text beyond 1023 bytes is cut off. The line is said as not queued, so unless Say has to queue
// it, it clears any waiting lines.
void Location::SayF(Horse* s, const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Say(s, buffer, false, 120);
}

// Holds one event; a later one overwrites it. Creatures whose mouth is within two units of the
// screen edge they face are refused, as the bubble would lack room.
void Location::QueueSpeechEvent(int index, int key)
{
    if (index == -1 || key == -1 || index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    if (!c->IsSmart() || !c->IsAwake() || !c->HasDiet())
        return;
    const b2Vec2 m = c->GetMouthPoint();
    const float margin = float(App::marginX) / pixelsPerUnit;
    const bool roomy = c->facingLeft ? m.x >= camera.x - margin + kEdgeRoom
                                     : m.x <= camera.x + 320 / pixelsPerUnit + margin - kEdgeRoom;
    if (!roomy)
        return;
    speechEventCreature = index;
    speechEventKey = key;
}

Button& Location::ShowNotice(float centreX, float y, float widthUnits, const std::string& text)
{
    if (Font::habitNarrowBold)
        bubble = Font::habitNarrowBold->WrapText(widthUnits * 16, kNamedColours[26], text.c_str());
    else
        bubble = TextBlock{};
    const float w = bubble.width;
    const float h = float(bubble.height);
    bubble.y = y;
    speechDelay = 0;
    speechTail = 0;
    speechTimeLeft = kNoticeFrames;
    // The width is in pixels, so dividing by 32 gives half of it in units: 96 pixels moves the
    // bubble 3 units left of the centre.
    bubble.x = centreX - w / 32;
    return AddButton(kButtonNextLine, int(std::trunc((bubble.x - camera.x) * 16 - 4)),
                     int(std::trunc((y - camera.y) * 16 - 4)), int(std::trunc(w + 8)), int(std::trunc(h + 10)),
                     kButtonCustom);
}

void Location::DrawSpeechBubble(bool moreToSay)
{
    // With lines waiting, the count stops at 1, so the bubble stays up instead of closing on them.
    if (speechTimeLeft > (speechQueue.empty() ? 0 : 1))
        speechTimeLeft -= 1;
    if (speechDelay > 0)
        speechDelay -= 1;
    if (speechTimeLeft == 0) {
        ShowButton(kButtonNextLine, false);
        pointerLocked = false;
        return;
    }
    if (speechTimeLeft < 0 || speechDelay != 0)
        return;
    float w = bubble.width;
    float h = float(bubble.height);
    const Font* font = Font::habitNarrowBold;
    const bool moreArrow = moreToSay || !speechQueue.empty();
    // If the last line would run into the arrow's corner, the bubble grows by 4 pixels to make
    // room below it.
    if (moreArrow && !bubble.lines.empty() && font &&
        float(font->TextWidth(bubble.lines.back().c_str())) > w - 11)
        h += 4;
    PushTransform(b2Vec2(bubble.x, bubble.y), 0, b2Vec2(1.0f / 16, 1.0f / 16));
    const uint32_t border = hoveredButton == kButtonNextLine ? kNamedColours[34] : kNamedColours[37];
    FillRect(-4, -4, w + 8, h + 8, border);
    if (speechTail == 1)
        FillTriangle(-9, -2, -2, -2, -2, 5, border);
    else if (speechTail == -1)
        FillTriangle(w + 9, -2, w + 2, -2, w + 2, 5, border);
    FillRect(-2, -2, w + 4, h + 4, kWhite);
    if (moreArrow) {
        MoreArrowBlink += 1;
        if (speechTimeLeft == kSayFrames - 1)
            MoreArrowBlink = 0;
        // The arrow dips by half a pixel during the second half of every 60 draws.
        float a = h - 1 + (MoreArrowBlink % 60 >= 30 ? 0.5f : 0.0f);
        FillTriangle(w - 7, a - 2, w + 1, a - 2, w - 3, a + 2, kNamedColours[19]);
    }
    if (font) {
        // The transform already carries the bubble's place, so a copy at the origin is drawn and
        // the bubble keeps its world position.
        TextBlock text = bubble;
        text.x = 0;
        text.y = 0;
        font->DrawLines(text);
    }
    PopTransform();
}
