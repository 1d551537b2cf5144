#pragma once
// The unlocked achievements kept between runs: a small text file in the save
// folder, a first line naming the format and then one achievement id a line.
#include <string>

// "achievements.txt" in the save folder.
std::string AchievementFilePath();

// Reads the file at path into the unlocked flags and keeps every later unlock in
// it. A missing or damaged file unlocks nothing; false when it was damaged.
// An empty path keeps nothing (the flags then last for the run only).
bool KeepAchievementsIn(const std::string& path);

// The whole file for the flags as they are, and the flags a file's text holds.
std::string AchievementFileText();
// False for text that is not such a file (every flag then stays clear).
bool ReadAchievementFileText(const std::string& text, bool* unlocked, int count);

// Writes the flags to the kept file: a temporary file renamed over it, so a
// crash leaves the old file or the new one, never half of one.
bool WriteAchievementFile();
