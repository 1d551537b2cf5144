/*
 * Runs whole stable scenes through populating, visits, nights, mating, trade and the owners'
 * quests, then checks the horses, records, money and speech they leave. The fixture replaces the
 * StableServices callbacks with ones that use its own fields, so a test chooses the race count and
 * the wild horse to be caught, and reads the news back. Time and input are driven by hand: tests
 * set state and stateFrames, call Update, and fake clicks and keys across two frames. Services,
 * hints, font and mouse buttons are global, so TearDown puts them back or resets them.
 */
#include "WorldFixture.h"

#include "../engine/FontTestFont.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Stable.h"
#include "world/StableRules.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// The yard in scene units (y down), written out here rather than read from the
// stable's layout or the standing rule under test; a hair of slack for the
// shapes' skin.
constexpr float kYardLeft = 0.5f, kYardTop = 2, kYardRight = 8.75f, kYardBottom = 6.5f;
constexpr float kYardSlack = 0.05f;

// Where a creature's body reaches, measured on its physics bodies (made in a
// scratch world when it has none): the torso's extent across and its bottom,
// and the lowest point of any solid limb.
struct BodyReach {
    // The extents start inside out, so the first box measured replaces them. If nothing is
    // measured, torsoBottom stays at -1e9 and InYard fails, so a horse without bodies cannot pass
    // by accident.
    float torsoLeft = 1e9f, torsoRight = -1e9f, torsoBottom = -1e9f, lowest = -1e9f;
};

// Uses the bodies a horse already has, so after Enter it measures the horse where the scene put
// it. Otherwise it makes bodies for the measurement and removes them again, leaving the horse
// without physics as it came.
BodyReach MeasureBody(Horse& c)
{
    b2World scratch(b2Vec2(0, 0));
    const bool own = !c.HasPhysics();
    if (own)
        c.CreatePhysics(&scratch);
    BodyReach reach;
    for (const Limb& limb : c.limbs) {
        // Limbs that are not solid, or have no body, do not count towards where the horse stands.
        if (!limb.solid || !limb.body)
            continue;
        for (const b2Fixture* f = limb.body->GetFixtureList(); f; f = f->GetNext()) {
            // A Box2D shape may have several children, each with its own box, so the reach is the
            // union over them all.
            for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, limb.body->GetTransform(), child);
                // With y pointing down, the lowest point is the largest y, hence max and
                // upperBound.
                reach.lowest = std::max(reach.lowest, box.upperBound.y);
                // The first limb is the torso; comparing addresses tells it from the rest without
                // an index.
                if (&limb == &c.limbs[0]) {
                    reach.torsoLeft = std::min(reach.torsoLeft, box.lowerBound.x);
                    reach.torsoRight = std::max(reach.torsoRight, box.upperBound.x);
                    reach.torsoBottom = std::max(reach.torsoBottom, box.upperBound.y);
                }
            }
        }
    }
    // Must happen before scratch goes out of scope, or the limbs would keep pointers to bodies of
    // a world that is gone.
    if (own)
        c.DestroyPhysics();
    return reach;
}

// Torso and feet inside the yard: the torso between its side fences and below
// its back fence, no foot past its front fence.
bool InYard(const BodyReach& r)
{
    // With the slack the torso may span 0.45 to 8.80 and the lowest point reach 6.55. The torso is
    // held by its bottom at the back fence, so its upper part may rise above that line.
    return r.torsoLeft >= kYardLeft - kYardSlack && r.torsoRight <= kYardRight + kYardSlack &&
           r.torsoBottom >= kYardTop - kYardSlack && r.lowest <= kYardBottom + kYardSlack;
}

std::string Describe(const BodyReach& r)
{
    return "torso " + std::to_string(r.torsoLeft) + ".." + std::to_string(r.torsoRight) + " bottom " +
           std::to_string(r.torsoBottom) + ", lowest " + std::to_string(r.lowest);
}

class StableTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Seeded before Build, so that the random draws made from here on repeat from run to run.
        SetRandomSeed(4321);
        Build();
        // Saved before the callbacks are replaced: the new ones capture this fixture and must not
        // outlive it, so TearDown puts the old set back.
        savedServices = StableServices;
        StableServices.racesRun = [this] { return racesRun; };
        // Hands the horse over once. Clearing wild passes ownership to the stable and makes a
        // later call return null, which is how a test says that nothing wild is near.
        StableServices.takeWildHorse = [this](int) {
            Horse* h = wild;
            wild = nullptr;
            return h;
        };
        StableServices.news = [this](const std::string& line) { news.push_back(line); };
        font = MakeTestFont();
        // The global is a plain pointer while the fixture's unique_ptr owns the font, so TearDown
        // must restore the old one before the fixture is destroyed.
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        StableFlags = StableHints();
    }
    void TearDown() override
    {
        Font::habitNarrowBold = savedFont;
        StableFlags = StableHints();
        Input::leftDown = Input::leftPressed = Input::leftReleased = 0;
        StableServices = savedServices;
        // Frees a horse that no night took; after a capture wild is null and the delete does
        // nothing.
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
    // Makes a horse with a record of its own, neither hungry nor tired, so that it counts as fit.
    // The caller holds the pointer until it is pushed into a stable's creatures.
    static Horse* Fest(int age, bool playerOwned)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("fest horse", age, -1);
        h->recordIndex = RecordBook::Add(true, 0, playerOwned ? 0 : -1, -1, -1);
        h->playerOwned = playerOwned;
        h->hungry = h->tired = false;
        return h;
    }
    // Relies on Populate putting the owner first: it frees from the back and stops at one
    // creature. A list that is already empty stays so.
    static void KeepOnlyOwner(Stable& s)
    {
        while (s.creatures.size() > 1) {
            delete s.creatures.back();
            s.creatures.pop_back();
        }
    }

    // Everything said since the last call: the bubble's line, then the queue.
    static std::string Said(Stable& s)
    {
        // Reading also silences the stable. The lines of the bubble are joined with spaces and
        // queued speeches with bars, then the timer is zeroed, so the next Update finds the owner
        // finished speaking. Tests use this to skip a speech as well as to check it.
        std::string all;
        for (const std::string& l : s.bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        for (const std::string& l : s.speechQueue)
            all += " | " + l;
        s.bubble.lines.clear();
        s.speechQueue.clear();
        s.speechTimeLeft = 0;
        return all;
    }
    // A click on a button at virtual pixel (x, y): pressed one frame, released the next.
    static void Click(Stable& s, float x, float y)
    {
        s.truckState = kTruckIdle;
        Input::mouseX = x;
        Input::mouseY = y;
        // Press and release need an Update each, and each flag is cleared right after its frame,
        // so a later Update does not see the same click again.
        Input::leftDown = Input::leftPressed = 1;
        s.Update();
        Input::leftDown = Input::leftPressed = 0;
        Input::leftReleased = 1;
        s.Update();
        Input::leftReleased = 0;
    }
    // The F key tapped: held one frame, let go the next.
    static void TapF(Stable& s)
    {
        s.truckState = kTruckIdle;
        Input::scanDown[SDL_SCANCODE_F] = true;
        s.Update();
        Input::scanDown[SDL_SCANCODE_F] = false;
        // Like a click, the key counts as released for one Update and is then cleared, which keeps
        // a second tap separate from the first.
        Input::scanReleased[SDL_SCANCODE_F] = true;
        s.Update();
        Input::scanReleased[SDL_SCANCODE_F] = false;
    }
    // Re-enters the stable as on a visit.
    static void Visit(Stable& s)
    {
        // The bodies of the last visit go before Enter makes new ones. Setting the idle state then
        // skips the arrival. A failed ASSERT leaves this helper alone, not the test that called
        // it.
        s.DestroyPhysics();
        ASSERT_TRUE(s.Enter());
        s.state = kStableIdle;
    }
    static bool Visible(Stable& s, int button)
    {
        // A button the stable does not have counts as not visible, so a false result does not
        // prove that it exists.
        const Button* b = s.FindButton(button);
        return b && b->visible;
    }

    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
    StableNightServices savedServices;
    int racesRun = 0;
    // Owned by the fixture until takeWildHorse gives it away.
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
    // The loop takes in the owner too, so his record must name the stable as well as those of his
    // horses.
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

    // A stable of the later slots starts with its owner alone. The expected title is built from
    // the name he was given, so the test does not depend on which name that is.
    auto founded = Populated(9);
    EXPECT_EQ(founded->creatures.size(), 1u); // the owner only
    EXPECT_EQ(founded->title, std::string(CreatureName(founded->npc)) + "'s Equestrium");
}

