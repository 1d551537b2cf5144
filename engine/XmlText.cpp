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
// *empty for a tag closed by "/>" and counts each '=' outside quotes as an
// attribute.
const char* AfterStartTag(const char* p, bool* empty, int* attributes)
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
        *attributes += c == '=';
        last = c;
    }
    return nullptr;
}

// Past a comment or a CDATA section starting at p; p itself when it starts neither,
// null when one never ends.
const char* AfterUnparsedSection(const char* p)
{
    if (std::strncmp(p, "<!--", 4) == 0)
        return After(p + 4, "-->");
    if (std::strncmp(p, "<![CDATA[", 9) == 0)
        return After(p + 9, "]]>");
    return p;
}

bool IsXmlCharacter(unsigned long c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of the reference "&#...;" at p, read as the parser reads it: "x"
// (lower case only) for hexadecimal digits, none at all meaning 0. Values past
// U+10FFFF are held there. False when it is no reference the parser takes.
bool ReferencedCodePoint(const char* p, unsigned long* codePoint)
{
    p += 2;
    const bool hex = *p == 'x';
    p += hex ? 1 : 0;
    unsigned long value = 0;
    for (; *p != ';'; ++p) {
        int digit = -1;
        if (*p >= '0' && *p <= '9')
            digit = *p - '0';
        else if (hex && *p >= 'a' && *p <= 'f')
            digit = *p - 'a' + 10;
        else if (hex && *p >= 'A' && *p <= 'F')
            digit = *p - 'A' + 10;
        if (digit < 0)
            return false;
        value = std::min(value * (hex ? 16 : 10) + unsigned(digit), 0x110000ul);
    }
    *codePoint = value;
    return true;
}

std::string TooDeep(int limit)
{
    return "elements nested more than " + std::to_string(limit) + " deep";
}

// Why text is not given to the parser; empty when it is. The parser trusts a lead
// byte's length and reads past the end of a text cut off inside a character, so
// only whole UTF-8 reaches it, and none that it would turn into bytes that are not.
std::string TextProblem(const char* text, int maxNesting)
{
    if (XmlNesting(text, maxNesting) > maxNesting)
        return TooDeep(maxNesting);
    if (int bad = MalformedUtf8At(text); bad >= 0)
        return "not UTF-8 at byte " + std::to_string(bad);
    if (int reference = IllegalCharacterReferenceAt(text); reference >= 0)
        return "a character reference to no character at byte " + std::to_string(reference);
    return "";
}

bool Refuse(TiXmlDocument& doc, const std::string& problem, std::string* why)
{
    doc.Clear();
    if (why)
        *why = problem;
    return false;
}

} // namespace

int XmlNesting(const char* text, int limit)
{
    int depth = 0, deepest = 0;
    const char* p = text;
    while (p && (p = std::strchr(p, '<')) != nullptr && deepest <= limit) {
        if (const char* after = AfterUnparsedSection(p); after != p) {
            p = after;
        } else if (p[1] == '!' || p[1] == '?') {
            p = After(p + 2, ">");
        } else if (p[1] == '/') {
            depth -= depth > 0 ? 1 : 0;
            p = After(p + 2, ">");
        } else {
            // Anything else the parser may take for an element: counted as one.
            bool empty = false;
            int attributes = 0;
            deepest = depth + 1 > deepest ? depth + 1 : deepest;
            p = AfterStartTag(p + 1, &empty, &attributes);
            if (!empty)
                depth += 1;
        }
    }
    return deepest;
}

int MostXmlAttributes(const char* text, int limit)
{
    int most = 0;
    const char* p = text;
    while (p && (p = std::strchr(p, '<')) != nullptr && most <= limit) {
        if (const char* after = AfterUnparsedSection(p); after != p) {
            p = after;
        } else if (p[1] == '!' || p[1] == '?' || p[1] == '/') {
            p = After(p + 2, ">");
        } else {
            bool empty = false;
            int attributes = 0;
            p = AfterStartTag(p + 1, &empty, &attributes);
            most = std::max(most, attributes);
        }
    }
    return most;
}

int IllegalCharacterReferenceAt(const char* text)
{
    const char* p = text;
    while (p && *p) {
        if (*p == '<') {
            const char* after = AfterUnparsedSection(p);
            p = after == p ? p + 1 : after;
            continue;
        }
        unsigned long codePoint = 0;
        if (p[0] == '&' && p[1] == '#' && ReferencedCodePoint(p, &codePoint) && !IsXmlCharacter(codePoint))
            return int(p - text);
        ++p;
    }
    return -1;
}

int MalformedUtf8At(const char* text)
{
    const char* cursor = text;
    uint32_t codePoint = 0;
    while (NextCodePoint(cursor, codePoint)) {
    }
    return *cursor ? int(cursor - text) : -1;
}

std::string XmlFileRefusal(const std::string& text, const XmlFileLimits& limits)
{
    if (limits.bytes >= 0 && (long long)text.size() > limits.bytes)
        return std::to_string(text.size()) + " bytes, more than " + std::to_string(limits.bytes);
    if (size_t zero = text.find('\0'); zero != std::string::npos)
        return "a zero byte at byte " + std::to_string(zero);
    if (limits.attributes >= 0 && MostXmlAttributes(text.c_str(), limits.attributes) > limits.attributes)
        return "an element with more than " + std::to_string(limits.attributes) + " attributes";
    return TextProblem(text.c_str(), std::min(limits.nesting, kMaxXmlNesting));
}

bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why)
{
    if (std::string problem = TextProblem(text, kMaxXmlNesting); !problem.empty())
        return Refuse(doc, problem, why);
    doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why, bool* missing,
                 const XmlFileLimits& limits)
{
    if (missing)
        *missing = false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (missing)
            *missing = true;
        return Refuse(doc, "cannot be opened", why);
    }
    // A file far too large is refused before it is read at all.
    const long long size = in.tellg();
    if (limits.bytes >= 0 && size > limits.bytes)
        return Refuse(doc, std::to_string(size) + " bytes, more than " + std::to_string(limits.bytes), why);
    in.seekg(0);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (std::string problem = XmlFileRefusal(text, limits); !problem.empty())
        return Refuse(doc, problem, why);
    if (!doc.LoadFile(path.c_str(), TIXML_ENCODING_UTF8)) {
        if (missing)
            *missing = doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE;
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}
