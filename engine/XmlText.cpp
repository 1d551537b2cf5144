#include "engine/XmlText.h"

#include <tinyxml.h>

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

std::string TooDeep()
{
    return "elements nested more than " + std::to_string(kMaxXmlNesting) + " deep";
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

bool ParseXml(TiXmlDocument& doc, const char* text, std::string* why)
{
    if (XmlNesting(text) > kMaxXmlNesting) {
        doc.Clear();
        if (why)
            *why = TooDeep();
        return false;
    }
    doc.Parse(text);
    if (doc.Error()) {
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string* why, bool* missing)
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
    if (XmlNesting(text.c_str()) > kMaxXmlNesting) {
        doc.Clear();
        if (why)
            *why = TooDeep();
        return false;
    }
    if (!doc.LoadFile(path.c_str())) {
        if (missing)
            *missing = doc.ErrorId() == TiXmlBase::TIXML_ERROR_OPENING_FILE;
        if (why)
            *why = doc.ErrorDesc();
        return false;
    }
    return true;
}
