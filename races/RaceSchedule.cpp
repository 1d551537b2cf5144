/*
 * Chooses the kind of track for a race and gives the length and ground shape that go with a kind.
 * The kind is the shared key: TrackLengthOf and LaneOutline treat one they have no case for as a
 * flat track of 25 units. Ground heights grow downwards, so a climb has negative values.
 */
#include "races/RaceSchedule.h"

#include "engine/Random.h"
#include "races/RaceStats.h"

#include <algorithm>

namespace {
// {weight, kind} pairs, 120 in all.
const int kTrackKindWeights[18] = {50, 0, 35, 1, 5, 2, 5, 3, 5, 5, 8, 6, 5, 7, 5, 8, 2, 9};
} // namespace

float TrackLengthOf(int trackKind, bool longTrack)
{
    if (longTrack)
        return 100;
    static const float kLengths[4] = {25, 37, 60, 12};
    return trackKind >= 0 && trackKind < 4 ? kLengths[trackKind] : 25;
}

int ChooseTrackKind(int racesRun, int raceClass, int tutorialStage, int jockeys)
{
    if (racesRun < 3)
        return kTrackFirstRaces;
    if (raceClass == kRaceWinner || raceClass == kRaceChamp || raceClass == kRaceChamp2)
        return kTrackMiddle;
    if (raceClass == kRaceHopeless)
        return kTrackSprint;
    if (raceClass == kRaceAny && racesRun >= 6 && racesRun % 2 == 0) {
        int kind = WeightedPick(kTrackKindWeights, 18);
        // A jockey race that cannot be held becomes a standard one instead of being drawn again.
        if (kind == kTrackJockeys && (jockeys < 2 || tutorialStage < 9))
            kind = kTrackStandard;
        return kind;
    }
    return kTrackStandard;
}

std::vector<b2Vec2> LaneOutline(int trackKind, float L)
{
    std::vector<b2Vec2> p;
    p.emplace_back(-12.0f, 0.0f);
    switch (trackKind) {
    case kTrackUphill:
        p.emplace_back(2.0f, 0.0f);
        p.emplace_back(L + 10, -(L + 8) * 0.025f);
        break;
    case kTrackDownhill:
        p.emplace_back(2.0f, 0.0f);
        p.emplace_back(L + 10, (L + 8) * 0.05f);
        break;
    case kTrackBumps: {
        p.emplace_back(2.0f, 0.0f);
        float x = 2;
        while (x < L) {
            x += float(RandomInt(5) + 2) * 0.5f;
            // Points lie 1 to 3 units apart at heights from -0.1 to 0.1. The last is levelled
            // afterwards so that the run-off past the finish is flat.
            p.emplace_back(x, float(RandomInt(5)) * 0.05f - 0.1f);
        }
        p.back().y = 0;
        p.emplace_back(L + 10, 0.0f);
        break;
    }
    default:
        p.emplace_back(L + 10, 0.0f);
        break;
    }
    return p;
}

float LaneGroundY(int lane, int lanes)
{
    // Lane 0 of 4 lies at 120 / 4 / 16 = 1.875 units; max prevents a division by zero with no
    // lanes.
    return float(lane + 1) * 120.0f / float(std::max(1, lanes)) / 16.0f;
}
