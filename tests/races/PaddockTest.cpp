/*
 * Exercises the paddock's fees, champion ring, prizes, dung job and save record. Two table tests
 * call the rule functions directly; the others work on a Paddock built by the fixture, where a
 * test adds horses, sets the paddock's state, triggers a drop, a settlement, an Enter or a Load,
 * and then compares money, entry zones, speech or bytes. Money lives in the shared world, while
 * the font pointer, the byte stream and the save version are globals, so a test that changes one
 * has to leave it fit for the next.
 */
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "races/Paddock.h"
#include "races/PaddockSaveCheck.h"
#include "scenes/Item.h"
#include "world/SaveLayout.h"
#include "world/Trailer.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// One call of NextChampionPrize: the facts and the two values going in, then the prize and the
// same two values as they must come out.
struct LadderCase {
    const char* what;
    ChampionPrizeFacts facts;
    bool ramGiven;
    int ladderNext;
    int prize;
    bool ramAfter;
    int ladderAfter;
};

// Pins the order of prizes: lasso 0, shovel 1, then gun 2 and fences 3 if the zoologist is on the
// second goal, then the RAM stick 15 once. After those the ladder gives 5, 11, 7, 10, 6 and 12,
// and from position 6 on it stays at 14. Only a ladder prize moves the position; the RAM stick at
// position 2 leaves it at 2.
TEST(PaddockRules, ChampionPrizeLadder)
{
    // Each set of facts below copies an earlier one and adds to it, so a change here reaches
    // nearly all the cases.
    ChampionPrizeFacts tools;
    tools.lassoInfinite = tools.shovelInfinite = true;
    ChampionPrizeFacts zooTools = tools;
    zooTools.zoologistOnSecondGoal = true;
    ChampionPrizeFacts allTools = zooTools;
    allTools.gunInfinite = allTools.fencesInfinite = true;
    ChampionPrizeFacts simRun = allTools;
    simRun.biohackerSimRun = true;
    ChampionPrizeFacts noZooSim = tools;
    noZooSim.biohackerSimRun = true;
    const LadderCase cases[] = {
        {"lasso first", ChampionPrizeFacts(), false, 0, 0, false, 0},
        {"then the shovel", [] { ChampionPrizeFacts f; f.lassoInfinite = true; return f; }(), false, 0, 1, false, 0},
        {"gun only on the zoologist's second goal", zooTools, false, 0, 2, false, 0},
        {"fences after the gun", [&] { auto f = zooTools; f.gunInfinite = true; return f; }(), false, 0, 3, false, 0},
        {"gun and fences skipped before that goal", tools, false, 0, 5, false, 1},
        {"RAM stick once the simulator ran", simRun, false, 0, 15, true, 0},
        {"RAM stick also without the zoologist", noZooSim, false, 2, 15, true, 2},
        {"RAM stick only once", simRun, true, 0, 5, true, 1},
        {"ladder second", allTools, false, 1, 11, false, 2},
        {"ladder third", allTools, false, 2, 7, false, 3},
        {"ladder fourth", allTools, false, 3, 10, false, 4},
        {"ladder fifth", allTools, false, 4, 6, false, 5},
        {"ladder last", allTools, false, 5, 12, false, 6},
        {"wearables after the ladder", simRun, true, 6, 14, true, 6},
        {"a damaged ladder position gives wearables", allTools, false, 99, 14, false, 99},
    };
    for (const LadderCase& c : cases) {
        // Copies, because the call changes both through its arguments and the table is const.
        bool ram = c.ramGiven;
        int32_t next = c.ladderNext;
        EXPECT_EQ(NextChampionPrize(c.facts, ram, next), c.prize) << c.what;
        EXPECT_EQ(ram, c.ramAfter) << c.what;
        EXPECT_EQ(next, c.ladderAfter) << c.what;
    }
}

// lastRaces is the race count at the previous dung job and racesRun the count now; their
// difference decides whether heaps are added, kept or reset.
struct DungCase {
    const char* what;
    int count, jobs, lastRaces, racesRun;
    int countAfter;
};

