/*
 * Races up to kTrialLanes horses through a RaceTrack's world and turns what happened into figures
 * for comparing runners. RunTrialHeat builds the world, measures each horse standing, then steps
 * frame by frame while Follow updates one TrialRunner per lane and a LegSwingMeter adds up that
 * lane's leg swing. The heat ends when no lane is running or after kRaceFrames. The finished
 * TrialRunners feed TrialSpeed and TrialStrideRatio, which TrialTally gathers over many heats.
 * Lane i means the same horse in every per-lane vector, so those must keep one order.
 */
#include "tools/dev/race_trial.h"

#include "creatures/HorseBounds.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kRaceFrames = 6000; // a race nobody finishes ends here
constexpr int kStallFrames = 300; // the track's stall watch
constexpr float kOnItsBack = 1.5707964f;

// One frame of one runner; false once it no longer runs.
bool Follow(Horse* c, TrialRunner& r, int frame, int& still, float& mark, LegSwingMeter& legs)
{
    // Comes before any look at the body: a finisher has already had its physics destroyed below.
    if (r.finishFrame >= 0 || r.broke)
        return false;
    if (!c->HasPhysics() || c->physicsBroken) {
        r.broke = true;
        return false;
    }
    r.swing = legs.Step(*c);
    // The remainder folds whole turns away, so only the present tilt counts: an angle of 5.5
    // becomes about -0.78 and is no fall. Once set, fell stays set.
    if (std::fabs(std::remainder(c->limbs[0].body->GetAngle(), 2 * float(M_PI))) > kOnItsBack)
        r.fell = true;
    // An infinite edge would otherwise pass for reaching the line.
    const float x = c->GetLeadingEdgeX();
    if (std::isfinite(x))
        r.progress = std::max(r.progress, x);
    r.frames = frame;
    if (r.progress >= kTrialLength) {
        r.finishFrame = frame;
        c->DestroyPhysics();
        return false;
    }
    // The mark sits 0.125 ahead of the last progress that counted, so creeping does not reset the
    // watch. From 4.0 the mark is 4.125, and a runner still at 4.1 after 301 frames is stalled.
    if (r.progress > mark) {
        mark = r.progress + 0.125f;
        still = 0;
    } else if (++still > kStallFrames) {
        r.stalled = true;
    }
    // A stalled runner may still get going while others run.
    return !r.stalled;
}

bool IsWalkingLeg(const Limb& limb)
{
    return (limb.kind == kLimbLeg || limb.kind == kLimbArm) && limb.body && limb.joint &&
           limb.joint->GetType() == e_revoluteJoint && (limb.reactRow[0] != 0 || limb.reactRow[1] != 0);
}

// Furthest point of a body's fixtures from a world point.
float FurthestFrom(const b2Body* body, b2Vec2 from)
{
    float far = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        // The furthest point of a polygon is one of its corners, and that of a circle is its
        // centre's distance plus the radius. Other shape types add nothing.
        if (shape->GetType() == b2Shape::e_polygon) {
            const auto* poly = static_cast<const b2PolygonShape*>(shape);
            for (int i = 0; i < poly->m_count; ++i)
                far = std::max(far, (body->GetWorldPoint(poly->m_vertices[i]) - from).Length());
        } else if (shape->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(shape);
            far = std::max(far, (body->GetWorldPoint(circle->m_p) - from).Length() + circle->m_radius);
        }
    }
    return far;
}

// The walking leg a limb belongs to (itself, or a shin or foot below it); -1 for none.
int LegOf(const Horse& horse, int index)
{
    // Climbs from the limb towards the torso and stops at the nearest walking leg. The guard ends
    // the climb should the parents form a loop.
    for (int i = index, guard = 0; i >= 0 && i < int(horse.limbs.size()) && guard < kMaxLimbs; ++guard) {
        if (IsWalkingLeg(horse.limbs[size_t(i)]))
            return i;
        i = horse.limbs[size_t(i)].parent;
    }
    return -1;
}

