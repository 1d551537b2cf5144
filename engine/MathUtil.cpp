/*
 * Helpers for geometry, interpolation, angles and whole numbers, followed by Tween, a float
 * animated over time. The free functions keep no state here, but the random ones advance the
 * shared generator, so the number and order of their draws affect later results. A Tween is set
 * going by Start, advanced by Step and read through Value. Queue adds one follow-up segment, which
 * Step switches to when the running one ends.
 */
#include "engine/MathUtil.h"

#include "engine/Random.h"

#include <cmath>
#include <cstdint>

namespace {
// Beyond this the wrap of TurnToward would take too many turns to walk.
constexpr float kLargeTurn = 64.0f * kPi;
// Caps d in RoundNice at 10^9, so 10 * d and d * step stay well inside 64 bits.
constexpr int kMaxRoundDigits = 9;

b2Vec2 VectorAt(float angle, float length)
{
    return b2Vec2(std::cos(angle) * length, -std::sin(angle) * length);
}

// A quarter sine: fast at first, then flattening out. 0 gives 0, 0.5 about 0.71, and 1 gives 1.
float EaseSine(float f)
{
    return std::sin(f * kPi * 0.5f);
}
} // namespace

bool PointInRect(float px, float py, const Rect& r, float margin)
{
    // A positive margin grows the rectangle here, while in RandomPointInRect it shrinks it.
    return r.x - margin <= px && px < r.x + r.w + margin && r.y - margin <= py && py < r.y + r.h + margin;
}

bool PointInRectV(const b2Vec2& p, const Rect& r, float margin)
{
    return PointInRect(p.x, p.y, r, margin);
}

b2Vec2 RandomPointInRect(const Rect& r, float margin)
{
    // Separate statements fix the order of the two draws; as arguments of one call they could be
    // evaluated in either order.
    float u1 = RandomFloat();
    float u2 = RandomFloat();
    float top = r.y + margin;
    float left = r.x + margin;
    float y = top + u1 * ((r.y + r.h - margin) - top);
    float x = left + u2 * ((r.x + r.w - margin) - left);
    return b2Vec2(x, y);
}

b2Vec2 RandomVector(float length)
{
    return VectorAt(RandomFloat() * kTwoPi, length);
}

b2Vec2 RandomVectorUpTo(float maxLength)
{
    float angle = RandomFloat() * kTwoPi;
    float length = RandomFloat() * maxLength;
    return VectorAt(angle, length);
}

b2Vec2 RandomPointInDisc(float radius)
{
    // Written as a negated comparison so that a NaN radius is caught too.
    if (!(radius > 0) || !std::isfinite(radius) || GetRandomState() == 0)
        return b2Vec2(0, 0);
    for (;;) {
        float y = -radius + RandomFloat() * (2 * radius);
        float x = -radius + RandomFloat() * (2 * radius);
        // Points of the surrounding square are thrown away until one falls in the circle, which
        // spreads them evenly over its area. About 79 percent of tries succeed.
        if (x * x + y * y < radius * radius)
            return b2Vec2(x, y);
    }
}

float MinF(float a, float b) { return a < b ? a : b; }
float MaxF(float a, float b) { return a > b ? a : b; }
int MinI(int a, int b) { return a < b ? a : b; }
int MaxI(int a, int b) { return a > b ? a : b; }

