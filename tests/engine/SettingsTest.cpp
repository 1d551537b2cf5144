/*
 * Drives LoadSettings and SaveSettings against a real settings.xml in a temporary folder, and
 * checks both the values that reach the Settings globals and the bytes that end up on disk. A test
 * writes a file, loads it as a game start would, perhaps changes a value, saves as an exit would,
 * and then reads back the file or the .bad copy set aside. The Settings globals and
 * SettingsDocument are shared by the whole process, so loading has to come before saving, and a
 * load has to begin from the defaults whatever ran before it.
 */
#include "engine/App.h"
#include "engine/Settings.h"
#include "../ReproducerFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Gives a test its own program folder. The Settings globals are not reset here, so a test sees
// values from an earlier one until it calls LoadSettings.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old base path has to be taken before SetProgramFolders replaces it, or TearDown
        // would have nothing to go back to.
        saved = App::baseDir;
        // The process id keeps test programs running at the same time apart, and the test name
        // does the same for tests within one program.
        root = fs::temp_directory_path() / ("fetlox_settings_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was stopped midway can leave a folder under the same name; a
        // settings.xml or .bad file in it would upset the tests that expect none.
        fs::remove_all(root);
        fs::create_directories(root / "save");
        SetProgramFolders(root.string() + "/");
    }
    void TearDown() override
    {
        // The game's folders are pointed back before the temporary one is deleted, so the program
        // is not left with a base path that no longer exists.
        SetProgramFolders(saved);
        fs::remove_all(root);
    }
    fs::path File() const { return root / "save" / "settings.xml"; }
    // Replaces settings.xml with exactly these bytes. Binary mode keeps line ends as given, which
    // the byte comparisons need, and the stream closes on return, so a LoadSettings that follows
    // sees the whole text.
    void WriteFile(const std::string& text)
    {
        std::ofstream out(File(), std::ios::binary);
        out << text;
    }
    // Starts the game on one settings element holding just these attributes. SaveSettings is not
    // called, so the file stays as written here.
    void LoadFrom(const std::string& attributes)
    {
        WriteFile("<settings " + attributes + " />");
        LoadSettings();
    }
    // Returns the raw bytes without parsing them. A file that cannot be opened gives an empty
    // string, so a missing file shows up as a failed comparison and not as an exception.
    std::string ReadBack(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path SetAside() const { return File().string() + ".bad"; }
    // Every value the game takes from the file, as one line.
    static std::string Values()
    {
        using namespace Settings;
        // The brackets keep strings apart from their neighbours, so an empty value or one with
        // spaces at its ends still shows. The switches print as 0 or 1. A new setting has to be
        // added here, or the round trip checks will not notice when its value changes.
        std::ostringstream line;
        line << volume << ' ' << music << ' ' << sound << fullscreen << ' ' << winX << ' ' << winY << ' ' << winW
             << ' ' << winH << ' ' << hidpi << vsync << saveSettings << escQuits << autosave << autoload << " ["
             << test << "] [" << map << "] [" << loc << "] [" << labPop << "] " << money << ' ' << horses << ' '
             << inv << tut << demo << debug << saveStress << logWorld << logStables << logRaces << backgroundDraw
             << backgroundSim << soundThreaded;
        return line.str();
    }
    // The attributes of the loaded file's first element.
    static std::map<std::string, std::string> RootAttributes()
    {
        // Copies out of SettingsDocument, so the result survives the next load. The map sorts by
        // name and loses the file's order; tests that care about order walk the attributes
        // themselves. A document without an element gives an empty map.
        std::map<std::string, std::string> attributes;
        if (const TiXmlElement* root = SettingsDocument.FirstChildElement())
            for (const TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next())
                attributes[a->Name()] = a->ValueStr();
        return attributes;
    }
    // What the developer log says while step runs.
    static std::string Logged(const std::function<void()>& step)
    {
        // The value is copied into a string because setenv may overwrite or free the memory getenv
        // pointed to. After that the pointer only tells whether the variable was set at all.
        const char* log = std::getenv("FETLOX_LOG");
        const std::string saved = log ? log : "";
        setenv("FETLOX_LOG", "1", 1);
        ::testing::internal::CaptureStderr();
        step();
        const std::string logged = ::testing::internal::GetCapturedStderr();
        // A variable that was not set before is removed again, since leaving it set but empty is a
        // different state for code that only asks whether it exists.
        if (log)
            setenv("FETLOX_LOG", saved.c_str(), 1);
        else
            unsetenv("FETLOX_LOG");
        return logged;
    }
    // The bytes of ' name="value"' for each attribute of the loaded document's
    // first element that read does not hold.
    static size_t AttributeBytesAdded(const std::map<std::string, std::string>& read)
    {
        // The 4 stands for the space, the equals sign and the two quotes: volume="100" with its
        // leading space is 6 + 3 + 4 = 13 bytes. Names already in read count as nothing, even when
        // their value has changed length.
        size_t added = 0;
        for (const auto& [name, value] : RootAttributes())
            added += read.count(name) ? 0 : name.size() + value.size() + 4;
        return added;
    }
    // The same count for a document the test parsed itself, instead of a map taken from
    // SettingsDocument. The document must have an element, because its first one is used without a
    // check.
    static size_t AttributeBytesAdded(const TiXmlDocument& read)
    {
        std::map<std::string, std::string> attributes;
        for (const TiXmlAttribute* a = read.FirstChildElement()->FirstAttribute(); a; a = a->Next())
            attributes[a->Name()] = a->ValueStr();
        return AttributeBytesAdded(attributes);
    }
    // Starts on text, exits, starts and exits again, checking that the second
    // start reads every value the first read, that nothing is set aside, that the
    // first exit adds no more than the attributes the game writes, and that the
    // second exit writes the same bytes. The file of the first exit.
    std::string ExpectRoundTrip(const std::string& text)
    {
        WriteFile(text);
        LoadSettings();
        // Both records are taken before the exit. Values covers what the game uses, while the
        // attributes also catch text that a rule later overrides, such as a loc undone by the
        // tutorial.
        const std::string values = Values();
        const auto attributes = RootAttributes();
        SaveSettings();
        const std::string written = ReadBack(File());
        EXPECT_FALSE(fs::exists(SetAside())) << "accepted, then refused: " << written;

        LoadSettings();
        EXPECT_EQ(Values(), values);
        // Attributes that the first exit added were not in the first reading, so they have nothing
        // to be compared with and are passed over.
        for (const auto& [name, value] : RootAttributes()) {
            if (attributes.count(name)) {
                EXPECT_EQ(value, attributes.at(name)) << name;
            }
        }
        // The second load has put the written file into SettingsDocument, so the allowance covers
        // exactly the attributes that are new in it. Extra indentation or longer escapes elsewhere
        // would go past the bound.
        EXPECT_LE(written.size(), text.size() + AttributeBytesAdded(attributes)) << written;
        SaveSettings();
        EXPECT_EQ(ReadBack(File()), written) << "the second exit wrote another file";
        return written;
    }
    std::string saved;
    fs::path root;
};
} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
    // No file has been written, so this load has to set the defaults itself, also when an earlier
    // test in the process left other values behind.
    LoadSettings();
    EXPECT_EQ(Settings::volume, 100);
    EXPECT_EQ(Settings::music, 100);
    EXPECT_TRUE(Settings::sound);
    EXPECT_FALSE(Settings::fullscreen);
    EXPECT_EQ(Settings::winX, -1);
    EXPECT_EQ(Settings::winY, -1);
    EXPECT_EQ(Settings::winW, 0);
    EXPECT_EQ(Settings::winH, 0);
    EXPECT_TRUE(Settings::hidpi);
    EXPECT_TRUE(Settings::vsync);
    EXPECT_TRUE(Settings::saveSettings);
    EXPECT_FALSE(Settings::escQuits);
    EXPECT_TRUE(Settings::autosave);
    EXPECT_TRUE(Settings::autoload);
    EXPECT_EQ(Settings::test, "");
    EXPECT_EQ(Settings::map, "fetlox.tmx");
    EXPECT_EQ(Settings::loc, "Sweetie");
    EXPECT_EQ(Settings::labPop, "");
    EXPECT_EQ(Settings::money, -1);
    EXPECT_EQ(Settings::horses, 0);
    EXPECT_FALSE(Settings::inv);
    EXPECT_TRUE(Settings::tut);
    EXPECT_FALSE(Settings::demo);
    EXPECT_FALSE(Settings::debug);
    EXPECT_FALSE(Settings::saveStress);
    EXPECT_FALSE(Settings::logWorld || Settings::logStables || Settings::logRaces);
    EXPECT_FALSE(Settings::backgroundDraw);
    EXPECT_TRUE(Settings::backgroundSim);
    EXPECT_TRUE(Settings::soundThreaded);
}

