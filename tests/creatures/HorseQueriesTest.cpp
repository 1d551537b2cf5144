/*
 * Asks a hand-built creature about its points, hit areas, fitness and state, mostly without
 * stepping the world. Reference points come from the root's pose, and they answer with or without
 * physics; head, mouth and hit tests are also checked against real bodies. SetState is the link
 * between a creature's condition and its looks: it recolours the eyes, adjusts flags such as
 * tiredness, and empties the cached mesh when a colour changes. Tests that write the state field
 * directly skip those side effects on purpose.
 */
#include "HandBuiltCreature.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/SpeechTable.h"
#include "engine/Draw.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CreatureQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = std::unique_ptr<b2World>(PhysCreateWorld(b2Vec2(0, 10)));
        parts = BuildStandingCreature(h);
        h.SetPosition(b2Vec2(5, 4)); // the root at (4, 3)
    }
    void TearDown() override { h.DestroyPhysics(); }

    std::unique_ptr<b2World> world;
    Horse h;
    HandBuiltParts parts;
};

TEST_F(CreatureQueries, ReferencePointsFollowTheRootAndTheFacing)
{
    EXPECT_EQ(h.GetTorsoBase(), b2Vec2(5, 4));
    EXPECT_EQ(h.GetTopPoint(), b2Vec2(5, 2.5f));
    // The top lies half a unit above the root at y 3; for a foal that becomes a quarter, so 3 -
    // 0.25 = 2.75.
    h.age = 0;
    EXPECT_EQ(h.GetTopPoint(), b2Vec2(5, 2.75f)) << "a foal's height counts half";
    h.facingLeft = true;
    EXPECT_EQ(h.GetTorsoBase(), b2Vec2(3, 4));
    // The pose's angle is in degrees. Facing left, the base lies at (-1, 1) from the root; a
    // quarter turn makes that (-1, -1), which gives (3, 2).
    h.limbs[0].pose.angle = 90;
    b2Vec2 turned = h.GetTorsoBase();
    EXPECT_NEAR(turned.x, 4 - 1, 1e-5f);
    EXPECT_NEAR(turned.y, 3 - 1, 1e-5f);
}

TEST_F(CreatureQueries, HeadAndMouthPoints)
{
    // Without physics: no head points; the fallback sits at the torso's front or rear.
    EXPECT_TRUE(h.GetHeadPoints(false).empty());
    ASSERT_EQ(h.GetHeadPoints(true).size(), 1u);
    // The fallback is the root at (4, 3) plus the torso length of 2.
    EXPECT_EQ(h.GetHeadPoints(true)[0], b2Vec2(6, 3));
    // The rest pose gives the mouth without physics.
    EXPECT_EQ(h.GetMouthPoint(), b2Vec2(2.6f, -0.1f));

    h.CreatePhysics(world.get());
    std::vector<b2Vec2> heads = h.GetHeadPoints(false);
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_NEAR(heads[0].x, 4 + 2 + 0.3f, 1e-5f);
    EXPECT_NEAR(heads[0].y, 3 - 0.5f, 1e-5f);
    b2Vec2 mouth = h.GetMouthPoint();
    EXPECT_NEAR(mouth.x, 6.6f, 1e-5f);
    EXPECT_NEAR(mouth.y, 2.9f, 1e-5f);
    int limb = -1;
    // The distance is measured from the mouth: 0.1 lies within the reach of 0.2, while 0.3 does
    // not. The limb reported is the one carrying the mouth.
    EXPECT_TRUE(h.MouthNear(mouth + b2Vec2(0.1f, 0), 0.2f, &limb));
    EXPECT_EQ(limb, parts.head);
    EXPECT_FALSE(h.MouthNear(mouth + b2Vec2(0.3f, 0), 0.2f, &limb));

    h.DestroyPhysics();
    // Renaming the limb's kind removes the head for the search while its shapes stay. Without
    // physics nothing is found and the result is the zero point.
    h.limbs[size_t(parts.head)].kind = kLimbTorso;
    EXPECT_EQ(h.GetMouthPoint(), b2Vec2(0, 0)) << "no head at all";
    h.CreatePhysics(world.get());
    EXPECT_EQ(h.GetMouthPoint(), b2Vec2(4 + 2, 3)) << "the torso's front without a head";
}

TEST_F(CreatureQueries, HitTestsSkipDrawnOnlyShapesAndClosedEyes)
{
    int limb = -1;
    EXPECT_TRUE(h.ContainsPoint(4.3f, 4.5f, &limb));
    EXPECT_EQ(limb, parts.rearLeg);
    EXPECT_TRUE(h.ContainsPoint(5.0f, 3.5f, &limb));
    EXPECT_EQ(limb, 0);
    // The limb output may be null when the caller wants just a yes or no.
    EXPECT_FALSE(h.ContainsPoint(4.6f, 4.5f, nullptr)) << "between the legs";
    // The eye (density 0) is not hit; the head under it is.
    EXPECT_TRUE(h.ContainsPoint(6.3f, 2.7f, &limb));
    EXPECT_EQ(limb, parts.head);
    // The head's main shape is painted as a closed eye. It is solid, yet the colour alone takes it
    // out of the hit test.
    h.limbs[size_t(parts.head)].shapes[0].colourIndex = kColourClosedEye;
    EXPECT_FALSE(h.ContainsPoint(6.3f, 2.7f, nullptr));

    // Rest frame, four probes an eighth of a unit around the point.
    EXPECT_TRUE(h.TouchesPoint(-0.1f, 0.5f));
    EXPECT_FALSE(h.TouchesPoint(-0.1f, 1.5f));
}

