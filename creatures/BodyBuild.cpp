/*
 * Turns a phenotype into a creature's limbs, measurements, likeness and sounds. BuildBody works
 * under a generator seeded from the genome hash, so the order of the build steps also fixes the
 * order of the random draws. Once the parts are attached, MeasureBody derives extents, area, mass
 * and voice from the finished shapes. The likeness is chosen from those results, and PickSounds in
 * turn needs the likeness.
 */
#include "creatures/BodyAssets.h"
#include "creatures/Horse.h"
#include "creatures/Likeness.h"
#include "creatures/Phys.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"

#include <cmath>

std::bitset<kWearSlotCount> AccessorySlotMask;

namespace {

// No voice plays at exactly pitch 1.0: pitches this close to it are pushed out.
constexpr float kPitchAbove = 1.0125f;
// About 1 / 1.0125, so both limits lie at the same ratio from 1.0.
constexpr float kPitchBelow = 0.98765427f;

// Body colours a scene asked the creature not to show, and what replaces them.
constexpr uint32_t kAvoidReplacements[5] = {0xFF0B571C, 0xFF0B571C, 0xFF0B571C, 0xFF7DFFFD,
                                            0xFFE86146};

// The result serves as the spacing unit between leg copies, so it follows the kind of part that
// hangs on the leg joint.
float PartWidthForLegCopies(const Phenotype* p)
{
    switch (p->legJoint.partKind) {
    case kPartNeck:
        return p->neckPart.width;
    case kPartArm:
        return p->armPart.width;
    case kPartTail:
        return p->tailPart.width;
    default:
        return p->legPart.width + 0.0625f;
    }
}

} // namespace

float VoicePitchForHeadArea(float area)
{
    // An area of 0.94 gives 0.5, which is raised to 0.66; an area of 0.47 gives 1.0, which the
    // first test below turns into 1.0125. A near-zero area takes the highest pitch instead of
    // dividing.
    float pitch = std::fabs(area) < 0.001f ? 1.5f : ClampF(0.47f / area, 0.66f, 1.5f);
    if (pitch >= 1.0f && pitch < kPitchAbove)
        return kPitchAbove;
    if (pitch > kPitchBelow && pitch <= 1.0f)
        return kPitchBelow;
    return pitch;
}

namespace {
// The body is built under the genome's seed; the generator goes back on leaving.
struct SeededStretch {
    explicit SeededStretch(uint64_t seed) { PushRandomSeed(seed); }
    ~SeededStretch() { PopRandomSeed(); }
    // A copy would pop the generator a second time without having pushed a seed.
    SeededStretch(const SeededStretch&) = delete;
    SeededStretch& operator=(const SeededStretch&) = delete;
};
} // namespace

void Horse::BuildBody(const Phenotype* p)
{
    genomeHash = int64_t(p->genomeHash);
    // The generator is restored however the build ends, an exception included.
    const SeededStretch seeded{uint64_t(genomeHash)};

    mouthSize = eyeRadius = earSize = 0;
    hasHead = hasParts = false;
    AccessorySlotMask.reset();
    diet = 0;
    floppy = false;
    ClearRestMesh();

    traits = p->traits;
    staminaMax = stamina = p->staminaMax;
    if (Settings::test == "Intel")
        traits |= kTraitSmart;
    for (int i = 0; i < kSignalColumns; ++i)
        signalAnd[i] = p->signalAnd[i] != 0;

    // The builders hold Limb pointers while they add further limbs; room reserved up front keeps
    // those limbs from moving.
    limbs.reserve(kMaxLimbs);
    ResetBuildTransform();

    Limb* root = AddLimb(kLimbTorso, -1, nullptr, 0, 0, 0, 0, 0);
    BuildTorso(root, p);

    AttachPart(kPartNeck, p, &p->neckJoint);
    AttachPart(kPartTail, p, &p->tailJoint);
    AttachPart(kPartLeg, p, &p->legJoint);
    AttachLegCopies(p);
    AttachPart(kPartArm, p, &p->armJoint);
    if (p->extraJointA.enabled)
        AttachPart(kLimbExtra, p, &p->extraJointA);
    if (p->extraJointB.enabled)
        AttachPart(kLimbExtra, p, &p->extraJointB);
    // This may move the limbs, so pointers taken during the build, root included, must not be used
    // after it.
    limbs.shrink_to_fit();

    for (int i = 0; i < kBodyColours; ++i)
        colours[i] = p->colours[i];

    MeasureBody(p);

    LikenessBody seen;
    seen.area = totalArea;
    seen.diet = diet;
    seen.traits = traits;
    int swap = p->coatSwapColour;
    // A swap index outside the palette falls back to the first body colour.
    seen.coatColour = colours[swap >= 0 && swap < kBodyColours ? swap : 0];
    likeness = ChooseLikeness(*p, seen);

    PickSounds();

    traitExtra = p->traitExtra;
    // Set only after the likeness was chosen, so the traits handed to ChooseLikeness lack this
    // bit.
    if (!hasHead)
        traits |= kTraitNoHead;

    crossesWater = likeness == "Moose" || likeness == "Alligator" || likeness == "Duck" ||
                   wornItems[kSlotFeet] == kItemStilts;
    isFish = likeness == "Fish";
    bigRoamer = totalArea >= 3.2f && ((traits & kTraitTurnsAround) || diet == 2);

    tallHead = false;
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead)
            continue;
        float a = limb.restPose.angle * kPi / 180.0f;
        // Height of the mouth after the limb's rest rotation. Since y grows downwards, bodyMaxY is
        // the lowest point, and a mouth more than 3 units above it makes the head tall.
        float y = std::sin(a) * mouthOffset.x + std::cos(a) * mouthOffset.y + limb.restPose.y;
        if (bodyMaxY - y > 3.0f)
            tallHead = true;
    }

    // Runs after ChooseLikeness, so a replaced colour does not alter the likeness. The mask leaves
    // the top byte out of the comparison.
    for (int i = 0; i < 5; ++i)
        if (((colours[i] ^ avoidColour) & 0x00FFFFFF) == 0)
            colours[i] = kAvoidReplacements[i];

    lifespan = p->lifespan;
    DeriveIslandTraits(p);
}