// The yard's horses stand in it, torso and feet, not over its fence or in
// front of it where the owner stands; one found outside is put back on Enter.
TEST_F(StableTest, StableHorsesStandInsideTheYard)
{
    for (int index = 1; index <= 7; ++index) {
        auto s = Populated(index);
        const Spot& yard = s->spots[Stable::kSpotYard];
        // Checks the layout against the constants written out above, so a moved yard fails here
        // and not as a puzzling error about horses.
        ASSERT_FLOAT_EQ(yard.x, kYardLeft);
        ASSERT_FLOAT_EQ(yard.y, kYardTop);
        ASSERT_FLOAT_EQ(yard.x + yard.w, kYardRight);
        ASSERT_FLOAT_EQ(yard.y + yard.h, kYardBottom);
        for (Horse* c : s->creatures) {
            if (c != s->npc) {
                const BodyReach reach = MeasureBody(*c);
                EXPECT_TRUE(InYard(reach)) << "stable " << index << ": " << Describe(reach) << ", facing left "
                                           << c->facingLeft;
            }
        }
    }
    auto s = Populated(kStableBob);
    Horse* strayed = s->creatures[1];
    strayed->SetPosition(b2Vec2(4, 6.25f)); // torso base in the yard, legs far in front of its fence
    ASSERT_FALSE(InYard(MeasureBody(*strayed))) << Describe(MeasureBody(*strayed));
    ASSERT_TRUE(s->Enter());
    // Enter has made real bodies by now, so this measures the horse as it stands in the scene, not
    // in a scratch world.
    const BodyReach back = MeasureBody(*strayed);
    EXPECT_TRUE(InYard(back)) << Describe(back);
    s->DestroyPhysics();
}

TEST_F(StableTest, UnderApocBreedersStayEmpty)
{
    // The setting is global and this test resets it itself. The checks in between are EXPECTs,
    // which carry on after a failure; an ASSERT would return early and leave the mode on for later
    // tests.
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
    // Same year as the visit before, and lastNightYear already holds it, so no second night is
    // run.
    ASSERT_TRUE(s->Enter());
    EXPECT_EQ(s->nightsSimulated, 1);
    s->DestroyPhysics();
    world->year = 2;
    ASSERT_TRUE(s->Enter());
    EXPECT_EQ(s->nightsSimulated, 2);
    s->DestroyPhysics();

    // An empty stable keeps no year mark: a night on every visit after year 0.
    auto empty = std::make_unique<Stable>(9);
    // The year is still 2, and this stable was not populated. Both visits therefore run a night,
    // which gives the count of 2 while lastNightYear stays 0.
    ASSERT_TRUE(empty->Enter());
    empty->DestroyPhysics();
    ASSERT_TRUE(empty->Enter());
    empty->DestroyPhysics();
    EXPECT_EQ(empty->nightsSimulated, 2);
    EXPECT_EQ(empty->lastNightYear, 0);
}

TEST_F(StableTest, ANightRetiresTheTooOldAndAgesOnlyTheTired)
{
    auto s = Populated(7);
    KeepOnlyOwner(*s);
    Horse* old = Fest(3, false);
    old->age = old->lifespan;
    // The night removes the old horse, so its record number is kept and compared later instead of
    // reading through the old pointer.
    const int oldRecord = old->recordIndex;
    Horse* raced = Fest(3, false);
    raced->tired = true;
    Horse* rested = Fest(3, false);
    // Two extra horses bring the stable to six with the owner, the number at which newcomers stop;
    // the drop to five is then the retirement alone.
    s->creatures.insert(s->creatures.end(), {old, raced, rested, Fest(3, false), Fest(3, false)});
    const int restedAge = rested->age;
    const int racedAge = raced->age;
    s->SimulateNight(true); // six creatures: no newcomer tonight
    ASSERT_EQ(s->creatures.size(), 5u);
    for (Horse* c : s->creatures)
        EXPECT_NE(c->recordIndex, oldRecord);
    ASSERT_EQ(news.size(), 1u);
    EXPECT_NE(news[0].find("retired"), std::string::npos);
    // Being tired costs the racer one year, and the night clears the flag, so a second night
    // without a race would not charge it again. The rested horse keeps its age.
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
    // A second pointer is needed because wild becomes null as soon as the night takes the horse.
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
    // Owner, the other horse and the foal. The foal is appended, so back() finds it.
    ASSERT_EQ(t->creatures.size(), 3u);
    const HorseRecord* foal = RecordBook::Get(t->creatures.back()->recordIndex);
    // Which parent lands in which field is not fixed by the test, so either will do.
    EXPECT_TRUE(foal->parentA == other->recordIndex || foal->parentB == other->recordIndex);
    EXPECT_EQ(foal->ownerStable, kStableCircleD);
    EXPECT_NE(news.back().find("foaled"), std::string::npos);
}

