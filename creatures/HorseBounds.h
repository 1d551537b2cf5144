#pragma once
// The box a creature's drawn shapes cover, for fitting a picture of it into a
// frame: as it stands in its scene, or in the rest pose it is drawn in on maps.
#include <box2d/b2_collision.h>

class Horse;

// Scene units, from the limbs' stored poses (facing as it faces). False when
// nothing of it is drawn.
bool PosedBounds(const Horse& creature, b2AABB* box);
// Body units of the rest pose, facing right, before the scale and the origin
// Horse::DrawAt applies. False when nothing of it is drawn.
bool RestBounds(const Horse& creature, b2AABB* box);

// Where a box is drawn, and how much larger, so that it fits a frame.
struct BoxFit {
    float scale = 1;     // times the scale asked for; never above 1
    float dx = 0, dy = 0; // then moved by this, in frame units
};
// A box drawn as anchor + scale * (p - origin) fits inside the frame [lo, hi]:
// shrunk about the origin only as far as it must, then moved only as far as it
// must (centred where it is still larger).
BoxFit FitBox(const b2AABB& box, b2Vec2 origin, b2Vec2 anchor, float scale, b2Vec2 lo, b2Vec2 hi);
