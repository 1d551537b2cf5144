#include "RunningGame.h"

#include "scenes/PauseMenu.h"
#include "world/World.h"

namespace {

// The panel's top-left corner is at (100, 5) on the virtual screen.
constexpr float kLeft = 100, kTop = 5;

class PauseMenuTest : public RunningGame {
protected:
    void SetUp() override
    {
        RunningGame::SetUp();
        game.SetPaused(true);
        MouseFrame(0, 0, kUp); // the opening frame
    }
    PauseMenu& menu() { return *game.pauseMenu; }
    // Presses at panel point a, drags to b and lets go there.
    void Drag(float ax, float ay, float bx, float by)
    {
        MouseFrame(kLeft + ax, kTop + ay, kPress);
        MouseFrame(kLeft + (ax + bx) / 2, kTop + (ay + by) / 2, kHeld);
        MouseFrame(kLeft + bx, kTop + by, kHeld);
        MouseFrame(kLeft + bx, kTop + by, kRelease);
    }
    void PanelClick(float x, float y) { Click(kLeft + x, kTop + y); }
};

TEST_F(PauseMenuTest, SlidersSetTheVolumesFromWhereThePressStarted)
{
    // Sound track (58, 48, 44, 10), music track (58, 60, 44, 10); x 60 is 0, x 99 the end.
    Settings::volume = 100;
    Settings::music = 100;
    Drag(100, 53, 60, 53);
    EXPECT_EQ(Settings::volume, 0);
    EXPECT_EQ(Settings::music, 100);
    Drag(60, 53, 79.5f, 53); // halfway: trunc(0.5 * 101)
    EXPECT_EQ(Settings::volume, 50);
    Drag(70, 65, 200, 65); // dragged past the end: clamped
    EXPECT_EQ(Settings::music, 100);
    Drag(70, 65, 20, 65);
    EXPECT_EQ(Settings::music, 0);

    // A press that starts elsewhere and slides over the track changes nothing.
    Drag(30, 53, 70, 53);
    EXPECT_EQ(Settings::volume, 50);
    // A volume above 100 stays until the slider is dragged.
    Settings::volume = 150;
    MouseFrame(kLeft + 70, kTop + 53, kUp);
    EXPECT_EQ(Settings::volume, 150);
    EXPECT_TRUE(game.paused);
}

TEST_F(PauseMenuTest, SizeTogglesAskForWindowSizesAndFullScreen)
{
    // 1280 x 720 is four times the virtual screen: "4" is selected.
    MouseFrame(0, 0, kUp);
    EXPECT_EQ(menu().screenChoice, 4);
    PanelClick(58, 38); // "4" again: nothing to ask
    EXPECT_EQ(App::resizeW, 0);
    PanelClick(32, 38); // "2"
    EXPECT_EQ(App::resizeW, 640);
    EXPECT_EQ(App::resizeH, 360);
    EXPECT_FALSE(App::fullscreenRequest);
    PanelClick(90, 38); // "FULL"
    EXPECT_TRUE(App::fullscreenRequest);

    struct Case { int w, h; bool full; int choice; };
    const Case cases[] = {{1920, 1080, false, 6}, {1300, 720, false, -1}, {2240, 1260, false, -1},
                          {960, 540, true, -1}, {320, 180, false, 1}};
    for (const Case& c : cases) {
        App::drawW = c.w;
        App::drawH = c.h;
        Settings::fullscreen = c.full;
        MouseFrame(0, 0, kUp);
        EXPECT_EQ(menu().screenChoice, c.choice) << c.w << "x" << c.h;
    }
    Settings::fullscreen = false;
}

TEST_F(PauseMenuTest, ContinueResetConfirmationAndClicksOutside)
{
    const size_t depth = gl->modelViewStack.size();
    PanelClick(30, 155 - 52); // "Reset Game"
    EXPECT_TRUE(menu().confirmReset);
    EXPECT_TRUE(game.paused);
    World::instance->money = 12345; // a new World starts with its own money
    Settings::money = 5;
    Settings::test = "Deets";
    PanelClick(30, 155 - 52); // "Really Reset?"
    EXPECT_NE(World::instance->money, 12345);
    EXPECT_FALSE(game.paused);
    EXPECT_EQ(Settings::money, 100);
    EXPECT_EQ(Settings::loc, "Sweetie");
    EXPECT_TRUE(Settings::test.empty());
    EXPECT_EQ(gl->modelViewStack.size(), depth);

    // A click outside hides the menu, the next one anywhere resumes.
    game.SetPaused(true);
    MouseFrame(0, 0, kUp);
    Click(10, 10);
    EXPECT_TRUE(menu().closing);
    EXPECT_TRUE(game.paused);
    Click(150, 100);
    EXPECT_FALSE(game.paused);

    // The release of the click that paused the game does not close the menu.
    game.SetPaused(true);
    MouseFrame(10, 10, kRelease);
    EXPECT_FALSE(menu().closing);

    PanelClick(30, 155 - 70); // "Continue"
    EXPECT_FALSE(game.paused);
    game.SetPaused(true);
    MouseFrame(0, 0, kUp);
    Input::scanReleased[SDL_SCANCODE_BACKSPACE] = true;
    MouseFrame(0, 0, kUp);
    EXPECT_FALSE(game.paused);
}

TEST_F(PauseMenuTest, DeveloperButtonsLeaveTheTransformStackAsTheyFoundIt)
{
    Settings::debug = true;
    MouseFrame(0, 0, kUp);
    const size_t depth = gl->modelViewStack.size();
    World::instance->money = 0;
    PanelClick(150, 34); // "Money"
    EXPECT_EQ(World::instance->money, 1000);
    int before[kToolSlots];
    for (int t = 0; t < kToolSlots; t++)
        before[t] = World::instance->tools[t].count;
    PanelClick(150, 44); // "Loaded"
    for (int t = 0; t < kToolSlots; t++) {
        const ToolSlot& tool = World::instance->tools[t];
        EXPECT_EQ(tool.count, before[t] + 20);
        EXPECT_TRUE(tool.infinite && tool.shown);
    }
    for (float y : {4.0f, 14.0f, 24.0f}) { // Betting Mode, Restart+, Restart
        game.SetPaused(true);
        MouseFrame(0, 0, kUp);
        Settings::saveSettings = true;
        World::instance->money = 12345;
        PanelClick(150, y);
        EXPECT_NE(World::instance->money, 12345) << y;
        EXPECT_FALSE(Settings::saveSettings) << y;
        EXPECT_EQ(gl->modelViewStack.size(), depth) << y;
    }
    EXPECT_EQ(Settings::money, 1000);
    EXPECT_FALSE(Settings::demo);
}

TEST_F(PauseMenuTest, DeveloperKeySequenceSurvivesReopening)
{
    Settings::debug = false;
    DevSequenceProgress = 0;
    auto press = [this](char key) {
        Input::keyPressed[int(key)] = true;
        MouseFrame(0, 0, kUp);
    };
    press('n');
    press('x'); // other keys neither advance nor reset it
    press('e');
    game.SetPaused(false);
    game.SetPaused(true);
    press('i');
    press('g');
    EXPECT_FALSE(Settings::debug);
    press('h');
    EXPECT_TRUE(Settings::debug);
    EXPECT_FALSE(Settings::saveSettings);
    DevSequenceProgress = 0;
}

} // namespace
