#include "engine/App.h"
#include "engine/Settings.h"
#include "../ReproducerFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = App::baseDir;
        root = fs::temp_directory_path() / ("fetlox_settings_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        SetProgramFolders(root.string() + "/");
    }
    void TearDown() override
    {
        SetProgramFolders(saved);
        fs::remove_all(root);
    }
    fs::path File() const { return root / "save" / "settings.xml"; }
    void WriteFile(const std::string& text)
    {
        std::ofstream out(File(), std::ios::binary);
        out << text;
    }
    void LoadFrom(const std::string& attributes)
    {
        WriteFile("<settings " + attributes + " />");
        LoadSettings();
    }
    std::string ReadBack(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string saved;
    fs::path root;
};
} // namespace

TEST_F(SettingsTest, MissingFileGivesTheDefaults)
{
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
    for (const Case& c : cases) {
        LoadFrom(c.attributes);
        EXPECT_TRUE(c.holds()) << c.what << ": " << c.attributes;
    }
}

TEST_F(SettingsTest, WritesElevenAttributesBackInOrderAndKeepsTheRest)
{
    WriteFile("<config debug=\"1\" volume=\"80\" custom=\"keep\"><child a=\"b\"/></config>");
    LoadSettings();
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
    const char* order[] = {"sound", "volume", "music", "fullscreen", "winx", "winy",
                           "winw", "winh", "vsync", "background_draw", "background_sim"};
    TiXmlAttribute* a = root->FirstAttribute();
    for (const char* name : order) {
        ASSERT_NE(a, nullptr) << name;
        EXPECT_STREQ(a->Name(), name);
        a = a->Next();
    }
    EXPECT_EQ(a, nullptr);
}

TEST_F(SettingsTest, NothingIsWrittenWithSaveSettingsOff)
{
    LoadFrom("savesettings=\"0\" volume=\"50\"");
    Settings::volume = 10;
    SaveSettings();
    EXPECT_EQ(ReadBack(File()), "<settings savesettings=\"0\" volume=\"50\" />");
}

TEST_F(SettingsTest, DamagedFileIsSetAsideNotOverwritten)
{
    const std::string damaged = "<settings volume=\"50\" debug=\"1\"";
    WriteFile(damaged);
    LoadSettings();
    EXPECT_EQ(Settings::volume, 100);
    EXPECT_FALSE(Settings::debug);
    SaveSettings();
    EXPECT_EQ(ReadBack(File().string() + ".bad"), damaged);
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    EXPECT_STREQ(doc.FirstChildElement()->Value(), "settings");
}

TEST_F(SettingsTest, FileWithoutAnElementGetsOne)
{
    WriteFile("<!-- player notes -->\n");
    LoadSettings();
    EXPECT_EQ(Settings::volume, 100);
    SaveSettings();
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(File().string().c_str()));
    ASSERT_NE(doc.FirstChildElement("settings"), nullptr);
    EXPECT_FALSE(fs::exists(File().string() + ".bad"));
}

// A settings file nested 40,000 deep once crashed the game on every start; one
// nested 4,095 deep was kept and written back at exit as 67 MB, which the next
// start took seconds to read. Each is set aside, and the file written in its
// place holds the settings element alone.
// Nested no deeper than settings files may be: kept, not set aside.
const char* const kAcceptedDepthReproducer = "settings-depth16-leaves-written-back-16x.xml";

TEST_F(SettingsTest, NestingReproducerGivesTheDefaultsAndIsSetAside)
{
    for (const std::string& name : ReproducersFor("settings")) {
        if (name == kAcceptedDepthReproducer)
            continue;
        const std::string text = ReadReproducer(name);
        WriteFile(text);
        LoadSettings();
        EXPECT_EQ(Settings::winW, 0) << "the default, not the file's 1280: " << name;
        EXPECT_EQ(Settings::volume, 100) << name;
        SaveSettings();
        EXPECT_TRUE(ReadBack(File().string() + ".bad") == text) << "the file kept as .bad: " << name;
        fs::remove(File().string() + ".bad");
        EXPECT_LT(fs::file_size(File()), 1024u) << name;
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(File().string().c_str())) << name;
        const TiXmlElement* root = doc.FirstChildElement();
        ASSERT_NE(root, nullptr) << name;
        EXPECT_STREQ(root->Value(), "settings");
        EXPECT_EQ(root->FirstChild(), nullptr) << name;
        EXPECT_EQ(root->NextSibling(), nullptr) << name;
        fs::remove(File());
    }
}

// Settings are attributes of one element: elements nested a little are kept as
// they are, far deeper the file is set aside.
TEST_F(SettingsTest, NestingFarDeeperThanSettingsUseIsSetAside)
{
    auto nested = [](int depth) {
        std::string text = "<settings volume=\"50\">";
        for (int i = 1; i < depth; ++i)
            text += "<a>";
        for (int i = 1; i < depth; ++i)
            text += "</a>";
        return text + "</settings>";
    };
    for (int depth : {1, 16, 17}) {
        const std::string text = nested(depth);
        WriteFile(text);
        LoadSettings();
        const bool kept = depth <= 16;
        EXPECT_EQ(Settings::volume, kept ? 50 : 100) << depth;
        SaveSettings();
        EXPECT_EQ(fs::exists(File().string() + ".bad"), !kept) << depth;
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(File().string().c_str())) << depth;
        int written = 0;
        for (const TiXmlElement* e = doc.FirstChildElement(); e; e = e->FirstChildElement())
            ++written;
        EXPECT_EQ(written, kept ? depth : 1) << depth;
        fs::remove(File().string() + ".bad");
        fs::remove(File());
    }
}

// Elements kept 16 deep came back at exit indented by depth, 16 times the size
// (28,709 bytes became 472,696), and so again at every exit that kept them. They
// are kept, written one to a line, and the file keeps the size of the first exit.
TEST_F(SettingsTest, ElementsKeptAtTheAcceptedDepthAreWrittenBackWithoutSwelling)
{
    const std::string text = ReadReproducer(kAcceptedDepthReproducer);
    const auto elements = [](const TiXmlNode* node, const auto& self) -> int {
        int n = 0;
        for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement())
            n += 1 + self(e, self);
        return n;
    };
    TiXmlDocument original;
    original.Parse(text.c_str());
    ASSERT_FALSE(original.Error());
    WriteFile(text);
    std::string previous = text;
    for (int exit = 1; exit <= 3; ++exit) {
        LoadSettings();
        Settings::volume = 70;
        SaveSettings();
        EXPECT_FALSE(fs::exists(File().string() + ".bad")) << "kept, not set aside";
        const std::string written = ReadBack(File());
        EXPECT_LT(written.size(), 2 * text.size()) << "exit " << exit;
        if (exit > 1)
            EXPECT_EQ(written, previous) << "exit " << exit << " changed the file again";
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(File().string().c_str())) << exit;
        EXPECT_EQ(elements(&doc, elements), elements(&original, elements)) << "every element kept";
        EXPECT_STREQ(doc.FirstChildElement()->Attribute("volume"), "70");
        previous = written;
    }
}

