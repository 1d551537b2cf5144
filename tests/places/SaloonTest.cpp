// The saloon: its tables and the standings' order, the residents and who is
// seated as one, gossip that keeps its own copies of the names, the beer tap,
// rides, the newspaper and its hint, the TV's speed keys, and its save record.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "places/Saloon.h"
#include "places/SaloonRecord.h"
#include "places/SaloonTables.h"
#include "races/RaceTrack.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"
#include "world/SaveFile.h"
#include "world/SaveGame.h"
#include "world/Trailer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace {

// Drives the saloon through its public fields and calls and compares the state it ends in. The
// first four tests need no world and pin the lookup tables and the standings' order. The rest use
// a fixture that builds a seeded world and puts a fresh saloon in its slot. They enter it with
// Visit, then feed it frames, clicks and keys through the global Input state, which Update reads.
// Speech is read back from the bubble, so a test drains old lines before comparing new ones. The
// last tests point App::saveDir at a temporary folder and load a second world from the file.
TEST(SaloonTables, StandingsSortByChampionshipsThenWinsAndKeepIndexOrderOnTies)
{
    // Row two: stables 1 and 3 both hold 2 championships, so wins decide and 3 (3 wins) goes
    // before 1 (1 win); 0 and 2 follow with 5 and 0 wins. The last row puts stable 2 first on
    // championships despite its 0 wins, then 0, 1 and 3, tied on 7 wins, in index order.
    struct Case {
        std::vector<int32_t> championships, wins;
        std::vector<int> order;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 2, 3}},
        {{0, 2, 0, 2}, {5, 1, 0, 3}, {3, 1, 0, 2}},
        {{1, 1, 1, 0}, {2, 4, 2, 9}, {1, 0, 2, 3}},
        {{0, 0, 3, 0, 0}, {7, 7, 0, 7, 1}, {2, 0, 1, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandingsOrder(c.championships.data(), c.wins.data(), int(c.order.size())), c.order);
}

TEST(SaloonTables, StandingsRowsCloseUpForManyStables)
{
    EXPECT_EQ(StandingsRowGap(7), 16);
    // Eight is the last count with the full gap and nine the first to tighten. The block stays
    // about as tall: 8 * 16 = 128, 9 * 14 = 126, 13 * 10 = 130.
    EXPECT_EQ(StandingsRowGap(8), 16);
    EXPECT_EQ(StandingsRowGap(9), 14);
    EXPECT_EQ(StandingsRowGap(13), 10);
}

TEST(SaloonTables, TvSpeeds)
{
    const int steps[] = {0, 1, 2, 4, 15, 60};
    for (int i = 0; i < kSaloonTvSpeeds; ++i)
        EXPECT_EQ(SaloonTvSteps[i], steps[i]);
    // Pairs of current index and next index. From pause (0) the next is 2, skipping normal speed,
    // and the top index 5 stays where it is.
    const int faster[][2] = {{0, 2}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 5}};
    for (const auto& f : faster)
        EXPECT_EQ(FasterTvSpeed(f[0]), f[1]) << f[0];
}

TEST(SaloonTables, GossipLines)
{
    EXPECT_EQ(SaloonChatterCount[0], 7);
    EXPECT_EQ(SaloonChatterCount[1], 13);
    EXPECT_EQ(SaloonChatterCount[2], 9);
    // The first index is the mood. Mood 0 lines must hold no placeholder because no horse is named
    // with them; the mood 1 lines below must each hold one, or the name would be lost.
    for (int t = 0; t < SaloonChatterCount[0]; ++t)
        EXPECT_EQ(std::strstr(SaloonChatterLine(0, t), "%s"), nullptr) << t;
    for (int t = 0; t < SaloonChatterCount[1]; ++t)
        EXPECT_NE(std::strstr(SaloonChatterLine(1, t), "%s"), nullptr) << t;
    EXPECT_STREQ(SaloonChatterLine(2, 3), "%s?\?! Wahoo!");
    // Topic 13 is one past the end, as mood 1 has topics 0 to 12. A topic or mood out of range
    // gives an empty string rather than a read past the table.
    EXPECT_STREQ(SaloonChatterLine(1, 13), "");
    EXPECT_STREQ(SaloonChatterLine(3, 0), "");
}

