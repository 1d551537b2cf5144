#pragma once
// A labelled board standing in for scenery that has no drawing of its own yet.
#include <string>
#include <vector>

#include "tools/art/Atlas.h"

struct BoardSpec
{
    const char* name;
    int frames;
    int w, h;
    float hotFracX, hotFracY;
    uint32_t rgb;
    const char* label;
};

void AddBoards(std::vector<Sprite>& out, std::initializer_list<BoardSpec> specs);
