#include "engine/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string Nested(int depth, const std::string& open = "<a>", const std::string& close = "</a>")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(XmlText, NestingCountsElementsAndNothingElse)
{
    struct Case {
        const char* name;
        std::string text;
        int depth;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"one element", "<a/>", 1},
        {"siblings", "<r><a/><b></b><c x='1'/></r>", 2},
        {"declaration and comment", "<?xml version=\"1.0\"?><!-- <a><a><a> --><r/>", 1},
        {"markup inside quotes", "<r v='<a><a><a>' w=\"/>\"><s/></r>", 2},
        {"markup inside CDATA", "<r><![CDATA[<a><a><a>]]></r>", 1},
        {"doctype", "<!DOCTYPE r><r><a/></r>", 2},
        {"unclosed", "<a><b><c>", 3},
        {"close without open", "</a></a><b/>", 1},
        {"self-closing with space", "<a><b /><c /></a>", 2},
        {"deep", Nested(100), 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XmlNesting(c.text.c_str()), c.depth) << c.name;
    // Counting stops just past the limit.
    EXPECT_EQ(XmlNesting(Nested(50).c_str(), 10), 11);
}

TEST(XmlText, ParsesUpToTheLimitAndRefusesDeeperUnparsed)
{
    TiXmlDocument doc;
    std::string why;
    ASSERT_TRUE(ParseXml(doc, Nested(kMaxXmlNesting).c_str(), &why)) << why;
    int depth = 0;
    for (const TiXmlNode* n = doc.RootElement(); n; n = n->FirstChildElement())
        depth += 1;
    EXPECT_EQ(depth, kMaxXmlNesting);

    EXPECT_FALSE(ParseXml(doc, Nested(kMaxXmlNesting + 1).c_str(), &why));
    EXPECT_EQ(why, "elements nested more than 4096 deep");
    EXPECT_EQ(doc.RootElement(), nullptr);

    EXPECT_FALSE(ParseXml(doc, "<a><b></a>", &why));
    EXPECT_FALSE(why.empty());
}

// The parser would read past the end of a character cut short; such text is
// refused before it, with where it breaks.
TEST(XmlText, RefusesTextThatIsNotWholeUtf8)
{
    struct Case {
        const char* name;
        std::string text;
        int badAt;
    };
    const Case cases[] = {
        {"whole", "<a v=\"h\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x8E\"/>", -1},
        {"lead byte at the end", "<settings volume=\"\xDC", 18},
        {"three-byte lead cut short", "<a>\xE2\x82", 3},
        {"lone continuation", "<a>\x80</a>", 3},
        {"Latin-1", "<a v=\"caf\xE9\"/>", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MalformedUtf8At(c.text.c_str()), c.badAt);
        TiXmlDocument doc;
        std::string why;
        bool parsed = ParseXml(doc, c.text.c_str(), &why);
        if (c.badAt < 0) {
            EXPECT_TRUE(parsed) << why;
            continue;
        }
        EXPECT_FALSE(parsed);
        EXPECT_EQ(why, "not UTF-8 at byte " + std::to_string(c.badAt));
        EXPECT_EQ(doc.RootElement(), nullptr);
    }
}

TEST(XmlText, LoadsFilesAndTellsAMissingOneFromADamagedOne)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fetlox_xmltext_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "doc.xml").string();
    TiXmlDocument doc;
    std::string why;
    bool missing = false;
    EXPECT_FALSE(LoadXmlFile(doc, path, &why, &missing));
    EXPECT_TRUE(missing);

    std::ofstream(path) << Nested(40000);
    EXPECT_FALSE(LoadXmlFile(doc, path, &why, &missing));
    EXPECT_FALSE(missing);
    EXPECT_EQ(why, "elements nested more than 4096 deep");

    std::ofstream(path) << "<settings volume=\"\xDC";
    EXPECT_FALSE(LoadXmlFile(doc, path, &why, &missing));
    EXPECT_FALSE(missing);
    EXPECT_EQ(why, "not UTF-8 at byte 18");

    std::ofstream(path) << "<settings volume=\"5\"/>";
    ASSERT_TRUE(LoadXmlFile(doc, path, &why, &missing)) << why;
    EXPECT_STREQ(doc.RootElement()->Attribute("volume"), "5");
    std::filesystem::remove_all(folder);
}

} // namespace