// Fixture with a saloon installed in a seeded world. The world owns the saloon and the member here
// is a borrowed pointer, so a test that deletes the world has to repoint or clear it before using
// it again.
class SaloonTest : public WorldTest {
protected:
    // The seven breeders' stables and a populated race track, for the television's races.
    RaceTrack* StablesAndTrack()
    {
        // Fills empty slots and leaves stables that already exist alone, so it can run on any
        // built world.
        for (int slot = 1; slot <= 7; ++slot)
            if (!world->locations[slot]) {
                world->locations[slot] = CreateLocation(world, slot);
                world->locations[slot]->Populate();
            }
        // The cast is checked before the old track is deleted, so on failure the slot keeps its
        // old place and the caller gets null to assert on.
        auto* track = dynamic_cast<RaceTrack*>(CreateLocation(world, kPlaceRaceTrack));
        if (!track)
            return nullptr;
        delete world->locations[kPlaceRaceTrack];
        world->locations[kPlaceRaceTrack] = track;
        track->Populate();
        return track;
    }
    // The seed is set before Build so the world and the saloon's residents are drawn the same way
    // on every run. The global font pointer is swapped for one owned by the fixture, and the old
    // one is kept for TearDown. Money starts at 0, so a test that buys sets its own sum.
    void SetUp() override
    {
        WorldTest::SetUp();
        SetRandomSeed(2626);
        Build();
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        saloon = new Saloon;
        delete world->locations[kPlaceSaloon];
        world->locations[kPlaceSaloon] = saloon;
        saloon->Populate();
        world->money = 0;
    }
    // Font, Input and Settings are globals that outlive a test, so they are put back even when a
    // test stopped at a failed ASSERT halfway through a click or with a setting changed. The font
    // pointer has to be restored before the fixture frees the font it points to.
    void TearDown() override
    {
        Font::habitNarrowBold = savedFont;
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        std::memset(Input::scanPressed, 0, sizeof Input::scanPressed);
        Settings::test = "";
        WorldTest::TearDown();
    }
    // Returns a bare pointer that the caller hands to a creature list. The pedigree record gives
    // the horse an index that can be compared across a save and load, where its address can't.
    static Horse* PlayersHorse()
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        h->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
        h->playerOwned = true;
        return h;
    }
    // Enters the saloon, also when an earlier visit in the same test was not left: the old physics
    // is torn down first. Setting the truck idle lets a test act at once instead of playing out an
    // arrival.
    void Visit()
    {
        saloon->DestroyPhysics();
        ASSERT_TRUE(saloon->Enter());
        saloon->truckState = kTruckIdle;
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            saloon->Update();
    }
    // A press frame followed by a release frame, so one click moves the saloon on by two updates.
    // The edge flags are cleared by hand because nothing else here resets them between frames.
    void Click(float x, float y)
    {
        Input::mouseX = x;
        Input::mouseY = y;
        Input::leftDown = Input::leftPressed = 1;
        saloon->Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        saloon->Update();
        Input::leftReleased = 0;
    }
    // Costs one update; the flag is cleared afterwards so the next frame doesn't see the key
    // pressed again.
    void PressKey(int scanCode)
    {
        Input::scanPressed[scanCode] = true;
        saloon->Update();
        Input::scanPressed[scanCode] = false;
    }
    // Joins the bubble's wrapped lines with spaces, then empties it and ends the speaking time, so
    // a second call returns just what was said since.
    std::string Said()
    {
        std::string all;
        for (const std::string& l : saloon->bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        saloon->bubble.lines.clear();
        saloon->speechTimeLeft = 0;
        return all;
    }
    int Beers() const
    {
        return int(std::count_if(saloon->items.begin(), saloon->items.end(), [](MapActor* a) {
            const Item* item = dynamic_cast<Item*>(a);
            return item && item->Type() == kItemBeer;
        }));
    }

    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
    Saloon* saloon = nullptr;
};