float HipAngle(const Limb& limb)
{
    // The cast holds only for a limb that passed IsWalkingLeg, which checks for a revolute joint;
    // both callers make sure of that first.
    return static_cast<const b2RevoluteJoint*>(limb.joint)->GetJointAngle();
}
} // namespace

void LegSwingMeter::Start(const Horse& horse)
{
    const size_t n = horse.limbs.size();
    reach.assign(n, 0);
    lastAngle.assign(n, 0);
    swept.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const int leg = LegOf(horse, int(i));
        if (leg < 0 || !horse.limbs[i].body)
            continue;
        const Limb& hip = horse.limbs[size_t(leg)];
        // Distance is taken in the pose of this moment, from the hip to the furthest part of the
        // leg, so a bent leg measures shorter than a straight one.
        const float r = FurthestFrom(horse.limbs[i].body, hip.joint->GetAnchorB());
        reach[size_t(leg)] = std::max(reach[size_t(leg)], r);
    }
    for (size_t i = 0; i < n; ++i)
        if (reach[i] > 0)
            lastAngle[i] = HipAngle(horse.limbs[i]);
}

float LegSwingMeter::Step(const Horse& horse)
{
    if (horse.limbs.size() != reach.size())
        Start(horse); // a rebuilt body: its legs are measured afresh
    float all = 0;
    for (size_t i = 0; i < reach.size(); ++i) {
        // Tested again each frame because HipAngle needs a joint that is still there.
        if (reach[i] <= 0 || !IsWalkingLeg(horse.limbs[i]))
            continue;
        const float a = HipAngle(horse.limbs[i]);
        // Both directions are summed and then halved: 0.4 radians forward and 0.4 back at reach 1
        // give 0.4 units, the arc of one back swing.
        swept[i] += std::fabs(a - lastAngle[i]) * reach[i] * 0.5f;
        lastAngle[i] = a;
        all += swept[i];
    }
    return all;
}

std::unique_ptr<Horse> NewTrialHorse(const char* population)
{
    auto h = std::make_unique<Horse>();
    h->InitFromPopulation(population, 3, -1);
    ReadyForTrial(*h);
    return h;
}

void ReadyForTrial(Horse& horse)
{
    horse.age = 3;
    // Only ever raises the lifespan: 12 becomes 20, 25 stays.
    horse.lifespan = std::max(horse.lifespan, 20);
    horse.hungry = horse.tired = false;
}

std::vector<TrialRunner> RunTrialHeat(const char* population, int trackKind)
{
    // Keeps the horses alive through the heat, which works on bare pointers. The results hold
    // copies of the genomes and outlast them.
    std::vector<std::unique_ptr<Horse>> owned;
    std::vector<Horse*> horses;
    for (int i = 0; i < kTrialLanes; ++i) {
        owned.push_back(NewTrialHorse(population));
        horses.push_back(owned.back().get());
    }
    return RunTrialHeat(horses, trackKind);
}

std::vector<TrialRunner> RunTrialHeat(const std::vector<Horse*>& horses, int trackKind)
{
    const size_t lanes = std::min(horses.size(), size_t(kTrialLanes));
    RaceTrack track;
    std::vector<TrialRunner> out(lanes);
    for (size_t i = 0; i < lanes; ++i) {
        track.creatures.push_back(horses[i]);
        out[i].genome = horses[i]->genome;
    }
    if (lanes == 0)
        return out;
    track.tvMode = true; // quiet, no name tags
    track.entrantCount = int(lanes);
    track.entries.assign(lanes, RaceEntry{});
    track.trackKind = trackKind;
    track.trackLength = kTrialLength;
    track.BuildRaceWorld();
    std::vector<LegSwingMeter> legs(lanes);
    for (size_t i = 0; i < lanes; ++i) {
        b2AABB box;
        // Measured before StartMoving, while the horse stands. As y grows down, the box's upper
        // bound is the feet: feet at 10 and a cloth top at 8.8 give 1.2. Without bounds both
        // figures stay 0.
        if (PosedBounds(*track.creatures[i], &box)) {
            out[i].height = box.upperBound.y - box.lowerBound.y;
            float top = 0, bottom = 0;
            ClothSpan(*track.creatures[i], &top, &bottom);
            out[i].clothTop = box.upperBound.y - top;
        }
        track.creatures[i]->StartMoving(0);
        legs[i].Start(*track.creatures[i]);
        out[i].start = track.creatures[i]->GetLeadingEdgeX();
    }

    std::vector<int> still(lanes, 0);
    std::vector<float> mark(lanes, -1000);
    for (int f = 1; f <= kRaceFrames; ++f) {
        track.StepRaceWorld();
        bool running = false;
        // Follow stands left of the "or" so that it runs for every lane; the other way round, one
        // running horse would skip the lanes after it.
        for (size_t i = 0; i < lanes; ++i)
            running = Follow(track.creatures[i], out[i], f, still[i], mark[i], legs[i]) || running;
        if (!running)
            break;
    }
    for (Horse* c : track.creatures)
        c->DestroyPhysics();
    // The horses belong to the caller, so the track lets go of them before it is destroyed.
    track.creatures.clear();
    return out;
}

