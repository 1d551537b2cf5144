#pragma once
// Replacing a whole file so that a failed write never costs the old one.
#include <string>

// Writes bytes to path + ".tmp" beside path, flushes them to the disk and only
// then renames that file over path. False when any step fails: path is left as
// it was, the temporary file is removed, and why holds the failed step.
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* why);
