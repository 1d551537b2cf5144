/*
 * Paints a coat by scoring two competing layers in each grid cell. GeneratePattern first draws two
 * lattices of random directions, then samples them through GradientNoise and adds stripes to one
 * score and a ramp to the other. A band towards the bottom can force one of the layers to win.
 * CellLayer turns the two scores into the stored layer number.
 */
#include "creatures/CoatPattern.h"

#include "creatures/Phenotype.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"

#include <cmath>
#include <vector>

namespace {
constexpr float kThreshold = 0.5f;
// Far above the threshold, so a lifted layer wins its cell unless the other score is larger still.
constexpr float kBandLift = 10.0f;
constexpr float kNoiseLimit = 10.0f;
// The lattice reaches past the grid so every sample has its four corners.
constexpr int kLatticeMargin = 3;

float CornerDot(const float* lattice, int stride, int i, int j, float dx, float dy)
{
    const float* g = lattice + 2 * (j * stride + i);
    return g[0] * dx + g[1] * dy;
}

float NoiseLerp(float p, float q, float t)
{
    return (1 - t) * p + t * q;
}

// With 2 on and 3 off, positions 0 and 1 are striped and 2 to 4 are not. The period test comes
// first so that the remainder never divides by zero.
bool Stripe(int position, int on, int off)
{
    int period = on + off;
    return period >= 1 && position % period < on;
}

// Layer 2 must beat both the threshold and a winning layer 1, and a tie goes to layer 1. Scores of
// 0.7 and 0.6 give 1, while 0.7 and 0.8 give 2.
int CellLayer(float a, float b)
{
    int layer = a > kThreshold ? 1 : 0;
    float toBeat = layer == 1 ? MaxF(kThreshold, a) : kThreshold;
    return b > toBeat ? 2 : layer;
}
} // namespace

float GradientNoise(float x, float y, const float* lattice, int stride)
{
    // The cast equals rounding down only for values of 0 or more, so callers must not pass
    // negative coordinates. The lattice must also hold the points at ix + 1 and iy + 1.
    int ix = int(x), iy = int(y);
    float fx = x - float(ix), fy = y - float(iy);
    float d00 = CornerDot(lattice, stride, ix, iy, fx, fy);
    float d10 = CornerDot(lattice, stride, ix + 1, iy, fx - 1, fy);
    float d01 = CornerDot(lattice, stride, ix, iy + 1, fx, fy - 1);
    float d11 = CornerDot(lattice, stride, ix + 1, iy + 1, fx - 1, fy - 1);
    float r0 = NoiseLerp(d00, d10, fx);
    float r1 = NoiseLerp(d01, d11, fx);
    if (r0 < -kNoiseLimit || r0 > kNoiseLimit || r1 < -kNoiseLimit || r1 > kNoiseLimit)
        return 0;
    return NoiseLerp(r0, r1, fy) + 0.5f;
}

void GeneratePattern(const CoatPatternSpec& spec, int32_t* grid, int width, int height)
{
    width = MaxI(width, 0);
    height = MaxI(height, 0);
    const int cell = MaxI(spec.cellSize, 1);
    // For width 8 and cell size 4 this gives 5 points. An offset of 0.9 puts the last sample at
    // 2.65, which needs points 2 and 3.
    const int cw = width / cell + kLatticeMargin;
    const int ch = height / cell + kLatticeMargin;

    const float ox = RandomFloat();
    const float oy = RandomFloat();
    std::vector<float> latticeA(size_t(2) * cw * ch), latticeB(size_t(2) * cw * ch);
    for (int j = 0; j < ch; j++) {
        for (int i = 0; i < cw; i++) {
            size_t k = size_t(2) * (j * cw + i);
            float thetaA = RandomFloatRange(0, kTwoPi);
            // Sine and cosine of one angle give a direction of length 1, so no lattice point is
            // stronger than another.
            latticeA[k] = std::sin(thetaA);
            latticeA[k + 1] = std::cos(thetaA);
            float thetaB = RandomFloatRange(0, kTwoPi);
            latticeB[k] = std::sin(thetaB);
            latticeB[k + 1] = std::cos(thetaB);
        }
    }
    // Tested only after the draws, so a call without a grid moves the random generator on just as
    // far as one with a grid.
    if (!grid)
        return;

    for (int y = 0; y < height; y++) {
        // With a band edge of 0.75 and 8 rows, the lift applies to rows 6 and 7.
        const float lift = spec.bandEdge > float(y) / float(height) ? 0 : kBandLift;
        const float fy = float(y) / float(cell) + oy;
        const bool stripeRow = Stripe(y, spec.stripeOn, spec.stripeOff);
        for (int x = 0; x < width; x++) {
            const float fx = float(x) / float(cell) + ox;
            const bool stripeCol = Stripe(x, spec.stripeOn, spec.stripeOff);
            float a = float(stripeCol) * spec.stripeX - float(stripeRow) * spec.stripeY +
                      GradientNoise(fx, fy, latticeA.data(), cw) * spec.noiseA;
            float b = GradientNoise(fx, fy, latticeB.data(), cw) * spec.noiseB +
                      float(x) * spec.rampX / float(width);
            if (spec.bandInLayerB)
                b = MaxF(lift, b);
            else
                a = MaxF(lift, a);
            grid[y * width + x] = CellLayer(a, b);
        }
    }
}
