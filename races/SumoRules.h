#pragma once
// The sumo ring's tables and judging rules, kept apart from the scene so that
// they can be checked on their own.
#include <string>

// Bout states of the ring; 5 is not used.
enum SumoBoutState {
    kSumoOpening = 0,      // or closed while the champion is away
    kSumoChampionIn = 1,   // the champion walks in
    kSumoWaiting = 2,      // waiting for a challenger
    kSumoChallengerIn = 3, // the challenger is on the mat
    kSumoBout = 4,
    kSumoChallengerWon = 6,
    kSumoChampionWon = 7,
    kSumoTimeUp = 8,
};

// Counting toward a fall: 1000 is down at once, over 120 counted frames is down.
constexpr float kSumoFallenAtOnce = 1000;
constexpr float kSumoFallLimit = 120;
// The ring's edges in world units: the challenger must stay right of the left
// one, the champion left of the right one.
constexpr float kSumoLeftEdge = 6;
constexpr float kSumoRightEdge = 14;
constexpr int kSumoBoutFrames = 3600;
// Before this many frames of the bout nobody can lose.
constexpr int kSumoJudgingStarts = 180;
// The level at which a challenger win makes the challenger the champion.
constexpr int kSumoBeltLevel = 8;
// Levels a saved ring may hold.
constexpr int kSumoHighestLevel = 1000000;

// Prize money for a challenger win at a level (1 and up).
int SumoPrizeForLevel(int level);
// The population a new champion is bred from; test is the developer scenario.
std::string SumoChampionPopulation(int level, const std::string& test);
// The scoreboard title by level ("High School" .. "World").
const char* SumoChampionTitle(int level);
// The whole title over the scoreboard, "New " only for a fresh champion past the belt.
std::string SumoTitleLine(int level, int championDefences);

// A root body's angle in radians as degrees in (-180, 180].
float SumoTiltDegrees(float radians);
// The next fall counter of a wrestler tilted by tiltDeg. The champion faces
// left, so its limits are mirrored.
float NextSumoFall(float fall, float tiltDeg, bool champion);

// The decision of one judged bout frame: 0 none, else the state it ends in.
int JudgeSumoFrame(float challengerFront, float challengerFall, float championFront, float championFall);
