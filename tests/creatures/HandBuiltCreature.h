#pragma once
// Creatures put together limb by limb, with known sizes, for tests of the
// physics, queries and behaviour that must not depend on the gene data.
#include "creatures/Horse.h"
#include "creatures/Phys.h"

// Rest poses, mirrored outlines and extents, as the body build leaves them.
inline void FinishHandBuiltBody(Horse& h, float lowestY, float highestY)
{
    for (Limb& limb : h.limbs) {
        limb.restPose = limb.pose;
        for (PartShape& shape : limb.shapes) {
            shape.mirrorPolygon = shape.polygon;
            PhysMirrorShapeX(&shape.mirrorPolygon);
        }
    }
    h.bodyMaxY = lowestY;
    h.bodyMinY = highestY;
}

struct HandBuiltParts {
    int torso = 0;
    int rearLeg = -1;
    int frontLeg = -1;
    int head = -1;
    int jaw = -1;
};

// A 2 x 1 torso (its origin the rear top corner), two legs of length 1 under
// it at x 0.3 and 1.7, and a head on the front top corner with an eye and a jaw.
// Legs: limited joints of -30..30 degrees, each reversing at its own ends.
inline HandBuiltParts BuildStandingCreature(Horse& h)
{
    ResetBuildTransform();
    h.limbs.reserve(kMaxLimbs);
    HandBuiltParts parts;
    Limb* torso = h.AddLimb(kLimbTorso, -1, nullptr, 0, 0, 0, 0, 0);
    torso->AddRect(BuildTransform, 0, 0, 2, 1, 0, 1.0f);
    h.torsoLength = 2;
    h.torsoHalfLength = 1;
    h.torsoHeight = 1;

    for (float x : {0.3f, 1.7f}) {
        Limb* leg = h.AddLimb(kLimbLeg, 0, nullptr, 1, x, 1, 0, 0);
        leg->AddRect(BuildTransform, -0.1f, 0, 0.2f, 1, 1, 1.0f);
        leg->SetJoint(kLimbJointLimited, false, -30, 30, 2, 2, 40, 40);
        leg->reactRow[0] = leg->reactRow[1] = 1;
        leg->reactColumn[0] = 1;
        leg->reactColumn[1] = 2;
        (x < 1 ? parts.rearLeg : parts.frontLeg) = leg->index;
    }

    Limb* head = h.AddLimb(kLimbHead, 0, nullptr, 0, 2, 0, 0, 0);
    head->AddRect(BuildTransform, 0, -0.5f, 0.6f, 0.5f, 2, 1.0f);
    PartShape* eye = head->AddCircle(BuildTransform, 0.3f, -0.3f, 0.08f, 5, 0.0f);
    eye->kind = kShapeEye;
    head->SetJoint(kLimbJointLimited, false, -15, 15, 0.5f, 0.5f, 10, 10);
    parts.head = head->index;
    h.eyeRadius = 0.08f;
    h.mouthOffset = b2Vec2(0.6f, -0.1f);
    h.headPointOffset = b2Vec2(0.3f, -0.5f);
    h.hasHead = true;

    Limb* jaw = h.AddLimb(kLimbJaw, head->index, nullptr, 0, 2.3f, 0.05f, 0, 0);
    jaw->AddRect(BuildTransform, -0.2f, -0.05f, 0.4f, 0.1f, 2, 1.0f);
    jaw->SetJoint(kLimbJointSliding, false, -0.05f, 0.05f, 0, 0, 1, 1);
    parts.jaw = jaw->index;

    h.diet = 1;
    h.totalArea = 3;
    h.staminaMax = h.stamina = 10;
    h.lifespan = 20;
    h.age = 3;
    FinishHandBuiltBody(h, 2.0f, -0.5f);
    return parts;
}
