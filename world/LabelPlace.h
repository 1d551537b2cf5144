#pragma once
// Where the island draws a building's label: centred over the building's roof,
// and, while the building or its label shows at all, moved only as far as it
// takes to lie whole inside the view.
#include <box2d/b2_math.h>

// A rectangle in map units.
struct MapRect {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The label box, in map units, around a title `textWidth` wide whose text
// starts at `at`: one unit of white on either side, 8 above the text's line and
// 1 below it.
MapRect LabelBox(float textWidth, b2Vec2 at);

// Where the title's text starts over a building drawn over `picture`: centred
// on `centreX`, its line 2 units over the picture's top, less `bob` (the bobbing
// label's lift this frame). When the picture or that label reaches into `view`
// the label is kept inside it, with room left for the highest lift, `bobRange`,
// so that a label held down by the view's top edge still bobs; a view narrower
// than the label keeps the label's left edge.
b2Vec2 BuildingLabelAt(float textWidth, float centreX, const MapRect& picture, float bob, float bobRange,
                       const MapRect& view);

// Whether any of `picture` lies inside `view` (touching an edge is not enough).
bool Overlaps(const MapRect& picture, const MapRect& view);
