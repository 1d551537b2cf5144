/*
 * Supplies the phenotype that body tests start from and then alter one gene at a time.
 * TestHorsePhenotype assembles it from joints made by TestJoint and parts made by TestPart, and
 * returns it by value, so a test can change its copy freely. The tests rely on these exact
 * numbers, so changing one here shifts their expected values.
 */
#pragma once
// A plain four-legged creature written by hand, for body-building tests that
// must not depend on the gene data.
#include "creatures/Phenotype.h"

inline JointSpec TestJoint(int partKind, float x, float y, float angle)
{
    JointSpec j{};
    j.enabled = 1;
    j.x = x;
    j.y = y;
    j.angle = angle;
    j.partScale = 1;
    j.partKind = partKind;
    j.lowerLimit = -30;
    j.upperLimit = 30;
    j.swingRange = 180;
    return j;
}

inline PartSpec TestPart(float width, float length, int colour, int endKind)
{
    PartSpec ps{};
    ps.shapeKind = 1;
    ps.width = width;
    ps.length = length;
    ps.colour = colour;
    ps.stripeColour = colour;
    ps.motorTorque[0] = ps.motorTorque[1] = 10;
    ps.motorSpeed[0] = ps.motorSpeed[1] = 2;
    // Derived from endKind, so an end kind of 0 leaves the part without an end.
    ps.end.present = endKind != 0;
    ps.end.endKind = endKind;
    return ps;
}

inline Phenotype TestHorsePhenotype()
{
    Phenotype p{};
    p.torsoLength = 2.0f;
    p.torsoHeight = 0.8f;
    p.coatGridWidth = 6;
    p.coatGridHeight = 2;
    p.coatPattern.bandEdge = 2; // never reached: a plain coat
    p.coatPattern.stripeOn = p.coatPattern.stripeOff = 1;
    p.legPairs = 1;
    // Positions are measured from the torso's top corner: y = 0.8 is its lower edge, and the
    // neck's x = 2.0 its far end.
    p.legJoint = TestJoint(kPartLeg, 0.3f, 0.8f, 0);
    p.armJoint = TestJoint(kPartLeg, 1.7f, 0.8f, 0);
    p.tailJoint = TestJoint(kPartTail, 0, 0.2f, 45);
    p.neckJoint = TestJoint(kPartNeck, 2.0f, 0, -135);
    p.neckJoint.lowerLimit = -10;
    p.neckJoint.upperLimit = 10;
    p.legPart = TestPart(0.2f, 1.2f, 0, kEndFoot);
    p.armPart = TestPart(0.2f, 1.2f, 0, kEndHand);
    p.tailPart = TestPart(0.15f, 0.8f, 1, kEndNothing);
    p.tailPart.variant = 2;
    p.neckPart = TestPart(0.35f, 0.9f, 0, kEndHead);
    // Opposite to the neck joint's -135, so the two angles add up to 0.
    p.neckPart.end.angle = 135;
    p.legFoot.present = 1;
    p.legFoot.width = 0.25f;
    p.legFoot.length = 0.3f;
    p.legFoot.height = 0.12f;
    p.legFoot.flush = 1;
    p.legFoot.colour = 4;

    HeadSpec& h = p.head;
    h.length = 0.9f;
    h.height = 0.45f;
    h.colour = 0;
    h.faceColour = 0;
    h.eyeX = 0.3f;
    h.eyeY = 0.1f;
    h.eyeSize = 0.12f;
    h.eyeRadius = 0.05f;
    h.headKind108 = 1; // round eyes
    h.jawLength = 0.3f;
    h.jawDepth = 0.1f;
    h.mouthLevel = 0.6f;
    h.teethKind = 1;
    h.headKind119 = 2; // pointed ears
    h.headKind118 = 1;
    h.headParam122 = 0.15f;
    h.headParam123 = 0.25f;
    h.headParam124 = 0.5f;

    for (int i = 0; i < kBodyColourCount; ++i)
        p.colours[i] = 0xFF000000u | uint32_t(0x102030 * (i + 1));
    // Must follow the loop, which also writes colour 0. Red sits in the lowest byte: D6 is 214, 92
    // is 146, 2C is 44.
    p.colours[0] = 0xFF2C92D6; // the bay (214, 146, 44)
    p.staminaMax = 3;
    p.lifespan = 20;
    p.genomeHash = 123456789;
    return p;
}