// Fits extra legs between the leg and arm joints. With the joints 4 apart and a width of 1, room
// is 3, so legPairs of 3 adds both copies, at one third and two thirds of the way. With room for
// 1.5, only one is added, at the middle; a negative room adds none.
void Horse::AttachLegCopies(const Phenotype* p)
{
    if (p->legPairs < 2)
        return;
    float w = PartWidthForLegCopies(p);
    float room = (p->armJoint.x - p->legJoint.x) / w - 1.0f;
    // A zero width or a non-finite quotient leaves the legs as they are.
    if (w == 0 || !std::isfinite(room))
        return;
    int n = p->legPairs - 1;
    if (room < float(n))
        n = int(room);
    for (int i = 1; i <= n; ++i) {
        JointSpec copy = p->legJoint;
        copy.x = Lerp(p->legJoint.x, p->armJoint.x, float(i) / float(n + 1));
        AttachPart(kPartLeg, p, &copy);
    }
    if (n > 1)
        floppy = true;
}

void Horse::MeasureBody(const Phenotype* p)
{
    bodyMaxY = bodyMinY = torsoHeight;
    float clothSize = std::fmin(0.62f, torsoLength - torsoHalfLength);
    if (!limbs.empty() && !limbs[0].shapes.empty())
        clothSize = std::fmin(clothSize, limbs[0].shapes[0].polygon.m_vertices[2].y);
    raceClothSize = clothSize;
    raceClothX = torsoHalfLength - raceClothSize / 2;
    totalArea = mass = 0;
    float massScale = std::fmin(p->torsoLength, p->torsoHeight);

    // Extents and sums are taken limb by limb in the build pose, which is stored as the rest pose
    // that BuildBody's head check reads later.
    for (Limb& limb : limbs) {
        limb.restPose = limb.pose;
        float a = limb.pose.angle * kPi / 180.0f;
        float sa = std::sin(a), ca = std::cos(a);
        float sum = 0;
        for (const PartShape& shape : limb.shapes) {
            if (!limb.solid || !shape.enabled || shape.kind == kShapeEye ||
                shape.colourIndex == kColourClosedEye)
                continue;
            const b2PolygonShape& poly = shape.polygon;
            for (int v = 0; v < poly.m_count; ++v) {
                float y = sa * poly.m_vertices[v].x + ca * poly.m_vertices[v].y + limb.pose.y;
                bodyMaxY = std::fmax(bodyMaxY, y);
                bodyMinY = std::fmin(bodyMinY, y);
            }
            if (poly.m_count < 3 && shape.radius > 0) {
                bodyMaxY = std::fmax(bodyMaxY, limb.pose.y + shape.radius);
                bodyMinY = std::fmin(bodyMinY, limb.pose.y - shape.radius);
                // A circle counts with its plain area, while a polygon's share is worked out with
                // its density.
                sum += kPi * shape.radius * shape.radius;
            } else if (poly.m_count >= 3) {
                b2MassData data;
                PhysPolygonMassUnchecked(&poly, shape.density, &data);
                sum += data.mass;
            }
        }
        totalArea += sum;
        // With several heads, the last one in the list decides the pitch.
        if (limb.kind == kLimbHead)
            voicePitch = VoicePitchForHeadArea(sum);
        // A torso sum of 1.5 gives volume 50 and 0.3 is raised to 20; a sum of exactly 0 is
        // silent.
        if (limb.kind == kLimbTorso)
            voiceVolume = sum == 0 ? 0 : ClampI(SaturatedInt(sum * 100 / 3), 20, 100);
        bool core = limb.kind == kLimbHead || limb.kind == kLimbTorso;
        // Limbs other than head and torso weigh half: a sum of 2 at scale 0.5 adds 1 for the torso
        // but 0.5 for a leg.
        mass += sum * massScale * (core ? 1.0f : 0.5f);
        for (PartShape& shape : limb.shapes) {
            shape.mirrorPolygon = shape.polygon;
            PhysMirrorShapeX(&shape.mirrorPolygon);
        }
    }
}

// The variants are drawn while the genome's seed is active, so an added or removed draw earlier in
// the build changes which ones a creature gets. An index of -1 means no sound, and RandomInt is
// called only when a variant exists.
void Horse::PickSounds()
{
    voiceSound = -1;
    if (diet != 0 || likeness == "Car") {
        int n = BodySoundVariantCount(likeness);
        if (n > 0) {
            int v = RandomInt(n);
            voiceSound = BodySoundVariantIndex(likeness, v);
            voiceVariant = v;
        }
    }
    int n = BodySoundVariantCount("Hoof");
    hoofSound = -1;
    if (n > 0)
        hoofSound = BodySoundVariantIndex("Hoof", RandomInt(n));
}
