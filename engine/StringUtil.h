#pragma once
// Small helpers on byte strings (UTF-8 text in std::string).
#include <string>

// printf-style formatting; output longer than 1022 characters is cut.
std::string StrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces every occurrence of from, left to right; replaced text is not searched again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to);

bool CharEqualsIgnoreCase(char a, char b);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);

// 1 for equal strings, 0 for nothing in common, by byte edit distance.
float StringSimilarity(const std::string& a, const std::string& b);
