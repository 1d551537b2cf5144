#pragma once
// A creature's body is a tree of limbs: each limb is one rigid body made of convex
// polygons and circles, joined to its parent by one joint. Lengths are world units
// (y grows downwards), limb angles degrees.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

// Limb::kind
constexpr int kLimbTorso = 0;
constexpr int kLimbLeg = 1;
constexpr int kLimbArm = 2;
constexpr int kLimbTail = 3;
constexpr int kLimbNeck = 4;
constexpr int kLimbHead = 7;
constexpr int kLimbJaw = 8;
constexpr int kLimbPupil = 9;
constexpr int kLimbExtra = 10;
constexpr int kLimbEar = 11;
constexpr int kLimbTongue = 12;
constexpr int kLimbEyebrow = 13;
constexpr int kLimbWornItem = 14;

// Limb::partKind values of special parts.
constexpr int kPartChainEnd = 15; // last link of a ball and chain
constexpr int kPartBalloon = 16;

// PartShape::kind (the fixture's contact class).
constexpr int kShapeStiltFoot = 2;
constexpr int kShapeHoof = 3;
constexpr int kShapeFoot = 4;
constexpr int kShapeDefault = 5;
constexpr int kShapeFloats = 7;
constexpr int kShapeSoft = 9;
constexpr int kShapeWheel = 10;
constexpr int kShapeLetterSlot = 11;
constexpr int kShapeEye = 13;

// PartShape::colourIndex values with a meaning of their own.
constexpr int kColourCoatGrid = 12;
constexpr int kColourClosedEye = 13;
constexpr int kColourUnderItem = 14;

// Limb::jointKind
constexpr int kLimbJointLimited = 0;
constexpr int kLimbJointFree = 1;
constexpr int kLimbJointSliding = 2;

// Limb::motorCommand
constexpr int kMotorNone = 0;
constexpr int kMotorOscillate = 1;
constexpr int kMotorToZero = 2;
constexpr int kMotorSpin = 3;
constexpr int kMotorSpeedRaw = 4;

// A body may not grow beyond this many limbs; room is reserved up front so limb
// pointers held by the builders stay valid while limbs are appended.
constexpr int kMaxLimbs = 1000;

struct LimbPose {
    float x = 0, y = 0;
    float angle = 0; // degrees
};

// One convex polygon or circle of a limb, in limb coordinates.
struct PartShape {
    b2PolygonShape polygon;       // radius 0.01 (the library's default)
    b2PolygonShape mirrorPolygon; // mirrored in x, made at the end of every build
    b2Vec2 circleCentre{0, 0};
    float radius = 0;        // a circle when above 0
    int32_t sprite = -1;     // texture drawn at a decal shape
    int32_t colourIndex = 0; // index into Horse::colours
    float density = 1.0f;    // 0: drawn only, no fixture
    float friction = 1.0f;   // halved by the physics
    int32_t kind = kShapeDefault;
    bool enabled = true; // false when the outline could not be made

    bool IsCircle() const { return radius > 0; }
};

struct Limb {
    int32_t index = 0;
    int32_t parent = -1;
    int32_t kind = 0;
    int32_t partKind = 0;
    int32_t letter = -1; // 0..3 on a chromosome model's letter limb
    bool solid = true;
    std::vector<PartShape> shapes;
    b2Body* body = nullptr;
    b2Joint* joint = nullptr;
    LimbPose pose;
    int32_t drawLayer = 0; // -1: drawn before all others
    LimbPose restPose;
    int32_t jointKind = kLimbJointLimited;
    float lowerLimit = 0, upperLimit = 0;
    float motorSpeed[2] = {0, 0};
    float motorTorque[2] = {0, 0};
    float breakForce = 0;
    bool free = false;
    int32_t signalRow = 0;
    int32_t reactRow[2] = {0, 0};
    int32_t reactColumn[2] = {0, 0};
    int32_t direction = 1;
    int32_t ticksSinceReversal = 0;
    int32_t motorCommand = kMotorNone;
    int32_t commandTicks = 0;
    float commandSpeed = 0;
    float partLength = 0;
    int32_t contactCooldown = 0;

    void StepMotor();
    void SetJoint(int jointKind, bool free, float lower, float upper, float speed0, float speed1,
                  float torque0, float torque1);
    // No limits, no motor.
    void MakeFree();

    // Shape builders. Coordinates are in the given frame (always BuildTransform)
    // and stored in limb coordinates. Polygon builders give points counter-
    // clockwise; an outline the physics refuses stays as a disabled shape.
    // The returned pointer is valid until the next shape is added.
    PartShape* AddShape(int colour, float density);
    PartShape* AddCircle(const b2Transform& frame, float x, float y, float radius, int colour,
                         float density);
    PartShape* AddRect(const b2Transform& frame, float x, float y, float w, float h, int colour,
                       float density);
    PartShape* AddTwoToneRect(const b2Transform& frame, float x, float y, float w, float h,
                              float split, bool splitAcross, int colourA, int colourB,
                              float density);
    PartShape* AddSlantedRect(const b2Transform& frame, float x, float y, float w, float h,
                              float split, float shear, int colour, float density);
    // Drawn only; null when nothing of the rect is left inside the clip rect.
    PartShape* AddClippedRect(const b2Transform& frame, float clipX, float clipY, float clipW,
                              float clipH, float x, float y, float w, float h, bool clip,
                              int colour);
    PartShape* AddTaper(const b2Transform& frame, float w, float h, float taper,
                        float straightHeight, int colour, float density);
    PartShape* AddTriangle(const b2Transform& frame, float x1, float y1, float x2, float y2,
                           float x3, float y3, int colour, float density);
    PartShape* AddBulge(const b2Transform& frame, b2Vec2 start, b2Vec2 end, float bulge, int colour,
                        float density, bool withCircles);
    void AddSerration(const b2Transform& frame, b2Vec2 start, b2Vec2 end, float step,
                      bool scalloped, int colour, float density);
    PartShape* AddDecal(const b2Transform& frame, float x, float y, float size, int sprite);

    // A polygon of points given in the frame; disabled when refused.
    PartShape* AddPolygon(const b2Transform& frame, const b2Vec2* points, int count, int colour,
                          float density);
};

// Every shape weighs at least 0.01: the density for a shape of the given area.
float FlooredDensity(float density, float area);

// The frame in which the builders place shapes and child limbs, and saved frames.
extern b2Transform BuildTransform;
extern std::vector<b2Transform> BuildTransformStack;
void ResetBuildTransform();
