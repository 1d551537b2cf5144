/*
 * Wraps one POSIX descriptor through create, write, flush, size check and close, and adds path
 * helpers for the steps around it. The descriptor is -1 while nothing is open, and the methods
 * test that first, so calls on a closed object fail or do nothing. The destructor closes too, but
 * only an explicit Close reports a failure.
 */
#include "platform/DurableFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DurableFile::~DurableFile()
{
    Close();
}

bool DurableFile::Create(const std::string& path)
{
    Close();
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0;
}

int64_t DurableFile::Write(const void* data, int64_t size)
{
    if (fd < 0 || !data || size <= 0)
        return 0;
    const char* bytes = static_cast<const char*>(data);
    int64_t done = 0;
    // write may take fewer bytes than asked, so the rest is offered again until all is taken or an
    // error ends the loop.
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    return done;
}

bool DurableFile::Sync()
{
    return fd >= 0 && ::fsync(fd) == 0;
}

int64_t DurableFile::SizeOnDisk() const
{
    struct stat info;
    if (fd < 0 || ::fstat(fd, &info) != 0)
        return -1;
    return int64_t(info.st_size);
}

bool DurableFile::Close()
{
    if (fd < 0)
        return true;
    int result = ::close(fd);
    // Forgotten even when close failed, because the number may soon belong to another file.
    fd = -1;
    return result == 0;
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

bool RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool LinkFile(const std::string& existing, const std::string& newName)
{
    return ::link(existing.c_str(), newName.c_str()) == 0;
}

bool SyncFolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The slash stays in, so "/a" gives "/" instead of an empty name.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
