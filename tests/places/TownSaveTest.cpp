// The shop, the car lot and the glue factory through the save file: their own
// records come back, a game saved inside each loads, files written before
// these places kept records still pass and get their characters.
#include "TownFixture.h"
#include "../world/HandMadeSave.h"

#include "engine/ByteStream.h"
#include "places/CarLot.h"
#include "places/GlueFactory.h"
#include "places/LassoMart.h"
#include "platform/Platform.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
// The slot numbers also serve as the kind given to CheckPlaceOwnRecord further down.
constexpr int kGlueSlot = 17, kCarLotSlot = 18, kShopSlot = 20;

class TownSaveTest : public TownTest {
protected:
    void SetUp() override
    {
        // The base builds the world first; the save folder is redirected after that and before any
        // test body can save.
        TownTest::SetUp();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("fetlox_town_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        savedSaveDir = App::saveDir;
        App::saveDir = folder.string() + "/";
        ResetPreviousSavePlace();
    }
    void TearDown() override
    {
        TownTest::TearDown();
        App::saveDir = savedSaveDir;
        fs::remove_all(folder);
        ResetPreviousSavePlace();
    }
    template <class Place>
    Place* Install(int slot)
    {
        // The slot owns its place, so the old one is deleted before the new one goes in, and
        // pointers to it must not be used afterwards. The map position differs by slot: slot 20
        // lands at x 120.
        delete world->locations[slot];
        auto* place = new Place;
        world->locations[slot] = place;
        place->mapPosition = b2Vec2(100.0f + float(slot), 80);
        place->Populate();
        return place;
    }
    // Writes the current world to save 1 and returns the file's bytes, so two saves can be
    // compared whole.
    Bytes Saved()
    {
        SaveGame(world, 1);
        std::ifstream in(SaveFilePath(1), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Load()
    {
        // The old world goes first and the game's scene pointers are cleared before the new one is
        // read from save 1. Each place or creature pointer taken before this call is dead, so
        // tests look their places up again by slot.
        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(1);
    }
    // The town's three places as a game has them after some play.
    void Play()
    {
        auto* shop = Install<LassoMart>(kShopSlot);
        shop->talkCount = 2;
        shop->lassosSold = 3;
        shop->shovelsSold = 14;
        auto* lot = Install<CarLot>(kCarLotSlot);
        ASSERT_TRUE(lot->Enter()); // the two rides lined up and a beer-less dealer
        lot->PrepareSave();
        // A ride sold and brought back: unpriced until the next visit.
        Horse* back = NewCreature("car", 2, false);
        // This rating is followed through the save below, where it comes back as the ride's price.
        back->raceRating = 57;
        lot->creatures.push_back(back);
        Install<GlueFactory>(kGlueSlot);
    }

    fs::path folder;
    std::string savedSaveDir;
};

TEST_F(TownSaveTest, TheTownsRecordsComeBackAndSaveToTheSameBytes)
{
    Play();
    const Bytes first = Saved();
    // An empty text means the checker accepted the file; otherwise the text shows up in the
    // failure.
    ASSERT_EQ(CheckSaveFile(first.data(), int(first.size())), "");
    Load();
    auto* shop = dynamic_cast<LassoMart*>(world->locations[kShopSlot]);
    auto* lot = dynamic_cast<CarLot*>(world->locations[kCarLotSlot]);
    auto* glue = dynamic_cast<GlueFactory*>(world->locations[kGlueSlot]);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(glue, nullptr);
    EXPECT_EQ(shop->talkCount, 2);
    EXPECT_EQ(shop->lassosSold, 3);
    EXPECT_EQ(shop->shovelsSold, 14);
    EXPECT_STREQ(CreatureName(shop->npc), "Shopkeep");
    EXPECT_EQ(lot->ridesMade, 2);
    // The rides stand at indexes 1 to 3, after one entry that is not a ride, which is why the loop
    // below adds 1.
    ASSERT_EQ(lot->creatures.size(), 4u);
    // The first two are the prices of the lot's own rides; 57 is the rating given to the returned
    // ride in Play.
    const int prices[3] = {799, 1289, 57};
    for (int i = 0; i < 3; ++i) {
        const Horse* ride = lot->creatures[size_t(i) + 1];
        EXPECT_TRUE(ride->priced);
        EXPECT_EQ(ride->ridePrice, prices[i]);
        // All three read back as 30, even the ride saved with 57, because that number has become
        // its price.
        EXPECT_EQ(ride->raceRating, 30);
    }
    EXPECT_STREQ(CreatureName(glue->npc), "Sue");
    // Saved again before Enter, since entering prices the returned ride afresh and the bytes would
    // then differ.
    const Bytes second = Saved();
    EXPECT_EQ(second, first);

    // The returned ride's old rating read as a price: too low, so the next visit prices it afresh.
    ASSERT_TRUE(lot->Enter());
    EXPECT_EQ(lot->creatures[3]->ridePrice, CarLot::RePrice(lot->creatures[3]->genomeHash));
    // A ride whose price was already good keeps it through the same visit.
    EXPECT_EQ(lot->creatures[1]->ridePrice, 799);
}

TEST_F(TownSaveTest, AGameSavedInsideEachPlaceLoadsWithThePlaceAsItWas)
{
    Play();
    // Play runs just once: from the second round on, the places are those the previous round
    // loaded.
    for (int slot : {kShopSlot, kCarLotSlot, kGlueSlot}) {
        world->money = 777;
        world->EnterLocation(slot, true);
        ASSERT_EQ(world->currentLocation, slot);
        Location* place = world->locations[slot];
        // Counted now because Load destroys this place together with its world.
        const size_t creatures = place->creatures.size();
        const Bytes first = Saved();
        ASSERT_EQ(CheckSaveFile(first.data(), int(first.size())), "") << slot;
        Load();
        Location* back = world->locations[slot];
        ASSERT_NE(back, nullptr) << slot;
        EXPECT_EQ(back->creatures.size(), creatures) << slot;
        EXPECT_NE(back->npc, nullptr) << slot;
        EXPECT_EQ(world->money, 777);
        // It opens again for the next visit.
        world->EnterLocation(slot, true);
        EXPECT_EQ(world->currentLocation, slot) << slot;
        // Leaves the place so that the next round enters its slot from outside.
        world->LeaveLocation();
    }
}

TEST_F(TownSaveTest, AnOlderFileWithoutTheTownsRecordsLoadsAndTheCharactersMoveIn)
{
    HandMadeSave save;
    // One below the first version with the records, the newest file that lacks them.
    save.version = kFirstVersionWithTownRecords - 1;
    save.records = 2;
    save.placeSlots = {0, kGlueSlot, kCarLotSlot, kShopSlot};
    const Bytes old = save.Bytes();
    ASSERT_EQ(CheckSaveFile(old.data(), int(old.size())), "");
    // The same contents under the next version must pass as well, so both sides of the boundary
    // are checked. Only the older bytes are written out and loaded.
    save.version = kFirstVersionWithTownRecords;
    const Bytes current = save.Bytes();
    ASSERT_EQ(CheckSaveFile(current.data(), int(current.size())), "");

    std::ofstream(SaveFilePath(1), std::ios::binary)
        .write(reinterpret_cast<const char*>(old.data()), std::streamsize(old.size()));
    Load();
    auto* shop = dynamic_cast<LassoMart*>(world->locations[kShopSlot]);
    auto* lot = dynamic_cast<CarLot*>(world->locations[kCarLotSlot]);
    auto* glue = dynamic_cast<GlueFactory*>(world->locations[kGlueSlot]);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(lot, nullptr);
    ASSERT_NE(glue, nullptr);
    EXPECT_NE(shop->npc, nullptr);
    EXPECT_NE(glue->npc, nullptr);
    EXPECT_NE(lot->npc, nullptr);
    // There was no count in the file to read, yet the lot ends up with its two rides.
    EXPECT_EQ(lot->ridesMade, 2);
}

TEST(TownRecordCheck, OutOfRangeCountsAreRefused)
{
    struct Case {
        int kind;
        std::vector<int32_t> values;
        bool ok;
    };
    // The cases sit on the limits: the shop's first count may be 3 but not 4, the car lot's count
    // 8 but not 9, and negative counts are refused. The last case is a shop record one value
    // short.
    const Case cases[] = {
        {kShopSlot, {3, 0, 0}, true},   {kShopSlot, {4, 0, 0}, false}, {kShopSlot, {0, -1, 0}, false},
        {kShopSlot, {0, 0, -5}, false}, {kCarLotSlot, {8}, true},      {kCarLotSlot, {9}, false},
        {kCarLotSlot, {-1}, false},     {kShopSlot, {0, 0}, false},
    };
    for (const Case& c : cases) {
        ByteStream::Reset(-1);
        for (int32_t v : c.values)
            ByteStream::WriteInt(v);
        Bytes own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
        SaveCursor in(own.data(), int(own.size()));
        // A record passes only if its values are accepted and nothing is left unread, so a checker
        // that stopped early would fail here too.
        EXPECT_EQ(CheckPlaceOwnRecord(in, c.kind) && in.Left() == 0, c.ok) << c.kind << " " << c.values[0];
    }
}

} // namespace
