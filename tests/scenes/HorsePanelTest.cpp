/*
 * Runs the creature panel inside a running game, sending mouse, key and text input frame by frame
 * and reading the result from the panel's buttons, the RecordBook and the achievements. A creature
 * holds only the index of its record, so names are checked through the book. ShowStats opens the
 * panel on a creature it does not own, which is why several tests delete that creature and expect
 * the panel to close. Two further groups check the age display and count the vertices drawn for a
 * helix. Settings, text input and the record book are global, so tests that change them must leave
 * nothing behind that upsets the next.
 */
#include "../engine/FontTestFont.h"
#include "../engine/RecordingGlFixture.h"
#include "RunningGame.h"

#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "scenes/HorsePanel.h"
#include "world/World.h"

namespace {

class HorsePanelTest : public RunningGame {
protected:
    // A creature of the player's with a record of its own.
    Horse* NewCreature(bool playerOwned)
    {
        // The caller owns the creature and must delete it, unless it hands it to a scene.
        Horse* h = new Horse;
        h->InitFromPopulation("horse", 2, -1);
        h->playerOwned = playerOwned;
        h->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
        RecordBook::SetName(h->recordIndex, "Horse");
        return h;
    }
    HorsePanel& panel() { return *game.horsePanel; }
    const std::string& RecordName(const Horse* h) { return RecordBook::Get(h->recordIndex)->name; }
    // The name's hot spot is at (14, 14), 8 high and as wide as the name.
    void ClickName() { Click(16, 17); }
};

TEST_F(HorsePanelTest, RenamingByTypedText)
{
    Horse* h = NewCreature(true);
    game.ShowStats(h);
    // The name button is only checked after a frame has run with the mouse elsewhere, once the
    // panel has had a chance to place it and measure the name.
    MouseFrame(200, 100, kUp);
    const Button* name = panel().FindButton(HorsePanel::kNameButton);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->visible);
    EXPECT_GT(name->w, 0);

    ClickName();
    ASSERT_TRUE(IsTextInputActive());
    EXPECT_EQ(GetTextInput(), ""); // "Horse" starts an empty box
    // The typed text is set directly in place of key events; the next frame copies it into the
    // record. The achievement has to wait until the entry ends, not merely until the name differs.
    Input::textEntry = "High Achiever";
    MouseFrame(200, 100, kUp);
    EXPECT_EQ(RecordName(h), "High Achiever"); // the name follows the typing
    EXPECT_FALSE(panel().FindButton(HorsePanel::kNameButton)->visible);
    EXPECT_FALSE(gAchievementUnlocked[AchievementIndex("name")]);

    // The press lies outside the name and is used up by ending the entry, so the panel must still
    // be open after the release.
    MouseFrame(200, 100, kPress); // a press ends the entry
    EXPECT_FALSE(IsTextInputActive());
    MouseFrame(200, 100, kRelease);
    EXPECT_EQ(RecordName(h), "High Achiever");
    EXPECT_TRUE(gAchievementUnlocked[AchievementIndex("name")]);
    EXPECT_TRUE(panel().IsOpen());

    // Renaming again starts from the current name.
    ClickName();
    EXPECT_EQ(GetTextInput(), "High Achiever");
    // Text input is global, so it is ended here before the creature goes and the next test begins.
    StopTextInput();
    delete h;
}

TEST_F(HorsePanelTest, OnlyThePlayersCreaturesAreRenamed)
{
    Horse* h = NewCreature(false);
    game.ShowStats(h);
    MouseFrame(200, 100, kUp);
    EXPECT_FALSE(panel().FindButton(HorsePanel::kNameButton)->visible);
    // The click lands where the name button would be, so a hidden button must also ignore clicks.
    ClickName();
    EXPECT_FALSE(IsTextInputActive());
    EXPECT_EQ(RecordName(h), "Horse");
    delete h;
}

TEST_F(HorsePanelTest, ClosesByKeysAndTheCloseButton)
{
    Horse* h = NewCreature(true);
    // The panel reacts to the release of a key, and 8 is the ASCII code for backspace. It is
    // opened anew for each key, so each has to close it by itself.
    for (int key : {int(' '), 8, int('i')}) {
        game.ShowStats(h);
        Input::keyReleased[key] = true;
        MouseFrame(0, 0, kUp);
        EXPECT_FALSE(panel().IsOpen()) << key;
    }
    game.ShowStats(h);
    const Button* close = panel().FindButton(HorsePanel::kCloseButton);
    ASSERT_NE(close, nullptr);
    Click(close->x + 2, close->y + 2);
    EXPECT_FALSE(panel().IsOpen());
    delete h;
}

TEST_F(HorsePanelTest, ClosesWhenItsCreatureIsDeleted)
{
    // Deleted directly, and with the scene that holds it.
    Horse* h = NewCreature(true);
    // The panel is left showing this creature when it is deleted, so the creature's end must reach
    // the panel. The frame that follows would read freed memory if the panel kept its pointer.
    game.ShowStats(h);
    MouseFrame(0, 0, kUp);
    delete h;
    EXPECT_FALSE(panel().IsOpen());
    MouseFrame(0, 0, kUp); // nothing left to read

    Location* scene = new Location;
    scene->creatures.push_back(NewCreature(true));
    game.ShowStats(scene->creatures[0]);
    delete scene;
    EXPECT_FALSE(panel().IsOpen());

    // A creature other than the one shown leaves it open.
    Horse* shown = NewCreature(true);
    game.ShowStats(shown);
    delete NewCreature(true);
    EXPECT_TRUE(panel().IsOpen());
    // A new game deletes the old World and everything in it.
    game.StartWorld(-1);
    EXPECT_FALSE(panel().IsOpen());
    // This creature was never put into the World, so StartWorld closed the panel without deleting
    // it and the test still has to.
    delete shown;
}

