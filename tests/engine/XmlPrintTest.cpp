#include "engine/XmlPrint.h"
#include "engine/XmlText.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

// Every node and value of a document, bytes as they are, without any printer.
std::string Dump(const TiXmlNode& node)
{
    std::string dump;
    if (const TiXmlElement* element = node.ToElement()) {
        dump = "<" + element->ValueStr();
        for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
            dump += " [" + a->NameTStr() + "=" + a->ValueStr() + "]";
    } else if (const TiXmlText* text = node.ToText()) {
        dump = (text->CDATA() ? "cdata[" : "text[") + text->ValueStr() + "]";
    } else if (const TiXmlDeclaration* declaration = node.ToDeclaration()) {
        dump = std::string("decl[") + declaration->Version() + "|" + declaration->Encoding() + "|" +
               declaration->Standalone() + "]";
    } else if (node.ToComment()) {
        dump = "comment[" + node.ValueStr() + "]";
    } else if (node.ToUnknown()) {
        dump = "unknown[" + node.ValueStr() + "]";
    }
    for (const TiXmlNode* child = node.FirstChild(); child; child = child->NextSibling())
        dump += " {" + Dump(*child) + "}";
    return dump;
}

// Read, printed and read again, each text gives the same nodes and values in
// both layouts, and prints the same text the second time. The parser's own
// printer fails several: it writes a raw control character as a reference to no
// character, and the spaces the parser squeezes as they are.
TEST(XmlPrint, PrintedTextReadsBackToTheSameNodesAndValues)
{
    const std::string cases[] = {
        "<a v=\"&amp;#x41;\" w=\"&amp;#xD800;\"/>",
        "<a v=\"it's\" w='say \"hi\"' x='&apos;&quot;'/>",
        "<a v=\"a&#9;b&#10;c&#13;d\" w=\"&lt;&gt;&amp;\" x=\"raw\ttab\"/>",
        "<a>&#32;lead, two&#32;&#32;and trail&#32;</a>",
        "<a>tab&#9;line&#10;cr&#13;end ]]&gt; &lt;b&gt;</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><!DOCTYPE a><!-- c &#0; -->"
        "<a><![CDATA[<x> &#0;]]>text<b/>more<c>only</c></a>",
        "<a v=\"caf&#233; \xF0\x9F\x90\x8E\"><b>h\xC3\xA9</b></a>",
        "<a v=\"x\x01y\">z\x02</a>",
    };
    for (const std::string& text : cases) {
        for (XmlLayout layout : {XmlLayout::Compact, XmlLayout::Indented}) {
            SCOPED_TRACE(text + (layout == XmlLayout::Compact ? " (compact)" : " (indented)"));
            TiXmlDocument first, second;
            std::string why;
            ASSERT_TRUE(ParseXml(first, text.c_str(), &why)) << why;
            const std::string printed = XmlDocumentText(first, layout);
            ASSERT_TRUE(ParseXml(second, printed.c_str(), &why)) << why << "\n" << printed;
            EXPECT_EQ(Dump(second), Dump(first)) << printed;
            EXPECT_EQ(XmlDocumentText(second, layout), printed);
            if (layout == XmlLayout::Compact) {
                EXPECT_LE(printed.size(), text.size()) << printed;
            }
        }
    }
}

// Compact text prints as itself; plain tables print indented as the parser's own
// printer lays them out, so the lab's files keep their look.
TEST(XmlPrint, LayoutsOfPlainDocuments)
{
    const std::string compact = "<pops><pop name=\"a\"><gene name=\"L0\" p1=\"3\"/><pop name=\"a1\"/></pop>"
                                "<pop name=\"b\"><n>some text</n></pop></pops>";
    TiXmlDocument doc;
    ASSERT_TRUE(ParseXml(doc, compact.c_str()));
    EXPECT_EQ(XmlDocumentText(doc, XmlLayout::Compact), compact);
    TiXmlPrinter printer;
    doc.Accept(&printer);
    EXPECT_EQ(XmlDocumentText(doc, XmlLayout::Indented), printer.Str());
}

} // namespace
