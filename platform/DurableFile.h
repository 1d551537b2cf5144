#pragma once
// Files that must reach the disk whole: a write that reports its byte count, a
// flush to the device, and the folder operations that put a finished file in place.
#include <cstdint>
#include <string>

class DurableFile {
public:
    DurableFile() = default;
    ~DurableFile();
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Creates or empties the file for writing.
    bool Create(const std::string& path);
    // Bytes actually written (a short count means the disk refused the rest).
    int64_t Write(const void* data, int64_t size);
    // Flushes the file to the device.
    bool Sync();
    // The file's size as the file system sees it; -1 when unknown.
    int64_t SizeOnDisk() const;
    bool Close();
    bool IsOpen() const { return fd >= 0; }

private:
    int fd = -1;
};

bool FileExists(const std::string& path);
bool RemoveFile(const std::string& path);
// A second name for the same file; false where the file system has no links.
bool LinkFile(const std::string& existing, const std::string& newName);
// Flushes the folder holding path, so a rename in it survives a power cut.
bool SyncFolderOf(const std::string& path);
