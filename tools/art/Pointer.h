#pragma once
// Shared by the interface sheet: the pointer shapes and the heart they use.
#include <vector>

#include "tools/art/Atlas.h"

std::vector<Sprite> PointerSprites();
Image HeartIcon(int size, Rgba c);
