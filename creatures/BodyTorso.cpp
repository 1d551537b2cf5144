/*
 * Builds the body that everything else hangs from, then attaches limbs to it. BuildTorso works in
 * a frame whose origin is the rear top corner, with x running to the front and y downwards, and
 * adds the coat, the bulges, the crest and the items worn on the torso. AttachPart then makes one
 * limb per enabled joint record, has the matching builder shape it, and sets its joint last
 * because a sliding joint needs the length the builder recorded.
 */
#include "creatures/BodyAssets.h"
#include "creatures/CoatPattern.h"
#include "creatures/Horse.h"
#include "engine/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegToRad = 3.14159265359f / 180.0f;

int GridCell(const std::vector<int32_t>& grid, int index)
{
    // Indices computed from the grid's size can fall outside it, for example when the grid is
    // empty, and these read as colour 0.
    return index >= 0 && index < int(grid.size()) ? grid[size_t(index)] : 0;
}

// Into (-180, 180) the way the joint data expects: by steps of 359.99.
float NormaliseJointAngle(float a)
{
    // Subtracting from an infinity never changes it, so the loops below would not end.
    if (!std::isfinite(a))
        return 0;
    // Brings large angles down first. Besides saving steps, this matters because a huge float does
    // not change at all when 359.99 is subtracted.
    if (std::fabs(a) > 3600.0f)
        a = std::fmod(a, 359.99f);
    // An angle of 190 becomes -169.99.
    while (a >= 180.0f)
        a -= 359.99f;
    while (a <= -180.0f)
        a += 359.99f;
    return a;
}

} // namespace

// The coat grid has to be ready first, because the bulges take their colours from its cells. The
// crest comes after the hump, which decides how much of the rear edge is left for it.
void Horse::BuildTorso(Limb* root, const Phenotype* p)
{
    const float L = p->torsoLength, H = p->torsoHeight, cut = p->cornerCut;
    const b2Transform& frame = BuildTransform;

    const int w = std::clamp(p->coatGridWidth, 0, kMaxCoatGridSide);
    const int h = std::clamp(p->coatGridHeight, 0, kMaxCoatGridSide);
    coatGridWidth = w;
    coatGridHeight = h;
    coatGrid.assign(size_t(w) * size_t(h), 0);
    GeneratePattern(p->coatPattern, coatGrid.data(), w, h);
    // This is the last cell of the top row, at the front. The test also protects the index, since
    // w - 1 would wrap round when the width is 0.
    if (!coatGrid.empty())
        coatGrid[size_t(w) - 1] = 0;

    // An empty grid counts as uniform in colour 0.
    int c0 = GridCell(coatGrid, 0);
    bool uniform = std::all_of(coatGrid.begin(), coatGrid.end(), [&](int c) { return c == c0; });
    // Exchanges colour 0 with the swap colour and leaves other cells alone: with a swap colour of
    // 2, the cells 0, 1, 2 become 2, 1, 0.
    if (p->coatSwapColour != 0) {
        for (int32_t& cell : coatGrid) {
            if (cell == 0)
                cell = p->coatSwapColour;
            else if (cell == p->coatSwapColour)
                cell = 0;
        }
    }

    // The front top corner can be cut off. With length 4, height 2 and cut 0.5, the main rectangle
    // is 3.5 long, a triangle slopes down over the last 0.5, and a 0.5 by 1.5 rectangle fills in
    // below it. A cut as deep as the torso needs no such filler.
    root->AddRect(frame, 0, 0, L - cut, H, uniform ? c0 : kColourCoatGrid, 1.0f);
    if (cut > 0) {
        root->AddTriangle(frame, L - cut, 0, L, cut, L - cut, cut, 0, 1.0f);
        if (cut < H)
            root->AddRect(frame, L - cut, cut, cut, H - cut, 0, 1.0f);
    }
    torsoHeight = H;
    torsoHalfLength = L / 2;
    torsoLength = L;

    // The upper block stands on the back, with its front edge where the corner cut begins.
    if (p->upperHeight > 0 && p->upperLength > 0)
        root->AddRect(frame, L - p->upperLength - cut, -p->upperHeight, p->upperLength,
                      p->upperHeight, 0, 1.0f);

    // The record's size is the least the belly can be, and fatness can raise it up to 0.625.
    // Fatness 3 gives 0.375, and 6 would give 0.75 but is capped.
    float belly = ClampF(fatness * 0.125f, p->bellySize, 0.625f);
    if (belly > 0) {
        if (p->bellyKind == 1) {
            // This kind covers only the rear third of the underside and grows with the torso's
            // length.
            root->AddBulge(frame, b2Vec2(0, H), b2Vec2(L / 3, H), L * belly, 3, 1.5f, true);
        } else {
            // Takes the colour from the middle of the bottom row: for an 8 by 4 grid, index 28 is
            // row 3, column 4.
            int colour = GridCell(coatGrid, w * h - w / 2);
            root->AddBulge(frame, b2Vec2(0, H), b2Vec2(L, H), belly, colour, 1.5f,
                           p->bellyKind == 2);
        }
    }

    float rearHeight = H;
    // Fatness adds to the hump only above 1: a value of 3 gives 0.18, unless the record asks for
    // more.
    float hump = ClampF((fatness - 1) * 0.09f, p->humpSize, 0.45f);
    if (hump > 0) {
        float top = p->tailJoint.y;
        int colour = GridCell(coatGrid, (h - 1) * w);
        root->AddBulge(frame, b2Vec2(0, top), b2Vec2(0, H), (H - top) * hump, colour, 1.5f, false);
        // The hump covers the rear edge from the tail joint down, so a crest on that edge may only
        // use the part above it.
        rearHeight = top;
    }

    if (p->crestKind > 0)
        BuildCrest(root, p, rearHeight);
    if (wornItems[kSlotBalloon] == kItemBalloon)
        BuildBalloon(root, p);
    if (wornItems[kSlotJet] == kItemJetEngine)
        BuildJetEngine(root, p);
    BuildRibbons(root, p);
}

