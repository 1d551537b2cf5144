/*
 * Checks how a save file is written, backed up and read back, mostly by comparing the bytes on
 * disk after each step. Each test gets a fresh folder, and HandMadeSave supplies the good games.
 * WriteSaveFile stores them, and ReadCheckedSave, with CheckSaveFile as its judge, picks the main
 * file, the backup or neither. Old and damaged files are planted with plain writes that bypass the
 * code being tested. The program folders and the byte writer outlive a test, so the fixture puts
 * both back.
 */
#include "HandMadeSave.h"

#include "engine/App.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBase = App::baseDir;
        // The process id and the test's name keep test runs going on at the same time out of each
        // other's files.
        root = fs::temp_directory_path() / ("fetlox_savefile_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        SetProgramFolders(root.string() + "/");
        path = SaveFilePath(1);
    }
    void TearDown() override
    {
        // The writer hook would otherwise stay in force for the next test if a test ended before
        // resetting it.
        SetSaveBytesWriter(nullptr);
        SetProgramFolders(savedBase);
        fs::remove_all(root);
    }
    static Bytes Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        // A missing file reads as empty bytes, just like an empty one, so tests that care about
        // the difference ask fs::exists.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& file, const Bytes& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static bool Save(const std::string& file, const Bytes& bytes, bool backup)
    {
        return WriteSaveFile(file, bytes.data(), int(bytes.size()), backup);
    }
    static SaveChecker Checker()
    {
        return [](const uint8_t* data, int size) { return CheckSaveFile(data, size); };
    }
    static Bytes GameWithMoney(int records)
    {
        HandMadeSave save;
        // The record count is what sets these games apart: different counts are used wherever a
        // test must tell one file from another by its bytes.
        save.records = records;
        return save.Bytes();
    }
    std::string savedBase;
    fs::path root;
    std::string path;
};

TEST_F(SaveFileTest, NamesFollowTheSlot)
{
    EXPECT_EQ(path, (root / "save" / "save1.dat").string());
    EXPECT_EQ(SaveFilePath(3), (root / "save" / "save3.dat").string());
    EXPECT_EQ(BackupPathOf(path), path + ".prev");
    EXPECT_EQ(BadPathOf(path), path + ".bad");
}

TEST_F(SaveFileTest, SavesReplaceTheFileAndBackUpOnlyWhenAsked)
{
    Bytes a = GameWithMoney(1), b = GameWithMoney(2), c = GameWithMoney(3);
    ASSERT_TRUE(Save(path, a, true));  // nothing to back up yet
    EXPECT_EQ(Read(path), a);
    EXPECT_FALSE(fs::exists(BackupPathOf(path)));
    ASSERT_TRUE(Save(path, b, true));
    EXPECT_EQ(Read(path), b);
    EXPECT_EQ(Read(BackupPathOf(path)), a);
    // Without a backup asked for, b is overwritten and lost: the backup stays at a, now two saves
    // behind c.
    ASSERT_TRUE(Save(path, c, false));
    EXPECT_EQ(Read(path), c);
    EXPECT_EQ(Read(BackupPathOf(path)), a);
    EXPECT_FALSE(fs::exists(TempPathOf(path)));
    EXPECT_FALSE(fs::exists(BackupPathOf(path) + ".tmp"));
}

TEST_F(SaveFileTest, ASaveThatStopsAtAnyByteLeavesThePreviousFilesLoadable)
{
    Bytes old = GameWithMoney(1), older = GameWithMoney(4), fresh = GameWithMoney(6);
    ASSERT_NE(old, fresh);
    std::vector<int64_t> stops = {0, 1, 2, 3, 4, int64_t(fresh.size()) - 1};
    // Samples about forty more stops across the file: with 1000 bytes the step is 25, giving 5,
    // 30, 55 and so on up to 980. The game must have at least 40 bytes, or the step rounds down to
    // 0 and the loop never ends.
    for (int64_t k = 5; k < int64_t(fresh.size()); k += int64_t(fresh.size()) / 40)
        stops.push_back(k);
    for (int64_t k : stops) {
        // Both files are planted anew for each stop, so one failed round cannot spoil the next.
        Write(path, old);
        Write(BackupPathOf(path), older);
        // Passes on only the first k bytes. Each k is below the size of the fresh game, so its
        // file always ends short and the save has to report failure.
        SetSaveBytesWriter([k](DurableFile& file, const uint8_t* data, int64_t size) {
            return file.Write(data, std::min(k, size));
        });
        EXPECT_FALSE(Save(path, fresh, true)) << k;
        EXPECT_EQ(Read(path), old) << k;
        EXPECT_EQ(Read(BackupPathOf(path)), older) << k;
        EXPECT_FALSE(fs::exists(TempPathOf(path))) << k;
        CheckedSave loaded = ReadCheckedSave(path, Checker());
        EXPECT_EQ(loaded.source, SaveSource::Main) << k;
        EXPECT_EQ(loaded.bytes, old) << k;
    }
    SetSaveBytesWriter(nullptr);
    // With the hook gone the same save succeeds, so the failed tries left nothing in its way, and
    // old takes the place of older as the backup.
    EXPECT_TRUE(Save(path, fresh, true));
    EXPECT_EQ(Read(path), fresh);
    EXPECT_EQ(Read(BackupPathOf(path)), old);
}

