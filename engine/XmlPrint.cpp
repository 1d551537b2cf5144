/*
 * Turns a TinyXML document into text by walking its nodes depth first and appending to one string.
 * PrintNode and PrintElement call each other for nested elements, sharing an XmlPrinter that
 * carries the output, the layout and the current depth. Escaping depends on where a string stands:
 * attribute values and text between tags have their own rules, while CDATA, comments and unknown
 * nodes are copied as they are.
 */
#include "engine/XmlPrint.h"

#include <tinyxml.h>

namespace {

// Indent and LineBreak do nothing in the compact layout, so the printing code calls them without
// asking which layout is in use.
struct XmlPrinter {
    XmlLayout layout;
    std::string out;
    int depth = 0;

    bool Indented() const { return layout == XmlLayout::Indented; }
    void Indent()
    {
        if (Indented())
            out.append(size_t(depth) * 4, ' ');
    }
    void LineBreak()
    {
        if (Indented())
            out += '\n';
    }
};

void AppendReference(std::string& out, unsigned char c)
{
    // to_string sees the character as an integer, so a tab comes out as "&#9;".
    out += "&#" + std::to_string(c) + ";";
}

// An attribute value between quote marks. The parser keeps tabs and line feeds
// in values, but a carriage return comes back from a file as a line feed. Other
// control characters are no characters a reference may name, and come only from
// the text raw, so they go back raw.
void AppendAttributeValue(std::string& out, const std::string& value, char quote)
{
    // Only the quote mark that encloses the value is escaped; the other kind goes out as a single
    // byte.
    for (unsigned char c : value) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == quote)
            out += quote == '"' ? "&quot;" : "&apos;";
        else if (c == '\r')
            AppendReference(out, c);
        else
            out += char(c);
    }
}

void AppendAttribute(std::string& out, const std::string& name, const std::string& value)
{
    // Single quotes are used only when the value holds a double quote and no apostrophe, so
    // nothing needs escaping. With both present, double quotes enclose it and the inner ones
    // become "&quot;".
    const bool single = value.find('"') != std::string::npos && value.find('\'') == std::string::npos;
    const char quote = single ? '\'' : '"';
    out += ' ';
    out += name;
    out += '=';
    out += quote;
    AppendAttributeValue(out, value, quote);
    out += quote;
}

// Text between tags. The parser trims it and squeezes every run of white space
// into one space, so the spaces it would drop, tabs and line breaks are written
// as references; ">" only where it would close "]]>".
void AppendText(std::string& out, const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = text[i];
        // A space is at risk at either end of the text or right after another space. "a  b" is
        // written as "a &#32;b": the first space stays plain and the second survives as a
        // reference.
        const bool dropped = c == ' ' && (i == 0 || i + 1 == text.size() || text[i - 1] == ' ');
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>' && i >= 2 && text[i - 1] == ']' && text[i - 2] == ']')
            out += "&gt;";
        else if (c == '\t' || c == '\n' || c == '\r' || dropped)
            AppendReference(out, c);
        else
            out += char(c);
    }
}

void AppendDeclaration(std::string& out, const TiXmlDeclaration& declaration)
{
    out += "<?xml";
    const std::pair<const char*, const char*> fields[] = {
        {"version", declaration.Version()},
        {"encoding", declaration.Encoding()},
        {"standalone", declaration.Standalone()},
    };
    // A field that is absent or empty is left out altogether.
    for (const auto& [name, value] : fields)
        if (value && value[0])
            AppendAttribute(out, name, value);
    out += "?>";
}

// True for exactly one child that is plain text. An element without children gives false, and so
// does a lone CDATA section, which then gets a line of its own.
bool HoldsOnlyText(const TiXmlElement& element)
{
    const TiXmlNode* first = element.FirstChild();
    return first && first == element.LastChild() && first->ToText() && !first->ToText()->CDATA();
}

void PrintNode(XmlPrinter& printer, const TiXmlNode& node);

void PrintElement(XmlPrinter& printer, const TiXmlElement& element)
{
    std::string& out = printer.out;
    printer.Indent();
    out += '<';
    out += element.ValueStr();
    for (const TiXmlAttribute* a = element.FirstAttribute(); a; a = a->Next())
        AppendAttribute(out, a->NameTStr(), a->ValueStr());
    if (!element.FirstChild()) {
        out += printer.Indented() ? " />" : "/>";
        printer.LineBreak();
        return;
    }
    out += '>';
    // Text alone stays on the line of its tags; other content goes one level deeper, with the end
    // tag back at the element's own indent.
    if (HoldsOnlyText(element)) {
        AppendText(out, element.FirstChild()->ValueStr());
    } else {
        printer.LineBreak();
        printer.depth += 1;
        for (const TiXmlNode* child = element.FirstChild(); child; child = child->NextSibling())
            PrintNode(printer, *child);
        // Must match the increment above, or the end tag and later siblings would be indented too
        // far.
        printer.depth -= 1;
        printer.Indent();
    }
    out += "</";
    out += element.ValueStr();
    out += '>';
    printer.LineBreak();
}

void PrintNode(XmlPrinter& printer, const TiXmlNode& node)
{
    // Elements leave before the Indent below because PrintElement does its own indenting and line
    // break.
    if (const TiXmlElement* element = node.ToElement()) {
        PrintElement(printer, *element);
        return;
    }
    std::string& out = printer.out;
    printer.Indent();
    if (const TiXmlText* text = node.ToText()) {
        if (text->CDATA())
            out += "<![CDATA[" + text->ValueStr() + "]]>";
        else
            AppendText(out, text->ValueStr());
    } else if (const TiXmlDeclaration* declaration = node.ToDeclaration()) {
        AppendDeclaration(out, *declaration);
    } else if (node.ToComment()) {
        out += "<!--" + node.ValueStr() + "-->";
    } else if (node.ToUnknown()) {
        out += "<" + node.ValueStr() + ">";
    }
    printer.LineBreak();
}

} // namespace

// Prints the document's children, not the document node itself, so top-level nodes start at depth
// 0. An empty document gives an empty string.
std::string XmlDocumentText(const TiXmlDocument& doc, XmlLayout layout)
{
    XmlPrinter printer{layout, {}};
    for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling())
        PrintNode(printer, *node);
    return printer.out;
}
