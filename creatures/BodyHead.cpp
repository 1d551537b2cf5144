/*
 * Builds a creature's head from its HeadSpec, from skull and mouth to nose, worn items, ornaments
 * and ears. BuildHead measures the outline once and hands the numbers to the part builders, which
 * add shapes to the head limb or attach child limbs to it. All of them place shapes through the
 * shared BuildTransform, so every frame opened for a child limb or ornament has to be popped
 * before the next part is placed. Along the way the creature receives its mouth, eye and ear
 * sizes, its diet and its jaw speed.
 */
#include "creatures/BodyAssets.h"
#include "creatures/Horse.h"
#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace {

// Checked when a branch starts and counted over all shapes of the head limb, skull and teeth
// included. A branch that starts just below the cap still draws its own stems and tips and can
// pass it.
constexpr size_t kMaxOrnamentShapes = 256;
// Deeper ornaments only come from damaged gene data; stop well before the stack does.
constexpr int kMaxOrnamentDepth = 64;

// The head's outline in the head limb's frame (y grows downwards).
struct HeadGeometry {
    // Rear and front edges, top, rear end of the jaw, mouth line, height above the mouth line, eye
    // size, the eye square's rear and top edges, top of the nose, and the eye's centre.
    float xb, xf, yt, xj, ym, hu, es, xe, ye, yn, cx, cy;
};

// With hw 0.5, length 2, height 1, jawLength 0.8, jawDepth 0.2 and mouthLevel 0.5, the head spans
// x -0.5 to 1.5 from a top of -0.5; xj is 0.7, ym -0.1 and hu 0.4. The bottom edge always lies at
// hw.
HeadGeometry MeasureHead(const HeadSpec& hs, float hw)
{
    HeadGeometry g;
    g.xb = -hw;
    g.xf = hs.length - hw;
    g.yt = hw - hs.height;
    g.xj = g.xf - hs.jawLength;
    g.ym = (hs.height - hs.jawDepth) * hs.mouthLevel + g.yt;
    g.hu = g.ym - g.yt;
    g.es = hs.eyeSize;
    g.xe = (hs.length - g.es) * hs.eyeX + g.xb;
    // A positive eyeY is a distance below the top. Zero or less counts in eye sizes, so -1 sets
    // the whole eye square on top of the head.
    g.ye = hs.eyeY > 0 ? g.yt + hs.eyeY : g.yt + hs.eyeY * g.es;
    // An eye that reaches over the mouth opening is lifted until its lower edge rests on the mouth
    // line.
    if (g.xj < g.xe + g.es && g.ym < g.ye + g.es)
        g.ye = g.ym - g.es;
    // headParam137 shares out the height the nose leaves free; a nose taller than the upper head
    // starts at the top.
    g.yn = g.yt + std::fmax(0.0f, (g.hu - hs.headParam138) * hs.headParam137);
    g.cx = g.xe + g.es / 2;
    g.cy = g.ye + g.es / 2;
    return g;
}

// Number of teeth along a row; 0 when the row cannot hold a sensible count.
int ToothCount(float rowLength, float depth)
{
    // A row of 1 with depth 0.25 gives 3.86, so 3 teeth. A zero depth yields infinity or NaN,
    // which fails the range test before the conversion to int.
    float n = rowLength / depth / 1.4f + 1;
    return n >= 1 && n <= float(kMaxLimbs) ? int(n) : 0;
}

} // namespace

