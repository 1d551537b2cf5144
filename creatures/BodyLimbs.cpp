/*
 * Turns part records into limb shapes: legs, necks, tails, feet and the items worn on them. Each
 * builder adds shapes in the frame held by BuildTransform, and both PushBuildTransform and
 * AddChildLimb leave a new frame there that a matching PopBuildTransform must remove. Legs, necks
 * and most tails finish in BuildPartEnd, which moves the frame's work on to a head, foot or hand,
 * trying footwear first for feet. Worn items mark their slot in AccessorySlotMask, and builders
 * that make loose chains set floppy. The partLength left on a limb is read later when its joint is
 * set up.
 */
#include "creatures/BodyAssets.h"
#include "creatures/Horse.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegToRad = 3.14159265359f / 180.0f;

// Letter of a chromosome model's letter limb: the one it had before a rebuild,
// else a random one.
int LetterForLimb(int index)
{
    // Letters are stored by limb index, so a rebuild must create limbs in the same order to get
    // its letters back. A limb past the end of the saved list falls through to the random draw on
    // its own, without affecting the others.
    if (index >= 0 && index < int(SavedLimbLetters.size()))
        return SavedLimbLetters[size_t(index)];
    return RandomInt(4);
}

} // namespace

void Horse::BuildLegDefault(const Phenotype* p, Limb* limb, const PartSpec* ps)
{
    BuildLeg(p, limb, ps, 1.0f);
}

// Picks one of three constructions: a wheel, a two-piece leg with a knee, or a plain leg that may
// be bent. The first two return early, so only a plain leg goes on to the jointed ankle and the
// ball and chain.
void Horse::BuildLeg(const Phenotype* p, Limb* limb, const PartSpec* ps, float scale)
{
    const float w = ps->width, len = ps->length, ls = len * scale;

    if (ps->variant == 4) {
        // The radius is a quarter of length plus width, so a scaled length of 1 and width of 0.2
        // give 0.3. A non-zero bend moves the circle off the joint, which makes the wheel turn
        // eccentrically. The inner square has density 0 and so adds no mass.
        float r = (ls + w) * 0.25f;
        float cx = r * ps->bend * 1.5f;
        limb->AddCircle(BuildTransform, cx, 0, r, 2, 1.0f);
        limb->AddRect(BuildTransform, cx - r / 2, -r / 2, r, r, 1, 0.0f);
        limb->partLength = r / 2;
        PushBuildTransform(0, r, 0);
        BuildPartEnd(p, limb, &ps->end, w / 2, 0);
        PopBuildTransform();
        return;
    }

    if (ps->kneeLower != 0 || ps->kneeUpper != 0) {
        // Thigh and shin each take half the scaled length. The shin gets no motor speed or torque,
        // so it moves passively.
        float half = ls / 2;
        limb->AddRect(BuildTransform, -w / 2, 0, w, half, ps->colour, 1.0f);
        Limb* shin = AddChildLimb(limb, 0, half, limb->pose.angle);
        shin->AddRect(BuildTransform, -w / 2, 0, w, half, ps->stripeColour, 1.0f);
        shin->SetJoint(kLimbJointLimited, true, ps->kneeLower, ps->kneeUpper, 0, 0, 0, 0);
        // Pushed on top of the shin's own frame, hence the two pops below: one for this offset and
        // one for the frame AddChildLimb left.
        PushBuildTransform(0, half, 0);
        BuildPartEnd(p, shin, &ps->end, w / 2, half);
        PopBuildTransform();
        PopBuildTransform();
        limb->partLength = half;
        floppy = true;
        return;
    }

    // Any scale other than 1 mirrors the bend as well as changing the length of a straight leg.
    float sign = scale == 1.0f ? 1.0f : -1.0f;
    float bx = sign * ps->bend * len * 1.25f;
    float reach;
    // A tiny bend, or a leg shorter than twice its width, is built straight. Setting bx to 0 there
    // matters later, because the foot's offset and lift are both chosen by it.
    if (std::fabs(bx) <= 0.01f || len < 2 * w) {
        limb->AddTwoToneRect(BuildTransform, -w / 2, 0, w, ls, ps->stripeFraction,
                             ps->tipColour != 0, ps->colour, ps->stripeColour, 1.0f);
        reach = ls;
        bx = 0;
        limb->partLength = ls;
    } else {
        float d = FlooredDensity(1.0f, len * w);
        limb->AddRect(BuildTransform, -w / 2, 0, w, len / 2, ps->colour, d);
        // The lower half is a sheared quad whose bottom edge is shifted by bx. With length 1 and
        // bend 0.2, bx is 0.25 and the foot goes at (0.25, 1). This shape uses the unscaled
        // length.
        b2Vec2 quad[4] = {
            {-w / 2, len / 2}, {w / 2, len / 2}, {w / 2 + bx, len}, {-w / 2 + bx, len}};
        limb->AddPolygon(BuildTransform, quad, 4, ps->colour, d);
        reach = len;
        limb->partLength = len / 2;
    }

    // Either branch leaves exactly one extra frame, which the single pop after them removes.
    if (!ps->end.jointedFoot) {
        PushBuildTransform(bx, reach, 0);
        BuildPartEnd(p, limb, &ps->end, w / 2, bx == 0 ? reach - 0.125f : 0);
    } else {
        Limb* ankle = AddChildLimb(limb, bx, reach, 0);
        float lift = p->legFoot.height + (bx != 0 ? 0.125f : 0);
        BuildPartEnd(p, ankle, &ps->end, w / 2, lift);
        ankle->SetJoint(kLimbJointLimited, true, -30, 30, 0, 0, 0, 0);
    }
    PopBuildTransform();

    // The mask test lets only the first leg that gets here carry the chain, since
    // BuildBallAndChain sets the bit.
    if (wornItems[kSlotLegChain] == kItemBallAndChain && !AccessorySlotMask.test(kSlotLegChain))
        BuildBallAndChain(limb, w, reach);
}

