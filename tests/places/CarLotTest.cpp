// The car lot: rides sold with the dealer's haggling, prices of rides that come
// back, eight rides in a game, the truck upgrades and the dealer's beer.
#include "TownFixture.h"

#include "engine/ByteStream.h"
#include "places/CarLot.h"
#include "scenes/Item.h"
#include "world/SaveRecords.h"

namespace {

// Plays the car lot through its drop, grab and update calls and reads back money, ownership and
// the dealer's words. Each test starts on a newly populated lot; Visit enters it and discards
// whatever was said on entry, so a later Said holds only new lines. Ride picks what is for sale
// and Drop lets go of it on a spot. The saving test covers the field on disk that a ride's price
// shares with its race rating.
constexpr int kItemRacingStripes = 23;

class CarLotTest : public TownTest {
protected:
    void SetUp() override
    {
        TownTest::SetUp();
        Fresh();
    }
    // A new game's lot in the World's slot.
    void Fresh()
    {
        // The World's slot and the test's pointer are replaced together, so rides must be fetched
        // again after this, as the haggling loop does for each case.
        delete world->locations[kPlaceCarLot];
        world->locations[kPlaceCarLot] = lot = new CarLot;
        lot->Populate();
    }
    void Visit()
    {
        ASSERT_TRUE(lot->Enter());
        lot->truckState = kTruckIdle;
        Said(*lot);
    }
    // The first ride for sale after the dealer.
    Horse* Ride(int n = 0)
    {
        // Rises only for creatures that are neither the dealer nor the player's, so Ride(1) is the
        // second unsold ride. With none left the result is null, which ends the selling loop in
        // the eight-rides test.
        int seen = 0;
        for (Horse* c : lot->creatures)
            if (c != lot->npc && !c->playerOwned && seen++ == n)
                return c;
        return nullptr;
    }
    bool Drop(Horse* c, int spot) { return lot->OnCreatureDropped(lot->IndexOfCreature(c), spot); }

