/*
 * Checks the services a World offers to its places and to the game loop: money, tools, entering
 * places, island sounds, news, races, stable nights and the supply of horses. The first tests use
 * a world from Build; the Services tests start from the open grid of EcoTest and fill location
 * slots by hand, so that they control exactly which places and horses exist. Sounds and news are
 * caught through global hooks, which the Services fixture puts back after each test. Horses placed
 * in a location are normally freed with it, while horses taken out of the world belong to the
 * test.
 */
#include "world/World.h"

#include "world/Truck.h"
#include "WorldFixture.h"

#include <gtest/gtest.h>

TEST_F(WorldTest, MoneyAndTools)
{
    World& world = Build();
    ASSERT_EQ(World::instance, &world);
    int start = world.money;
    // A negative gain is a loss: it lowers the money, keeps its sign in lastMoneyChange and starts
    // the flash timer like income does.
    world.GainMoney(-30, true);
    EXPECT_EQ(world.money, start - 30);
    EXPECT_EQ(world.lastMoneyChange, -30);
    EXPECT_EQ(world.moneyFlashTimer, 60);

    world.AddTool(kToolLasso, 3, false);
    // Counts add up to 3 + 2 + 1 = 6. The middle call turns on infinite, and the later false must
    // not take it away.
    world.AddTool(kToolLasso, 2, true);
    world.AddTool(kToolLasso, 1, false);
    EXPECT_EQ(world.tools[kToolLasso].count, 6);
    EXPECT_TRUE(world.tools[kToolLasso].infinite);  // never becomes false again
    EXPECT_TRUE(world.tools[kToolLasso].shown);
    EXPECT_FALSE(world.tools[kToolGun].shown);
}

TEST_F(WorldTest, EnteringAndLeavingPlaces)
{
    class Place : public Location {
    public:
        bool Enter() override { return accept; }
        void Update() override { updates++; }
        bool accept = true;
        int updates = 0;
    };
    {
        // This local reference hides the fixture's pointer of the same name until the block
        // closes.
        World& world = Build();
        EXPECT_EQ(game.current, &world);
        auto* place = new Place();
        // The world owns its slots, so the old place is deleted first and the new one is freed
        // together with the world.
        delete world.locations[20];
        world.locations[20] = place;

        world.EnterLocation(21, false);  // empty slot: nothing changes
        EXPECT_EQ(world.currentLocation, -1);

        // A refusal must leave the player on the island and must not run the place's Update.
        place->accept = false;
        world.EnterLocation(20, false);
        EXPECT_EQ(world.currentLocation, -1);
        EXPECT_EQ(place->updates, 0);

        place->accept = true;
        world.EnterLocation(20, true);
        EXPECT_EQ(world.currentLocation, 20);
        EXPECT_EQ(game.pending, place);
        EXPECT_EQ(place->updates, 1);  // its Update runs once at once

        // Does the scene switch that the game loop would do, so that leaving starts from inside
        // the place.
        game.current = place;
        game.pending = nullptr;
        world.LeaveLocation();
        EXPECT_EQ(game.pending, &world);
        EXPECT_EQ(world.currentLocation, -1);
    }
    // Outside the block the name means the fixture's pointer again, so this frees the world that
    // Build made.
    delete world;
    world = nullptr;
    EXPECT_EQ(World::instance, nullptr);
}

TEST_F(WorldTest, IslandSoundsFadeWithDistanceAndPanAcrossTheView)
{
    World& w = Build();
    // The truck is the listener: the cases give offsets from it, so only distance and direction
    // matter.
    w.truck->centre = b2Vec2(1000, 1000);
    struct Case {
        int viewMode;
        float scale;
        float dx, dy, radius;
        bool audible;
        int volume, pan;
    };
    // With cells of 32 units a radius of 6 reaches 192, and volume falls evenly to zero there. At
    // 96 to the right that gives 50, and the pan is 96 / 160 = 60 %. A dy of 72 counts as 96. In
    // view 3 the reach doubles to 384: 200 away leaves 47.9 %, a third of which is cut to 15, and
    // the pan is 200 / (160 / 0.25) = 31 %. At 191 only about half a percent is left, which counts
    // as silence.
    const Case cases[] = {
        {1, 1.0f, 0, 0, 6, true, 100, 0},
        {1, 1.0f, 96, 0, 6, true, 50, 60},         // half the reach, panned right
        {1, 1.0f, -96, 0, 6, true, 50, -60},
        {1, 1.0f, 0, 72, 6, true, 50, 0},          // y counts a third more
        {1, 1.0f, 200, 0, 6, false, 0, 0},          // beyond 6 cells
        {2, 0.5f, 200, 0, 6, false, 0, 0},
        {3, 0.25f, 200, 0, 6, true, 15, 31},       // far views reach twice as far, a third as loud
        {1, 1.0f, 191, 0, 6, false, 0, 0},         // below 1 % of the volume
        {1, 1.0f, 400, 0, 20, true, 37, 100},      // pan clamps at the view's edge
        {0, 2.0f, 100, 0, 20, true, 84, 62},       // close-up: the pan width stays 160
    };
    for (const Case& c : cases) {
        w.viewMode = c.viewMode;
        w.pixelsPerUnit = c.scale;
        IslandSoundMix mix = w.SoundMixAt(w.truck->centre + b2Vec2(c.dx, c.dy), c.radius, 100);
        EXPECT_EQ(mix.audible, c.audible) << c.dx << " view " << c.viewMode;
        // For an inaudible sound the volume and pan in the table are only fillers and are not
        // compared.
        if (!c.audible)
            continue;
        EXPECT_EQ(mix.volume, c.volume) << c.dx << " view " << c.viewMode;
        EXPECT_EQ(mix.pan, c.pan) << c.dx << " view " << c.viewMode;
    }
}