void Horse::BuildBallAndChain(Limb* leg, float w, float reach)
{
    // The cuff is 0.125 high and centred on y, and the floor of 0.0625 keeps it from starting
    // above the leg. A reach of 1 puts it from 0.75 to 0.875.
    float y = std::fmax(reach - 0.1875f, 0.0625f);
    leg->AddRect(BuildTransform, -w / 2, y - 0.0625f, w, 0.125f, 16, 0.0f);
    Limb* link = nullptr;
    for (int i = 0; i < 4; ++i) {
        // Every link hangs from the one before it, and the first from the leg. After the loop,
        // link is the last one, which takes the ball.
        link = i == 0 ? AddChildLimb(leg, 0, y, 0) : AddChildLimb(link, -0.2f, 0, 0);
        link->AddRect(BuildTransform, -0.2f, -0.03125f, 0.2f, 0.0625f, 16, 3.0f);
        link->MakeFree();
        PopBuildTransform();
    }
    link->partKind = kPartChainEnd;
    // The offset is the link's length of 0.2 plus the ball's radius of 0.375, so the ball's rim
    // just meets the end of the chain.
    Limb* ball = AddChildLimb(link, -0.575f, -0.03125f, 0);
    ball->AddCircle(BuildTransform, 0, 0, 0.375f, 16, 0.5f);
    PopBuildTransform();
    AccessorySlotMask.set(kSlotLegChain);
    floppy = true;
}

