// The whole game through the save file: a game saved, loaded and saved again
// gives the same bytes; the backup rules; old versions; damaged files.
#include "WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "engine/Textures.h"
#include "places/SweetiesHouse.h"
#include "platform/Platform.h"
#include "races/BiohackerGarage.h"
#include "races/GenePool.h"
#include "races/Paddock.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/SaveNotice.h"
#include "world/SaveRecords.h"
#include "world/Stable.h"
#include "world/Trailer.h"
#include "world/Truck.h"
#include "world/WildAI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class SaveGameTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        folder = fs::temp_directory_path() / ("fetlox_savegame_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        savedSaveDir = App::saveDir;
        App::saveDir = folder.string() + "/";
        path = SaveFilePath(1);
        ResetPreviousSavePlace();
        RecordBook::Clear();
        // Without the art, sprite names get indices as they are first asked for
        // (the places' characters and items ask early); the pond's must not land
        // among the terrain tiles' numbers, so it comes before the terrain's.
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
    static void Write(const std::string& file, const Bytes& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Bytes Saved()
    {
        SaveGame(world, 1);
        return Read(path);
    }
    World& Load()
    {
        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(1);
        return *world;
    }
    static Horse* NewCreature(const char* population, int age)
    {
        Horse* h = new Horse();
        h->InitFromPopulation(population, age, -1);
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        return h;
    }
    // A game with something in every part of the file.
    void FillGame()
    {
        World& w = *world;
        w.tickCount = 8000;
        w.year = 1;
        w.money = 1234;
        w.nights = 3;
        w.viewMode = 2;
        w.digCount = 4;
        w.beerCount = 5;
        w.lassoHint = true;
        w.stableRequest = 1;
        w.targetLocation = 13;
        w.tools[kToolLasso] = ToolSlot{6, false, true};
        w.tools[kToolFence] = ToolSlot{60, true, true};
        w.stableWins[3] = 7;
        w.stableChampionships[12] = 2;
        w.ecoHistory.push_back(EcoRecord{100, 40, 5, 900});
        w.ecoHistory.push_back(EcoRecord{100, 50000, -3, 1000});  // held at the int16 limits
        w.AddBuriedItem(3, 3, 39);
        w.truck->centre = b2Vec2(200.0f, 150.0f);
        w.truck->ramBar = 1;
        w.truck->racingStripes = 1;
        w.cells[5 + 5 * w.width].fenceTop = true;
        Trailer::instance->creatures.push_back(NewCreature("pony", 3));
        Trailer::instance->items.push_back(new Item(kItemBeer, 2.0f, 9.0f));
        Trailer::instance->AddHorse(NewCreature("moose", 4));
        Trailer::instance->visits = 3;
        Trailer::instance->droppedOutside = true;
        Trailer::instance->hadCreature = true;
        Trailer::instance->opened = false;
        Location* home = w.locations[0];
        ASSERT_NE(home, nullptr);
        home->creatures.push_back(NewCreature("horse", 5));
        home->creatures.push_back(NewCreature("human", 30));
        home->npc = home->creatures[1];
        home->npc->isNpc = true;
        Item* vial = new Item(kItemVial, 4.0f, 5.0f);
        vial->MakeGenome();
        home->items.push_back(vial);
    }
    static size_t FirstDifference(const Bytes& a, const Bytes& b)
    {
        size_t i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        return i;
    }

    fs::path folder;
    std::string savedSaveDir;
    std::string path;
};

