// The race track's own save record: written, read back and written again byte
// for byte, and walked by the save check to its end.
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "races/RaceTrack.h"
#include "races/RaceTrackSave.h"
#include "world/SaveCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// ByteStream is one shared buffer: it is reset before saving, and the bytes are copied out because
// the next save reuses it.
std::vector<uint8_t> SavedRecord(RaceTrack& track)
{
    ByteStream::Reset(-1);
    track.Save();
    return std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

class RaceTrackSaveTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // RaceStats is global and constructing a RaceTrack already changes racesRun, so the old
        // value is kept for TearDown.
        savedRaces = RaceStats.racesRun;
    }
    void TearDown() override
    {
        RaceStats.racesRun = savedRaces;
        WorldTest::TearDown();
    }
    int savedRaces = 0;
};

TEST_F(RaceTrackSaveTest, RecordRoundTripsByteExact)
{
    RaceTrack track;
    track.Populate();
    // Deleted before it is cleared, so that the emptied slot leaks nothing.
    delete track.bookies[1];
    track.bookies[1] = nullptr; // a slot still empty
    RaceStats.racesRun = 57;
    track.betLevel = 2;
    track.announcedBetLevel = 2;
    track.tutorialStage = 7;
    track.congratulated = true;
    track.tearHintState = 1;
    track.ownWins = 3;
    const std::vector<uint8_t> first = SavedRecord(track);

    // Neither this zero nor the constructor's starting value is 57, so the 57 below can only come
    // from the record.
    RaceStats.racesRun = 0;
    RaceTrack loaded;
    ByteStream::LoadBytes(first.data(), int(first.size()));
    loaded.Load();
    EXPECT_EQ(RaceStats.racesRun, 57);
    EXPECT_EQ(loaded.betLevel, 2);
    EXPECT_EQ(loaded.minBet, 25) << "the limits follow the saved level";
    EXPECT_EQ(loaded.maxBet, 500);
    EXPECT_EQ(loaded.tutorialStage, 7);
    EXPECT_TRUE(loaded.congratulated);
    EXPECT_EQ(loaded.ownWins, 3);
    ASSERT_NE(loaded.bookies[0], nullptr);
    EXPECT_EQ(loaded.bookies[1], nullptr);
    ASSERT_NE(loaded.bookies[2], nullptr);
    EXPECT_EQ(loaded.bookie, nullptr) << "the booth's bookie is chosen at the next Enter";
    // Saving again also covers fields not checked one by one, such as announcedBetLevel and
    // tearHintState.
    EXPECT_EQ(SavedRecord(loaded), first);

    SaveCursor in(first.data(), int(first.size()));
    EXPECT_TRUE(CheckRaceTrackRecord(in, SaveBounds{kCurrentSaveVersion, 1000000}));
    // Nothing left over means that the check and Save agree on the record's length.
    EXPECT_EQ(in.Left(), 0);
}

TEST_F(RaceTrackSaveTest, CheckRefusesABetLevelOutsideTheTable)
{
    RaceTrack track;
    track.betLevel = 3;
    std::vector<uint8_t> bytes = SavedRecord(track);
    // The first int32 fills bytes 0 to 3, and the low byte comes first, so this turns the saved 3
    // into 4.
    bytes[4] = 4; // the bet level, second int32
    SaveCursor in(bytes.data(), int(bytes.size()));
    EXPECT_FALSE(CheckRaceTrackRecord(in, SaveBounds{}));
}

TEST_F(RaceTrackSaveTest, NewTrackStartsTheCounterAtThreeWithoutTheTutorial)
{
    // The constructor reads this setting, so it is set before each track is made; racesRun is
    // checked before the second track overwrites it.
    Settings::tut = false;
    RaceTrack quick;
    EXPECT_EQ(RaceStats.racesRun, 3);
    EXPECT_EQ(quick.tutorialStage, 9);
    Settings::tut = true;
    RaceTrack taught;
    EXPECT_EQ(RaceStats.racesRun, 0);
    EXPECT_EQ(taught.tutorialStage, 0);
}

} // namespace
