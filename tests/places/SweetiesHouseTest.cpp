// Sweetie's house in a new game on the small test island: the opening, the
// shelf, the start-up gift, the payment for the cure, the cure and the roll.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "places/CreditsTable.h"
#include "places/SweetiesHouse.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Trailer.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Item type numbers. In the shelf's prices the first is worth 100 and the second 1000.
constexpr int kTrophy = 9;
constexpr int kChampionTrophy = 10;

// The shelf's rules alone, over loose items.
class ShelfRules : public ::testing::Test {
protected:
    // The fixture owns the loose items. A test that empties the list between cases has to delete
    // them itself first, as the loops below do.
    void TearDown() override
    {
        for (MapActor* a : items)
            delete a;
    }
    // The default spot (3, 3) lies within the shelf area, so an item counts unless the test moves
    // it.
    Item* Put(int type, float x = 3, float y = 3)
    {
        Item* item = new Item(type, x, y);
        items.push_back(item);
        return item;
    }
    Item* PutCureVial(float x = 3, float y = 3)
    {
        Item* vial = Put(kItemVial, x, y);
        Genome g{};
        // Both copies of locus 216 are set to 3, the second copy lying kLocusCount further on.
        // CreditsTest::Cure gives the patient the same two alleles.
        g.alleles[216] = g.alleles[kLocusCount + 216] = 3;
        vial->SetGenome(g);
        return vial;
    }
    std::vector<MapActor*> items;
};

// Both limits must be met: at least three items and a total of at least 100. For example, types
// 29, 17 and 28 make 50 + 20 + 30 = 100 and sell, while 27 in place of 28 brings 20, and the total
// of 90 sells nothing.
TEST_F(ShelfRules, JunkSellsOnlyAsThreeItemsWorthAHundred)
{
    struct Sale {
        std::vector<int> types;
        int paid;
    };
    // hay 5, clown nose 3, dung 10, ribbon 15, vase and bow tie 20, cravat 30,
    // top hat 50, trophy 100, sunglasses 200, champion trophy 1000
    const Sale sales[] = {
        {{29, 17, 8, 8, 8}, 100},                   // five items worth 100: sold
        {{29, 17, 28}, 100},                        // three worth 100: sold
        {{29, 17, 27}, 0},                          // three worth 90
        {{29, 28, 43, 38}, 0},                      // four worth 98
        {{32}, 0},                                  // one worth 200
        {{kTrophy, kChampionTrophy}, 0},            // two worth 1100
        {{kTrophy, 0, 0}, 110},                     // a trophy sold with the junk
    };
    for (const Sale& s : sales) {
        for (MapActor* a : items)
            delete a;
        items.clear();
        for (int t : s.types)
            Put(t);
        const ShelfAppraisal a = AppraiseShelf(items);
        EXPECT_EQ(a.paid, s.paid) << "first type " << s.types[0] << ", " << s.types.size() << " items";
        // A sale takes everything listed, trophies too; without a sale nothing leaves the shelf.
        EXPECT_EQ(a.taken.size(), s.paid > 0 ? s.types.size() : 0u);
        EXPECT_FALSE(a.experiment);
    }
}

TEST_F(ShelfRules, OnlyTheShelfAreaCounts)
{
    // x and y 0.5..6.5, the far edges outside
    Put(29, 0.5f, 0.5f);
    // The near edge 0.5 belongs to the shelf and the far edge 6.5 does not. The three items after
    // this one miss it by x, by y and by x again.
    Put(29, 6.49f, 6.49f);
    Put(29, 6.5f, 3);
    Put(29, 3, 6.5f);
    Put(29, 0.49f, 3);
    const ShelfAppraisal a = AppraiseShelf(items);
    // The appraisal holds indexes into the item list, not item types.
    EXPECT_EQ(a.listed, (std::vector<int>{0, 1}));
    EXPECT_EQ(a.paid, 0) << "two items are not a sale";
}

