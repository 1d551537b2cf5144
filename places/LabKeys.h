#pragma once
// Keys the developer lab reads beyond the letters.
#include "engine/Input.h"

constexpr int kKeyTab = 9;
constexpr int kKeyEscape = 27;
constexpr int kKeyMinus = '-';
constexpr int kKeyEquals = '=';
constexpr int kKeyDelete = 127;

inline bool ShiftHeld()
{
    return Input::scanDown[SDL_SCANCODE_LSHIFT] || Input::scanDown[SDL_SCANCODE_RSHIFT];
}
