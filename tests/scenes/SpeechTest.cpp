// Speech bubbles: noises for creatures that cannot talk, moods, queueing, where a
// bubble goes, and the queued speech event.
#include "SceneTestScene.h"

#include "../engine/FontTestFont.h"

#include "creatures/SpeechTable.h"
#include "engine/App.h"

#include <memory>

namespace {

// Each test makes the scene say something and reads the result from its public fields: the
// bubble's lines, place and width, the time left, the tail, the speaker and the queue. Setup swaps
// in a test font and builds the physics world before a creature is added, because AddCreature
// gives bodies only when the world exists. Calls to DrawSpeechBubble stand for passing frames.
// Tests that need a fresh bubble set speechTimeLeft to 0 first, since a line said while another
// shows may be queued instead.
class Speech : public SceneTest {
protected:
    void SetUp() override
    {
        // The base setup seeds the random generator, so the hiccup and shouting counts below come
        // out the same on each run.
        SceneTest::SetUp();
        font = MakeTestFont();
        saved = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        // This width is global and outlives a test, so it starts from 0 here.
        lastSpeechWidth = 0;
        scene.BuildPhysics(8.0f, false);
    }
    void TearDown() override
    {
        // The global must stop pointing at the test font before the fixture is destroyed and frees
        // it.
        Font::habitNarrowBold = saved;
        SceneTest::TearDown();
    }
    // A talking creature (a person) standing at x, awake and calm.
    Horse* Talker(float x, bool facingLeft = false)
    {
        Horse* h = AddCreature(scene, "human", x, 9.0f, facingLeft);
        // Sleeping, drunk and excited speakers change what Say does, so the tests start from a
        // state that leaves the text as given.
        h->state = kHorseNormal;
        EXPECT_TRUE(h->IsSmart() && h->HasDiet()) << "people talk";
        return h;
    }
    // Joins the wrapped lines with single spaces, so a test can compare the text wherever it was
    // broken.
    std::string Line() const
    {
        std::string all;
        for (const std::string& l : scene.bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        return all;
    }
    std::unique_ptr<Font> font;
    Font* saved = nullptr;
    Location scene;
};

TEST_F(Speech, CreaturesThatCannotTalkMakeTheirNoise)
{
    struct Case { const char* population; const char* noise; };
    const Case cases[] = {{"horse", "*neigh*"}, {"tiger", "*grr*"}, {"cow", "*moo*"}, {"car", "*vroom*"},
                          {"rabbit", "*squeak*"}};
    for (const Case& c : cases) {
        Horse* h = AddCreature(scene, c.population, 8);
        h->state = kHorseNormal;
        ASSERT_FALSE(h->IsSmart()) << c.population;
        // Populations without a diet are passed over, except the car, which goes on to show that
        // Say then opens no bubble.
        if (!h->HasDiet() && std::string(c.population) != "car")
            continue;
        scene.Say(h, "Hello there", false, 120);
        if (!h->HasDiet()) {
            EXPECT_EQ(scene.speechTimeLeft, 0) << "no diet, no bubble: " << c.population;
            continue;
        }
        EXPECT_EQ(Line(), c.noise) << c.population << " (" << h->likeness << ")";
        // Ends this bubble so that the next creature's noise starts a new one.
        scene.speechTimeLeft = 0;
    }
}

TEST_F(Speech, NothingForSleepersEmptyTextOrNoSpeaker)
{
    Horse* h = Talker(8);
    scene.Say(nullptr, "Hi", false, 120);
    // The speaker is still awake here, so the empty text alone must stop the bubble.
    scene.Say(h, "", false, 120);
    h->state = kHorseAsleep;
    scene.Say(h, "Hi", false, 120);
    EXPECT_EQ(scene.speechTimeLeft, 0);
    EXPECT_EQ(scene.speaker, nullptr);
}

TEST_F(Speech, DrunkSpeakersSlurAndSometimesHiccup)
{
    Horse* h = Talker(6);
    int hics = 0;
    for (int i = 0; i < 30; ++i) {
        h->state = kHorseDrunk;
        scene.speechTimeLeft = 0;
        scene.Say(h, "Thanks for the horses, horse", false, 400);
        std::string line = Line();
        ASSERT_EQ(line.rfind("Thanksh for the horshes, horsh", 0), 0u) << line;
        // The slurred text is exactly 30 characters long, so a longer line can only have gained
        // the hiccup, which starts at index 30.
        if (line.size() > 30) {
            EXPECT_EQ(line.substr(30), " *hic*");
            hics += 1;
        }
    }
    // The loose bounds on 30 tries show that the hiccup comes by chance, neither always nor almost
    // never.
    EXPECT_GT(hics, 2);
    EXPECT_LT(hics, 25);
}

TEST_F(Speech, ExcitedSpeakersShoutButNeverAfterAMultiByteEnd)
{
    Horse* h = Talker(6);
    int shouted = 0, capitals = 0;
    for (int i = 0; i < 40; ++i) {
        h->state = kHorseExcited;
        scene.speechTimeLeft = 0;
        scene.Say(h, "what a day.", false, 400);
        std::string line = Line();
        // The shout replaces the closing full stop instead of adding to it, so the length stays
        // 11.
        ASSERT_EQ(line.size(), 11u);
        shouted += line.back() == '!';
        for (char c : line)
            capitals += c >= 'A' && c <= 'Z';
        scene.speechTimeLeft = 0;
        // The text ends in a two-byte UTF-8 letter; writing '!' over its last byte would leave
        // half a character.
        scene.Say(h, "caf\xC3\xA9", false, 400);
        EXPECT_NE(scene.bubble.lines.back().back(), '!');
    }
    EXPECT_GT(shouted, 5);
    EXPECT_LT(shouted, 35);
    // More than 40 capitals in 40 lines means over one a line on average, so letters inside the
    // text are raised too.
    EXPECT_GT(capitals, 40);
}

TEST_F(Speech, ASecondLineInTheSameStepQueuesALaterOneReplaces)
{
    Horse* h = Talker(6);
    scene.Say(h, "One", false, 120);
    scene.Say(h, "Two", false, 120);
    EXPECT_EQ(Line(), "One");
    ASSERT_EQ(scene.speechQueue.size(), 1u);
    EXPECT_EQ(scene.speechTimeLeft, 300);
    // Drawing takes one frame off the count, 300 to 299, and ends the step: the next line replaces
    // the bubble and empties the queue.
    scene.DrawSpeechBubble();
    EXPECT_EQ(scene.speechTimeLeft, 299);
    scene.Say(h, "Three", false, 120);
    EXPECT_EQ(Line(), "Three");
    EXPECT_TRUE(scene.speechQueue.empty());
    EXPECT_EQ(scene.speechDelay, 5) << "a follow-up of the showing speaker waits";
}

TEST_F(Speech, WithLinesWaitingTheBubbleStaysAtOneFrame)
{
    Horse* h = Talker(6);
    scene.Say(h, "One", false, 120);
    scene.Say(h, "Two", false, 120);
    // 400 draws are more than the 300 frames the bubble has, so the count would reach 0 if the
    // waiting line did not hold it at 1.
    for (int i = 0; i < 400; ++i)
        scene.DrawSpeechBubble();
    EXPECT_EQ(scene.speechTimeLeft, 1);
    scene.speechQueue.clear();
    scene.DrawSpeechBubble();
    scene.DrawSpeechBubble();
    EXPECT_EQ(scene.speechTimeLeft, 0);
    EXPECT_FALSE(scene.buttons[1].visible);
}

TEST_F(Speech, BubbleSitsBesideTheMouthAndStaysOnScreen)
{
    Horse* right = Talker(8);
    scene.Say(right, "Hello", false, 120);
    const b2Vec2 m = right->GetMouthPoint();
    // The offsets are in world units, 16 pixels each, so the bubble starts 12 pixels right of the
    // mouth.
    EXPECT_NEAR(scene.bubble.x, m.x + 0.75f, 1e-4f);
    EXPECT_NEAR(scene.bubble.y, m.y + 0.25f, 1e-4f);
    EXPECT_EQ(scene.speechTail, 1);
    const Button& b = scene.buttons[1];
    // The button reaches 4 pixels past the text on either side: a bubble 40 wide gets a button 48
    // wide.
    EXPECT_EQ(b.x, std::trunc((scene.bubble.x - scene.camera.x) * 16 - 4));
    EXPECT_EQ(b.w, std::trunc(scene.bubble.width + 8));

    scene.speechTimeLeft = 0;
    Horse* edge = Talker(19.9f);
    scene.Say(edge, "A rather long line that wraps", false, 120);
    // The width is in pixels and the position in world units, hence the division by 16; the right
    // edge of the view is 320 / 16 = 20.
    EXPECT_LE(scene.bubble.x + scene.bubble.width / 16, 20.0f + 1e-4f) << "kept on screen";
    EXPECT_GE(scene.bubble.width, 24.0f);

    scene.speechTimeLeft = 0;
    Horse* left = Talker(10, true);
    scene.Say(left, "Hi", false, 120);
    EXPECT_EQ(scene.speechTail, -1);
    // Facing left, the bubble's right edge is 0.75 from the mouth, so a width of 32 puts its left
    // edge at mouth - 0.75 - 2.
    EXPECT_NEAR(scene.bubble.x, left->GetMouthPoint().x - 0.75f - scene.bubble.width / 16, 1e-4f)
        << left->GetMouthPoint().x << " " << scene.bubble.width;
}

TEST_F(Speech, WidthZeroReusesTheLastWidth)
{
    Horse* h = Talker(2, true);
    scene.Say(h, "aaaa aaaa aaaa aaaa aaaa aaaa", false, 40);
    const size_t lines = scene.bubble.lines.size();
    scene.speechTimeLeft = 0;
    scene.Say(h, "aaaa aaaa aaaa aaaa aaaa aaaa", false, 0);
    EXPECT_EQ(scene.bubble.lines.size(), lines);
    // The 0 of the second call is not stored; the 40 stays for later calls.
    EXPECT_EQ(lastSpeechWidth, 40.0f);
}

TEST_F(Speech, NoticesHaveNoSpeakerNoTailAndLastThreeSeconds)
{
    Button& b = scene.ShowNotice(10, 3, 10, "That horse isn't hungry!");
    EXPECT_EQ(scene.speechTimeLeft, 180);
    EXPECT_EQ(scene.speechTail, 0);
    EXPECT_EQ(scene.speaker, nullptr);
    // Centred on x = 10: half the width in world units is width / 2 / 16, so a notice 64 wide
    // starts at 8.
    EXPECT_NEAR(scene.bubble.x, 10 - scene.bubble.width / 32, 1e-4f);
    EXPECT_EQ(b.id, 1);
    EXPECT_TRUE(b.visible);
}

TEST_F(Speech, SpeechEventsNeedATalkerWithRoomForTheBubble)
{
    Horse* talker = Talker(8);
    Horse* nearEdge = Talker(19.9f);
    // These two checks guard the test's own setup: one mouth must lie past 18 and the other before
    // it for the edge rule to show.
    ASSERT_GT(nearEdge->GetMouthPoint().x, 18.0f);
    ASSERT_LT(talker->GetMouthPoint().x, 18.0f);
    Horse* horse = AddCreature(scene, "horse", 5);
    // The first argument is an index into scene.creatures, in the order added: talker 0, the one
    // near the edge 1, the horse 2.
    scene.QueueSpeechEvent(2, kSpeechHello);
    EXPECT_EQ(scene.speechEventKey, -1) << "cannot talk";
    scene.QueueSpeechEvent(1, kSpeechHello);
    EXPECT_EQ(scene.speechEventKey, -1) << "bubble side too near the edge";
    scene.QueueSpeechEvent(0, kSpeechHello);
    scene.QueueSpeechEvent(0, kSpeechIdle);
    EXPECT_EQ(scene.speechEventCreature, 0);
    EXPECT_EQ(scene.speechEventKey, kSpeechIdle) << "a later event replaces";
    // A negative key or creature index is ignored and leaves the waiting event as it was.
    scene.QueueSpeechEvent(0, -1);
    scene.QueueSpeechEvent(-1, kSpeechHello);
    EXPECT_EQ(scene.speechEventKey, kSpeechIdle);
    (void)talker;
    (void)nearEdge;
    (void)horse;
}

} // namespace
