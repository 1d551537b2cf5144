#pragma once
// Small math helpers: rectangles, random points (which draw from the global
// generator exactly as stated), clamping, interpolation, envelopes, angles, integer
// helpers, price rounding and an animated value.
#include <box2d/b2_math.h>

// Left, top, width, height; y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
};

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Left and top edges inside, right and bottom outside; NaN is never inside.
bool PointInRect(float px, float py, const Rect& r, float margin);
bool PointInRectV(const b2Vec2& p, const Rect& r, float margin);
// Two steps: the first gives y, the second x.
b2Vec2 RandomPointInRect(const Rect& r, float margin);
// One step: the angle. y is negated (y grows downwards).
b2Vec2 RandomVector(float length);
// Two steps: the angle, then the length.
b2Vec2 RandomVectorUpTo(float maxLength);
// Two steps per try (y, then x) until strictly inside. A radius that is not above
// zero, or a zero generator state, can never succeed: (0, 0) at once, no steps.
b2Vec2 RandomPointInDisc(float radius);

float MinF(float a, float b);  // b when equal
float MaxF(float a, float b);
int MinI(int a, int b);
int MaxI(int a, int b);
int ClampI(int v, int lo, int hi);
float ClampF(float v, float lo, float hi);
// A number read from a file as an int: NaN gives 0, anything beyond the int range
// its nearest end (a plain cast of those is undefined).
int SaturatedInt(double v);
// Moves value toward target by step, snapping when within step.
float Approach(float value, float target, float step);
float Lerp(float a, float b, float t);
float Mix(float t, float lo, float hi);
// Both ends get an equal share of t.
int LerpInt(float t, int a, int b);
// Unclamped; an empty input range gives outLo.
float Remap(float x, float inLo, float inHi, float outLo, float outHi);
// Clamped into the interval spanned by outLo and outHi, in either order.
float RemapClamped(float x, float inLo, float inHi, float outLo, float outHi);
bool RangesOverlap(float a0, float a1, float b0, float b1);

// lo before t0 and after t3, hi from t1 to t2, linear ramps between.
float Envelope(int t, int t0, int t1, int t2, int t3, float lo, float hi);
// The same with quarter-sine ramps.
float SineEnvelope(int t, int t0, int t1, int t2, int t3, float lo, float hi);
float SineBump(int t, int t0, int t1, float lo, float hi);
float SineWave(float t, float lo, float hi);
float TriangleWave(float t, float lo, float hi);

float DegToRad(float deg);
float RadToDeg(float rad);
// Turns angle toward target by at most maxStep the short way round (radians).
float TurnToward(float angle, float target, float maxStep);
float WrapAdd(float value, float delta, float lo, float hi);
float WrapUnit(float value, float delta);
// Rounding toward minus infinity, for positive b.
int FloorDiv(int a, int b);
int FloorMod(int a, int b);
int Binomial(int n, int k);
// Directions 0..3: up, right, down, left.
int DirX(int dir);
int DirY(int dir);
// (left, top), (right, top), (right, bottom), (left, bottom).
void QuadFromRect(b2Vec2* quad, float left, float top, float right, float bottom);
b2Vec2 BezierPoint(const b2Vec2& from, const b2Vec2& to, float bendY, float bendX, float t);
// Rounds a price for display to a few significant figures (the game uses 2).
int RoundNice(int value, int digits);

// An animated float stepped once per simulation step. Curves: 1 ease in, 2 ease
// out, 3 ease in and out, 4 jump at the end, 5 overshoot and settle, else linear.
struct Tween {
    int curve = -1;  // -1: idle
    bool pingPong = false;
    float from = 0, to = 0;
    float nextTo = 0, nextRate = 0;
    float nextCurve = -1;  // -1: nothing queued
    float t = 0;
    float rate = 0;
    float value = 0;

    Tween() = default;
    void Start(float from, float to, float seconds, int curve, bool pingPong);
    void StartFromCurrent(float to, float seconds, int curve, bool pingPong);
    void Queue(float nextTo, float seconds, int curve);
    void Set(float value);
    void Step();
    bool IsActive() const;
    bool IsMoving() const;
    float Value() const;
};