// ---- The services the places call, on an open grid without map objects.

#include "EcosystemFixture.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/GlyphMap.h"
#include "engine/Sound.h"
#include "races/RaceStats.h"
#include "world/Stable.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
struct PlayedSound {
    std::string name;
    int volume;
};
// Global because the sound observer captures nothing and needs somewhere to write.
std::vector<PlayedSound> gPlayed;

// Gives each test a log of played sounds, no races run and helpers for filling the location slots.
// The hooks and the race count are global, so SetUp saves them and TearDown puts them back, even
// after a test has replaced them.
class Services : public EcoTest {
protected:
    void SetUp() override
    {
        EcoTest::SetUp();
        gPlayed.clear();
        PlaySoundObserver = [](const std::string& name, int volume, float) { gPlayed.push_back({name, volume}); };
        savedServices = StableServices;
        savedRaces = RaceStats.racesRun;
        // The number of races run widens the search for wild horses, so the tests have to start
        // from zero.
        RaceStats.racesRun = 0;
    }
    void TearDown() override
    {
        PlaySoundObserver = nullptr;
        StableServices = savedServices;
        RaceStats.racesRun = savedRaces;
        // The base goes last, the reverse of SetUp, so the hooks are already restored when it
        // clears up.
        EcoTest::TearDown();
    }
    // A grown, fit creature of the game's horses with a pedigree record.
    static Horse* Racer(int ownerStable, bool playerOwned)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", 3, -1);
        h->age = 3;
        // Aged 3 with a lifespan of at least 20, the horse is far from both the retirement and the
        // old-age rules.
        h->lifespan = std::max(h->lifespan, 20);
        // An owner of -1 means no stable. The record is separate from the playerOwned flag, and
        // the tests combine the two on purpose.
        h->recordIndex = RecordBook::Add(true, 0, ownerStable, -1, -1);
        h->playerOwned = playerOwned;
        h->hungry = h->tired = false;
        return h;
    }
    // Puts a place of that kind in the slot (replacing what was there).
    Location* PutPlace(int slot)
    {
        delete world->locations[slot];
        world->locations[slot] = CreateLocation(world, slot);
        return world->locations[slot];
    }
    Stable* PutStableWith(int index, std::vector<Horse*> horses)
    {
        // The cast holds only for slots whose kind is a stable. The horses pass to the stable, and
        // the first one in the list is its owner, which matters to the tests on picking and
        // racing.
        Stable* stable = static_cast<Stable*>(PutPlace(index));
        for (Horse* h : horses)
            stable->creatures.push_back(h);
        return stable;
    }
    void EmptyAllSlots()
    {
        for (int slot = 0; slot < kLocationSlots; slot++) {
            delete world->locations[slot];
            // The slot has to become null, since that is how the world tells that a place is
            // absent; deleting an already empty slot does nothing.
            world->locations[slot] = nullptr;
        }
    }

    StableNightServices savedServices;
    int savedRaces = 0;
};
} // namespace

