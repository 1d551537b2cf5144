// Buttons of a scene: hover, press, click, keys and the action-key binding.
#include "SceneTestScene.h"

#include "engine/App.h"

namespace {

// The three buttons cover known ground: 7 spans x 10 to 50 and y 10 to 30, 8 spans x 30 to 70 and
// y 15 to 35, and 9 stands clear at x 100 to 120. The coordinates in the tests below are chosen
// against these edges.
class Buttons : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene.AddButton(7, 10, 10, 40, 20, 0);
        scene.AddButton(8, 30, 15, 40, 20, 0); // overlaps 7
        scene.AddButton(9, 100, 10, 20, 20, 0);
    }
    void Step()
    {
        scene.UpdateButtons();
        EndFrame();
    }
    void Press(float x, float y)
    {
        PointAt(x, y);
        Input::leftDown = Input::leftPressed = 1;
        Step();
    }
    // Stops before EndFrame, unlike Press, so a test reads clickedButton straight after the update
    // that set it. The frame stays open until the test's next Step.
    void Release(float x, float y)
    {
        PointAt(x, y);
        Input::leftDown = 0;
        Input::leftReleased = 1;
        scene.UpdateButtons();
    }
    Location scene;
};

TEST_F(Buttons, AddButtonGrowsTheListAndKeepsALabelWhenReAdded)
{
    // The id is also the index, so adding id 9 makes ten entries, and ids not in use, such as 3,
    // are placeholders with id -1.
    ASSERT_EQ(scene.buttons.size(), 10u);
    EXPECT_EQ(scene.buttons[3].id, -1);
    EXPECT_EQ(scene.buttons[8].labelX, 20.0f);
    EXPECT_EQ(scene.buttons[8].labelY, 2.0f);
    scene.SetButtonLabel(9, "Go");
    // Adding an id again reuses its entry: flags 0x20 make it hidden with style 2, but the label
    // set before must survive.
    Button& again = scene.AddButton(9, 1, 2, 3, 4, 0x20);
    EXPECT_EQ(again.label, "Go");
    EXPECT_FALSE(again.visible);
    EXPECT_EQ(again.style, 2);
}

TEST_F(Buttons, HoverTakesTheLowerIdWhereButtonsOverlap)
{
    struct Case { float x, y; int hovered; };
    // Left and top edges belong to a button, right and bottom edges do not: 10 + 40 = 50 already
    // misses 7, and 119 hits 9 while 120 misses. At (35, 16) both 7 and 8 match and the lower id
    // wins.
    const Case cases[] = {{35, 16, 7}, {60, 16, 8}, {10, 10, 7}, {50, 10, -1}, {119, 29, 9}, {120, 29, -1}};
    for (const Case& c : cases) {
        PointAt(c.x, c.y);
        Step();
        EXPECT_EQ(scene.hoveredButton, c.hovered) << c.x << "," << c.y;
    }
}

TEST_F(Buttons, AClickIsAReleaseOverThePressedButton)
{
    Press(105, 15);
    EXPECT_EQ(scene.pressedButton, 9);
    // The pointer leaves with the button still held; pressedButton has to outlast this step for
    // the later release to count.
    PointAt(200, 100);
    Step();
    Release(105, 15);
    EXPECT_EQ(scene.clickedButton, 9) << "left and came back";
    EXPECT_EQ(scene.pressedButton, -1);
    Step();
    EXPECT_EQ(scene.clickedButton, -1) << "a click lives one step";

    Press(105, 15);
    Release(15, 15);
    EXPECT_EQ(scene.clickedButton, -1) << "pressed on one, released on another";
}

// A tap or a scripted click: the press and the release reach the game in one frame.
TEST_F(Buttons, AClickWithinOneFrameClicksTheButton)
{
    scene.AddExitButton();
    Step(); // pins the exit button to the view's corner
    const Button* exit = scene.FindButton(kButtonExit);
    ASSERT_NE(exit, nullptr);
    struct Case { int id; float x, y; } cases[] = {{9, 105, 15}, {kButtonExit, exit->x + 2, exit->y + 2}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        HandleEvent(nullptr, &e);
        e.type = SDL_MOUSEBUTTONUP;
        HandleEvent(nullptr, &e);
        // The events carry no coordinates, so the pointer is placed after them, where the coming
        // updates will read it.
        PointAt(c.x, c.y);
        bool clicked = false;
        for (int frame = 0; frame < 3; frame++) {
            scene.UpdateButtons();
            // A click lasts one step, so the flag gathers it over three frames and the test does
            // not depend on which of them reports it.
            clicked |= scene.clickedButton == c.id;
            EndFrame();
        }
        EXPECT_TRUE(clicked) << c.id;
        EXPECT_EQ(scene.pressedButton, -1) << c.id;
    }
}