void Horse::BuildHead(Limb* limb, const Phenotype* p, const HeadSpec* hs, float hw, float angle)
{
    const HeadGeometry g = MeasureHead(*hs, hw);
    hasHead = true;
    limb->kind = kLimbHead;

    const b2Transform& f = BuildTransform;
    if (hs->jawLength != 0) {
        if (hs->colour != hs->faceColour) {
            limb->AddRect(f, g.xb, g.yt, g.xj - g.xb, g.hu, hs->colour, 1.05f);
            limb->AddRect(f, g.xj, g.yt, hs->jawLength, g.hu, hs->faceColour, 1.05f);
        } else {
            limb->AddRect(f, g.xb, g.yt, hs->length, g.hu, hs->colour, 1.05f);
        }
        // The part below the mouth line ends at xj, which leaves the space under the muzzle to the
        // separate jaw limb.
        limb->AddRect(f, g.xb, g.ym, hs->length - hs->jawLength, hs->height - g.hu, hs->colour,
                      1.05f);
    } else {
        limb->AddRect(f, g.xb, g.yt, hs->length, hs->height, hs->colour, 1.05f);
    }

    mouthOffset = b2Mul(BuildTransform, b2Vec2(g.xf, g.ym + hs->jawDepth / 2));
    mouthSize = hs->jawDepth + hs->jawLength;

    if (hs->jawLength > 0)
        BuildJaw(limb, hs, g.xj, g.ym, g.hu, angle);
    // Without a jaw depth there is no row for upper teeth.
    if (hs->upperTeeth && hs->jawDepth > 0)
        BuildUpperTeeth(limb, hs, g.xj, g.ym);

    headPointOffset = b2Mul(BuildTransform, b2Vec2(g.cx, g.cy));
    int eyeColour = hs->headFlag109 ? 3 : VariantColourIndex(hs->colour, hs->headKind197);
    limb->AddRect(BuildTransform, g.xe, g.ye, g.es, g.es, eyeColour, 1.0f);
    // Fills the step behind an eye that rises above the skull, from the rear edge up to the eye.
    if (hs->headFlag103 && g.xe > g.xb && g.yt > g.ye)
        limb->AddRect(BuildTransform, g.xb, g.ye, g.xe - g.xb, g.yt - g.ye, hs->colour, 1.0f);
    // The eye kind keeps this circle out of the extents, area and mass that MeasureBody sums.
    if (hs->headKind108 != 0) {
        limb->AddCircle(BuildTransform, g.cx, g.cy, hs->eyeRadius, 5, 0.0f)->kind = kShapeEye;
        eyeRadius = hs->eyeRadius;
    }

    BuildNose(limb, hs, g.xf, g.yn);

    if (hs->headKind108 != 0)
        BuildEyeWear(limb, hs, g.cx, g.cy);

    if (hs->headParam116 > 0) {
        // Half the brow's width: headParam116 of 1 and an eye radius of 0.2 give a bar 0.4 wide
        // and 0.1 high, centred on the eye's upper rim.
        float size = hs->headParam116 * hs->eyeRadius;
        Limb* brow = AddChildLimb(limb, g.cx, g.cy - hs->eyeRadius, hs->headParam117);
        brow->AddRect(BuildTransform, -size, -size / 4, 2 * size, size / 2, 4, 0.0f);
        brow->kind = kLimbEyebrow;
        PopBuildTransform();
    }

    // Has to follow BuildJaw, which assigns jawSpeed and would undo the halving. A head with no
    // mouth size keeps the diet 0 set at the start of BuildBody, and PickSounds then gives it a
    // voice only as a car.
    if (mouthSize > 0) {
        if (hs->teethKind == 3) {
            diet = 2;
        } else {
            diet = 1;
            if (hs->teethKind == 0)
                jawSpeed *= 0.5f;
        }
    }
    omnivore = p->omnivore != 0;

    BuildHatAndOrnament(limb, p, hs, g.xb, g.xf, g.yt, g.xe, g.ye, g.es, g.cx);
    BuildEars(limb, hs, g.xb, g.yt, g.xe, g.ye, g.es);
}

