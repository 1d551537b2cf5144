#pragma once
// Every XML document the game reads is parsed here. The parser recurses once per
// nested element, so a text nested far deeper than any of ours would run it off
// the stack; such a text is refused before it is parsed.
#include <string>

class TiXmlDocument;

// Deeper than any document of the game (the population tree is the deepest).
constexpr int kMaxXmlNesting = 4096;

// How deeply elements nest in text, counted no further than limit + 1.
int XmlNesting(const char* text, int limit = kMaxXmlNesting);

// Parses text into doc. False, with the reason in *why, when the text nests too
// deeply (doc is then left empty) or does not parse.
bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why = nullptr);

// The file at path into doc, as TiXmlDocument::LoadFile reads it. False with the
// reason; *missing (when given) tells a file that cannot be opened at all.
bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why = nullptr, bool* missing = nullptr);
