#pragma once
// XML documents as the game writes them back (settings, the lab's tables). The
// parser's own printer writes a control character as a reference to no
// character, which the game refuses, keeps spaces the parser squeezes on reading,
// and writes every "'" as six bytes; this one writes text that reads back to the
// same values.
#include <string>

class TiXmlDocument;

enum class XmlLayout {
    Compact,  // no line breaks or indents, and "<a/>": a file read keeps its size
    Indented, // one element to a line, four spaces a level, and "<a />"
};

// doc as text that ParseXml reads back to the same nodes and values.
std::string XmlDocumentText(const TiXmlDocument& doc, XmlLayout layout);
