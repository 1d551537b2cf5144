/*
 * Runs whole frames of a real Game and checks what each one steps, draws and switches. A frame
 * handles the keys, then steps the island and the current scene unless paused, takes up a
 * requested scene and draws. Input, Settings, App and World::instance are global, so the fixture
 * resets some of them and several tests put back what they changed. Counting scenes live on the
 * test's stack, so each test that shows one makes the island current again before the scene goes.
 */
#include "creatures/Horse.h"
#include "engine/App.h"
#include "tests/support/GlRecorder.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "scenes/HorsePanel.h"
#include "scenes/PauseMenu.h"
#include "world/World.h"

#include "../scenes/RunningGame.h"

#include <gtest/gtest.h>

namespace {
// A scene that counts what the Game does with it.
class CountingScene : public Location {
public:
    bool RunsWorld() override { return runsWorld; }
    bool OwnsPauseKey() override { return ownsPauseKey; }
    void Update() override
    {
        updates++;
        // The request is made once and then cleared, so a scene that is shown again does not
        // switch again.
        if (switchTo) {
            TheSceneHost()->GoTo(switchTo);
            switchTo = nullptr;
        }
    }
    void Draw() override { draws++; }
    // Tells the Game whether the island should also step while this scene is shown.
    bool runsWorld = true;
    // When true the scene handles Escape itself and the Game must not pause on it.
    bool ownsPauseKey = false;
    int updates = 0;
    int draws = 0;
    Location* switchTo = nullptr;
};

class GameTest : public RunningGame {
protected:
    void SetUp() override
    {
        App::captureRequest = false;
        // Zero means that the steps per frame are not yet chosen. The first frame chooses them for
        // the rest of the run, so a value left by an earlier test would keep Turbo from being
        // looked at.
        gStepsPerFrame = 0;
        RunningGame::SetUp();
    }
    void TearDown() override
    {
        RunningGame::TearDown();
        App::captureRequest = false;
        gStepsPerFrame = 0;
    }
    // 27 is the Escape key. The Game acts on its release, not on the press.
    void ReleaseEscape()
    {
        Input::keyReleased[27] = true;
    }
    // Clears the key edges after the frame, as otherwise one press would count again in the next
    // frame.
    void Frame()
    {
        game.Frame();
        ClearInputEdges();
    }
    // Sets the scene directly, without the wait that GoTo involves. The caller must make another
    // scene current before this one is destroyed.
    void Show(CountingScene& scene)
    {
        game.current = &scene;
    }
};
} // namespace

TEST_F(GameTest, StartsOnTheIslandWithMenuAndPanel)
{
    ASSERT_NE(World::instance, nullptr);
    EXPECT_EQ(game.current, World::instance);
    EXPECT_EQ(game.pending, nullptr);
    EXPECT_NE(game.pauseMenu, nullptr);
    EXPECT_NE(game.horsePanel, nullptr);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(World::instance->money, 50);
}

TEST_F(GameTest, EscapeReleaseTogglesPause)
{
    CountingScene scene;
    Show(scene);
    // A value other than zero, so that the reset on entering the menu can be seen.
    game.pauseMenu->frameCounter = 9;
    ReleaseEscape();
    Frame();
    EXPECT_TRUE(game.paused);
    EXPECT_EQ(game.pauseMenu->frameCounter, 1);  // Enter reset it, Draw counted one frame
    // Read after the pausing frame, so the test does not depend on whether that frame still made a
    // step.
    int updates = scene.updates;
    Frame();
    EXPECT_EQ(scene.updates, updates);  // paused: no step, but drawing goes on
    EXPECT_EQ(scene.draws, 2);
    ReleaseEscape();
    Frame();
    EXPECT_FALSE(game.paused);
    // The frame that ends the pause already makes a step.
    EXPECT_EQ(scene.updates, updates + 1);
    game.current = World::instance;
}

TEST_F(GameTest, IslandAndPauseMenuAreDrawnInOneFrame)
{
    // Starting the game may have recorded draws, so the recording is emptied before the frame that
    // is counted.
    GlRecording().draws.clear();
    GlRecording().clears = 0;
    Frame();
    EXPECT_EQ(GlRecording().clears, 1);  // the island clears to its sea
    size_t islandDraws = GlRecording().draws.size();
    EXPECT_GT(islandDraws, 0u);
    game.SetPaused(true);
    GlRecording().draws.clear();
    Frame();
    EXPECT_GT(GlRecording().draws.size(), islandDraws);  // the menu over the island
}

