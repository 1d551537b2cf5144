#pragma once
// The race track's schedule tables: track kinds with their lengths, weights and
// lane grounds, and the lane geometry.
#include <box2d/b2_math.h>

#include <vector>

enum TrackKind {
    kTrackStandard = 0,
    kTrackMiddle = 1,
    kTrackLong = 2,
    kTrackSprint = 3,
    kTrackFirstRaces = 4,
    kTrackLowGravity = 5,
    kTrackJockeys = 6,
    kTrackBumps = 7,
    kTrackDownhill = 8,
    kTrackUphill = 9,
};

// Length in world units; "LongTrack" makes every track 100 long.
float TrackLengthOf(int trackKind, bool longTrack);

// The track kind of a race: R the race counter, the race class, the tutorial stage
// and the jockeys the Jockey Club has (a jockey race needs two and a finished
// tutorial). Draws from the Rng for the weighted kinds.
int ChooseTrackKind(int racesRun, int raceClass, int tutorialStage, int jockeys);

// A lane's ground outline from x -12 to L + 10 at ground height 0 (y grows down);
// bumps draw from the Rng.
std::vector<b2Vec2> LaneOutline(int trackKind, float length);

// The ground height of lane i of n (the lanes fill 120 pixels below the top band).
float LaneGroundY(int lane, int lanes);