// A letter, types 19 to 22, scores 1 and a vial 2, and an experiment needs a score of 5. The pay
// is 20 for a letter and 5 for a vial, so two vials and a letter score 2 + 2 + 1 = 5 and pay 5 + 5
// + 20 = 30.
TEST_F(ShelfRules, EnoughDnaMakesAnExperimentAndPaysOnlyForTheDna)
{
    struct Case {
        std::vector<int> types;
        bool experiment;
        int paid;
    };
    const Case cases[] = {
        {{19, 20, 21, 22, 19}, true, 100},         // five letters
        {{kItemVial, kItemVial, 22}, true, 30},    // score 5
        {{kItemVial, kItemVial}, false, 0},        // score 4, two items
        {{19, 20, 21, 22, 19, 32}, true, 100},     // the sunglasses stay and are not paid
        {{19, 20, 21, 22, 19, kTrophy}, true, 100} // so does the trophy
    };
    for (const Case& c : cases) {
        for (MapActor* a : items)
            delete a;
        items.clear();
        for (int t : c.types)
            Put(t);
        const ShelfAppraisal a = AppraiseShelf(items);
        EXPECT_EQ(a.experiment, c.experiment) << c.types.size();
        EXPECT_EQ(a.paid, c.paid) << c.types.size();
        // An experiment takes no trophy, so there is none to bury, even with one lying among the
        // letters.
        EXPECT_EQ(a.trophiesTaken, 0);
        for (int i : a.taken) {
            const int t = static_cast<Item*>(items[size_t(i)])->Type();
            EXPECT_TRUE(t == kItemVial || (t >= 19 && t <= 22)) << "took type " << t;
        }
    }
}

// The cure vials take indexes 0 to 2, the plain vial 3 and the letter 4. Only the last two are
// listed, and their score of 2 + 1 is short of the 5 for an experiment.
TEST_F(ShelfRules, TheCureVialIsNeitherJunkNorDna)
{
    PutCureVial();
    PutCureVial();
    PutCureVial();
    Put(kItemVial);
    Put(19);
    ShelfAppraisal a = AppraiseShelf(items);
    EXPECT_FALSE(a.experiment) << "score 3 without the cure vials";
    EXPECT_EQ(a.listed.size(), 2u);
    EXPECT_TRUE(a.taken.empty());

    Put(32);  // three items worth 225 besides the cure vials: a sale that leaves them
    a = AppraiseShelf(items);
    // The plain vial, the letter and the sunglasses come to 5 + 20 + 200 = 225.
    EXPECT_EQ(a.paid, 225);
    std::set<int> taken(a.taken.begin(), a.taken.end());
    EXPECT_EQ(taken, (std::set<int>{3, 4, 5}));
    EXPECT_TRUE(IsCureVial(static_cast<Item*>(items[0])));
    // A vial with no cure genome set is an ordinary one, so the type alone does not tell them
    // apart.
    EXPECT_FALSE(IsCureVial(static_cast<Item*>(items[3])));
}

TEST_F(ShelfRules, ATrophyAnywhereIsSeenAndOnlyTrophiesTakenAreCounted)
{
    // At (15, 8) the trophy is outside the shelf: it sets trophySeen but is never listed or sold.
    Put(kTrophy, 15, 8);  // on the floor
    ShelfAppraisal a = AppraiseShelf(items);
    EXPECT_TRUE(a.trophySeen);
    EXPECT_EQ(a.trophiesTaken, 0);
    Put(kTrophy);
    Put(kTrophy);
    a = AppraiseShelf(items);
    EXPECT_EQ(a.trophiesTaken, 0) << "two items are no sale";
    Put(0);
    a = AppraiseShelf(items);
    // Two trophies and a hay make three items worth 100 + 100 + 5 = 205. The trophy on the floor
    // is not among the two counted.
    EXPECT_EQ(a.trophiesTaken, 2);
    EXPECT_EQ(a.paid, 205);
}

