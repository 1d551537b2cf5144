// The island weighs a body by its build times its drawn mass: strength, bite
// and litter follow that weight, so a light body with a build is as strong as
// a heavy one and has as few young.
#include "BodyTestPhenotype.h"

#include "creatures/Horse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

// The hand-written quadruped on a small torso: light, well under the weight
// of the smallest litter bracket on its own.
Phenotype LightBody(int build, int teethKind)
{
    Phenotype p = TestHorsePhenotype();
    p.torsoLength = 1.0f;
    p.torsoHeight = 0.4f;
    p.legJoint.x = 0.15f;
    p.legJoint.y = 0.4f;
    p.armJoint.x = 0.85f;
    p.armJoint.y = 0.4f;
    p.neckJoint.x = 1.0f;
    p.traitExtra = build;
    p.head.teethKind = teethKind;
    return p;
}

struct BuildCase {
    const char* name;
    int build;
    int teethKind; // 1 plant eater, 3 meat eater with big teeth
    float weightPerMass;
    // The fixture's genome hash picks 3 from the light bracket (2..5) and 2
    // from the middle one (1..2).
    int litter;
};

void PrintTo(const BuildCase& c, std::ostream* out)
{
    *out << c.name;
}

class IslandBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(IslandBuild, StrengthBiteAndLitterFollowTheBuiltWeight)
{
    const BuildCase c = GetParam();
    auto h = std::make_unique<Horse>();
    const Phenotype p = LightBody(c.build, c.teethKind);
    h->BuildBody(&p);
    // The fixture's own mass puts three times it in the middle bracket.
    ASSERT_GT(h->mass, 1.1f / 3);
    ASSERT_LT(h->mass, 1.6f / 3);
    EXPECT_EQ(h->traitExtra, c.build);

    const float weight = h->mass * c.weightPerMass;
    const bool predator = c.teethKind == 3;
    ASSERT_EQ(h->diet, predator ? 2 : 1);
    const float strength = predator ? (0.25f + 0.6f * weight) * 1.5f + 0.5f : 0.25f + 0.6f * weight;
    EXPECT_FLOAT_EQ(h->strength, strength);
    EXPECT_FLOAT_EQ(h->biteTrait, predator ? std::min(0.5f + 0.1f * weight, 1.0f) : 0.0f);
    EXPECT_EQ(h->litterSize, c.litter);
    EXPECT_EQ(h->fearTrait, predator ? 0.0f : 1.0f);
}

const BuildCase kBuildCases[] = {
    {"no_build_light", 0, 1, 1, 3},
    {"build_below_none_counts_as_none", -4, 1, 1, 3},
    {"build_2_middle_bracket", 2, 1, 3, 2},
    {"build_5_heavy", 5, 1, 6, 1},
    {"build_9_heavy_and_strong", 9, 1, 10, 1},
    {"meat_eater_no_build", 0, 3, 1, 3},
    // A meat eater in the middle bracket has one young, not one or two.
    {"meat_eater_build_2", 2, 3, 3, 1},
    {"meat_eater_build_5_bites_harder", 5, 3, 6, 1},
};

INSTANTIATE_TEST_SUITE_P(LightBodies, IslandBuild, ::testing::ValuesIn(kBuildCases),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

} // namespace
