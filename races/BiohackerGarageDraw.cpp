// The garage's picture: the house with its roller door, the simulator's
// screen and console, the vat with the pool's coloured dots, the bush, and
// the scene on top.
#include "races/BiohackerGarage.h"

#include "creatures/Horse.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "races/SimReadouts.h"
#include "scenes/ItemKind.h"

#include <algorithm>

namespace {
const uint32_t kSkyColour = HexColour(0x9CCFEF);
const uint32_t kWallColour = HexColour(0xE8D9A8);
const uint32_t kFloorColour = HexColour(0x6E6A66);
const uint32_t kGroundLine = HexColour(0x3F7A34);
const uint32_t kDoorColour = HexColour(0xD8D4CC);
const uint32_t kDoorSeam = HexColour(0x9C978E);
const uint32_t kScreenText = HexColour(0x7DFF88);
const uint32_t kScreenDim = HexColour(0x2F7A3A);
const uint32_t kVatLiquid = HexColour(0x4FD15A);
const uint32_t kVatGlass = HexColour(0xBFD8DE);
const uint32_t kVatRim = HexColour(0x5A6066);
// Guanine, adenine, thymine, cytosine.
const uint32_t kBaseColours[4] = {HexColour(0xFFE14A), HexColour(0xFF5A4A), HexColour(0x4A8CFF), HexColour(0xF0F0F0)};

constexpr float kScreenX = 78, kScreenY = 14;
constexpr float kVatX = 270, kVatY = 61;
constexpr float kVatBottom = 91;
constexpr int kVatWidth = 36;
constexpr float kDoorX = 72, kDoorTop = 8, kDoorW = 176, kSlatH = 11;
constexpr int kSlats = 8;
constexpr float kRunnerStart = 39; // the track picture's start line, from the screen origin

// These are offsets added to the first "Garage" texture. kBubbling is the first of three pictures,
// so offsets 7 to 9 belong to the bubbling animation.
enum GarageTexture { kBackdrop = 0, kTopStrip = 1, kBush = 2, kRedButtonUp = 3, kRedButtonDown = 4, kTrack = 5,
                     kDisk = 6, kBubbling = 7 };

int Garage(int entry)
{
    return TextureIndex("Garage") + entry;
}

// Texts sit on the given baseline.
void ScreenText(float x, float baseline, int align, uint32_t colour, const std::string& text)
{
    // The font pointer may be null, and then the text is skipped. DrawText is given a top edge, so
    // the line height is taken off the baseline.
    if (Font* font = Font::habitMono)
        font->DrawText(kScreenX + x, kScreenY + baseline - float(font->lineHeight), align, 1.0f, colour, text.c_str());
}
} // namespace

void BiohackerGarage::DrawBackdrop()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    ClearScreen(kSkyColour);
    DrawSprite(Garage(kBackdrop), 0, 0);
    // The strip fills the margin above the 320-wide picture, so it is needed only when the window
    // leaves such a margin.
    if (my > 0)
        DrawSpriteStretched(Garage(kTopStrip), -mx, -my, 320 + mx, 0);
    FillRect(-mx, -my, mx, 180 + 2 * my, kWallColour);
    FillRect(-mx, 160, 320 + 2 * mx, 32, kFloorColour);
    FillRect(320, 89, mx, 3, kGroundLine);
}

void BiohackerGarage::DrawDrainStream()
{
    if (state != kGarageDraining)
        return;
    const float right = 320 + float(App::marginX);
    FillRect(306, 90, right - 306, 1, kVatLiquid);
    // Dots sit 8 pixels apart and move right one pixel a frame. When the offset wraps from 7 to 0,
    // the colour index steps back by one, so the dot that was number k goes on as number k + 1 in
    // the same colour. The second modulo keeps the index from going negative: for k = 0 at frame
    // 8, -1 becomes 3.
    for (int k = 0; 306 + 8 * k < right; ++k) {
        const float x = float(306 + 8 * k + stateFrames % 8);
        const int base = ((k - stateFrames / 8) % 4 + 4) % 4;
        FillRect(x, 90, 1, 1, kBaseColours[base]);
    }
}

