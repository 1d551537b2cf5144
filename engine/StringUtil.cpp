/*
 * Formats, replaces and compares byte strings without keeping state between calls. Case folding
 * covers only a to z, and similarity is one minus the edit distance divided by the longer length.
 * Lengths and edits are counted in bytes, so a multi-byte UTF-8 character can weigh more than one.
 */
#include "engine/StringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {
constexpr int kFormatBufferSize = 1024;
constexpr int kFormatLimit = kFormatBufferSize - 1;

char UpperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

uint64_t EditDistance(const std::string& a, const std::string& b)
{
    // cell(i, j) holds the fewest single-byte insertions, deletions and substitutions that turn
    // the first i bytes of a into the first j bytes of b; row 0 is pure insertions, column 0 pure
    // deletions.
    size_t n = a.size(), m = b.size();
    std::vector<uint64_t> table((n + 1) * (m + 1));
    auto cell = [&](size_t i, size_t j) -> uint64_t& { return table[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; i++)
        cell(i, 0) = i;
    for (size_t j = 0; j <= m; j++)
        cell(0, j) = j;
    for (size_t i = 1; i <= n; i++) {
        for (size_t j = 1; j <= m; j++) {
            if (a[i - 1] == b[j - 1])
                cell(i, j) = cell(i - 1, j - 1);
            else
                cell(i, j) = 1 + std::min({cell(i - 1, j), cell(i, j - 1), cell(i - 1, j - 1)});
        }
    }
    return cell(n, m);
}
} // namespace

std::string StrFormat(const char* format, ...)
{
    // A buffer per call rather than one shared one, so any thread may format.
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    int written = vsnprintf(buffer, kFormatLimit, format, args);
    va_end(args);
    if (written < 0)
        buffer[0] = 0;
    return std::string(buffer);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty pattern matches at every position and would never move p forward, so the loop below
    // would not end.
    if (from.empty())
        return;
    std::string result;
    result.reserve(text.size());
    size_t p = 0;
    for (size_t found = text.find(from, p); found != std::string::npos; found = text.find(from, p)) {
        result.append(text, p, found - p);
        result += to;
        p = found + from.size();
    }
    result.append(text, p, std::string::npos);
    text = std::move(result);
}

bool CharEqualsIgnoreCase(char a, char b)
{
    return UpperAscii(a) == UpperAscii(b);
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (!CharEqualsIgnoreCase(a[i], b[i]))
            return false;
    return true;
}

float StringSimilarity(const std::string& a, const std::string& b)
{
    if (a == b)
        return 1.0f;
    if (a.empty() || b.empty())
        return 0.0f;
    // "kitten" against "sitting" takes 3 edits over 7 bytes, so the result is about 0.571.
    float quotient = float(EditDistance(a, b)) / float(std::max(a.size(), b.size()));
    return float(1.0 - double(quotient));
}