void Horse::BuildJaw(Limb* head, const HeadSpec* hs, float xj, float ym, float hu, float angle)
{
    // J is the height left under the mouth gap and K the full jaw length: height 1, hu 0.4 and
    // jawDepth 0.2 leave J at 0.4.
    const float J = hs->height - hu - hs->jawDepth;
    const float K = hs->jawLength + hs->jawReach;
    // Written as a negated test so that NaN is refused too; it also keeps the division by J below
    // away from zero. No frame has been pushed yet, so returning here needs no pop.
    if (!(J > 0.05f && K > 0.05f))
        return;
    Limb* jaw = AddChildLimb(head, xj + K / 2, ym + hs->jawDepth + J / 2, angle + head->pose.angle);
    jaw->AddRect(BuildTransform, -K / 2, -J / 2, K, J, hs->colour, 1.0f);
    jaw->kind = kLimbJaw;
    // The jaw slides by at most half its smaller side either way, so K 0.9 and J 0.4 allow 0.2.
    float m = std::fmin(K, J);
    jaw->SetJoint(kLimbJointSliding, false, -m / 2, m / 2, 0, 0, J * K * 200, J * K * 200);
    // Deeper jaws move more slowly: J 0.4 gives 0.0875, J 0.8 half of that.
    jawSpeed = 0.035f / J;

    // N is the jaw's top edge and R lies one jawDepth above it, so the lower teeth fill the mouth
    // gap. S equals K, the jaw's whole length.
    const float N = -J / 2, R = N - hs->jawDepth, S = hs->jawReach + hs->jawLength;
    // Taken after AddChildLimb, so the teeth and the tongue's base are placed in the jaw's frame.
    const b2Transform& f = BuildTransform;
    if (hs->lowerTeeth) {
        if (hs->teethKind == 1) {
            jaw->AddRect(f, -K / 2, R, S, hs->jawDepth, 10, 0.0f);
        } else if (hs->teethKind == 2) {
            jaw->AddTriangle(f, -K / 2, N, S - K / 2, R, S - K / 2, N, 10, 0.0f);
        } else if (hs->teethKind == 3) {
            int n = ToothCount(S, hs->jawDepth);
            // Stretches the teeth to fill the row exactly: 3 teeth on a length of 1 are a third
            // wide each.
            float q = n > 0 ? S / n : 0;
            for (int i = 0; i < n; ++i) {
                float x = i * q - K / 2;
                jaw->AddTriangle(f, x, N, x + q / 2, R, x + q, N, 10, 0.0f);
            }
        }
    }

    const float P = hs->tongueLength * hs->jawLength;
    // P is the tongue's width and each piece is 4/3 as long: tongueLength 0.5 on a jaw of 0.8
    // gives 0.4 by 0.533. Below 0.025 no tongue is built.
    if (P >= 0.025f) {
        const float Q = P / 2, length = P * 1.333f;
        jaw->AddRect(f, -K / 2, N - hs->jawDepth, Q, Q, 3, 0.25f);
        Limb* tongue = AddChildLimb(jaw, Q - K / 2, Q - J / 2 - hs->jawDepth, 0);
        tongue->kind = kLimbTongue;
        tongue->AddCircle(BuildTransform, 0, 0, Q, 11, 0.25f);
        tongue->AddRect(BuildTransform, -P / 2, 0, P, length, 11, 0.25f);
        tongue->AddCircle(BuildTransform, 0, length, Q, 11, 0.25f);
        tongue->SetJoint(kLimbJointLimited, true, -75, 15, 1.0f, 1.0f, 1000, 1000);
        PopBuildTransform();
        Limb* previous = tongue;
        // The cap keeps an oversized gene value from running the loop on; zero or less adds no
        // segment. Each segment takes the one before as its parent, which makes a chain.
        int segments = std::min(hs->tongueSegments, kMaxLimbs);
        for (int i = 0; i < segments; ++i) {
            Limb* segment = AddChildLimb(previous, 0, length, 0);
            segment->kind = kLimbTongue;
            segment->AddRect(BuildTransform, -P / 2, 0, P, length, 11, 0.25f);
            segment->AddCircle(BuildTransform, 0, length, Q, 11, 0.25f);
            segment->SetJoint(kLimbJointLimited, true, -75, 75, 0, 0, 0, 0);
            PopBuildTransform();
            previous = segment;
        }
        if (hs->tongueSegments > 0)
            floppy = true;
    }
    PopBuildTransform();
}