TEST_F(StableTest, CrowdedStablesGetNoNewcomer)
{
    auto s = Populated(7);
    while (s->creatures.size() < 6)
        s->creatures.push_back(Fest(2, false));
    // A tired horse would age overnight; clearing the flag keeps the ages still, so that the count
    // tests the newcomer rule and not retirement.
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
    // Taken after the first night, which may have brought a newcomer of its own; from here the one
    // added horse must be the pal.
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
    // Wins are read from the record book, so changing the record is enough to make this horse
    // eligible for both picks.
    RecordBook::Get(winner->recordIndex)->wins = 1;
    EXPECT_EQ(s->PickRacer(6), winner);
    EXPECT_EQ(s->PickStud(), winner);
    EXPECT_EQ(s->StudScore(s->npc), -1);
    const int score = s->StudScore(winner);
    // One win is worth 100, and the random part adds 0 to 9 on top.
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
    // Stands in for a ribbon: item numbers 43 to 46 are what the check on the foal looks for,
    // since ribbons must stay with the horse that won them.
    a->wornItems[kSlotFirstRibbon] = 43;
    a->PlaceAt(12, 4.5f);
    b->PlaceAt(16, 4.5f);
    home->creatures.insert(home->creatures.end(), {a, b});
    // Enter has already run, so horses added afterwards get their bodies by hand.
    home->AddCreaturePhysics(a);
    home->AddCreaturePhysics(b);
    home->state = kStableIdle;

    Horse* hungry = Fest(3, true);
    hungry->hungry = true;
    home->creatures.push_back(hungry);
    // Returning true does not mean that the horse was stalled: the drop is taken, but a hungry
    // horse leaves both barn places empty.
    EXPECT_TRUE(home->OnCreatureDropped(2, Stable::kSpotBarn)); // accepted, not stalled
    EXPECT_EQ(home->barnA, nullptr);
    EXPECT_EQ(home->barnB, nullptr);

    // Home has no owner in its list, so a and b are at 0 and 1. The first drop just waits in the
    // barn; the second completes the pair and starts the mating.
    EXPECT_TRUE(home->OnCreatureDropped(0, Stable::kSpotBarn));
    EXPECT_EQ(home->state, kStableIdle);
    EXPECT_TRUE(home->OnCreatureDropped(1, Stable::kSpotBarn));
    ASSERT_EQ(home->state, kStableMating);
    const size_t before = home->creatures.size();
    // The limit of 200 frames makes a mating that does not end fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && home->state == kStableMating; ++i)
        home->Update();
    EXPECT_EQ(home->state, kStableIdle);
    ASSERT_TRUE(home->foalBorn);
    const int litter = std::min(a->litterSize, b->litterSize);
    // The smaller litter size of the two parents sets the least number of foals. They are
    // appended, so the first is found at the old size.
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
    // Ten is less than the fee, so the drop is refused at once and the mare does not enter the
    // barn.
    EXPECT_FALSE(studs->OnCreatureDropped(index, Stable::kSpotBarn));
    world->money = 100;
    EXPECT_TRUE(studs->OnCreatureDropped(index, Stable::kSpotBarn));
    Horse* stud = studs->creatures[1];
    // Cleared because a hungry horse would not be stalled, and the stable's own horse may be
    // either after Populate or the night run by Enter.
    stud->hungry = stud->tired = false;
    stud->PlaceAt(16, 4.5f);
    EXPECT_TRUE(studs->OnCreatureDropped(1, Stable::kSpotBarn));
    EXPECT_EQ(studs->state, kStableMating);
    // The pair costs one fee, not one for each horse dropped.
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
    // The offer is set by hand, so this test depends on how a sale is settled and not on how a
    // price is worked out.
    s->offer = 40;
    EXPECT_FALSE(s->OnCreatureDropped(1, kSpotTrailer)); // not enough money
    EXPECT_FALSE(theirs->playerOwned);
    world->money = 100;
    EXPECT_TRUE(s->OnCreatureDropped(1, kSpotTrailer));
    // The horse stays at index 1 when it changes hands: buying flips playerOwned, takes 100 - 40 =
    // 60, and sets the owner in its record to 0, the player. Selling it back adds 30 and restores
    // 7.
    EXPECT_TRUE(theirs->playerOwned);
    EXPECT_EQ(world->money, 60);
    EXPECT_EQ(RecordBook::Get(theirs->recordIndex)->ownerStable, 0);

    s->offer = 30;
    EXPECT_TRUE(s->OnCreatureDropped(1, Stable::kSpotYard));
    EXPECT_FALSE(theirs->playerOwned);
    EXPECT_EQ(world->money, 90);
    EXPECT_EQ(RecordBook::Get(theirs->recordIndex)->ownerStable, 7);
    // An offer of 0 means that no price was named, so the drop is refused and the horse is not
    // given away for nothing.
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
    // Some way into the night but before its end, so Leave has to finish the night's ageing
    // itself. The second Leave must not add another year.
    home->stateFrames = 60;
    home->Leave();
    EXPECT_EQ(h->age, 3);
    EXPECT_TRUE(h->hungry);
    home->Leave();
    EXPECT_EQ(h->age, 3);
}

