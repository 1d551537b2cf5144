// The file dialog: zenity, started without a shell so that nothing in the
// title or the filter is ever read as a command, and its answer read from its
// standard output.
#include "platform/Platform.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
constexpr const char* kDialogProgram = "zenity";

std::string Fail(std::string* why, const std::string& text)
{
    if (why)
        *why = text;
    return std::string();
}

bool IsFile(const std::string& path)
{
    struct stat info;
    // stat follows links, so a link to a regular file passes, while a folder or a device does not.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Everything the child writes until it closes its end.
std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    // A signal can interrupt the read before any data arrives; only that error is retried. Zero
    // means the write end is closed.
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return text;
}

int WaitForExit(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child killed by a signal has no exit code and also gives -1, so the caller's test for zero
    // covers it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
} // namespace

std::string ChooseFileDialog(const char* title, const char* filterName, const char* pattern,
                             std::string* why)
{
    const std::string titleArg = std::string("--title=") + title;
    // zenity's filter is "name | pattern".
    const std::string filterArg = std::string("--file-filter=") + filterName + " | " + pattern;
    // The array borrows the text of titleArg and filterArg, which must stay alive and unchanged
    // until the spawn call is done. The null entry marks its end.
    std::vector<char*> argv = {const_cast<char*>(kDialogProgram),
                               const_cast<char*>("--file-selection"),
                               const_cast<char*>(titleArg.c_str()),
                               const_cast<char*>(filterArg.c_str()), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return Fail(why, std::string("no pipe for the file dialog: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order: the write end must become standard output before
    // its original descriptor is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, kDialogProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before ReadAll, which would otherwise wait
    // forever for an end of file.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        // posix_spawnp returns its error code, so spawned is tested here and not errno.
        if (spawned == ENOENT)
            return Fail(why, "no file dialog: zenity is not installed");
        return Fail(why, std::string("the file dialog did not start: ") + std::strerror(spawned));
    }
    // Read first, wait second: a child blocked on a full pipe would never exit.
    std::string path = ReadAll(out[0]);
    close(out[0]);
    const int exitCode = WaitForExit(child);
    if (exitCode != 0)
        return Fail(why, "no file chosen");
    // One line: the path, then a newline.
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
        path.pop_back();
    if (path.empty() || !IsFile(path))
        return Fail(why, "the file dialog gave no existing file");
    return path;
}
