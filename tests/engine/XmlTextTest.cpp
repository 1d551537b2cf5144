/*
 * Checks the scans that run over raw XML text before TinyXML sees it: nesting depth, whole UTF-8,
 * character references, number of attributes, file size and zero bytes. ParseXml and LoadXmlFile
 * apply them, and a refusal leaves the document without a root and puts the reason in a string.
 * The scans that look for a fault return its byte offset, or -1 when there is none. Tests that
 * need files write them to a temporary folder named after the process, so runs side by side do not
 * meet.
 */
#include "engine/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// All the opening tags come first, then all the closing ones: depth 2 gives <a><a></a></a>. The
// text therefore has one element per level.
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
    // The result is the deepest level reached, so unclosed elements still count. Closing tags
    // without an opening one must not push the level below zero, or the <b/> after two of them
    // would not count as 1. Tags inside quotes, comments and CDATA are only text.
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
    // Each level has one child, so following first children down counts the levels that were
    // parsed.
    for (const TiXmlNode* n = doc.RootElement(); n; n = n->FirstChildElement())
        depth += 1;
    EXPECT_EQ(depth, kMaxXmlNesting);

    EXPECT_FALSE(ParseXml(doc, Nested(kMaxXmlNesting + 1).c_str(), &why));
    EXPECT_EQ(why, "elements nested more than 4096 deep");
    // The document still held the tree from the accepted text; a refusal has to empty it so that
    // no caller goes on with old content.
    EXPECT_EQ(doc.RootElement(), nullptr);

    // Shallow enough to reach the parser, which fails on the mismatched tag itself. Only the
    // presence of a reason is checked, since its wording is the parser's.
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
    // badAt is where the broken character starts, not where the missing byte should be. In the
    // Latin-1 case E9 reads as the lead of a three-byte character, but a quote follows, so the
    // fault is at byte 9, the E9 itself.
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

    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded. Opening it again replaces the old content.
    std::ofstream(path) << Nested(40000);
    EXPECT_FALSE(LoadXmlFile(doc, path, &why, &missing));
    // The flag is still true from the first load, so this also shows that LoadXmlFile sets it to
    // false.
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

// The parser turns a reference into the bytes of what it names, as UTF-8 whatever
// the text declares. A reference to no character would give bytes that are not
// whole UTF-8, or a zero that cuts the value short: such text is refused.
TEST(XmlText, ReadsReferencesAsUtf8AndRefusesThoseToNoCharacter)
{
    struct Case {
        std::string text;
        int badAt;
        const char* value; // the root's "v", when accepted
    };
    // Both <a v=" and <a>ok take the reference to byte 6, hence the same offset in each refused
    // case. D7FF and E000 are the neighbours of the surrogate range and pass. In &amp;#0; the
    // ampersand is itself escaped, so the value is the plain text &#0; and nothing is refused;
    // comments and CDATA hold no references either.
    const Case cases[] = {
        {"<a v=\"caf&#233;\"/>", -1, "caf\xC3\xA9"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a v=\"&#xE9;&#x1F40E;\"/>", -1, "\xC3\xA9\xF0\x9F\x90\x8E"},
        {"<a v=\"&#9;&#xD7FF;&#xE000;&#x10FFFF;\"/>", -1, "\t\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF"},
        {"<a v=\"&amp;#0;\"/>", -1, "&#0;"},
        {"<!-- &#0; --><a v=\"x\"><![CDATA[&#xD800;]]></a>", -1, "x"},
        {"<a v=\"&#0;\"/>", 6, nullptr},
        {"<a v=\"&#x;\"/>", 6, nullptr},
        {"<a v=\"&#;\"/>", 6, nullptr},
        {"<a v=\"&#1;\"/>", 6, nullptr},
        {"<a v=\"&#xD800;\"/>", 6, nullptr},
        {"<a v=\"&#xFFFE;\"/>", 6, nullptr},
        {"<a v=\"&#x110000;\"/>", 6, nullptr},
        {"<a v=\"&#18446744073709551616;\"/>", 6, nullptr}, // 2^64: the parser's sum wraps to 0
        {"<a>ok &#xdc00;</a>", 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IllegalCharacterReferenceAt(c.text.c_str()), c.badAt);
        TiXmlDocument doc;
        std::string why;
        const bool parsed = ParseXml(doc, c.text.c_str(), &why);
        if (c.badAt >= 0) {
            EXPECT_FALSE(parsed);
            EXPECT_EQ(why, "a character reference to no character at byte " + std::to_string(c.badAt));
            continue;
        }
        ASSERT_TRUE(parsed) << why;
        EXPECT_EQ(doc.RootElement()->ValueStr(), "a");
        EXPECT_STREQ(doc.RootElement()->Attribute("v"), c.value);
    }
}