// When the one whose turn it is cannot speak, the other of the two takes the line: step 4 goes to
// the doctor if the patient is unable. Other horses matter at step 3, where they come before both;
// at steps 2 and 4 their presence changes nothing.
TEST(CreditSpeakers, OddStepsAreTheDoctorsEvenStepsThePatientsTheWhinniesAnOthers)
{
    using S = CreditSpeaker;
    struct Case {
        int step;
        bool others, doctorOk, patientOk;
        S who;
    };
    const Case cases[] = {
        {0, false, true, true, S::Patient},  {1, false, true, true, S::Doctor},
        {2, true, true, true, S::Patient},   {3, false, true, true, S::Doctor},
        {3, true, true, true, S::Other},     {3, true, false, false, S::Other},
        {3, false, false, true, S::Patient}, {4, true, true, false, S::Doctor},
        {5, false, false, true, S::Patient}, {170, false, true, true, S::Patient},
        {171, false, true, true, S::Doctor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreditSpeakerFor(c.step, c.others, c.doctorOk, c.patientOk), c.who) << c.step;
}

TEST(CreditRows, EveryRowIsFilledIn)
{
    // Both tables are walked to the end, so a new row with an empty text fails here.
    for (const SoundCredit& row : SoundCreditTable) {
        EXPECT_NE(std::string(row.handle), "");
        EXPECT_NE(std::string(row.sound), "");
        EXPECT_NE(std::string(row.comment), "");
    }
    for (const WhinnyCredit& row : WhinnyCredits)
        EXPECT_NE(std::string(row.name), "");
}

// The house of a new game, entered.
class HouseTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The seed is set before Build, so that random choices made while the world is built come
        // out the same in each run.
        SetRandomSeed(77);
        font = MakeTestFont();
        savedFont = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        Build();
        house = dynamic_cast<SweetiesHouse*>(world->locations[kPlaceSweetie]);
        ASSERT_NE(house, nullptr);
        // This is static and outlives the house, so a speaker from an earlier test must not carry
        // over.
        SweetiesHouse::lastCreditSpeaker = -1;
    }
    void TearDown() override
    {
        ClearKeys();
        // The global font pointer goes back before the fixture's own font is destroyed, or it
        // would be left dangling.
        Font::habitNarrowBold = savedFont;
        WorldTest::TearDown();
    }
    static void ClearKeys()
    {
        Input::scanReleased[SDL_SCANCODE_SPACE] = false;
        Input::scanDown[SDL_SCANCODE_SPACE] = false;
    }
    // Enters the house directly, so the world's current location is set here by hand. A failed
    // ASSERT leaves only this helper, and the test that called it goes on.
    void Enter()
    {
        ASSERT_TRUE(house->Enter());
        world->currentLocation = kPlaceSweetie;
        house->truckState = kTruckIdle;
        ASSERT_NE(house->patient, nullptr);
        ASSERT_NE(house->npc, nullptr);
    }
    // One frame; with next set, the next-line key is let go in it.
    void Frame(bool next = false)
    {
        // The key counts as released for a single Update. ClearKeys then takes it back, or the
        // next frame would see another click.
        Input::scanReleased[SDL_SCANCODE_SPACE] = next;
        house->Update();
        ClearKeys();
    }
    void FramesTo(int frameCount)
    {
        // Nothing runs if the count is already reached. A script step that jumps the count ahead,
        // as the opening does, also ends the loop.
        while (house->frameCount < frameCount)
            Frame();
    }
    // Everything said since the last call: the bubble's line, then the queue.
    std::string Said()
    {
        std::string all;
        for (const std::string& l : house->bubble.lines)
            all += (all.empty() ? "" : " ") + l;
        for (const std::string& l : house->speechQueue)
            all += " | " + l;
        // Only the bubble's lines are cleared. The queue is left alone because the house still has
        // to speak it, so a queued line can turn up again in the next call.
        house->bubble.lines.clear();
        return all;
    }
    // Ends the bubble on screen as if its time ran out.
    void BubbleGone()
    {
        house->speechTimeLeft = 0;
        // The queue goes too, otherwise its next line could take the bubble's place.
        house->speechQueue.clear();
    }
    // The name is kept in the record book under recordIndex, so the record is added before it is
    // named. The caller gets a bare pointer and hands the horse on by putting it in the trailer's
    // creature list.
    Horse* PlayersHorse(const char* name)
    {
        Horse* h = new Horse;
        h->InitFromPopulation("horse", 3, -1);
        h->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
        RecordBook::SetName(h->recordIndex, name);
        h->playerOwned = true;
        return h;
    }

    SweetiesHouse* house = nullptr;
    std::unique_ptr<Font> font;
    Font* savedFont = nullptr;
};

TEST_F(HouseTest, ANewGameBuildsTheDoctorThePatientAndTheVase)
{
    EXPECT_EQ(house->title, "Sweetie's House");
    EXPECT_EQ(house->houseState, kHouseIntro);
    ASSERT_EQ(house->creatures.size(), 2u);
    EXPECT_STREQ(CreatureName(house->npc), "Doctor Horse PhD");
    EXPECT_EQ(house->npc->wornItems[kSlotGlasses], kItemGlasses);
    // The patient is taken from the creature list here, since the house has not been entered yet.
    Horse* sweetie = house->creatures[1];
    EXPECT_STREQ(CreatureName(sweetie), "Sweetie");
    EXPECT_EQ(sweetie->state, kHorseSpecial);
    EXPECT_EQ(sweetie->voiceName, "SweetieVoice");
    ASSERT_EQ(house->items.size(), 1u);
    EXPECT_EQ(static_cast<Item*>(house->items[0])->Type(), 17);
}