TEST(PaddockRules, DungJobHeaps)
{
    // The limits are tested from both sides: 10 - 9 = 1 race since the last job turns 4 heaps into
    // 5, while 10 - 8 = 2 keeps 5. At 20 - 10 = 10 races 6 heaps stay, and at 21 - 10 = 11 they
    // drop to 3.
    const DungCase cases[] = {
        {"the first jobs keep three", 3, 0, 0, 0, 3},
        {"four jobs are not enough to grow", 3, 4, 10, 10, 3},
        {"after five jobs a job with no race since adds a heap", 3, 5, 10, 10, 4},
        {"one race since still adds", 4, 6, 9, 10, 5},
        {"two races since keep the count", 5, 6, 8, 10, 5},
        {"ten races since keep it too", 6, 7, 10, 20, 6},
        {"more than ten races since reset to three", 6, 7, 10, 21, 3},
    };
    for (const DungCase& c : cases) {
        int last = c.lastRaces;
        EXPECT_EQ(NextDungCount(c.count, c.jobs, last, c.racesRun), c.countAfter) << c.what;
        // The stored count moves up to the present one even when the heaps stay the same, so the
        // next job measures from this one.
        EXPECT_EQ(last, c.racesRun) << c.what;
    }
}

// Gives each test a built world, 1000 in money and a populated paddock of its own, which is not
// the one in the world's list of places. The helpers below add horses, open the paddock and read
// back what happened.
class PaddockTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        world->money = 1000;
        font = MakeTestFont();
        // The font is a global pointer, so the previous one is kept for TearDown to put back.
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        paddock = std::make_unique<Paddock>();
        paddock->Populate();
        PaddockHintToggle = 0;
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early, and then there may be no paddock yet. Its
        // physics and the paddock itself go before the base class takes the world down.
        if (paddock)
            paddock->DestroyPhysics();
        paddock.reset();
        // Has to happen before the fixture's own font is destroyed, or the global would point to
        // freed memory.
        Font::habitNarrowBold = savedFont;
        WorldTest::TearDown();
    }

    // A fit horse of the player's, in the paddock's scene.
    Horse* AddHorse(int wins = 0)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        // The record holds the wins that the champion ring asks for, so it must exist before they
        // can be set.
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        RecordBook::Get(h->recordIndex)->wins = wins;
        h->playerOwned = true;
        h->hungry = h->tired = false;
        h->restPoint = b2Vec2(15, 9);
        paddock->creatures.push_back(h);
        // entryZones runs parallel to creatures, with -1 for a horse that is not entered. resize
        // fills only the new slot and keeps the entries already made.
        paddock->entryZones.resize(paddock->creatures.size(), -1);
        return h;
    }
    // The paddock open for entries with a champion race on offer.
    void Open(bool championReady)
    {
        paddock->state = kPaddockOpen;
        paddock->championRingOpen = championReady;
        paddock->championRaceReady = championReady;
        // Unlike AddHorse this wipes every zone, without paying any fee back, so call it before
        // the first drop.
        paddock->entryZones.assign(paddock->creatures.size(), -1);
    }
    // True does not mean that the horse was entered: a drop at the closed champion ring also
    // returns true. Zone tells where the horse stands.
    bool Drop(Horse* h, int spot) { return paddock->OnCreatureDropped(paddock->IndexOfCreature(h), spot); }
    int Zone(Horse* h) { return paddock->entryZones[size_t(paddock->IndexOfCreature(h))]; }
    // Returns everything said since the last call and empties it, so old lines cannot satisfy a
    // later check. Bubble lines are joined by spaces, which lets a search find a phrase that was
    // wrapped; bubble lines "a" and "b" with "c" queued give "a b | c".
    std::string Said()
    {
        std::string all;
        for (const std::string& l : paddock->bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        for (const std::string& l : paddock->speechQueue)
            all += " | " + l;
        paddock->bubble.lines.clear();
        paddock->speechQueue.clear();
        paddock->speechTimeLeft = 0;
        return all;
    }
    int Trophies(int type)
    {
        int n = 0;
        for (MapActor* a : paddock->items) {
            // The cast gives null for an actor that is no Item, and such an actor adds 0.
            const Item* item = dynamic_cast<Item*>(a);
            n += item && item->Type() == type;
        }
        return n;
    }

    std::unique_ptr<Paddock> paddock;
    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};

