/*
 * Checks GeneratePattern, which fills a grid with 0, 1 for layer A or 2 for layer B, and
 * GradientNoise, which it uses for its noise. Simple specs are compared with formulas for the cell
 * values, and noisy ones with lattices rebuilt from the same random draws. The tests also pin the
 * number and order of those draws, because a change there would alter every noisy coat grown from
 * a given seed.
 */
#include "creatures/CoatPattern.h"

#include "creatures/Phenotype.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
using Grid = std::vector<int32_t>;

// Every weight off and the band out of reach.
CoatPatternSpec PlainSpec()
{
    CoatPatternSpec spec{};
    // The band covers rows whose y / height reaches this edge; that fraction stays below 1, so 2
    // switches the band off.
    spec.bandEdge = 2;
    spec.stripeOn = 1;
    spec.stripeOff = 1;
    spec.cellSize = 1;
    return spec;
}

// Reseeds on each call, so a grid depends on the arguments alone and not on earlier tests. Cells
// start at -1, which is no layer's value, so a cell left unwritten shows up in a comparison.
Grid Generate(const CoatPatternSpec& spec, int width, int height, uint64_t seed = 12345)
{
    SetRandomSeed(seed);
    Grid grid(size_t(width) * height, -1);
    GeneratePattern(spec, grid.data(), width, height);
    return grid;
}

// Gives the state reached after a known number of raw draws from a seed. It reseeds the shared
// generator and leaves it after the last draw.
uint64_t StateAfterDraws(uint64_t seed, int draws)
{
    SetRandomSeed(seed);
    for (int i = 0; i < draws; i++)
        NextRandom();
    return GetRandomState();
}

class CoatPatternTest : public testing::Test {
protected:
    // The generator is global; putting back a default one keeps the seeds used here from reaching
    // other tests.
    void TearDown() override { gRng = Rng(); }
};
} // namespace

TEST_F(CoatPatternTest, FixedGridsOfTheSimpleSpecs)
{
    const int w = 10, h = 4;
    // Grids are stored row by row, so cell (x, y) is at y * w + x. The expected value is given as
    // a function of the cell, which keeps each case to one line.
    auto each = [&](const Grid& grid, auto expected) {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
                EXPECT_EQ(grid[y * w + x], expected(x, y)) << x << "," << y;
    };
    each(Generate(PlainSpec(), w, h), [](int, int) { return 0; });

    CoatPatternSpec band = PlainSpec();
    // With the edge at 0, y / 4 >= 0 holds for each row and the band fills the grid. It writes 1
    // in layer A, or 2 once it is moved to layer B.
    band.bandEdge = 0;
    each(Generate(band, w, h), [](int, int) { return 1; });
    band.bandInLayerB = 1;
    each(Generate(band, w, h), [](int, int) { return 2; });

    CoatPatternSpec lowerHalf = PlainSpec();
    lowerHalf.bandEdge = 0.5f;                      // rows 2 and 3: y / 4 >= 0.5
    each(Generate(lowerHalf, w, h), [](int, int y) { return y >= 2 ? 1 : 0; });

    CoatPatternSpec stripesX = PlainSpec();
    stripesX.stripeX = 1;
    each(Generate(stripesX, w, h), [](int x, int) { return x % 2 == 0 ? 1 : 0; });

    CoatPatternSpec stripesY = PlainSpec();
    stripesY.stripeY = 1;
    each(Generate(stripesY, w, h), [](int, int) { return 0; });

    CoatPatternSpec wideStripes = PlainSpec();
    wideStripes.stripeX = 1;
    wideStripes.stripeOn = 2;
    wideStripes.stripeOff = 3;                      // columns 0, 1, 5, 6
    each(Generate(wideStripes, w, h), [](int x, int) { return x % 5 < 2 ? 1 : 0; });

    CoatPatternSpec ramp = PlainSpec();
    // A layer has to exceed 0.5, not just reach it: column 5 gives exactly 0.5 and stays 0.
    ramp.rampX = 1;                                 // x / 10 > 0.5: columns 6 to 9
    each(Generate(ramp, w, h), [](int x, int) { return x >= 6 ? 2 : 0; });

    // Layer B must beat a winning layer A: stripes give a = 1, the ramp b = x / 10.
    CoatPatternSpec both = ramp;
    // On even columns the stripe's 1 holds until column 6, where b = 0.9, and loses at column 8
    // with 1.2. On odd columns there is no stripe, so b needs only to pass 0.5: column 3 gives
    // 0.45 and stays 0, column 5 gives 0.75 and becomes 2.
    both.stripeX = 1;
    both.rampX = 1.5f;                              // b = 0.15 x: beats 1 from x = 7
    each(Generate(both, w, h), [](int x, int) {
        if (x % 2 == 0)
            return x >= 7 ? 2 : 1;
        return x >= 4 ? 2 : 0;
    });
}