TEST_F(HorsePanelTest, DemonstrationRecordsOnlyTouchRecordsThatExist)
{
    Settings::test = "Deets";
    // Emptying the book makes the next record number 0, the only one there is. The demonstration
    // can then set values on it, but must not link it to parents or a child that are missing.
    RecordBook::Clear();
    Horse* h = NewCreature(true); // record 0: records 3, 4 and 17 do not exist
    game.ShowStats(h);
    MouseFrame(0, 0, kUp);
    const HorseRecord* r = RecordBook::Get(h->recordIndex);
    EXPECT_EQ(r->sumoWins, 2);
    EXPECT_EQ(r->parentA, -1);
    EXPECT_TRUE(r->children.empty());
    EXPECT_EQ(RecordBook::Count(), 1);

    // Filling up to 18 records makes 17 the last valid index, so all three links can now be made.
    while (RecordBook::Count() < 18)
        RecordBook::Add(false, 1, 1, -1, -1);
    RecordBook::Get(h->recordIndex)->sumoWins = 0;
    MouseFrame(0, 0, kUp);
    // The record is looked up again because the book has grown since the first pointer was taken.
    r = RecordBook::Get(h->recordIndex);
    EXPECT_EQ(r->parentA, 3);
    EXPECT_EQ(r->parentB, 4);
    ASSERT_EQ(r->children.size(), 1u);
    EXPECT_EQ(r->children[0], 17);
    EXPECT_FALSE(RecordBook::Get(17)->name.empty());
    EXPECT_TRUE(h->IsSmart());
    Settings::test.clear();
    delete h;
}

TEST(HorsePanelAge, DeadFoalOldOrANumber)
{
    Horse h;
    struct Case { int state, age, lifespan, icon; };
    // Death is decided first: a dead creature of age 0 gets 6 and not the foal's 0. Among the
    // living, age 0 gives 0, an age equal to or above the lifespan gives 1, and anything between
    // gives -1, so the number is shown. Being asleep makes no difference.
    const Case cases[] = {{kHorseDead, 5, 20, 6}, {kHorseDead, 0, 20, 6}, {kHorseNormal, 0, 20, 0},
                          {kHorseNormal, 20, 20, 1}, {kHorseNormal, 25, 20, 1}, {kHorseNormal, 7, 20, -1},
                          {kHorseAsleep, 12, 20, -1}};
    for (const Case& c : cases) {
        h.state = c.state;
        h.age = c.age;
        h.lifespan = c.lifespan;
        EXPECT_EQ(AgeStatusIcon(h), c.icon) << c.state << " " << c.age;
    }
    // Without a font the position depends only on the number of digits, 6 for each: 46 for one, 52
    // for two, whatever the digits are.
    EXPECT_EQ(LifespanTextX(nullptr, 9), 46.0f);
    EXPECT_EQ(LifespanTextX(nullptr, 10), 52.0f);
    EXPECT_EQ(LifespanTextX(nullptr, 19), 52.0f);
    // With the font, "/lifespan" follows the digits with no gap.
    auto font = MakeTestFont();
    // The 1 is made narrower than the other digits, so real widths must be added up: 12 takes 3 +
    // 5 = 8 and not twice some fixed width.
    for (int d = '0'; d <= '9'; ++d)
        font->glyphs[d].advance = d == '1' ? 3 : 5;
    EXPECT_EQ(LifespanTextX(font.get(), 3), 39.0f + 5);
    EXPECT_EQ(LifespanTextX(font.get(), 1), 39.0f + 3);
    EXPECT_EQ(LifespanTextX(font.get(), 12), 39.0f + 8);
}

class HelixDrawing : public RecordingGlTest {};

TEST_F(HelixDrawing, OneRungPerLocusAndEachStrandSegmentOnce)
{
    Genome g = {};
    for (int c : {0, 7, 19}) {
        // The loci of a chromosome end at the first -1, or at 16 when the row is full.
        int n = 0;
        while (n < 16 && chromoMap[c][n] != -1)
            n++;
        // The count must be the same at both times, so turning the helix neither drops nor doubles
        // a segment. With 5 loci, for example, that is 16 strand quads and 10 half rungs: 26
        // quads, or 156 vertices.
        for (int t : {0, 400}) {
            DrawHelix(&g, c, t);
            FlushBatch();
            size_t vertices = 0;
            for (const RecordedDraw& d : gl->draws)
                vertices += size_t(d.count);
            gl->draws.clear();
            // 2n - 2 segments per strand and two half rungs per locus, six vertices a quad.
            EXPECT_EQ(vertices, size_t(6 * (2 * (2 * n - 2) + 2 * n))) << c << " " << t;
        }
    }
    DrawHelix(&g, 20, 0);
    DrawHelix(&g, -1, 0);
    // Drawing is batched, so without this flush the list would be empty even if the two indexes
    // outside the chromosomes had drawn something.
    FlushBatch();
    EXPECT_TRUE(gl->draws.empty());
}

} // namespace
