#include "WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Stable.h"
#include "world/StableRules.h"

#include <memory>

namespace {
class StableTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build();
        SetRandomSeed(4321);
        savedServices = StableServices;
        StableServices.racesRun = [this] { return racesRun; };
        StableServices.takeWildHorse = [this](int) {
            Horse* h = wild;
            wild = nullptr;
            return h;
        };
        StableServices.news = [this](const std::string& line) { news.push_back(line); };
    }
    void TearDown() override
    {
        StableServices = savedServices;
        delete wild;
        WorldTest::TearDown();
    }

    // A stable scene populated for a new game (the owner first).
    std::unique_ptr<Stable> Populated(int index)
    {
        auto s = std::make_unique<Stable>(index);
        s->Populate();
        return s;
    }
    static Horse* Fest(int age, bool playerOwned)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", age, -1);
        h->recordIndex = RecordBook::Add(true, 0, playerOwned ? 0 : -1, -1, -1);
        h->playerOwned = playerOwned;
        h->hungry = h->tired = false;
        return h;
    }
    static void KeepOnlyOwner(Stable& s)
    {
        while (s.creatures.size() > 1) {
            delete s.creatures.back();
            s.creatures.pop_back();
        }
    }

    StableNightServices savedServices;
    int racesRun = 0;
    Horse* wild = nullptr;
    std::vector<std::string> news;
};
} // namespace

TEST_F(StableTest, PopulatingTheHomeAndTheBreeders)
{
    auto home = Populated(kHomeStable);
    EXPECT_TRUE(home->creatures.empty());
    EXPECT_EQ(home->items.size(), 4u);
    EXPECT_TRUE(home->keepsPlayerCreatures);
    EXPECT_NE(home->FindButton(Stable::kSleepButton), nullptr);

    auto bob = Populated(kStableBob);
    ASSERT_EQ(bob->creatures.size(), 5u);
    EXPECT_EQ(bob->creatures[0], bob->npc);
    EXPECT_EQ(bob->title, "Bob's Farm");
    EXPECT_EQ(bob->shortName, "Bobs");
    // The first horse has the stable's ideal genome.
    EXPECT_LT(GenomeDistance(&bob->idealGenome, &bob->creatures[1]->genome), 0.01f);
    for (Horse* c : bob->creatures) {
        EXPECT_FALSE(c->playerOwned);
        EXPECT_EQ(RecordBook::Get(c->recordIndex)->ownerStable, kStableBob);
    }

    auto mabel = Populated(kStableMabel);
    EXPECT_EQ(mabel->npc->voiceProfile, 2);
    for (Horse* c : mabel->creatures) {
        EXPECT_EQ(AlleleA(&c->genome, 116), 1);
        EXPECT_EQ(AlleleB(&c->genome, 117), 2);
    }

    auto founded = Populated(9);
    EXPECT_EQ(founded->creatures.size(), 1u); // the owner only
    EXPECT_EQ(founded->title, std::string(CreatureName(founded->npc)) + "'s Equestrium");
}

TEST_F(StableTest, UnderApocBreedersStayEmpty)
{
    Settings::test = "Apoc";
    auto s = Populated(2);
    EXPECT_TRUE(s->creatures.empty());
    EXPECT_EQ(s->npc, nullptr);
    Settings::test = "";
}

TEST_F(StableTest, OneNightPerIslandYear)
{
    auto s = Populated(7);
    world->year = 1;
    ASSERT_TRUE(s->Enter());
    EXPECT_EQ(s->nightsSimulated, 1);
    EXPECT_EQ(s->lastNightYear, 1);
    s->DestroyPhysics();
    ASSERT_TRUE(s->Enter());
    EXPECT_EQ(s->nightsSimulated, 1);
    s->DestroyPhysics();
    world->year = 2;
    ASSERT_TRUE(s->Enter());
    EXPECT_EQ(s->nightsSimulated, 2);
    s->DestroyPhysics();
}

TEST_F(StableTest, ANightRetiresTheTooOldAndAgesOnlyTheTired)
{
    auto s = Populated(7);
    KeepOnlyOwner(*s);
    Horse* old = Fest(3, false);
    old->age = old->lifespan;
    const int oldRecord = old->recordIndex;
    Horse* raced = Fest(3, false);
    raced->tired = true;
    Horse* rested = Fest(3, false);
    s->creatures.insert(s->creatures.end(), {old, raced, rested, Fest(3, false), Fest(3, false)});
    const int restedAge = rested->age;
    const int racedAge = raced->age;
    s->SimulateNight(true); // six creatures: no newcomer tonight
    ASSERT_EQ(s->creatures.size(), 5u);
    for (Horse* c : s->creatures)
        EXPECT_NE(c->recordIndex, oldRecord);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NE(news[0].find("retired"), std::string::npos);
    EXPECT_EQ(raced->age, racedAge + 1);
    EXPECT_EQ(raced->agedOvernight, 1);
    EXPECT_FALSE(raced->tired);
    EXPECT_EQ(rested->age, restedAge);
    EXPECT_EQ(rested->agedOvernight, 0);
}