TEST_F(SettingsTest, KeysFollowTheirRules)
{
    // One file and the condition that must hold after loading it. The condition is a function
    // because it has to look at the Settings globals after the load, not when the table is built.
    struct Case {
        const char* attributes;
        std::function<bool()> holds;
        const char* what;
    };
    const Case cases[] = {
        // zero rule: only "0" turns off
        {"sound=\"off\"", [] { return Settings::sound; }, "sound off stays on"},
        {"sound=\"0\"", [] { return !Settings::sound; }, "sound 0 turns off"},
        {"sound=\"\"", [] { return Settings::sound; }, "empty leaves default"},
        // clear rule: anything but "1" turns off
        {"vsync=\"yes\"", [] { return !Settings::vsync; }, "vsync yes turns off"},
        {"vsync=\"1\"", [] { return Settings::vsync; }, "vsync 1 stays on"},
        {"background_sim=\"true\"", [] { return !Settings::backgroundSim; }, "background_sim true is off"},
        {"savesettings=\"0\"", [] { return !Settings::saveSettings; }, "savesettings 0"},
        {"hidpi=\"0\" autosave=\"no\" autoload=\"2\" sound_threaded=\"x\"",
         [] { return !Settings::hidpi && !Settings::autosave && !Settings::autoload && !Settings::soundThreaded; },
         "clear rule keys"},
        // set rule: "1..." turns on
        {"fullscreen=\"true\"", [] { return !Settings::fullscreen; }, "fullscreen true stays off"},
        {"fullscreen=\"1\"", [] { return Settings::fullscreen; }, "fullscreen 1"},
        {"background_draw=\"1\"", [] { return Settings::backgroundDraw; }, "background_draw 1"},
        {"escquits=\"10\" debug=\"1\" log_world=\"1\" log_stables=\"1\" log_races=\"1\"",
         [] { return Settings::escQuits && Settings::debug && Settings::logWorld && Settings::logStables &&
                     Settings::logRaces; },
         "set rule keys by first character"},
        // integers
        {"volume=\"250\" music=\"-5\"", [] { return Settings::volume == 200 && Settings::music == 0; }, "clamps"},
        {"volume=\"150\" music=\"101\"", [] { return Settings::volume == 150 && Settings::music == 100; }, "clamps 2"},
        {"volume=\"loud\"", [] { return Settings::volume == 100; }, "non-numeric leaves default"},
        {"winx=\"3000\" winy=\"-7\" winw=\"5000\" winh=\"10\"",
         [] { return Settings::winX == 3000 && Settings::winY == -7 && Settings::winW == 5000 && Settings::winH == 10; },
         "window values taken as they are"},
        // strings and the tutorial rule
        {"loc=\"Track\"", [] { return Settings::loc == "Sweetie"; }, "loc alone is undone by the tutorial"},
        {"loc=\"Track\" tut=\"0\"", [] { return Settings::loc == "Track"; }, "loc with tut off"},
        {"tut=\"0\" money=\"500\" horses=\"3\" inv=\"1\" test=\"Turbo\"",
         [] { return Settings::money == 500 && Settings::horses == 3 && Settings::inv && Settings::test == "Turbo"; },
         "tutorial off keeps start values"},
        {"money=\"500\" horses=\"3\" inv=\"1\" test=\"Turbo\"",
         [] { return Settings::money == -1 && Settings::horses == 0 && !Settings::inv && Settings::test.empty(); },
         "tutorial resets start values"},
        {"map=\"small.tmx\" labpop=\"zebra\"",
         [] { return Settings::map == "small.tmx" && Settings::labPop == "zebra"; }, "strings"},
        {"demo=\"1\" test=\"Turbo\" horses=\"4\"",
         [] { return Settings::loc == "Track" && !Settings::tut && !Settings::inv && Settings::money == 1000 &&
                     Settings::test.empty() && Settings::horses == 0 && !Settings::autosave && !Settings::autoload; },
         "demo rule"},
        {"savestress=\"1\" autosave=\"0\"", [] { return Settings::saveStress && Settings::autosave; },
         "savestress forces autosave"},
        {"demo=\"1\" savestress=\"1\"", [] { return Settings::autosave && !Settings::autoload; },
         "savestress after demo"},
        // ship stops reading at once, post rules included
        {"ship=\"1\" debug=\"1\" volume=\"7\"",
         [] { return !Settings::debug && Settings::volume == 100 && !Settings::autoload && !Settings::saveSettings; },
         "ship stops reading"},
        {"ship=\"1\" money=\"5\" tut=\"0\"", [] { return Settings::money == -1 && Settings::loc == "Sweetie"; },
         "ship skips post rules"},
        {"ship=\"0\" debug=\"1\"", [] { return Settings::debug; }, "ship 0 reads on"},
    };
    // The cases share the globals and run one after another, so this also checks that a load
    // starts from the defaults: sound="0" turns sound off, and the next case, with an empty value,
    // expects it on again.
    for (const Case& c : cases) {
        LoadFrom(c.attributes);
        EXPECT_TRUE(c.holds()) << c.what << ": " << c.attributes;
    }
}