    CarLot* lot = nullptr;
};

bool Has(const std::string& said, const std::string& line)
{
    return said.find(line) != std::string::npos;
}

TEST_F(CarLotTest, TheDealerHagglesDownToNinetyPercentOfTheFirstRide)
{
    struct Case {
        int money;
        bool sold;
        int moneyAfter;
        const char* line;
    };
    // The first ride costs 799, and 90% of that is 719.1, so 719 is the lowest sum that buys it.
    // With 800 or 799 the full price is paid, leaving 1 or 0; with 719 the dealer takes all the
    // player has; with 718 nothing changes hands.
    const Case cases[] = {
        {800, true, 1, "You got yourself a deal!"},
        {799, true, 0, "You got yourself a deal!"},
        {719, true, 0, "OK I'll let you have it for 719"},
        {718, false, 718, "The price is firm"},
        {0, false, 0, "The price is firm"},
    };
    for (const Case& c : cases) {
        Fresh();
        Visit();
        Horse* ride = Ride();
        ASSERT_NE(ride, nullptr);
        ASSERT_EQ(ride->ridePrice, 799);
        world->money = c.money;
        const int left = lot->ridesLeft;
        EXPECT_EQ(Drop(ride, kSpotTrailer), c.sold) << c.money;
        EXPECT_EQ(world->money, c.moneyAfter) << c.money;
        EXPECT_TRUE(Has(Said(*lot), c.line)) << c.money;
        EXPECT_EQ(ride->playerOwned, c.sold);
        EXPECT_EQ(lot->ridesLeft, c.sold ? left - 1 : left);
        EXPECT_EQ(RecordBook::Get(ride->recordIndex)->ownerStable, c.sold ? 0 : -1);
        EXPECT_EQ(ride->priced, !c.sold);
        EXPECT_EQ(ride->raceRating, 30); // a race never sees the price
    }
}

TEST_F(CarLotTest, ARideDroppedAnywhereButTheTrailerSlidesBackAndThePlayersOwnIsRusty)
{
    Visit();
    // Ample money, so the refusal can only come from the spot: the dealer's is not where a sale is
    // made.
    world->money = 5000;
    EXPECT_FALSE(Drop(Ride(), kSpotNpc));
    EXPECT_EQ(world->money, 5000);
    Horse* mine = NewCreature("horse", 3, true);
    lot->creatures.push_back(mine);
    EXPECT_TRUE(Drop(mine, kSpotNpc));
    EXPECT_TRUE(Has(Said(*lot), "That horse is looking a bit rusty"));
    EXPECT_TRUE(Drop(mine, kSpotTrailer));
    EXPECT_EQ(Said(*lot), "");
}

TEST_F(CarLotTest, APaymentThatFailsRefusesTheSale)
{
    Visit();
    Horse* ride = Ride();
    // Paying goes through World::instance, so clearing it makes the payment fail. The drop is
    // tested with EXPECT, which carries on after a failure and so always reaches the line that
    // puts the pointer back.
    World* saved = World::instance;
    World::instance = nullptr; // nothing to pay with
    EXPECT_FALSE(Drop(ride, kSpotTrailer));
    World::instance = saved;
    EXPECT_FALSE(ride->playerOwned);
    EXPECT_TRUE(ride->priced);
    EXPECT_EQ(RecordBook::Get(ride->recordIndex)->ownerStable, -1);
}

TEST_F(CarLotTest, RidesThatComeBackArePricedFromTheGenomeHash)
{
    const int expected[9] = {832, 926, 1258, 1332, 1066, 1072, 888, 1403, 999};
    for (int m = 0; m < 9; ++m) {
        EXPECT_EQ(CarLot::RePrice(m), expected[m]) << m;
        // Adding a multiple of 9 to the hash must leave the price as it was: the remainder picks
        // it.
        EXPECT_EQ(CarLot::RePrice(9 * 1000003 + m), expected[m]) << m;
    }
    // The hash is taken unsigned: -1 is 2^64 - 1, which is 6 mod 9.
    EXPECT_EQ(CarLot::RePrice(-1), expected[(UINT64_MAX) % 9]);

    Visit();
    Horse* back = NewCreature("car", 2, false);
    lot->creatures.push_back(back);
    Horse* cheap = NewCreature("car", 2, false);
    cheap->priced = true;
    cheap->ridePrice = 100;
    lot->creatures.push_back(cheap);
    // This second visit prices what came back: the car without a price and the one marked 100 both
    // get the hash price. The lot's own rides stand before them in the list, so Ride(0) and
    // Ride(1) still find those.
    Visit();
    EXPECT_EQ(back->ridePrice, CarLot::RePrice(back->genomeHash));
    EXPECT_EQ(cheap->ridePrice, CarLot::RePrice(cheap->genomeHash));
    EXPECT_EQ(Ride(0)->ridePrice, 799); // a ride still for sale keeps its price
    EXPECT_EQ(Ride(1)->ridePrice, 1289);
}

TEST_F(CarLotTest, EightRidesInAGameThenTheDealerIsSoldOutAndTakesABeer)
{
    world->money = 100000;
    std::vector<std::string> names;
    for (int visit = 0; visit < 10; ++visit) {
        Visit();
        while (Horse* ride = Ride()) {
            names.push_back(CreatureName(ride));
            ASSERT_TRUE(Drop(ride, kSpotTrailer));
            lot->RemoveCreature(lot->IndexOfCreature(ride)); // gone in the trailer
        }
    }
    EXPECT_EQ(lot->ridesMade, 8);
    EXPECT_EQ(names, (std::vector<std::string>{"Hyundai", "Coupe DeVille", "Kia", "Oldmobile", "Saab", "Mercury",
                                               "Plymouth", "Porche"}));
    // Money is ample, so no haggling lowers a price: the eight add up to 8758 and 91242 remains.
    EXPECT_EQ(world->money, 100000 - (799 + 1289 + 999 + 1129 + 1499 + 499 + 345 + 2199));
    EXPECT_EQ(world->LastCarLotRide(), nullptr);
    lot->frameCount = 59;
    lot->Update();
    EXPECT_TRUE(Has(Said(*lot), "And I'm all outta rides. Yeehaw!"));
    // The question has an effect: this call makes the dealer say the beer line read below, since
    // the Said above emptied what came before.
    EXPECT_TRUE(lot->CanGiveItem(lot->npc));
    EXPECT_GE(lot->npc->drinks, 2);
    EXPECT_TRUE(Has(Said(*lot), "I sold all my rides, might as well enjoy a beer!"));
}

TEST_F(CarLotTest, TheDealerRefusesABeerWhileHeHasRidesAndOthersMayDrink)
{
    Visit();
    EXPECT_FALSE(lot->CanGiveItem(lot->npc));
    Horse* mine = NewCreature("horse", 3, true);
    lot->creatures.push_back(mine);
    EXPECT_TRUE(lot->CanGiveItem(mine));
}

TEST_F(CarLotTest, AnUpgradeIsPaidInstalledAndTheTruckLeavesASecondLater)
{
    Visit();
    Item* stripes = nullptr;
    for (MapActor* a : lot->items)
        if (a->subKind == kItemRacingStripes)
            stripes = static_cast<Item*>(a);
    ASSERT_NE(stripes, nullptr);
    EXPECT_FLOAT_EQ(stripes->centre.x, 5.5f);
    // Shelf places lie 1.25 apart by item kind: 23 at 5.5, 24 at 6.75, 25 at 8.0.
    EXPECT_FLOAT_EQ(CarLot::ShelfX(24), 6.75f);
    EXPECT_FLOAT_EQ(CarLot::ShelfX(25), 8.0f);

    lot->OnItemGrabbed(stripes);
    EXPECT_TRUE(Has(Said(*lot), "Racing Stripes"));
    // One short of the price of 250. Upgrades are not haggled over: 249 is well above 90% and is
    // still refused, and the item returns to its shelf place.
    world->money = 249;
    stripes->centre = b2Vec2(17, 9);
    lot->OnItemDropped(stripes, kSpotTrailer);
    EXPECT_FALSE(stripes->owned);
    EXPECT_EQ(stripes->centre, b2Vec2(5.5f, 2));
    EXPECT_TRUE(Has(Said(*lot), "You can't afford that"));

    world->money = 250;
    stripes->centre = b2Vec2(17, 9);
    lot->OnItemDropped(stripes, kSpotTrailer);
    EXPECT_TRUE(stripes->owned);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(lot->installPending, 1);
    for (int i = 0; i < 59; ++i)
        lot->Update();
    EXPECT_EQ(lot->truckState, kTruckIdle);
    lot->Update();
    EXPECT_EQ(lot->truckState, kTruckGathering);
}

TEST_F(CarLotTest, TheLastRideIsLentOnlyWhileTheLotHasOne)
{
    Visit();
    EXPECT_EQ(world->LastCarLotRide(), lot->creatures.back());
    EXPECT_STREQ(world->CarDealerName(), CreatureDisplayName(lot->npc));
    // Removing from the back leaves creature 0, the dealer, who must not be lent as a ride.
    while (lot->creatures.size() > 1)
        lot->RemoveCreature(int(lot->creatures.size()) - 1);
    EXPECT_EQ(world->LastCarLotRide(), nullptr);
}

TEST_F(CarLotTest, APriceTravelsInTheRatingsSlotAndComesBackAsAPrice)
{
    Visit();
    Horse* ride = Ride();
    ByteStream::Reset(-1);
    WriteHorse(ride);
    std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    Horse copy;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    ReadHorse(&copy);
    EXPECT_EQ(copy.raceRating, 799); // the slot holds the price on disk

    CarLot other;
    other.creatures.push_back(new Horse);
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    ReadHorse(other.creatures.back());
    ByteStream::Reset(-1);
    ByteStream::WriteInt(5);
    std::vector<uint8_t> record(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    ByteStream::LoadBytes(record.data(), int(record.size()));
    // Load has to follow ReadHorse: it moves the 799 from raceRating to ridePrice, marks the ride
    // priced and sets the rating to 30. The lot's own record is just the count of rides made, here
    // 5.
    other.Load();
    EXPECT_EQ(other.ridesMade, 5);
    EXPECT_TRUE(other.creatures.back()->priced);
    EXPECT_EQ(other.creatures.back()->ridePrice, 799);
    EXPECT_EQ(other.creatures.back()->raceRating, 30);
}

TEST_F(CarLotTest, LeavingNamesTheLotAfterItsDealer)
{
    Visit();
    lot->Update();
    const Button* exit = lot->FindButton(kButtonExit);
    ASSERT_NE(exit, nullptr);
    Click(*lot, exit->x + 2, exit->y + 2);
    EXPECT_EQ(lot->title, "Clide's Rides");
    EXPECT_EQ(lot->truckState, kTruckGathering);
}

} // namespace