TEST_F(SaloonTest, ThreeResidentsWithTwoBeersOnTheBar)
{
    ASSERT_EQ(saloon->creatures.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Horse* c = saloon->creatures[size_t(i)];
        EXPECT_TRUE(c->isNpc);
        EXPECT_FALSE(c->playerOwned);
        EXPECT_EQ(c->drawLayer, -1);
        // The first resident, the bartender, faces right; the two drinkers face left.
        EXPECT_EQ(c->facingLeft, i > 0);
        EXPECT_EQ(CreatureBrand(const_cast<Horse*>(c)), 7);
        const std::string name = CreatureName(const_cast<Horse*>(c));
        EXPECT_NE(std::find(std::begin(SaloonNames), std::end(SaloonNames), name), std::end(SaloonNames)) << name;
    }
    EXPECT_EQ(Beers(), 2);
    EXPECT_TRUE(saloon->keepsPlayerCreatures);
}

TEST_F(SaloonTest, OnlyResidentsAreSeatedAndAPlayersHorseStaysThePlayers)
{
    // The bartender was carried off asleep: he is the player's now, and one of
    // the player's horses stands first in the list.
    Horse* bartender = saloon->creatures[0];
    bartender->playerOwned = true;
    Horse* own = PlayersHorse();
    // Inserting at the front shifts the residents by one: the list is now the player's horse, the
    // bartender, then the two drinkers at 2 and 3.
    saloon->creatures.insert(saloon->creatures.begin(), own);
    Horse* drinker = saloon->creatures[2];
    // Tired, hungry and asleep are set so that entering has something to undo for a resident.
    drinker->tired = drinker->hungry = true;
    drinker->SetState(kHorseAsleep);
    Visit();
    EXPECT_TRUE(own->playerOwned);
    EXPECT_TRUE(bartender->playerOwned);
    EXPECT_FALSE(drinker->playerOwned);
    EXPECT_FALSE(drinker->tired || drinker->hungry);
    EXPECT_EQ(drinker->state, kHorseNormal);
    // The two residents left take the first two seats.
    const b2Vec2 seat0 = drinker->GetTorsoBase();
    EXPECT_LT((saloon->creatures[3]->GetTorsoBase() - seat0).Length() , 20.0f);
    EXPECT_TRUE(saloon->CanGrabCreature(0, -1));
    EXPECT_FALSE(saloon->CanGrabCreature(2, -1));
    EXPECT_FALSE(saloon->IsNpcHovered(0));
    EXPECT_TRUE(saloon->IsNpcHovered(2));
}

TEST_F(SaloonTest, GossipKeepsItsOwnCopyOfTheName)
{
    // Breeders' stables with horses to gossip about.
    for (int slot = 1; slot <= 7; ++slot)
        if (!world->locations[slot]) {
            world->locations[slot] = CreateLocation(world, slot);
            world->locations[slot]->Populate();
        }
    // Draw until some resident names a horse.
    int speaker = -1;
    // Entering draws new moods, and a mood above 0 names a horse. Visits are repeated until one
    // turns up, with a limit of 50 so that a missing draw fails the assert below instead of
    // looping forever.
    for (int tries = 0; tries < 50 && speaker < 0; ++tries) {
        Visit();
        for (int i = 0; i < 3; ++i)
            if (saloon->chatMood[size_t(i)] > 0)
                speaker = i;
    }
    ASSERT_GE(speaker, 0);
    const std::string line = saloon->GossipLine(speaker);
    const int subject = saloon->chatSubject[size_t(speaker)];
    ASSERT_TRUE(saloon->gossipNames[subject].has_value());
    const std::string name = *saloon->gossipNames[subject];
    EXPECT_NE(line.find(name), std::string::npos);
    // The stables' records change after the visit began: the saloon's line does not.
    for (int r = 0; r < RecordBook::Count(); ++r)
        if (RecordBook::DisplayName(r) == name)
            RecordBook::SetName(r, "Renamed Since");
    EXPECT_EQ(saloon->GossipLine(speaker), line);
    saloon->OnCreatureGrabbed(speaker);
    const std::string first = Said();
    saloon->OnCreatureGrabbed(speaker);
    EXPECT_EQ(Said(), first);
    EXPECT_NE(first.find(name.substr(0, 3)), std::string::npos);
}