TEST_F(SettingsTest, WritesElevenAttributesBackInOrderAndKeepsTheRest)
{
    // The element is called config to show that the first element is used whatever its name is.
    // The custom attribute and the child mean nothing to the game and have to survive.
    WriteFile("<config debug=\"1\" volume=\"80\" custom=\"keep\"><child a=\"b\"/></config>");
    LoadSettings();
    // These changes come between load and save, as they would during play. winY is left alone and
    // must still be written, as its default -1.
    Settings::music = 40;
    Settings::fullscreen = true;
    Settings::winX = 12;
    Settings::winW = 960;
    Settings::winH = 540;
    Settings::backgroundDraw = true;
    SaveSettings();

    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    TiXmlElement* root = doc.FirstChildElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "config");
    EXPECT_NE(root->FirstChildElement("child"), nullptr);
    std::vector<std::pair<std::string, std::string>> attributes;
    for (TiXmlAttribute* a = root->FirstAttribute(); a; a = a->Next())
        attributes.emplace_back(a->Name(), a->Value());
    // The three attributes from the file keep their places, and volume is rewritten where it
    // stood. The other ten the game writes follow in its own order, which makes thirteen.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"debug", "1"}, {"volume", "80"}, {"custom", "keep"}, {"sound", "1"}, {"music", "40"},
        {"fullscreen", "1"}, {"winx", "12"}, {"winy", "-1"}, {"winw", "960"}, {"winh", "540"},
        {"vsync", "1"}, {"background_draw", "1"}, {"background_sim", "1"},
    };
    EXPECT_EQ(attributes, expected);
}