TEST_F(StableTest, CircleDCapturesAndBreedsWhenNothingIsCaught)
{
    auto s = Populated(kStableCircleD);
    KeepOnlyOwner(*s);
    Horse* mare = Fest(3, false);
    s->creatures.push_back(mare);
    wild = Fest(2, false);
    Horse* caught = wild;
    s->SimulateNight(true);
    ASSERT_NE(s->IndexOfCreature(caught), -1);
    EXPECT_EQ(RecordBook::Get(caught->recordIndex)->ownerStable, kStableCircleD);
    EXPECT_NE(news.back().find("captured"), std::string::npos);

    // Nothing wild near: the two fit candidates (horse and owner) breed.
    auto t = Populated(kStableCircleD);
    KeepOnlyOwner(*t);
    Horse* other = Fest(3, false);
    t->creatures.push_back(other);
    t->SimulateNight(true);
    ASSERT_EQ(t->creatures.size(), 3u);
    const HorseRecord* foal = RecordBook::Get(t->creatures.back()->recordIndex);
    EXPECT_TRUE(foal->parentA == other->recordIndex || foal->parentB == other->recordIndex);
    EXPECT_EQ(foal->ownerStable, kStableCircleD);
    EXPECT_NE(news.back().find("foaled"), std::string::npos);
}

TEST_F(StableTest, CrowdedStablesGetNoNewcomer)
{
    auto s = Populated(7);
    while (s->creatures.size() < 6)
        s->creatures.push_back(Fest(2, false));
    for (Horse* c : s->creatures)
        c->tired = false;
    s->SimulateNight(false);
    EXPECT_EQ(s->creatures.size(), 6u);
}

TEST_F(StableTest, BobsBestPalComesOnceAfterSixtyRaces)
{
    auto s = Populated(kStableBob);
    KeepOnlyOwner(*s);
    racesRun = 59;
    s->SimulateNight(false);
    EXPECT_FALSE(s->bestPalGiven);
    racesRun = 60;
    const size_t before = s->creatures.size();
    s->SimulateNight(false);
    ASSERT_TRUE(s->bestPalGiven);
    ASSERT_EQ(s->creatures.size(), before + 1);
    EXPECT_EQ(std::string(CreatureName(s->creatures.back())), "Bob's best pal");
    EXPECT_EQ(RecordBook::Get(s->creatures.back()->recordIndex)->ownerStable, kStableBob);
    EXPECT_FALSE(RecordBook::Get(s->creatures.back()->recordIndex)->unnamed);
}

TEST_F(StableTest, ChampionRaceNeedsWinsAndStudsNeedWins)
{
    auto s = Populated(7);
    KeepOnlyOwner(*s);
    Horse* plain = Fest(3, false);
    Horse* winner = Fest(3, false);
    s->creatures.insert(s->creatures.end(), {plain, winner});
    EXPECT_EQ(s->PickRacer(6), nullptr);
    EXPECT_EQ(s->PickStud(), nullptr);
    RecordBook::Get(winner->recordIndex)->wins = 1;
    EXPECT_EQ(s->PickRacer(6), winner);
    EXPECT_EQ(s->PickStud(), winner);
    EXPECT_EQ(s->StudScore(s->npc), -1);
    const int score = s->StudScore(winner);
    EXPECT_GE(score, 100);
    EXPECT_LE(score, 109);
    // Class 10 never picks the owner while there are others.
    for (int i = 0; i < 30; ++i)
        EXPECT_NE(s->PickRacer(10), s->npc);
}