TEST_F(StableTest, BobsBootsQuestAdvancesOnlyOnEntering)
{
    auto bob = Populated(kStableBob);
    Horse* owner = bob->npc;
    // Without a shovel the speech ends by asking for one; setting the count to 1 further down
    // removes that line.
    world->tools[kToolShovel].count = 0;
    Visit(*bob);
    EXPECT_EQ(bob->bootsQuest, 0); // no price seen, never slept
    bob->OnCreatureGrabbed(0);
    EXPECT_EQ(Said(*bob), "I run a very stable stable");

    // One condition of two: a price has been seen but the player has not slept, so the quest must
    // not start yet.
    StableFlags.priceSeen = true;
    Visit(*bob);
    EXPECT_EQ(bob->bootsQuest, 0);
    StableFlags.sleptOnce = true;
    Visit(*bob);
    ASSERT_EQ(bob->bootsQuest, 1);
    bob->OnCreatureGrabbed(0);
    EXPECT_EQ(Said(*bob), "Where did I put my boots?! | Oh I remember | I buried them just south of my apple tree | "
                          "Can you go dig them up? | You'll need a shovel");
    world->tools[kToolShovel].count = 1;
    bob->OnCreatureGrabbed(0);
    EXPECT_EQ(Said(*bob).find("shovel"), std::string::npos);
    // He greets with the quest while he stands first in the list.
    bob->state = kStableArrived;
    bob->stateFrames = 60;
    // Sixty frames after arriving he speaks without being grabbed. The comparison takes 26
    // characters, the length of his opening line.
    bob->Update();
    EXPECT_EQ(Said(*bob).substr(0, 26), "Where did I put my boots?!");

    Visit(*bob);
    EXPECT_EQ(bob->bootsQuest, 1); // no boots yet
    // Boots worn by a horse of the stable count as found; he puts on his own.
    ASSERT_TRUE(bob->creatures[1]->Wear(kItemFirstCowboyBoots + 1));
    Visit(*bob);
    ASSERT_EQ(bob->bootsQuest, 2);
    EXPECT_EQ(owner->wornItems[kSlotFeet], kItemFirstCowboyBoots);
    bob->OnCreatureGrabbed(0);
    EXPECT_EQ(Said(*bob), "Those are my boots | But you can have 'em | I got new ones");
    // The thanks last for a single visit: entering again moves stage 2 to 3, after which he is
    // back to his usual line.
    Visit(*bob);
    EXPECT_EQ(bob->bootsQuest, 3);
    bob->OnCreatureGrabbed(0);
    EXPECT_EQ(Said(*bob), "I run a very stable stable");
    bob->DestroyPhysics();
}

TEST_F(StableTest, BootsLyingInTheStableAlsoCountAsFound)
{
    auto bob = Populated(kStableBob);
    bob->bootsQuest = 1;
    // The last item number of the boots, where the test before used one near the start, so the two
    // cover different parts of the range.
    bob->items.push_back(new Item(kItemLastCowboyBoots, 5.0f, 5.0f));
    Visit(*bob);
    EXPECT_EQ(bob->bootsQuest, 2);
    bob->DestroyPhysics();
}