TEST_F(SettingsTest, MissingFileIsWrittenFreshUnderSettings)
{
    LoadSettings();
    SaveSettings();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    TiXmlElement* root = doc.FirstChildElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "settings");
    // With no file to keep an order from, the eleven attributes appear purely in the order the
    // game writes them, so volume comes second here.
    const char* order[] = {"sound", "volume", "music", "fullscreen", "winx", "winy",
                           "winw", "winh", "vsync", "background_draw", "background_sim"};
    TiXmlAttribute* a = root->FirstAttribute();
    for (const char* name : order) {
        ASSERT_NE(a, nullptr) << name;
        EXPECT_STREQ(a->Name(), name);
        a = a->Next();
    }
    // Running out exactly after the last name shows that nothing beyond the eleven is written,
    // such as debug or savesettings.
    EXPECT_EQ(a, nullptr);
}

TEST_F(SettingsTest, NothingIsWrittenWithSaveSettingsOff)
{
    LoadFrom("savesettings=\"0\" volume=\"50\"");
    // Changed so that a save that did happen would show in the bytes.
    Settings::volume = 10;
    SaveSettings();
    EXPECT_EQ(ReadBack(File()), "<settings savesettings=\"0\" volume=\"50\" />");
}

TEST_F(SettingsTest, DamagedFileIsSetAsideNotOverwritten)
{
    // The element is never closed. Its volume and debug could be read before the text breaks off,
    // yet neither may take effect: a file is taken whole or not at all.
    const std::string damaged = "<settings volume=\"50\" debug=\"1\"";
    WriteFile(damaged);
    LoadSettings();
    EXPECT_EQ(Settings::volume, 100);
    EXPECT_FALSE(Settings::debug);
    SaveSettings();
    // The copy must match to the byte, so that a player can still repair the file by hand.
    EXPECT_EQ(ReadBack(File().string() + ".bad"), damaged);
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    EXPECT_STREQ(doc.FirstChildElement()->Value(), "settings");
}

