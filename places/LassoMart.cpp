/*
 * Runs a shop visit: stocking on arrival, the keeper's talk and two ways of buying. Wall tools are
 * bought by a click that Update passes to BuyTool, while floor goods are bought by dropping them
 * on the trailer spot, which OnItemDropped passes to SellBale or SellHay. A refused floor item
 * walks back to the place OnItemGrabbed noted. The count of lassos sold ties it together, as it
 * decides the stock, the bale and which hints are spoken.
 */
#include "places/LassoMart.h"

#include "creatures/Horse.h"
#include "engine/Draw.h"
#include "engine/GlyphMap.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"
#include "world/Trailer.h"
#include "world/World.h"
#include "world/PlaceKinds.h"
#include "world/WorldLimits.h"

#include <string>

namespace {
constexpr int kItemBale = 1;
constexpr float kSpeechWidth = 120;
constexpr int kGreetFrame = 60;
constexpr int kArchaeologyEvery = 13;
constexpr float kWalkBackSpeed = 0.5f;
constexpr uint32_t kWallBrown = PackColour(122, 63, 0);
constexpr uint32_t kKeeperColour = PackColour(71, 49, 15);

struct WallSlot {
    int tool;
    int x, y;
};
// Buttons 7..14: four shovels, then four lassos.
constexpr WallSlot kWall[LassoMart::kWallIcons] = {
    {kToolShovel, 32, 34}, {kToolShovel, 51, 34}, {kToolShovel, 32, 58}, {kToolShovel, 51, 58},
    {kToolLasso, 89, 38},  {kToolLasso, 111, 38}, {kToolLasso, 89, 55},  {kToolLasso, 111, 55},
};

// Where the keeper piles the hay, first to last.
constexpr float kHayPile[8][2] = {{5.25f, 8.5f},   {5.875f, 8.625f}, {5.875f, 7.875f}, {6.5f, 8.0f},
                                  {6.5f, 7.25f},   {7.125f, 7.375f}, {7.125f, 6.625f}, {7.75f, 6.75f}};
constexpr float kBaleX = 8.875f, kBaleY = 5.5f;

std::string Coloured(int palette, const char* word)
{
    return std::string(ColorCode(palette)) + word;
}
} // namespace

LassoMart::LassoMart()
{
    locationId = kPlaceRudovOduv;
    title = "Rudov-Oduv";
    shortName = "Mart";
    backgroundColor = kWallBrown;
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    // The sale counters must be set before the first Restock, which reads lassosSold to decide
    // what hangs on the wall.
    AddExitButton();
    // With the tutorial off the first-sale lines never show and the whole wall is stocked.
    lassosSold = shovelsSold = Settings::tut ? 0 : 1;
    for (int i = 0; i < kWallIcons; ++i)
        AddToolButton(shelf[i], kFirstWallButton + i, kWall[i].x, kWall[i].y, kWall[i].tool);
}

ToolIcon* LassoMart::WallIcon(int buttonId)
{
    const int i = buttonId - kFirstWallButton;
    return i >= 0 && i < kWallIcons ? &shelf[i] : nullptr;
}

void LassoMart::Populate()
{
    SpawnNpc("Shopkeep", 0, kKeeperColour);
}

// The band is a diagonal strip where x + y lies strictly between 13.25 and 15.25. The pile's
// points add up to 13.75 or 14.5 and the bale's to 14.375, so a moved pile or bale has to keep
// within these limits or it would be stocked again at the next visit.
int LassoMart::CountInFloorBand(int itemType) const
{
    int count = 0;
    for (const MapActor* a : items) {
        const b2Vec2 c = a->centre;
        if (a->kind == kEntityItem && a->subKind == itemType && c.x > 13.25f - c.y && c.x < 15.25f - c.y)
            ++count;
    }
    return count;
}