void BiohackerGarage::DrawComputer()
{
    if (ramInstalled)
        DrawSprite(TextureIndex("ItemMemory"), 226, 86);
    // The picture takes its place from the button itself, so moving the button moves both. It
    // stays pressed for as long as a run is going.
    if (const Button* red = FindButton(kRedButton))
        DrawSprite(Garage(SimIdle() ? kRedButtonUp : kRedButtonDown), red->x, red->y);
}

void BiohackerGarage::DrawScreen()
{
    const int frames = sim.simFrames;
    if (sim.simState == kSimSampling) {
        ScreenText(6, 24, 0, kScreenText, "SAMPLING DNA...");
        // The bar gains a pixel every two frames and is full at 87 pixels, on frame 174.
        FillRect(kScreenX + 6, kScreenY + 26, float(std::min(frames / 2, 87)), 3, kScreenText);
        // Stepping by 7 modulo 4 gives neighbouring dots different colours, and adding the frame
        // count moves each dot on to the next colour every frame.
        for (int i = 0; i < 87; ++i)
            FillRect(kScreenX + 6 + float(i), kScreenY + 32, 1, 1, kBaseColours[(i * 7 + frames) % 4]);
    } else if (sim.simState == kSimSaving) {
        // The message and its bar last through frame 180. After that a short line grows leftward
        // from a fixed right end at 113 and reaches its full 14 pixels on frame 194.
        if (frames <= 180) {
            ScreenText(8, 24, 0, kScreenText, "SAVING TO DISK");
            FillRect(kScreenX + 8, kScreenY + 26, float(std::min(frames / 2, 83)), 3, kScreenText);
            DrawSpriteScaled(Garage(kDisk), kScreenX + 37, kScreenY + 32, 2, 2);
        } else {
            const float n = float(std::min(frames - 180, 14));
            FillRect(kScreenX + 113 - n, kScreenY + 68, n, 2, kScreenText);
        }
    } else if (sim.simState >= kSimSettling) {
        DrawSprite(Garage(kTrack), kScreenX + 27, kScreenY + 2);
        const int icon = Garage(kDisk);
        const float iconW = float(SpriteWidth(icon)), iconH = float(SpriteHeight(icon));
        for (int j = 0; j < kSimLaneCount; ++j) {
            const SimLane& lane = sim.lanes[j];
            // A lane may have no runner, or hold an index that the population no longer reaches;
            // either would read outside the vector below.
            if (lane.creature < 0 || lane.creature >= int(sim.population.size()))
                continue;
            const float row = 12 + 12 * float(j);
            ScreenText(25, row, 1, kScreenText, std::to_string(sim.population[size_t(lane.creature)]->raceNumber));
            // Lane positions are clamped to 0 to 27 and drawn at two pixels each, so a runner's
            // front edge goes from 39 to 93 on the screen. Taking off the icon's width puts that
            // front edge, not the back, on the position.
            const float x = kScreenX + kRunnerStart + 2 * std::clamp(lane.x, 0.0f, 27.0f) - iconW;
            // A runner stalled past the limit is shown upside down. The negative scale draws
            // upward from the row line, so the icon height is not subtracted here.
            if (lane.stallCount > kSimStallLimit)
                DrawSpriteScaled(icon, x, kScreenY + row, 1, -1);
            else
                DrawSprite(icon, x, kScreenY + row - iconH);
        }
    }
    DrawReadouts();
}

void BiohackerGarage::DrawReadouts()
{
    if (sim.simState < kSimSettling)
        return;
    ScreenText(116, 9, 0, kScreenText, HeatReadout(sim));
    ScreenText(116, 21, 0, kScreenText, GenerationReadout(sim));
    ScreenText(116, 33, 0, sim.initialVariety == 0 ? kScreenDim : kScreenText, VarietyReadout(sim));
    ScreenText(116, 45, 0, kScreenText, TimeReadout(sim));
}

