// The file dialog started from PATH: a stand-in zenity written by the test
// records its arguments and answers as told, so the launch, the reading of the
// answer and the refusals are checked without a real dialog.
#include "engine/Files.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep two runs, or two tests of one run, out of
        // each other's folder. Anything left by an earlier process with the same id is removed
        // before the folder is made again.
        root = fs::temp_directory_path() /
               ("fetlox_dialog_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        const char* path = std::getenv("PATH");
        // An unset PATH is kept as empty text, so TearDown then sets it to empty instead of
        // unsetting it.
        savedPath = path ? path : "";
        // Only the stand-in's folder: the test never opens a real dialog.
        setenv("PATH", (root / "bin").c_str(), 1);
    }
    void TearDown() override
    {
        setenv("PATH", savedPath.c_str(), 1);
        unsetenv("STAND_IN_ANSWER");
        unsetenv("STAND_IN_EXIT");
        fs::remove_all(root);
    }
    // The stand-in prints STAND_IN_ANSWER (when set) and exits with
    // STAND_IN_EXIT; it writes its arguments one a line to root/args.
    void InstallStandIn()
    {
        const fs::path program = root / "bin" / "zenity";
        std::ofstream out(program);
        out << "#!/bin/sh\n"
            << "printf '%s\\n' \"$@\" > '" << (root / "args").string() << "'\n"
            << "[ -n \"$STAND_IN_ANSWER\" ] && printf '%s\\n' \"$STAND_IN_ANSWER\"\n"
            << "exit ${STAND_IN_EXIT:-0}\n";
        // Closed before it is started: the text must be flushed, and Linux refuses to run a file
        // that is still open for writing.
        out.close();
        fs::permissions(program, fs::perms::owner_all);
    }
    std::vector<std::string> Arguments()
    {
        std::vector<std::string> lines;
        std::ifstream in(root / "args");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    fs::path root;
    std::string savedPath;
};
} // namespace

TEST_F(FileDialogTest, ReturnsTheChosenExistingFileOnly)
{
    InstallStandIn();
    const fs::path odd = root / "my \"odd\" voice's $HOME.wav";
    std::ofstream(odd) << "RIFF";
    struct Case {
        const char* what;
        std::string answer;
        const char* exitCode;
        std::string expected;
    };
    // An answer counts only if the dialog exits with 0 and the path names an existing file, so a
    // folder or a missing file gives empty text too.
    const Case cases[] = {
        {"a path with spaces and quotes", odd.string(), "0", odd.string()},
        {"cancelled", "", "1", ""},
        {"chosen, then the dialog failed", odd.string(), "5", ""},
        {"a file that is not there", (root / "gone.wav").string(), "0", ""},
        {"a folder", root.string(), "0", ""},
        {"nothing printed", "", "0", ""},
    };
    for (const Case& c : cases) {
        // An empty answer still sets the variable, but the script's -n test then prints nothing at
        // all.
        setenv("STAND_IN_ANSWER", c.answer.c_str(), 1);
        setenv("STAND_IN_EXIT", c.exitCode, 1);
        std::string why;
        EXPECT_EQ(ChooseFileDialog("Pick", "WAV Files (*.wav)", "*.wav", &why), c.expected) << c.what;
        // The reason is filled exactly when no path comes back, and that includes a plain cancel.
        EXPECT_EQ(why.empty(), !c.expected.empty()) << c.what << ": " << why;
    }
}

TEST_F(FileDialogTest, AsksForWavFilesUnderItsTitle)
{
    InstallStandIn();
    // Exit code 1 stands for a cancel. The arguments are recorded before the script exits, so they
    // can still be read.
    setenv("STAND_IN_EXIT", "1", 1);
    EXPECT_EQ(ChooseWavFile(), "");
    const std::vector<std::string> expected = {"--file-selection", "--title=Select a File",
                                               "--file-filter=WAV Files (*.wav) | *.wav"};
    EXPECT_EQ(Arguments(), expected);
}

TEST_F(FileDialogTest, PassesTextAsArgumentsNeverThroughAShell)
{
    InstallStandIn();
    setenv("STAND_IN_EXIT", "1", 1);
    const std::string marker = (root / "ran").string();
    const std::string title = "x\"; touch '" + marker + "'; $(touch " + marker + ") `touch " + marker + "`";
    ChooseFileDialog(title.c_str(), "All", "*");
    EXPECT_FALSE(fs::exists(marker));
    // The title must arrive as one argument, byte for byte; a shell would have consumed its quotes
    // and replaced the $( ) and backtick parts.
    const std::vector<std::string> expected = {"--file-selection", "--title=" + title,
                                               "--file-filter=All | *"};
    EXPECT_EQ(Arguments(), expected);
}
