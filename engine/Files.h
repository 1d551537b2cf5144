#pragma once
// Whole-file reading from the program's folders, the fatal stop, the developer log
// and a few small platform services.
#include <cstdint>
#include <ctime>
#include <string>

// The developer log: silent unless the environment variable FETLOX_LOG is 1, which
// sends each call as one line to standard error.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows the message in a box titled "Error" (also on stderr) and ends the process
// with exit code 1. The text is cut at 254 characters.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests and unattended runs switch the box off so nothing waits for a click; the
// environment variable FETLOX_NO_MESSAGEBOX does the same for a whole process.
void SetFatalErrorBoxEnabled(bool enabled);
bool FatalErrorBoxWanted();

uint32_t GetTimeMs();

// Whole file from the data, source or sound folder. Null when it cannot be opened
// or read in full (size then untouched); otherwise a block of exactly the file's
// size with no terminating zero, to be released with FreeFileData.
uint8_t* ReadDataFile(const std::string& name, int* size);
uint8_t* ReadSourceFile(const std::string& name, int* size);
uint8_t* ReadSoundFile(const std::string& name, int* size);
// The same for a full path.
uint8_t* ReadWholeFile(const std::string& path, int* size);
void FreeFileData(const void* data);

const std::string& SaveFolder();
const std::string& DataFolder();
const std::string& SoundFolder();

// Renames path to path + ".prev", replacing an older backup; no file, no backup.
void BackupFile(const std::string& path);

// Developer WAV picker ("Select a File"); "" when cancelled or when no dialog
// program is installed, which the log says.
std::string ChooseWavFile();

// "Dec 14, 1:05 pm"
std::string DateText();
std::string DateText(const std::tm& localTime);

// The opened-files list: while recording, each data and sound read is noted, and
// WriteOpenedFilesList writes the names to "files.txt" in the program folder.
extern bool gRecordOpenedFiles;
void WriteOpenedFilesList();