TEST_F(Services, MoneyIsPaidOnlyWhenItIsThereWithTheRightSound)
{
    struct Case {
        int money, amount;
        bool quiet, purchase;
        bool paid;
        const char* sound; // "" none
        int volume;
    };
    // Quiet silences a payment but not a refusal. Having exactly the amount is enough, and the
    // purchase flag only chooses between the two payment sounds.
    const Case cases[] = {
        {5, 10, true, false, false, "NotEnoughMoney", 100},  // heard even when quiet
        {5, 10, false, true, false, "NotEnoughMoney", 100},
        {10, 10, true, false, true, "", 0},                   // exactly what is in hand
        {10, 4, false, true, true, "BuyItem", 60},
        {10, 4, false, false, true, "LoseMoney", 60},
    };
    for (const Case& c : cases) {
        world->money = c.money;
        world->moneyFlashTimer = 0;
        world->lastMoneyChange = 0;
        gPlayed.clear();
        EXPECT_EQ(world->SpendMoney(c.amount, c.quiet, c.purchase), c.paid) << c.money << " " << c.amount;
        EXPECT_EQ(world->money, c.paid ? c.money - c.amount : c.money);
        // A refused payment must leave the last change and the flash alone, or the display would
        // show money moving that never did.
        EXPECT_EQ(world->lastMoneyChange, c.paid ? -c.amount : 0);
        EXPECT_EQ(world->moneyFlashTimer, c.paid ? 60 : 0);
        if (std::string(c.sound).empty()) {
            EXPECT_TRUE(gPlayed.empty());
        } else {
            ASSERT_EQ(gPlayed.size(), 1u);
            EXPECT_EQ(gPlayed[0].name, c.sound);
            EXPECT_EQ(gPlayed[0].volume, c.volume);
        }
    }
    gPlayed.clear();
    world->money = 0;
    world->GainMoney(200, false);
    // The quiet gain still counts and replaces the last change, 200 + 5 = 205, but adds no second
    // sound.
    world->GainMoney(5, true);
    EXPECT_EQ(world->money, 205);
    EXPECT_EQ(world->lastMoneyChange, 5);
    ASSERT_EQ(gPlayed.size(), 1u);
    EXPECT_EQ(gPlayed[0].name, "GainMoney");
    EXPECT_EQ(gPlayed[0].volume, 60);
}

TEST_F(Services, ToolsAreUsedUpAndTheInfiniteShovelRests)
{
    world->tools[kToolLasso].count = 0;
    EXPECT_FALSE(world->UseTool(kToolLasso, 1));
    world->tools[kToolFence].count = 3;
    // Use is all or nothing: asking for 4 of 3 fails and takes none, so the next call can still
    // use all 3.
    EXPECT_FALSE(world->UseTool(kToolFence, 4));
    EXPECT_TRUE(world->UseTool(kToolFence, 3));
    EXPECT_EQ(world->tools[kToolFence].count, 0);
    world->tools[kToolGun].infinite = true;
    EXPECT_TRUE(world->UseTool(kToolGun, 1));
    // An infinite tool works at a count of 0 and is not counted down below it.
    EXPECT_EQ(world->tools[kToolGun].count, 0);

    world->tools[kToolShovel].infinite = true;
    world->shovelCooldown = 0;
    EXPECT_TRUE(world->UseTool(kToolShovel, 1));
    EXPECT_EQ(world->shovelCooldown, 120);
    // The shovel's rest is counted down by hand from 120. After 119 steps 1 is left and the shovel
    // is still refused; it works again only at 0.
    for (int i = 0; i < 119; i++) {
        world->shovelCooldown -= 1;
        EXPECT_FALSE(world->UseTool(kToolShovel, 1));
    }
    world->shovelCooldown = 0;
    EXPECT_TRUE(world->UseTool(kToolShovel, 1));
}

TEST_F(Services, ToolBarPacksTheOfferedToolsAndPutsAwayOneWithoutAButton)
{
    Build();  // with its truck
    Truck* truck = world->truck;
    for (int tool : {kToolHorn, kToolGun, kToolFence, kToolBalloon})
        world->tools[tool].shown = true;
    // Returns the offered tools in button order. On the way it checks that each button is enabled
    // exactly when visible and that a hidden one maps to -1, so no stale tool can be picked
    // through it.
    auto shownTools = [&] {
        std::vector<int> shown;
        for (int i = 0; i < kToolSlots; i++) {
            const Button* b = world->FindButton(kButtonFirstTool + i);
            EXPECT_NE(b, nullptr);
            EXPECT_EQ(b->enabled, b->visible);
            if (b->visible)
                shown.push_back(world->toolOnButton[i]);
            else
                EXPECT_EQ(world->toolOnButton[i], -1);
        }
        return shown;
    };
    // Relies on the button ids from zoom-out to the eco panel being consecutive; all of them must
    // follow the balloon.
    auto ecoShown = [&] {
        for (int id = kButtonZoomOut; id <= kButtonEcoPanel; id++)
            EXPECT_EQ(world->FindButton(id)->visible, truck->balloonUp) << id;
    };

    // On the ground the gun sits on the second button; in hand it stays there.
    world->selectedTool = kToolGun;
    world->UpdateToolBar();
    // The lasso and the shovel are not on offer and leave no gaps: the four others fill the first
    // buttons in tool order.
    EXPECT_EQ(shownTools(), (std::vector<int>{kToolHorn, kToolGun, kToolFence, kToolBalloon}));
    EXPECT_EQ(world->selectedTool, kToolGun);
    ecoShown();

    // With the balloon up: the fence on 13, the balloon on 14, the eco bar shown;
    // the gun has lost its button.
    truck->balloonUp = true;
    world->UpdateToolBar();
    EXPECT_EQ(shownTools(), (std::vector<int>{kToolFence, kToolBalloon}));
    // The horn and the gun are still owned but have no button while the balloon is up, and a tool
    // without a button may not stay in hand.
    EXPECT_EQ(world->selectedTool, -1);
    ecoShown();
    EXPECT_TRUE(world->FindButton(kButtonPause)->enabled);

    // In the vial world the balloon is not offered.
    truck->balloonUp = false;
    truck->inVialWorld = true;
    world->selectedTool = kToolBalloon;
    world->UpdateToolBar();
    // The balloon drops out while the other three keep their places, and this time it is the
    // balloon in hand that is put away.
    EXPECT_EQ(shownTools(), (std::vector<int>{kToolHorn, kToolGun, kToolFence}));
    EXPECT_EQ(world->selectedTool, -1);
    ecoShown();
}

