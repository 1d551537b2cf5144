#pragma once
// A started Game on the recording OpenGL stand-in, with the assembled program's
// content and a save folder of its own, for tests of the overlays it owns.
#include "engine/App.h"
#include "tests/support/GlRecorder.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Textures.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

class RunningGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedBase = App::baseDir;
        root = std::filesystem::temp_directory_path() /
               ("fetlox_overlay_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "save");
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        App::saveDir = root.string() + "/save/";
        LoadSettings();
        // The overlays are tried over the island, not over the new game's opening.
        Settings::loc.clear();
        ClearKeyArrays();
        ClearInputEdges();
        Input::leftDown = 0;
        App::quit = false;
        App::drawW = 1280;
        App::drawH = 720;
        App::resizeW = App::resizeH = 0;
        App::fullscreenRequest = false;
        // Sprites asked for by earlier tests without the art would take the
        // indices a fresh program gives the game's own.
        FreeTextures();
        gl = &UseRecordingGl();
        InitGraphics();
        SetupViewport();
        SetSceneHost(&game);
        game.Init();
    }
    void TearDown() override
    {
        game.Teardown();
        SetSceneHost(nullptr);
        LoadSettings();
        App::quit = false;
        App::resizeW = App::resizeH = 0;
        App::fullscreenRequest = false;
        SetProgramFolders(savedBase);
        std::filesystem::remove_all(root);
        UseRealGl();
    }
    // One frame of the mouse at virtual pixel (x, y); the left button goes down,
    // stays down or comes up as asked.
    enum MouseButton { kUp, kPress, kHeld, kRelease };
    void MouseFrame(float x, float y, MouseButton button)
    {
        Input::mouseX = x;
        Input::mouseY = y;
        Input::leftPressed = button == kPress;
        Input::leftDown = button == kPress || button == kHeld;
        Input::leftReleased = button == kRelease;
        game.Frame();
        ClearInputEdges();
    }
    void Click(float x, float y)
    {
        MouseFrame(x, y, kPress);
        MouseFrame(x, y, kRelease);
    }

    Game game;
    GlRecord* gl = nullptr;
    std::string savedBase;
    std::filesystem::path root;
};
