/*
 * Checks how files are read and backed up below the program folder, and how date text, the file
 * dialog, fatal errors and log lines behave. The FilesTest cases work in a temporary program
 * folder that is built before each case and removed after it. The other tests need no such folder;
 * several change environment variables, which belong to the whole process and would otherwise
 * carry over into later tests. Fatal errors end the process, so they run in a child.
 */
#include "engine/App.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// A program folder of our own with the three content folders.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base folder is shared by the whole process, so it is kept here for TearDown to put
        // back.
        saved = App::baseDir;
        // The process id and the test name keep runs that happen side by side out of each other's
        // folders.
        root = fs::temp_directory_path() / ("fetlox_files_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // upset the checks for missing ones.
        fs::remove_all(root);
        for (const char* folder : {"data", "sound", "source", "save"})
            fs::create_directories(root / folder);
        SetProgramFolders(root.string() + "/");
    }
    void TearDown() override
    {
        SetProgramFolders(saved);
        fs::remove_all(root);
    }
    // Binary mode keeps the bytes exact. The stream closes on return, so the data is in the file
    // before a reader opens it.
    void Write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // A file that is missing reads as an empty string, so comparing with real content also shows
    // that the file exists.
    std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string saved;
    fs::path root;
};
} // namespace

TEST_F(FilesTest, ReadersGiveExactBytesFromTheirFolder)
{
    // The length is given because the text holds a zero byte; without it the string would end
    // after "ab".
    const std::string bytes("ab\0cd", 5);
    Write(root / "data" / "table.xml", bytes);
    Write(root / "sound" / "neigh.wav", "RIFF");
    Write(root / "source" / "GeneEnum.h", "#pragma once\n");
    fs::create_directories(root / "data" / "fonts");
    Write(root / "data" / "fonts" / "a.txt", "xyz");

    struct Case { uint8_t* (*reader)(const std::string&, int*); const char* name; std::string expected; };
    // The last two cases name the same file: a backslash in the name must work as a folder
    // separator too.
    const Case cases[] = {
        {ReadDataFile, "table.xml", bytes},
        {ReadSoundFile, "neigh.wav", "RIFF"},
        {ReadSourceFile, "GeneEnum.h", "#pragma once\n"},
        {ReadDataFile, "fonts/a.txt", "xyz"},
        {ReadDataFile, "fonts\\a.txt", "xyz"},
    };
    for (const Case& c : cases) {
        // A size no file can have shows that the reader really set it.
        int size = -5;
        uint8_t* data = c.reader(c.name, &size);
        // This has to stop the test, because the comparison below would read through the null
        // pointer.
        ASSERT_NE(data, nullptr) << c.name;
        ASSERT_EQ(size, int(c.expected.size())) << c.name;
        EXPECT_EQ(std::memcmp(data, c.expected.data(), c.expected.size()), 0) << c.name;
        FreeFileData(data);
    }
    // The folders do not mix.
    int size = -5;
    // Each name exists, but in another reader's folder. A failed read must leave size at -5.
    EXPECT_EQ(ReadDataFile("neigh.wav", &size), nullptr);
    EXPECT_EQ(ReadSoundFile("table.xml", &size), nullptr);
    EXPECT_EQ(size, -5);
}

TEST_F(FilesTest, MissingFileIsNullAndLeavesSizeAlone)
{
    int size = 1234;
    EXPECT_EQ(ReadDataFile("nothing.png", &size), nullptr);
    EXPECT_EQ(ReadSoundFile("nothing.ogg", &size), nullptr);
    EXPECT_EQ(ReadSourceFile("nothing.h", &size), nullptr);
    EXPECT_EQ(size, 1234);
    // The size pointer may be null when the file is missing.
    EXPECT_EQ(ReadDataFile("missing.txt", nullptr), nullptr);
}

TEST_F(FilesTest, EmptyFileIsABlockOfZeroBytes)
{
    Write(root / "data" / "empty.txt", "");
    int size = 99;
    uint8_t* data = ReadDataFile("empty.txt", &size);
    // A block that is not null is what tells an empty file from a missing one, and it still has to
    // be freed.
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(size, 0);
    FreeFileData(data);
    FreeFileData(nullptr);
}

TEST_F(FilesTest, FolderThatCannotBeReadAsAFileIsNull)
{
    // On Linux a folder can be opened for reading and fails only at the read itself, so a
    // successful open is not enough to call it a file.
    fs::create_directories(root / "data" / "folder");
    int size = 7;
    EXPECT_EQ(ReadDataFile("folder", &size), nullptr);
    EXPECT_EQ(size, 7);
}

TEST_F(FilesTest, FoldersSitBelowTheProgramFolder)
{
    EXPECT_EQ(DataFolder(), root.string() + "/data/");
    EXPECT_EQ(SoundFolder(), root.string() + "/sound/");
    EXPECT_EQ(SaveFolder(), root.string() + "/save/");
}