TEST_F(StableTest, TheLostHorsePosterAndItsReward)
{
    auto dale = Populated(kStableLostHorse);
    Visit(*dale);
    ASSERT_NE(dale->lostHorse, nullptr);
    EXPECT_TRUE(Visible(*dale, Stable::kLostButton));
    EXPECT_FALSE(Visible(*dale, Stable::kPosterButton));
    // The button shows the poster and the poster hides itself again.
    Click(*dale, 188, 28);
    EXPECT_FALSE(Visible(*dale, Stable::kLostButton));
    EXPECT_TRUE(Visible(*dale, Stable::kPosterButton));
    EXPECT_EQ(Said(*dale), "I lost my horse");
    Click(*dale, 200, 40);
    EXPECT_TRUE(Visible(*dale, Stable::kLostButton));
    EXPECT_FALSE(Visible(*dale, Stable::kPosterButton));
    // Shows the poster once more and throws the line away, because the price checks that follow
    // need it up.
    Click(*dale, 188, 28);
    Said(*dale);

    // While the poster is up he names no price, for his horses or the player's.
    Horse* lookalike = Fest(3, true);
    dale->creatures.push_back(lookalike);
    const int index = int(dale->creatures.size()) - 1;
    // A price of 0 refuses the trade; what he says depends on whether the horse is the player's
    // or, as at index 1, his own.
    dale->OfferPrice(index);
    EXPECT_EQ(dale->offer, 0);
    EXPECT_EQ(Said(*dale), "Let me take a closer look at that horse");
    dale->OfferPrice(1);
    EXPECT_EQ(dale->offer, 0);
    EXPECT_EQ(Said(*dale), "I lost my horse!");

    // A different horse is looked at and kept by the player.
    EXPECT_TRUE(dale->OnCreatureDropped(index, Stable::kSpotDelivery));
    EXPECT_TRUE(lookalike->playerOwned);
    EXPECT_NE(Said(*dale).find("But there's something not quite right with the"), std::string::npos);

    // The very horse: he takes it and pays once he has said his piece.
    const std::string lostName = CreatureName(dale->lostHorse);
    const std::string lostShown = CreatureDisplayName(dale->lostHorse);
    // Genome, hash and rebuilt body together make a double of the lost horse. The ASSERT below
    // makes sure that no part differs before it is delivered.
    lookalike->SetGenome(&dale->lostHorse->genome);
    lookalike->genomeHash = dale->lostHorse->genomeHash;
    lookalike->Rebuild();
    ASSERT_EQ(dale->lostHorse->FindDifferentPart(*lookalike), nullptr);
    world->money = 100;
    EXPECT_TRUE(dale->OnCreatureDropped(index, Stable::kSpotDelivery));
    EXPECT_FALSE(lookalike->playerOwned);
    EXPECT_EQ(RecordBook::Get(lookalike->recordIndex)->ownerStable, kStableLostHorse);
    EXPECT_EQ(CreatureName(lookalike), lostName);
    EXPECT_TRUE(dale->lostHorseFound);
    EXPECT_EQ(world->money, 100);
    dale->Update(); // still speaking: no reward yet
    EXPECT_TRUE(dale->lostHorseFound);
    EXPECT_EQ(world->money, 100);
    // Ends his speech, so the Update after this pays the reward. Until then the money stays at 100
    // although the horse has already changed hands.
    const std::string found = Said(*dale);
    EXPECT_EQ(found.substr(0, lostShown.size() + 13), lostShown + "!! You found ");
    EXPECT_NE(found.find("!! | Thank you!!! | Here's your reward"), std::string::npos) << found;
    dale->Update();
    EXPECT_FALSE(dale->lostHorseFound);
    EXPECT_EQ(dale->lostHorse, nullptr);
    // The reward is 500 on top of the 100, paid once lostHorse is cleared and the flag is down.
    EXPECT_EQ(world->money, 600);
    EXPECT_FALSE(Visible(*dale, Stable::kLostButton));
    EXPECT_FALSE(Visible(*dale, Stable::kPosterButton));

    // The next visit brings a new lost horse.
    Visit(*dale);
    EXPECT_NE(dale->lostHorse, nullptr);
    EXPECT_TRUE(Visible(*dale, Stable::kLostButton));
    dale->DestroyPhysics();
}