// Runs on arrival, so tools sold during a visit hang there again at the next one, and the first
// lasso sale fills the wall only then. Before that sale a single lasso is on show.
void LassoMart::Restock()
{
    for (int i = 0; i < kWallIcons; ++i) {
        const int id = kFirstWallButton + i;
        shelf[i].shown = id == kFirstLassoButton || lassosSold >= 1;
        ShowButton(id, shelf[i].shown);
    }
    const bool noBale = CountInFloorBand(kItemBale) == 0;
    const bool noHay = CountInFloorBand(kItemHay) == 0;
    if (noBale && lassosSold >= 1) {
        Item* bale = SpawnItem(kItemBale, kBaleX, kBaleY);
        bale->owned = false;
        bale->amount = -1;
    }
    // The pile is renewed whole or not at all: one hay left in the band holds back all eight. An
    // item with owned false is still the shop's, which is what OnItemDropped looks for before it
    // sells.
    if (noHay)
        for (const auto& at : kHayPile)
            SpawnItem(kItemHay, at[0], at[1])->owned = false;
}

bool LassoMart::Enter()
{
    // The keeper has to be chosen before the stock is checked, because a shop without one is not
    // restocked.
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    if (npc)
        Restock();
    // Both resets are per visit: the greeting is due again and the keeper may give away one more
    // hay.
    frameCount = 0;
    freeHayGiven = false;
    return true;
}

void LassoMart::SayLine(const char* line)
{
    Say(npc, line, false, kSpeechWidth);
}

void LassoMart::Update()
{
    UpdateButtons();
    UpdateCommon();
    if (clickedButton == kButtonExit) {
        LeaveByTruck();
        return;
    }
    if (const ToolIcon* icon = WallIcon(hoveredButton); icon && icon->shown)
        cursorShape = kCursorPrize;
    // Without an awake keeper nothing on the wall can be bought. The frame count stops too, so the
    // greeting waits until he has been awake for 60 frames.
    if (!HasAwakeNpc())
        return;
    frameCount += 1;
    if (frameCount == kGreetFrame)
        Greet();
    if (const ToolIcon* icon = WallIcon(clickedButton); icon && icon->shown)
        BuyTool(clickedButton);
}

void LassoMart::Greet()
{
    const int nights = World::instance ? World::instance->nights : 0;
    // The personal advice is for the first day with just the keeper and one other creature
    // present. The size check is also what makes the choice between index 0 and 1 below valid.
    if (nights != 0 || creatures.size() != 2) {
        SayLine("Hay!");
        if (lassosSold == 0)
            SayLine("Why not grab that lasso up there");
        return;
    }
    const Horse* horse = creatures[0] == npc ? creatures[1] : creatures[0];
    if (horse->tired)
        SayLine("Why not go home and rest your horse");
    else if (horse->hungry)
        SayLine("Why not buy some hay to feed your horse");
    else
        SayLine("Why not go to the Paddock and race that horse");
}

void LassoMart::BuyTool(int buttonId)
{
    // The caller has already checked that the id belongs to a shown icon, so the pointer is not
    // null here.
    ToolIcon& icon = *WallIcon(buttonId);
    const bool lasso = icon.toolIndex == kToolLasso;
    World* world = World::instance;
    // Payment comes before any change, so a refusal leaves the icon, the counters and the player's
    // tools as they were. Having no world counts as a refusal.
    if (!world || !world->SpendMoney(lasso ? kLassoPrice : kShovelPrice, true, false)) {
        SayLine("You can't afford that");
        if (lassosSold == 0)
            SayLine("Try betting on horses to earn money");
        return;
    }
    PlaySound("BuyItem", 100, 0, 1.0f, false);
    icon.shown = false;
    ShowButton(buttonId, false);
    if (lasso) {
        SayLine("Let me get that for you");
        // The first-sale lines compare with 0, so the counter must be raised after them.
        if (lassosSold == 0) {
            SayLine("I saw wild horses south-west of here");
            world->lassoHint = true;
        }
        lassosSold = AddWithin(lassosSold, 1, 0, kMaxDeedCount);
    } else {
        // The count is taken before this sale, and the lower bound keeps 0 from passing the
        // remainder test. The special lines therefore come with the 14th shovel, then the 27th.
        if (shovelsSold < kArchaeologyEvery || shovelsSold % kArchaeologyEvery != 0) {
            SayLine("Let me get that for you");
            if (shovelsSold == 0)
                SayLine("You can dig with a shovel");
        } else {
            SayLine("This island sure has some mysterious archaeology");
            SayLine("The ancients buried a lot of stuff");
            SayLine("for ritual purposes I'm sure");
        }
        shovelsSold = AddWithin(shovelsSold, 1, 0, kMaxDeedCount);
    }
    GiveTool(icon.toolIndex, 1, false, b2Vec2(icon.x, icon.y), false);
}