TEST_F(SaloonTest, MoodZeroNamesNoHorse)
{
    Visit();
    // Entering draws mood and topic, so they are overwritten after the visit. Mood 0 lines have no
    // placeholder, and the text comes out unchanged.
    for (size_t i = 0; i < saloon->chatMood.size(); ++i) {
        saloon->chatMood[i] = 0;
        saloon->chatTopic[i] = 0;
    }
    EXPECT_EQ(saloon->GossipLine(1), "Fancy a flutter on the gee-gees?");
}

TEST_F(SaloonTest, ABeerCostsTenAndTheBartenderRefusesTheBroke)
{
    Visit();
    world->money = 15;
    const int before = Beers();
    // The tap's place on the screen. The first beer takes 15 down to 5; the second click finds
    // less than the price of 10, so money and beer count stay put.
    Click(98, 86);
    EXPECT_EQ(world->money, 5);
    EXPECT_EQ(Beers(), before + 1);
    // Drops whatever was said over the first beer, so the refusal can be compared alone.
    Said();
    Click(98, 86);
    EXPECT_EQ(world->money, 5);
    EXPECT_EQ(Beers(), before + 1);
    EXPECT_EQ(Said(), "Sorry sodbuster, no cash, no beer");
}

TEST_F(SaloonTest, TheNewspaperComesFromTheSecondVisitWithAChampionship)
{
    auto visible = [this] {
        const Button* b = saloon->FindButton(Saloon::kNewspaperButton);
        return b && b->visible;
    };
    // The three visits separate the two conditions: the first has a championship but is too early,
    // the second is late enough but has no championship, and the third has both.
    world->stableChampionships[3] = 1;
    Visit();
    EXPECT_FALSE(visible());
    world->stableChampionships[3] = 0;
    Visit();
    EXPECT_FALSE(visible());
    world->stableChampionships[3] = 1;
    Visit();
    EXPECT_TRUE(visible());
    // The bartender points at it once per game.
    Frames(60);
    EXPECT_EQ(Said(), "Read the latest \"Sporting News\"?");
    EXPECT_TRUE(saloon->newsHintGiven);
    Visit();
    Frames(60);
    EXPECT_EQ(Said(), "What'll it be?");
    // Opened, the paper stops the room and the island; a click closes it.
    saloon->tvOn = 0;
    Click(127, 90);
    EXPECT_TRUE(saloon->newspaperOpen);
    EXPECT_FALSE(saloon->RunsWorld());
    const int frames = saloon->frames;
    Frames(5);
    EXPECT_EQ(saloon->frames, frames);
    Input::leftReleased = 1;
    saloon->Update();
    Input::leftReleased = 0;
    EXPECT_FALSE(saloon->newspaperOpen);

    // This setting shows the paper without either condition: visits goes from 0 to 1 and no stable
    // has a championship.
    Settings::test = "News";
    saloon->visits = 0;
    world->stableChampionships[3] = 0;
    Visit();
    EXPECT_TRUE(visible());
}

