#include "engine/XmlText.h"

#include "engine/Utf8.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

// The text after the first occurrence of end at or after p; null when it never comes.
const char* After(const char* p, const char* end)
{
    const char* found = std::strstr(p, end);
    return found ? found + std::strlen(end) : nullptr;
}

// The end of an element's start tag: past its '>', quoted values skipped. Sets
// *empty for a tag closed by "/>".
const char* AfterStartTag(const char* p, bool* empty)
{
    char last = 0;
    while (*p) {
        char c = *p++;
        if (c == '"' || c == '\'') {
            const char* close = std::strchr(p, c);
            if (!close)
                return nullptr;
            p = close + 1;
            last = c;
            continue;
        }
        if (c == '>') {
            *empty = last == '/';
            return p;
        }
        last = c;
    }
    return nullptr;
}

std::string TooDeep(int limit)
{
    return "elements nested more than " + std::to_string(limit) + " deep";
}

// The parser trusts a lead byte's length and reads past the end of a text cut
// off inside a character, so only whole UTF-8 reaches it.
bool RefusedBeforeParsing(TiXmlDocument& doc, const char* text, std::string* why, int maxNesting = kMaxXmlNesting)
{
    std::string problem;
    if (XmlNesting(text, maxNesting) > maxNesting)
        problem = TooDeep(maxNesting);
    else if (int bad = MalformedUtf8At(text); bad >= 0)
        problem = "not UTF-8 at byte " + std::to_string(bad);
    else
        return false;
    doc.Clear();
    if (why)
        *why = problem;
    return true;
}

} // namespace

int XmlNesting(const char* text, int limit)
{
    int depth = 0, deepest = 0;
    const char* p = text;
    while (p && (p = std::strchr(p, '<')) != nullptr && deepest <= limit) {
        if (std::strncmp(p, "<!--", 4) == 0) {
            p = After(p + 4, "-->");
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = After(p + 9, "]]>");
        } else if (p[1] == '!' || p[1] == '?') {
            p = After(p + 2, ">");
        } else if (p[1] == '/') {
            depth -= depth > 0 ? 1 : 0;
            p = After(p + 2, ">");
        } else {
            // Anything else the parser may take for an element: counted as one.
            bool empty = false;
            deepest = depth + 1 > deepest ? depth + 1 : deepest;
            p = AfterStartTag(p + 1, &empty);
            if (!empty)
                depth += 1;
        }
    }
    return deepest;
}

int MalformedUtf8At(const char* text)
{
    const char* cursor = text;
    uint32_t codePoint = 0;
    while (NextCodePoint(cursor, codePoint)) {
    }
    return *cursor ? int(cursor - text) : -1;
}

bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why)
{
    if (RefusedBeforeParsing(doc, text, why))
        return false;
    doc.Parse(text);
    if (doc.Error()) {
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why, bool* missing, int maxNesting)
{
    if (missing)
        *missing = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (missing)
            *missing = true;
        if (why)
            *why = "cannot be opened";
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (RefusedBeforeParsing(doc, text.c_str(), why, std::min(maxNesting, kMaxXmlNesting)))
        return false;
    if (!doc.LoadFile(path.c_str())) {
        if (missing)
            *missing = doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE;
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}
