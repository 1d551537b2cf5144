#pragma once
// Every XML document the game reads is parsed here. The parser recurses once per
// nested element, so a text nested far deeper than any of ours would run it off
// the stack, and it reads past the end of a character cut short; such texts are
// refused before they are parsed. Text is read as UTF-8 whatever it declares:
// no other text gets this far.
#include <string>

class TiXmlDocument;

// Deeper than any document of the game (the population tree is the deepest).
constexpr int kMaxXmlNesting = 4096;

// How deeply elements nest in text, counted no further than limit + 1.
int XmlNesting(const char* text, int limit = kMaxXmlNesting);

// The offset of the first byte in text that is not part of a whole UTF-8
// character; -1 when every character is whole.
int MalformedUtf8At(const char* text);

// The offset of the first character reference in text that names no XML character
// (such as &#0; or &#xD800;, which the parser would turn into bytes that are not
// whole UTF-8); -1 when there is none. Comments and CDATA sections are skipped.
int IllegalCharacterReferenceAt(const char* text);

// Parses text into doc. False, with the reason in *why, when the text nests too
// deeply, is not whole UTF-8 or refers to no character (doc is then left empty), or
// does not parse.
bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why = nullptr);

// What a reader of small documents may refuse before parsing: the parser checks
// each new attribute against all the earlier ones of its element, so its time
// grows with the square of their number.
struct XmlFileLimits {
    int nesting = kMaxXmlNesting;
    long long bytes = -1;     // the largest file; -1 for any
    int attributes = -1;      // the most attributes on one element; -1 for any
};

// The most attributes any one element holds in text; the count stops at the first
// element holding more than limit.
int MostXmlAttributes(const char* text, int limit);

// Why LoadXmlFile would refuse a file holding text before parsing it; empty when
// it would parse it.
std::string XmlFileRefusal(const std::string& text, const XmlFileLimits& limits = {});

// The file at path into doc, as TiXmlDocument::LoadFile reads it. False with the
// reason; *missing (when given) tells a file that cannot be opened at all. A file
// past the limits, or holding a zero byte, is refused before it is parsed.
bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why = nullptr, bool* missing = nullptr,
                 const XmlFileLimits& limits = {});
