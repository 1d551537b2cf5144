#pragma once
// Save slots on disk: the file names, the crash-proof write with its backup, and
// the checked read that falls back to the backup.
//
// A save is written whole under a temporary name in the save folder, its byte
// count checked, flushed and synced; only then may the old file become the
// backup (".prev") and the new one take its name. A failed write is logged and
// leaves every existing file as it was. A save that exists but cannot be read
// (no permission) is never written over.
#include "platform/DurableFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The save folder + "save%d.dat".
std::string SaveFilePath(int slot);
std::string BackupPathOf(const std::string& path);  // path + ".prev"
std::string BadPathOf(const std::string& path);     // path + ".bad"
// Where a damaged file goes: path + ".bad", or when that is taken ".bad2",
// ".bad3" ... so an earlier damaged file is kept.
std::string FreeBadPathOf(const std::string& path);
std::string TempPathOf(const std::string& path);    // path + ".tmp"

// Puts the bytes into the open file and returns how many it wrote. The default
// writes them all; tests pass one that stops part-way.
using SaveBytesWriter = std::function<int64_t(DurableFile& file, const uint8_t* data, int64_t size)>;
void SetSaveBytesWriter(SaveBytesWriter writer);  // empty: the default again

// True when the new file is in place. backup: the file at path (when there is
// one) becomes the backup, replacing the older backup.
bool WriteSaveFile(const std::string& path, const uint8_t* data, int size, bool backup);

// Checks a whole file before any of it is used: empty when it may be loaded,
// otherwise the reason.
using SaveChecker = std::function<std::string(const uint8_t* data, int size)>;

enum class SaveSource { None, Main, Backup };

struct CheckedSave {
    SaveSource source = SaveSource::None;
    bool mainFailed = false;      // the main file was there and failed its check
    bool mainUnreadable = false;  // the main file is there but cannot be read
    bool backupFailed = false;    // the backup was tried and failed its check
    std::vector<uint8_t> bytes;
};

// The main file, else its backup. A file that is there but fails its check is
// renamed to a free FreeBadPathOf name and logged. A main file that cannot be
// read is left where it is, and then nothing is loaded.
CheckedSave ReadCheckedSave(const std::string& path, const SaveChecker& check);

// The save code's problems go to the developer log and to the error stream.
void ReportSaveProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
