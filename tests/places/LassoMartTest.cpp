// The shop: the wall of tools bought by a click, hay and bales bought by
// dragging them into the trailer, the keeper's hints, and its restocking.
#include "TownFixture.h"

#include "places/LassoMart.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

namespace {

// Drives a shop object through its own handlers and compares money, tool counts, stock and the
// keeper's words with what each situation should give. The fixture builds a shop that is already
// entered, with the truck idle and the entry talk read away, so a test starts from silence. A test
// then sets the money and the sold counters, clicks the wall or drags an item, and reads the
// result. Reading the words also empties them, so a test that checks several lines keeps them in a
// string first.
constexpr int kItemBale = 1;

class ShopTest : public TownTest {
protected:
    // A shop of a game with the tutorial on or off, populated and entered.
    std::unique_ptr<LassoMart> Shop(bool tutorial)
    {
        // Set before the shop is constructed, populated and entered, so that each of those steps
        // sees the wanted mode. The setting is static and would otherwise carry over from an
        // earlier shop.
        Settings::tut = tutorial;
        auto shop = std::make_unique<LassoMart>();
        // Without the game's art the icons have no size: give their buttons one.
        for (int id = LassoMart::kFirstWallButton; id < LassoMart::kFirstWallButton + LassoMart::kWallIcons; ++id)
            if (Button* b = shop->FindButton(id); b && b->w == 0)
                b->w = b->h = 16;
        shop->Populate();
        EXPECT_TRUE(shop->Enter());
        shop->truckState = kTruckIdle;
        // Throws away whatever was said while entering, so later checks see only the words their
        // own action caused.
        Said(*shop);
        return shop;
    }
    static void ClickIcon(LassoMart& shop, int buttonId)
    {
        // The icon is used unchecked, so the id must be one of the wall's buttons. An empty hook
        // still has an icon, merely not shown, which lets a test click on it.
        const ToolIcon* icon = shop.WallIcon(buttonId);
        Click(shop, icon->x + 2, icon->y + 2);
    }
    // Gives the ids in ascending order, so a result can be compared directly with an expected
    // vector.
    static std::vector<int> Stocked(LassoMart& shop)
    {
        std::vector<int> ids;
        for (int id = LassoMart::kFirstWallButton; id < LassoMart::kFirstWallButton + LassoMart::kWallIcons; ++id)
            if (shop.WallIcon(id)->shown)
                ids.push_back(id);
        return ids;
    }
    // Skips owned items, so after a purchase the next call finds another piece still for sale.
    // Gives null when none is left.
    static Item* FirstOf(LassoMart& shop, int type)
    {
        for (MapActor* a : shop.items)
            if (a->kind == kEntityItem && a->subKind == type && !a->owned)
                return static_cast<Item*>(a);
        return nullptr;
    }
    // The player drags a shop item from where it lies and lets go over a spot.
    static void Drag(LassoMart& shop, Item* item, int spot)
    {
        // The handlers are called directly, without pointer input. The spot is passed in, so the
        // outcome does not depend on the centre lying inside it. The move comes between grab and
        // drop, so a refused item has a way to walk back.
        shop.OnItemGrabbed(item);
        item->centre = b2Vec2(18, 9);
        shop.OnItemDropped(item, spot);
    }
};

bool Has(const std::string& said, const std::string& line)
{
    return said.find(line) != std::string::npos;
}

TEST_F(ShopTest, ATutorialGameSellsOneLassoFirstAndStocksEverythingAfterIt)
{
    auto shop = Shop(true);
    EXPECT_EQ(Stocked(*shop), std::vector<int>{LassoMart::kFirstLassoButton});
    EXPECT_EQ(shop->CountInFloorBand(kItemHay), 8);
    EXPECT_EQ(shop->CountInFloorBand(kItemBale), 0);

    // A click on an empty hook buys nothing.
    world->money = 200;
    ClickIcon(*shop, 12);
    EXPECT_EQ(world->money, 200);

    // Exactly the price of a lasso, so the purchase must leave 0.
    world->money = 50;
    ClickIcon(*shop, LassoMart::kFirstLassoButton);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(world->tools[kToolLasso].count, 1);
    EXPECT_TRUE(world->lassoHint);
    EXPECT_EQ(shop->lassosSold, 1);
    EXPECT_TRUE(Stocked(*shop).empty());
    const std::string said = Said(*shop);
    EXPECT_TRUE(Has(said, "Let me get that for you")) << said;
    EXPECT_TRUE(Has(said, "I saw wild horses south-west of here")) << said;

    // Next visit: the whole wall and a bale for sale; the hay is not doubled.
    ASSERT_TRUE(shop->Enter());
    EXPECT_EQ(Stocked(*shop).size(), 8u);
    EXPECT_EQ(shop->CountInFloorBand(kItemHay), 8);
    ASSERT_EQ(shop->CountInFloorBand(kItemBale), 1);
    Item* bale = FirstOf(*shop, kItemBale);
    ASSERT_NE(bale, nullptr);
    // A bale for sale holds -1 instead of a charge; paying for it puts the real charge in.
    EXPECT_EQ(bale->amount, -1);
}

// With the tutorial off both sold counters start at 1, so the shop opens in the state a tutorial
// game reaches after its first lasso.
TEST_F(ShopTest, WithoutTheTutorialTheWallIsFullAndTheBaleIsThereFromTheStart)
{
    auto shop = Shop(false);
    EXPECT_EQ(shop->lassosSold, 1);
    EXPECT_EQ(shop->shovelsSold, 1);
    EXPECT_EQ(Stocked(*shop).size(), 8u);
    EXPECT_EQ(shop->CountInFloorBand(kItemBale), 1);
}

TEST_F(ShopTest, AToolThePlayerCannotPayForChangesNothingButTheWords)
{
    auto shop = Shop(true);
    // One short of the price of 50, the nearest amount that must still be refused.
    world->money = 49;
    ClickIcon(*shop, LassoMart::kFirstLassoButton);
    EXPECT_EQ(world->money, 49);
    EXPECT_EQ(world->tools[kToolLasso].count, 0);
    EXPECT_EQ(shop->lassosSold, 0);
    EXPECT_EQ(Stocked(*shop), std::vector<int>{LassoMart::kFirstLassoButton});
    const std::string said = Said(*shop);
    EXPECT_TRUE(Has(said, "You can't afford that")) << said;
    EXPECT_TRUE(Has(said, "Try betting on horses to earn money")) << said;
}

TEST_F(ShopTest, ShovelsSayWhatDiggingIsAndEveryThirteenthTalksOfTheAncients)
{
    struct Case {
        int soldBefore;
        const char* line;
        const char* notLine;
    };
    // The line depends on the count before the sale. 13 and 26 are multiples of 13 and get their
    // own lines, 5 and 14 are not and get the plain one, and 0, though also divisible by 13, gets
    // the explanation for a first shovel.
    const Case cases[] = {
        {0, "You can dig with a shovel", "archaeology"},
        {5, "Let me get that for you", "archaeology"},
        {13, "mysterious archaeology", "Let me get that"},
        {14, "Let me get that for you", "archaeology"},
        {26, "for ritual purposes", "Let me get that"},
    };
    for (const Case& c : cases) {
        auto shop = Shop(false);
        shop->shovelsSold = c.soldBefore;
        world->money = 95;
        // The shop is new for each case but the world is shared, so the shovel from the case
        // before must be cleared.
        world->tools[kToolShovel].count = 0;
        ClickIcon(*shop, LassoMart::kFirstWallButton);
        EXPECT_EQ(world->money, 0) << c.soldBefore;
        EXPECT_EQ(world->tools[kToolShovel].count, 1) << c.soldBefore;
        EXPECT_EQ(shop->shovelsSold, c.soldBefore + 1);
        const std::string said = Said(*shop);
        EXPECT_TRUE(Has(said, c.line)) << c.soldBefore << ": " << said;
        EXPECT_FALSE(Has(said, c.notLine)) << c.soldBefore << ": " << said;
    }
}

TEST_F(ShopTest, HayCostsFiveOnceThePlayerHasHadACreatureAndOneIsFreeAVisit)
{
    auto shop = Shop(false);
    Trailer::instance->hadCreature = true;
    // Enough for one hay. The first is paid for although the free one is still available, the
    // second uses up the free one, and the third is refused.
    world->money = 5;
    Item* hay = FirstOf(*shop, kItemHay);
    Drag(*shop, hay, kSpotTrailer);
    EXPECT_TRUE(hay->owned);
    EXPECT_EQ(world->money, 0);
    EXPECT_TRUE(Has(Said(*shop), "One hay"));

    Item* free = FirstOf(*shop, kItemHay);
    Drag(*shop, free, kSpotTrailer);
    EXPECT_TRUE(free->owned);
    EXPECT_TRUE(Has(Said(*shop), "Have a hay on the house"));

    Item* refused = FirstOf(*shop, kItemHay);
    // Taken before the drag, which overwrites the centre.
    const b2Vec2 from = refused->centre;
    Drag(*shop, refused, kSpotTrailer);
    EXPECT_FALSE(refused->owned);
    EXPECT_TRUE(Has(Said(*shop), "You can't afford any more hay"));
    EXPECT_EQ(shop->heldItem, -1);
    // The limit of 200 steps keeps a walk that never ends from hanging the test; the position
    // checks below then fail instead.
    for (int i = 0; i < 200 && refused->stepsLeft > 0; ++i)
        refused->StepFree();
    EXPECT_NEAR(refused->centre.x, from.x, 0.01f);
    EXPECT_NEAR(refused->centre.y, from.y, 0.01f);

    // A new visit gives one more free hay; a drunk keeper gives one every time.
    ASSERT_TRUE(shop->Enter());
    EXPECT_FALSE(shop->freeHayGiven);
    shop->npc->SetState(kHorseDrunk);
    // Two rounds are needed: with no money the first hay could be the visit's free one, so the
    // second shows that the drunk keeper gives more.
    for (int i = 0; i < 2; ++i) {
        Item* h = FirstOf(*shop, kItemHay);
        Drag(*shop, h, kSpotTrailer);
        EXPECT_TRUE(h->owned) << i;
    }
    EXPECT_EQ(world->money, 0);
}

TEST_F(ShopTest, HayBeforeTheFirstCreatureWalksBackAndHayElsewhereStaysUnpaid)
{
    auto shop = Shop(true);
    Trailer::instance->hadCreature = false;
    // Covers both hay and a lasso, so the refusal is not about money, and the hint is to grab the
    // lasso rather than to bet on races.
    world->money = 100;
    Item* hay = FirstOf(*shop, kItemHay);
    Drag(*shop, hay, kSpotTrailer);
    EXPECT_FALSE(hay->owned);
    EXPECT_GT(hay->stepsLeft, 0);
    EXPECT_EQ(world->money, 100);
    std::string said = Said(*shop);
    EXPECT_TRUE(Has(said, "You don't need hay yet")) << said;
    EXPECT_TRUE(Has(said, "Grab that lasso up there")) << said;

    hay->StopWalking();
    hay->owned = true; // out of the way of the next pick
    Item* dropped = FirstOf(*shop, kItemHay);
    // Let go over the keeper, the hay is neither sold nor sent back: it stays at x 18, where the
    // drag put it, and nothing is said.
    Drag(*shop, dropped, kSpotNpc);
    EXPECT_FALSE(dropped->owned);
    EXPECT_EQ(dropped->stepsLeft, 0);
    EXPECT_EQ(dropped->centre.x, 18);
    EXPECT_EQ(world->money, 100);
    EXPECT_EQ(Said(*shop), "");
}

TEST_F(ShopTest, TheBaleCostsAHundredAndFiftyAndComesWithItsFullCharge)
{
    auto shop = Shop(false);
    Item* bale = FirstOf(*shop, kItemBale);
    ASSERT_NE(bale, nullptr);
    world->money = 149;
    Drag(*shop, bale, kSpotTrailer);
    EXPECT_FALSE(bale->owned);
    EXPECT_TRUE(Has(Said(*shop), "You can't afford that hay bale"));
    world->money = 150;
    Drag(*shop, bale, kSpotTrailer);
    EXPECT_TRUE(bale->owned);
    EXPECT_EQ(world->money, 0);
    EXPECT_EQ(bale->amount, ItemKindTable[kItemBale].charge);
}

TEST_F(ShopTest, WithTheKeeperAsleepStockIsFreeAndTheWallSellsNothing)
{
    auto shop = Shop(false);
    shop->npc->SetState(kHorseAsleep);
    // Enough for the bale at 150 and a lasso at 50 together, so an unchanged 500 shows that the
    // bale was free and that the lasso was not sold, rather than not affordable.
    world->money = 500;
    Item* bale = FirstOf(*shop, kItemBale);
    Drag(*shop, bale, kSpotTrailer);
    EXPECT_TRUE(bale->owned);
    ClickIcon(*shop, LassoMart::kFirstLassoButton);
    EXPECT_EQ(world->money, 500);
    EXPECT_EQ(world->tools[kToolLasso].count, 0);
}

TEST_F(ShopTest, TheKeepersTalkFollowsTheLassoAndTakesTurns)
{
    auto shop = Shop(true);
    const int keeper = shop->IndexOfCreature(shop->npc);
    world->money = 10;
    shop->OnCreatureGrabbed(keeper);
    EXPECT_TRUE(Has(Said(*shop), "Try betting on horse races until you can afford a lasso"));
    world->money = 50;
    shop->OnCreatureGrabbed(keeper);
    EXPECT_TRUE(Has(Said(*shop), "Grab that lasso up there"));
    // Set by hand instead of buying, so the money stays at 50 and only the counter and the hint
    // flag change the talk.
    shop->lassosSold = 1;
    world->lassoHint = true;
    shop->OnCreatureGrabbed(keeper);
    EXPECT_TRUE(Has(Said(*shop), "I saw wild horses south-west of here"));
    // The three hints above count as talks too, and the turns below start from this count.
    EXPECT_EQ(shop->talkCount, 3);
    world->lassoHint = false;
    const char* turns[] = {"Being a cowboy is easy", "You can feed your horses with", "You can catch wild horses with a",
                           "You can dig with a"};
    for (const char* line : turns) {
        shop->OnCreatureGrabbed(keeper);
        const std::string said = Said(*shop);
        EXPECT_TRUE(Has(said, line)) << said;
    }
}

TEST_F(ShopTest, TheGreetingLooksAtThePlayersOnlyHorseOnTheFirstDay)
{
    struct Case {
        bool tired, hungry;
        const char* line;
    };
    // The first case is both tired and hungry and expects the advice to rest, so tiredness must be
    // looked at before hunger.
    const Case cases[] = {{true, true, "Why not go home and rest your horse"},
                          {false, true, "Why not buy some hay to feed your horse"},
                          {false, false, "Why not go to the Paddock and race that horse"}};
    for (const Case& c : cases) {
        auto shop = Shop(false);
        world->nights = 0;
        Horse* horse = NewCreature("horse", 3, true);
        horse->tired = c.tired;
        horse->hungry = c.hungry;
        shop->creatures.push_back(horse);
        // Puts the shop just before its greeting, so a single Update brings it out.
        shop->frameCount = 59;
        shop->Update();
        EXPECT_TRUE(Has(Said(*shop), c.line)) << c.line;
    }
    // No horse is added here, so the greeting turns to the lasso instead.
    auto shop = Shop(true);
    shop->frameCount = 59;
    shop->Update();
    const std::string said = Said(*shop);
    EXPECT_TRUE(Has(said, "Hay!")) << said;
    EXPECT_TRUE(Has(said, "Why not grab that lasso up there")) << said;
}

} // namespace
