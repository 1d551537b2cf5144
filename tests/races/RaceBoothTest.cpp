// The booth at work: the tutorial's first steps, the bet level's greetings, the
// raise, tearing a ticket, the tags' notes and the ticket shake, all stepped
// through the track's update without drawing.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "engine/Font.h"
#include "engine/GlApi.h"
#include "tests/support/GlRecorder.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "races/RaceOdds.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> heard;

// Vertices drawn in the green (54, 227, 69) of the tear hint and the more-arrow.
int GreenVertices(const GlRecord& gl)
{
    const auto green = [](float r, float g, float b) {
        return int(r * 255 + 0.5f) == 54 && int(g * 255 + 0.5f) == 227 && int(b * 255 + 0.5f) == 69;
    };
    int n = 0;
    for (const RecordedDraw& d : gl.draws) {
        if (d.rgba.empty()) {
            n += green(d.colour[0], d.colour[1], d.colour[2]) ? d.count : 0;
            continue;
        }
        for (size_t i = 0; i + 2 < d.rgba.size(); i += 4)
            n += green(d.rgba[i] / 255.0f, d.rgba[i + 1] / 255.0f, d.rgba[i + 2] / 255.0f) ? 1 : 0;
    }
    return n;
}

class RaceBoothTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Settings::tut = true;
        SetRandomSeed(99);
        Build();
        track = dynamic_cast<RaceTrack*>(world->locations[kPlaceRaceTrack]);
        ASSERT_NE(track, nullptr);
        world->money = 50;
        heard.clear();
        savedObserver = PlaySoundObserver;
        PlaySoundObserver = [](const std::string& name, int, float) { heard.push_back(name); };
    }
    void TearDown() override
    {
        PlaySoundObserver = savedObserver;
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        if (track)
            track->ClearRace();
        WorldTest::TearDown();
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; i++)
            track->Update();
    }
    int Heard(const std::string& name) const
    {
        int n = 0;
        for (const std::string& s : heard)
            n += s == name;
        return n;
    }
    void ToBetting()
    {
        ASSERT_TRUE(track->Enter());
        ASSERT_EQ(track->state, kTrackTitleCard);
        track->SetState(kTrackBetting);
        track->camera.x = -10.5f;
    }

    RaceTrack* track = nullptr;
    void (*savedObserver)(const std::string&, int, float) = nullptr;
};

TEST_F(RaceBoothTest, TutorialRaceOneOpensWithTheTitleCardAndAStakeOfNothing)
{
    ASSERT_TRUE(track->Enter());
    EXPECT_EQ(RaceStats.racesRun, 1);
    EXPECT_EQ(track->state, kTrackTitleCard);
    EXPECT_EQ(track->trackKind, 4);
    EXPECT_GE(track->entrantCount, 2);
    EXPECT_LE(track->entrantCount, 4) << "race 1 has four lanes at most";
    EXPECT_EQ(track->stake, 0);
    EXPECT_EQ(Heard("TitleCard"), 1);
    // Every entrant priced alike in the tutorial, at 1 / (n + 1).
    const Odds alike = LadderOdds(1.0f / float(track->entrantCount + 1));
    for (const RaceEntry& e : track->entries)
        EXPECT_EQ(e.oddsNum, alike.num);
}

// "Pick a horse to win!" comes while "Welcome, new player!" still waits for its
// click: it must show over the booth as long as the first did, not beside the
// bookie's head over the first ticket row, gone before it is read.
TEST_F(RaceBoothTest, ALineSaidOverAnotherShowsInTheBoothUntilClicked)
{
    TestFontIn font(Font::habitNarrowBold);
    ToBetting();
    track->BookieSay("Welcome, new player!", "");
    const float boothX = track->bubble.x, boothY = track->bubble.y;
    track->BookieSay("Pick a horse to win!", "");
    ASSERT_EQ(track->speechQueue.size(), 1u);

    const Button* next = track->FindButton(kButtonNextLine);
    ASSERT_NE(next, nullptr);
    Input::mouseX = next->x + next->w / 2;
    Input::mouseY = next->y + next->h / 2;
    Input::leftPressed = Input::leftDown = 1;
    Steps(1);
    Input::leftPressed = Input::leftDown = 0;
    Input::leftReleased = 1;
    Steps(1);
    Input::leftReleased = 0;

    ASSERT_FALSE(track->bubble.lines.empty());
    EXPECT_EQ(track->bubble.lines[0].rfind("Pick", 0), 0u) << track->bubble.lines[0];
    EXPECT_TRUE(track->speechQueue.empty());
    EXPECT_FLOAT_EQ(track->bubble.x, boothX);
    EXPECT_FLOAT_EQ(track->bubble.y, boothY);
    EXPECT_GT(track->speechTimeLeft, 30000) << "a tutorial line waits for its click";
    next = track->FindButton(kButtonNextLine);
    EXPECT_NEAR(next->x, (boothX - track->camera.x) * 16 - 4, 1.0f) << "the click area follows the bubble";
}

