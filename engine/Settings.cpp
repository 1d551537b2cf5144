/*
 * Holds the game's settings as plain globals, filled from settings.xml at start and partly written
 * back later. LoadSettings sets the defaults, lets the attributes that are present change them,
 * and then applies rules by which some modes override others. The parsed document stays in
 * SettingsDocument, and SaveSettings updates it in place before writing. A file that was refused
 * on loading is remembered, so that the first save moves it aside instead of replacing it.
 */
#include "engine/Settings.h"

#include "engine/Files.h"
#include "engine/XmlPrint.h"
#include "engine/XmlText.h"
#include "platform/Platform.h"
#include "platform/ReplaceFile.h"

#include <algorithm>
#include <tinyxml.h>

namespace Settings {
// These globals start as zero, false or empty and get their defaults only in LoadSettings. Until
// then saveSettings is false, so SaveSettings does nothing.
int volume, music;
bool sound, fullscreen;
int winX, winY, winW, winH;
bool hidpi, vsync, saveSettings, escQuits, autosave, autoload;
std::string test, map, loc, labPop;
int money, horses;
bool inv, tut, demo, debug, saveStress;
bool logWorld, logStables, logRaces;
bool backgroundDraw, backgroundSim, soundThreaded;
bool debugOverlay = false;
} // namespace Settings

TiXmlDocument SettingsDocument;

namespace {
// A file that exists but is refused; set aside before we write our own.
bool gSettingsFileDamaged = false;

// The settings are some thirty attributes of one element. A file far deeper,
// larger or with far more attributes is no settings file, and the parser's time
// grows with the square of an element's attributes.
constexpr XmlFileLimits kSettingsFileLimits{.nesting = 16, .bytes = 64 * 1024, .attributes = 1024};

// Each rule can move a value in one direction only, so it has to be paired with the opposite
// default: Set with false, Clear and Zero with true. The text "true" shows the difference: Set
// leaves the value off, Clear turns it off, and Zero leaves it on.
enum class BoolRule {
    Set,   // "1..." turns on, anything else leaves it
    Clear, // anything but "1..." turns off
    Zero,  // only "0..." turns off
};

std::string SettingsPath()
{
    return SaveFolder() + "settings.xml";
}

void SetDefaults()
{
    using namespace Settings;
    volume = 100;
    music = 100;
    sound = true;
    fullscreen = false;
    winX = winY = -1;
    winW = winH = 0;
    hidpi = true;
    vsync = true;
    saveSettings = true;
    escQuits = false;
    autosave = true;
    autoload = true;
    test.clear();
    map = "fetlox.tmx";
    loc = "Sweetie";
    labPop.clear();
    money = -1;
    horses = 0;
    inv = false;
    tut = true;
    demo = false;
    debug = false;
    saveStress = false;
    logWorld = logStables = logRaces = false;
    backgroundDraw = false;
    backgroundSim = true;
    soundThreaded = true;
}

void ReadInt(const TiXmlElement* root, const char* key, int* value)
{
    // TinyXML leaves the value alone when the attribute is absent or is no number, so the default
    // stays.
    root->QueryIntAttribute(key, value);
}

void ReadBool(const TiXmlElement* root, const char* key, BoolRule rule, bool* value)
{
    const char* text = root->Attribute(key);
    // An empty attribute counts as absent here, while ReadString takes an empty text as the new
    // value.
    if (!text || !text[0])
        return;
    char first = text[0];
    switch (rule) {
    case BoolRule::Set:
        if (first == '1')
            *value = true;
        break;
    case BoolRule::Clear:
        if (first != '1')
            *value = false;
        break;
    case BoolRule::Zero:
        if (first == '0')
            *value = false;
        break;
    }
}

void ReadString(const TiXmlElement* root, const char* key, std::string* value)
{
    if (const char* text = root->Attribute(key))
        *value = text;
}

void ReadKeys(const TiXmlElement* root)
{
    using namespace Settings;
    ReadInt(root, "volume", &volume);
    ReadInt(root, "music", &music);
    ReadBool(root, "sound", BoolRule::Zero, &sound);
    ReadBool(root, "fullscreen", BoolRule::Set, &fullscreen);
    ReadInt(root, "winx", &winX);
    ReadInt(root, "winy", &winY);
    ReadInt(root, "winw", &winW);
    ReadInt(root, "winh", &winH);
    ReadBool(root, "hidpi", BoolRule::Clear, &hidpi);
    ReadBool(root, "vsync", BoolRule::Clear, &vsync);
    ReadBool(root, "savesettings", BoolRule::Clear, &saveSettings);
    ReadBool(root, "escquits", BoolRule::Set, &escQuits);
    ReadBool(root, "autosave", BoolRule::Clear, &autosave);
    ReadBool(root, "autoload", BoolRule::Clear, &autoload);
    ReadString(root, "test", &test);
    ReadString(root, "map", &map);
    ReadString(root, "loc", &loc);
    ReadString(root, "labpop", &labPop);
    ReadInt(root, "money", &money);
    ReadInt(root, "horses", &horses);
    ReadBool(root, "inv", BoolRule::Set, &inv);
    ReadBool(root, "tut", BoolRule::Clear, &tut);
    ReadBool(root, "demo", BoolRule::Set, &demo);
    ReadBool(root, "debug", BoolRule::Set, &debug);
    ReadBool(root, "savestress", BoolRule::Set, &saveStress);
    ReadBool(root, "log_world", BoolRule::Set, &logWorld);
    ReadBool(root, "log_stables", BoolRule::Set, &logStables);
    ReadBool(root, "log_races", BoolRule::Set, &logRaces);
    ReadBool(root, "background_draw", BoolRule::Set, &backgroundDraw);
    ReadBool(root, "background_sim", BoolRule::Clear, &backgroundSim);
    ReadBool(root, "sound_threaded", BoolRule::Clear, &soundThreaded);
    // Clamped after reading, so an entry of 250 becomes 200 and a negative one 0.
    volume = std::clamp(volume, 0, 200);
    music = std::clamp(music, 0, 100);
}

void ApplyPostRules()
{
    using namespace Settings;
    // This has to come before the tutorial rule. It turns tut off, and with tut still on the next
    // block would put loc and money back.
    if (demo) {
        loc = "Track";
        inv = false;
        tut = false;
        money = 1000;
        test.clear();
        horses = 0;
        autosave = false;
        autoload = false;
    }
    // tut is on by default, so loc, money, inv, test and horses from the file count only when the
    // file also turns tut off.
    if (tut) {
        loc = "Sweetie";
        money = -1;
        inv = false;
        test.clear();
        horses = 0;
    }
    // Comes last so that it wins over the demo, which has just turned autosave off.
    if (saveStress)
        autosave = true;
}

// The ship switch ends reading at once; true when it did.
bool ApplyShipSwitch(const TiXmlElement* root)
{
    const char* ship = root->Attribute("ship");
    if (!ship || ship[0] != '1')
        return false;
    Settings::autoload = false;
    // The other keys are not read in this case, so the globals hold defaults; saving those would
    // overwrite the values in the file.
    Settings::saveSettings = false;
    return true;
}
} // namespace