TEST_F(SaveGameTest, AGameSavedLoadedAndSavedAgainGivesTheSameBytes)
{
    Build();
    FillGame();
    int wild = 0;
    for (MapActor* object : world->items)
        wild += object->kind == kEntityCreature;
    ASSERT_GT(wild, 0);  // the map's herd
    Bytes first = Saved();
    SaveSummary summary;
    ASSERT_EQ(CheckSaveFile(first.data(), int(first.size()), &summary), "");
    EXPECT_EQ(summary.money, 1234);
    EXPECT_EQ(summary.truckX, 200.0f);
    EXPECT_EQ(summary.trailerCreatures, int(Trailer::instance->creatures.size()));

    world->speedIndex = 4;
    World& w = Load();
    EXPECT_EQ(w.money, 1234);
    EXPECT_EQ(w.tickCount, 8000);
    EXPECT_EQ(w.speedIndex, 1);
    EXPECT_EQ(w.currentLocation, -1);
    EXPECT_EQ(w.ecoHistory[1].herbivores, 32767);
    EXPECT_EQ(w.ecoHistory[1].totalFood, 0);
    ASSERT_NE(w.truck, nullptr);
    EXPECT_EQ(w.truck->centre, b2Vec2(200.0f, 150.0f));
    EXPECT_EQ(w.truck->ramBar, 1);
    EXPECT_EQ(Trailer::instance->creatures.size(), 2u);
    EXPECT_EQ(Trailer::instance->items.size(), 1u);
    EXPECT_EQ(Trailer::instance->visits, 3);
    EXPECT_TRUE(Trailer::instance->droppedOutside);
    EXPECT_TRUE(Trailer::instance->hadCreature);
    EXPECT_FALSE(Trailer::instance->opened);
    ASSERT_NE(w.locations[0], nullptr);
    EXPECT_EQ(w.locations[0]->creatures.size(), 2u);
    EXPECT_EQ(w.locations[0]->npc, w.locations[0]->creatures[1]);
    EXPECT_TRUE(w.cells[5 + 5 * w.width].fenceTop);
    int wildBack = 0;
    for (MapActor* object : w.items)
        if (object->kind == kEntityCreature) {
            wildBack += 1;
            EXPECT_NE(static_cast<WildAI*>(object)->creature, nullptr);
        }
    EXPECT_EQ(wildBack, wild);

    Bytes second = Saved();
    size_t at = FirstDifference(first, second);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(at, first.size()) << "first difference at byte " << at;
}

