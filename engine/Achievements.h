#pragma once
// The game's achievements: each is recorded the first time in a run and reported
// to the store when it is up.
#include <string>

struct AchievementRow {
    const char* id;
    const char* description;
};

constexpr int kAchievementCount = 26;
extern const AchievementRow kAchievementTable[kAchievementCount];
// One flag per row, kept for the run.
extern bool gAchievementUnlocked[kAchievementCount];

// Unknown ids change nothing; a known one reaches the store at most once a run.
void UnlockAchievement(const std::string& id);
// The row of id; -1 when unknown.
int AchievementIndex(const std::string& id);
// With the store up, every flag is set from the store's answer.
void RefreshAchievements();
