#pragma once
// Where name tags stand when several show at once. A tag keeps its place over
// its creature unless a tag placed before it lies there; it then moves up or
// down just clear of that one, so that no tag covers another's name, and it
// stays on the screen.
#include <vector>

struct TagBox {
    float left = 0, top = 0; // the white face's top left corner, virtual pixels
    float width = 0, height = 0;
};

// The box moved, if it must, as little as it takes to lie whole on the
// 320 x 180 virtual screen with its one-pixel edge.
TagBox KeepTagOnScreen(TagBox box);

// Whether the two tags' edged rectangles overlap.
bool TagsOverlap(const TagBox& a, const TagBox& b);

// Moves tags, in order, each to the place nearest its own where it overlaps no
// tag before it and lies on the screen; a tag with no such place keeps its own.
void SpreadTags(std::vector<TagBox>& tags);
