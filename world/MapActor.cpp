/*
 * Gives objects on the island map their box, sprite drawing, save record and movement. WalkTo
 * turns a target into stepVector and stepsLeft; StepFree then spends those steps ignoring
 * obstacles and lands on walkTarget, while Step and StepToward go through MoveWithCollision, which
 * asks the World's grid. The centre field is the middle of the box, so drawing and hit tests work
 * from half the size. Save and Load share one field order in ByteStream, and Load bounds the
 * coordinates it reads.
 */
#include "world/MapActor.h"

#include "engine/ByteStream.h"
#include "engine/Draw.h"
#include "engine/Random.h"
#include "engine/Textures.h"
#include "scenes/SceneHost.h"
#include "world/SaveGame.h"
#include "world/SaveNumbers.h"
#include "world/World.h"

#include <cmath>

int MapActor::liveCount = 0;

namespace {
constexpr float kTinyDistance = 1.1920929e-7f;
constexpr uint32_t kDefaultMinimapColour = 0xFF8A8A8A;
// Facing is stored plus one in the low three bits, so -1 becomes 0 and 1 becomes 2; the flags sit
// above them. Facing 1, owned and alive is saved as 2 + 8 = 10.
constexpr int kFacingBits = 7;
constexpr int kOwnedFlag = 8;
constexpr int kDeadFlag = 16;
// Saves up to this version kept the two sprite indices in the record.
constexpr int kLastVersionWithSprites = 8;
// Far beyond any map; saved positions and steps are kept inside it so that walks
// measured from them stay countable.
constexpr float kMaxSavedCoordinate = 1.0e6f;

// A damaged save's float: not a number reads 0, anything larger the bound.
float SavedCoordinate(float v)
{
    // The not-a-number test comes first because fmin and fmax drop such an operand, which would
    // turn it into the upper bound.
    return std::isnan(v) ? 0.0f : std::fmax(-kMaxSavedCoordinate, std::fmin(v, kMaxSavedCoordinate));
}

b2Vec2 SavedVector(b2Vec2 v)
{
    return b2Vec2(SavedCoordinate(v.x), SavedCoordinate(v.y));
}
} // namespace

MapActor::MapActor(int kind) : kind(kind)
{
    liveCount += 1;
}

MapActor::~MapActor()
{
    liveCount -= 1;
}

// The left and top edges belong to the box, the right and bottom ones do not, so boxes side by
// side do not both claim a point: centre 16 with size 32 takes 0 but not 32.
bool MapActor::ContainsPoint(float x, float y)
{
    float halfW = size.x / 2, halfH = size.y / 2;
    return x >= centre.x - halfW && x < centre.x + halfW && y >= centre.y - halfH && y < centre.y + halfH;
}

bool MapActor::ContainsOnMap(float x, float y)
{
    return ContainsPoint(x, y);
}

void MapActor::Draw(float scale)
{
    DrawSpriteScaled(sprite, centre.x - size.x / 2, centre.y - size.y / 2, scale, scale);
}

void MapActor::DrawIcon()
{
    Draw(1.0f);
}

uint32_t MapActor::MinimapColour()
{
    return kDefaultMinimapColour;
}

void MapActor::Save()
{
    int flags = ((facing + 1) & kFacingBits) | (owned ? kOwnedFlag : 0) | (dead ? kDeadFlag : 0);
    ByteStream::WriteByte(uint8_t(flags));
    ByteStream::WriteInt8(SaturatedInt8(subKind));
    ByteStream::WriteInt8(SaturatedInt8(moveMask));
    ByteStream::WriteInt16(SaturatedInt16(amount));
    ByteStream::WriteInt(ageTimer);
    ByteStream::WriteInt(stepsLeft);
    ByteStream::WriteVec2(stepVector);
    ByteStream::WriteFloat(centre.x);
    ByteStream::WriteFloat(centre.y);
    ByteStream::WriteFloat(size.x);
    ByteStream::WriteFloat(size.y);
}

void MapActor::Load()
{
    int flags = ByteStream::ReadByte();
    facing = (flags & kFacingBits) - 1;
    owned = (flags & kOwnedFlag) != 0;
    dead = (flags & kDeadFlag) != 0;
    subKind = ByteStream::ReadInt8();
    moveMask = ByteStream::ReadInt8();
    // Skipping these two reads for an old record would shift the fields after them; newer records
    // leave both sprites as they were before loading.
    if (SaveVersion <= kLastVersionWithSprites) {
        sprite = ByteStream::ReadInt16();
        altSprite = ByteStream::ReadInt16();
    }
    amount = ByteStream::ReadInt16();
    ageTimer = ByteStream::ReadInt();
    stepsLeft = ByteStream::ReadInt();
    stepVector = SavedVector(ByteStream::ReadVec2());
    centre.x = SavedCoordinate(ByteStream::ReadFloat());
    centre.y = SavedCoordinate(ByteStream::ReadFloat());
    size.x = SavedCoordinate(ByteStream::ReadFloat());
    size.y = SavedCoordinate(ByteStream::ReadFloat());
}

