// The six joint records: where each part sits on the torso, how it turns and
// which gait signals it reads and writes.
#include "creatures/Expression.h"

namespace express {
namespace {
// Takes five consecutive loci. The calls start at 219 for the leg, 224 for the arm, 229 for the
// tail and 234 for the neck, so the blocks touch, and shifting one start makes two joints share
// loci.
void ReadSignals(const Expression& e, JointSpec& joint, int firstLocus)
{
    joint.signalRow = e.I(firstLocus);
    joint.reactRow[0] = e.I(firstLocus + 1);
    joint.reactColumn[0] = e.I(firstLocus + 2);
    joint.reactRow[1] = e.I(firstLocus + 3);
    joint.reactColumn[1] = e.I(firstLocus + 4);
}

void ScaleLimits(JointSpec& joint, float scale)
{
    joint.lowerLimit *= scale;
    joint.upperLimit *= scale;
}
} // namespace

void ExpressTailJoint(Expression& e)
{
    Phenotype& p = *e.p;
    JointSpec& joint = p.tailJoint;
    joint.partKind = e.I(21);
    joint.enabled = 1;
    joint.partScale = 1;
    joint.x = 0;
    joint.y = e.tailHalf;
    joint.angle = e.G(26);
    joint.jointKind = e.I(27);
    joint.noLimit = e.I(28) == 0;
    joint.swingRange = 180;
    if (joint.jointKind != kJointFree) {
        joint.lowerLimit = -e.G(30);
        joint.upperLimit = e.G(30);
    }
    // Keeps angle plus lower limit at 15 degrees or more, and higher still for a hump above 0.1.
    // With no hump, an angle of 40 and G(30) = 60, the limit rises from -60 to 15 - 40 = -25.
    if (joint.jointKind == kJointLimited)
        joint.lowerLimit = MaxF(joint.lowerLimit, MaxF(15, p.humpSize * 30 / 0.2f) - joint.angle);
    // Locus 201 also sets bandEdge in ExpressCoatPattern, so tail height and band edge follow the
    // same gene. A share of 1 or more falls back to two thirds of H.
    if (e.i9 == 0) {
        float share = e.G(201);
        joint.y = e.H * (share < 1 ? share : 0.6667f);
    } else if (e.I(32) != 0 && p.humpSize == 0) {
        joint.y = e.H - e.tailHalf;
        joint.jointKind = kJointLimited;
        joint.angle = 90;
        joint.lowerLimit = MaxF(joint.lowerLimit, -45);
    }
    ReadSignals(e, joint, 229);
}

void ExpressLegJoint(Expression& e)
{
    Phenotype& p = *e.p;
    JointSpec& joint = p.legJoint;
    joint.enabled = 1;
    joint.partScale = 1;
    joint.partKind = e.I(34);
    // lo(13) is 3 only when both copies are 3, and then a fixed 0.2 replaces G(13).
    joint.x = p.legPart.width * 0.5f + e.G(12) + (e.lo(13) != 3 ? e.G(13) : 0.2f);
    if (p.legPart.variant == 4 && joint.partKind == kPartLeg)
        joint.x += p.legPart.length * 0.25f;
    joint.y = e.H;
    joint.angle = e.G(11);
    ReadSignals(e, joint, 219);
    joint.jointKind = e.I(41);
    joint.breakForce = e.G(20);
    joint.noLimit = e.I(49) != 0;
    joint.swingRange = 180;
    if (joint.jointKind == kJointSliding) {
        joint.lowerLimit = e.G(42);
        joint.upperLimit = 0;
        joint.angle += e.G(43);
    } else if (joint.jointKind != kJointFree) {
        if (e.I(44) == 1) {
            joint.lowerLimit = 0;
            joint.upperLimit = 180;
        } else {
            // G(43) is the centre and G(42) the half range: 10 and 30 give -20 to 40. The arm
            // mirrors this around -G(62).
            joint.lowerLimit = e.G(43) - e.G(42);
            joint.upperLimit = e.G(43) + e.G(42);
        }
    }
    p.legPairs = e.I(46);
    // A neck can serve as a leg only while legPairs is at most 1.
    if (joint.partKind == kPartNeck && p.legPairs > 1)
        joint.partKind = kPartLeg;
    if (e.I(239) == 1)
        p.signalAnd[2] = p.signalAnd[3] = 1;
}

void ExpressArmJoint(Expression& e)
{
    Phenotype& p = *e.p;
    JointSpec& joint = p.armJoint;
    joint.enabled = 1;
    joint.partScale = e.G(65);
    joint.partKind = e.I(53);
    joint.breakForce = e.G(20);
    joint.noLimit = e.I(49) != 0;
    ReadSignals(e, joint, 224);
    joint.jointKind = e.I(60);
    // Not the mirror of the leg joint: lo(13) = 3 moves the leg in by 0.2 but
    // moves the arm not at all.
    joint.x = e.L - e.G(12) - (e.lo(13) == 3 ? 0 : e.G(13)) - p.armPart.width * 0.5f;
    if (p.legPart.variant == 4 && joint.partKind == kPartLeg)
        joint.x -= p.legPart.length * 0.25f;
    joint.y = e.H;
    joint.angle = -e.G(11) - e.G(63);
    joint.swingRange = 180;
    if (joint.jointKind == kJointSliding) {
        joint.lowerLimit = e.G(61);
        joint.upperLimit = 0;
        joint.angle += e.G(62);
    } else if (joint.jointKind != kJointFree) {
        joint.lowerLimit = -e.G(62) - e.G(61);
        joint.upperLimit = e.G(61) - e.G(62);
    }
}

void ExpressExtraJoints(Expression& e)
{
    Phenotype& p = *e.p;
    JointSpec& a = p.extraJointA;
    JointSpec& b = p.extraJointB;
    // Copies the whole arm record, including limits, signals and break force, so ExpressArmJoint
    // must have run. ExpressArmsOnTallTorso comes later, and its changes do not reach these
    // copies.
    a = p.armJoint;
    a.partKind = e.I(68);
    a.enabled = e.I(68) != 0;
    a.x = e.Upright() ? e.L - p.cornerCut : e.L;
    a.y = ClampF(e.G(69) * e.H + e.upY, e.upY + p.cornerCut, e.H);
    a.angle = e.G(70) - 90;
    // b is copied before mode 2 switches a off, so b keeps its own enabled flag. Mode 1 leaves
    // both on the same side 30 degrees apart, and mode 3 keeps a alone; otherwise b goes to the
    // upX side with its angle mirrored.
    b = a;
    int mode = e.I(71);
    if (mode == 3) {
        b.enabled = 0;
    } else if (mode == 1) {
        b.angle += 30;
        b.y += 0.03125f;
    } else {
        if (mode == 2)
            a.enabled = 0;
        b.angle = -b.angle;
        b.x = e.Upright() ? e.upX - p.cornerCut : e.upX;
    }
    if (p.tailPart.shapeKind != 0 && e.I(32) == 0 && e.i10 == 0)
        a.enabled = b.enabled = 0;
}

void ExpressArmsOnTallTorso(Expression& e)
{
    Phenotype& p = *e.p;
    if (p.armJoint.partKind == kPartLeg && e.L < e.H) {
        p.armJoint.jointKind = p.legJoint.jointKind;
        p.armJoint.lowerLimit = p.legJoint.lowerLimit;
        p.armJoint.upperLimit = p.legJoint.upperLimit;
    }
}

void ExpressNeckJoint(Expression& e)
{
    Phenotype& p = *e.p;
    JointSpec& joint = p.neckJoint;
    joint.enabled = 1;
    joint.partScale = 1;
    joint.angle = -90 - e.G(77) - e.G(78);
    joint.partKind = e.I(72);
    joint.x = e.L - p.cornerCut;
    joint.y = e.upY;
    float g83 = e.G(83);
    float d = 0;
    if (joint.partKind == kPartNeck) {
        if (e.I(73) == 2) {
            d = 0.125f;
        } else {
            d = p.neckPart.width * 0.5f;
            if (g83 > 0)
                p.neckPart.length += d;
        }
    }
    // The joint moves in by d on both axes: half a neck's width for a neck part, or 0.125 when
    // I(73) is 2.
    joint.x -= d;
    joint.y += d;
    if (!e.Upright()) {
        if (g83 <= 0) {
            float v = e.G(82);
            if (e.L < e.H)
                v *= 0.666f;
            if (v > 0) {
                joint.x = e.L - d;
                joint.y = MaxF(Lerp(d + e.upY, e.H - d, v), e.upY + p.cornerCut + d);
                if (p.extraJointA.enabled)
                    p.extraJointA.y = MaxF(joint.y + d, p.extraJointA.y);
                joint.angle = MaxF(joint.angle + 15, -150);
            }
        } else if (e.I(73) == 2) {
            float s = p.head.headParam138 >= p.head.height ? p.head.headParam138 : 0;
            joint.x = Lerp(e.upX, e.L - p.cornerCut - p.head.length - s, g83);
            joint.y = 0;
        } else {
            joint.x = Lerp(d + e.upX, e.L - p.cornerCut - d, g83);
        }
    }
    ReadSignals(e, joint, 234);
    joint.jointKind = e.I(79);
    joint.noLimit = e.I(84) == 0;
    // A free neck stays free only when the lower code of locus 189 is exactly 2; otherwise it
    // becomes limited and gets a range below.
    bool staysFree = joint.jointKind == kJointFree && e.lo(189) == 2;
    if (!staysFree) {
        if (joint.jointKind == kJointFree)
            joint.jointKind = kJointLimited;
        if (joint.jointKind == kJointSliding) {
            joint.lowerLimit = e.G(80);
            joint.upperLimit = 0;
            joint.angle += e.G(81);
        } else {
            joint.lowerLimit = e.G(81) - e.G(80);
            joint.upperLimit = e.G(81) + e.G(80);
        }
    }
    joint.neckFlag = 1;
    if (e.i9 == 0 && e.i10 == 0) {
        // Overwrites the x and y chosen above. The share here is 1 - g83, so a larger g83 puts the
        // neck nearer to upY.
        if (g83 > 0) {
            joint.angle += 60;
            joint.x = e.L - d;
            joint.y = MaxF(Lerp(d + e.upY, e.H - d, 1 - g83), e.upY + p.cornerCut + d);
        }
        // A neck moved to the front face hands the front limbs the extra
        // attachment's part; this holds whether or not the neck moved.
        if (p.extraJointA.partKind != 0) {
            p.extraJointA.enabled = p.extraJointB.enabled = 0;
            p.armJoint.partKind = p.extraJointA.partKind;
            // The extra joint's angle was set to G(70) - 90, so adding 90 gives the arm plain
            // G(70).
            p.armJoint.angle = p.extraJointA.angle + 90;
        }
    }
    // Has to come after the last change to joint.angle, since it negates the final value: -120
    // here gives 120.
    p.neckPart.end.angle = -joint.angle;
}

void ExpressSplayedLimbs(Expression& e)
{
    // Runs after the joint steps because it replaces their angles outright, dropping what G(43),
    // G(62) and G(63) added. With G(11) = 10 the limbs get 30 and -30.
    if (e.I(44) == 2) {
        e.p->legJoint.angle = 3 * e.G(11);
        e.p->armJoint.angle = -3 * e.G(11);
    }
}

void ExpressJointLimitScale(Expression& e)
{
    float scale = e.G(218);
    // The negated test also turns away NaN, and a zero would collapse each range to a point. The
    // limits must be final by now, since they are multiplied in place.
    if (!(scale > 0))
        return;
    Phenotype& p = *e.p;
    for (JointSpec* joint : {&p.legJoint, &p.armJoint, &p.extraJointA, &p.extraJointB, &p.neckJoint, &p.tailJoint})
        ScaleLimits(*joint, scale);
}

} // namespace express