// A horse caught with the lasso comes without a record and is called "Horse";
// its first entry tells the player to watch it race and to give it a name. A
// named horse gets no such nudge.
TEST_F(PaddockTest, TheFirstEntryOfACaughtHorseAsksForANewName)
{
    struct Case {
        const char* name; // nullptr: caught wild, without a record
        bool askedToRename;
    } cases[] = {{nullptr, true}, {"Roronix Ember", false}};
    for (const Case& c : cases) {
        // The first entry sets this flag, and with it set the second case would not hear the hint.
        paddock->entryHintGiven = false;
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        if (c.name) {
            h->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
            SetCreatureName(h, c.name);
        }
        Trailer::instance->AddHorse(h);
        // Taken off the trailer's list again at once, so that the horse does not stand in two
        // lists when it joins the paddock.
        Trailer::instance->creatures.pop_back();
        h->hungry = h->tired = false;
        paddock->creatures.push_back(h);
        Open(false);
        EXPECT_STREQ(CreatureName(h), c.name ? c.name : "Horse");
        ASSERT_TRUE(Drop(h, Paddock::kSpotCorral));
        const std::string said = Said();
        const std::string name = CreatureDisplayName(h);
        EXPECT_NE(said.find("Now go to the track to watch " + name + " race"), std::string::npos) << said;
        // Comparing the search result with the flag covers both cases: the line must be there for
        // the caught horse and missing for the named one.
        EXPECT_EQ(said.find("Hay, why not give " + name + " a new name") != std::string::npos, c.askedToRename)
            << said;
    }
}

TEST_F(PaddockTest, CorralAndChampionRingFees)
{
    Open(true);
    Horse* a = AddHorse(2);
    // Two wins as well, so that the ring can refuse this horse only because it is taken.
    Horse* b = AddHorse(2);
    ASSERT_TRUE(Drop(a, Paddock::kSpotCorral));
    EXPECT_EQ(world->money, 975);
    EXPECT_EQ(Zone(a), Paddock::kSpotCorral);
    EXPECT_TRUE(paddock->entryHintGiven);
    EXPECT_NE(Said().find("Now go to the track to watch"), std::string::npos);

    // Dropped again in the corral: nothing changes.
    ASSERT_TRUE(Drop(a, Paddock::kSpotCorral));
    EXPECT_EQ(world->money, 975);

    // Corral to ring: pays 250 and gets its 25 back; back again the other way.
    ASSERT_TRUE(Drop(a, Paddock::kSpotChampion));
    // From 975: less 250 for the ring, plus the 25 of the corral, makes 750.
    EXPECT_EQ(world->money, 1000 - 250);
    EXPECT_EQ(Zone(a), Paddock::kSpotChampion);
    EXPECT_TRUE(paddock->championEntryTaken);
    ASSERT_TRUE(Drop(a, Paddock::kSpotCorral));
    // The same exchange backwards: 750 + 250 - 25.
    EXPECT_EQ(world->money, 975);
    EXPECT_FALSE(paddock->championEntryTaken);
    EXPECT_NE(Said().find("Good luck!"), std::string::npos);

    // Only one champion entry.
    ASSERT_TRUE(Drop(a, Paddock::kSpotChampion));
    EXPECT_FALSE(Drop(b, Paddock::kSpotChampion));
    EXPECT_NE(Said().find("Only one Champion entry at a time please"), std::string::npos);
    EXPECT_EQ(Zone(b), -1);

    // Dropped anywhere else: the fee comes back.
    ASSERT_TRUE(Drop(a, 2));
    EXPECT_EQ(world->money, 1000);
    EXPECT_EQ(Zone(a), -1);
    EXPECT_FALSE(paddock->championEntryTaken);
}

// Each case keeps the lower-ranked reasons set too, so the line heard shows which check comes
// first. The open ring, the two wins and the money rule out other refusals.
TEST_F(PaddockTest, RefusalsComeInOrder)
{
    Open(true);
    Horse* h = AddHorse(2);
    struct Case {
        const char* what;
        bool champion, old, hungry, tired;
        const char* line;
    } cases[] = {
        {"a champion before anything", true, true, true, true, "is already a Champion horse!"},
        {"an old horse before hunger", false, true, true, true, "That horse is too old to race"},
        {"hunger before tiredness", false, false, true, true, "Your horse is hungry! Feed it first"},
        {"a tired horse", false, false, false, true, "Go home and rest your horse first"},
    };
    for (const Case& c : cases) {
        RecordBook::Get(h->recordIndex)->champion = c.champion;
        // An age equal to the lifespan already counts as too old.
        h->age = c.old ? h->lifespan : 3;
        h->hungry = c.hungry;
        h->tired = c.tired;
        // Both spots must refuse with the same line, and without taking a fee.
        for (int spot : {Paddock::kSpotCorral, Paddock::kSpotChampion}) {
            EXPECT_FALSE(Drop(h, spot)) << c.what;
            EXPECT_NE(Said().find(c.line), std::string::npos) << c.what;
        }
        EXPECT_EQ(world->money, 1000) << c.what;
    }
}