void LoadSettings()
{
    SetDefaults();
    // Starts from an empty document, so that neither elements nor an error from an earlier load
    // remain.
    SettingsDocument = TiXmlDocument();
    std::string why;
    bool missing = false;
    bool loaded = LoadXmlFile(SettingsDocument, SettingsPath(), &why, &missing, kSettingsFileLimits);
    // A missing file is the normal first start and leaves the flag off. Only a file that is there
    // but was not accepted counts as damaged.
    gSettingsFileDamaged = !loaded && !missing;
    // The first element is taken whatever its name. An accepted file without an element leaves
    // root null, and the defaults apply without a log line.
    const TiXmlElement* root = loaded ? SettingsDocument.FirstChildElement() : nullptr;
    if (root) {
        if (ApplyShipSwitch(root))
            return;
        ReadKeys(root);
    } else if (gSettingsFileDamaged) {
        Log("settings.xml refused, the defaults apply: %s", why.c_str());
    }
    ApplyPostRules();
}

void SaveSettings()
{
    using namespace Settings;
    if (!saveSettings)
        return;
    std::string path = SettingsPath();
    // The document can also hold an error without the flag being set; then there is no refused
    // file to keep, and only the document is replaced.
    if (SettingsDocument.Error() || gSettingsFileDamaged) {
        // Keep the player's damaged file rather than writing over it.
        if (gSettingsFileDamaged) {
            if (!RenameReplacing(path, path + ".bad")) {
                Log("settings.xml could not be set aside, so it is not written over");
                // The flag stays set, so the next save tries the rename again.
                return;
            }
            Log("settings.xml set aside as settings.xml.bad");
            // Cleared once the file is out of the way. Otherwise the next save would move our own
            // good file over the player's .bad copy.
            gSettingsFileDamaged = false;
        }
        SettingsDocument = TiXmlDocument();
    }
    // Reusing the loaded element keeps its other attributes, such as hidpi or map, as they were
    // read.
    TiXmlElement* root = SettingsDocument.FirstChildElement();
    bool isNew = root == nullptr;
    TiXmlElement fresh("settings");
    if (isNew)
        root = &fresh;
    root->SetAttribute("sound", sound ? 1 : 0);
    root->SetAttribute("volume", volume);
    root->SetAttribute("music", music);
    root->SetAttribute("fullscreen", fullscreen ? 1 : 0);
    root->SetAttribute("winx", winX);
    root->SetAttribute("winy", winY);
    root->SetAttribute("winw", winW);
    root->SetAttribute("winh", winH);
    root->SetAttribute("vsync", vsync ? 1 : 0);
    root->SetAttribute("background_draw", backgroundDraw ? 1 : 0);
    root->SetAttribute("background_sim", backgroundSim ? 1 : 0);
    // InsertEndChild stores a copy of the element, so the attributes have to be set before this
    // call.
    if (isNew)
        SettingsDocument.InsertEndChild(fresh);
    // The text is built in memory first, so that it can be measured against the same limits
    // LoadSettings uses before the file is touched.
    const std::string text = XmlDocumentText(SettingsDocument, XmlLayout::Compact);
    // A file at the edge of the limits may pass them no more with the values added:
    // it is left as it was read, so that the next start reads it again.
    if (std::string refusal = XmlFileRefusal(text, kSettingsFileLimits); !refusal.empty()) {
        Log("settings.xml not written, the next start would refuse it: %s", refusal.c_str());
        return;
    }
    std::string why;
    if (!WriteFileReplacing(path, text, &why))
        Log("settings.xml not written: %s", why.c_str());
}
