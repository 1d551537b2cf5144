#include "game/GameShell.h"

#include "engine/AchievementFile.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "game/Game.h"

void GameStartLoading()
{
    StartDecodingTextureList();
}

void GameInit()
{
    SeedRandomFromClock();
    App::frame = 0;
    InitGraphics();
    SetupViewport();
    // The effects render after the first frame (the main loop starts them), and the
    // images it does not draw reach OpenGL at the start of the second.
    DeferSoundEffects(true);
    DeferTextureUploads(true);
    InitSound();
    KeepAchievementsIn(AchievementFilePath());
    Game::instance = new Game();
    SetSceneHost(Game::instance);
    Game::instance->Init();
    WriteOpenedFilesList();
}

void GameFrame()
{
    if (App::frame == 1)
        UploadPendingTextures();
    UpdateSound();
    WindowToVirtual(Input::windowMouseX, Input::windowMouseY, &Input::mouseX, &Input::mouseY);
    LogInputEdges();
    if (Input::textEntryActive) {
        UpdateTextInput();
        ClearKeyArrays();
    }
    if (Game::instance)
        Game::instance->Frame();
    ClearInputEdges();
    App::frame += 1;
}

void GameShutdown()
{
    if (Game::instance) {
        Game::instance->Teardown();
        SetSceneHost(nullptr);
        delete Game::instance;
        Game::instance = nullptr;
    }
    DeferTextureUploads(false);
    FreeTextures();
    ShutdownSound();
}