TEST_F(FilesTest, BackupFileRenamesAndReplacesTheOlderBackup)
{
    fs::path save = root / "save" / "save1.dat";
    Write(save, "new");
    // An older backup must already be there, so that the rename has to replace it.
    Write(save.string() + ".prev", "old");
    BackupFile(save.string());
    EXPECT_FALSE(fs::exists(save));
    EXPECT_EQ(Read(save.string() + ".prev"), "new");

    // No file: nothing happens and the backup stays.
    BackupFile(save.string());
    EXPECT_EQ(Read(save.string() + ".prev"), "new");
}

TEST(DateText, TwelveHourClockWithMonthName)
{
    struct Case { int month, day, hour, minute; const char* expected; };
    // tm_mon counts from 0, so 11 is December. Hours 0 and 12 both show as 12, and minutes keep
    // two digits: 13:07 becomes 1:07 pm.
    const Case cases[] = {
        {0, 1, 0, 0, "Jan 1, 12:00 am"},
        {11, 31, 23, 59, "Dec 31, 11:59 pm"},
        {5, 15, 12, 5, "Jun 15, 12:05 pm"},
        {2, 9, 11, 30, "Mar 9, 11:30 am"},
        {8, 20, 13, 7, "Sep 20, 1:07 pm"},
    };
    for (const Case& c : cases) {
        std::tm t{};
        t.tm_mon = c.month;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        EXPECT_EQ(DateText(t), c.expected);
    }
    // Without an argument the text is not fixed, so it can only be checked for being there.
    EXPECT_FALSE(DateText().empty());
}

TEST(ChooseWavFile, NoDialogMeansNoFileAndALogLine)
{
    // The values are copied because setenv may invalidate the pointers that getenv returned.
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    const char* log = std::getenv("FETLOX_LOG");
    const std::string savedLog = log ? log : "";
    // No folder on PATH holds a dialog program.
    const fs::path empty = fs::temp_directory_path() / ("fetlox_nodialog_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    setenv("PATH", empty.c_str(), 1);
    // Logging is silent unless this is set, and the test needs the line.
    setenv("FETLOX_LOG", "1", 1);
    ::testing::internal::CaptureStderr();
    const std::string chosen = ChooseWavFile();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    // The environment is put back before the checks.
    setenv("PATH", savedPath.c_str(), 1);
    if (log)
        setenv("FETLOX_LOG", savedLog.c_str(), 1);
    else
        unsetenv("FETLOX_LOG");
    fs::remove_all(empty);
    EXPECT_EQ(chosen, "");
    EXPECT_NE(logged.find("no file dialog: zenity is not installed"), std::string::npos) << logged;
}

TEST(FatalErrorDeathTest, WritesTheMessageAndExitsWithFailure)
{
    // In this style the child runs the test program afresh up to the death test, rather than
    // continuing from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit happens in the child, where the box is switched off first so that no dialog waits
    // for a click. The expected text is a pattern, hence the escaped brackets.
    EXPECT_EXIT(
        {
            SetFatalErrorBoxEnabled(false);
            FatalError("Could not load %s (%d)", "genes.xml", 3);
        },
        ::testing::ExitedWithCode(1), "Error: Could not load genes.xml \\(3\\)");
}

TEST(FatalErrorDeathTest, CutsTheMessageAt254Characters)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern wants the line to end right after 254 letters, so any part of TAIL that got
    // through would fail it.
    std::string longText = std::string(254, 'a') + "TAIL";
    EXPECT_EXIT(
        {
            SetFatalErrorBoxEnabled(false);
            FatalError("%s", longText.c_str());
        },
        ::testing::ExitedWithCode(1), "Error: a{254}\n");
}

TEST(FatalError, BoxIsShownUnlessSwitchedOff)
{
    unsetenv("FETLOX_NO_MESSAGEBOX");
    SetFatalErrorBoxEnabled(true);
    EXPECT_TRUE(FatalErrorBoxWanted());
    // The variable wins even while the box is enabled in code, so either switch alone keeps it
    // away.
    setenv("FETLOX_NO_MESSAGEBOX", "1", 1);
    EXPECT_FALSE(FatalErrorBoxWanted());
    unsetenv("FETLOX_NO_MESSAGEBOX");
    SetFatalErrorBoxEnabled(false);
    EXPECT_FALSE(FatalErrorBoxWanted());
}

TEST(Log, SilentByDefaultAndOnStandardErrorWithFetloxLog)
{
    const char* saved = std::getenv("FETLOX_LOG");
    const std::string savedValue = saved ? saved : "";
    // The null entry stands for an unset variable; unset, "0" and empty must all keep the log
    // silent.
    for (const char* value : {static_cast<const char*>(nullptr), "0", ""}) {
        if (value)
            setenv("FETLOX_LOG", value, 1);
        else
            unsetenv("FETLOX_LOG");
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        Log("census %d", 5);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << (value ? value : "unset");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << (value ? value : "unset");
    }
    setenv("FETLOX_LOG", "1", 1);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    Log("census %d", 5);
    Log("sound %s didn't load", "Gong");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Log adds the line end itself, and standard output stays empty even with logging on.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "census 5\nsound Gong didn't load\n");
    if (saved)
        setenv("FETLOX_LOG", savedValue.c_str(), 1);
    else
        unsetenv("FETLOX_LOG");
}
