// The house's own save record, and whole games saved in and around the house.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Textures.h"
#include "places/SweetiesHouse.h"
#include "world/SaveCheck.h"
#include "world/SaveGame.h"
#include "world/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// ByteStream is static and shared, so the bytes are copied out before the next Reset or LoadBytes
// replaces them.
Bytes StreamBytes()
{
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

TEST(HouseRecord, RoundTripsByteExact)
{
    SweetiesHouse a;
    a.houseState = kHouseDone;
    a.trophyState = 2;
    a.junkTotal = 50;  // not kept
    ByteStream::Reset(64);
    a.Save();
    const Bytes first = StreamBytes();
    // The record is two 32-bit values, the house state and then the trophy state, 4 + 4 = 8 bytes.
    // A new saved field changes this size and the check's idea of the record with it.
    ASSERT_EQ(first.size(), 8u);

    SweetiesHouse b;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    b.Load();
    EXPECT_EQ(b.houseState, kHouseDone);
    EXPECT_EQ(b.trophyState, 2);
    EXPECT_EQ(b.junkTotal, 0);
    ByteStream::Reset(64);
    b.Save();
    EXPECT_EQ(StreamBytes(), first);
}

TEST(HouseRecord, TheCheckTakesKnownStatesOnly)
{
    struct Case {
        int32_t state, trophy;
        bool ok;
    };
    // States run from 0 to 8 and trophy states from 0 to 2. The last three cases each break one
    // limit: 9 and -1 fail on the state, and {1, 3} has a good state but fails on the trophy.
    const Case cases[] = {{0, 0, true}, {8, 2, true}, {5, 1, true}, {9, 0, false}, {-1, 0, false}, {1, 3, false}};
    for (const Case& c : cases) {
        const int32_t record[2] = {c.state, c.trophy};
        SaveCursor in(reinterpret_cast<const uint8_t*>(record), int(sizeof record));
        EXPECT_EQ(CheckPlaceOwnRecord(in, kPlaceSweetie), c.ok) << c.state << " " << c.trophy;
        if (c.ok) {
            // An accepted record must be read to its last byte, or whatever follows it in a save
            // file would be read from the wrong place.
            EXPECT_EQ(in.Left(), 0);
        }
    }
    // Four bytes hold a good state but no trophy state, so the check has to notice the end of the
    // data.
    const int32_t shortRecord[1] = {1};
    SaveCursor in(reinterpret_cast<const uint8_t*>(shortRecord), int(sizeof shortRecord));
    EXPECT_FALSE(CheckPlaceOwnRecord(in, kPlaceSweetie));
}

class HouseSaves : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The process id and the test name keep test runs that go on at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("fetlox_house_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        savedSaveDir = App::saveDir;
        App::saveDir = folder.string() + "/";
        ResetPreviousSavePlace();
        RecordBook::Clear();
        // The pond's sprite index before the terrain's (no art is loaded here).
        FreeTextures();
        TextureIndex("Pond");
    }
    void TearDown() override
    {
        WorldTest::TearDown();
        App::saveDir = savedSaveDir;
        fs::remove_all(folder);
        ResetPreviousSavePlace();
    }
    static Bytes Read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Gives null when the slot holds another kind of place.
    SweetiesHouse* House() { return dynamic_cast<SweetiesHouse*>(world->locations[kPlaceSweetie]); }

    fs::path folder;
    std::string savedSaveDir;
};

TEST_F(HouseSaves, ANewGameInTheOpeningIsNotSaved)
{
    Settings::loc = "Sweetie";
    Build();
    ASSERT_EQ(world->currentLocation, kPlaceSweetie);
    ASSERT_TRUE(HouseInOpening(House()));
    SaveGame(world, 1);
    EXPECT_FALSE(fs::exists(SaveFilePath(1)));
}

TEST_F(HouseSaves, AGameSavedInTheHouseLoadsBackWithTheHouse)
{
    Settings::loc = "Sweetie";
    Build();
    SweetiesHouse* house = House();
    ASSERT_NE(house, nullptr);
    // The house has to be out of its opening, since SaveGame writes no file during it.
    house->houseState = kHouseWaiting;
    house->trophyState = 2;
    SaveGame(world, 1);
    const Bytes first = Read(SaveFilePath(1));
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(CheckSaveFile(first.data(), int(first.size())), "");

    delete world;
    world = nullptr;
    // The old world is deleted, so the game's pointers are cleared before World(1) loads the game
    // from slot 1.
    game.current = game.pending = nullptr;
    world = new World(1);
    SweetiesHouse* loaded = House();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->houseState, kHouseWaiting);
    EXPECT_EQ(loaded->trophyState, 2);
    ASSERT_EQ(loaded->creatures.size(), 2u);
    EXPECT_STREQ(CreatureName(loaded->npc), "Doctor Horse PhD");
    // The doctor is checked straight after the load, but the patient only after Enter.
    ASSERT_TRUE(loaded->Enter());
    ASSERT_NE(loaded->patient, nullptr);
    EXPECT_STREQ(CreatureName(loaded->patient), "Sweetie");
    EXPECT_EQ(loaded->patient->state, kHorseSpecial);
}

} // namespace