TEST_F(SaveGameTest, StablesKeepTheirOwnRecordsThroughSaveAndLoad)
{
    // Without the art, sprite names get indices as they are first asked for; the
    // pond's must not land among the water tiles' numbers, which the stables'
    // horses and hats would otherwise push it into.
    TextureIndex("Pond");
    Build();
    FillGame();
    // Dale's ranch with its owner, horses and a lost horse wearing a hat; Bob
    // half way through his boots; the home's tutorial flags all different.
    auto* dale = dynamic_cast<Stable*>(CreateLocation(world, kStableLostHorse));
    ASSERT_NE(dale, nullptr);
    delete world->locations[kStableLostHorse];
    world->locations[kStableLostHorse] = dale;
    dale->Populate();
    ASSERT_EQ(dale->creatures.size(), 5u);
    dale->lostHorse = NewCreature("fest horse", 1);
    ASSERT_TRUE(dale->lostHorse->Wear(kItemTopHat));
    RecordBook::Get(dale->lostHorse->recordIndex)->unnamed = false;
    RecordBook::SetName(dale->lostHorse->recordIndex, "Sparky");
    auto* bob = dynamic_cast<Stable*>(CreateLocation(world, kStableBob));
    delete world->locations[kStableBob];
    world->locations[kStableBob] = bob;
    bob->Populate();
    bob->bootsQuest = 2;
    bob->bestPalGiven = true;
    bob->nightsSimulated = 4;
    bob->lastNightYear = 3;
    // and a stable founded on the island, in one of the founders' slots
    const int foundedSlot = kFirstFoundedSlot + 2;
    auto* founded = dynamic_cast<Stable*>(CreateLocation(world, foundedSlot));
    ASSERT_NE(founded, nullptr);
    delete world->locations[foundedSlot];
    world->locations[foundedSlot] = founded;
    founded->Populate();
    StableFlags = StableHints();
    StableFlags.priceSeen = true;
    StableFlags.barnHintPending = false;
    const Genome ideal = dale->idealGenome;

    Bytes first = Saved();
    SaveSummary summary;
    ASSERT_EQ(CheckSaveFile(first.data(), int(first.size()), &summary), "");
    EXPECT_EQ(summary.foundedStables, 1);
    StableFlags = StableHints();
    World& w = Load();
    auto* dale2 = dynamic_cast<Stable*>(w.locations[kStableLostHorse]);
    auto* bob2 = dynamic_cast<Stable*>(w.locations[kStableBob]);
    ASSERT_NE(dale2, nullptr);
    ASSERT_NE(bob2, nullptr);
    EXPECT_EQ(dale2->creatures.size(), 5u);
    EXPECT_EQ(dale2->npc, dale2->creatures[0]);
    EXPECT_EQ(GenomeDistance(&dale2->idealGenome, &ideal), 0.0f);
    ASSERT_NE(dale2->lostHorse, nullptr);
    EXPECT_STREQ(CreatureName(dale2->lostHorse), "Sparky");
    EXPECT_EQ(dale2->lostHorse->wornItems[kSlotHat], kItemTopHat);
    EXPECT_EQ(bob2->lostHorse, nullptr);
    EXPECT_EQ(bob2->bootsQuest, 2);
    EXPECT_TRUE(bob2->bestPalGiven);
    EXPECT_EQ(bob2->nightsSimulated, 0); // not kept: a night runs on the next visit
    EXPECT_EQ(bob2->lastNightYear, 0);
    EXPECT_NE(dynamic_cast<Stable*>(w.locations[foundedSlot]), nullptr);
    EXPECT_TRUE(StableFlags.priceSeen);
    EXPECT_FALSE(StableFlags.barnHintPending);
    EXPECT_TRUE(StableFlags.trackHintPending);
    EXPECT_FALSE(StableFlags.sleptOnce);

    Bytes second = Saved();
    size_t at = FirstDifference(first, second);
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(at, first.size()) << "first difference at byte " << at;
    StableFlags = StableHints();
}

