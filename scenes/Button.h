#pragma once
// Screen-space buttons, drop spots and the action keys every scene shares.
#include "engine/MathUtil.h"

#include <cstdint>
#include <string>

// Button::flags
constexpr int kButtonCustom = 0x1;    // drawn by the scene's DrawCustomButton
constexpr int kButtonLabel = 0x2;
constexpr int kButtonSprite = 0x4;
constexpr int kButtonHidden = 0x20;   // starts hidden
constexpr int kButtonLeftArrow = 0x40;
constexpr int kButtonRightArrow = 0x80;
constexpr int kButtonBigLabel = 0x200; // centred, in the developer bitmap font
constexpr int kButtonPressFrame = 0x800; // the sprite's next frame while pressed

// Button ids every scene shares; scenes use 2, 3 and 7 upwards.
constexpr int kButtonExit = 0;
constexpr int kButtonNextLine = 1;
constexpr int kButtonSleep = 2;
constexpr int kButtonStats = 4;
constexpr int kButtonRename = 5;
constexpr int kButtonPrize = 6;

struct Button {
    int id = -1;
    std::string label;
    float labelWidth = 0;
    int sprite = -1;
    int flags = 0;
    float x = 0, y = 0, w = 0, h = 0; // virtual pixels, margins included
    float labelX = 0, labelY = 0;
    int style = 2;
    float scale = 1.0f;
    int kind = 0; // row of kButtonThemes
    int bigLabelShift = 1;
    bool visible = true;
    bool enabled = true;
    int drawCount = 0;

    bool Contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    bool Usable() const { return id != -1 && visible && enabled; }
};

struct ButtonTheme {
    int kind;
    uint32_t frame;
    uint32_t frameHover;
    uint32_t text;
    uint32_t face;
};

constexpr int kButtonThemeCount = 6;
extern const ButtonTheme kButtonThemes[kButtonThemeCount];

// A drop zone in world units; the rectangle helpers take it as it is.
using Spot = Rect;

// Spot numbers every place shares.
constexpr int kSpotTrailer = 0;
constexpr int kSpotNpc = 1;
constexpr int kSpotTrough = 3;

struct ToolIcon {
    int toolIndex = 0;
    int sprite = -1;
    float x = 0, y = 0;
    bool shown = false;
};

// The five action keys (SPACE, E, R, F, RETURN) by index; false for any other index.
bool ActionKeyPressed(int action);
bool ActionKeyReleased(int action);
bool ActionKeyDown(int action);
