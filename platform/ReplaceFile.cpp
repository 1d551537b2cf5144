/*
 * Writes the new content to a temporary file and renames it over the target only after the flush,
 * size check and close have succeeded. Until that rename the old file is untouched.
 */
#include "platform/ReplaceFile.h"

#include "platform/DurableFile.h"
#include "platform/Platform.h"

namespace {
bool Fail(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    return false;
}

bool WriteTemporary(const std::string& temp, const std::string& bytes, std::string* why)
{
    DurableFile file;
    if (!file.Create(temp))
        return Fail(why, "cannot create " + temp);
    const int64_t size = int64_t(bytes.size());
    if (size > 0 && file.Write(bytes.data(), size) != size)
        return Fail(why, "cannot write all of " + temp);
    if (!file.Sync())
        return Fail(why, "cannot flush " + temp + " to the disk");
    if (file.SizeOnDisk() != size)
        return Fail(why, temp + " is short");
    if (!file.Close())
        return Fail(why, "cannot close " + temp);
    return true;
}
} // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* why)
{
    const std::string temp = path + ".tmp";
    // On failure the DurableFile inside has already closed itself, so only the name is left to
    // remove.
    if (!WriteTemporary(temp, bytes, why)) {
        RemoveFile(temp);
        return false;
    }
    if (!RenameReplacing(temp, path)) {
        RemoveFile(temp);
        return Fail(why, "cannot put " + path + " in place");
    }
    // The new file is in place by now, so a failed folder flush is not reported.
    SyncFolderOf(path);
    return true;
}