// The teeth belong to the head limb and stay put while the jaw slides. They fill the gap from the
// mouth line down, as one bar, one wedge deepest at the front, or a row of points facing the lower
// ones.
void Horse::BuildUpperTeeth(Limb* head, const HeadSpec* hs, float xj, float ym)
{
    const b2Transform& f = BuildTransform;
    const float jl = hs->jawLength, jd = hs->jawDepth;
    if (hs->teethKind == 1) {
        head->AddRect(f, xj, ym, jl, jd, 10, 0.0f);
    } else if (hs->teethKind == 2) {
        head->AddTriangle(f, xj, ym, xj + jl, ym, xj + jl, ym + jd, 10, 0.0f);
    } else if (hs->teethKind == 3) {
        int n = ToothCount(jl, jd);
        float q = n > 0 ? jl / n : 0;
        for (int i = 0; i < n; ++i) {
            float x = xj + i * q;
            head->AddTriangle(f, x, ym, x + q, ym, x + q / 2, ym + jd, 10, 0.0f);
        }
    }
}

void Horse::BuildNose(Limb* head, const HeadSpec* hs, float xf, float yn)
{
    const b2Transform& f = BuildTransform;
    const float u = hs->headParam138, yo = yn + u / 2;
    // The clown nose replaces the creature's own, so no nose shape or nostril follows.
    if (wornItems[kSlotNose] == kItemClownNose) {
        head->AddCircle(f, xf + 0.09375f, yo, 0.125f, 17, 1.0f);
        traits |= kTraitClownNose;
        AccessorySlotMask.set(kSlotNose);
        return;
    }
    // The 0.2 keeps a margin of 0.1 on both sides: a nose of 0.5 with headParam139 at 0.5 gets a
    // nostril of 0.15. Under 0.1 the nostril is left out.
    const float Q = (u - 0.2f) * hs->headParam139;
    const int nostril = hs->headFlag109 ? 3 : 16;
    const bool nostrils = Q >= 0.1f;
    switch (hs->headKind135) {
    case 1: {
        float x = hs->headFlag136 ? xf - u : xf;
        head->AddRect(f, x, yn, u, u, 9, 0.0f);
        if (nostrils)
            head->AddRect(f, x, yn + u - Q - 0.1f, Q + 0.1f, Q, nostril, 0.0f);
        break;
    }
    case 2:
        if (hs->headFlag136) {
            head->AddTriangle(f, xf, yn, xf, yn + u, xf - u, yn, 9, 0.0f);
            if (nostrils)
                head->AddTriangle(f, xf + 0.2f, yn + 0.1f, xf + u, yn + 0.1f, xf + u, yn + 0.1f + Q,
                                  nostril, 0.0f);
        } else {
            head->AddTriangle(f, xf, yn, xf + u, yn + u, xf, yn + u, 9, 0.0f);
            if (nostrils)
                head->AddTriangle(f, xf, yn + u - Q - 0.1f, xf + Q, yn + u - 0.1f, xf,
                                  yn + u - 0.1f, nostril, 0.0f);
        }
        break;
    case 3: {
        float side = hs->headFlag136 ? -1.0f : 1.0f;
        // The 0.03125 makes an outward nose overlap the head's edge instead of merely touching it.
        float cx = xf + side * (u / 2 - 0.03125f);
        head->AddCircle(f, cx, yo, u / 2, 9, 0.0f);
        if (nostrils)
            head->AddCircle(f, cx, yo, u / 2 - 0.1f, nostril, 0.0f);
        break;
    }
    default:
        break;
    }
}