TEST_F(HouseTest, TheOpeningSpeaksTheLinesThenShowsTheExitAndLeavingStartsTheWait)
{
    Enter();
    EXPECT_FALSE(house->FindButton(kButtonExit)->visible);
    Frame();
    EXPECT_NE(Said().find("horse flu"), std::string::npos);
    EXPECT_EQ(house->speechQueue.size(), 1u) << "an empty line keeps the bubble up";
    // This click jumps the frame count to 600420 instead of letting the opening run its course.
    Frame(true);  // the bubble is clicked away: the doctor names the price at once
    const std::string doctor = Said();
    EXPECT_NE(doctor.find("62375"), std::string::npos) << doctor;
    EXPECT_NE(doctor.find("Horse Races"), std::string::npos) << doctor;
    EXPECT_EQ(house->frameCount, 600420);
    Frame(true);
    // The click before the loop brings the count to 600421 and these 59 frames to 600480, one
    // short of the frame that shows the exit.
    for (int i = 0; i < 59; ++i)
        Frame();
    EXPECT_FALSE(house->FindButton(kButtonExit)->visible) << "not before frame 600481";
    Frame();
    EXPECT_TRUE(house->FindButton(kButtonExit)->visible);
    EXPECT_EQ(house->houseState, kHouseIntro);
}

TEST_F(HouseTest, TheBrokePlayerGetsFiftyDollarsOnceOnTheNextClick)
{
    // Setting the state by hand skips the opening, so the house acts as on a later visit.
    house->houseState = kHouseWaiting;
    world->money = 0;
    Enter();
    FramesTo(60);
    EXPECT_NE(Said().find("stocks and bonds for $50"), std::string::npos);
    // The gift waits in junkTotal until the player clicks. The first click moves it to the money,
    // and the second finds nothing left to pay.
    EXPECT_EQ(house->junkTotal, 50);
    EXPECT_EQ(world->money, 0) << "not before the click";
    Frame(true);
    EXPECT_EQ(world->money, 50);
    Frame(true);
    EXPECT_EQ(world->money, 50);
}

TEST_F(HouseTest, JunkOnTheShelfIsPaidAtOnceAndItsTrophyBuriedNorthOfTheHouse)
{
    house->houseState = kHouseWaiting;
    world->money = 10;
    // Three items on the shelf, 100 + 5 + 5 = 110, bring the money from 10 to 120. The fourth is
    // outside the shelf area and is neither sold nor buried.
    house->SpawnItem(kTrophy, 3, 3);
    house->SpawnItem(0, 2, 4);
    house->SpawnItem(0, 4, 4);
    house->SpawnItem(kTrophy, 15, 9);  // on the floor: stays
    const size_t buried = world->buriedItems.size();
    Enter();
    EXPECT_EQ(world->money, 120) << "paid on arrival";
    EXPECT_EQ(house->items.size(), 2u) << "the vase and the trophy on the floor";
    // The trophy state is 1 once a trophy has been buried and 2 after the doctor has spoken of it
    // at frame 60.
    EXPECT_EQ(house->trophyState, 1);
    ASSERT_EQ(world->buriedItems.size(), buried + 1);
    // A map cell is 32 units wide, and taking 1 from the row gives the cell north of the house. At
    // (160, 320) on a map 100 cells wide that is column 5, row 9, so cell 5 + 9 * 100 = 905.
    const int cellX = int(house->mapPosition.x / 32), cellY = int(house->mapPosition.y / 32 - 1);
    EXPECT_EQ(world->buriedItems.back().cell, cellX + cellY * world->width);
    EXPECT_EQ(world->buriedItems.back().itemKind, kTrophy);
    FramesTo(60);
    EXPECT_NE(Said().find("trophy on my shelf"), std::string::npos);
    EXPECT_EQ(house->trophyState, 2);
    Frame(true);
    EXPECT_EQ(world->money, 120) << "nothing is paid twice";
}

TEST_F(HouseTest, EachTrophyTakenIsBuriedInItsOwnCellNorthOfTheHouse)
{
    house->houseState = kHouseWaiting;
    // The doctor has already told of a trophy in this state, yet new ones are still buried.
    house->trophyState = 2;
    for (int i = 0; i < 3; ++i)
        house->SpawnItem(kTrophy, 2.0f + i, 3);
    const size_t buried = world->buriedItems.size();
    Enter();
    ASSERT_EQ(world->buriedItems.size(), buried + 3);
    const int cellX = int(house->mapPosition.x / 32), cellY = int(house->mapPosition.y / 32 - 1);
    // Each further trophy goes one row further north, to cellY, cellY - 1 and cellY - 2, so no two
    // share a cell.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(world->buriedItems[buried + size_t(i)].cell, cellX + (cellY - i) * world->width) << i;
}