TEST_F(StableTest, BarnMatesTwoHorsesIntoAFoalWithoutRibbons)
{
    auto home = Populated(kHomeStable);
    ASSERT_TRUE(home->Enter());
    Horse* a = Fest(3, true);
    Horse* b = Fest(3, true);
    a->age = a->lifespan - 1; // last year: always passes its items on
    ASSERT_TRUE(a->Wear(kItemTopHat));
    a->wornItems[kSlotFirstRibbon] = 43;
    a->PlaceAt(12, 4.5f);
    b->PlaceAt(16, 4.5f);
    home->creatures.insert(home->creatures.end(), {a, b});
    home->AddCreaturePhysics(a);
    home->AddCreaturePhysics(b);
    home->state = kStableIdle;

    Horse* hungry = Fest(3, true);
    hungry->hungry = true;
    home->creatures.push_back(hungry);
    EXPECT_TRUE(home->OnCreatureDropped(2, Stable::kSpotBarn)); // accepted, not stalled
    EXPECT_EQ(home->barnA, nullptr);
    EXPECT_EQ(home->barnB, nullptr);

    EXPECT_TRUE(home->OnCreatureDropped(0, Stable::kSpotBarn));
    EXPECT_EQ(home->state, kStableIdle);
    EXPECT_TRUE(home->OnCreatureDropped(1, Stable::kSpotBarn));
    ASSERT_EQ(home->state, kStableMating);
    const size_t before = home->creatures.size();
    for (int i = 0; i < 200 && home->state == kStableMating; ++i)
        home->Update();
    EXPECT_EQ(home->state, kStableIdle);
    ASSERT_TRUE(home->foalBorn);
    const int litter = std::min(a->litterSize, b->litterSize);
    ASSERT_GE(home->creatures.size(), before + size_t(litter));
    Horse* foal = home->creatures[before];
    EXPECT_TRUE(foal->playerOwned);
    EXPECT_TRUE(foal->tired);
    EXPECT_EQ(foal->wornItems[kSlotHat], kItemTopHat);
    EXPECT_EQ(a->wornItems[kSlotHat], -1); // it went to the foal
    for (int slot = 0; slot < kWearSlotCount; ++slot)
        EXPECT_FALSE(foal->wornItems[slot] >= 43 && foal->wornItems[slot] <= 46);
    EXPECT_TRUE(a->tired);
    EXPECT_TRUE(b->tired);
    EXPECT_FALSE(a->hidden);
    home->DestroyPhysics();
}

TEST_F(StableTest, StudServiceChargesTheFee)
{
    auto studs = Populated(kStableStuds);
    ASSERT_TRUE(studs->Enter());
    studs->state = kStableIdle;
    Horse* mine = Fest(3, true);
    mine->PlaceAt(12, 4.5f);
    studs->creatures.push_back(mine);
    world->money = 10;
    const int index = int(studs->creatures.size()) - 1;
    EXPECT_FALSE(studs->OnCreatureDropped(index, Stable::kSpotBarn));
    world->money = 100;
    EXPECT_TRUE(studs->OnCreatureDropped(index, Stable::kSpotBarn));
    Horse* stud = studs->creatures[1];
    stud->hungry = stud->tired = false;
    stud->PlaceAt(16, 4.5f);
    EXPECT_TRUE(studs->OnCreatureDropped(1, Stable::kSpotBarn));
    EXPECT_EQ(studs->state, kStableMating);
    EXPECT_EQ(world->money, 100 - kStudFee);
    studs->DestroyPhysics();
}

TEST_F(StableTest, BuyingAndSellingMoveMoneyAndOwnership)
{
    auto s = Populated(7);
    ASSERT_TRUE(s->Enter());
    s->state = kStableIdle;
    Horse* theirs = s->creatures[1];
    world->money = 0;
    s->offer = 40;
    EXPECT_FALSE(s->OnCreatureDropped(1, kSpotTrailer)); // not enough money
    EXPECT_FALSE(theirs->playerOwned);
    world->money = 100;
    EXPECT_TRUE(s->OnCreatureDropped(1, kSpotTrailer));
    EXPECT_TRUE(theirs->playerOwned);
    EXPECT_EQ(world->money, 60);
    EXPECT_EQ(RecordBook::Get(theirs->recordIndex)->ownerStable, 0);

    s->offer = 30;
    EXPECT_TRUE(s->OnCreatureDropped(1, Stable::kSpotYard));
    EXPECT_FALSE(theirs->playerOwned);
    EXPECT_EQ(world->money, 90);
    EXPECT_EQ(RecordBook::Get(theirs->recordIndex)->ownerStable, 7);
    s->offer = 0;
    Horse* mine = Fest(3, true);
    s->creatures.push_back(mine);
    EXPECT_FALSE(s->OnCreatureDropped(int(s->creatures.size()) - 1, Stable::kSpotYard)); // no price, no sale
    s->DestroyPhysics();
}

TEST_F(StableTest, SavingMidNightAgesOnceAndLeavesThemHungry)
{
    auto home = Populated(kHomeStable);
    Horse* h = Fest(2, true);
    home->creatures.push_back(h);
    home->state = kStableNight;
    home->stateFrames = 60;
    home->Leave();
    EXPECT_EQ(h->age, 3);
    EXPECT_TRUE(h->hungry);
    home->Leave();
    EXPECT_EQ(h->age, 3);
}
