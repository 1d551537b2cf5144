// Torso, the four part records and the feet.
#include "creatures/Expression.h"

namespace express {

// Sets the area Ar and the ratio R, then solves for sides with L * H = Ar and L / H = R: area 4
// and ratio 4 give 4 by 1. It must run before the tail and neck, which read Ar, big and small.
void ExpressTorso(Expression& e)
{
    Phenotype& p = *e.p;
    e.S = 1 + e.G(3) + e.G(4);
    e.Ar = 2 * e.G(0) * e.S * e.G(5) * e.G(6) * e.G(7);
    e.R = e.G(1) * e.G(2) * e.G(6) / e.G(5);
    e.i9 = e.I(9);
    e.i10 = e.I(10);
    float L = 0, H = 0;
    // With both flags set, a block with the torso's proportions turned on end is added at the
    // front. For a 4 by 1 torso it is 0.25 long and 1 high.
    if (e.i9 != 0 && e.i10 != 0) {
        L = std::sqrt(e.R * e.Ar);
        H = e.Ar / L;
        p.upperHeight = H;
        p.upperLength = H / e.R;
        e.upX = L - H / e.R;
        e.upY = -H;
    } else {
        // Inverting the ratio stands the torso upright: 4 becomes 0.25, so the 4 by 1 body is now
        // 1 by 4. The new R is also what the coat grid's height is computed from.
        if (e.i9 == 0 && e.i10 != 0)
            e.R = 1 / e.R;
        else if (e.i9 == 0 && e.i10 == 0)
            e.R = e.G(83) == 0 ? 1.5f / e.R : 0.8f * e.R;
        L = std::sqrt(e.R * e.Ar);
        H = e.Ar / L;
    }
    e.L = p.torsoLength = L;
    e.H = p.torsoHeight = H;
    e.big = MaxF(L, H);
    e.small = MinF(L, H);

    p.bellySize = e.G(14);
    p.bellyKind = e.I(15);
    p.crestKind = e.lo(17) == 3 ? 2 : e.I(16);
    p.crestSize = e.G(17);
    p.crestAltColour = e.hi(17) == 3;
    p.humpSize = e.G(18);
    if (p.humpSize < 0.125f)
        p.humpSize = 0;
    float cutShare = e.hi(6) == 3 ? 0.25f : 0.0f;
    // The cut may not take more length than the upper block leaves free.
    p.cornerCut = MinF(L - p.upperLength, cutShare * e.small);
    p.coatGridWidth = MinI(TruncInt(std::sqrt(e.G(1) * e.G(0)) * 12), kMaxCoatGridSide);
    // Dividing by the ratio keeps cells roughly square: 12 columns at ratio 4 give 3 rows. There
    // is always at least one row.
    p.coatGridHeight = MinI(MaxI(1, TruncInt(p.coatGridWidth / e.R + 0.5f)), kMaxCoatGridSide);
}

void ExpressTailPart(Expression& e)
{
    PartSpec& tail = e.p->tailPart;
    tail.shapeKind = e.I(22);
    float base = e.G(23);
    tail.width = e.G(25) * base;
    tail.length = e.G(24) * base;
    tail.end.present = 0;
    tail.variant = e.I(31);
    e.tailHalf = 0;
    // Variant 5 is turned into variant 1 with square pieces. This has to happen before the pieces
    // are counted below, so that it gets segments too.
    if (tail.variant == 5) {
        tail.length = tail.width;
        tail.variant = 1;
        e.tailHalf = tail.width * 0.5f;
    } else if (tail.variant == 1) {
        e.tailHalf = tail.width * 0.5f;
    }
    tail.motorTorque[0] = tail.motorTorque[1] = 10 * e.Ar;
    tail.motorSpeed[0] = tail.motorSpeed[1] = e.G(29);
    int pieces = e.I(33);
    if (tail.variant == 1 && pieces > 1) {
        // The first piece is the tail limb itself, so one fewer is stored. A long tail is divided,
        // so length 0.6 in 3 pieces gives 0.2 each. One no longer than twice its width keeps its
        // length per piece and so grows with the count.
        tail.segments = pieces - 1;
        if (tail.length > 2 * tail.width)
            tail.length = tail.length / pieces;
    }
}

void ExpressLegPart(Expression& e)
{
    PartSpec& leg = e.p->legPart;
    int form = e.I(35);
    leg.shapeKind = form != 0 ? 1 : 0;
    leg.length = e.G(36) * (1 + e.G(37) + e.G(38));
    leg.width = e.G(39) * 0.16f;
    // Form 2 is a square leg, and the later tests give it half the torque, no bend and no knee.
    if (form == 2)
        leg.width = leg.length = 2 * (e.G(39) * 0.16f);
    leg.end.endKind = kEndFoot;
    leg.end.present = e.I(40) != 0;
    leg.end.jointedFoot = e.G(214) == 2 && (e.G(87) > 0 || e.G(90) > 0);
    leg.motorTorque[1] = e.G(39) * e.G(8) * 100;
    if (form == 2)
        leg.motorTorque[1] *= 0.5f;
    leg.motorTorque[0] = 0.6f * leg.motorTorque[1];
    leg.motorSpeed[0] = leg.motorSpeed[1] = 5 * e.G(19);
    leg.bend = form == 2 ? 0 : e.G(47);
    if (e.I(50) == 1 && form != 2) {
        leg.kneeLower = e.G(51);
        leg.kneeUpper = e.G(52);
    }
    // Makes the leg itself the wheel. When there is a foot and gene 91 is set, ExpressLegFoot
    // makes the foot the wheel instead.
    if (e.I(45) != 0 && (leg.end.present == 0 || e.I(91) == 0))
        leg.variant = 4;
    if (e.G(48) > 0) {
        // A width given directly keeps the leg's area: length 1 and width 0.16 become 0.5 and
        // 0.32. The floor of 0.05 keeps a tiny value from stretching the leg enormously.
        float w = MaxF(e.G(48), 0.05f);
        leg.length = leg.length * leg.width / w;
        leg.width = w;
        leg.motorTorque[1] = e.G(8) * 100 * w / 0.2f;
    }
}

void ExpressArmPart(Expression& e)
{
    PartSpec& arm = e.p->armPart;
    int form = e.I(54);
    arm.shapeKind = form != 0 ? 1 : 0;
    arm.length = e.G(55) * (1 + e.G(37) + e.G(38));
    arm.width = e.G(58) * 0.16f;
    if (form == 2)
        arm.length *= 0.5f;
    arm.end.endKind = kEndHand;
    arm.end.jointedFoot = 0;
    arm.end.present = e.I(59) != 0;
    arm.motorTorque[1] = e.G(58) * e.G(8) * 100;
    if (form == 2)
        arm.motorTorque[1] *= 0.5f;
    arm.motorTorque[0] = 0.6f * arm.motorTorque[1];
    arm.motorSpeed[0] = arm.motorSpeed[1] = 5 * e.G(19);
    arm.bend = form == 2 ? 0 : e.G(64);
    if (e.I(66) == 1 && form != 2) {
        // A single gene sets both limits, so unlike a leg's knee the elbow range is symmetrical.
        arm.kneeUpper = e.G(67);
        arm.kneeLower = -e.G(67);
    }
}

// Needs the leg's final width, so ExpressLegPart has to run first.
void ExpressLegFoot(Expression& e)
{
    Phenotype& p = *e.p;
    FootSpec& foot = p.legFoot;
    foot.present = e.I(86) > 0;
    foot.kind = 0;
    float toe = e.G(87);
    foot.width = toe + p.legPart.width + (toe > 0 ? e.G(88) : 0);
    foot.height = e.G(89);
    p.footExtent = e.G(90);
    float extent = e.G(90);
    if (e.I(126) == 3 && e.I(196) == 0) {
        foot.whiteTip = 1;
        extent = MinF(extent, 0.5f);
    }
    foot.flush = 1;
    // The sole is longer than the top by extent times height: extent 1, height 0.25 and width 0.3
    // give 0.55. The cap on a white-tipped foot shortens only this length, and footExtent keeps
    // the full gene.
    foot.length = extent * foot.height + foot.width;
    if (e.I(45) != 0 && e.I(91) != 0)
        foot.kind = 4;
    foot.reversed = e.I(92) != 0;
}

// Reads the arm's width and the leg foot's direction, so ExpressArmPart and ExpressLegFoot must
// both come first.
void ExpressArmFoot(Expression& e)
{
    Phenotype& p = *e.p;
    FootSpec& hand = p.armFoot;
    hand.present = e.I(93) > 0;
    hand.reversed = 0;
    hand.kind = 0;
    hand.width = e.G(94) + p.armPart.width;
    hand.height = e.G(95);
    hand.length = hand.width * 1.5f;
    hand.step = e.G(96);
    hand.stepScale = 0.5f;
    // BuildFoot puts the low point of a stepped foot at this share of its length. 0.5 is the
    // middle, while 1.5 and -0.5 lie half a length beyond either end, on the side chosen by the
    // leg foot's direction.
    if (e.I(54) == 2)
        hand.stepScale = p.legFoot.reversed ? 1.5f : -0.5f;
    hand.flush = 0;
}

void ExpressNeckPart(Expression& e)
{
    PartSpec& neck = e.p->neckPart;
    int form = e.I(73);
    neck.shapeKind = form != 0 ? 1 : 0;
    neck.length = e.G(75) + e.G(74) * e.big * 0.5f;
    neck.width = e.G(76) * e.small * 0.25f;
    // With no length, BuildNeck adds no neck shape and the head sits right at the joint.
    if (form == 2)
        neck.length = 0;
    neck.end.present = 1;
    neck.end.endKind = kEndHead;
    neck.end.headFollowsNeck = e.I(106) != 0;
    neck.motorTorque[0] = neck.motorTorque[1] = neck.width * 100;
    neck.motorSpeed[0] = neck.motorSpeed[1] = e.G(85);
}

} // namespace express