void ClothSpan(const Horse& horse, float* top, float* bottom)
{
    *top = *bottom = 0;
    if (horse.limbs.empty())
        return;
    const LimbPose& pose = horse.limbs[0].pose;
    const float a = pose.angle * 3.14159265f / 180.0f;
    const float x = horse.raceClothX - (horse.facingLeft ? horse.torsoLength : 0.0f);
    const float s = horse.raceClothSize;
    *top = 1e9f;
    *bottom = -1e9f;
    // Any corner can be the highest once the torso tilts, so all four are turned and compared.
    // With x 1 and size 0.5, a level torso spans 0 to 0.5 below the pose, one turned 90 degrees 1
    // to 1.5.
    for (float cx : {x, x + s})
        for (float cy : {0.0f, s}) {
            const float y = pose.y + std::sin(a) * cx + std::cos(a) * cy + horse.glideOffset.y;
            *top = std::min(*top, y);
            *bottom = std::max(*bottom, y);
        }
}

void TrialTally::Add(const TrialRunner& runner)
{
    ++n;
    fell += runner.fell;
    stalled += runner.stalled && runner.finishFrame < 0;
    broke += runner.broke;
    speeds.push_back(TrialSpeed(runner));
    heights.push_back(runner.height);
    clothTops.push_back(runner.clothTop);
    strides.push_back(TrialStrideRatio(runner));
    glides += strides.back() > kGlideRatio;
    if (runner.finishFrame >= 0) {
        ++finished;
        frames.push_back(float(runner.finishFrame));
    }
}

float TrialTally::MeanSpeed() const
{
    float mean = 0;
    // Dividing inside the loop gives 0 for an empty tally with no division by zero.
    for (float s : speeds)
        mean += s / float(speeds.size());
    return mean;
}

float TrialTally::SlowestSpeed() const
{
    return speeds.empty() ? 0.0f : *std::min_element(speeds.begin(), speeds.end());
}

float Median(std::vector<float> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

float TrialSpeed(const TrialRunner& runner)
{
    // Counts 60 frames to the second: 600 frames to the line make 2.5 units a second. A runner
    // that broke in its first frame has frames 0, hence the floor of 1 below.
    if (runner.finishFrame >= 0)
        return kTrialLength * 60.0f / float(runner.finishFrame);
    return runner.progress * 60.0f / float(std::max(1, runner.frames));
}

float TrialStrideRatio(const TrialRunner& runner)
{
    // Legs that never swung give 0, so such a runner is not counted among the glides.
    return runner.swing > 0 ? (runner.progress - runner.start) / runner.swing : 0.0f;
}

void PrintAllelePairs(FILE* out, const Genome& genome)
{
    for (int locus = 0; locus < kLocusCount; ++locus)
        std::fprintf(out, "%d%d ", ReduceAllele(AlleleA(&genome, locus)), ReduceAllele(AlleleB(&genome, locus)));
}