// A neck without width or length gets no shape, but its end is still built, with a half width of
// 0. That is how a head can sit directly on the neck's joint.
void Horse::BuildNeck(const Phenotype* p, Limb* limb, const PartSpec* ps)
{
    const float w = ps->width, len = ps->length;
    limb->partLength = len;
    float hw = 0;
    if (w > 0 && len > 0) {
        limb->AddRect(BuildTransform, -w / 2, 0, w, len, ps->colour, 0.5f);
        hw = w / 2;
    }
    // A head that follows the neck gets its own limb only when there is a neck shape to hang it
    // from. Otherwise it becomes part of the neck limb, turned by the end angle. Both branches
    // leave one frame to pop.
    if (!ps->end.headFollowsNeck || w <= 0 || len <= 0) {
        PushBuildTransform(0, len, ps->end.angle);
        BuildPartEnd(p, limb, &ps->end, hw, 0);
    } else {
        // A loose head on a joint of its own.
        Limb* head = AddChildLimb(limb, 0, len, 0);
        BuildPartEnd(p, head, &ps->end, hw, 0);
        head->MakeFree();
    }
    PopBuildTransform();

    int worn = wornItems[kSlotNeck];
    if (worn == kItemBowTie) {
        limb->AddDecal(BuildTransform, -w / 2, len / 2, 0.5f, BodySprite("ItemBowTie"));
        AccessorySlotMask.set(kSlotNeck);
    } else if (worn == kItemCravat) {
        limb->AddRect(BuildTransform, -w / 2, len / 2 - 0.0625f, w, 0.125f, 18, 0.0f);
        Limb* tie = AddChildLimb(limb, -w / 2, len / 2, 0);
        tie->kind = kLimbWornItem;
        const b2Transform& f = BuildTransform;
        // The first two triangles form a strip widening from 0.0625 at the knot to 0.25 at 0.75
        // down, and the third closes it to a point at 1.0.
        tie->AddTriangle(f, -0.03125f, 0, 0.125f, 0.75f, -0.125f, 0.75f, 18, 0.25f);
        tie->AddTriangle(f, -0.03125f, 0, 0.03125f, 0, 0.125f, 0.75f, 18, 0.25f);
        tie->AddTriangle(f, 0.125f, 0.75f, 0, 1.0f, -0.125f, 0.75f, 18, 0.25f);
        tie->MakeFree();
        PopBuildTransform();
        AccessorySlotMask.set(kSlotNeck);
    }
}

// Variant 1 is a jointed chain, 2 a single triangle without an end, and 6 a chain of letters. Any
// other variant adds no shape and no end.
void Horse::BuildTail(const Phenotype* p, Limb* limb, const PartSpec* ps)
{
    const float w = ps->width;
    float step;
    if (ps->variant == 1) {
        float seg = ps->length;
        limb->partLength = seg;
        limb->AddTwoToneRect(BuildTransform, -w / 2, 0, w, seg, ps->stripeFraction,
                             ps->tipColour != 0, ps->colour, ps->stripeColour, 1.0f);
        Limb* previous = limb;
        // Segments counts the pieces after the first one, which is the limb itself. The cap bounds
        // the loop however large the record's value is.
        int segments = std::min(ps->segments, kMaxLimbs);
        for (int i = 0; i < segments; ++i) {
            Limb* child = AddChildLimb(previous, 0, seg, limb->pose.angle);
            child->AddTwoToneRect(BuildTransform, -w / 2, 0, w, seg, ps->stripeFraction,
                                  ps->tipColour != 0, ps->colour, ps->stripeColour, 1.0f);
            child->SetJoint(kLimbJointLimited, true, -45, 45, 0, 0, 0, 0);
            PopBuildTransform();
            previous = child;
        }
        floppy = ps->segments > 2;
        step = seg;
    } else if (ps->variant == 2) {
        limb->partLength = ps->length * 0.25f;
        // The point is at the joint and the full width at the far end, so this tail widens
        // outwards.
        limb->AddTriangle(BuildTransform, 0, 0, w / 2, ps->length, -w / 2, ps->length, ps->colour,
                          1.0f);
        return;
    } else if (ps->variant == 6) {
        BuildLetterChain(p, limb);
        step = 0.2f;
    } else {
        return;
    }
    PushBuildTransform(0, step, 0);
    BuildPartEnd(p, limb, &ps->end, ps->width / 2, 0);
    PopBuildTransform();
}

