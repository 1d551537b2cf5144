/*
 * Turns file names into paths under the program folder, reads whole files into heap blocks, and
 * provides the log, the fatal stop and date text. The three folder readers build a path with
 * FolderPath and hand it to ReadWholeFile, whose block the caller releases through FreeFileData.
 * Data and sound reads first pass through NoteOpenedFile, which fills a list while recording is
 * on; WriteOpenedFilesList later writes that list out.
 */
#include "engine/Files.h"

#include "engine/App.h"
#include "engine/StringUtil.h"
#include "platform/Platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

bool gRecordOpenedFiles = false;

namespace {
constexpr int kFatalBufferSize = 255;

bool gFatalBoxEnabled = true;
// Music is read on threads of its own while the game thread reads the rest.
std::mutex gOpenedFilesLock;
std::vector<std::string> gOpenedFiles;

// Callers name files with either separator; the folders on disk use '/'.
std::string FolderPath(const std::string& folder, const std::string& name)
{
    // Nothing is put between baseDir and folder, so baseDir has to end with a separator. Folder
    // data and name gfx\a.png give baseDir followed by data/gfx/a.png.
    std::string path = App::baseDir + folder + "/" + name;
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Called before the read is tried, so a file that fails to open is listed too, and one read twice
// appears twice.
void NoteOpenedFile(const char* folder, const std::string& name)
{
    if (!gRecordOpenedFiles)
        return;
    std::lock_guard<std::mutex> guard(gOpenedFilesLock);
    gOpenedFiles.push_back(std::string(folder) + "/" + name);
}
} // namespace

static bool LogEnabled()
{
    const char* value = std::getenv("FETLOX_LOG");
    // Just the first character counts, so a value of 10 switches the log on as well.
    return value && value[0] == '1';
}

void Log(const char* format, ...)
{
    if (!LogEnabled())
        return;
    // One line per call, whole even when the music loader thread logs at the same time.
    flockfile(stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    funlockfile(stderr);
}

void SetFatalErrorBoxEnabled(bool enabled)
{
    gFatalBoxEnabled = enabled;
}

bool FatalErrorBoxWanted()
{
    // The variable's presence is enough; even a value of 0 keeps the box away.
    return gFatalBoxEnabled && !std::getenv("FETLOX_NO_MESSAGEBOX");
}

void FatalError(const char* format, ...)
{
    char message[kFatalBufferSize];
    va_list args;
    va_start(args, format);
    // A negative result means formatting failed, so the text is emptied rather than printed
    // half-made.
    if (vsnprintf(message, sizeof message, format, args) < 0)
        message[0] = 0;
    va_end(args);
    std::fprintf(stderr, "Error: %s\n", message);
    // Flushed before the box, which may wait for a click, so the message is already out by then.
    std::fflush(stderr);
    if (FatalErrorBoxWanted())
        ShowErrorBox("Error", message);
    // A non-zero code: the process did not end well.
    std::exit(1);
}

uint32_t GetTimeMs()
{
    return TicksMs();
}

uint8_t* ReadWholeFile(const std::string& path, int* size)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return nullptr;
    uint8_t* block = nullptr;
    // Stays -1 when the seek fails, and ftell also reports failure as -1, so the range test below
    // catches both, along with lengths that would not fit the int size.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    if (length >= 0 && length <= 0x7FFFFFFF && std::fseek(file, 0, SEEK_SET) == 0) {
        // At least one byte so that an empty file still gives a block.
        block = static_cast<uint8_t*>(std::malloc(length > 0 ? size_t(length) : 1));
        // A short read counts as failure, so callers never get a partly filled block.
        if (block && std::fread(block, 1, size_t(length), file) != size_t(length)) {
            std::free(block);
            block = nullptr;
        }
    }
    std::fclose(file);
    if (block && size)
        *size = int(length);
    return block;
}

uint8_t* ReadDataFile(const std::string& name, int* size)
{
    NoteOpenedFile("data", name);
    return ReadWholeFile(FolderPath("data", name), size);
}

uint8_t* ReadSourceFile(const std::string& name, int* size)
{
    return ReadWholeFile(FolderPath("source", name), size);
}

uint8_t* ReadSoundFile(const std::string& name, int* size)
{
    NoteOpenedFile("sound", name);
    return ReadWholeFile(FolderPath("sound", name), size);
}

void FreeFileData(const void* data)
{
    std::free(const_cast<void*>(data));
}

const std::string& SaveFolder()
{
    return App::saveDir;
}

const std::string& DataFolder()
{
    return App::dataDir;
}

const std::string& SoundFolder()
{
    return App::soundDir;
}

void BackupFile(const std::string& path)
{
    RenameReplacing(path, path + ".prev");
}

std::string ChooseWavFile()
{
    std::string why;
    std::string path = ChooseFileDialog("Select a File", "WAV Files (*.wav)", "*.wav", &why);
    // The reason goes through "%s" so that a percent sign in it is not taken as a format.
    if (path.empty())
        Log("%s", why.c_str());
    return path;
}

std::string DateText(const std::tm& localTime)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int month = localTime.tm_mon >= 0 && localTime.tm_mon < 12 ? localTime.tm_mon : 0;
    // Hours 0 and 12 both show as 12: hour 0 gives 12 am, 12 gives 12 pm and 13 gives 1 pm.
    int hour12 = localTime.tm_hour % 12 == 0 ? 12 : localTime.tm_hour % 12;
    const char* half = localTime.tm_hour < 12 ? "am" : "pm";
    return StrFormat("%s %d, %d:%02d %s", kMonths[month], localTime.tm_mday, hour12, localTime.tm_min, half);
}

std::string DateText()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DateText(local);
}

void WriteOpenedFilesList()
{
    if (!gRecordOpenedFiles)
        return;
    FILE* file = std::fopen((App::baseDir + "files.txt").c_str(), "w");
    if (!file)
        return;
    // Held for the whole loop, since a push_back from a loading thread could move the strings
    // being written.
    std::lock_guard<std::mutex> guard(gOpenedFilesLock);
    for (const std::string& name : gOpenedFiles)
        std::fprintf(file, "%s\n", name.c_str());
    std::fclose(file);
}