TEST_F(SaloonTest, AHorseDroppedBesideADrinkerCarriesHimRoundTheRoom)
{
    Visit();
    Horse* own = PlayersHorse();
    saloon->creatures.push_back(own);
    Horse* drinker = saloon->creatures[1];
    own->SetPosition(drinker->GetTorsoBase() + b2Vec2(0.5f, 0));
    // The horse joined after the visit began, so its bodies are added by hand, once its position
    // is set.
    saloon->AddCreaturePhysics(own);
    const int index = int(saloon->creatures.size()) - 1;
    // Not in the trailer area.
    EXPECT_TRUE(saloon->OnCreatureDropped(index, kSpotTrailer));
    EXPECT_EQ(saloon->rider, nullptr);
    EXPECT_TRUE(saloon->OnCreatureDropped(index, -1));
    EXPECT_EQ(saloon->rider, drinker);
    EXPECT_EQ(saloon->mount, own);
    EXPECT_FALSE(own->facingLeft);
    // A second drop while riding starts nothing new.
    EXPECT_TRUE(saloon->OnCreatureDropped(index, -1));
    EXPECT_EQ(saloon->rideTimer, 1);
    Frames(1);
    EXPECT_NE(saloon->rideJoint, nullptr);
    Frames(29);
    EXPECT_EQ(own->motionMode, kMotionGait);
    EXPECT_EQ(Said(), "Yeehaw!");
    // 1 + 29 + 328 = 358 frames after the drop the ride still goes on; frame 359 ends it and
    // removes the joint.
    Frames(328);
    EXPECT_EQ(saloon->rider, drinker);
    Frames(1);
    EXPECT_EQ(saloon->rider, nullptr);
    EXPECT_EQ(saloon->rideJoint, nullptr);
    EXPECT_EQ(own->motionMode, kMotionIdle);
}

TEST_F(SaloonTest, LiftingTheMountEndsTheRide)
{
    Visit();
    Horse* own = PlayersHorse();
    saloon->creatures.push_back(own);
    own->SetPosition(saloon->creatures[2]->GetTorsoBase());
    saloon->AddCreaturePhysics(own);
    const int index = int(saloon->creatures.size()) - 1;
    ASSERT_TRUE(saloon->OnCreatureDropped(index, -1));
    Frames(5);
    ASSERT_NE(saloon->rideJoint, nullptr);
    // The mount's bodies go first (as a rebuild would): the joint went with them.
    own->DestroyPhysics();
    // Box2D destroys a body's joints along with the body, so ending the ride here must drop the
    // joint pointer without destroying it a second time.
    saloon->OnCreatureLifted(index, -1);
    EXPECT_EQ(saloon->rider, nullptr);
    EXPECT_EQ(saloon->rideJoint, nullptr);
}

TEST_F(SaloonTest, TvKeysPauseAndSpeedUpAndTheSetHoldsTheIsland)
{
    Visit();
    EXPECT_EQ(saloon->tvSpeed, 1);
    PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(saloon->tvSpeed, 2);
    // From 2 the five presses give 3, 4, 5, 5, 5. Down then pauses, and a second Down resumes at
    // normal speed 1, not at the earlier 5.
    for (int i = 0; i < 5; ++i)
        PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(saloon->tvSpeed, 5);
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(saloon->tvSpeed, 0);
    PressKey(SDL_SCANCODE_DOWN);
    EXPECT_EQ(saloon->tvSpeed, 1);
    PressKey(SDL_SCANCODE_RIGHT);
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(saloon->tvSpeed, 1);
    saloon->tvOn = 1;
    EXPECT_FALSE(saloon->RunsWorld());
}