// While the bookie's next line waits, "Race!" stays off screen: the bubble's arrow
// is what tells the player to click on.
TEST_F(RaceBoothTest, TheBoothsBubbleShowsTheMoreArrowWhileTheBookieHasALinePending)
{
    GlRecord& gl = UseRecordingRenderer();
    TestFontIn font(Font::habitNarrowBold);
    ToBetting();
    for (const char* then : {"Pick a horse to win!", ""}) {
        track->speechTimeLeft = 0;
        track->speechQueue.clear();
        track->BookieSay("Better luck with the next race", then);
        ASSERT_TRUE(track->speechQueue.empty()) << "the next line waits outside the queue";
        BeginBatch();
        gl.draws.clear();
        track->Draw();
        FlushBatch();
        EXPECT_EQ(GreenVertices(gl), then[0] ? 3 : 0) << "pending \"" << then << "\"";
    }
    FreeTextures();
    UseRealGl();
}

TEST_F(RaceBoothTest, FirstPickAsksForTheBetAndTheRaiseOffersRace)
{
    ToBetting();
    track->PickEntrant(2);
    EXPECT_EQ(track->picks, 1);
    EXPECT_FALSE(track->FindButton(kTrackRaceButton)->visible) << "no Race! with a stake of 0";
    EXPECT_FALSE(track->FindButton(kTrackFirstTicketRow + 0)->visible);
    EXPECT_TRUE(track->FindButton(kTrackFirstTicketRow + 2)->visible);
    Steps(90);
    EXPECT_EQ(track->tutorialStage, 1);
    track->RaiseStake();
    EXPECT_EQ(track->stake, 1);
    EXPECT_EQ(track->tutorialDelay, 60);
    Steps(60);
    EXPECT_EQ(track->tutorialStage, 2);
    EXPECT_TRUE(track->FindButton(kTrackRaceButton)->visible);
    track->PressRace();
    EXPECT_EQ(track->state, kTrackStart);
    EXPECT_EQ(world->money, 49);
    EXPECT_EQ(track->payout, TicketPayout(1, Odds{track->ticketOddsNum, track->ticketOddsDen}));
    EXPECT_EQ(track->payout, 1 + track->ticketOddsNum) << "a dollar at n-1";
}

TEST_F(RaceBoothTest, TearingTheTicketEmptiesItAndOffersEveryRowAgain)
{
    ToBetting();
    track->tutorialStage = 9;
    track->PickEntrant(0);
    track->PickEntrant(2);
    ASSERT_EQ(track->picks, 2);
    track->TearTicket();
    EXPECT_EQ(track->picks, 0);
    EXPECT_EQ(Heard("Tear"), 1);
    for (int i = 0; i < track->entrantCount; i++) {
        EXPECT_EQ(track->entries[size_t(i)].pickOrder, -1);
        EXPECT_TRUE(track->FindButton(kTrackFirstTicketRow + i)->visible);
    }
    EXPECT_FALSE(track->FindButton(kTrackRaceButton)->visible);
}

TEST_F(RaceBoothTest, EachTagPlaysItsNoteOncePerStepWhateverIsDrawn)
{
    ToBetting();
    Steps(60 + 15 * track->entrantCount + 30);
    EXPECT_EQ(Heard("WinArrowAppear"), track->entrantCount);
}

