#pragma once
// Every XML document the game reads is parsed here. The parser recurses once per
// nested element, so a text nested far deeper than any of ours would run it off
// the stack, and it reads past the end of a character cut short; such texts are
// refused before they are parsed.
#include <string>

class TiXmlDocument;

// Deeper than any document of the game (the population tree is the deepest).
constexpr int kMaxXmlNesting = 4096;

// How deeply elements nest in text, counted no further than limit + 1.
int XmlNesting(const char* text, int limit = kMaxXmlNesting);

// The offset of the first byte in text that is not part of a whole UTF-8
// character; -1 when every character is whole.
int MalformedUtf8At(const char* text);

// Parses text into doc. False, with the reason in *why, when the text nests too
// deeply or is not whole UTF-8 (doc is then left empty), or does not parse.
bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why = nullptr);

// The file at path into doc, as TiXmlDocument::LoadFile reads it. False with the
// reason; *missing (when given) tells a file that cannot be opened at all. A
// reader whose documents are shallow may refuse nesting deeper than maxNesting.
bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why = nullptr, bool* missing = nullptr,
                 int maxNesting = kMaxXmlNesting);
