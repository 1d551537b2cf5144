// A side-place game that saves into a folder of its own (one per test case,
// since CTest runs cases side by side), reads the file back and builds a new
// World from it.
#pragma once

#include "SidePlaceFixture.h"

#include "world/SaveFile.h"
#include "world/SaveGame.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

class SidePlaceSaveTest : public SidePlaceTest {
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        SidePlaceTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("fetlox_sidesave_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        savedSaveDir = App::saveDir;
        App::saveDir = folder.string() + "/";
        ResetPreviousSavePlace();
    }
    void TearDown() override
    {
        SidePlaceTest::TearDown();
        App::saveDir = savedSaveDir;
        std::filesystem::remove_all(folder);
        ResetPreviousSavePlace();
    }
    Bytes Saved()
    {
        SaveGame(world, 1);
        std::ifstream in(SaveFilePath(1), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void Reload()
    {
        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(1);
    }
    template <class Place> Place* At(int slot) { return dynamic_cast<Place*>(world->PlaceAt(slot)); }

    std::filesystem::path folder;
    std::string savedSaveDir;
};