TEST_F(HouseTest, AShelfThatIsNoSaleBuriesNothing)
{
    house->houseState = kHouseWaiting;
    // One trophy is worth 100 but is only one item, so it stays on the shelf beside the vase's
    // place in the item list.
    house->SpawnItem(kTrophy, 3, 3);
    const size_t buried = world->buriedItems.size();
    const int money = world->money;
    Enter();
    EXPECT_EQ(world->buriedItems.size(), buried);
    EXPECT_EQ(world->money, money);
    EXPECT_EQ(house->items.size(), 2u);
}

TEST_F(HouseTest, DnaOnTheShelfMakesTheExperiment)
{
    house->houseState = kHouseWaiting;
    world->money = 10;
    // The types come out as 19, 20, 21, 22 and 19 at x 1.5 to 5.5, all on the shelf. Five letters
    // score 5 and pay 100, which brings the money from 10 to 110.
    for (int i = 0; i < 5; ++i)
        house->SpawnItem(19 + i % 4, 1.5f + i, 3);
    Enter();
    ASSERT_EQ(house->creatures.size(), 3u);
    Horse* experiment = house->creatures.back();
    EXPECT_STREQ(CreatureName(experiment), "Experiment");
    EXPECT_TRUE(experiment->playerOwned);
    EXPECT_TRUE(house->experimentMade);
    EXPECT_EQ(house->items.size(), 1u);
    EXPECT_EQ(world->money, 110);
    FramesTo(60);
    EXPECT_NE(Said().find("experimented"), std::string::npos);
}

TEST_F(HouseTest, ThePriceInHandBuysTheCureVial)
{
    house->houseState = kHouseWaiting;
    world->money = kCurePrice;
    Enter();
    FramesTo(60);
    EXPECT_EQ(house->houseState, kHouseFormulating);
    // Three lines are still queued, so it takes three clicks to reach the end of the talk, and the
    // vial comes with the third.
    EXPECT_EQ(house->speechQueue.size(), 3u);
    EXPECT_NE(Said().find("You now have"), std::string::npos);
    const size_t items = house->items.size();
    Frame(true);
    Frame(true);
    EXPECT_EQ(house->houseState, kHouseFormulating);
    EXPECT_EQ(house->items.size(), items) << "the vial waits for the last line";
    Frame(true);
    EXPECT_EQ(house->houseState, kHouseVialReady);
    EXPECT_TRUE(house->cureReady);
    EXPECT_EQ(world->money, 0);
    ASSERT_EQ(house->items.size(), items + 1);
    Item* vial = static_cast<Item*>(house->items.back());
    EXPECT_TRUE(IsCureVial(vial));
    // The vial appears at (8, 8), beyond the shelf's far edge at 6.5.
    EXPECT_EQ(vial->centre, b2Vec2(8, 8));
    // The vial-ready state lasts until the doctor's bubble is gone; the next frame goes back to
    // waiting and the patient asks for the cure.
    BubbleGone();
    Frame();
    EXPECT_EQ(house->houseState, kHouseWaiting);
    EXPECT_NE(Said().find("Pour it into my mouth"), std::string::npos);
}

TEST_F(HouseTest, NoVialWhenThePaymentFails)
{
    house->houseState = kHouseWaiting;
    world->money = kCurePrice;
    Enter();
    FramesTo(60);
    ASSERT_EQ(house->houseState, kHouseFormulating);
    // The money is checked again when the talk ends, not only when it starts. One dollar short
    // means no vial, nothing taken and a return to waiting, from where the player can try again.
    world->money = kCurePrice - 1;  // spent elsewhere while the doctor talked
    const size_t items = house->items.size();
    Frame(true);
    Frame(true);
    Frame(true);
    EXPECT_EQ(house->houseState, kHouseWaiting);
    EXPECT_FALSE(house->cureReady);
    EXPECT_EQ(house->items.size(), items);
    EXPECT_EQ(world->money, kCurePrice - 1);
}