TEST_F(Services, TruckUpgradesShowThemselvesAndBothLooksGiveTheAchievement)
{
    Build();
    Truck* truck = world->truck;
    int truckAchievement = AchievementIndex("truck");
    ASSERT_GE(truckAchievement, 0);
    // The flags are global, so this one is cleared before the test and again at its end.
    gAchievementUnlocked[truckAchievement] = false;
    world->viewMode = 2;
    world->InstallTruckUpgrade(25);
    EXPECT_EQ(truck->ramBar, 120);
    // Installing goes back to view 0 from whichever view was on, here 2 and further down 1.
    EXPECT_EQ(world->viewMode, 0);
    world->InstallTruckUpgrade(23);
    EXPECT_EQ(truck->racingStripes, 120);
    // The ram bar and the stripes together are not enough; the achievement comes with the stripes
    // and the raised suspension.
    EXPECT_FALSE(gAchievementUnlocked[truckAchievement]);
    world->InstallTruckUpgrade(24);
    EXPECT_EQ(truck->suspensionLift, 120);
    EXPECT_TRUE(gAchievementUnlocked[truckAchievement]);
    world->viewMode = 1;
    world->InstallTruckUpgrade(2);  // not an upgrade: only the close-up
    EXPECT_EQ(world->viewMode, 0);
    EXPECT_EQ(truck->ramBar, 120);
    gAchievementUnlocked[truckAchievement] = false;
}

TEST_F(Services, NewsIsWrappedInTheNewsFontAndTrimmedByFive)
{
    Font news;
    std::string savedData = App::dataDir;
    App::dataDir = std::string(TEST_GAME_DIR) + "/data/";
    ASSERT_TRUE(news.LoadCrfPage("virtue_narrow_bold.crf", 0, 256, 256, 0));
    // The data folder is changed only for loading the page and put back at once.
    App::dataDir = savedData;
    Font* savedFont = Font::virtueNarrowBold;
    // The shared pointer now leads to a local font, so it has to be restored before the test
    // returns.
    Font::virtueNarrowBold = &news;

    const std::string longLine = "Surebreed Steeples foaled Quick Silver Thunder from Lady Moonlight and Old Fetlock";
    // Makes sure that the line is really too wide for 150, as otherwise the wrapping checks would
    // prove nothing.
    ASSERT_GT(news.TextWidth(longLine.c_str()), 150);
    world->AddNews(longLine);
    ASSERT_EQ(world->newsLog.size(), 1u);
    const TextBlock& block = world->newsLog[0];
    EXPECT_GE(block.lines.size(), 2u);
    for (const std::string& line : block.lines)
        EXPECT_LE(news.TextWidth(line.c_str()), 150) << line;
    EXPECT_EQ(block.colour, HexColour(0x8A8A8A));

    world->newsLog.clear();
    for (int i = 1; i <= 10; i++)
        world->AddNews("line " + std::to_string(i));
    EXPECT_EQ(world->newsLog.size(), 10u);
    world->AddNews("line 11");
    ASSERT_EQ(world->newsLog.size(), 6u);
    EXPECT_EQ(world->newsLog.front().lines[0], "line 6");
    EXPECT_EQ(world->newsLog.back().lines[0], "line 11");

    Font::virtueNarrowBold = savedFont;
}