TEST_F(SettingsTest, FileWithoutAnElementGetsOne)
{
    // A comment alone is well-formed enough to be accepted. The settings element is added to this
    // document, and the file does not count as damaged.
    WriteFile("<!-- player notes -->\n");
    LoadSettings();
    EXPECT_EQ(Settings::volume, 100);
    SaveSettings();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    ASSERT_NE(doc.FirstChildElement("settings"), nullptr);
    EXPECT_FALSE(fs::exists(File().string() + ".bad"));
}

// Each settings reproducer, and whether the game keeps it: a kept one reads back
// the same after an exit; any other is set aside, and the file written in its
// place holds the settings element alone.
struct SettingsReproducer {
    // File name as ReproducersFor returns it; the lookup compares the whole name.
    const char* name;
    bool kept;
};
const SettingsReproducer kSettingsReproducers[] = {
    {"settings-apostrophes-1153B-written-back-6155B.xml", true},
    {"settings-charref-e9-volume-music-lost-next-start.xml", true},
    {"settings-depth16-leaves-written-back-16x.xml", true},
    {"settings-nested-4095-written-back-67MB.xml", false},
    {"settings-tinyxml-nesting-stack-overflow.xml", false},
    {"settings-tinyxml-utf8-overread.xml", false},
    {"settings-utf8-decl-charref-d800-written-back-not-utf8.xml", false},
};

TEST_F(SettingsTest, ReproducersAreKeptWholeOrSetAside)
{
    for (const std::string& name : ReproducersFor("settings")) {
        SCOPED_TRACE(name);
        const SettingsReproducer* known = nullptr;
        // Walks the whole table and leaves known null when no name matches.
        for (const SettingsReproducer& r : kSettingsReproducers)
            known = name == r.name ? &r : known;
        // An unlisted reproducer ends the whole test here, since known is used right below. Adding
        // a reproducer file therefore means adding its expected outcome to the table too.
        ASSERT_NE(known, nullptr) << "no outcome listed for this reproducer";
        const std::string text = ReadReproducer(name);
        if (known->kept) {
            ExpectRoundTrip(text);
        } else {
            WriteFile(text);
            LoadSettings();
            EXPECT_EQ(Settings::winW, 0) << "the default, not the file's 1280";
            EXPECT_EQ(Settings::volume, 100);
            SaveSettings();
            // Compared as a plain bool, because EXPECT_EQ would print both files on a failure and
            // some reproducers are unsuited to that.
            EXPECT_TRUE(ReadBack(SetAside()) == text) << "the file kept as .bad";
            // The replacement holds one element with the game's own attributes, so a large result
            // would mean that content of the refused file got through.
            EXPECT_LT(fs::file_size(File()), 1024u);
            TiXmlDocument doc;
            ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
            const TiXmlElement* root = doc.FirstChildElement();
            ASSERT_NE(root, nullptr);
            EXPECT_STREQ(root->Value(), "settings");
            EXPECT_EQ(root->FirstChild(), nullptr);
            EXPECT_EQ(root->NextSibling(), nullptr);
        }
        // Both files must go before the next reproducer: a .bad left here would fail the check in
        // ExpectRoundTrip that nothing was set aside. Removing a file that is not there does no
        // harm.
        fs::remove(SetAside());
        fs::remove(File());
    }
}

// Whatever the game accepts it writes back in a form it accepts again, with the
// same values: references, quotes, control characters, spaces the parser would
// squeeze, comments, CDATA and another declared encoding.
TEST_F(SettingsTest, AcceptedFilesReadBackTheSameAfterAnExit)
{
    // Several cases only fail on the second start. "&amp;#x41;" is read as the text "&#x41;";
    // written back without escaping the ampersand, it would be read next time as "A". The map
    // value with both kinds of quote cannot be written in either kind unless one of them becomes a
    // reference.
    const std::string cases[] = {
        "<settings volume=\"50\" music=\"30\" loc=\"Caf&#xE9;\"/>",
        "<settings volume=\"50\" music=\"30\" loc=\"Caf\xC3\xA9\"/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<settings tut=\"0\" loc=\"Caf&#233;\" music=\"30\"/>\n",
        "<settings tut=\"0\" loc=\"&amp;#x41;\" test=\"&amp;lt;\" volume=\"50\"/>",
        "<settings tut=\"0\" test='say \"hi\"' labpop=\"it's\" map='&apos;\"'/>",
        "<settings tut=\"0\" map=\"a&#9;b&#10;c&#13;d\" loc=\"x\ty\"/>",
        "<config volume=\"50\"><!-- notes &#0; --><note>&#32;two&#32;&#32;spaces ]]&gt; &lt;<![CDATA[<raw &#0;>]]></note>"
        "<empty/><mixed>a<b/>c</mixed></config>",
        "<!DOCTYPE settings>\r\n<settings volume=\"50\" sound=\"1\">\r\n  <a b=\"1\"/>\r\n</settings>\r\n",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        ExpectRoundTrip(text);
        fs::remove(File());
    }
}