TEST_F(HouseTest, DeveloperWordsSkipTheOpening)
{
    struct Case {
        const char* word;
        int moneyGained;
        bool vial, cured;
    };
    const Case cases[] = {{"CureMoney", kCurePrice, false, false},
                          {"CureVial", 0, true, false},
                          {"Credits", 0, false, true},
                          {"Other", 0, false, false}};
    for (const Case& c : cases) {
        Build();
        // Build makes a new world, so the house pointer from the round before must not be used
        // again.
        house = dynamic_cast<SweetiesHouse*>(world->locations[kPlaceSweetie]);
        Settings::test = c.word;
        const int money = world->money;
        const size_t items = house->items.size();
        Enter();
        // The word is needed only while Enter runs. It is cleared at once so that it cannot reach
        // the next round or a later test.
        Settings::test.clear();
        EXPECT_EQ(house->houseState, c.word == std::string("Other") ? kHouseIntro : kHouseWaiting) << c.word;
        EXPECT_EQ(world->money, money + c.moneyGained) << c.word;
        ASSERT_EQ(house->items.size(), items + (c.vial ? 1 : 0)) << c.word;
        if (c.vial) {
            EXPECT_TRUE(IsCureVial(static_cast<Item*>(house->items.back())));
        }
        // Only the Credits word cures the patient on entry; the cured state itself still waits for
        // frame 60.
        EXPECT_EQ(house->patient->state != kHorseSpecial, c.cured) << c.word;
        if (c.cured) {
            FramesTo(60);
            EXPECT_EQ(house->houseState, kHouseCured);
        }
    }
}

TEST_F(HouseTest, NothingIsSavedDuringTheOpening)
{
    EXPECT_TRUE(HouseInOpening(house));
    house->houseState = kHouseWaiting;
    EXPECT_FALSE(HouseInOpening(house));
    // Any location may be asked about; one that is no house in its opening gives false.
    EXPECT_FALSE(HouseInOpening(world->locations[0]));
}

class CreditsTest : public HouseTest {
protected:
    // Cures the patient the way the vial does.
    void Cure()
    {
        Horse* p = house->patient;
        p->genome.alleles[216] = p->genome.alleles[kLocusCount + 216] = 3;
        // The horse's state follows from its genome only after a Rebuild, so changing the alleles
        // alone would leave her sick.
        p->Rebuild();
        ASSERT_NE(p->state, kHorseSpecial);
    }
    // Clicks through every bubble until the roll ends; the step of each speaking
    // turn of the roll.
    std::vector<int> RollToTheEnd(int frameLimit)
    {
        std::vector<int> turns;
        // The limit ends the loop if the roll gets stuck, and the caller's check for kHouseDone
        // then fails.
        for (int i = 0; i < frameLimit && house->houseState != kHouseDone; ++i) {
            const bool talking = house->speechTimeLeft != 0;
            // These are read before the frame, because the frame may move the roll on and the turn
            // belongs to the step it started from.
            const int state = house->houseState, step = house->creditsStep, row = house->creditsNameIndex;
            Frame(talking);
            if (talking)
                BubbleGone();
            // A step can hold several turns that change only the name row, so the row is compared
            // as well as the step. Each such turn adds the same step to the list again.
            if (state == kHouseCredits &&
                (house->creditsStep != step || house->creditsNameIndex != row || house->houseState != state))
                turns.push_back(step);
        }
        return turns;
    }
};

TEST_F(CreditsTest, TheCureComesAtFrameSixtyAndTheRollRunsItsHundredSeventyTwoSteps)
{
    house->houseState = kHouseWaiting;
    world->money = 5;
    Enter();
    Cure();
    FramesTo(59);
    EXPECT_EQ(house->houseState, kHouseWaiting);
    // The cure is noticed at frame 60 and not a frame earlier, though she was healthy from the
    // start of the visit.
    Frame();
    EXPECT_EQ(house->houseState, kHouseCured);
    EXPECT_NE(Said().find("I'm cured!"), std::string::npos);
    EXPECT_TRUE(house->patient->voiceName.empty());

    const std::vector<int> turns = RollToTheEnd(20000);
    EXPECT_EQ(house->houseState, kHouseDone);
    EXPECT_EQ(house->frameCount, 0);
    EXPECT_EQ(house->creditsStep, kLastCreditsStep + 1);
    EXPECT_STREQ(CreatureName(house->npc), "Tobin Yarrow");
    std::set<int> steps(turns.begin(), turns.end());
    EXPECT_EQ(steps.size(), 172u);
    EXPECT_EQ(*steps.rbegin(), kLastCreditsStep);
    EXPECT_EQ(std::count(turns.begin(), turns.end(), 3), 12);
    // There are 172 different steps. Step 3 has 12 turns and the others one each, so 171 + 12 =
    // 183.
    EXPECT_EQ(turns.size(), 183u);

    BubbleGone();
    house->OnCreatureGrabbed(house->IndexOfCreature(house->patient));
    house->frameCount = 100;
    house->OnCreatureGrabbed(house->IndexOfCreature(house->patient));
    EXPECT_NE(Said().find("My hero!"), std::string::npos);
}

