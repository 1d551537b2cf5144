// The developer log only reports: a creature's name in a log line must not deal a
// name to an unnamed record, or a game logged would name its horses otherwise
// than the same game played without the log.
#include "SidePlaceFixture.h"

#include "creatures/NameList.h"
#include "places/JockeyClub.h"
#include "tests/support/DeveloperLog.h"

#include <string>
#include <vector>

namespace {

struct BookState {
    std::vector<std::string> names; // "" for a record still unnamed
    int cursor = 0;
    bool operator==(const BookState& o) const { return names == o.names && cursor == o.cursor; }
};

BookState Book()
{
    BookState state;
    for (const HorseRecord& r : RecordBook::records)
        state.names.push_back(r.unnamed ? "" : "named " + r.name);
    state.cursor = NameList::Cursor();
    return state;
}

class DeveloperLogTest : public SidePlaceTest {
protected:
    // One frame of a bare place (its Update does nothing): the hand and the physics.
    static void Frame(Location& place, b2Vec2 at)
    {
        Input::mouseX = at.x;
        Input::mouseY = at.y;
        place.UpdateCommon();
        ClearInputEdges();
        Input::leftPressed = Input::leftReleased = 0;
    }
    // A new game on the same seed; the hand lifts an unnamed creature, puts it
    // down and clicks on it, then a jockey club member is touched.
    BookState Play()
    {
        SetRandomSeed(77);
        Build();
        SetRandomSeed(2026);
        Location yard;
        yard.BuildPhysics(8.0f, false);
        AddCreature(yard, "horse", 4, 9, true);
        Horse* h = AddCreature(yard, "horse", 10, 9, true);
        // Past the wake-up step, which names every creature of a place.
        yard.frameCounter = 100;
        for (int i = 0; i < 30; ++i)
            Frame(yard, b2Vec2(300, 20));
        EXPECT_TRUE(RecordBook::Get(h->recordIndex)->unnamed);
        JockeyClub club;
        club.Populate();
        AddCreature(club, "horse", 12, 9, false);
        before = Book();
        const b2Vec2 grip = ScreenPoint(yard, h->limbs[0].body->GetWorldCenter());
        Frame(yard, grip); // over it first: the hand may take it
        Input::leftDown = Input::leftPressed = 1;
        Frame(yard, grip);
        for (int i = 1; i <= 10; ++i)
            Frame(yard, grip - b2Vec2(0, float(i)));
        EXPECT_EQ(yard.heldCreature, 1);
        Input::leftDown = 0;
        Input::leftReleased = 1;
        Frame(yard, grip - b2Vec2(0, 10));
        for (int i = 0; i < 120; ++i)
            Frame(yard, b2Vec2(300, 20));
        const b2Vec2 again = ScreenPoint(yard, h->limbs[0].body->GetWorldCenter());
        Input::leftDown = Input::leftPressed = 1;
        Frame(yard, again);
        Input::leftDown = 0;
        Input::leftReleased = 1;
        Frame(yard, again);
        EXPECT_EQ(yard.selectedCreature, 1);

        club.OnCreatureGrabbed(int(club.creatures.size()) - 1);
        return Book();
    }

    BookState before; // at the start of the steps
};

TEST_F(DeveloperLogTest, TheSameStepsLeaveTheSameRecordBookWithTheLogOnOrOff)
{
    DeveloperLogSwitch quiet(false);
    const BookState off = Play();
    EXPECT_EQ(quiet.Finish(), "");
    // Nothing here shows a name: a log line's arguments, evaluated with the log
    // off too, must not have dealt one.
    EXPECT_TRUE(off == before) << "names dealt with the log off";
    DeveloperLogSwitch log(true);
    const BookState on = Play();
    const std::string logged = log.Finish();
    EXPECT_TRUE(on == before) << "names dealt with the log on";
    for (const char* line : {"hand: press on creature 1", "hand: lifts creature 1", "hand: drops creature 1",
                             "hand: click selects creature 1", "jockey club: "})
        EXPECT_NE(logged.find(line), std::string::npos) << "the steps did not log \"" << line << "\"";
    EXPECT_EQ(on.cursor, off.cursor) << "names dealt";
    EXPECT_TRUE(on == off);
    ASSERT_EQ(on.names.size(), off.names.size());
    for (size_t i = 0; i < on.names.size(); ++i)
        EXPECT_EQ(on.names[i], off.names[i]) << "record " << i;
}

} // namespace