void Horse::BuildEyeWear(Limb* head, const HeadSpec* hs, float cx, float cy)
{
    int worn = wornItems[kSlotGlasses];
    if (worn == kItemGlasses || worn == kItemSunglasses) {
        bool sun = worn == kItemSunglasses;
        head->AddDecal(BuildTransform, cx, cy, 0.5f,
                       BodySprite(sun ? "DecoSunglasses" : "DecoGlasses"));
        AccessorySlotMask.set(kSlotGlasses);
        traits |= sun ? kTraitSunglasses : kTraitGlasses;
        // Glasses take the place of the pupil, which is not built behind them.
        return;
    }
    if (hs->pupilRadius > 0) {
        Limb* pupil = AddChildLimb(head, cx, cy, 0);
        pupil->AddCircle(BuildTransform, hs->pupilRadius, 0, hs->pupilRadius, 8, 0.0f);
        // A small weight below keeps the freely turning pupil hanging.
        pupil->AddRect(BuildTransform, -0.05f, 2.0f, 0.1f, 0.1f, kColourClosedEye, 0.1f);
        pupil->MakeFree();
        pupil->kind = kLimbPupil;
        // MeasureBody skips limbs that are not solid; otherwise the weight two units down would
        // lengthen the body.
        pupil->solid = false;
        PopBuildTransform();
    }
}

void Horse::BuildHatAndOrnament(Limb* head, const Phenotype* p, const HeadSpec* hs, float xb,
                                float xf, float yt, float xe, float ye, float es, float cx)
{
    const OrnamentSpec& a = p->ornamentA;
    const OrnamentSpec& b = p->ornamentB;
    int hat = wornItems[kSlotHat];
    // R is the width used to place the base. Ornament b goes first when it has a size, and a hat's
    // own width overrides both.
    float R = b.size > 0 ? b.size : a.size;
    if (hat == kItemTopHat)
        R = 1.25f;
    else if (hat == kItemToque || hat == kItemCrown)
        R = 0.6875f;
    bool wearsHat = hat == kItemTopHat || hat == kItemToque || hat == kItemCrown;

    float x, y;
    // Hats, ornament b and placement 1 sit at the middle of the highest surface: the skull, or the
    // raised eye together with the filled step behind it, or the eye alone. The ornamentOffset
    // then shifts them in multiples of R.
    if (wearsHat || b.size > 0 || hs->ornamentPlacement == 1) {
        if (yt <= ye) {
            x = xb + hs->length / 2;
            y = yt;
        } else if (hs->headFlag103) {
            x = (xe + xb + es) / 2;
            y = ye;
        } else {
            x = cx;
            y = ye;
        }
        x += R * hs->ornamentOffset;
    } else if (hs->ornamentPlacement == 2) {
        x = xf - R / 2;
        y = yt;
    } else {
        x = hs->headFlag103 ? xb + R / 2 : xe + R / 2;
        y = ye;
    }

    PushBuildTransform(x, y, 0);
    const b2Transform& f = BuildTransform;
    if (hat == kItemTopHat) {
        head->AddRect(f, -R / 2, -0.125f, R, 0.125f, 16, 0.5f);
        head->AddRect(f, -R / 4, -0.125f - R / 2, R / 2, R / 2, 16, 0.5f);
        AccessorySlotMask.set(kSlotHat);
    } else if (hat == kItemToque) {
        head->AddRect(f, -R / 2, -0.25f, R, 0.25f, 15, 0.5f);
        head->AddDecal(f, 0, 0, 0.25f, BodySprite("DecoToque"));
        AccessorySlotMask.set(kSlotHat);
    } else {
        // BuildBranch may flip the child's angles, so it gets a copy and the phenotype stays
        // unchanged. When b has no size, a serves as both stem and branches. A crown is worn along
        // with the ornament, while the other two hats replace it.
        OrnamentSpec child = a;
        BuildBranch(head, b.size > 0 ? &b : &a, &child, 1.0f, 1.0f, 0);
        if (hat == kItemCrown) {
            head->AddRect(BuildTransform, -R / 2, -0.25f, R, 0.25f, 14, 0.5f);
            head->AddDecal(BuildTransform, 0, 0, 0.25f, BodySprite("DecoCrown"));
            AccessorySlotMask.set(kSlotHat);
        }
    }
    PopBuildTransform();
}

