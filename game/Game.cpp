/*
 * Runs the game from start-up to teardown: it loads the shared data, builds a World and then, once
 * per frame, handles keys, advances the simulation and draws. The scene in current receives the
 * ticks and draws, except while the horse panel is open and takes its place. A scene change asked
 * for while another scene is current waits in pending until the running step ends, so a scene is
 * not swapped out in the middle of its own tick. Init must come before Frame, because it is
 * StartWorld that creates the pause menu and the panel.
 */
#include "game/Game.h"

#include "creatures/GeneTable.h"
#include "creatures/NameList.h"
#include "creatures/Population.h"

#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/Input.h"
#include "engine/Music.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "game/GamePlaces.h"
#include "places/TestPlace.h"
#include "scenes/HorsePanel.h"
#include "scenes/Location.h"
#include "scenes/PauseMenu.h"
#include "world/SaveGame.h"
#include "world/World.h"
#include "world/PlaceKinds.h"

#include <string>
#include <vector>

Game* Game::instance = nullptr;
bool gDrawnPointer = true;
int gStepsPerFrame = 0;

namespace {
constexpr int kTurboSteps = 1000;
constexpr int kKeyTab = 9;
constexpr int kKeyEscape = 27;

struct TextureListEntry {
    const char* file;
    bool linear;
    float hotX, hotY;
};

// The images every scene may draw from, loaded once at start.
const TextureListEntry kTextureList[] = {
    {"terrain.png", false, 0, 0},       {"island.png", true, 0, 0},
    {"clop.png", true, 0, 0},           {"poster.jpg", true, 0, 0},
    {"biglogo.png", true, 0, 0},        {"locs.png", false, 0, 0},
    {"sprites.png", false, 0, 0},       {"furniture.png", false, 0, 0},
    {"treasuremap.png", false, 152, 96}, {"filmset.png", false, 0, 0},
    {"info.png", false, 0, 0},          {"powerplant.jpg", true, 0, 0},
    {"n64_0.png", false, 0, 0},         {"picory.png", false, 0, 0},
    {"classified.png", false, 0, 0},    {"softsquare.png", false, 0, 0},
    {"bubbletime.png", false, 0, 0},    {"habit_mono.png", false, 0, 0},
    {"quip.png", false, 0, 0},          {"capy_bold.png", false, 0, 0},
    {"habit_narrow_bold.png", false, 0, 0}, {"virtue_narrow_bold.png", false, 0, 0},
    {"snuggle.png", false, 0, 0},
};

bool DeveloperChordPressed()
{
    return Input::keyPressed['d'] && Input::ctrl && Input::shift;
}

bool TestPlaceChordPressed()
{
    return Input::keyPressed['l'] && Input::ctrl && Input::shift;
}
} // namespace

Game::Game() = default;

void Game::Init()
{
    UseGamePlaces();
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    NameList::Load();
    LoadTextureList();
    LoadGameFonts();
    StartWorld(Settings::autoload ? 1 : -1);
}

// Replaces the whole World. The scene pointers are cleared first because they own nothing and
// would dangle once the places behind them are deleted. The pause menu and the panel are made on
// the first call and kept for later ones.
void Game::StartWorld(int mode)
{
    StopMusic();
    current = nullptr;
    pending = nullptr;
    // The panel may show a creature of the old World: close it before that World goes.
    if (horsePanel)
        horsePanel->Close();
    TestPlace::Free();
    delete World::instance;
    World::instance = nullptr;
    new World(mode);
    if (Settings::loc == kTestPlaceName)
        TestPlace::Open();
    if (!pauseMenu)
        pauseMenu = new PauseMenu();
    // Set directly, since SetPaused(false) would also call ResumeMusic.
    paused = false;
    if (!horsePanel)
        horsePanel = new HorsePanel();
}

// The first scene takes effect at once; a later one waits for RunSteps. If two are asked for
// within one step, the second overwrites the first.
void Game::GoTo(Location* scene)
{
    if (!current)
        current = scene;
    else
        pending = scene;
}

// Needs pauseMenu, so StartWorld must have run before the first pause.
void Game::SetPaused(bool on)
{
    paused = on;
    if (on)
        pauseMenu->Enter();
    else
        ResumeMusic();
}

void Game::ShowStats(Horse* creature)
{
    PlaySound("ShowStatsScreen", 100, 0, 1.0f, false);
    horsePanel->Open(creature);
}

