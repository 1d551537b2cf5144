// The race track's own record in the save file, after its location record: the
// race counter, the bet level and its greeting, the tutorial, and the three
// bookies. The race in progress and the ticket are not kept: the next Enter sets
// up a new race with the bookie of the current level.
#include "races/RaceTrackSave.h"

#include "creatures/Horse.h"
#include "engine/ByteStream.h"
#include "races/RaceOdds.h"
#include "races/RaceTrack.h"
#include "world/SaveCheck.h"
#include "world/SaveRecords.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kLastTutorialStage = 9;
constexpr int kLastTearHint = 2;
} // namespace

void RaceTrack::Save()
{
    ByteStream::WriteInt(RaceStats.racesRun);
    ByteStream::WriteInt(betLevel);
    ByteStream::WriteInt(announcedBetLevel);
    ByteStream::WriteInt(tutorialStage);
    ByteStream::WriteBool(congratulated);
    ByteStream::WriteInt(tearHintState);
    ByteStream::WriteInt(ownWins);
    for (Horse* b : bookies) {
        ByteStream::WriteInt(b ? 1 : 0);
        if (b)
            WriteHorse(b);
    }
}

void RaceTrack::Load()
{
    FreeSavedEntrants();
    RaceStats.racesRun = ByteStream::ReadInt();
    betLevel = std::clamp(ByteStream::ReadInt(), 0, kBetLevels - 1);
    announcedBetLevel = ByteStream::ReadInt();
    tutorialStage = ByteStream::ReadInt();
    congratulated = ByteStream::ReadBool();
    tearHintState = ByteStream::ReadInt();
    ownWins = ByteStream::ReadInt();
    minBet = BetLevels[betLevel].minBet;
    maxBet = BetLevels[betLevel].maxBet;
    bookie = nullptr;
    for (Horse*& b : bookies) {
        if (b) {
            b->DestroyPhysics();
            delete b;
            b = nullptr;
        }
        if (ByteStream::ReadBool()) {
            b = new Horse;
            ReadHorse(b);
        }
    }
}

bool CheckRaceTrackRecord(SaveCursor& in, const SaveBounds& bounds)
{
    in.IntIn(0, kMaxDeedCount, "races run");
    in.IntIn(0, kBetLevels - 1, "bet level");
    in.IntIn(0, kBetLevels - 1, "greeted bet level");
    in.IntIn(0, kLastTutorialStage, "tutorial stage");
    in.Int();
    in.IntIn(0, kLastTearHint, "tear hint");
    in.IntIn(0, kMaxWins, "own wins");
    for (int i = 0; i < 3 && in.Ok(); i++)
        if (in.Flag("bookie"))
            CheckCreatureRecord(in, bounds);
    return in.Ok();
}
