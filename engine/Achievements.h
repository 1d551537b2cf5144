#pragma once
// The game's achievements: each is recorded the first time it is earned, kept in
// the achievements file between runs and reported to the store when it is up.
#include <string>

struct AchievementRow {
    const char* id;
    const char* description;
};

constexpr int kAchievementCount = 26;
extern const AchievementRow kAchievementTable[kAchievementCount];
// One flag per row.
extern bool gAchievementUnlocked[kAchievementCount];

// Unknown ids change nothing; a known one reaches the store and the achievements
// file once.
void UnlockAchievement(const std::string& id);
// The row of id; -1 when unknown.
int AchievementIndex(const std::string& id);
// With the store up, every flag is set from the store's answer.
void RefreshAchievements();
