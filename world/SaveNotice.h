#pragma once
// Save trouble the player must see, not only the log: a damaged save set aside,
// a save that cannot be read, a save that could not be written. The island
// shows the latest notice at the top of the screen while it is on screen, for
// a few seconds.
#include <string>

extern const char* const kNoticeBackupLoaded;
extern const char* const kNoticeNewGame;
extern const char* const kNoticeUnreadable;
extern const char* const kNoticeNotSaved;

void PostSaveNotice(const std::string& text);
// The notice still to be shown; empty when there is none.
const std::string& PendingSaveNotice();
void ClearSaveNotice();
// Draws the notice (screen-fixed) and counts the frame.
void DrawSaveNotice();