TEST_F(SaloonTest, TheTvRunsTheRaceTracksRaceAndHandsItsRunnersBackBeforeASave)
{
    RaceTrack* track = StablesAndTrack();
    ASSERT_NE(track, nullptr);
    saloon->tvOn = 1;
    Visit();
    ASSERT_EQ(saloon->tvOn, 1);
    EXPECT_FALSE(track->creatures.empty());
    Frames(3);
    // Paused, the race stands still.
    EXPECT_TRUE(track->tvMode);
    PressKey(SDL_SCANCODE_DOWN);
    // Sampled after the pausing key's own frame, which still ran a race step before the key took
    // effect.
    const int state = track->state, frames = track->stateFrames;
    Frames(3);
    EXPECT_EQ(track->state, state);
    EXPECT_EQ(track->stateFrames, frames);
    PressKey(SDL_SCANCODE_DOWN); // the key acts after this frame's race step
    Frames(1);
    // One step at normal speed either adds 1 to the state's frame count or moves the race to
    // another state, where the count may differ.
    EXPECT_TRUE(track->state != state || track->stateFrames == frames + 1);
    saloon->Leave();
    EXPECT_TRUE(track->creatures.empty());
    // A frame with the set running fills the track again after Leave emptied it, so the truck's
    // departure has runners to hand back too.
    saloon->tvSpeed = 1;
    Frames(1);
    EXPECT_FALSE(track->creatures.empty());
    saloon->OnTruckLeft();
    EXPECT_TRUE(track->creatures.empty());
    // The TV's race plays silently, but leaves the game's sound as it found it.
    EXPECT_FALSE(SoundSuspendFlag());
}

TEST_F(SaloonTest, TheSaloonRecordRoundTripsByteExact)
{
    saloon->visits = 5;
    saloon->newsHintGiven = true;
    ByteStream::Reset(-1);
    saloon->Save();
    const std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    // Two little-endian 32-bit values: visits, then the hint flag widened to four bytes.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{5, 0, 0, 0, 1, 0, 0, 0}));
    SaveCursor check(bytes.data(), int(bytes.size()));
    EXPECT_TRUE(CheckPlaceOwnRecord(check, kPlaceSaloon));
    EXPECT_EQ(check.Offset(), int(bytes.size()));

    Saloon back;
    // The set's switch isn't among the eight bytes. It is turned off here so that Load switching
    // it on can be seen.
    back.tvOn = 0;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    back.Load();
    EXPECT_EQ(back.visits, 5);
    EXPECT_TRUE(back.newsHintGiven);
    EXPECT_EQ(back.tvOn, 1);
    ByteStream::Reset(-1);
    back.Save();
    EXPECT_EQ(std::vector<uint8_t>(ByteStream::Data(), ByteStream::Data() + ByteStream::Size()), bytes);
}