TEST_F(Services, RaceWinsCountForTheOwnerAndChampionsMakeTheHeadline)
{
    Horse* mine = Racer(-1, true);    // the player's unbranded horse
    Horse* bobs = Racer(3, false);
    Horse* stray = Racer(-1, false);  // nobody's
    Horse* unrecorded = Racer(-1, false);
    unrecorded->recordIndex = -1;

    world->RecordRaceWin(mine, true);
    EXPECT_TRUE(RecordBook::Get(mine->recordIndex)->champion);
    // A championship sets the champion flag and does not count as an ordinary win.
    EXPECT_EQ(RecordBook::Get(mine->recordIndex)->wins, 0);
    // The player's horse has no owner stable in its record, yet it counts under index 0 because it
    // is playerOwned.
    EXPECT_EQ(world->stableChampionships[0], 1);
    ASSERT_FALSE(world->championHeadline.lines.empty());
    std::string headline;
    for (const std::string& line : world->championHeadline.lines)
        headline += line;
    EXPECT_NE(headline.find(CreatureName(mine)), std::string::npos);
    // Finding the code at position 0 means that the headline starts in the colour of stable 0.
    EXPECT_EQ(headline.rfind(ColorCode(0), 0), 0u);

    world->RecordRaceWin(bobs, false);
    world->RecordRaceWin(bobs, false);
    EXPECT_EQ(RecordBook::Get(bobs->recordIndex)->wins, 2);
    EXPECT_EQ(world->stableWins[3], 2);

    world->RecordRaceWin(stray, false);
    // A horse without an owner gets the win in its own record, but no stable is credited.
    EXPECT_EQ(RecordBook::Get(stray->recordIndex)->wins, 1);
    world->RecordRaceWin(unrecorded, true);
    int total = 0;
    for (int i = 0; i < kStableSlots; i++)
        total += world->stableWins[i] + world->stableChampionships[i];
    // One championship for the player and two wins for stable 3. The stray and the horse without a
    // record add nothing, although the latter won a championship.
    EXPECT_EQ(total, 3);
    for (Horse* h : {mine, bobs, stray, unrecorded})
        delete h;
}

TEST_F(Services, StableNightsRunInTheirFixedOrder)
{
    EmptyAllSlots();
    // Each stable holds one horse past its lifespan, retired (and announced) first thing in its night.
    for (int index = 1; index <= kLastStable; index++) {
        Horse* old = Racer(index, false);
        // An age equal to the lifespan is enough for retirement, so every stable present has one
        // message to send.
        old->age = old->lifespan;
        PutStableWith(index, {old});
    }
    delete world->locations[7];
    world->locations[7] = nullptr;  // an absent stable is passed over
    std::vector<int> order;
    // A retirement line starts with its stable's colour code, which is how the callback knows
    // whose night is running. Other news is ignored.
    StableServices.news = [&](const std::string& line) {
        for (int index = 1; index <= kLastStable; index++)
            if (line.rfind(ColorCode(index), 0) == 0 && line.find("retired") != std::string::npos)
                order.push_back(index);
    };
    // No wild horses are handed out, so the nights work with the horses placed here.
    StableServices.takeWildHorse = [](int) -> Horse* { return nullptr; };
    world->RunStableNights();
    EXPECT_EQ(order, (std::vector<int>{5, 4, 2, 6, 1, 3, 8, 9, 10, 11, 12}));
}

TEST_F(Services, StableRacersComeOnePerStableAPassAndLoseTheirMarks)
{
    EmptyAllSlots();
    for (int index = 1; index <= kLastStable; index++)
        PutStableWith(index, {Racer(index, false), Racer(index, false)});
    std::vector<Horse*> racers = world->CollectStableRacers(kRaceAny, 3, false);
    // Only 3 were asked for, but passes are not cut short, so all twelve stables give one horse
    // each.
    EXPECT_EQ(racers.size(), 12u);  // a pass is always finished
    for (size_t i = 0; i < racers.size(); i++) {
        // Numbers left from an earlier race must be gone when the horses are handed over.
        EXPECT_EQ(racers[i]->raceNumber, 0);
        EXPECT_EQ(RecordBook::Get(racers[i]->recordIndex)->ownerStable, int(i) + 1);
    }

    // With more rounds a second pass takes each stable's other horse, never the same twice.
    racers = world->CollectStableRacers(kRaceAny, 13, true);
    // The first pass gives 12, one short of 13, so a second full pass follows and makes 24.
    EXPECT_EQ(racers.size(), 24u);
    std::vector<Horse*> sorted = racers;
    // Sorting brings equal pointers together, so unique finds a repeat wherever it was in the
    // list.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // Without stables nothing comes, however many passes are allowed.
    EmptyAllSlots();
    // An empty pass has to end the search, or the wanted number would never be reached.
    EXPECT_TRUE(world->CollectStableRacers(kRaceAny, 5, true).empty());
}

