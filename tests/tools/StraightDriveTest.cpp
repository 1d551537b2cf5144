// The map check's straight drive of the truck, on a small island: what it says
// stops the truck, and where, is what stops the game's own truck driving there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/world/WorldFixture.h"
#include "tools/map/IslandMap.h"
#include "world/Truck.h"

namespace {
constexpr int kWidth = 24, kHeight = 12;
constexpr int kStartX = 4, kStartY = 6;

IslandMap PlainIsland()
{
    IslandMap map;
    map.width = kWidth;
    map.height = kHeight;
    map.tiles.assign(size_t(kWidth) * kHeight, tile::kPlain);
    MapObject truck;
    truck.gid = gid::kTruck;
    truck.cellX = kStartX;
    truck.cellY = kStartY;
    truck.type = "truck";
    map.objects.push_back(truck);
    return map;
}

struct DriveCase
{
    const char* what;
    int toX, toY;
    std::function<void(IslandMap&)> lay;
    const char* stoppedBy;  // nullptr: the truck gets there unswerved
    int atX, atY;           // the cell that stops it
};

const DriveCase kCases[] = {
    {"open ground", 18, 6, [](IslandMap&) {}, nullptr, 0, 0},
    {"a pine on the way", 18, 6, [](IslandMap& m) { m.Set(10, 6, tile::kPine); }, nullptr, 0, 0},
    {"a pond on the way", 18, 6, [](IslandMap& m) { m.Set(10, 6, tile::kPond); }, nullptr, 0, 0},
    {"a river cell on the way", 18, 6, [](IslandMap& m) { m.Set(10, 6, tile::kWater); }, "water", 10, 6},
    {"rocks on the way", 18, 6, [](IslandMap& m) { m.Set(12, 6, tile::kRedRock); }, "rock", 12, 6},
    {"a cave on the way", 18, 6, [](IslandMap& m) { m.Set(9, 6, tile::kCave); }, "a cave", 9, 6},
    {"water beside the row the truck keeps to", 18, 6,
     [](IslandMap& m) {
         for (int x = 2; x < 22; ++x) {
             m.Set(x, 5, tile::kWater);
             m.Set(x, 7, tile::kWater);
         }
     },
     nullptr, 0, 0},
    {"a fence across the way", 18, 6,
     [](IslandMap& m) {
         for (int y = 3; y <= 9; ++y)
             m.Set(11, y, tile::kFenceColumn);
     },
     "a fence", 11, 6},
    {"a river cell the box's corner clips going down and across", 18, 9,
     [](IslandMap& m) { m.Set(10, 8, tile::kWater); }, "water", 10, 8},
    {"a river cell clear of the box going down and across", 18, 9,
     [](IslandMap& m) { m.Set(9, 9, tile::kWater); }, nullptr, 0, 0},
};

class StraightDrive : public WorldTest {
protected:
    // The game's truck, on the same island read from its map file, driven to the
    // target's cell as a click there drives it: true when some step of the walk
    // was cut short.
    bool GameTruckTurnedAside(const IslandMap& map, int toX, int toY)
    {
        std::string folder = ::testing::TempDir() + "straight_drive/";
        std::filesystem::create_directories(folder + "data");
        std::ofstream(folder + "data/drive.tmx", std::ios::binary) << IslandTmx(map, 320, 224);
        App::baseDir = folder;
        App::dataDir = folder + "data/";
        Settings::map = "drive.tmx";
        Build();
        Truck* truck = world->truck;
        EXPECT_EQ(truck->centre, b2Vec2(kStartX * 32 + 16, kStartY * 32 + 16));
        truck->moveMask = 31;  // a truck that has not pushed for long: fences stop it
        truck->WalkTo(float(toX * 32 + 16), float(toY * 32 + 16), 1, 0);
        while (truck->stepsLeft > 0) {
            b2Vec2 expected = truck->centre + truck->stepVector;
            truck->Step();
            if (truck->centre != expected)
                return true;
        }
        return false;
    }
};

TEST_F(StraightDrive, StopsTheTruckWhereTheGameStopsIt)
{
    for (const DriveCase& c : kCases) {
        SCOPED_TRACE(c.what);
        IslandMap map = PlainIsland();
        c.lay(map);
        std::optional<DriveStop> stop = StraightDriveStop(map, kStartX, kStartY, c.toX, c.toY);
        if (c.stoppedBy) {
            EXPECT_TRUE(stop.has_value());
            if (stop) {
                EXPECT_EQ(stop->what, c.stoppedBy);
                EXPECT_EQ(stop->cellX, c.atX);
                EXPECT_EQ(stop->cellY, c.atY);
            }
        } else {
            EXPECT_FALSE(stop.has_value()) << stop->what << " at " << stop->cellX << ", " << stop->cellY;
        }
        EXPECT_EQ(GameTruckTurnedAside(map, c.toX, c.toY), c.stoppedBy != nullptr);
    }
}
}