TEST_F(PaddockTest, ChampionRingRules)
{
    Horse* h = AddHorse(1);
    Open(false);
    EXPECT_TRUE(Drop(h, Paddock::kSpotChampion));
    EXPECT_NE(Said().find("The corral is inside the fence please"), std::string::npos);
    // The drop was accepted as a move, but no entry was made.
    EXPECT_EQ(Zone(h), -1);

    // Open but no race: a corral entry is refunded.
    ASSERT_TRUE(Drop(h, Paddock::kSpotCorral));
    // Only the ring opens here; championRaceReady is still false from Open(false). The corral
    // entry cost 25, and 975 + 25 brings the money back to 1000.
    paddock->championRingOpen = true;
    EXPECT_TRUE(Drop(h, Paddock::kSpotChampion));
    EXPECT_EQ(world->money, 1000);
    EXPECT_NE(Said().find("Try again later"), std::string::npos);

    // A horse with one win is refused.
    paddock->championRaceReady = true;
    EXPECT_FALSE(Drop(h, Paddock::kSpotChampion));
    EXPECT_NE(Said().find("Your horse needs to win 2 races"), std::string::npos);

    // Without the money.
    RecordBook::Get(h->recordIndex)->wins = 2;
    // With two wins the horse passes the earlier check, so the fee of 250 is now what stops it,
    // and the 100 must stay whole.
    world->money = 100;
    EXPECT_FALSE(Drop(h, Paddock::kSpotChampion));
    EXPECT_NE(Said().find("Not enough money"), std::string::npos);
    EXPECT_EQ(world->money, 100);
}

// The first greeting with a horse beside the Horse Master: the corral hint
// goes to anyone who can pay the fee, not only to those with $50.
TEST_F(PaddockTest, FirstGreetingShowsTheCorralToWhoeverCanPay)
{
    struct Case {
        int money;
        bool shownTheCorral;
    };
    // 24 and 25 lie on either side of the corral fee; 49 and 50 must make no difference.
    const Case cases[] = {{0, false}, {24, false}, {25, true}, {49, true}, {50, true}, {1000, true}};
    for (const Case& c : cases) {
        Open(false);
        paddock->entryHintGiven = false;
        // The horse added in the first pass stays for the later ones, so it is added just once.
        if (paddock->creatures.size() < 2)
            AddHorse();
        world->money = c.money;
        // Set just short of the greeting, so that a single Update brings it on.
        paddock->stateFrames = 59;
        paddock->Update();
        const std::string said = Said();
        EXPECT_NE(said.find("Fine horse you got there"), std::string::npos) << c.money << ": " << said;
        EXPECT_EQ(said.find("drag your horse to this here corral") != std::string::npos, c.shownTheCorral)
            << c.money << ": " << said;
        EXPECT_EQ(said.find("You'll need $25 to enter a horse to race") != std::string::npos, !c.shownTheCorral)
            << c.money << ": " << said;
    }
}

TEST_F(PaddockTest, LeavingGivesBackOnlyThisVisitsFees)
{
    Open(false);
    Horse* a = AddHorse();
    Horse* b = AddHorse();
    ASSERT_TRUE(Drop(a, Paddock::kSpotCorral));
    ASSERT_TRUE(Drop(b, Paddock::kSpotCorral));
    // Two corral fees of 25 are out.
    EXPECT_EQ(world->money, 950);
    world->GainMoney(300, true); // a briefcase opened here stays the player's
    paddock->Leave();
    // 950 + 300 + 50. Putting back the money held on arrival instead would give 1000 and lose the
    // 300.
    EXPECT_EQ(world->money, 1300);
    EXPECT_EQ(Zone(a), -1);
    EXPECT_EQ(paddock->state, kPaddockFresh);
}

