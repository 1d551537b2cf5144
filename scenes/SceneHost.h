#pragma once
// What a scene asks of the game that shows it: change scenes, pause, show a
// creature's panel, start again. The game hands itself over when it starts;
// without one (tests, tools) scenes run on their own and these requests go
// nowhere.
class Horse;
class Location;

class SceneHost {
public:
    // Switches scenes; during a step the switch waits until the step has ended.
    virtual void GoTo(Location* scene) = 0;
    virtual void SetPaused(bool on) = 0;
    virtual void ShowStats(Horse* creature) = 0;
    // mode 1 loads save slot 1 (a new game when that fails); -1 starts a new game.
    virtual void StartWorld(int mode) = 0;
    virtual Location* CurrentScene() const = 0;
    // The scene a switch waits to show, or nullptr.
    virtual Location* PendingScene() const = 0;
    // Saves, frees and loads the game again at the end of the frame.
    virtual void RequestReload() = 0;

protected:
    ~SceneHost() = default;
};

// The game showing the scenes, or nullptr.
SceneHost* TheSceneHost();
void SetSceneHost(SceneHost* host);

// Frames drawn so far: blinking and other drawn-only animation keep time by it.
extern int gDrawFrame;
