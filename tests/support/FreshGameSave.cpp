// A new game started by a process of its own, as a player's first run starts
// it, written to a file section by section for a test to compare:
//   fresh_game_save GAME_DIR SAVE_DIR SEED OUT_FILE
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "tests/support/GlRecorder.h"
#include "tests/support/SaveSections.h"
#include "world/World.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: fresh_game_save GAME_DIR SAVE_DIR SEED OUT_FILE\n");
        return 2;
    }
    SetProgramFolders(std::string(argv[1]) + "/");
    App::saveDir = std::string(argv[2]) + "/";
    LoadSettings();
    Settings::loc.clear();
    Settings::autoload = false;
    App::drawW = 1280;
    App::drawH = 720;
    UseRecordingGl();
    InitGraphics();
    SetupViewport();
    Game game;
    SetSceneHost(&game);
    SetRandomSeed(std::strtoull(argv[3], nullptr, 10));
    game.Init();
    const bool written = WriteSaveSections(argv[4], SaveSections(World::instance));
    game.Teardown();
    SetSceneHost(nullptr);
    if (!written) {
        std::fprintf(stderr, "fresh_game_save: cannot write %s\n", argv[4]);
        return 1;
    }
    return 0;
}