TEST_F(StableTest, AWalkingHorseStopsAtTheEdgesOfTheView)
{
    auto home = Populated(kHomeStable);
    Visit(*home);
    // The right edge of the view in scene units: 320 pixels divided by the scale, moved along by
    // the camera.
    const float right = 320 / home->pixelsPerUnit + home->camera.x;
    struct Case {
        float x;
        bool keepsWalking;
    } cases[] = {{-2.0f, false}, {right + 2.0f, false}, {10.0f, true}};
    for (const Case& c : cases) {
        Horse* h = Fest(3, true);
        h->PlaceAt(c.x, 9);
        home->creatures.push_back(h);
        home->AddCreaturePhysics(h);
        h->StartMoving(0);
        // Confirms that the horse really was walking, or a stop after the one Update would prove
        // nothing.
        ASSERT_EQ(h->motionMode, kMotionGait);
        home->Update();
        EXPECT_EQ(h->motionMode == kMotionGait, c.keepsWalking) << c.x;
    }
    home->DestroyPhysics();
}

// The prices of the trade: age 10 of 12, no wins, unlike the ideal, nothing
// worn, fed, and a random part of 10.
TEST_F(StableTest, OfferPriceNamesTheWorthOfAHorse)
{
    auto paradise = Populated(7);
    Visit(*paradise);
    // Sets each fact that feeds the price, since Fest leaves the lifespan, hash and items to
    // chance. With hash 5 and the owner's 0, the price is 10 * 2 + 10 = 30.
    auto plain = [&](bool mine) {
        Horse* h = Fest(3, mine);
        h->age = 10;
        h->lifespan = 12;
        h->genomeHash = 5;
        for (int& worn : h->wornItems)
            worn = -1;
        return h;
    };
    paradise->npc->genomeHash = 0; // (0 + 5) % 11 + 5 = 10
    paradise->npc->SetState(kHorseNormal);
    // An ideal of all zeros keeps the horse unlike it; the ASSERT below requires a distance of at
    // least 0.1, so likeness adds nothing to the price.
    std::memset(paradise->idealGenome.alleles, 0, sizeof paradise->idealGenome.alleles);
    Horse* mine = plain(true);
    ASSERT_GE(GenomeDistance(&paradise->idealGenome, &mine->genome), 0.1f);
    paradise->creatures.push_back(mine);
    const int mineIndex = int(paradise->creatures.size()) - 1;
    paradise->OfferPrice(mineIndex);
    EXPECT_EQ(paradise->offer, 30);
    const std::string name = CreatureDisplayName(mine);
    EXPECT_EQ(Said(*paradise), name + " is getting old. I can only offer you $30");
    EXPECT_TRUE(StableFlags.priceSeen);

    Horse* theirs = plain(false);
    paradise->creatures.push_back(theirs);
    paradise->OfferPrice(int(paradise->creatures.size()) - 1);
    // The stable asks double for its own horse: 2 * 30.
    EXPECT_EQ(paradise->offer, 60);
    EXPECT_EQ(Said(*paradise), "I'll sell you " + std::string(CreatureDisplayName(theirs)) + " for $60");

    // Seven horses besides the owner: a third; eight: 1.
    ASSERT_EQ(paradise->creatures.size(), 7u); // owner, 4 of the stable, mine, theirs
    // Nine in the list now; without the owner and the player's horse that leaves seven, so 30
    // drops to 10. One more makes eight, and the offer is 1.
    paradise->creatures.push_back(plain(false));
    paradise->creatures.push_back(plain(false));
    paradise->OfferPrice(mineIndex);
    EXPECT_EQ(paradise->offer, 10);
    EXPECT_EQ(Said(*paradise), "I have too many horses!! I can only do $10 for " + name);
    paradise->creatures.push_back(plain(false));
    paradise->OfferPrice(mineIndex);
    EXPECT_EQ(paradise->offer, 1);

    // The sale pays what was offered.
    world->money = 0;
    // The offer is made again on an empty purse, so the money after the sale is exactly the price
    // named.
    paradise->OfferPrice(mineIndex);
    EXPECT_TRUE(paradise->OnCreatureDropped(mineIndex, Stable::kSpotYard));
    EXPECT_EQ(world->money, 1);
    EXPECT_FALSE(mine->playerOwned);
    paradise->DestroyPhysics();
}

