/*
 * Puts a finished byte buffer on disk and later picks the file to load. Writing goes through a
 * temporary file, an optional backup step and a rename, in that order, since the rename is the
 * moment the new save becomes the current one. Reading tries the main file and then the backup,
 * moving aside a file that fails the caller's check. Missing, damaged and unreadable files are
 * told apart because each is handled differently.
 */
#include "world/SaveFile.h"

#include "engine/Files.h"
#include "engine/StringUtil.h"
#include "platform/Platform.h"

#include <cstdarg>
#include <cstdio>

namespace {

int64_t WriteAllBytes(DurableFile& file, const uint8_t* data, int64_t size)
{
    return file.Write(data, size);
}

SaveBytesWriter gWriter;

// The file under its temporary name, complete and on the disk.
bool WriteTemporary(const std::string& temp, const uint8_t* data, int size)
{
    DurableFile file;
    if (!file.Create(temp)) {
        ReportSaveProblem("save: cannot create %s", temp.c_str());
        return false;
    }
    // A size of zero skips the writer and leaves an empty file. A writer that stops early, say at
    // 400 of 1000 bytes, is caught by the comparison below.
    int64_t written = size > 0 ? (gWriter ? gWriter : WriteAllBytes)(file, data, size) : 0;
    if (written != size) {
        ReportSaveProblem("save: wrote %lld of %d bytes to %s", (long long)written, size, temp.c_str());
        return false;
    }
    if (!file.Sync()) {
        ReportSaveProblem("save: cannot flush %s to the disk", temp.c_str());
        return false;
    }
    if (file.SizeOnDisk() != size) {
        ReportSaveProblem("save: %s holds %lld bytes, not %d", temp.c_str(), (long long)file.SizeOnDisk(), size);
        return false;
    }
    if (!file.Close()) {
        ReportSaveProblem("save: cannot close %s", temp.c_str());
        return false;
    }
    return true;
}

// The current file becomes the backup. A link keeps the save under its own name
// until the new one replaces it; without links it is moved.
void MakeBackup(const std::string& path)
{
    if (!FileExists(path))
        return;
    std::string backup = BackupPathOf(path);
    std::string linkName = backup + ".tmp";
    // A link cannot be made over an existing name, so a leftover from an interrupted save is
    // cleared first. The older backup stays until the rename replaces it.
    RemoveFile(linkName);
    if (LinkFile(path, linkName) && RenameReplacing(linkName, backup))
        return;
    RemoveFile(linkName);
    // From this move until WriteSaveFile renames the new file, nothing stands under the main name;
    // a load in between turns to the backup.
    if (!RenameReplacing(path, backup))
        ReportSaveProblem("save: cannot keep %s as the backup", path.c_str());
}

constexpr int kMaxBadFiles = 99;

// True when something is there under the name but cannot be read from.
bool Unreadable(const std::string& path)
{
    if (!FileExists(path))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true;
    // Opening can succeed where reading fails, as with a folder on some systems, so one byte is
    // tried. An empty file ends without an error and counts as readable.
    std::fgetc(file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return failed;
}

// Reads one candidate file; true when it may be loaded. A file that cannot be
// read is not damaged: it stays as it is.
bool ReadAndCheck(const std::string& path, const SaveChecker& check, std::vector<uint8_t>& bytes,
                  bool* failed, bool* unreadable)
{
    *failed = false;
    *unreadable = false;
    if (!FileExists(path))
        return false;
    int size = 0;
    uint8_t* data = ReadWholeFile(path, &size);
    if (!data) {
        *unreadable = true;
        ReportSaveProblem("save: %s cannot be read; left as it is", path.c_str());
        return false;
    }
    std::string reason = check(data, size);
    if (reason.empty()) {
        bytes.assign(data, data + size);
        FreeFileData(data);
        return true;
    }
    FreeFileData(data);
    *failed = true;
    std::string bad = FreeBadPathOf(path);
    ReportSaveProblem("save: %s is damaged (%s); kept as %s", path.c_str(), reason.c_str(), bad.c_str());
    if (!RenameReplacing(path, bad))
        ReportSaveProblem("save: cannot rename %s", path.c_str());
    return false;
}

} // namespace

std::string SaveFilePath(int slot)
{
    return SaveFolder() + StrFormat("save%d.dat", slot);
}

std::string BackupPathOf(const std::string& path)
{
    return path + ".prev";
}

std::string BadPathOf(const std::string& path)
{
    return path + ".bad";
}

std::string FreeBadPathOf(const std::string& path)
{
    std::string bad = BadPathOf(path);
    // The second damaged file gets .bad2, the third .bad3. Once .bad to .bad99 are all taken the
    // loop ends on .bad99, and the rename in ReadAndCheck replaces that file.
    for (int n = 2; n <= kMaxBadFiles && FileExists(bad); ++n)
        bad = BadPathOf(path) + std::to_string(n);
    return bad;
}

std::string TempPathOf(const std::string& path)
{
    return path + ".tmp";
}

void SetSaveBytesWriter(SaveBytesWriter writer)
{
    gWriter = std::move(writer);
}

bool WriteSaveFile(const std::string& path, const uint8_t* data, int size, bool backup)
{
    // A rename can replace a file that may not be read, so this test has to come before anything
    // is written.
    if (Unreadable(path)) {
        ReportSaveProblem("save: %s cannot be read; not saving over it", path.c_str());
        return false;
    }
    std::string temp = TempPathOf(path);
    // The temporary file may be left half written by any failure in WriteTemporary, which does not
    // clean up itself; that is done here.
    if (size < 0 || (size > 0 && !data) || !WriteTemporary(temp, data, size)) {
        RemoveFile(temp);
        return false;
    }
    if (backup)
        MakeBackup(path);
    if (!RenameReplacing(temp, path)) {
        ReportSaveProblem("save: cannot put %s in place", path.c_str());
        RemoveFile(temp);
        return false;
    }
    // The rename changed the folder, not the file's contents, so the folder has to be flushed as
    // well.
    SyncFolderOf(path);
    return true;
}

CheckedSave ReadCheckedSave(const std::string& path, const SaveChecker& check)
{
    CheckedSave result;
    if (ReadAndCheck(path, check, result.bytes, &result.mainFailed, &result.mainUnreadable)) {
        result.source = SaveSource::Main;
        return result;
    }
    // The newest save is still there: an older one must not be played over it.
    if (result.mainUnreadable)
        return result;
    bool backupUnreadable = false;
    // mainFailed stays set when the backup loads, so the caller can tell a recovered game from an
    // ordinary load.
    if (ReadAndCheck(BackupPathOf(path), check, result.bytes, &result.backupFailed, &backupUnreadable))
        result.source = SaveSource::Backup;
    return result;
}

void ReportSaveProblem(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log("%s", text);
    std::fprintf(stderr, "%s\n", text);
}