TEST_F(PaddockTest, SettlingRefundsRewardsAndTiresOnce)
{
    Horse* ran = AddHorse();
    Horse* lost = AddHorse();
    Horse* champ = AddHorse(2);
    Horse* idle = AddHorse();
    Horse* idleChamp = AddHorse();
    // The numbers after the horse are raced, champion entry and won. The five entries cover a win
    // and a loss in the corral race, a champion win, and one entry of each kind that did not race.
    paddock->entries = {
        {ran, 1, 0, 1}, {lost, 1, 0, 0}, {champ, 1, 1, 1}, {idle, 0, 0, 0}, {idleChamp, 0, 1, 0},
    };
    const int purse = paddock->championPurse;
    paddock->SettleRace(false);
    // Only the two entries that did not race get their fees back, 25 for the corral and 250 for
    // the ring. The winners are paid in trophies: type 9 for the corral race, type 10 for the
    // champion race.
    EXPECT_EQ(world->money, 1000 + 25 + 250);
    EXPECT_EQ(Trophies(9), 1);
    EXPECT_EQ(Trophies(10), 1);
    EXPECT_TRUE(lost->tired);
    EXPECT_FALSE(ran->tired);
    EXPECT_FALSE(champ->hungry || champ->tired);
    EXPECT_EQ(paddock->prizeState, 1);
    EXPECT_EQ(paddock->prizeId, 0); // the lasso first
    EXPECT_EQ(paddock->championPurse, purse + 500);
    EXPECT_TRUE(paddock->anyEntryWon);
    EXPECT_TRUE(paddock->hadEntries);
    EXPECT_TRUE(paddock->entries.empty());

    // A second settlement finds nothing to pay.
    paddock->SettleRace(false);
    EXPECT_EQ(world->money, 1275);
    EXPECT_EQ(Trophies(9), 1);
}

TEST_F(PaddockTest, SavingAtTheTrackSettlesOnceAndSendsHorsesHome)
{
    Horse* idle = AddHorse();
    Horse* won = AddHorse();
    // Put far from its rest point at x 15, so that the position check below passes only if
    // settling with true moved the horse.
    idle->SetPosition(b2Vec2(3, 3));
    paddock->entries = {{idle, 0, 0, 0}, {won, 1, 0, 1}};
    paddock->SettleRace(true);
    EXPECT_EQ(world->money, 1025);
    EXPECT_NEAR(idle->GetTorsoBase().x, idle->restPoint.x, 1.0f);
    EXPECT_TRUE(paddock->entries.empty());

    // Back from the track the next Enter has nothing left to settle.
    paddock->state = kPaddockBackFromTrack;
    ASSERT_TRUE(paddock->Enter());
    EXPECT_EQ(world->money, 1025);
    EXPECT_EQ(Trophies(9), 1);
    EXPECT_FALSE(paddock->hadEntries);
}

TEST_F(PaddockTest, AnAbandonedOwnRaceIsRefundedOnReturn)
{
    // The track cleared raced on the entry when the player left before "Race!".
    Horse* h = AddHorse();
    paddock->entries = {{h, 0, 0, 0}};
    // The balance with the fee of 25 already paid, since this entry was not made through Drop.
    world->money = 975;
    paddock->state = kPaddockBackFromTrack;
    ASSERT_TRUE(paddock->Enter());
    EXPECT_EQ(world->money, 1000);
    EXPECT_EQ(paddock->lastLoser, h);
    // Leave gives back the fees of entries made during a visit; from the open state it must find
    // none here, or the money would reach 1025.
    paddock->state = kPaddockOpen;
    // Leaving afterwards keeps the refund.
    paddock->Leave();
    EXPECT_EQ(world->money, 1000);
}

TEST_F(PaddockTest, BrokeArrivalOffersTheDungJob)
{
    world->money = 0;
    ASSERT_TRUE(paddock->Enter());
    EXPECT_EQ(paddock->state, kPaddockDungWipe);
    EXPECT_EQ(paddock->dungJobs, 1);
    // Type 8 items are the heaps. The first job has three, and each must lie inside the corral.
    int dung = 0;
    for (MapActor* a : paddock->items) {
        const Item* item = dynamic_cast<Item*>(a);
        if (item && item->Type() == 8) {
            dung++;
            EXPECT_TRUE(PointInRectV(a->centre, paddock->spots[Paddock::kSpotCorral], 0));
        }
    }
    EXPECT_EQ(dung, 3);
    const Button* track = paddock->FindButton(Paddock::kTrackButton);
    ASSERT_NE(track, nullptr);
    EXPECT_FALSE(track->visible);

    // Every heap in the cart ends the job on its first counted frame.
    for (MapActor* a : paddock->items)
        a->centre = b2Vec2(14, 7);
    // Sets the scooping state directly instead of playing through the wipe before it.
    paddock->state = kPaddockDungScooping;
    paddock->stateFrames = 0;
    paddock->Update();
    EXPECT_EQ(paddock->state, kPaddockDungDone);
}

