/*
 * Builds a world and a populated club for each test, then checks the jockeys' identity and
 * footing, the lines they speak and the list the world takes from them for races. Touches go
 * through the club's grab handler and the text is read back from its speech bubble, so a test font
 * has to be in place before the club is made. The position in the cycle of lines is the global
 * JockeyClubTalk, which outlives a club and is therefore zeroed before and after each test.
 */
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "places/JockeyClub.h"

#include <memory>
#include <set>
#include <string>

namespace {

class JockeyClubTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        JockeyClubTalk = 0;
        club = std::make_unique<JockeyClub>();
        club->Populate();
    }
    void TearDown() override
    {
        // The club goes first, while the test font and the world it was built with still exist.
        club.reset();
        Font::habitNarrowBold = savedFont;
        JockeyClubTalk = 0;
        WorldTest::TearDown();
    }
    // Ends any speech still running and empties the bubble before the grab, so the text returned
    // comes from this touch alone. The bubble's wrapped lines are joined with blanks, which makes
    // the result independent of where the font breaks them. An empty string means nothing was
    // said.
    std::string Touch(int index)
    {
        club->speechTimeLeft = 0;
        club->bubble.lines.clear();
        club->OnCreatureGrabbed(index);
        std::string all;
        for (const std::string& l : club->bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        return all;
    }

    std::unique_ptr<JockeyClub> club;
    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};

TEST_F(JockeyClubTest, FiveNamedJockeysLiveThere)
{
    ASSERT_EQ(club->creatures.size(), 5u);
    const std::set<std::string> names(JockeyNames, JockeyNames + kJockeyNameCount);
    float x = 3;
    for (Horse* j : club->creatures) {
        EXPECT_TRUE(j->IsSmart());
        EXPECT_TRUE(j->isNpc);
        EXPECT_FALSE(j->playerOwned);
        EXPECT_EQ(names.count(CreatureName(j)), 1u) << CreatureName(j);
        const HorseRecord* r = RecordBook::Get(j->recordIndex);
        EXPECT_EQ(r->brandStable, 7);
        // The expected places are 3, 5, 7, 9 and 11, each with 3 units of play, so the last jockey
        // may stand anywhere from 8 to 14.
        EXPECT_NEAR(j->GetTorsoBase().x, x, 3.0f);
        x += 2;
    }
    EXPECT_TRUE(club->keepsPlayerCreatures);
    EXPECT_EQ(club->title, "The Jockey Club");
    EXPECT_EQ(club->shortName, "Club");
}

TEST_F(JockeyClubTest, TheJockeysStandOnTheDrawnFloor)
{
    ASSERT_TRUE(club->Enter());
    for (int frame = 0; frame < 240; ++frame)
        club->Update();
    for (Horse* j : club->creatures) {
        const float feet = j->GetBottomY();
        // y grows downwards: feet above the floor would give a smaller value than kClubFloorTop.
        EXPECT_GE(feet, kClubFloorTop) << CreatureName(j) << "'s feet above the floor";
        EXPECT_LE(feet, kClubFloorTop + 1) << CreatureName(j) << " stands far down the floor";
    }
}

TEST_F(JockeyClubTest, LinesCycleWhicheverJockeyIsTouched)
{
    ASSERT_TRUE(club->creatures[0]->IsSmart());
    const char* const lines[] = {"You're not supposed to be here", "This place isn't built yet", "Be gone! Vamoose!",
                                 "You're not supposed to be here"};
    // Four different jockeys are touched and the text still advances by one each time, so the
    // count belongs to the club and not to a jockey. The fourth touch wraps round to the first
    // line.
    const int touched[] = {0, 3, 1, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Touch(touched[i]), lines[i]) << i;
}

TEST_F(JockeyClubTest, ThePlayersOwnCreatureSaysNothing)
{
    Horse* mine = new Horse;
    mine->InitFromPopulation("fest horse", 3, -1);
    mine->playerOwned = true;
    // Lands at index 5, behind the five jockeys.
    club->creatures.push_back(mine);
    EXPECT_EQ(Touch(5), "");
    // The silent touch must not use up a line, or the jockey touched next would begin with the
    // second one.
    EXPECT_EQ(JockeyClubTalk, 0);
    EXPECT_EQ(Touch(2), "You're not supposed to be here");
}

TEST_F(JockeyClubTest, TheWorldListsTheClubsJockeysForRaces)
{
    // A reference to the world's own pointer, so the assignment below changes the slot itself. The
    // old place is deleted before its pointer is overwritten, and release() keeps the fixture from
    // deleting a club that the world now points to.
    Location*& slot = world->locations[kPlaceJockeyClub];
    delete slot;
    slot = club.release();
    slot->locationId = kPlaceJockeyClub;
    const std::vector<Horse*> jockeys = world->JockeyClubHorses();
    ASSERT_EQ(jockeys.size(), 5u);
    // The world must hand out the club's own horses, the same pointers in the same order, not
    // copies.
    EXPECT_EQ(jockeys, slot->creatures);
}

} // namespace
