#pragma once
// Values read once from save/settings.xml at start and read directly everywhere.
#include <string>

class TiXmlDocument;

namespace Settings {
extern int volume;          // sound effects, percent 0..200
extern int music;           // music, percent 0..100
extern bool sound;
extern bool fullscreen;     // kept current by the main loop
extern int winX, winY;      // -1 centres the window
extern int winW, winH;      // winW 0 picks a size from the desktop
extern bool hidpi;
extern bool vsync;
extern bool saveSettings;
extern bool escQuits;
extern bool autosave;
extern bool autoload;
extern std::string test;    // developer test scenario word
extern std::string map;
extern std::string loc;
extern std::string labPop;
extern int money;
extern int horses;
extern bool inv;
extern bool tut;
extern bool demo;
extern bool debug;
extern bool saveStress;
extern bool logWorld, logStables, logRaces;
extern bool backgroundDraw;
extern bool backgroundSim;
extern bool soundThreaded;
extern bool debugOverlay;   // no key: a developer key flips it
} // namespace Settings

// The loaded file, kept so that attributes we never write back survive.
extern TiXmlDocument SettingsDocument;

// Defaults, then the file, then the post rules. Before the window exists.
void LoadSettings();
// Writes the window and sound values back when savesettings is on.
void SaveSettings();