TEST_F(Buttons, HiddenAndDisabledButtonsIgnoreMouseAndKeys)
{
    scene.ShowButton(9, false);
    scene.buttons[7].enabled = false;
    PointAt(105, 15);
    Step();
    EXPECT_EQ(scene.hoveredButton, -1);
    PointAt(15, 15);
    Step();
    EXPECT_EQ(scene.hoveredButton, -1);
    // Button 7 is disabled and 9 is hidden. Each goes through a held key and then a released one,
    // the sequence that clicks a usable button.
    for (int id : {7, 9}) {
        Input::scanDown[ActionKeys[1]] = true;
        scene.BindActionKey(1, id);
        Input::scanDown[ActionKeys[1]] = false;
        Input::scanReleased[ActionKeys[1]] = true;
        scene.BindActionKey(1, id);
        EndFrame();
        EXPECT_EQ(scene.clickedButton, -1) << id;
        EXPECT_EQ(scene.pressedButton, -1) << id;
    }
}

TEST_F(Buttons, BoundActionKeyPressesWhileHeldAndClicksOnRelease)
{
    Input::scanDown[ActionKeys[4]] = true;
    // UpdateButtons comes before the binding in each frame because it clears the previous click;
    // the binding then adds the key's effect on top.
    scene.UpdateButtons();
    scene.BindActionKey(4, 8);
    EXPECT_EQ(scene.pressedButton, 8);
    EXPECT_EQ(scene.hoveredButton, 8);
    EndFrame();
    Input::scanDown[ActionKeys[4]] = false;
    Input::scanReleased[ActionKeys[4]] = true;
    scene.UpdateButtons();
    scene.BindActionKey(4, 8);
    EXPECT_EQ(scene.clickedButton, 8);
    EXPECT_EQ(scene.pressedButton, -1);
    // These calls must do nothing: key 5 is not pressed, -1 is no action key, and 42 is past the
    // end of the ten buttons.
    scene.BindActionKey(5, 8);
    scene.BindActionKey(-1, 8);
    scene.BindActionKey(2, 42);
    EXPECT_FALSE(ActionKeyPressed(5));
}

TEST_F(Buttons, SpaceHoldsTheNextLineButtonAndItsReleaseShowsTheQueuedLine)
{
    Horse* h = AddCreature(scene, "human", 8);
    scene.BuildPhysics(8.0f, false);
    // Creatures are drawn from a population, so a human may lack what Say needs; the test then
    // skips instead of failing.
    if (!h->IsSmart() || !h->HasDiet())
        GTEST_SKIP() << "the human population drew a creature that cannot talk";
    scene.Say(h, "First line.", false, 120);
    scene.Say(h, "Second line.", false, 120);
    // The first line is shown at once, so just the second one waits in the queue.
    ASSERT_EQ(scene.speechQueue.size(), 1u);
    Input::scanDown[SDL_SCANCODE_SPACE] = true;
    Step();
    EXPECT_EQ(scene.pressedButton, 1);
    Input::scanDown[SDL_SCANCODE_SPACE] = false;
    Input::scanReleased[SDL_SCANCODE_SPACE] = true;
    Step();
    EXPECT_TRUE(scene.speechQueue.empty());
    // A line taken from the queue runs for 300, not for the 120 given to Say.
    EXPECT_EQ(scene.speechTimeLeft, 300);
    EXPECT_EQ(scene.speaker, h);
}

TEST_F(Buttons, TheNextLineButtonWithItsSpeakerGoneOnlyEndsTheBubble)
{
    Horse* h = AddCreature(scene, "human", 8);
    scene.speaker = h;
    scene.speechQueue = {"left over"};
    scene.speechTimeLeft = 1;
    scene.AddButton(1, 0, 0, 50, 20, 0x1);
    // Removing the creature also clears scene.speaker, so the click finds a queued line with
    // nobody to say it and must drop it. h must not be used after this.
    scene.RemoveCreature(0);
    Press(10, 10);
    Release(10, 10);
    EXPECT_EQ(scene.clickedButton, 1);
    EXPECT_EQ(scene.speechTimeLeft, 0);
    EXPECT_TRUE(scene.speechQueue.empty());
}

TEST_F(Buttons, NothingReactsWhileTheTruckScrolls)
{
    // The same press and release on 9 gives a click in the tests above; the truck state alone
    // suppresses it here.
    scene.truckState = kTruckArriving;
    Press(105, 15);
    Release(105, 15);
    EXPECT_EQ(scene.clickedButton, -1);
    EXPECT_EQ(scene.pressedButton, -1);
}

TEST_F(Buttons, TheExitButtonIsPinnedToTheVisibleTopRight)
{
    scene.AddExitButton();
    App::viewRight = 340;
    App::viewTop = -10;
    Step();
    // The button keeps fixed distances from the visible corner: 340 - 41 = 299 and -10 + 4 = -6.
    EXPECT_EQ(scene.buttons[0].x, 299.0f);
    EXPECT_EQ(scene.buttons[0].y, -6.0f);
    // The view limits are shared by all tests, so they are put back. The checks above are EXPECTs,
    // which let this run even when they fail.
    App::viewRight = 320;
    App::viewTop = 0;
}

} // namespace