// A reference read from a file without an encoding declaration is taken as the
// character it names, not as one byte: the volumes of the first start come back.
TEST_F(SettingsTest, CharacterReferenceKeepsTheVolumesOverTwoStarts)
{
    WriteFile(ReadReproducer("settings-charref-e9-volume-music-lost-next-start.xml"));
    // The second pass reads what the first pass saved, so a character written in a form the parser
    // refuses would bring the volumes back to 100 there.
    for (int start = 1; start <= 2; ++start) {
        const std::string logged = Logged([] { LoadSettings(); });
        EXPECT_EQ(Settings::volume, 50) << start;
        EXPECT_EQ(Settings::music, 30) << start;
        // Looked up in the document because the tutorial rule can replace Settings::loc. U+00E9
        // takes the two bytes C3 A9 in UTF-8.
        EXPECT_EQ(RootAttributes()["loc"], "Caf\xC3\xA9") << start;
        EXPECT_EQ(logged.find("settings.xml"), std::string::npos) << logged;
        EXPECT_EQ(Logged([] { SaveSettings(); }), "");
    }
    EXPECT_FALSE(fs::exists(SetAside()));
}

// The parser checks each attribute against all the earlier ones of its element,
// so its time grows with the square of their number. A file past a settings
// file's size or attribute count is refused before parsing, with the reason
// logged, and set aside whole at exit.
TEST_F(SettingsTest, OversizedFilesAreRefusedBeforeParsingAndSetAside)
{
    // Builds an element with count attributes in all: volume is the first, and the loop adds count
    // - 1 more with distinct names, since a repeated name would be an error of its own.
    const auto attributes = [](int count) {
        std::string text = "<settings volume=\"50\"";
        for (int i = 1; i < count; ++i)
            text += " a" + std::to_string(i) + "=''";
        return text + "/>";
    };
    // 23 bytes of element, 4 to open the comment, 65510 dots and 3 to close it make 65540, four
    // more than the limit.
    const std::string longComment = "<settings volume=\"50\"/><!--" + std::string(65510, '.') + "-->";
    struct Case {
        std::string text;
        std::string reason;
    };
    // The first text passes both limits but is reported for its size, so size is checked first.
    // The second is only about 8 KB and can be refused for its attribute count alone.
    const Case cases[] = {
        {attributes(30000), " bytes, more than 65536"},
        {attributes(1025), "an element with more than 1024 attributes"},
        {longComment, "65540 bytes, more than 65536"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        WriteFile(c.text);
        const std::string logged = Logged([] { LoadSettings(); });
        EXPECT_EQ(Settings::volume, 100);
        EXPECT_NE(logged.find("settings.xml refused, the defaults apply: "), std::string::npos) << logged;
        EXPECT_NE(logged.find(c.reason), std::string::npos) << logged;
        // The file is moved aside by the save, not by the load, which is why this message is
        // looked for in the log of SaveSettings.
        EXPECT_NE(Logged([] { SaveSettings(); }).find("set aside as settings.xml.bad"), std::string::npos);
        EXPECT_TRUE(ReadBack(SetAside()) == c.text) << "the player's file kept whole";
        EXPECT_LT(fs::file_size(File()), 1024u);
        fs::remove(SetAside());
        fs::remove(File());
    }
}

// A file just inside the limits is read; with the game's values added it would
// pass them no more, so it is left as it was and read again at the next start.
TEST_F(SettingsTest, FileAtTheLimitsIsReadAndLeftAsItWas)
{
    // volume and the 1023 attributes from the loop make exactly 1024, the most that is accepted.
    std::string text = "<settings volume=\"50\"";
    for (int i = 1; i < 1024; ++i)
        text += " a" + std::to_string(i) + "=''";
    text += "/>";
    // 27 bytes before the dots, 65506 dots and 3 after them make exactly 65536.
    const std::string longComment = "<settings volume=\"50\"/><!--" + std::string(65536 - 30, '.') + "-->";
    for (const std::string& file : {text, longComment}) {
        SCOPED_TRACE(file.size());
        WriteFile(file);
        LoadSettings();
        EXPECT_EQ(Settings::volume, 50);
        // Gives the save something to write, so an unchanged file afterwards means that the write
        // was held back.
        Settings::volume = 70;
        const std::string logged = Logged([] { SaveSettings(); });
        EXPECT_NE(logged.find("settings.xml not written, the next start would refuse it"), std::string::npos)
            << logged;
        EXPECT_TRUE(ReadBack(File()) == file);
        EXPECT_FALSE(fs::exists(SetAside()));
        // The changed volume is lost and the file's 50 returns. That is the price of keeping a
        // file that could not be read again if it grew.
        LoadSettings();
        EXPECT_EQ(Settings::volume, 50);
        fs::remove(File());
    }
}

// Settings are attributes of one element: elements nested a little are kept as
// they are, far deeper the file is set aside.
TEST_F(SettingsTest, NestingFarDeeperThanSettingsUseIsSetAside)
{
    // The depth counts the settings element itself: 1 gives no inner element, and 16 gives fifteen
    // of them inside settings.
    auto nested = [](int depth) {
        std::string text = "<settings volume=\"50\">";
        for (int i = 1; i < depth; ++i)
            text += "<a>";
        for (int i = 1; i < depth; ++i)
            text += "</a>";
        return text + "</settings>";
    };
    // 16 is the deepest nesting accepted and 17 the first refused, so a limit that is off by one
    // fails here.
    for (int depth : {1, 16, 17}) {
        const std::string text = nested(depth);
        WriteFile(text);
        LoadSettings();
        const bool kept = depth <= 16;
        EXPECT_EQ(Settings::volume, kept ? 50 : 100) << depth;
        SaveSettings();
        EXPECT_EQ(fs::exists(SetAside()), !kept) << depth;
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(File().string().c_str())) << depth;
        int written = 0;
        // Follows the first child down from the document, which counts every level because each
        // element here has at most one child. A refused file is replaced by a lone settings
        // element, hence 1.
        for (const TiXmlElement* e = doc.FirstChildElement(); e; e = e->FirstChildElement())
            ++written;
        EXPECT_EQ(written, kept ? depth : 1) << depth;
        fs::remove(SetAside());
        fs::remove(File());
    }
}