TEST_F(StableTest, TheHotSauceStablePaysInBottles)
{
    auto hacienda = Populated(kStableHotSauce);
    Visit(*hacienda);
    hacienda->npc->genomeHash = 0;
    hacienda->npc->SetState(kHorseNormal);
    // Its own ideal does not count here: a horse of exactly that genome is not nice.
    Horse* mine = Fest(3, true);
    mine->SetGenome(&hacienda->idealGenome);
    mine->Rebuild();
    mine->age = 8;
    mine->lifespan = 12;  // 4 years left
    mine->genomeHash = 5; // r = 10
    for (int& worn : mine->wornItems)
        worn = -1;
    RecordBook::Get(mine->recordIndex)->wins = 1; // 50: (50 + 10) * 4 + 10 = 250
    hacienda->creatures.push_back(mine);
    const int index = int(hacienda->creatures.size()) - 1;
    hacienda->OfferPrice(index);
    EXPECT_EQ(hacienda->offer, 4); // 250 / 80 + 1
    EXPECT_EQ(Said(*hacienda), "I'll give you 4 bottles of Hot Sauce for " + std::string(CreatureDisplayName(mine)));
    // The offer counts bottles here, so the sale must add that many items at the end of the list
    // and leave the money as it was.
    const size_t itemsBefore = hacienda->items.size();
    const int money = world->money;
    EXPECT_TRUE(hacienda->OnCreatureDropped(index, Stable::kSpotYard));
    EXPECT_EQ(world->money, money);
    ASSERT_EQ(hacienda->items.size(), itemsBefore + 4);
    for (size_t i = itemsBefore; i < hacienda->items.size(); ++i) {
        // The list holds a base type, so a failed cast gives null and the ASSERT stops the test
        // before Type() is called on it.
        Item* sauce = dynamic_cast<Item*>(hacienda->items[i]);
        ASSERT_NE(sauce, nullptr);
        EXPECT_EQ(sauce->Type(), kItemHotSauce);
    }
    hacienda->DestroyPhysics();
}

TEST_F(StableTest, SleepingAtHomeRunsTheStablesNights)
{
    auto* paradise = new Stable(7);
    paradise->Populate();
    // The slot's old stable is freed before being replaced, and from here the world holds this
    // one; the night at home reaches the stables through their slots.
    delete world->locations[7];
    world->locations[7] = paradise;
    auto home = Populated(kHomeStable);
    Horse* h = Fest(2, true);
    home->creatures.push_back(h);
    home->state = kStableNight;
    home->stateFrames = 0;
    // By frame 45 the other stables have had their night. The 120 frames after that see the sleep
    // through, and must neither run a second night nor age the horse beyond 3.
    for (int i = 0; i < 45; ++i)
        home->Update();
    EXPECT_EQ(paradise->nightsSimulated, 1);
    for (int i = 0; i < 120; ++i)
        home->Update();
    EXPECT_EQ(paradise->nightsSimulated, 1); // one night per sleep
    EXPECT_EQ(h->age, 3);
}

TEST_F(StableTest, TheFKeyPressesSleepTheLostHorseButtonAndThePoster)
{
    auto dale = Populated(kStableLostHorse);
    Visit(*dale);
    ASSERT_NE(dale->lostHorse, nullptr);
    // Parks the pointer in the corner, so that the key and not the mouse has to work the buttons.
    Input::mouseX = Input::mouseY = 0;
    TapF(*dale);
    EXPECT_TRUE(Visible(*dale, Stable::kPosterButton)) << "F on the lost-horse button shows the poster";
    EXPECT_FALSE(Visible(*dale, Stable::kLostButton));
    EXPECT_EQ(Said(*dale), "I lost my horse");
    TapF(*dale);
    EXPECT_FALSE(Visible(*dale, Stable::kPosterButton)) << "F on the poster puts it away";
    EXPECT_TRUE(Visible(*dale, Stable::kLostButton));
    dale->DestroyPhysics();

    auto home = Populated(kHomeStable);
    Visit(*home);
    Horse* h = Fest(2, true);
    // A tired horse gives the player a reason to sleep; the Update below lets the scene refresh
    // its buttons before Sleep is expected to show.
    h->tired = true;
    home->creatures.push_back(h);
    home->Update();
    ASSERT_TRUE(Visible(*home, Stable::kSleepButton));
    TapF(*home);
    EXPECT_EQ(home->state, kStableNight) << "F on Sleep starts the night";
    home->DestroyPhysics();
}