TEST(XmlText, CountsTheMostAttributesOfAnyElement)
{
    struct Case {
        const char* text;
        int most;
    };
    // The count is the largest for one element, not a sum. Equals signs inside values do not
    // count: b contains five of them but has three attributes. Declarations and closing tags are
    // left out as well.
    const Case cases[] = {
        {"", 0},
        {"<a/>", 0},
        {"<a x='1' y=\"2\"/>", 2},
        {"<a x = '1'/>", 1},
        {"<r x='='><b y='a=b' z=\"c=d\" w='1'/></r>", 3},
        {"<!-- <a x='1' y='2' z='3'/> --><a/>", 0},
        {"<?xml version='1.0' encoding='UTF-8'?><a/>", 0},
        {"<r><![CDATA[<a x='1' y='2'>]]></r>", 0},
        {"<a x='1'></a y='2' z='3'>", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MostXmlAttributes(c.text, 100), c.most) << c.text;
    // The scan stops at the first element past the limit.
    EXPECT_EQ(MostXmlAttributes("<a x='1' y='2' z='3'/><b x='1' y='2' z='3' w='4'/>", 2), 3);
}

// A reader may refuse a file by its size, before reading it, and by the most
// attributes of an element, before parsing it; a zero byte would end the parser's
// text early and lose the rest.
TEST(XmlText, LoadRefusesFilesPastTheReadersLimits)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fetlox_xmllimits_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "doc.xml").string();
    struct Case {
        std::string text;
        // Cases name just the limit they test; the others keep their defaults.
        XmlFileLimits limits;
        const char* why; // empty when it loads
    };
    // 6 bytes before the value, 91 in it and 3 after it make 100, so limits of 99 and 100 test
    // both sides of the bound.
    const std::string hundred = "<a v='" + std::string(91, 'x') + "'/>"; // 100 bytes
    // The case with a zero byte gives its length of 9, because a string built from the bare
    // literal would end at the zero.
    const Case cases[] = {
        {hundred, {.bytes = 99}, "100 bytes, more than 99"},
        {hundred, {.bytes = 100}, ""},
        {"<a x='1' y='2' z='3'/>", {.attributes = 2}, "an element with more than 2 attributes"},
        {"<a x='1' y='2' z='3'/>", {.attributes = 3}, ""},
        {std::string("<a/>\0<b/>", 9), {}, "a zero byte at byte 4"},
        {"<a><b><c/></b></a>", {.nesting = 2}, "elements nested more than 2 deep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream(path, std::ios::binary) << c.text;
        TiXmlDocument doc;
        std::string why;
        // Starts as true so that the check below proves the load wrote false.
        bool missing = true;
        const bool loaded = LoadXmlFile(doc, path, &why, &missing, c.limits);
        EXPECT_FALSE(missing);
        EXPECT_EQ(loaded, c.why[0] == 0);
        EXPECT_EQ(loaded ? "" : why, c.why);
        // The same bytes checked in memory must give the same reason as the load, and an empty one
        // when they are accepted.
        EXPECT_EQ(XmlFileRefusal(c.text, c.limits), c.why);
        EXPECT_EQ(doc.RootElement() != nullptr, loaded);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