// True when the frame must end at once.
bool Game::HandleDeveloperKeys()
{
    if (!Settings::debug && DeveloperChordPressed()) {
        Settings::debug = true;
        Settings::saveSettings = false;
    }
    if (!Settings::debug)
        return false;
    if (Input::keyPressed['r'] && Input::ctrl) {
        PlaySound("Gong", 100, 0, 1.0f, false);
        StartWorld(-1);
    }
    if (TestPlaceChordPressed() && current != TestPlace::instance)
        TestPlace::Open();
    if (Input::keyPressed[kKeyTab])
        Settings::debugOverlay = !Settings::debugOverlay;
    // The request is cleared only here, so one made while saveStress or debug is off stays set
    // until both are on.
    if (Settings::saveStress && reloadRequest) {
        StartWorld(1);
        reloadRequest = false;
    }
    if (Input::keyPressed['p'])
        App::captureRequest = true;
    if (Input::scanPressed[SDL_SCANCODE_F6])
        StartWorld(1);
    // Left out when autosave is on, because AutosaveOnExit then writes the same slot on the way
    // out.
    if (Input::scanPressed[SDL_SCANCODE_F5] && !Settings::autosave) {
        SaveGame(World::instance, 1);
        RequestQuit();
        return true;
    }
    return false;
}

// Acts when the key is released, and the order of the tests decides who gets it: the dev lab
// ignores it, the World may quit on it, a scene that owns the pause key keeps it, and otherwise it
// toggles the pause.
void Game::HandleEscape()
{
    if (!Input::keyReleased[kKeyEscape] || !current)
        return;
    if (current->locationId == kPlaceDevLab)
        return;
    if (current == World::instance && Settings::escQuits) {
        RequestQuit();
        return;
    }
    if (current->OwnsPauseKey())
        return;
    SetPaused(!paused);
}

// The count is chosen on the first call and kept: 1000 for "Turbo", else 1. Holding the left
// button sets it to 1 for good, since only a 0 makes the choice run again.
int Game::StepsThisFrame()
{
    if (gStepsPerFrame == 0)
        gStepsPerFrame = Settings::test == "Turbo" ? kTurboSteps : 1;
    if (Input::leftDown)
        gStepsPerFrame = 1;
    return gStepsPerFrame;
}

void Game::RunSteps(int steps)
{
    for (int i = 0; i < steps; i++) {
        if (!paused && current) {
            // The World ticks before the scene, and it does so even while the panel is open.
            if (current->RunsWorld() && World::instance)
                World::instance->Tick(false);
            if (horsePanel && horsePanel->IsOpen())
                horsePanel->Tick();
            else
                current->Tick();
        }
        // Outside the pause test, so a change of scene asked for during a pause still goes
        // through. Under turbo the next of the 1000 steps already ticks the new scene.
        if (pending) {
            current = pending;
            pending = nullptr;
        }
    }
}

void Game::DrawFrame()
{
    BeginBatch();
    if (horsePanel && horsePanel->IsOpen())
        horsePanel->Draw();
    else if (current)
        current->Draw();
    // Drawn after the scene, so the menu lies over it; the pointer follows and lies over both.
    if (paused && pauseMenu)
        pauseMenu->Draw();
    if (Settings::debug && Input::keyPressed['=']) {
        gDrawnPointer = !gDrawnPointer;
        SetCursorVisible(!gDrawnPointer);
    }
    DrawPointer();
    FlushBatch();
}

void Game::DrawPointer()
{
    // A captured picture leaves the pointer out.
    if (App::captureRequest || !gDrawnPointer)
        return;
    // An offset from the "Pointer" sprite: shape 2 draws pointer + 2. A pause forces shape 0
    // whatever the scene wants, while -1, also used when there is no scene, draws nothing.
    int shape = 0;
    if (!paused)
        shape = horsePanel && horsePanel->IsOpen() ? horsePanel->cursorShape : current ? current->cursorShape : -1;
    if (shape == -1)
        return;
    static const int pointer = TextureIndex("Pointer");
    DrawSprite(pointer + shape, Input::mouseX, Input::mouseY);
}

void Game::Frame()
{
    if (HandleDeveloperKeys())
        return;
    HandleEscape();
    int steps = StepsThisFrame();
    gDrawFrame += 1;
    RunSteps(steps);
    DrawFrame();
}

// The panel closes before the World goes, for the same reason as in StartWorld. AutosaveOnExit has
// to run earlier, as it needs the World deleted here.
void Game::Teardown()
{
    if (horsePanel)
        horsePanel->Close();
    TestPlace::Free();
    delete World::instance;
    World::instance = nullptr;
    delete pauseMenu;
    pauseMenu = nullptr;
    delete horsePanel;
    horsePanel = nullptr;
    FreeGameFonts();
    ShutdownGenetics();
}

void StartDecodingTextureList()
{
    std::vector<std::string> files;
    for (const TextureListEntry& image : kTextureList)
        files.push_back(image.file);
    StartPredecodingImages(files);
}

void LoadTextureList()
{
    if (!PredecodingImages())
        StartDecodingTextureList();
    FinishPredecodingImages();
    // The decoded images may be dropped only after this loop has taken every one of them.
    for (const TextureListEntry& image : kTextureList)
        LoadImage(image.file, image.linear, 0, image.hotX, image.hotY);
    DropPredecodedImages();
}

// Writes slot 1, the one Init loads at the next start when autoload is on.
void AutosaveOnExit()
{
    if (World::instance && Settings::autosave)
        SaveGame(World::instance, 1);
}
