/*
 * Keeps the achievement flags in a small text file between runs. KeepAchievementsIn sets the path
 * and merges the ids found there into gAchievementUnlocked; after that WriteAchievementFile
 * rewrites the whole file from those flags. With no path set, writing does nothing and returns
 * false.
 */
#include "engine/AchievementFile.h"

#include "engine/Achievements.h"
#include "engine/Files.h"
#include "platform/DurableFile.h"
#include "platform/Platform.h"

#include <sstream>

namespace {
const char* const kHeader = "fetlox achievements 1";
// Far more than the ids of every achievement take.
constexpr int kMaxFileSize = 4096;

std::string gKeptPath;
} // namespace

std::string AchievementFilePath()
{
    return SaveFolder() + "achievements.txt";
}

std::string AchievementFileText()
{
    std::string text = std::string(kHeader) + "\n";
    for (int i = 0; i < kAchievementCount; i++)
        if (gAchievementUnlocked[i])
            text += std::string(kAchievementTable[i].id) + "\n";
    return text;
}

bool ReadAchievementFileText(const std::string& text, bool* unlocked, int count)
{
    for (int i = 0; i < count; i++)
        unlocked[i] = false;
    // The final newline shows that the last line is complete, so a file cut off in the middle of
    // an id is rejected.
    if (int(text.size()) > kMaxFileSize || text.empty() || text.back() != '\n')
        return false;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kHeader)
        return false;
    // Collected apart, so that a bad line further down leaves the caller's flags all clear.
    bool found[kAchievementCount] = {};
    while (std::getline(lines, line)) {
        const int index = AchievementIndex(line);
        if (index < 0 || index >= count)
            return false;
        found[index] = true;
    }
    for (int i = 0; i < count && i < kAchievementCount; i++)
        unlocked[i] = found[i];
    return true;
}

bool KeepAchievementsIn(const std::string& path)
{
    // Set before reading, so that even after a damaged file later unlocks are written to this
    // path.
    gKeptPath = path;
    if (path.empty() || !FileExists(path))
        return true;
    int size = 0;
    uint8_t* data = ReadWholeFile(path, &size);
    const bool read = data != nullptr;
    const std::string text = read ? std::string(reinterpret_cast<const char*>(data), size_t(size)) : std::string();
    FreeFileData(data);
    bool unlocked[kAchievementCount] = {};
    const bool good = read && ReadAchievementFileText(text, unlocked, kAchievementCount);
    if (!good)
        Log("achievements: %s is damaged, none read", path.c_str());
    // Merged rather than assigned, so an achievement already unlocked in this run is kept.
    for (int i = 0; i < kAchievementCount; i++)
        gAchievementUnlocked[i] = gAchievementUnlocked[i] || unlocked[i];
    return good;
}

bool WriteAchievementFile()
{
    if (gKeptPath.empty())
        return false;
    const std::string text = AchievementFileText();
    const std::string temp = gKeptPath + ".tmp";
    DurableFile file;
    // Sync comes before the rename, so that the contents are flushed before they take the old
    // file's name.
    bool written = file.Create(temp) && file.Write(text.data(), int64_t(text.size())) == int64_t(text.size()) &&
                   file.Sync();
    // Close stands first so that it runs even when writing failed; a failed close also counts as a
    // failed write.
    written = file.Close() && written;
    if (!written || !RenameReplacing(temp, gKeptPath)) {
        Log("achievements: cannot write %s", gKeptPath.c_str());
        RemoveFile(temp);
        return false;
    }
    SyncFolderOf(gKeptPath);
    return true;
}