TEST_F(Services, RaceEntrantsNeverComeFromTheHomeTheTrackTheClubOrThePlayer)
{
    EmptyAllSlots();
    std::vector<Horse*> forbidden;
    Horse* onTrack = nullptr;
    for (int slot : {kPlaceHome, kPlaceRaceTrack, kPlaceJockeyClub}) {
        Location* place = PutPlace(slot);
        Horse* h = Racer(-1, false);
        place->creatures.push_back(h);
        forbidden.push_back(h);
        if (slot == kPlaceRaceTrack)
            onTrack = h;
    }
    Location* glue = PutPlace(17);
    Horse* free1 = Racer(-1, false);
    Horse* free2 = Racer(-1, false);
    Horse* players = Racer(0, true);
    glue->creatures = {free1, players, free2};
    forbidden.push_back(players);
    Location* sweetie = PutPlace(kPlaceSweetie);
    Horse* keeper = Racer(-1, false);
    Horse* patient = Racer(-1, false);
    sweetie->creatures = {keeper, patient};
    // At Sweetie's house only the npc may race; the other creature there is a patient.
    sweetie->npc = keeper;
    forbidden.push_back(patient);
    WildAI* wild = AddCreature("fest horse", 5, 5);

    // Repeated so that a lucky random choice cannot hide a forbidden horse.
    for (int round = 0; round < 5; round++) {
        std::vector<Horse*> entrants = world->GatherRaceEntrants(8, false);
        // Eight places were asked for, but the list is not filled up with forbidden horses.
        EXPECT_EQ(entrants.size(), 4u);  // two from the glue factory, the keeper, the wild one
        for (Horse* f : forbidden)
            EXPECT_EQ(std::count(entrants.begin(), entrants.end(), f), 0);
        for (Horse* h : {free1, free2, keeper, wild->creature})
            EXPECT_EQ(std::count(entrants.begin(), entrants.end(), h), 1);
    }
    // Too few: the house's last creature makes up a pair.
    glue->creatures = {players};
    // With the wild one dead, the keeper gone and only the player's horse at the factory, no
    // regular entrant is left, so even the patient is accepted.
    wild->dead = true;
    sweetie->npc = nullptr;
    sweetie->creatures = {patient};
    EXPECT_EQ(world->GatherRaceEntrants(8, false), std::vector<Horse*>{patient});
    // These three were taken off their places' lists above, so no place will free them.
    delete free1;
    delete free2;
    delete keeper;
    // The track lists its entrants without owning them.
    world->locations[kPlaceRaceTrack]->creatures.clear();
    delete onTrack;
}

namespace {
// A seed under which the next `passes` RandomInt(10) draws are all non-zero: no
// lucky widening of the search.
uint64_t SeedWithoutWidening(int passes)
{
    // Trying a seed uses up its draws, so the caller has to set the returned seed again before the
    // search it is meant for.
    for (uint64_t seed = 1;; seed++) {
        SetRandomSeed(seed);
        bool ok = true;
        for (int i = 0; i < passes; i++)
            ok = ok && RandomInt(10) != 0;
        if (ok)
            return seed;
    }
}
} // namespace

TEST_F(Services, WildHorsesAreTakenNearThePlaceInWideningPasses)
{
    EmptyAllSlots();
    Location* ranch = PutPlace(5);
    Location* track = PutPlace(kPlaceRaceTrack);
    // Both places share one spot, so any difference in the results comes from the number of passes
    // and not from distance.
    ranch->mapPosition = track->mapPosition = b2Vec2(200, 200);
    OpenGrid(80, 80);
    WildAI* far = AddCreature("fest horse", 6 + 1000 / 32, 6);  // about 1000 units to the right
    // Exactly 1000 units from the places: outside the first reach of 768, inside the doubled one
    // of 1536.
    far->centre = b2Vec2(1200, 200);
    // Set so that the test can see both flags cleared when the horse is taken.
    far->creature->hungry = far->creature->tired = true;

    // Within 768 units nothing: a stable's second pass looks within 1536 units,
    // the track makes one pass only.
    EXPECT_EQ(world->TakeWildHorseNear(20), nullptr);  // no such place
    SetRandomSeed(SeedWithoutWidening(1));
    EXPECT_EQ(world->TakeWildHorseNear(kPlaceRaceTrack), nullptr);
    EXPECT_FALSE(far->dead);
    Horse* creature = far->creature;
    SetRandomSeed(SeedWithoutWidening(2));
    Horse* taken = world->TakeWildHorseNear(5);
    ASSERT_EQ(taken, creature);
    EXPECT_TRUE(far->dead);
    // The map object gives its horse up and is marked dead, so the horse has a single owner, which
    // is now the test.
    EXPECT_EQ(far->creature, nullptr);
    EXPECT_FALSE(taken->hungry);
    EXPECT_FALSE(taken->tired);
    EXPECT_EQ(taken->state, 0);
    delete taken;

    // 50 races run widen every pass: the track's one pass reaches 1536 units.
    WildAI* again = AddCreature("fest horse", 10, 6);
    again->centre = b2Vec2(1200, 200);
    RaceStats.racesRun = 50;
    // The lucky draw is ruled out here too, so only the race count can have widened the pass.
    SetRandomSeed(SeedWithoutWidening(1));
    Horse* wide = world->TakeWildHorseNear(kPlaceRaceTrack);
    EXPECT_NE(wide, nullptr);
    delete wide;
}