TEST_F(CoatPatternTest, DrawCountIsFixedBySizeAndCell)
{
    struct Case { int width, height, cellSize, draws; };
    // Two draws for the offset, then two for each lattice point, with width / cell + 3 by height /
    // cell + 3 points in whole-number division. For 10 x 4 with cell 3 that is 6 x 4 points, so 2
    // + 2 * 24 = 50 draws.
    const Case cases[] = {
        {0, 4, 1, 2 + 2 * 3 * 7},                   // 44: nothing written, all drawn
        {10, 4, 1, 2 + 2 * 13 * 7},
        {10, 4, 0, 2 + 2 * 13 * 7},                 // cell 0 works as 1
        {10, 4, -3, 2 + 2 * 13 * 7},
        {10, 4, 3, 2 + 2 * 6 * 4},
        {0, 0, 1, 2 + 2 * 3 * 3},
    };
    for (const Case& c : cases) {
        CoatPatternSpec spec = PlainSpec();
        spec.cellSize = c.cellSize;
        spec.noiseA = 1;
        spec.noiseB = 1;
        Grid grid = Generate(spec, c.width, c.height, 777);
        EXPECT_EQ(GetRandomState(), StateAfterDraws(777, c.draws)) << c.width << "x" << c.height << " cell " << c.cellSize;
    }
    EXPECT_EQ(Generate(PlainSpec(), 0, 4), Grid{});
}

TEST_F(CoatPatternTest, CellSizeBelowOneMatchesOne)
{
    CoatPatternSpec one = PlainSpec();
    // Both noise weights are on because the cell size shapes only the noise; a plain spec would
    // give equal grids whatever the size.
    one.noiseA = 1.3f;
    one.noiseB = 1.1f;
    CoatPatternSpec zero = one;
    zero.cellSize = 0;
    EXPECT_EQ(Generate(one, 12, 8), Generate(zero, 12, 8));
}

TEST_F(CoatPatternTest, SameSeedSameCoatAndWeightsDoNotChangeTheDraws)
{
    CoatPatternSpec spec = PlainSpec();
    spec.noiseA = 1.2f;
    spec.noiseB = 0.9f;
    spec.cellSize = 3;
    Grid first = Generate(spec, 16, 12);
    // Kept for the last check: switching off a noise weight must change the coat but still use up
    // the same draws, so whatever is drawn next from the generator is not affected.
    uint64_t stateAfter = GetRandomState();
    EXPECT_EQ(Generate(spec, 16, 12), first);
    EXPECT_NE(Generate(spec, 16, 12, 54321), first);

    CoatPatternSpec other = spec;
    other.noiseA = 0;
    EXPECT_NE(Generate(other, 16, 12), first);
    EXPECT_EQ(GetRandomState(), stateAfter);
}