void BiohackerGarage::DrawDoor()
{
    float top = kDoorTop;
    // The door waits 90 frames, then rises a pixel every two frames. The full 88 pixels are eight
    // slats of 11, so it is up at frame 266 with its top at -80, the value used directly while
    // draining.
    if (state == kGarageOpen)
        top = kDoorTop - float(std::clamp((stateFrames - 90) / 2, 0, 88));
    else if (state == kGarageDraining)
        top = -80;
    for (int k = 0; k < kSlats; ++k) {
        float y0 = top + kSlatH * float(k);
        const float y1 = y0 + kSlatH;
        // Slats that have gone above the opening are skipped and one passing its edge is cut
        // there. With the top at 3, the first slat spans 3 to 14 and is drawn from 8 to 14.
        if (y1 <= kDoorTop)
            continue;
        y0 = std::max(y0, kDoorTop);
        FillRect(kDoorX, y0, kDoorW, y1 - y0, kDoorColour);
        FillRect(kDoorX, y1 - 1, kDoorW, 1, kDoorSeam);
    }
}

void BiohackerGarage::DrawVat()
{
    if (state == kGarageNeighbourOutside)
        return;
    // One pixel of liquid stands for 32 genes, less two pixels, or three while the vat bubbles. So
    // 640 genes give 18 pixels at rest and 17 when bubbling, and a small pool gives zero or less
    // and draws no liquid.
    const int u = vatTimer > 0 ? 3 : 2;
    const int v = sim.geneCount / 32 - u;
    FillRect(kVatX - 2, kVatY - 4, kVatWidth + 4, kVatBottom - kVatY + 6, kVatRim);
    FillRect(kVatX, kVatY - 2, kVatWidth, kVatBottom - kVatY + 2, kVatGlass);
    if (v > 0)
        FillRect(kVatX, kVatBottom - float(v), kVatWidth, float(v), kVatLiquid);
    // The three pictures change every three ticks and ride 6 pixels above the surface. The max
    // keeps them at the bottom of the vat when the level is negative.
    if (vatTimer > 0)
        DrawSprite(Garage(kBubbling + (vatTimer / 3) % 3), kVatX, kVatBottom - float(std::max(v, 0)) - 6);
    for (const VatBubble& b : sim.bubbles)
        FillRect(kVatX + float(b.x), kVatY + float(b.y), 1, 1, kBaseColours[b.base & 3]);
    // The drain's tap.
    FillRect(306, 87, 9, 3, kVatRim);
    FillRect(311, 85, 3, 2, kVatRim);
    // The pointer appears only when a vial could be poured, and bobs by one pixel every ten
    // frames.
    if (state == kGarageOpen && SimIdle() && HoldsItemOfType(kItemVial))
        DrawSprite(TextureIndex("DownHere"), 287, float(56 + (stateFrames / 10) % 2));
}

void BiohackerGarage::DrawRamSlotMarks()
{
    // The marks blink, ten frames on and ten off, and show only while the player holds a RAM stick
    // that the idle computer can still take.
    if (state != kGarageOpen || !SimIdle() || ramInstalled || !HoldsItemOfType(kItemRam) || stateFrames % 20 >= 10)
        return;
    const int mark = TextureIndex("PointerAttach");
    // One corner picture is mirrored through negative scales to frame the slot on all four
    // corners.
    DrawSpriteScaled(mark, 221, 80, 1, 1);
    DrawSpriteScaled(mark, 232, 80, -1, 1);
    DrawSpriteScaled(mark, 221, 92, 1, -1);
    DrawSpriteScaled(mark, 232, 92, -1, -1);
}

void BiohackerGarage::Draw()
{
    // The order is the layering: the door must follow the screen and computer to hide them while
    // shut, and the bush must follow the vat to cover it.
    DrawBackdrop();
    DrawDrainStream();
    DrawComputer();
    DrawScreen();
    DrawDoor();
    DrawVat();
    DrawSprite(Garage(kBush), float(bushX), 52);
    DrawRamSlotMarks();
    // Everything above is placed in screen pixels, while the trailer and the scene use world
    // units, so the camera transform wraps these two alone and is popped before the buttons.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(false, true);
}