TEST_F(CreditsTest, APlayersHorseSpeaksTheWhinniesAndKeepsItsName)
{
    house->houseState = kHouseWaiting;
    world->money = 5;
    Horse* pal = PlayersHorse("Biscuit");
    // The horse has to be in the trailer before Enter to be among the possible speakers.
    Trailer::instance->creatures.push_back(pal);
    Enter();
    Cure();
    FramesTo(60);
    ASSERT_EQ(house->houseState, kHouseCured);
    bool renamedDuringTheWhinnies = false;
    for (int i = 0; i < 20000 && house->houseState != kHouseDone; ++i) {
        const bool talking = house->speechTimeLeft != 0;
        // Looked at before the frame runs, while the horse still has its bubble up, because the
        // name is given back by the end of the roll.
        if (talking && house->speaker == pal && house->creditsStep == 3)
            renamedDuringTheWhinnies |= std::string(CreatureName(pal)) == "Thx For Playing";
        Frame(talking);
        if (talking)
            BubbleGone();
    }
    EXPECT_EQ(house->houseState, kHouseDone);
    EXPECT_TRUE(renamedDuringTheWhinnies);
    EXPECT_STREQ(CreatureName(pal), "Biscuit");
}

TEST_F(CreditsTest, LeavingDuringTheRollGivesThePlayersHorseItsNameBack)
{
    house->houseState = kHouseWaiting;
    Horse* pal = PlayersHorse("Pickle");
    Trailer::instance->creatures.push_back(pal);
    Enter();
    Cure();
    // Stops once the roll is past step 3, the horse's own step. The borrowed name is still on it
    // then, so leaving early has to restore it.
    for (int i = 0; i < 5000 && !(house->houseState == kHouseCredits && house->creditsStep > 3); ++i) {
        const bool talking = house->speechTimeLeft != 0;
        Frame(talking);
        if (talking)
            BubbleGone();
    }
    ASSERT_EQ(house->houseState, kHouseCredits);
    EXPECT_STREQ(CreatureName(pal), "Thx For Playing");
    house->Leave();
    EXPECT_STREQ(CreatureName(pal), "Pickle");
}

TEST_F(CreditsTest, ASpeakerIsKnownAgainByItsPedigreeRecord)
{
    house->houseState = kHouseWaiting;
    Enter();
    Cure();
    FramesTo(60);
    house->houseState = kHouseCredits;
    // A diet of 0 keeps the doctor from speaking, so step 1, an odd step and his by right, falls
    // to the patient.
    house->npc->diet = 0;  // only the patient speaks
    BubbleGone();
    Said();
    house->creditsStep = 1;
    // The last speaker is remembered by record index, so her own index makes her the same speaker
    // again and the remark is left out.
    SweetiesHouse::lastCreditSpeaker = house->patient->recordIndex;
    Frame();
    EXPECT_EQ(Said().find("Amazing!"), std::string::npos) << "the same speaker again";
    BubbleGone();
    // The first turn moved the roll on, so it is set back to step 1 to compare the same line with
    // a different last speaker.
    house->creditsStep = 1;
    SweetiesHouse::lastCreditSpeaker = house->patient->recordIndex + 1;
    Frame();
    EXPECT_NE(Said().find("Amazing!"), std::string::npos) << "a different record";
}

TEST_F(CreditsTest, TheRollEndsAtOnceWhenNobodyCanSpeak)
{
    house->houseState = kHouseWaiting;
    Enter();
    Cure();
    FramesTo(60);
    house->houseState = kHouseCredits;
    house->npc->diet = 0;
    // With neither of them able to speak and no other horse along, the roll ends within one frame
    // instead of waiting for a speaker.
    house->patient->diet = 0;
    BubbleGone();
    Frame();
    EXPECT_EQ(house->houseState, kHouseDone);
}

TEST_F(CreditsTest, EveryLaterVisitPlaysTheThanksAndTheRollAgain)
{
    house->houseState = kHouseDone;
    Enter();
    EXPECT_EQ(house->houseState, kHouseThanked) << "the patient is still sick, but the roll was seen";
    // The second way to the thanks: the state is only waiting, but the patient is already cured
    // when the house is entered.
    house->houseState = kHouseWaiting;
    Cure();
    Enter();
    EXPECT_EQ(house->houseState, kHouseThanked);
    FramesTo(60);
    EXPECT_NE(Said().find("You cured me"), std::string::npos);
    EXPECT_EQ(house->creditsStep, 1);
    // Each bubble that ends moves the house on by one state, from thanks to farewell and from
    // there to the roll.
    BubbleGone();
    Frame();
    EXPECT_EQ(house->houseState, kHouseFarewell);
    BubbleGone();
    Frame();
    EXPECT_EQ(house->houseState, kHouseCredits);
    EXPECT_NE(Said().find("Show the credits"), std::string::npos);
}