TEST_F(CoatPatternTest, NoiseFieldsComeFromInterleavedRowMajorDraws)
{
    // Rebuild the two lattices from the draw order: ox, oy, then per lattice point
    // (rows outer) an angle for A and one for B.
    const int w = 6, h = 5, cell = 2;
    // For this grid 6 / 2 + 3 = 6 by 5 / 2 + 3 = 5, so 30 points.
    const int cw = w / cell + 3, ch = h / cell + 3;
    SetRandomSeed(2024);
    float ox = RandomFloat();
    float oy = RandomFloat();
    std::vector<float> a, b;
    for (int k = 0; k < cw * ch; k++) {
        // The angle for A is drawn before the one for B at each point; swapping them, or filling
        // one lattice first, would give different fields from the same seed. A point is stored as
        // sine then cosine.
        float thetaA = RandomFloatRange(0, 6.2831855f);
        a.insert(a.end(), {std::sin(thetaA), std::cos(thetaA)});
        float thetaB = RandomFloatRange(0, 6.2831855f);
        b.insert(b.end(), {std::sin(thetaB), std::cos(thetaB)});
    }

    CoatPatternSpec onlyA = PlainSpec();
    onlyA.noiseA = 1;
    onlyA.cellSize = cell;
    CoatPatternSpec onlyB = onlyA;
    onlyB.noiseA = 0;
    onlyB.noiseB = 1;
    // Both calls use the seed of the lattices above. With one weight at 1 and the rest off, a cell
    // is set exactly where that layer's noise exceeds 0.5.
    Grid gridA = Generate(onlyA, w, h, 2024);
    Grid gridB = Generate(onlyB, w, h, 2024);
    int layerACells = 0, layerBCells = 0;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            float fx = float(x) / float(cell) + ox, fy = float(y) / float(cell) + oy;
            int expectA = GradientNoise(fx, fy, a.data(), cw) > 0.5f ? 1 : 0;
            int expectB = GradientNoise(fx, fy, b.data(), cw) > 0.5f ? 2 : 0;
            EXPECT_EQ(gridA[y * w + x], expectA) << x << "," << y;
            EXPECT_EQ(gridB[y * w + x], expectB) << x << "," << y;
            layerACells += expectA;
            // Layer B cells hold 2, so halving turns the sum into a count of cells.
            layerBCells += expectB / 2;
        }
    }
    // The seed gives a real mix, so the comparison above means something.
    EXPECT_GT(layerACells, 0);
    EXPECT_LT(layerACells, w * h);
    EXPECT_GT(layerBCells, 0);
    EXPECT_LT(layerBCells, w * h);
}

// Calls the noise function on a hand-made 2 x 2 lattice, with no random draws, so the expected
// values can be worked out on paper.
TEST(GradientNoise, DotsOfTheFourCornersBlendedLinearly)
{
    // g(0,0) = (1,0), g(1,0) = (0,1), g(0,1) = (0,-1), g(1,1) = (-1,0); stride 2.
    const float lattice[] = {1, 0, 0, 1, 0, -1, -1, 0};
    // At (0.5, 0.25): d00 0.5, d10 0.25, d01 0.75, d11 0.5; r0 0.375, r1 0.625;
    // 0.75 * 0.375 + 0.25 * 0.625 + 0.5.
    EXPECT_EQ(GradientNoise(0.5f, 0.25f, lattice, 2), 0.9375f);
    // At a lattice point the offset to its own corner is zero and the other corners have no
    // weight, which leaves just the 0.5 added at the end.
    EXPECT_EQ(GradientNoise(0, 0, lattice, 2), 0.5f);
    // Each corner's vector is used with its own offset: at (0.5, 0) only row 0 counts.
    EXPECT_EQ(GradientNoise(0.5f, 0, lattice, 2), 0.5f * 0.5f + 0.5f * 0 + 0.5f);

    // A blend outside -10..10 gives 0.
    const float wild[] = {100, 0, 0, 0, 0, 0, 0, 0};
    // The one non-zero corner gives 100 * 0.5 = 50, blended to 25 along x and 12.5 along y, which
    // is beyond 10.
    EXPECT_EQ(GradientNoise(0.5f, 0.5f, wild, 2), 0);
}
