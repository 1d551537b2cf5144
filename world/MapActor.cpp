#include "world/MapActor.h"

#include <cmath>

int MapActor::liveCount = 0;

namespace {
constexpr float kTinyDistance = 1.1920929e-7f;
constexpr uint32_t kDefaultMinimapColour = 0xFF8A8A8A;
} // namespace

MapActor::MapActor(int kind) : kind(kind)
{
    liveCount += 1;
}

MapActor::~MapActor()
{
    liveCount -= 1;
}

bool MapActor::ContainsPoint(float x, float y)
{
    float halfW = size.x / 2, halfH = size.y / 2;
    return x >= centre.x - halfW && x < centre.x + halfW && y >= centre.y - halfH && y < centre.y + halfH;
}

bool MapActor::ContainsOnMap(float x, float y)
{
    return ContainsPoint(x, y);
}

void MapActor::Draw(float scale) {}

void MapActor::DrawIcon()
{
    Draw(1.0f);
}

uint32_t MapActor::MinimapColour()
{
    return kDefaultMinimapColour;
}

void MapActor::Save() {}

void MapActor::Load() {}

int MapActor::WalkTo(float x, float y, float speed, float jitter)
{
    walkTarget = b2Vec2(x, y);
    b2Vec2 offset = walkTarget - centre;
    float length = offset.Length();
    b2Vec2 direction = offset;
    if (length < kTinyDistance)
        length = 0.0f;
    else
        direction = b2Vec2(offset.x / length, offset.y / length);
    stepVector = speed * direction;
    stepsLeft = int(std::trunc(double(length / speed) + 0.9999));
    return stepsLeft;
}

bool MapActor::StepFree()
{
    if (stepsLeft <= 0)
        return true;
    stepsLeft -= 1;
    centre += stepVector;
    facing = stepVector.x > 0 ? 1 : -1;
    if (stepsLeft == 0) {
        centre = walkTarget;
        return true;
    }
    return false;
}