// Elements kept 16 deep are written back as they were read, with nothing added
// between them: the file grows only by the attributes the game writes, and not
// again at later exits.
TEST_F(SettingsTest, ElementsKeptAtTheAcceptedDepthAreWrittenBackWithoutSwelling)
{
    const std::string text = ReadReproducer("settings-depth16-leaves-written-back-16x.xml");
    // Counts all elements below a node. A lambda cannot call itself by name, so it is passed in as
    // self, and the return type is spelled out because the recursive call needs it before it could
    // be deduced.
    const auto elements = [](const TiXmlNode* node, const auto& self) -> int {
        int n = 0;
        for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement())
            n += 1 + self(e, self);
        return n;
    };
    // A separate parse of the untouched text, because SettingsDocument is reloaded and changed on
    // each pass. It supplies the element count and the attributes to compare with.
    TiXmlDocument original;
    original.Parse(text.c_str());
    ASSERT_FALSE(original.Error());
    WriteFile(text);
    std::string previous = text;
    for (int exit = 1; exit <= 3; ++exit) {
        LoadSettings();
        Settings::volume = 70;
        SaveSettings();
        EXPECT_FALSE(fs::exists(SetAside())) << "kept, not set aside";
        const std::string written = ReadBack(File());
        // Measured against the first text and not the previous exit, so a little growth at each
        // exit cannot slip by.
        EXPECT_LE(written.size(), text.size() + AttributeBytesAdded(original)) << "exit " << exit;
        // The first exit may add the game's attributes. From the second on they are already there
        // with the same values, so the bytes have to repeat.
        if (exit > 1) {
            EXPECT_EQ(written, previous) << "exit " << exit << " changed the file again";
        }
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(File().string().c_str())) << exit;
        EXPECT_EQ(elements(&doc, elements), elements(&original, elements)) << "every element kept";
        EXPECT_STREQ(doc.FirstChildElement()->Attribute("volume"), "70");
        previous = written;
    }
}