// Makes limb the first piece and adds n - 1 linked pieces, each with its own letter.
void Horse::BuildLetterChain(const Phenotype* p, Limb* limb)
{
    // A letter slot: a dark square inside a lighter frame.
    auto addSlot = [](Limb* l, float innerY, float outerY) {
        l->AddRect(BuildTransform, -0.2f, innerY, 0.4f, 0.4f, 16, 1.0f)->kind = kShapeLetterSlot;
        l->AddRect(BuildTransform, -0.25f, outerY, 0.5f, 0.5f, 14, 1.0f)->kind = kShapeLetterSlot;
    };
    addSlot(limb, 0, 0);
    limb->letter = LetterForLimb(limb->index);
    limb->partLength = 0.2f;

    int n = limb->kind == kLimbTail || limb->kind == kLimbNeck ? HelixShortCount : HelixLongCount;
    // An upper limit of 120 lets each link swing 45 degrees either way, while limits of 90 or less
    // all give 15. Limits stay in degrees, but the motor speed is converted to radians.
    float span = std::fmax(p->tailJoint.upperLimit - 75, 15.0f);
    float d = limb->pose.angle;
    float speed = 5 * kDegToRad;
    Limb* previous = limb;
    for (int i = 1; i < n; ++i) {
        // Each link turns a quarter of the way towards 0, 180 or -180, whichever side of 90 it is
        // on, so the chain straightens gradually: 40 becomes 30, then 22.5. A joint without limits
        // keeps the starting angle throughout.
        if (!p->tailJoint.noLimit)
            d = Lerp(d, d > 90 ? 180.0f : (d < -90 ? -180.0f : 0.0f), 0.25f);
        Limb* link = AddChildLimb(previous, 0, i == 1 ? 0.2f : 0.5f, d);
        addSlot(link, 0.3f, 0.35f);
        link->SetJoint(kLimbJointLimited, false, -span, span, speed, speed, 0.1f, 0.1f);
        link->letter = LetterForLimb(link->index);
        PopBuildTransform();
        previous = link;
    }
    floppy = true;
}

void Horse::BuildPartEnd(const Phenotype* p, Limb* limb, const EndSpec* end, float hw, float lift)
{
    // Footwear comes before the presence test, so a leg that has no foot can still wear it. A
    // false result means the footwear takes the foot's place.
    if (end->endKind == kEndFoot && !BuildFootwear(p, limb, end, hw, lift))
        return;
    if (!end->present)
        return;
    switch (end->endKind) {
    case kEndHead:
        BuildHead(limb, p, &p->head, hw, end->headFollowsNeck ? 0 : end->angle);
        break;
    case kEndFoot:
        BuildFoot(limb, &p->legFoot, hw, true);
        break;
    case kEndHand:
        BuildFoot(limb, &p->armFoot, hw, false);
        break;
    default:
        break;
    }
}

// Returns true when the ordinary foot should still be built, which holds for stilts and for bare
// feet. The slot bit is set but not tested here, so each foot gets its own footwear.
bool Horse::BuildFootwear(const Phenotype* p, Limb* limb, const EndSpec* end, float hw, float lift)
{
    const b2Transform& f = BuildTransform;
    int worn = wornItems[kSlotFeet];
    if (worn == kItemRollerblades) {
        limb->AddRect(f, -0.1875f, -0.0625f, 0.375f, 0.5625f, 14, 1.0f);
        limb->AddRect(f, 0.1875f, 0.25f, 0.5f, 0.25f, 14, 1.0f);
        limb->AddDecal(f, -0.1875f, -0.0625f, 1.0f, BodySprite("DecoRollerblades"));
        for (int i = 0; i < 3; ++i) {
            // The wheels land at x -0.0625, 0.25 and 0.5625, each a free limb of its own so that
            // it can roll.
            Limb* wheel = AddChildLimb(limb, i * 0.3125f - 0.0625f, 0.6875f, 0);
            wheel->kind = kLimbWornItem;
            PartShape* circle = wheel->AddCircle(BuildTransform, 0, 0, 0.125f, 16, 1.0f);
            if (i == 0)
                circle->kind = kShapeWheel;
            wheel->MakeFree();
            PopBuildTransform();
        }
        AccessorySlotMask.set(kSlotFeet);
        return false;
    }
    if (worn == kItemSneakers) {
        limb->AddRect(f, -0.1875f, -0.0625f, 0.375f, 0.75f, 14, 0.5f)->kind = kShapeSoft;
        limb->AddRect(f, 0.1875f, 0.3125f, 0.625f, 0.375f, 14, 0.5f)->kind = kShapeSoft;
        limb->AddDecal(f, -0.1875f, -0.0625f, 1.0f, BodySprite("DecoSneakers"));
        AccessorySlotMask.set(kSlotFeet);
        return false;
    }
    if (worn >= kItemFirstCowboyBoots && worn <= kItemLastCowboyBoots) {
        float top = -0.0625f;
        // On a leg narrower than the boot, the shaft slides up over the leg, but no higher than
        // lift allows. With foot height 0.25 and lift 0.875, top is -0.75 and the sole ends at
        // 0.5. A wider leg keeps the boot just under the joint.
        if (2 * hw < 0.4375f && lift > 0) {
            float e = p->legFoot.present ? p->legFoot.height : 0;
            top = std::fmax(e - 1, -lift);
        }
        limb->AddRect(f, -0.21875f, top, 0.4375f, 1.25f, 14, 2.0f)->kind = kShapeHoof;
        limb->AddRect(f, 0.21875f, top + 0.875f, 0.5f, 0.375f, 14, 2.0f)->kind = kShapeHoof;
        int sprite = BodySprite("ItemCowboyBoots1");
        // Boot sprites follow one another in item order. A negative lookup must stay -1, since
        // adding the offset could turn it into some other sprite's index.
        limb->AddDecal(f, 0.28125f, top + 0.625f, 1.0f,
                       sprite < 0 ? -1 : sprite + (worn - kItemFirstCowboyBoots));
        AccessorySlotMask.set(kSlotFeet);
        return false;
    }
    if (worn == kItemStilts) {
        // The stilt starts below the foot if there is one, and directly at the leg's end if not.
        float y = end->present ? p->legFoot.height : 0;
        float ws = std::fmax(0.25f, 2 * hw);
        limb->AddRect(f, -ws / 2, y, ws, 0.125f, 0, 0.5f);
        limb->AddRect(f, -0.0625f, y + 0.125f, 0.125f, 1.0f, 0, 0.5f)->kind = kShapeStiltFoot;
        AccessorySlotMask.set(kSlotFeet);
    }
    return true;
}