void LassoMart::OnCreatureGrabbed(int index)
{
    if (!HasAwakeNpc() || index < 0 || index >= int(creatures.size()) || creatures[size_t(index)] != npc)
        return;
    const World* world = World::instance;
    if (world && world->lassoHint) {
        SayLine("I saw wild horses south-west of here");
    } else if (lassosSold >= 1) {
        const std::string lines[4] = {"You can feed your horses with " + Coloured(7, "hay"),
                                      "You can catch wild horses with a " + Coloured(15, "lasso"),
                                      "You can dig with a " + Coloured(2, "shovel"), "Being a cowboy is easy"};
        Say(npc, lines[talkCount % 4], false, kSpeechWidth);
    } else if (!world || world->money < kLassoPrice) {
        SayLine("Try betting on horse races until you can afford a lasso");
    } else {
        SayLine("Grab that lasso up there");
    }
    // The turn advances even when a hint replaced the line, and it stays within 0 to 3, the range
    // CheckLassoMartRecord accepts.
    talkCount = (talkCount + 1) % 4;
}

void LassoMart::OnItemGrabbed(MapActor* item)
{
    grabPosition = item->centre;
}

void LassoMart::OnItemDropped(MapActor* item, int spot)
{
    // Goods already paid for can be moved in and out of the trailer without a second charge.
    if (!item || item->kind != kEntityItem || item->owned || spot != kSpotTrailer)
        return;
    if (item->subKind == kItemBale)
        SellBale(item);
    else if (item->subKind == kItemHay)
        SellHay(item);
}

void LassoMart::SellBale(MapActor* item)
{
    World* world = World::instance;
    // With the keeper asleep or absent the first test already succeeds, so the bale changes hands
    // and SpendMoney is not called.
    if (!HasAwakeNpc() || (world && world->SpendMoney(kBalePrice, false, true))) {
        SayLine("One hay bale");
        static_cast<Item*>(item)->ResetCharge();
        item->owned = true;
        return;
    }
    SayLine("You can't afford that hay bale");
    SendBack(item);
}

void LassoMart::SellHay(MapActor* item)
{
    if (!HasAwakeNpc()) {
        item->owned = true;
        return;
    }
    World* world = World::instance;
    // Hay is refused to a player whose trailer had no creature, before any money is asked for.
    const bool hadCreature = Trailer::instance && Trailer::instance->hadCreature;
    if (!hadCreature) {
        SayLine("You don't need hay yet");
        if (lassosSold == 0)
            SayLine(world && world->money >= kLassoPrice ? "Grab that lasso up there"
                                                         : "Try betting on horse races until you can afford a lasso");
        SendBack(item);
        return;
    }
    // The order of the cases matters: money is tried first, and the free hay is kept for a player
    // who cannot pay.
    if (world && world->SpendMoney(kHayPrice, false, true)) {
        SayLine("One hay");
        item->owned = true;
    } else if (!freeHayGiven) {
        SayLine("Have a hay on the house");
        SayLine("But don't build a house out of hay");
        item->owned = true;
        // A drunk keeper forgets he gave one away.
        freeHayGiven = npc->state != kHorseDrunk;
    } else {
        SayLine("You can't afford any more hay");
        SendBack(item);
    }
}

void LassoMart::SendBack(MapActor* item)
{
    item->WalkTo(grabPosition.x, grabPosition.y, kWalkBackSpeed, 0);
    // The item leaves the hand as well, so that it can walk back.
    heldItem = -1;
}