TEST_F(GameTest, EscapeIsLeftToScenesThatOwnItAndToTheLab)
{
    CountingScene scene;
    scene.ownsPauseKey = true;
    Show(scene);
    ReleaseEscape();
    Frame();
    EXPECT_FALSE(game.paused);
    scene.ownsPauseKey = false;
    // Location 19 is the lab: Escape does not pause there even though the scene does not claim the
    // key.
    scene.locationId = 19;
    ReleaseEscape();
    Frame();
    EXPECT_FALSE(game.paused);
    game.current = World::instance;
}

TEST_F(GameTest, EscapeQuitsOnlyOnTheIslandWithEscQuits)
{
    Settings::escQuits = true;
    ReleaseEscape();
    Frame();
    EXPECT_TRUE(App::quit);
    EXPECT_FALSE(game.paused);

    App::quit = false;
    // In another scene the same setting has no effect and Escape pauses as usual.
    CountingScene scene;
    Show(scene);
    ReleaseEscape();
    Frame();
    EXPECT_FALSE(App::quit);
    EXPECT_TRUE(game.paused);
    game.current = World::instance;
}

TEST_F(GameTest, TurboRunsAThousandStepsUntilTheLeftButtonIsHeld)
{
    Settings::test = "Turbo";
    CountingScene scene;
    Show(scene);
    Frame();
    EXPECT_EQ(scene.updates, 1000);
    Input::leftDown = 1;
    Frame();
    // Holding the button brings the count down to one step a frame: 1000 + 1, then 1000 + 1 + 1
    // after it is let go.
    EXPECT_EQ(scene.updates, 1001);
    Input::leftDown = 0;
    Frame();
    EXPECT_EQ(scene.updates, 1002);  // stays at one for the rest of the run
    game.current = World::instance;
}

TEST_F(GameTest, TurboIsDecidedOnTheFirstFrameOnly)
{
    CountingScene scene;
    Show(scene);
    Frame();
    // The first frame has already settled on one step, so this comes too late and two frames give
    // two updates.
    Settings::test = "Turbo";
    Frame();
    EXPECT_EQ(scene.updates, 2);
    game.current = World::instance;
}

TEST_F(GameTest, IslandStepsFirstOnlyForScenesThatRunIt)
{
    CountingScene scene;
    Show(scene);
    int ticks = World::instance->tickCount;
    Frame();
    EXPECT_EQ(World::instance->tickCount, ticks + 1);
    // The island ticks behind another scene, but with its effects off.
    EXPECT_FALSE(World::instance->effectsOn);
    scene.runsWorld = false;
    Frame();
    EXPECT_EQ(World::instance->tickCount, ticks + 1);
    game.current = World::instance;
}

TEST_F(GameTest, SceneSwitchWaitsForTheEndOfTheStep)
{
    CountingScene first, second;
    // Turbo gives one frame many steps, so the switch can be seen inside it: 1 step for the first
    // scene and the other 999 for the second.
    Settings::test = "Turbo";
    Show(first);
    first.switchTo = &second;
    Frame();
    EXPECT_EQ(first.updates, 1);  // the step that asked finished on the old scene
    EXPECT_EQ(second.updates, 999);
    EXPECT_EQ(game.current, &second);
    EXPECT_EQ(game.pending, nullptr);
    game.current = World::instance;
}

TEST_F(GameTest, SceneSwitchWhilePausedHappensInTheSameFrame)
{
    CountingScene first, second;
    Show(first);
    game.SetPaused(true);
    game.GoTo(&second);
    EXPECT_EQ(game.current, &first);
    Frame();
    EXPECT_EQ(game.current, &second);
    // No step is made while paused, yet the waiting scene is taken up before drawing, so it is
    // drawn once without having been updated.
    EXPECT_EQ(second.updates, 0);
    EXPECT_EQ(second.draws, 1);
    game.current = World::instance;
}