void Horse::BuildEars(Limb* head, const HeadSpec* hs, float xb, float yt, float xe, float ye,
                      float es)
{
    const float s = hs->headParam125, eh = hs->headParam123, turn = hs->headParam120;
    // U is the room behind the eye, and V the share of it left free at the rear: U 1, headParam122
    // 0.4 and headParam121 0.5 start the ear 0.3 from the rear edge.
    float U = xe - xb;
    const float V = std::fmax(0.0f, (U - hs->headParam122) * hs->headParam121);
    float g = yt;
    // Here the ear may also stand over the eye, so the eye's width is added and the base moves up
    // to the higher of skull and eye.
    if (hs->headFlag103 || xe <= xb) {
        U += es;
        g = std::fmin(ye, yt);
    }
    const float ew = std::fmin(U, hs->headParam122);
    if (hs->headKind119 != 0)
        earSize = eh + ew;
    if (!(ew >= 0.1f))
        return;
    const float ex = xb + V;
    const int colour = VariantColourIndex(hs->colour, hs->colourVariant);
    // Requiring more than three margins leaves the inner patch wider than one margin once a margin
    // is taken off both sides.
    const bool inner = s > 0 && ew > 3 * s && eh > 3 * s;
    const b2Transform& f = BuildTransform;

    if (hs->headKind119 == 2 && hs->headKind118 == 1) {
        // headParam124 slides the ear's tip along its base: 0 puts it above the rear corner, 1
        // above the front one.
        float t = ex + ew * hs->headParam124;
        head->AddTriangle(f, ex, g, t, g - eh, ex + ew, g, colour, 0.0f);
        if (inner)
            head->AddTriangle(f, ex + s, g, ex + s + (t - ex) / ew * (ew - 2 * s),
                              g - eh + 2 * s * eh / ew, ex + ew - s, g, 3, 0.0f);
    } else if (hs->headKind119 == 2 && hs->headKind118 == 2) {
        head->AddTriangle(f, ex, g, ex + ew, g, ex + ew * hs->headParam124, g + eh, colour, 0.0f);
    } else if (hs->headKind119 == 1 && hs->headKind118 == 1) {
        // An ear that cannot turn is part of the head limb. Otherwise it becomes a limb of its
        // own, swinging by turn degrees either way, or freely above 180.
        if (turn <= 0) {
            head->AddRect(f, ex, g - eh, ew, eh, colour, 0.0f);
            if (inner)
                head->AddRect(f, ex + s, g - eh + s, ew - 2 * s, eh - s, 3, 0.0f);
        } else {
            Limb* ear = AddChildLimb(head, ex + ew / 2, g, 0);
            ear->kind = kLimbEar;
            ear->AddRect(BuildTransform, -ew / 2, -eh, ew, eh, colour, 0.25f);
            if (inner)
                ear->AddRect(BuildTransform, s - ew / 2, s - eh, ew - 2 * s, eh - s, 3, 0.25f);
            if (turn > 180)
                ear->MakeFree();
            else
                ear->SetJoint(kLimbJointLimited, true, -turn, turn, 0, 0, 0, 0);
            PopBuildTransform();
        }
    } else if (hs->headKind119 == 1 && hs->headKind118 == 2) {
        // A turning ear hangs from the middle of its base position, a fixed one from the rear
        // corner.
        Limb* ear = AddChildLimb(head, turn > 0 ? ex + ew / 2 : ex, g, 0);
        ear->kind = kLimbEar;
        ear->AddRect(BuildTransform, 0, 0, ew, eh, colour, 0.25f);
        if (turn > 180)
            ear->MakeFree();
        else if (turn > 0)
            ear->SetJoint(kLimbJointLimited, true, 45 - turn, turn + 45, 0, 0, 0, 0);
        PopBuildTransform();
    }
}