int MapActor::WalkTo(float x, float y, float speed, float jitter)
{
    if (jitter != 0.0f) {
        x += RandomFloatRange(-jitter, jitter);
        y += RandomFloatRange(-jitter, jitter);
    }
    walkTarget = b2Vec2(x, y);
    b2Vec2 offset = walkTarget - centre;
    float length = offset.Length();
    b2Vec2 direction = offset;
    if (length < kTinyDistance)
        length = 0.0f;
    else
        direction = b2Vec2(offset.x / length, offset.y / length);
    stepVector = speed * direction;
    // Adding 0.9999 before truncating rounds a part step up: 10 units at speed 4 give 2.5, so 3
    // steps, while 8 units give 2. Speed must not be zero, as it divides.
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
        // The rounded-up count can overshoot, so the last step lands on the target itself: at
        // speed 4 over 10 units the third step would reach 12.
        centre = walkTarget;
        return true;
    }
    return false;
}

MapActor::MapActor(int kind, int sprite) : kind(kind), sprite(sprite)
{
    liveCount += 1;
    size = b2Vec2(float(SpriteWidth(sprite)), float(SpriteHeight(sprite)));
}

// A blocked step is spent too, and true also means that no steps were left.
bool MapActor::Step()
{
    if (stepsLeft < 1)
        return true;
    stepsLeft -= 1;
    return MoveWithCollision(stepVector.x, stepVector.y);
}

// The walk is aimed afresh at each call, so the target may move between calls; true also means it
// is already reached.
bool MapActor::StepToward(float x, float y, float speed)
{
    if (WalkTo(x, y, speed, 0.0f) < 1)
        return true;
    stepsLeft -= 1;
    return MoveWithCollision(stepVector.x, stepVector.y);
}

namespace {
// Within the bound the cast truncates toward zero, as std::trunc would.
int CellOf(float mapUnits)
{
    // Negated so that not-a-number fails the test too and gives -1 instead of reaching the cast.
    if (!(std::fabs(mapUnits) <= 1e8f))
        return -1;
    return int(mapUnits / kCellSize);
}
} // namespace

// The x axis moves first, then y from the new x: a diagonal step against a
// wall slides along it, and the order is fixed so that runs repeat.
bool MapActor::MoveWithCollision(float dx, float dy)
{
    World* world = World::instance;
    bool stuck = true;
    float halfW = size.x / 2, halfH = size.y / 2;
    // A step that stays within its column or row of cells crosses nothing: the
    // grid is asked only when the leading edge changes cell.
    if (dx != 0) {
        float x0 = dx > 0 ? centre.x + halfW : centre.x - halfW;
        int from = CellOf(x0), to = CellOf(x0 + dx);
        bool crosses = from != to;
        // Both corners of the leading edge must be free to cross; when the edge stays in its cell
        // these numbers go unused.
        int top = crosses ? CellOf(centre.y - halfH) : 0, bottom = crosses ? CellOf(centre.y + halfH) : 0;
        if (!crosses || (!world->IsBlocked(from, top, to, top, moveMask) &&
                         !world->IsBlocked(from, bottom, to, bottom, moveMask))) {
            centre.x += dx;
            facing = dx > 0 ? 1 : -1;
            stuck = false;
        }
    }
    if (dy != 0) {
        float y0 = dy > 0 ? centre.y + halfH : centre.y - halfH;
        int from = CellOf(y0), to = CellOf(y0 + dy);
        bool crosses = from != to;
        int left = crosses ? CellOf(centre.x - halfW) : 0, right = crosses ? CellOf(centre.x + halfW) : 0;
        if (!crosses || (!world->IsBlocked(left, from, left, to, moveMask) &&
                         !world->IsBlocked(right, from, right, to, moveMask))) {
            centre.y += dy;
            return false;
        }
    }
    // Reached when y did not move, so the answer rests on x; a step of zero on both axes reports
    // stuck.
    return stuck;
}

bool MapActor::PlaceOnCell(int cellX, int cellY)
{
    centre = CellCentre(cellX, cellY);
    return true;
}

bool MapActor::Overlaps(const MapActor& other, float margin) const
{
    // The margin widens only this box: two 32-wide boxes with centres 40 apart miss at margin 0
    // (16 + 16 = 32) and meet at margin 10 (26 + 16 = 42).
    float halfW = size.x / 2 + margin, halfH = size.y / 2 + margin;
    float otherW = other.size.x / 2, otherH = other.size.y / 2;
    return centre.x - halfW < other.centre.x + otherW && other.centre.x - otherW < centre.x + halfW &&
           centre.y - halfH < other.centre.y + otherH && other.centre.y - otherH < centre.y + halfH;
}

Cell* MapActor::CellUnder() const
{
    return World::instance->CellAtPoint(centre);
}

void MapActor::DrawBlinking(bool selected, bool alt)
{
    // Unselected, the second sprite shows for 30 frames out of 60, unless it is -1, which means
    // there is none.
    int shown = sprite;
    if (selected)
        shown = alt ? altSprite : sprite;
    else if (altSprite != -1 && gDrawFrame % 60 < 30)
        shown = altSprite;
    DrawSprite(shown, centre.x - size.x / 2, centre.y - size.y / 2);
}