// Runs the teeth along the back of a long body or up the rear edge of a tall or square one. Kind 2
// makes a single large tooth in the middle of that edge, while other kinds repeat teeth of the
// crest's size.
void Horse::BuildCrest(Limb* root, const Phenotype* p, float rearHeight)
{
    const float L = p->torsoLength, H = p->torsoHeight, cut = p->cornerCut;
    int colour = p->crestAltColour ? p->coatSwapColour : p->ornamentA.colour;
    bool scalloped = p->crestAltColour != 0;
    float s = p->crestSize;
    b2Vec2 from, to;
    float step;
    if (L > H) {
        // Along the back, teeth pointing up.
        float len = L - cut - p->upperLength;
        if (p->crestKind == 2) {
            // With size 1 and a free back of 4, q is 1.5 and the tooth runs from 1.25 to 2.75. The
            // step is kept slightly shorter than the run, so one whole step fits inside it.
            float q = std::fmin(s * 1.5f, len);
            step = q * 0.99f;
            from = b2Vec2(len / 2 - q / 2, 0);
            to = b2Vec2(len / 2 + q / 2, 0);
        } else {
            step = s;
            from = b2Vec2(0, 0);
            to = b2Vec2(len, 0);
        }
    } else {
        // Down the rear edge, teeth pointing backwards.
        float hr = rearHeight;
        if (p->crestKind == 2) {
            float q = std::fmin(s * 1.5f, hr);
            step = q * 0.99f;
            // The run goes from bottom to top because its direction decides the side the teeth are
            // on. Reversed, they would point into the body.
            from = b2Vec2(0, hr / 2 + q / 2);
            to = b2Vec2(0, hr / 2 - q / 2);
        } else {
            step = s;
            from = b2Vec2(0, hr);
            to = b2Vec2(0, 0);
        }
    }
    root->AddSerration(BuildTransform, from, to, step, scalloped, colour, 0.25f);
}

void Horse::BuildBalloon(Limb* root, const Phenotype* p)
{
    // The middle of the back between the rear and the upper block or cut corner.
    float x = (p->torsoLength - p->cornerCut - p->upperLength) / 2;
    Limb* link = nullptr;
    for (int i = 0; i < 5; ++i) {
        // Five links of 0.25, each starting at the top of the one before, make a string 1.25 long.
        link = i == 0 ? AddChildLimb(root, x, 0, 0) : AddChildLimb(link, 0, -0.25f, 0);
        link->AddRect(BuildTransform, -0.03125f, -0.25f, 0.0625f, 0.25f, 19, 0.1f);
        link->kind = kLimbWornItem;
        link->MakeFree();
        PopBuildTransform();
    }
    Limb* balloon = AddChildLimb(link, 0.03125f, -0.25f, 0);
    // The centre is one radius above the joint, so the balloon's lowest point touches the string.
    balloon->AddCircle(BuildTransform, 0, -0.33f, 0.33f, 15, 0.1f)->kind = kShapeFloats;
    balloon->kind = kLimbWornItem;
    balloon->partKind = kPartBalloon;
    balloon->MakeFree();
    PopBuildTransform();
    AccessorySlotMask.set(kSlotBalloon);
    floppy = true;
}

void Horse::BuildJetEngine(Limb* root, const Phenotype* p)
{
    const b2Transform& frame = BuildTransform;
    const char* sprite;
    // The engine lies on the back of a long or square body, or of any body with an upper block. A
    // tall body without one carries it upright behind the rear edge, and jetVertical records the
    // choice.
    if (p->torsoHeight <= p->torsoLength || (p->upperHeight != 0 && p->upperLength != 0)) {
        jetVertical = false;
        root->AddRect(frame, 0, -0.5f, 0.9375f, 0.5f, 5, 1.0f);
        root->AddTriangle(frame, 0.9375f, -0.5f, 1.1875f, -0.25f, 0.9375f, 0, 15, 1.0f);
        sprite = "DecoJetEngine";
    } else {
        jetVertical = true;
        root->AddRect(frame, -0.5f, 0, 0.5f, 1.0f, 5, 1.0f);
        root->AddTriangle(frame, -0.5f, 0, -0.25f, -0.25f, 0, 0, 15, 1.0f);
        sprite = "DecoJetEngineV";
    }
    root->AddDecal(frame, 0, 0, 1.0f, BodySprite(sprite));
    AccessorySlotMask.set(kSlotJet);
}