// Draws one stem and, before it, up to two side branches, each a recursive call with smaller or
// larger scales and the child's spec. The sides come first because the stem needs the height of
// its highest branch. Each branch also draws from the random generator, so changing their order
// changes the shapes a genome grows.
void Horse::BuildBranch(Limb* limb, const OrnamentSpec* level, OrnamentSpec* child, float sx,
                        float sy, int depth)
{
    // Scales multiply level by level: a size of 0.25 halved each time runs 0.125, 0.0625, 0.03125
    // and then ends. The negated tests stop on NaN as well. Only side branches must be at least
    // twice as long as wide.
    const float w = level->size * sx, len = level->length * sy;
    if (limb->shapes.size() >= kMaxOrnamentShapes || !(w >= 0.03125f) || !(len >= 0.125f) ||
        (depth > 0 && len / w < 2.0f) || depth > kMaxOrnamentDepth)
        return;
    // Only the main stem can be doubled; the side branches are still built once, not once per
    // stem.
    const bool twin = level->spread > 0 && depth == 0 && level->taper > 0.1f;
    const float k = level->mode != 1 ? 0.5f : 1.0f;
    float straight = 0;

    // One side branch: its height up the stem, side, angle and scales.
    auto branch = [&](float heightShare, float angle, float widthFactor, float lengthFactor) {
        // With length 2, child size 0.25, k 1 and scale 1, shares of 0, 0.5 and 1 give heights
        // 0.125, 1 and 1.875, so the branch's base stays within the stem. With k 0.5, a share of 1
        // reaches the very end.
        float a = ((level->length - child->size * k) * heightShare + child->size / 2) * sy;
        float x = 0;
        if (level->mode != 1) {
            straight = std::fmax(straight, a);
        } else {
            float spread = twin ? level->spread * level->size : 0;
            // Starts the branch on the stem's tapered edge at that height, on the outer side of
            // the matching stem when there are two. Positive angles go to negative x.
            x = (w / 2 * (1 - a * level->taper / len) + spread / 2) * (angle > 0 ? -1.0f : 1.0f);
        }
        float jitter = RandomFloatRange(-level->angleJitter, level->angleJitter);
        PushBuildTransform(x, -a, jitter - angle);
        // Separate copies keep angle flips made deeper down from reaching the sibling branch.
        OrnamentSpec nextLevel = *child;
        OrnamentSpec nextChild = *child;
        BuildBranch(limb, &nextLevel, &nextChild, widthFactor * sx, lengthFactor * sy, depth + 1);
        PopBuildTransform();
    };

    // The two sides use opposite bits of sideMask and swap them at each depth: a mask of 1 allows
    // side A at even depths and side B at odd ones, while 3 allows both throughout.
    if (child->depthLimitA >= depth + 1 && level->widthFactorA > 0 && level->lengthFactorA > 0 &&
        ((depth % 2 + 1) & level->sideMask))
        branch(level->branchHeightA, level->angleA, level->widthFactorA, level->lengthFactorA);
    // Flipped between the two calls, so what grows on side B mirrors what grows on side A.
    if (level->mirror) {
        child->angleA = -child->angleA;
        child->angleB = -child->angleB;
    }
    if (child->depthLimitB >= depth + 1 && level->widthFactorB > 0 && level->lengthFactorB > 0 &&
        (((depth + 1) % 2 + 1) & level->sideMask))
        branch(level->branchHeightB, level->angleB, level->widthFactorB, level->lengthFactorB);

    const int stems = twin ? 2 : 1;
    for (int i = 0; i < stems; ++i) {
        float x = twin ? (i == 0 ? -1.0f : 1.0f) * level->spread * level->size / 2 : 0;
        PushBuildTransform(x, 0, 0);
        // No tip is drawn where a branch already leaves from the stem's end.
        bool tip = level->tip > 0 && len > straight;
        // A tip narrower than about the stem's end goes into the shape list before the stem, a
        // wider one after it: with taper 0.4 the limit is 0.63.
        bool tipFirst = level->tip < (1 - level->taper) * 1.05f;
        auto addTip = [&] {
            limb->AddCircle(BuildTransform, 0, -len, level->tip * level->size * sx / 2,
                            level->tipColour, 0.0f);
        };
        if (tip && tipFirst)
            addTip();
        limb->AddTaper(BuildTransform, w, len, level->taper, straight, level->colour,
                       level->density);
        if (tip && !tipFirst)
            addTip();
        PopBuildTransform();
    }
}
