// Whole files replaced through a temporary file beside them.
#include "platform/ReplaceFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
class ReplaceFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() / ("fetlox_replace_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        path = (root / "table.xml").string();
    }
    void TearDown() override { fs::remove_all(root); }
    static std::string Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root;
    std::string path;
};
} // namespace

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOne)
{
    std::string why;
    ASSERT_TRUE(WriteFileReplacing(path, "<first/>", &why)) << why;
    EXPECT_EQ(Read(path), "<first/>");
    ASSERT_TRUE(WriteFileReplacing(path, std::string("a\0b", 3), &why)) << why;
    EXPECT_EQ(Read(path), std::string("a\0b", 3));
    ASSERT_TRUE(WriteFileReplacing(path, "", &why)) << why;
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    std::ofstream(path) << "<old/>";
    // Something that is no file stands where the temporary file would go.
    fs::create_directories(path + ".tmp");
    std::string why;
    EXPECT_FALSE(WriteFileReplacing(path, "<new/>", &why));
    EXPECT_EQ(Read(path), "<old/>");
    EXPECT_NE(why.find("cannot create"), std::string::npos) << why;

    // A folder that does not exist: nothing is written anywhere.
    const std::string lost = (root / "missing" / "table.xml").string();
    EXPECT_FALSE(WriteFileReplacing(lost, "<new/>", nullptr));
    EXPECT_FALSE(fs::exists(lost));
}

TEST_F(ReplaceFileTest, ARenameThatFailsRemovesTheTemporaryFile)
{
    // The destination is a folder: the finished temporary file cannot take its place.
    fs::create_directories(path);
    std::string why;
    EXPECT_FALSE(WriteFileReplacing(path, "<new/>", &why));
    EXPECT_NE(why.find("in place"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}