int ClampI(int v, int lo, int hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

int SaturatedInt(double v)
{
    // NaN fails both comparisons below and would reach the cast, so it is handled first.
    if (std::isnan(v))
        return 0;
    if (v <= double(INT32_MIN))
        return INT32_MIN;
    if (v >= double(INT32_MAX))
        return INT32_MAX;
    return int(v);
}

float ClampF(float v, float lo, float hi)
{
    if (lo > v)
        return lo;
    return MinF(hi, v);
}

// From 0 toward 10 with step 3 the values are 3, 6, 9 and then 10: the last stretch is shorter
// than a step, so it snaps.
float Approach(float value, float target, float step)
{
    if (value > target + step)
        return value - step;
    if (target - step > value)
        return value + step;
    return target;
}

float Lerp(float a, float b, float t)
{
    // This form gives exactly b at t = 1; Mix uses the shorter form, which can be off by a
    // rounding error there.
    return (1 - t) * a + b * t;
}

float Mix(float t, float lo, float hi)
{
    return (hi - lo) * t + lo;
}

int LerpInt(float t, int a, int b)
{
    // Truncated toward zero and clamped to the span before converting back to int.
    int lo = MinI(a, b), hi = MaxI(a, b);
    // With a above b the share is mirrored, so t = 0 still gives a and t = 1 gives b.
    float share = a < b ? t : 1 - t;
    // Both ends count, so 1 to 6 spans 6 values: t = 0.5 gives offset 3 and the result 4. The
    // 64-bit difference cannot overflow for ends that are far apart.
    float offset = float(int64_t(hi) - lo + 1) * share;
    // The negated test sends NaN to lo as well, before it could reach the integer cast.
    if (!(offset >= 1))
        return lo;
    if (offset >= float(int64_t(hi) - lo))
        return hi;
    return int(int64_t(lo) + int64_t(offset));
}

float Remap(float x, float inLo, float inHi, float outLo, float outHi)
{
    if (inHi == inLo)
        return outLo;
    return (x - inLo) * (outHi - outLo) / (inHi - inLo) + outLo;
}

float RemapClamped(float x, float inLo, float inHi, float outLo, float outHi)
{
    float v = Remap(x, inLo, inHi, outLo, outHi);
    return ClampF(v, MinF(outLo, outHi), MaxF(outLo, outHi));
}

bool RangesOverlap(float a0, float a1, float b0, float b1)
{
    return a1 >= b0 && a0 <= b1;
}

float Envelope(int t, int t0, int t1, int t2, int t3, float lo, float hi)
{
    if (t < t0 || t > t3)
        return lo;
    // Reaching this division means t0 <= t < t1, so the divisor is above zero. The falling ramp is
    // covered likewise, and equal points simply give no ramp.
    if (t < t1)
        return float(t - t0) / float(t1 - t0) * (hi - lo) + lo;
    if (t <= t2)
        return hi;
    return (1 - float(t - t2) / float(t3 - t2)) * (hi - lo) + lo;
}

float SineEnvelope(int t, int t0, int t1, int t2, int t3, float lo, float hi)
{
    if (t < t0 || t > t3)
        return lo;
    if (t < t1)
        return EaseSine(float(t - t0) / float(t1 - t0)) * (hi - lo) + lo;
    if (t <= t2)
        return hi;
    return EaseSine(1 - float(t - t2) / float(t3 - t2)) * (hi - lo) + lo;
}

// Starts at lo, reaches hi halfway and returns to lo. Nothing is clamped: t must stay within
// t0..t1, and the two must differ.
float SineBump(int t, int t0, int t1, float lo, float hi)
{
    return std::sin(float(t - t0) / float(t1 - t0) * kPi) * (hi - lo) + lo;
}

// One period per unit of t: halfway at 0, hi at 0.25, lo at 0.75.
float SineWave(float t, float lo, float hi)
{
    return (std::sin(2 * t * kPi) + 1) * 0.5f * (hi - lo) + lo;
}

// The peak hi is at t = 0.5. t is not wrapped, so it is expected in 0..1.
float TriangleWave(float t, float lo, float hi)
{
    if (t < 0.5f)
        return 2 * t * (hi - lo) + lo;
    return (2 - 2 * t) * (hi - lo) + lo;
}

float DegToRad(float deg)
{
    return deg * kPi / 180;
}

float RadToDeg(float rad)
{
    return rad * 180 / kPi;
}

float TurnToward(float angle, float target, float maxStep)
{
    float d = target - angle;
    // An infinite or NaN difference would never come into range.
    if (!std::isfinite(d))
        return angle;
    if (std::fabs(d) > kLargeTurn)
        d = std::fmod(d, kTwoPi);
    // From 3.0 to -3.0 the difference is -6, which wraps to about 0.28. With maxStep 0.1 the
    // result is 3.1, going on through pi instead of back through zero.
    while (d > kPi)
        d -= kTwoPi;
    while (d < -kPi)
        d += kTwoPi;
    if (d < -maxStep)
        return angle - maxStep;
    if (d > maxStep)
        return angle + maxStep;
    return target;
}

// Wraps at most once, so delta must not exceed the length of the range. In 0..360, 350 plus 20
// gives 10.
float WrapAdd(float value, float delta, float lo, float hi)
{
    float v = value + delta;
    if (v >= hi)
        v -= hi - lo;
    if (v < lo)
        v += hi - lo;
    return v;
}

float WrapUnit(float value, float delta)
{
    float v = value + delta;
    if (v >= 1)
        v -= 1;
    if (v < 0)
        v += 1;
    return v;
}

int FloorDiv(int a, int b)
{
    if (a >= 0)
        return a / b;
    // Plain division rounds toward zero. Here -5 by 4 becomes (-5 - 4 + 1) / 4 = -2, and the
    // 64-bit sum cannot overflow near the lowest int.
    return int((int64_t(a) - b + 1) / b);
}

int FloorMod(int a, int b)
{
    if (a >= 0)
        return a % b;
    // For -5 and 4 this is 4 - 0 - 1 = 3. Adding 1 before negating keeps the lowest int from
    // overflowing.
    return b - (-(a + 1)) % b - 1;
}

int Binomial(int n, int k)
{
    int r = 1;
    int last = MinI(k, n - k);
    // After pass i, r is the binomial of n and i, so the division leaves no remainder: for 5 and 2
    // it goes 5, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= last; i++)
        r = (n - i + 1) * r / i;
    return r;
}

int DirX(int dir)
{
    switch (dir) {
    case 1: return 1;
    case 3: return -1;
    default: return 0;
    }
}

int DirY(int dir)
{
    switch (dir) {
    case 0: return -1;
    case 2: return 1;
    default: return 0;
    }
}

void QuadFromRect(b2Vec2* quad, float left, float top, float right, float bottom)
{
    quad[0] = b2Vec2(left, top);
    quad[1] = b2Vec2(right, top);
    quad[2] = b2Vec2(right, bottom);
    quad[3] = b2Vec2(left, bottom);
}

b2Vec2 BezierPoint(const b2Vec2& from, const b2Vec2& to, float bendY, float bendX, float t)
{
    // c1 lies straight above or below from, and c2 level with to, so the curve leaves vertically
    // and arrives horizontally.
    b2Vec2 c1(from.x, from.y + (to.y - from.y) * bendY);
    b2Vec2 c2(to.x + (from.x - to.x) * bendX, to.y);
    float s = 1 - t;
    float w0 = s * s * s;
    float w1 = 3 * s * s * t;
    float w2 = 3 * s * t * t;
    float w3 = t * t * t;
    return b2Vec2(w0 * from.x + w1 * c1.x + w2 * c2.x + w3 * to.x,
                  w0 * from.y + w1 * c1.y + w2 * c2.y + w3 * to.y);
}

int RoundNice(int value, int digits)
{
    // 64-bit throughout so that neither the magnitude nor the step products overflow.
    int64_t m = value < 0 ? -int64_t(value) : int64_t(value);
    int64_t sign = value < 0 ? -1 : 1;
    if (m < 100)
        return value;
    int64_t d = 10;
    for (int i = 2; i <= digits && i <= kMaxRoundDigits; i++)
        d *= 10;
    int64_t step;
    // With 2 digits d is 100: 256 uses step 10 and gives 260, while 12345 reaches step 1000 and
    // gives 12000.
    if (digits >= 2 && m < 10 * d) {
        step = 10;
    } else {
        step = 100;
        while (d * step <= m)
            step *= 10;
    }
    int64_t half = m + step / 2;
    int64_t rounded = sign * (half - half % step);
    // Rounding up can pass the int range: 2147483647 with 9 digits becomes 2147483650 and is cut
    // back.
    if (rounded > INT32_MAX)
        return INT32_MAX;
    if (rounded < INT32_MIN)
        return INT32_MIN;
    return int(rounded);
}

void Tween::Start(float startValue, float target, float seconds, int newCurve, bool bounce)
{
    from = startValue;
    to = target;
    curve = newCurve;
    pingPong = bounce;
    value = startValue;
    t = 0;
    // Start drops a queued segment, so Queue has to be called after it.
    nextCurve = -1;
    // The share covered per step at 60 steps a second: 0.5 seconds gives 1/30. Very short times
    // finish in a single step.
    rate = seconds < 0.001f ? 1 : 1 / (seconds * 60);
}

void Tween::StartFromCurrent(float target, float seconds, int newCurve, bool bounce)
{
    Start(value, target, seconds, newCurve, bounce);
}

void Tween::Queue(float target, float seconds, int newCurve)
{
    nextTo = target;
    nextCurve = float(newCurve);
    nextRate = seconds < 0.016667f ? 1 : 1 / (seconds * 60);
}

void Tween::Set(float newValue)
{
    value = newValue;
    curve = -1;
}

void Tween::Step()
{
    if (curve == -1)
        return;
    t += rate;
    if (t >= 1) {
        if (pingPong) {
            float swap = from;
            from = to;
            to = swap;
            // Subtracting 1 instead of setting 0 carries the overshoot into the next leg, so the
            // timing does not drift.
            t -= 1;
        } else if (nextCurve == -1) {
            t = 1;
        } else {
            // nextCurve stays set, so when the follow-up ends this branch runs again with from
            // equal to to, and the value rests at nextTo.
            from = to;
            to = nextTo;
            curve = int(nextCurve);
            rate = nextRate;
            t -= 1;
        }
    }
    float e;
    switch (curve) {
    case 1:
        e = t * t;
        break;
    case 2:
        e = 1 - (1 - t) * (1 - t);
        break;
    case 3:
        e = (1 - std::cos(t * kPi)) * 0.5f;
        break;
    case 4:
        e = t < 0.9999f ? 0 : 1;
        break;
    case 5:
        // Eases up to 1.09 over the first 70 percent, then back to 1; both halves give 1.09 at t =
        // 0.7.
        if (t < 0.7f)
            e = (1 - std::cos(t / 0.7f * kPi)) * 0.5f * 1.09f;
        else
            e = 1 + (1 - std::cos((1 - t) / 0.3f * kPi)) * 0.5f * 0.09f;
        break;
    default:
        e = t;
        break;
    }
    value = from + (to - from) * e;
}

bool Tween::IsActive() const
{
    // Stays true after the target is reached, until Set makes the tween idle; IsMoving compares
    // the value with the target instead.
    return curve != -1;
}

bool Tween::IsMoving() const
{
    return std::fabs(to - value) > 0;
}

float Tween::Value() const
{
    return value;
}
