#pragma once
// A creature's coat: a small grid of layer numbers over its torso (0 base coat,
// 1 layer A, 2 layer B) from two gradient-noise fields, stripes, a ramp and a
// lower band. Bodies are built under a seeded generator, so the number and order
// of draws here is fixed: the same seed and pattern record always give the same coat.
#include <cstdint>

struct CoatPatternSpec;

// Fills width x height cells, row by row. Takes 2 + 2 * cw * ch random draws
// (cw = width / cell + 3, ch = height / cell + 3) whatever the pattern record asks for.
void GeneratePattern(const CoatPatternSpec& spec, int32_t* grid, int width, int height);

// One sample of a field whose lattice holds two floats per point, stride points a
// row; centred on 0.5, and 0 where the blend runs wild.
float GradientNoise(float x, float y, const float* lattice, int stride);