TEST_F(HouseTest, ASickVisitorInTheEmptyBedStartsTheQuestOver)
{
    house->houseState = kHouseDone;
    Horse* pal = PlayersHorse("Nutmeg");
    // One allele set to 0, followed by a Rebuild, makes this horse the sick visitor.
    pal->genome.alleles[5] = 0;
    pal->Rebuild();
    Trailer::instance->creatures.push_back(pal);
    Enter();
    // The cured patient goes into the trailer and the bed is empty for the next visit.
    const int sweetie = house->IndexOfCreature(house->patient);
    EXPECT_TRUE(house->CanGrabCreature(sweetie, 0));
    // Dropped at the trailer, the cured patient becomes the player's own horse.
    house->OnCreatureDropped(sweetie, kSpotTrailer);
    EXPECT_TRUE(house->creatures[size_t(sweetie)]->playerOwned);
    house->patient = nullptr;
    // The bed turns the visitor into the patient: it stops being the player's, cannot be grabbed,
    // and the house goes back to its opening.
    house->OnCreatureDropped(house->IndexOfCreature(pal), SweetiesHouse::kSpotBed);
    EXPECT_EQ(house->patient, pal);
    EXPECT_EQ(pal->state, kHorseSpecial);
    EXPECT_FALSE(pal->playerOwned);
    EXPECT_EQ(house->houseState, kHouseIntro);
    EXPECT_FALSE(house->CanGrabCreature(house->IndexOfCreature(pal), 0));
}

} // namespace

// She is put in facing left and tips over backwards: she comes to lie with her
// head on the pillow at the bed's right end (the bed is 7 to 13 across, its
// mattress top at 5; standing, her mouth is about 1.6). The tip puts her over
// within two seconds of every entry, the return visit too.
TEST_F(HouseTest, ThePatientLiesWithHerHeadAtThePillowEnd)
{
    for (int visit = 1; visit <= 2; ++visit) {
        Enter();
        // Tipped into the bed, she stays down for the whole visit: the opening's
        // lines, the payment and the vial take a player a minute or more.
        for (int frame = 1; frame <= 3600; ++frame) {
            Frame();
            // The first two seconds, 120 frames at 60 a second, are left for the tip. After that
            // she is looked at once a second, from frame 120 to frame 3600.
            if (frame < 120 || frame % 60 != 0)
                continue;
            const b2Vec2 mouth = house->patient->GetMouthPoint();
            // An ASSERT stops at the first bad frame; an EXPECT would report the same fault for
            // every second that follows. The bed's middle is at x 10, so a mouth beyond 10.5 is on
            // the pillow's side.
            ASSERT_GT(mouth.x, 10.5f) << "visit " << visit << ", frame " << frame;
            ASSERT_LT(mouth.x, 13.5f) << "visit " << visit << ", frame " << frame;
            // Smaller y is higher up: standing, her mouth is near 1.6, and the mattress top is at
            // 5. Between 3 and 5 she is down but still above the mattress.
            ASSERT_GT(mouth.y, 3.0f) << "not lying on visit " << visit << " at frame " << frame;
            ASSERT_LT(mouth.y, 5.0f) << "visit " << visit << ", frame " << frame;
        }
        house->Leave();
    }
}

// Tipped into the bed, she lies on the mattress (its top at 5): her torso down
// on it rather than propped on an arm and a leg, and no limb held up in the air.
TEST_F(HouseTest, ShePutsHerWholeBodyDownOnTheMattress)
{
    for (int visit = 1; visit <= 2; ++visit) {
        Enter();
        // Ten seconds, so the tip is over and her limbs have had time to settle.
        for (int frame = 1; frame <= 600; ++frame)
            Frame();
        const Horse* sweetie = house->patient;
        const float torso = sweetie->limbs[0].body->GetWorldCenter().y;
        // Anything above 3.9 puts the torso's centre within 1.1 of the mattress top at 5.
        EXPECT_GT(torso, 3.9f) << "visit " << visit << ": her torso floats over the mattress";
        // Starts below the mattress, so that the first limb with a body replaces it. The highest
        // limb is the one with the smallest y, and limbs without a body are passed over.
        float highest = 10;
        for (const Limb& limb : sweetie->limbs)
            if (limb.body)
                highest = std::min(highest, limb.body->GetWorldCenter().y);
        EXPECT_GT(highest, 3.4f) << "visit " << visit << ": a limb sticks up over the bed";
        house->Leave();
    }
}
