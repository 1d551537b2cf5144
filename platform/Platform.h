#pragma once
// Thin layer over the operating system, so the rest of the game stays portable.
#include <cstdint>
#include <string>

// Folder of the running program, with a trailing '/'; empty when unknown.
std::string ProgramFolder();

// Creates one folder; an existing folder counts as success.
bool MakeFolder(const std::string& path);

// Moves a file, replacing whatever is at the destination.
bool RenameReplacing(const std::string& from, const std::string& to);

uint32_t TicksMs();
void SleepMs(uint32_t ms);

// A modal box with an OK button and no owner window.
void ShowErrorBox(const char* title, const char* text);

bool SetClipboardText(const std::string& text);
// False (out unchanged) when the clipboard holds no text.
bool GetClipboardText(std::string& out);

// A file-open dialog (zenity, found on PATH) with one filter of the given name
// and pattern. The chosen file's path, or "" when the player cancelled, the
// answer is no existing file, or no dialog program is installed; then why (when
// given) says which.
std::string ChooseFileDialog(const char* title, const char* filterName, const char* pattern,
                             std::string* why = nullptr);