TEST_F(CreatureQueries, Predicates)
{
    struct Case {
        const char* what;
        int age, lifespan, state;
        bool hungry, tired;
        // The first flag waives the check on the state, the second the check on a foal's age;
        // neither is tried on hunger or tiredness.
        bool anyState, foalOk;
        bool fit;
    };
    const Case cases[] = {
        {"adult", 3, 20, kHorseNormal, false, false, false, false, true},
        {"foal", 0, 20, kHorseNormal, false, false, false, false, false},
        {"foal allowed", 0, 20, kHorseNormal, false, false, false, true, true},
        {"too old", 20, 20, kHorseNormal, false, false, false, false, false},
        {"hungry", 3, 20, kHorseNormal, true, false, false, false, false},
        {"tired", 3, 20, kHorseNormal, false, true, false, false, false},
        {"asleep", 3, 20, kHorseAsleep, false, false, false, false, false},
        {"asleep, any state", 3, 20, kHorseAsleep, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        h.age = c.age;
        h.lifespan = c.lifespan;
        h.state = c.state;
        h.hungry = c.hungry;
        h.tired = c.tired;
        EXPECT_EQ(h.IsFit(c.anyState, c.foalOk), c.fit) << c.what;
    }
    h.age = 20;
    // Reaching the lifespan already counts as too old, so the last fit age is lifespan - 1.
    EXPECT_TRUE(h.IsTooOld());

    // This trait and voice together refuse while the creature is in its normal state; drink or
    // another voice changes the answer.
    h.traits = kTraitSmart;
    h.voiceProfile = kVoiceGrumpy;
    h.state = kHorseNormal;
    EXPECT_FALSE(h.IsCooperative());
    h.state = kHorseDrunk;
    EXPECT_TRUE(h.IsCooperative());
    h.state = kHorseNormal;
    h.voiceProfile = kVoiceCheerful;
    EXPECT_TRUE(h.IsCooperative());

    h.mass = 1.0f;
    h.age = 3;
    EXPECT_EQ(h.WeightValue(), 375);
    h.age = 0;
    // A foal counts half, and the fraction is cut off: 375 / 2 = 187.5 becomes 187.
    EXPECT_EQ(h.WeightValue(), 187);

    EXPECT_FALSE(h.HasPureLocus216());
    h.genome.alleles[216] = 3;
    EXPECT_FALSE(h.HasPureLocus216());
    // The second copy of a locus is stored kLocusCount entries after the first, and both must hold
    // the value.
    h.genome.alleles[kLocusCount + 216] = 3;
    EXPECT_TRUE(h.HasPureLocus216());
}

TEST_F(CreatureQueries, StateChangesRecolourTheEyes)
{
    PartShape& eye = h.limbs[size_t(parts.head)].shapes[1];
    // A dummy rectangle fills the cache, so that an empty mesh afterwards proves it was cleared.
    h.restMesh.AddRect(0, 0, 1, 1, 0xFFFFFFFF);
    h.state = kHorseExcited;
    h.tired = true;
    h.SetState(kHorseAsleep);
    EXPECT_EQ(eye.colourIndex, kColourClosedEye);
    EXPECT_TRUE(h.restMesh.vertices.empty()) << "a colour changed";
    // Tiredness outlasts falling asleep and is cleared on the way back to normal.
    EXPECT_TRUE(h.tired);
    h.SetState(kHorseNormal);
    EXPECT_EQ(eye.colourIndex, 5);
    EXPECT_FALSE(h.tired) << "waking clears tiredness";

    h.drinks = 2;
    h.SetState(kHorseDrunk);
    EXPECT_EQ(h.drinks, 2);
    h.SetState(kHorseExcited);
    // The count of drinks survives the change to drunk but not the change to excited, so an old
    // count cannot carry over to the next bout.
    EXPECT_EQ(h.drinks, 0);
    EXPECT_EQ(eye.colourIndex, 6);

    h.hungry = h.tired = true;
    h.SetState(kHorseDead);
    EXPECT_EQ(eye.colourIndex, 7);
    EXPECT_FALSE(h.hungry);
    EXPECT_FALSE(h.tired);
    // Death is final for SetState as well as for MakeTired: neither changes a dead creature.
    h.SetState(kHorseNormal);
    EXPECT_EQ(h.state, kHorseDead) << "the dead stay dead";
    h.MakeTired();
    EXPECT_FALSE(h.tired);
}

TEST_F(CreatureQueries, TheSpecialGlowEmptiesTheCachedDrawing)
{
    h.restMesh.AddRect(0, 0, 1, 1, 0xFFFFFFFF);
    h.SetState(kHorseSpecial);
    EXPECT_EQ(h.colours[3], PackColour(162, 219, 48));
    EXPECT_TRUE(h.restMesh.vertices.empty());
    // Going back to normal is ignored, so code that ends another state cannot strip the special
    // one by accident.
    h.SetState(kHorseNormal);
    EXPECT_EQ(h.state, kHorseSpecial) << "special is kept";
}

TEST_F(CreatureQueries, MakeTiredCalmsTheExcited)
{
    // The state is written directly to start from excitement. Tiring the creature replaces hunger
    // by tiredness and ends the excitement in one call.
    h.state = kHorseExcited;
    h.hungry = true;
    h.MakeTired();
    EXPECT_TRUE(h.tired);
    EXPECT_FALSE(h.hungry);
    EXPECT_EQ(h.state, kHorseNormal);
}

} // namespace