TEST_F(PaddockTest, RecordRoundTripsByteExact)
{
    // Values chosen to differ from one another where they are numbers, so that swapped or dropped
    // fields show up.
    paddock->championRingOpen = true;
    paddock->dungCount = 5;
    paddock->dungJobs = 7;
    paddock->racesAtLastDungJob = 42;
    paddock->prizeLadderNext = 3;
    paddock->entryHintGiven = true;
    paddock->visited = true;
    paddock->championPurse = 3500;
    paddock->ramPrizeGiven = true;
    ByteStream::Reset(-1);
    paddock->Save();
    // Copied out, because the stream is shared and the second Save below writes over it.
    const std::vector<uint8_t> record(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    ASSERT_EQ(record.size(), 9u * 4u);

    Paddock loaded;
    // Any state but fresh, to show that Load resets it although the record holds no state.
    loaded.state = kPaddockDungDone;
    ByteStream::LoadBytes(record.data(), int(record.size()));
    SaveVersion = kCurrentSaveVersion;
    loaded.Load();
    EXPECT_EQ(loaded.state, kPaddockFresh);
    EXPECT_TRUE(loaded.ramPrizeGiven);
    EXPECT_EQ(loaded.championPurse, 3500);
    EXPECT_EQ(loaded.racesAtLastDungJob, 42);
    ByteStream::Reset(-1);
    loaded.Save();
    // Comparing the bytes of a second Save also covers the fields not checked one by one above.
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), record);

    SaveCursor cursor(record.data(), int(record.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(cursor, kPlacePaddock));
    // The check must use up exactly the 36 bytes that Save wrote; a field added to one has to be
    // added to the other.
    EXPECT_EQ(cursor.Left(), 0);
}

TEST_F(PaddockTest, VersionSixRecordHasNoRamFlag)
{
    // Eight fields; the second is the dung count and the eighth the champion purse.
    const std::vector<int32_t> fields = {1, 4, 6, 20, 2, 1, 1, 3000};
    // Built by hand with the low byte first: 3000 is 0x0BB8 and becomes B8 0B 00 00.
    std::vector<uint8_t> bytes;
    for (int32_t v : fields)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    Paddock loaded;
    // Starts true, so that Load has to clear it when the record lacks the field.
    loaded.ramPrizeGiven = true;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    SaveVersion = 6;
    loaded.Load();
    // Load reads this global to pick the layout, so it is put back for what follows.
    SaveVersion = kCurrentSaveVersion;
    EXPECT_FALSE(loaded.ramPrizeGiven);
    EXPECT_EQ(loaded.championPurse, 3000);
    EXPECT_EQ(loaded.dungCount, 4);

    // A whole file of version 6 holds no paddock record: the places' own records
    // came later, and the check reads none there.
    SaveBounds v6;
    v6.version = 6;
    SaveCursor cursor(bytes.data(), int(bytes.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(cursor, kPlacePaddock, v6));
    // All 32 bytes are left: the check passes without reading.
    EXPECT_EQ(cursor.Left(), int(bytes.size()));
    // A current file needs the ninth field.
    SaveCursor shortCurrent(bytes.data(), int(bytes.size()));
    EXPECT_FALSE(CheckPlaceOwnRecord(shortCurrent, kPlacePaddock));
}

TEST_F(PaddockTest, DamagedDungCountIsRefused)
{
    // The length of nine fields is right and only the second value, the dung count, is absurd, so
    // the refusal must come from its range.
    const std::vector<int32_t> fields = {0, 2000000000, 0, 0, 0, 0, 0, 2500, 0};
    std::vector<uint8_t> bytes;
    for (int32_t v : fields)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    SaveCursor cursor(bytes.data(), int(bytes.size()));
    EXPECT_FALSE(CheckPlaceOwnRecord(cursor, kPlacePaddock));
}

} // namespace