TEST_F(Services, WildHorsesInTheirPrimeArePreferredAndTheOldestAreLeft)
{
    EmptyAllSlots();
    Location* ranch = PutPlace(3);
    ranch->mapPosition = b2Vec2(320, 320);
    WildAI* old = AddCreature("fest horse", 10, 10);
    old->creature->age = old->creature->lifespan - 3;   // fallback: near its end
    WildAI* veryOld = AddCreature("fest horse", 11, 10);
    veryOld->creature->age = veryOld->creature->lifespan - 1;  // never taken
    WildAI* bailer = AddCreature("fest horse", 12, 10);
    bailer->creature->raceBails = 2;                   // fallback
    WildAI* prime = AddCreature("fest horse", 13, 10);
    prime->creature->lifespan = 30;
    // Different seeds show that the choice of the prime horse is a rule and not luck.
    for (int i = 0; i < 10; i++) {
        SetRandomSeed(uint64_t(100 + i));
        Horse* expected = prime->creature;
        Horse* taken = world->TakeWildHorseNear(3);
        EXPECT_EQ(taken, expected);
        delete taken;
        // Taking the horse left the object dead and empty, so it is revived and given a new horse
        // for the next round.
        prime->dead = false;  // taken: its object gave the creature up
        prime->creature = Racer(-1, false);
        RecordBook::Get(prime->creature->recordIndex)->wins = 1;  // a record with wins stays preferred
    }
    prime->dead = true;
    std::vector<Horse*> takenFallback;
    // Two fallback horses are left, the old one and the bailer, and their order does not matter.
    // The third call finds only the very old one and must give null.
    for (int i = 0; i < 2; i++)
        takenFallback.push_back(world->TakeWildHorseNear(3));
    EXPECT_EQ(world->TakeWildHorseNear(3), nullptr);
    EXPECT_FALSE(veryOld->dead);
    for (Horse* h : takenFallback) {
        EXPECT_NE(h, nullptr);
        delete h;
    }
}

TEST_F(Services, AbsentPlacesGiveNoCreaturesAndTheFirstStateAnswers)
{
    EmptyAllSlots();
    EXPECT_EQ(world->PickRandomStableHorse(), nullptr);
    EXPECT_EQ(world->StudServiceHorse(3), nullptr);
    EXPECT_EQ(world->LastCarLotRide(), nullptr);
    EXPECT_TRUE(world->JockeyClubHorses().empty());
    EXPECT_EQ(world->CarDealerName(), nullptr);
    // Absent places do not all answer with false: without a plant the power counts as on, and
    // without a zoologist the second goal counts as reached.
    EXPECT_TRUE(world->IsPowerOn());  // no plant to switch off
    EXPECT_TRUE(world->IsZoologistOnSecondGoal());
    EXPECT_FALSE(world->HasBiohackerSimRun());
    EXPECT_TRUE(world->GatherRaceEntrants(4, true).empty());

    // Places standing but still in their first state.
    PutPlace(kPlacePowerPlant);
    PutPlace(kPlaceZoologist);
    EXPECT_FALSE(world->IsPowerOn());
    // This test setting keeps the power on even with the plant in its first state. It is static,
    // so it is emptied again right after.
    Settings::test = "Splinx";
    EXPECT_TRUE(world->IsPowerOn());
    Settings::test = "";
    EXPECT_FALSE(world->IsZoologistOnSecondGoal());

    // The car lot lends its last ride only when it has one besides the dealer.
    Location* lot = PutPlace(kPlaceCarLot);
    Horse* dealer = Racer(-1, false);
    lot->creatures = {dealer};
    lot->npc = dealer;
    // The dealer is in the creature list too, but as the npc he must not be lent out.
    EXPECT_EQ(world->LastCarLotRide(), nullptr);
    EXPECT_STREQ(world->CarDealerName(), CreatureDisplayName(dealer));
    Horse* ride = Racer(-1, false);
    lot->creatures.push_back(ride);
    EXPECT_EQ(world->LastCarLotRide(), ride);

    Location* club = PutPlace(kPlaceJockeyClub);
    club->creatures = {Racer(-1, false), Racer(-1, false)};
    EXPECT_EQ(world->JockeyClubHorses(), club->creatures);
}