TEST_F(SaloonTest, ASaveMadeInTheSaloonLoadsBackIntoIt)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on side by side out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("fetlox_saloon_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    ResetPreviousSavePlace();

    saloon->visits = 2;
    saloon->newsHintGiven = true;
    Horse* own = PlayersHorse();
    own->SetPosition(b2Vec2(10, 7));
    saloon->creatures.push_back(own);
    world->currentLocation = kPlaceSaloon;
    SaveGame(world, 1);
    std::ifstream in(SaveFilePath(1), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> first((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSaveFile(first.data(), int(first.size())), "");

    delete world;
    world = nullptr;
    // These pointers may still refer to places of the deleted world, so they are cleared before
    // the next one is built from slot 1.
    game.current = game.pending = nullptr;
    world = new World(1);
    auto* back = dynamic_cast<Saloon*>(world->locations[kPlaceSaloon]);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->visits, 2);
    EXPECT_TRUE(back->newsHintGiven);
    ASSERT_EQ(back->creatures.size(), 4u);
    EXPECT_TRUE(back->creatures[3]->playerOwned);
    EXPECT_TRUE(back->creatures[0]->isNpc);
    // The fixture's pointer went stale with the old world; Visit has to enter the loaded saloon,
    // which takes visits from 2 to 3.
    saloon = back;
    Visit();
    EXPECT_EQ(back->visits, 3);
    EXPECT_TRUE(back->creatures[3]->playerOwned);

    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

// Over many seeds the player's horses lie in the trailer, drink beer, and the
// television runs its races at every speed with the island stepping along; a
// save made in the saloon and loaded again still holds every one of them as the
// player's, and those left lying in the trailer come back in the trailer.
TEST_F(SaloonTest, ThePlayersHorsesOutlastTheTvAndTheBeerThroughASave)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fetlox_saloon_kept_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    constexpr int kSeeds = 12;
    constexpr int kFramesInside = 720;
    // Right is listed twice, so half the draws speed the set up.
    constexpr int kKeys[] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT};
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded first: the load at the end of the last seed reseeded from the clock.
        SetRandomSeed(seed);
        Build();
        ResetPreviousSavePlace();
        RaceTrack* track = StablesAndTrack();
        ASSERT_NE(track, nullptr);
        saloon = new Saloon;
        delete world->locations[kPlaceSaloon];
        world->locations[kPlaceSaloon] = saloon;
        saloon->Populate();
        world->money = 1000;

        // One to three horses lying in the trailer.
        Trailer* trailer = Trailer::instance;
        const b2Vec2 box = trailer->boxSize;
        std::set<int> players;
        const int horses = 1 + RandomInt(3);
        for (int i = 0; i < horses; ++i) {
            Horse* own = PlayersHorse();
            // The trailer's box sits in the view's corner of largest x and y. The rest point lies
            // at least 1 unit inside its sides, at y = viewSize.y - 1.
            own->restPoint = saloon->viewSize - box + b2Vec2(RandomFloatRange(1, box.x - 1), box.y - 1);
            own->SetState(kHorseAsleep);
            trailer->creatures.push_back(own);
        }
        for (const Horse* c : trailer->creatures)
            players.insert(c->recordIndex);
        world->currentLocation = kPlaceSaloon;
        saloon->tvOn = 1;
        Visit();
        for (int frame = 0; frame < kFramesInside; ++frame) {
            // 720 frames give 18 key presses and, at frames 45, 135 and on to 675, 8 beers. Each
            // press adds one update and each click two, on top of the loop's own.
            if (frame % 40 == 0)
                PressKey(kKeys[RandomInt(int(std::size(kKeys)))]);
            if (frame % 90 == 45) {
                Click(98, 86);
                // The horses began in the trailer's list, and entering brings them into the
                // saloon's. They are gathered afresh each time, and the assert keeps RandomInt
                // from being given an empty range.
                std::vector<Horse*> own;
                for (Horse* c : saloon->creatures)
                    if (c->playerOwned)
                        own.push_back(c);
                ASSERT_FALSE(own.empty()) << "frame " << frame;
                Item beer(kItemBeer, 0, 0);
                own[size_t(RandomInt(int(own.size())))]->Consume(&beer, false);
            }
            saloon->Update();
        }
        // Taken just before saving, because horses may have moved about during the visit; the
        // reloaded trailer must hold exactly these.
        std::set<int> inTrailerArea;
        for (Horse* c : saloon->creatures)
            if (c->playerOwned && saloon->InTrailerArea(c->GetTorsoBase()))
                inTrailerArea.insert(c->recordIndex);
        SaveGame(world, 1);

        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(1);
        std::set<int> kept, trailerHolds;
        for (Horse* c : Trailer::instance->creatures) {
            EXPECT_TRUE(c->playerOwned);
            kept.insert(c->recordIndex);
            trailerHolds.insert(c->recordIndex);
        }
        for (Horse* c : world->locations[kPlaceSaloon]->creatures)
            if (c->playerOwned)
                kept.insert(c->recordIndex);
        // Compares record indices, so a horse lost, or one wrongly turned into the player's, shows
        // up here wherever it was loaded.
        EXPECT_EQ(kept, players);
        EXPECT_EQ(trailerHolds, inTrailerArea);
        const Location* back = world->locations[kPlaceSaloon];
        ASSERT_NE(back, nullptr);
        // The pointer refers to the saloon deleted with the old world; the next seed installs a
        // new one.
        saloon = nullptr;
        for (Horse* c : back->creatures) {
            const b2Vec2 at = c->GetTorsoBase();
            EXPECT_TRUE(at.x > 0 && at.x < back->viewSize.x && at.y > 0 && at.y < back->viewSize.y + 1)
                << CreatureName(c) << " at " << at.x << "," << at.y;
        }
    }
    saloon = nullptr;
    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

} // namespace
