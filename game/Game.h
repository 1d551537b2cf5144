#pragma once
// The one game object: holds the current scene, steps the simulation and draws.
#include "scenes/SceneHost.h"

class Location;
class PauseMenu;
class HorsePanel;
class Horse;

class Game final : public SceneHost {
public:
    Game();

    // Loads the start-up data and starts the World.
    void Init();
    // mode 1 loads save slot 1 (a new game when that fails); -1 starts a new game.
    void StartWorld(int mode) override;
    void GoTo(Location* scene) override;
    void SetPaused(bool on) override;
    void ShowStats(Horse* creature) override;
    Location* CurrentScene() const override { return current; }
    Location* PendingScene() const override { return pending; }
    void RequestReload() override { reloadRequest = true; }
    void Frame();
    void Teardown();

    static Game* instance;

    Location* current = nullptr;  // not owned
    Location* pending = nullptr;
    PauseMenu* pauseMenu = nullptr;
    HorsePanel* horsePanel = nullptr;
    bool paused = false;
    bool reloadRequest = false;

private:
    bool HandleDeveloperKeys();
    void HandleEscape();
    int StepsThisFrame();
    void RunSteps(int steps);
    void DrawFrame();
    void DrawPointer();
};

// While false the system cursor stands in for the drawn pointer.
extern bool gDrawnPointer;
// Simulation steps per frame; 0 until the first frame decides it.
extern int gStepsPerFrame;

// Starts decoding the images of LoadTextureList, which waits for them (or starts them
// itself).
void StartDecodingTextureList();
void LoadTextureList();
void AutosaveOnExit();
