// Base of the suites that run on the game's own genome content, read from the
// assembled program folder once per suite.
#pragma once

#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"

#include <gtest/gtest.h>

#include <string>

class GameContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        saved = App::baseDir;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        LoadGeneNames();
        LoadGeneTable();
        LoadPopulations();
    }
    static void TearDownTestSuite() { SetProgramFolders(saved); }
    static inline std::string saved;
};
