// The sumo ring's picture: the arena and its ring, the gong, the gallery, the
// scoreboard with the clock, the result signs and the wrestlers.
#include "races/SumoRing.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {
// A mid blue: the dark brown champions (fest horse, moose) read against it, and
// so do the light ones and the yellow "drag horse here" sign.
const uint32_t kArenaColour = kNamedColours[21];
const uint32_t kBandColour = kNamedColours[7];
const uint32_t kFloorBand = kNamedColours[6];
const uint32_t kBoardColour = kNamedColours[0];
const uint32_t kRingOuter = kNamedColours[8];
const uint32_t kRingInner = kNamedColours[28];
const uint32_t kGongRim = kNamedColours[39];
const uint32_t kGongFace = kNamedColours[31];
const uint32_t kGongBoss = kNamedColours[6];
const uint32_t kMatHint = kNamedColours[31];
const uint32_t kBoardText = kNamedColours[32];
const uint32_t kClockRunning = kNamedColours[19];
const uint32_t kClockStopped = kNamedColours[15];
constexpr int kEllipseTriangles = 64;
constexpr int kGongSegments = 32;

void FillEllipse(float cx, float cy, float rx, float ry, uint32_t colour)
{
    for (int i = 0; i < kEllipseTriangles; ++i) {
        const float a0 = 2 * float(M_PI) * float(i) / kEllipseTriangles;
        const float a1 = 2 * float(M_PI) * float(i + 1) / kEllipseTriangles;
        FillTriangle(cx, cy, cx + rx * std::cos(a0), cy + ry * std::sin(a0), cx + rx * std::cos(a1),
                     cy + ry * std::sin(a1), colour);
    }
}

uint32_t BrandColour(Horse* c)
{
    const int brand = CreatureBrand(c);
    return brand >= 0 && brand < 16 ? Palette16[brand] : kWhite;
}

void TextAt(Font* font, float x, float y, int align, uint32_t colour, const char* text)
{
    if (font)
        font->DrawText(x, y, align, 1.0f, colour, text);
}

// A text of the banner's row on a plate of the banner's colour, so that a tall
// wrestler's horns or antlers pass behind the words rather than through them.
void TextOnBanner(Font* font, float x, float y, int align, uint32_t colour, const char* text)
{
    if (!font)
        return;
    const Rect plate = BannerPlate(*font, x, y, align, text);
    if (plate.w > 0)
        FillRectR(plate, kFloorBand);
    font->DrawText(x, y, align, 1.0f, colour, text);
}
} // namespace

Rect BannerPlate(const Font& font, float x, float y, int align, const char* text)
{
    std::vector<TextPiece> pieces;
    font.LayOutText(x, y, align, 1.0f, kWhite, text, pieces);
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const TextPiece& p : pieces) {
        if (p.isColour || p.w <= 0 || p.h <= 0)
            continue;
        left = any ? std::fmin(left, p.x) : p.x;
        top = any ? std::fmin(top, p.y) : p.y;
        right = any ? std::fmax(right, p.x + p.w) : p.x + p.w;
        bottom = any ? std::fmax(bottom, p.y + p.h) : p.y + p.h;
        any = true;
    }
    if (!any)
        return Rect{x, y, 0, 0};
    return Rect{left - kBannerPlateMargin, top - kBannerPlateMargin, right - left + 2 * kBannerPlateMargin,
                bottom - top + 2 * kBannerPlateMargin};
}

void SumoRing::DrawArena()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    ClearScreen(kArenaColour);
    FillRect(-mx, -my, 320 + 2 * mx, 24 + my, kBandColour);
    FillRect(-mx, 24, 320 + 2 * mx, 16, kFloorBand);
    FillRect(112, 4, 96, 20, kBoardColour);
    FillEllipse(160, 88, 65, 15, kRingOuter);
    FillEllipse(160, 88, 60, 12, kRingInner);
}