TEST_F(Services, RandomStableHorsesAreNeverTheOwnerAndStudsComeFromTheStudFarm)
{
    EmptyAllSlots();
    Stable* studs = PutStableWith(kStableStuds, {Racer(5, false)});
    // An unfit stud would also give null, so its fitness is checked first to make the results
    // below mean what they say.
    ASSERT_TRUE(studs->creatures[0]->IsFit(false, false));
    EXPECT_EQ(world->StudServiceHorse(2), studs->creatures[0]);
    EXPECT_EQ(world->StudServiceHorse(kStableStuds), nullptr);  // not to itself

    // Only stables 1..7 can be the fallback: with stable 3 alone, every pick is
    // its one horse or none.
    EmptyAllSlots();
    Horse* owner = Racer(3, false);
    Horse* a = Racer(3, false);
    Horse* b = Racer(3, false);
    PutStableWith(3, {owner, a, b});
    int picked = 0;
    // Picks are random and may be null, so many are made. Null passes the owner check as well,
    // which is why the count afterwards has to show that a horse did come out.
    for (int i = 0; i < 300; i++) {
        Horse* h = world->PickRandomStableHorse();
        EXPECT_NE(h, owner);
        picked += h != nullptr;
    }
    EXPECT_GT(picked, 0);
}

TEST_F(Services, WildCreaturesAreGatheredWithinTheSquareAndCutToTheCount)
{
    std::vector<WildAI*> near;
    for (int i = 0; i < 6; i++)
        near.push_back(AddCreature("horse", 10 + i % 3, 10 + i / 3));
    // Nine cells from the centre, well outside the square of 3, while the six others lie within
    // one cell of it.
    WildAI* far = AddCreature("horse", 20, 10);
    WildAI* tired = near[5];
    tired->creature->tired = true;
    b2Vec2 centre = CellCentre(11, 10);

    std::vector<Horse*> fit = world->CollectWildCreatures(10, centre, 3, false);
    EXPECT_EQ(fit.size(), 5u);  // not the tired one, not the far one
    EXPECT_EQ(std::count(fit.begin(), fit.end(), tired->creature), 0);
    EXPECT_EQ(fit.front(), near[0]->creature);  // entity order when all fit
    std::vector<Horse*> any = world->CollectWildCreatures(10, centre, 3, true);
    EXPECT_EQ(any.size(), 6u);
    EXPECT_EQ(std::count(any.begin(), any.end(), far->creature), 0);

    near[1]->dead = true;
    // The number is an index into the world's objects, and the first creature added is number 0.
    world->heldEntity = 0;  // the lassoed one
    std::vector<Horse*> cut = world->CollectWildCreatures(2, centre, 100, true);
    // Without the dead and the held one, four near creatures and the far one fit into the reach of
    // 100; these five are cut to 2.
    EXPECT_EQ(cut.size(), 2u);
    for (Horse* h : cut) {
        EXPECT_NE(h, near[0]->creature);
        EXPECT_NE(h, near[1]->creature);
    }
    world->heldEntity = -1;
}

TEST_F(Services, ThePumpTestRacesTheStablesItFindsAndPassesOverTheRest)
{
    EmptyAllSlots();
    Horse* owner = Racer(2, false);
    Horse* runner = Racer(2, false);
    PutStableWith(2, {owner, runner});
    // This stable must be passed over without stopping the races of the other.
    PutStableWith(4, {Racer(4, false)});  // the owner alone does not race
    StableServices.news = [](const std::string&) {};
    StableServices.takeWildHorse = [](int) -> Horse* { return nullptr; };
    // The record numbers are copied before the long run, so the checks afterwards need not touch
    // horses that may be gone by then.
    int ownerRecord = owner->recordIndex, runnerRecord = runner->recordIndex;
    world->PumpTest();
    // The clock ends at 18000 plus 100 cycles of 3600 ticks, 378000 in all, so no cycle was
    // skipped for the missing stables.
    EXPECT_EQ(world->tickCount, 18000 + 100 * 3600);
    // The first cycle races the one horse besides the owner; the owner never runs.
    EXPECT_GT(RecordBook::Get(runnerRecord)->races, 0);
    EXPECT_EQ(RecordBook::Get(ownerRecord)->races, 0);
}