TEST_F(RaceBoothTest, BetLevelRisesWithMoneyAndGreetsOnlyTheFirstTimeAtLength)
{
    track->tutorialStage = 9;
    RaceStats.racesRun = 10;
    world->money = 1200;
    track->betLevel = 1;
    track->announcedBetLevel = 1;
    track->RaiseLevelIfRich();
    EXPECT_EQ(track->betLevel, 2);
    EXPECT_TRUE(track->betLevelRaised);
    EXPECT_EQ(track->minBet, 25);
    EXPECT_EQ(track->maxBet, 500);
    track->bookie = track->bookies[1];
    track->entrantCount = 2;
    track->Greet();
    EXPECT_EQ(track->pendingLine, "Minimum bet is now $25");
    EXPECT_EQ(track->announcedBetLevel, 2);
    track->speechTimeLeft = 0;
    track->Greet();
    EXPECT_EQ(track->pendingLine, "Your money is always welcome here") << "greeted before";
}

TEST_F(RaceBoothTest, PressingOnTheRunningTicketShakesItUntilItTears)
{
    ToBetting();
    track->tutorialStage = 9;
    track->PickEntrant(0);
    track->stake = 1;
    track->PressRace();
    track->SetState(kTrackRace);
    int presses = 0;
    while (track->state == kTrackRace && presses < 100) {
        Input::mouseX = 10;
        Input::mouseY = 100;
        Input::leftPressed = 1;
        Input::leftDown = 1;
        track->Update();
        Input::leftPressed = 0;
        Input::leftDown = 0;
        track->Update();
        presses++;
    }
    EXPECT_EQ(track->state, kTrackSweepNext);
    EXPECT_TRUE(track->raceSkipped);
    EXPECT_TRUE(track->ticketLost);
    // 1.0 at the first press, 0.1 more each: torn at 5.5.
    EXPECT_EQ(presses, 46);
}

} // namespace

// A lost own-entry race runs on until every runner is over the line, and the
// player's horse may never get there: like a lost ticket, the prize box standing
// for it blinks and shows the tear that a click on it makes.
TEST_F(RaceBoothTest, ALostOwnRaceShowsTheTearOnItsPrizeBox)
{
    GlRecord& gl = UseRecordingRenderer();
    // The tear's four frames, each its own texture, in the table's order.
    const int tear = TextureIndex("Tear");
    for (int i = 0; i < 4; i++) {
        const int index = i == 0 ? tear : TextureIndex("Tear frame " + std::to_string(i));
        ASSERT_EQ(index, tear + i);
        TextureEntry& e = gTextures.entries[size_t(index)];
        e.glId = 900 + i;
        e.w = 80;
        e.h = 127;
        e.u1 = e.v1 = 1;
    }
    struct Case {
        bool own;
        bool lost;
        bool marked;
    };
    const Case cases[] = {{true, true, true}, {false, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        track->ownEntered = c.own;
        track->picks = 1;
        track->SetState(kTrackRace);
        track->ticketLost = c.lost;
        track->tearHintState = 0;
        track->lostFrames = c.lost ? 301 : 0;
        track->tearFrames = c.lost ? 20 : 0;
        BeginBatch();
        gl.draws.clear();
        track->Draw();
        FlushBatch();
        bool torn = false;
        for (const RecordedDraw& d : gl.draws)
            torn = torn || d.texture == 900;
        const bool blinking = GreenVertices(gl) > 0;
        EXPECT_EQ(torn, c.marked) << "own " << c.own << " lost " << c.lost;
        EXPECT_EQ(blinking, c.marked) << "own " << c.own << " lost " << c.lost;
    }
    track->ownEntered = false;
    FreeTextures();
    UseRealGl();
}

// The runners wait at the start on their own lane's ground line, the bottom of
// their band; a horse taller than its band reaches up into the lanes above.
TEST_F(RaceBoothTest, EntrantsStandOnTheirOwnLaneGroundAtTheStart)
{
    ToBetting();
    Steps(120);
    ASSERT_GE(track->entrantCount, 2);
    for (int i = 0; i < track->entrantCount; i++) {
        Horse* c = track->creatures[size_t(i)];
        ASSERT_TRUE(c->HasPhysics()) << i;
        EXPECT_NEAR(c->GetBottomY(), LaneGroundY(i, track->entrantCount), 0.25f) << "lane " << i;
    }
}