void Horse::BuildRibbons(Limb* root, const Phenotype* p)
{
    int worn = 0;
    for (int j = 0; j < 4; ++j)
        worn += wornItems[kSlotFirstRibbon + j] != -1;
    if (worn == 0)
        return;
    // The row is laid out from the number worn, so it ends near the front without gaps for empty
    // slots. With length 3 and two ribbons they go at 2.625 and 2.75. The sprite still follows the
    // slot, not the position.
    float x = p->torsoLength - 0.125f - worn * 0.125f;
    int firstSprite = BodySprite("ItemRibbon1");
    for (int j = 0; j < 4; ++j) {
        if (wornItems[kSlotFirstRibbon + j] == -1)
            continue;
        root->AddDecal(BuildTransform, x, 0.375f, 0.5f, firstSprite < 0 ? -1 : firstSprite + j);
        x += 0.125f;
        AccessorySlotMask.set(size_t(kSlotFirstRibbon + j));
    }
}

// A disabled record changes nothing, not even hasParts. A part whose shapeKind is 0 still gets its
// limb and joint, but no shapes.
void Horse::AttachPart(int kind, const Phenotype* p, const JointSpec* spec)
{
    if (!spec->enabled)
        return;
    hasParts = true;
    float a = NormaliseJointAngle(spec->angle);
    Limb* limb = AddLimb(kind, 0, spec, spec->signalRow, spec->x, spec->y, a, spec->breakForce);
    limb->partKind = spec->partKind;

    const PartSpec* ps = p->PartSpecFor(spec->partKind);
    if (ps->shapeKind > 0) {
        switch (spec->partKind) {
        case kPartLeg:
            BuildLeg(p, limb, ps, spec->partScale);
            break;
        case kPartArm:
            BuildLeg(p, limb, ps, 1.0f);
            break;
        case kPartNeck:
            BuildNeck(p, limb, ps);
            break;
        case kPartTail:
            BuildTail(p, limb, ps);
            // The twin shares this record and goes through BuildTail directly, so it cannot lead
            // to a third tail.
            if (ps->shapeKind == 2 && spec->jointKind != kLimbJointSliding)
                AttachSecondTail(kind, p, spec, ps, a);
            break;
        default:
            break;
        }
    }

    if (spec->jointKind == kLimbJointSliding) {
        // A sliding part may retract no further than its own length, the record's limit in
        // hundredths, or the depth of the body behind it. With a limit of 40, a part length of 0.6
        // and a depth of 1, it travels from -0.4 to 0. The floor of 0.005 keeps the range from
        // closing up or turning inside out.
        float t = p->upperLength > 0 && p->upperHeight > 0
                      ? p->upperLength
                      : std::fmin(p->torsoLength, p->torsoHeight);
        float reach = std::fmin(std::fmin(limb->partLength, spec->lowerLimit * 0.01f), t);
        limb->SetJoint(kLimbJointSliding, spec->noLimit != 0, -std::fmax(0.005f, reach), 0,
                       ps->motorSpeed[0], ps->motorSpeed[1], ps->motorTorque[0],
                       ps->motorTorque[1]);
        limb->drawLayer = -1;
    } else if (ps->variant == 6) {
        // Letter chains ignore the record's limits and motor and use a narrow, slow swing instead.
        float speed = 5 * kDegToRad;
        limb->SetJoint(kLimbJointLimited, false, -15, 15, speed, speed, 10, 10);
    } else {
        // Free joints get three quarters of the motor torque, except on wheel parts, which keep
        // all of it.
        float f = spec->jointKind == kLimbJointFree && ps->variant != 4 ? 0.75f : 1.0f;
        limb->SetJoint(spec->jointKind, spec->noLimit != 0, spec->lowerLimit, spec->upperLimit,
                       ps->motorSpeed[0], ps->motorSpeed[1], f * ps->motorTorque[0],
                       f * ps->motorTorque[1]);
    }
}

// Adds a second tail on the same joint position, 10 degrees from the first. Unless the joint is
// free, its limits move by the same amount, so -30 to 30 becomes -40 to 20.
void Horse::AttachSecondTail(int kind, const Phenotype* p, const JointSpec* spec,
                             const PartSpec* ps, float angle)
{
    Limb* second =
        AddLimb(kind, 0, spec, spec->signalRow, spec->x, spec->y, angle - 10, spec->breakForce);
    second->partKind = spec->partKind;
    BuildTail(p, second, ps);
    float shift = spec->jointKind == kLimbJointFree ? 0.0f : 10.0f;
    second->SetJoint(spec->jointKind, spec->noLimit != 0, spec->lowerLimit - shift,
                     spec->upperLimit - shift, ps->motorSpeed[0], ps->motorSpeed[1],
                     ps->motorTorque[0], ps->motorTorque[1]);
}