void Horse::BuildFootDefault(Limb* limb, const FootSpec* f, float halfWidth)
{
    BuildFoot(limb, f, halfWidth, false);
}

void Horse::BuildFoot(Limb* limb, const FootSpec* f, float hw, bool)
{
    if (!f->present)
        return;
    // A wheel foot spins on its own free limb and returns before the shapes are tagged as foot
    // shapes.
    if (f->kind == 4) {
        float l = f->length;
        Limb* wheel = AddChildLimb(limb, 0, 0, 0);
        wheel->AddCircle(BuildTransform, 0, 0, l, 2, 1.0f);
        wheel->AddRect(BuildTransform, -l / 2, -l / 2, l, l, 1, 0.0f);
        wheel->MakeFree();
        PopBuildTransform();
        return;
    }
    const b2Transform& frame = BuildTransform;
    const float w = f->width, l = f->length, h = f->height;
    const int k = f->colour;
    const float density = k == 4 ? 1.5f : 1.0f;
    float xw = -hw, xl = -hw;
    // A flush foot starts at the leg's edge at -hw. Otherwise this reduces to -w / 2 and -l / 2,
    // which centres both the top and the sole.
    if (!f->flush) {
        xw = -hw - (w - 2 * hw) / 2;
        xl = -hw - (l - 2 * hw) / 2;
    }
    if (f->step == 0) {
        float x = f->reversed ? hw - w : xw;
        limb->AddRect(frame, x, 0, w, h, k, density);
        // The toe triangle fills the difference between top width and sole length. When they are
        // equal it would have no area, so it is left out. A reversed foot lines up with the other
        // edge of the leg and its toe points to negative x.
        if (w != l) {
            int toe = f->whiteTip ? 19 : k;
            if (f->reversed)
                limb->AddTriangle(frame, hw - w, 0, hw - w, h, hw - l, h, toe, density);
            else
                limb->AddTriangle(frame, xw + w, 0, xl + l, h, xw + w, h, toe, density);
        }
    } else {
        // Three triangles fan out from one low point at (xa, h2), giving a five-cornered foot.
        // With h 0.2 and step 1 that point is at 0.4, and a stepScale of 0.5 puts it midway along
        // the sole.
        float h2 = h * f->step + h;
        float xa = l * f->stepScale + xl;
        limb->AddTriangle(frame, xw, 0, xa, h2, xl, h, k, 1.0f);
        limb->AddTriangle(frame, xw, 0, xw + w, 0, xa, h2, k, 1.0f);
        limb->AddTriangle(frame, xw + w, 0, xl + l, h, xa, h2, k, 1.0f);
    }
    for (PartShape& shape : limb->shapes)
        shape.kind = kShapeFoot;
}