TEST_F(SaveGameTest, TheWorldsSectionsHaveTheirSizes)
{
    Build();
    FillGame();
    ByteStream::Reset(-1);
    RecordBook::Save();
    int pedigree = ByteStream::Size();
    ByteStream::Reset(-1);
    WriteGameTo(world);
    Bytes b(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    auto intAt = [&b](size_t at) {
        int32_t v;
        std::memcpy(&v, &b[at], 4);
        return v;
    };
    size_t scalars = 4 + size_t(pedigree);
    EXPECT_EQ(intAt(0), kCurrentSaveVersion);
    EXPECT_EQ(intAt(scalars), 8000);
    EXPECT_EQ(intAt(scalars + 20), 1234);  // money
    EXPECT_EQ(intAt(scalars + 60), 1);     // stable request, the last of 64 bytes
    size_t tools = scalars + 64;
    EXPECT_EQ(intAt(tools + 12 * kToolLasso), 1);
    EXPECT_EQ(intAt(tools + 12 * kToolLasso + 4), 6);
    EXPECT_EQ(intAt(tools + 12 * kToolFence + 8), 1);  // infinite
    size_t standings = tools + 72;
    EXPECT_EQ(intAt(standings + 8 * 3), 7);
    EXPECT_EQ(intAt(standings + 8 * 12 + 4), 2);
    size_t census = standings + 104;
    EXPECT_EQ(intAt(census), 2);
    EXPECT_EQ(intAt(census + 4 + 12), world->width);
}

TEST_F(SaveGameTest, BackupsOnTheIslandAndOnlyTheFirstSaveInAPlace)
{
    Build();
    world->tickCount = 10;
    Bytes a = Saved();
    world->money = 77;
    Bytes b = Saved();
    EXPECT_EQ(Read(BackupPathOf(path)), a);  // every island save keeps the one before
    world->currentLocation = 0;
    world->money = 78;
    Bytes c = Saved();
    EXPECT_EQ(Read(BackupPathOf(path)), b);
    world->money = 79;
    Bytes d = Saved();
    EXPECT_EQ(Read(BackupPathOf(path)), b);  // a second save in the same place keeps the backup
    EXPECT_EQ(Read(path), d);
    // Sweetie's house past its opening (during it nothing is saved at all)
    auto* house = dynamic_cast<SweetiesHouse*>(world->locations[kPlaceSweetie]);
    ASSERT_NE(house, nullptr);
    house->houseState = kHouseWaiting;
    world->currentLocation = kPlaceSweetie;
    Saved();
    EXPECT_EQ(Read(BackupPathOf(path)), d);
}

// The old track stands at cell (132, 125). A grid of the island's size holds it
// there; on a smaller one it stands clamped inside, as the map loader puts it.
TEST_F(SaveGameTest, AVersion10FileHas38PlacesAndGetsTheOldTrackOnAnyMap)
{
    struct Case {
        int width, height;
        int cellX, cellY;
    };
    for (const Case& c : {Case{140, 130, 132, 125}, Case{30, 20, 28, 18}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Build();
        world->tickCount = 10;
        OpenGrid(c.width, c.height);
        for (int slot = kOldLocationSlotCount; slot < kLocationSlotCount; ++slot)
            ASSERT_EQ(world->locations[slot], nullptr) << slot;
        delete world->locations[37];
        world->locations[37] = nullptr;
        // Nor had the places but the stables records of their own then.
        for (int slot = 0; slot < kOldLocationSlotCount; ++slot) {
            if (world->locations[slot] && FirstVersionWithOwnRecord(slot) > 10) {
                delete world->locations[slot];
                world->locations[slot] = nullptr;
            }
        }
        Bytes file = Saved();
        // Drop the ten absent entries after slot 37 (the trailer's record follows).
        ByteStream::Reset(-1);
        WriteLocation(Trailer::instance);
        Trailer::instance->Save();
        size_t trailer = size_t(ByteStream::Size());
        size_t entries = file.size() - trailer - 4 * 10;
        for (size_t i = entries; i < entries + 40; ++i)
            ASSERT_EQ(file[i], 0) << i;
        file.erase(file.begin() + long(entries), file.begin() + long(entries + 40));
        file[0] = 10;
        Write(path, file);
        ASSERT_EQ(CheckSaveFile(file.data(), int(file.size())), "");

        World& w = Load();
        ASSERT_NE(w.locations[37], nullptr);
        EXPECT_EQ(w.locations[37]->mapPosition, CellCentre(c.cellX, c.cellY));
        int tracks = 0;
        for (MapActor* object : w.items) {
            if (object->kind == kEntityBuilding && object->subKind == 37) {
                tracks += 1;
                EXPECT_EQ(object->cell, c.cellX + c.cellY * c.width);
            }
        }
        EXPECT_EQ(tracks, 1);
        // Saved again, the file passes the check and keeps the track.
        Bytes again = Saved();
        ASSERT_EQ(CheckSaveFile(again.data(), int(again.size())), "");
        EXPECT_NE(Load().locations[37], nullptr);
    }
}

TEST_F(SaveGameTest, DamagedFileFallsBackToTheBackupAndItsAutosaveKeepsTheBackup)
{
    Build();
    world->tickCount = 10;
    world->money = 600;
    Bytes good = Saved();
    Write(BackupPathOf(path), good);
    Bytes damaged = good;
    damaged[damaged.size() / 2] ^= 0xFF;
    damaged.resize(damaged.size() - 3);
    Write(path, damaged);
    // The damaged file cannot be set aside: a folder with something in it holds its ".bad" name.
    fs::create_directories(BadPathOf(path) + "/x");
    Settings::autosave = true;

    World& w = Load();
    EXPECT_EQ(w.money, 600);
    // Loading ended on the island and saved; the backup it came from is still there.
    EXPECT_EQ(Read(BackupPathOf(path)), good);
    EXPECT_EQ(Read(path), good);
}

TEST_F(SaveGameTest, TwoDamagedFilesStartANewGame)
{
    Build();
    world->tickCount = 10;
    world->money = 600;
    Bytes good = Saved();
    Bytes bad(good.begin(), good.begin() + long(good.size() / 3));
    Write(path, bad);
    Write(BackupPathOf(path), bad);
    World& w = Load();
    EXPECT_EQ(w.money, kDefaultStartMoney);
    EXPECT_EQ(Read(BadPathOf(path)), bad);
    EXPECT_EQ(Read(BadPathOf(BackupPathOf(path))), bad);
    EXPECT_FALSE(fs::exists(path));
}

// What went wrong with the save reaches the player as a notice on the island.
TEST_F(SaveGameTest, SaveTroubleIsShownOnTheIsland)
{
    Build();
    world->tickCount = 10;
    world->money = 600;
    const Bytes good = Saved();
    Bytes damaged = good;
    damaged.resize(damaged.size() / 2);
    struct Case {
        const char* name;
        const Bytes* main;  // null: a folder that cannot be read stands there
        const Bytes* prev;
        const char* notice;
        int money;
    };
    const Case cases[] = {
        {"good save", &good, nullptr, "", 600},
        {"damaged save, good backup", &damaged, &good, kNoticeBackupLoaded, 600},
        {"both damaged", &damaged, &damaged, kNoticeNewGame, kDefaultStartMoney},
        {"unreadable save, good backup", nullptr, &good, kNoticeUnreadable, kDefaultStartMoney},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        ClearSaveNotice();
        if (c.main)
            Write(path, *c.main);
        else
            fs::create_directories(path);
        if (c.prev)
            Write(BackupPathOf(path), *c.prev);
        World& w = Load();
        EXPECT_EQ(w.money, c.money) << c.name;
        EXPECT_EQ(PendingSaveNotice(), c.notice) << c.name;
    }
    // The unreadable save stays, and the game that could not be saved says so.
    SaveGame(world, 1);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(PendingSaveNotice(), kNoticeNotSaved);
    // Shown for a few seconds of island frames, then gone.
    for (int frame = 0; frame < 600 && !PendingSaveNotice().empty(); ++frame)
        DrawSaveNotice();
    EXPECT_EQ(PendingSaveNotice(), "");
}

// The real clock seeds the generator while it lives; the unit tests' counted
// stand-in comes back however the test ends.
struct RealClockSeeds {
    RealClockSeeds() : standIn(SetClockSeedSource(nullptr)) {}
    ~RealClockSeeds() { SetClockSeedSource(standIn); }
    RealClockSeeds(const RealClockSeeds&) = delete;
    RealClockSeeds& operator=(const RealClockSeeds&) = delete;
    ClockSeedSource standIn;
};

TEST_F(SaveGameTest, LoadingReseedsTheGeneratorFromTheClock)
{
    const RealClockSeeds realClock;
    Build();
    world->tickCount = 10;
    Saved();
    Load();
    uint64_t first = GetRandomState();
    SleepMs(20);
    Load();
    EXPECT_NE(GetRandomState(), first);
}

TEST(SaveLayout, PlaceKindsWithAClassAreTheFactorysKinds)
{
    for (int kind = 0; kind < kLocationSlotCount; ++kind) {
        Location* place = CreateLocation(nullptr, kind);
        EXPECT_EQ(PlaceKindHasClass(kind), place != nullptr) << kind;
        if (place) {
            // What the place writes after its location record, the check walks exactly.
            ByteStream::Reset(-1);
            place->Save();
            std::vector<uint8_t> own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
            SaveCursor in(own.data(), int(own.size()));
            EXPECT_TRUE(CheckPlaceOwnRecord(in, kind)) << kind;
            EXPECT_EQ(in.Left(), 0) << kind;
        }
        delete place;
    }
    Trailer trailer;
    ByteStream::Reset(-1);
    trailer.Save();
    std::vector<uint8_t> own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    SaveCursor in(own.data(), int(own.size()));
    EXPECT_TRUE(CheckTrailerOwnRecord(in));
    EXPECT_EQ(in.Left(), 0);
}

// Every number a place keeps in its own record has the range the game holds it
// to: a damaged file is refused before the place can step a number past it.
TEST(SaveLayout, PlaceRecordNumbersOutsideTheirRangeFail)
{
    struct Case {
        int kind;
        int at; // byte offset in the place's record; from its end when negative
        int32_t value;
        const char* reason; // empty when the record passes
    };
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        {kPlaceBiohacker, 0, kGarageDraining, ""},
        {kPlaceBiohacker, 0, kGarageDraining + 1, "garage state"},
        {kPlaceBiohacker, 0, -1, "garage state"},
        {kPlaceBiohacker, 4, BiohackerGarage::kBushFarthestX, ""},
        {kPlaceBiohacker, 4, most, "bush x"},
        {kPlaceBiohacker, 4, BiohackerGarage::kBushStartX - 1, "bush x"},
        {kPlaceBiohacker, 8, least, "RAM slots used"},
        {kPlaceBiohacker, 8, most, "RAM slots used"},
        {kPlaceBiohacker, 24, kGenePoolEntries, ""},
        {kPlaceBiohacker, 24, kGenePoolEntries + 1, "gene count"},
        {kPlaceBiohacker, 24, -1, "gene count"},
        {kPlacePaddock, 16, kPaddockLadderLength, ""},
        {kPlacePaddock, 16, kPaddockLadderLength + 1, "prize ladder position"},
        {kPlacePaddock, 16, least, "prize ladder position"},
        {kPlacePowerPlant, 4, 1, ""},
        {kPlacePowerPlant, 4, 2, "power restored once"},
        {kPlacePowerPlant, 4, -1, "power restored once"},
        {kPlaceHutch, -12, 2, ""},
        {kPlaceHutch, -12, 3, "hutch winner record"},
        {kPlaceHutch, -12, -2, "hutch winner record"},
        {kPlaceAcres, 0, 3, ""},
        {kPlaceAcres, 0, 4, "farm talk stage"},
        {kPlaceAcres, 0, least, "farm talk stage"},
    };
    SaveBounds bounds;
    bounds.records = 3;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.kind) + " at " + std::to_string(c.at) + ": " +
                                 std::to_string(c.value);
        std::unique_ptr<Location> place(CreateLocation(nullptr, c.kind));
        ASSERT_NE(place, nullptr) << name;
        ByteStream::Reset(-1);
        place->Save();
        Bytes own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
        const size_t at = c.at >= 0 ? size_t(c.at) : own.size() - size_t(-c.at);
        ASSERT_LE(at + 4, own.size()) << name;
        for (int i = 0; i < 4; ++i)
            own[at + size_t(i)] = uint8_t(uint32_t(c.value) >> (8 * i));
        SaveCursor in(own.data(), int(own.size()));
        const bool passed = CheckPlaceOwnRecord(in, c.kind, bounds);
        if (*c.reason == 0) {
            EXPECT_TRUE(passed) << name << ": " << in.Reason();
            EXPECT_EQ(in.Left(), 0) << name;
        } else {
            EXPECT_FALSE(passed) << name;
            EXPECT_NE(in.Reason().find(c.reason), std::string::npos) << name << ": " << in.Reason();
        }
    }
}

} // namespace