void SumoRing::DrawGong()
{
    const Button* gong = FindButton(kGongButton);
    if (!gong)
        return;
    const float cx = gong->x + gong->w / 2, cy = gong->y + gong->h / 2;
    DrawSprite(TextureIndex("Gong"), cx - 36, cy - 28);
    float shift = 0;
    if (gongTimer >= 1) {
        const float t = gongSwing;
        shift = t < 20 ? t / 20 : 1 - (t - 20) / 60;
        if (gongTimer % 2)
            shift = -shift;
        gongTimer++;
        gongSwing += gongPitch;
        if (gongSwing >= 80)
            gongSwing = 0, gongTimer = 0;
    }
    FillCircleN(cx + shift, cy, 18, kGongRim, kGongSegments);
    FillCircleN(cx + shift, cy, 14, kGongFace, kGongSegments);
    FillCircleN(cx + shift, cy, 6, kGongBoss, kGongSegments);
    ResetColor();
}

void SumoRing::DrawGallery()
{
    int frame = 0;
    if (cheerTimer > 0) {
        cheerTimer--;
        frame = 1 + (stateFrames / 8) % 2;
    } else if (murmurTimer < 60) {
        frame = 3;
    }
    const int sprite = TextureIndex("Gallery") + frame;
    DrawSprite(sprite, -2, 24);
    DrawSpriteScaled(sprite, 322, 24, -1, 1);
}

void SumoRing::DrawScoreboard()
{
    char text[64];
    const int clock = boutClock > 0 ? boutClock : 0;
    const uint32_t clockColour = boutClock > 0 ? kClockRunning : kClockStopped;
    std::snprintf(text, sizeof text, "%d", clock / 3600);
    TextAt(Font::classified, 185, 17, 1, clockColour, text);
    std::snprintf(text, sizeof text, ":%02d", (clock / 60) % 60);
    TextAt(Font::classified, 186, 17, 0, clockColour, text);
    TextAt(Font::softsquare, 114, 13, 0, kBoardText, "Bout");
    std::snprintf(text, sizeof text, "%d-%d", level, championDefences);
    TextAt(Font::softsquare, 144, 13, 0, kBoardText, text);
    std::snprintf(text, sizeof text, "Prize $%d", prize);
    TextAt(Font::softsquare, 114, 22, 0, kBoardText, text);
}

// Drawn over the wrestlers: the row stands on the banner in front of them.
void SumoRing::DrawBannerRow()
{
    Horse* resident = FindChampion();
    if (state > kSumoWaiting) {
        TextOnBanner(Font::picory, 153, kBannerRowY, 0, kBoardText, "VS");
    } else if (resident) {
        TextOnBanner(Font::picory, 166, kBannerRowY, 1, kBoardText, SumoTitleLine(level, championDefences).c_str());
    }
    if (state > kSumoOpening && resident)
        TextOnBanner(Font::capyBold, 172, kBannerRowY, 0, BrandColour(resident), CreatureDisplayName(resident));
    if (state > kSumoWaiting && challenger)
        TextOnBanner(Font::capyBold, 148, kBannerRowY, 1, BrandColour(challenger), CreatureDisplayName(challenger));
}

void SumoRing::DrawResultSign()
{
    const int ko = TextureIndex("KO");
    const int blink = (stateFrames / 10) % 2;
    if (state == kSumoChallengerWon)
        DrawSprite(ko + blink, 220, 7);
    else if (state == kSumoChampionWon)
        DrawSprite(ko + blink, 100 - float(SpriteWidth(ko)), 7);
    else if (state == kSumoTimeUp)
        DrawSprite(ko + 2, 160, 42);
}

void SumoRing::Draw()
{
    DrawArena();
    DrawGong();
    DrawGallery();
    if (state <= kSumoWaiting) {
        const bool overMat = heldCreature >= 0 && spotUnderHeldCreature == kSpotMat;
        SetColor(overMat ? kWhite : kMatHint);
        DrawSprite(TextureIndex("DragHorseHere") + (stateFrames / 30) % 2, 56, 89);
        ResetColor();
    }
    DrawScoreboard();
    DrawResultSign();
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawBannerRow();
    DrawButtons(true, true);
}