TEST_F(GameTest, OpenPanelIsSteppedAndDrawnInsteadOfTheScene)
{
    CountingScene scene;
    Show(scene);
    Horse creature;
    creature.InitFromPopulation("horse", 2, -1);
    game.ShowStats(&creature);
    ASSERT_TRUE(game.horsePanel->IsOpen());
    Frame();
    EXPECT_EQ(scene.updates, 0);
    EXPECT_EQ(scene.draws, 0);
    EXPECT_EQ(game.horsePanel->openSteps, 1);
    // The creature is a local variable, so the panel showing it is closed before it is destroyed.
    game.horsePanel->Close();
    game.current = World::instance;
}

TEST_F(GameTest, RestartClosesThePanelBeforeTheOldWorldGoes)
{
    // A creature the old World holds, and deletes with itself.
    Horse* creature = new Horse;
    creature->InitFromPopulation("horse", 2, -1);
    World::instance->creatures.push_back(creature);
    game.ShowStats(creature);
    ASSERT_TRUE(game.horsePanel->IsOpen());
    PauseMenu* menu = game.pauseMenu;
    HorsePanel* panel = game.horsePanel;
    game.SetPaused(true);
    // Starting a world deletes the old one with its creatures, including the one on show. The
    // panel has to let go of it first, and the pause ends too.
    game.StartWorld(-1);
    EXPECT_FALSE(game.horsePanel->IsOpen());
    EXPECT_NE(World::instance, nullptr);
    EXPECT_EQ(game.current, World::instance);
    EXPECT_EQ(game.pauseMenu, menu);  // kept across restarts
    EXPECT_EQ(game.horsePanel, panel);
    EXPECT_FALSE(game.paused);
}

TEST_F(GameTest, DeveloperKeys)
{
    // The chord turns developer mode on and keeps this run's settings from being written.
    Input::keyPressed['d'] = Input::ctrl = Input::shift = true;
    Frame();
    EXPECT_TRUE(Settings::debug);
    EXPECT_FALSE(Settings::saveSettings);

    Input::keyPressed['\t'] = true;
    Frame();
    EXPECT_TRUE(Settings::debugOverlay);
    Input::keyPressed['\t'] = true;
    Frame();
    EXPECT_FALSE(Settings::debugOverlay);

    Input::keyPressed['p'] = true;
    game.Frame();
    EXPECT_TRUE(App::captureRequest);
    ClearInputEdges();

    // F5 with autosave on does nothing.
    int draws = gDrawFrame;
    Input::scanPressed[SDL_SCANCODE_F5] = true;
    Frame();
    EXPECT_FALSE(App::quit);
    EXPECT_EQ(gDrawFrame, draws + 1);

    // With autosave off it saves and quits, and the frame ends there.
    Settings::autosave = false;
    Input::scanPressed[SDL_SCANCODE_F5] = true;
    Frame();
    EXPECT_TRUE(App::quit);
    EXPECT_EQ(gDrawFrame, draws + 1);

    Input::keyPressed['r'] = Input::ctrl = true;
    Frame();
    EXPECT_NE(World::instance, nullptr);
    EXPECT_EQ(game.current, World::instance);
    // The flag is global and would leave the developer keys on.
    Settings::debug = false;
}

TEST_F(GameTest, DeveloperKeysNeedDeveloperMode)
{
    Input::keyPressed['p'] = true;
    Input::keyPressed['\t'] = true;
    game.Frame();
    EXPECT_FALSE(App::captureRequest);
    EXPECT_FALSE(Settings::debugOverlay);
    ClearInputEdges();
}

TEST_F(GameTest, SaveStressReloadsOnReturnToTheIsland)
{
    Settings::debug = true;
    Settings::saveStress = true;
    EXPECT_FALSE(game.reloadRequest);  // not for the new game's own return to the island
    World::instance->Tick(false);
    World::instance->ReturnToWorld();
    // ReturnToWorld only leaves a request; the next frame carries out the reload and clears it.
    ASSERT_TRUE(game.reloadRequest);
    Frame();
    EXPECT_FALSE(game.reloadRequest);
    EXPECT_NE(World::instance, nullptr);
    Settings::debug = false;
    Settings::saveStress = false;
}

TEST_F(GameTest, TeardownLeavesNothingBehind)
{
    // The pointers must become null and not just have their objects deleted, since a stale
    // World::instance would look like a running world.
    game.Teardown();
    EXPECT_EQ(World::instance, nullptr);
    EXPECT_EQ(game.pauseMenu, nullptr);
    EXPECT_EQ(game.horsePanel, nullptr);
}