TEST_F(SaveFileTest, AFolderThatCannotTakeTheFileFailsWithoutTouchingAnything)
{
    Bytes old = GameWithMoney(1);
    Write(path, old);
    fs::create_directory(TempPathOf(path));  // the temporary name is taken by a folder
    EXPECT_FALSE(Save(path, GameWithMoney(2), true));
    EXPECT_EQ(Read(path), old);
    EXPECT_FALSE(fs::exists(BackupPathOf(path)));
    // A save does not create a missing folder; it fails.
    EXPECT_FALSE(Save(root.string() + "/missing/save1.dat", old, true));
}

TEST_F(SaveFileTest, DamagedFilesAreSetAsideAndTheBackupIsTried)
{
    Bytes good = GameWithMoney(2), backup = GameWithMoney(5);
    Bytes damaged = good;
    damaged.resize(damaged.size() / 2);
    Bytes empty;

    struct Case {
        const char* name;
        // Null means the file does not exist, which is no damage. A pointer to empty writes a file
        // of zero bytes, which counts as damaged and is set aside.
        const Bytes* main;
        const Bytes* prev;
        SaveSource source;
        bool mainBad, prevBad;
    };
    const Case cases[] = {
        {"good main", &good, &backup, SaveSource::Main, false, false},
        {"damaged main, good backup", &damaged, &backup, SaveSource::Backup, true, false},
        {"no main, good backup", nullptr, &backup, SaveSource::Backup, false, false},
        {"both damaged", &damaged, &damaged, SaveSource::None, true, true},
        {"nothing at all", nullptr, nullptr, SaveSource::None, false, false},
        {"empty main, no backup", &empty, nullptr, SaveSource::None, true, false},
    };
    for (const Case& c : cases) {
        // Bad files from the case before must go too, since a taken ".bad" name would send the
        // next damaged file to ".bad2".
        for (const std::string& f : {path, BackupPathOf(path), BadPathOf(path), BadPathOf(BackupPathOf(path))})
            fs::remove(f);
        if (c.main)
            Write(path, *c.main);
        if (c.prev)
            Write(BackupPathOf(path), *c.prev);
        CheckedSave loaded = ReadCheckedSave(path, Checker());
        EXPECT_EQ(loaded.source, c.source) << c.name;
        EXPECT_EQ(loaded.mainFailed, c.mainBad) << c.name;
        if (c.source == SaveSource::Main) {
            EXPECT_EQ(loaded.bytes, *c.main) << c.name;
        }
        if (c.source == SaveSource::Backup) {
            EXPECT_EQ(loaded.bytes, *c.prev) << c.name;
        }
        EXPECT_EQ(fs::exists(BadPathOf(path)), c.mainBad) << c.name;
        // The backup is set aside under its own name, save1.dat.prev.bad, so it never competes
        // with the main file's save1.dat.bad.
        EXPECT_EQ(fs::exists(BadPathOf(BackupPathOf(path))), c.prevBad) << c.name;
        if (c.mainBad) {
            EXPECT_EQ(Read(BadPathOf(path)), *c.main) << c.name;
        }
        // A good backup stays where it is for the next save to keep.
        if (c.source == SaveSource::Backup) {
            EXPECT_EQ(Read(BackupPathOf(path)), *c.prev) << c.name;
        }
    }
}

} // namespace

namespace {

TEST_F(SaveFileTest, ASecondDamagedSaveKeepsTheFirstBadFile)
{
    // Different lengths and fill values show which damaged file ended up under which name.
    Bytes first(10, 1), second(20, 2), third(30, 3);
    for (const Bytes* damaged : {&first, &second, &third}) {
        Write(path, *damaged);
        EXPECT_EQ(ReadCheckedSave(path, Checker()).source, SaveSource::None);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(Read(BadPathOf(path)), first);
    EXPECT_EQ(Read(BadPathOf(path) + "2"), second);
    EXPECT_EQ(Read(BadPathOf(path) + "3"), third);
    EXPECT_EQ(FreeBadPathOf(path), BadPathOf(path) + "4");
}

// Something under the save's name that cannot be read is no damaged save: it
// stays, no backup is played instead of it, and no save goes over it. (A folder
// stands for a file without read permission: the tests may run as root.)
TEST_F(SaveFileTest, AnUnreadableSaveIsLeftAloneAndNeverSavedOver)
{
    Bytes backup = GameWithMoney(5);
    // A good backup is there to be loaded, so getting SaveSource::None below proves it was passed
    // over on purpose.
    Write(BackupPathOf(path), backup);
    fs::create_directories(path);
    CheckedSave loaded = ReadCheckedSave(path, Checker());
    EXPECT_EQ(loaded.source, SaveSource::None);
    EXPECT_TRUE(loaded.mainUnreadable);
    EXPECT_FALSE(loaded.mainFailed);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(BadPathOf(path)));

    // A backup is asked for, yet the refused save must not touch the existing one either.
    EXPECT_FALSE(Save(path, GameWithMoney(1), true));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(Read(BackupPathOf(path)), backup);
    EXPECT_FALSE(fs::exists(TempPathOf(path)));
}

} // namespace
