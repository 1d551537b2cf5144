/*
 * Runs a shop where creatures and upgrades are bought by dropping them on the trailer spot.
 * MakeRide stocks creatures from fixed tables, LineUpRides places and prices them, and
 * OnCreatureDropped changes ownership only after SellRide has taken the money. Buying an upgrade
 * sets installPending, which makes Update leave after a short wait and keeps the next Enter from
 * restocking. ridesLeft is counted on Enter and lowered by each sale; at zero it changes the
 * dealer's welcome and opens the way for his beer.
 */
#include "places/CarLot.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/GlyphMap.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "world/MapActor.h"
#include "world/World.h"
#include "world/PlaceKinds.h"

#include <algorithm>

namespace {
constexpr uint32_t kLotColour = PackColour(195, 198, 201);
constexpr float kSpeechWidth = 120;
constexpr int kWelcomeFrame = 60;
constexpr int kDealerStable = 5;
constexpr int kDealerVoice = 11;
constexpr int kRideBrand = 3;
constexpr int kItemRacingStripes = 23;
constexpr int kItemSuspensionLift = 24;
constexpr int kItemRamBar = 25;
constexpr float kShelfY = 2;
constexpr float kFirstRideX = 6, kRideGap = 8, kRideY = 5;
// The last ride made is a special one: these loci all G.
constexpr int kSpecialLoci[2] = {19, 49};
constexpr int kMinAskingPrice = 101;

const char* const kRideNames[CarLot::kMaxRides] = {"Hyundai", "Coupe DeVille", "Kia",      "Oldmobile",
                                                   "Saab",    "Mercury",       "Plymouth", "Porche"};
constexpr int kRidePrices[CarLot::kMaxRides] = {799, 1289, 999, 1129, 1499, 499, 345, 2199};
constexpr int kRideRePrices[9] = {1249, 1389, 1888, 1999, 1599, 1609, 1333, 2105, 1499};

bool IsUpgrade(const MapActor* item)
{
    // The range test relies on the three upgrade kinds having consecutive numbers, 23 to 25.
    return item && item->kind == kEntityItem && item->subKind >= kItemRacingStripes && item->subKind <= kItemRamBar;
}
} // namespace

int CarLot::StartingPrice(int rideNumber)
{
    return rideNumber >= 0 && rideNumber < kMaxRides ? kRidePrices[rideNumber] : 0;
}

int CarLot::RePrice(int64_t genomeHash)
{
    // The unsigned cast keeps the remainder within 0 to 8 for negative hashes too. A hash of 10
    // picks 1389 and gives 926. The lowest entry, 1249, still gives 832, above kMinAskingPrice, so
    // a new price is not replaced on the next visit.
    return kRideRePrices[uint64_t(genomeHash) % 9] * 2 / 3;
}

float CarLot::ShelfX(int itemKind)
{
    // Kind 23 sits at x 5.5 and kind 24 at 6.75, a step of 1.25 per kind.
    return float(itemKind * 20 - 372) / 16;
}

CarLot::CarLot()
{
    locationId = kPlaceCarLot;
    title = "Duzuz'u Devid";
    shortName = "CarLot";
    backgroundColor = kLotColour;
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddExitButton();
}

void CarLot::Populate()
{
    Horse* dealer = SpawnNpc("Clide", kDealerStable, kLotColour);
    dealer->voiceProfile = kDealerVoice;
    // The ram bar is not stocked here; the handlers serve it all the same.
    for (int kind : {kItemRacingStripes, kItemSuspensionLift})
        SpawnItem(kind, ShelfX(kind), kShelfY)->owned = false;
    ridesMade = 0;
    MakeRide();
    MakeRide();
}

void CarLot::MakeRide()
{
    // ridesMade is the index into both the name and the price table, so this limit also keeps the
    // lookups in range.
    if (ridesMade >= kMaxRides)
        return;
    Horse* ride = new Horse;
    ride->InitFromPopulation("car", RandomInt(3) + 1, -1);
    ride->recordIndex = RecordBook::Add(false, kRideBrand, -1, -1, -1);
    ride->plainTag = true;
    ride->priced = true;
    ride->ridePrice = kRidePrices[ridesMade];
    if (ridesMade == kMaxRides - 1) {
        // Each locus has two alleles, kLocusCount apart, and both are set. The genome changes
        // after the creature was initialised, hence the Rebuild.
        for (int locus : kSpecialLoci)
            ride->genome.alleles[locus] = ride->genome.alleles[kLocusCount + locus] = 0;
        ride->Rebuild();
    }
    SetCreatureName(ride, kRideNames[ridesMade]);
    creatures.push_back(ride);
    ridesMade += 1;
}

void CarLot::LineUpRides()
{
    // Rides stand 8 units apart at x 6, 14, 22 and so on, in list order with the dealer left out.
    float x = kFirstRideX;
    for (Horse* c : creatures) {
        if (c == npc)
            continue;
        c->SetPosition(b2Vec2(x, kRideY));
        x += kRideGap;
        // A ride sold back, or anything else left here, is priced afresh.
        if (!c->priced || c->ridePrice < kMinAskingPrice) {
            c->priced = true;
            c->ridePrice = RePrice(c->genomeHash);
        }
    }
}

bool CarLot::Enter()
{
    ChooseNpc(false);
    if (npc && installPending == 0) {
        // The list includes the dealer, so 3 means him and two rides. With one ride left, one more
        // is made; a negative result makes none, and MakeRide itself stops at the eighth.
        const int missing = 3 - int(creatures.size());
        for (int i = 0; i < missing; ++i)
            MakeRide();
    }
    ridesLeft = int(creatures.size()) - 1;
    LineUpRides();
    ArriveByTruck(true);
    BuildPhysics(0, false);
    // Cleared only now, because the restocking test above still needs the value from the last
    // visit.
    installPending = 0;
    frameCount = 0;
    talkCount = 0;
    return true;
}

void CarLot::Welcome()
{
    SayF(npc, "Welcome to %s", title.c_str());
    if (ridesLeft != 0)
        SayF(npc, "I'm %s and these are my rides", CreatureName(npc));
    else
        Say(npc, "And I'm all outta rides. Yeehaw!", false, kSpeechWidth);
}

void CarLot::Update()
{
    frameCount += 1;
    UpdateButtons();
    UpdateCommon();
    if (frameCount == kWelcomeFrame && installPending == 0)
        Welcome();
    // OnItemDropped sets frameCount back to 0, so the departure comes 60 frames after the
    // purchase, leaving time for the dealer's line.
    const bool installLeave = frameCount == kWelcomeFrame && installPending == 1;
    if (clickedButton == kButtonExit || installLeave) {
        if (npc)
            title = std::string(CreatureName(npc)) + "'s Rides";
        LeaveByTruck();
    }
}

void CarLot::OnCreatureGrabbed(int index)
{
    if (!npc || index < 0 || index >= int(creatures.size()) || creatures[size_t(index)] != npc)
        return;
    if (talkCount == 0)
        Say(npc, "No money down. No interest", false, kSpeechWidth);
    else if (talkCount == 1)
        Say(npc, "Guaranteed to run", false, kSpeechWidth);
    else
        SayF(npc, "I'm %s and these are my rides", CreatureDisplayName(npc));
    // The topic moves on only when a line is being spoken, and goes round 0, 1, 2.
    if (speechTimeLeft > 0)
        talkCount = (talkCount + 1) % 3;
}

// Returns whether the ride was paid for, and leaves its ownership to the caller. The full price is
// tried first, then the player's whole purse if it is close enough.
bool CarLot::SellRide(Horse* ride)
{
    World* world = World::instance;
    if (!world)
        return false;
    const int price = ride->ridePrice;
    if (world->SpendMoney(price, false, false)) {
        Say(npc, "You got yourself a deal!", false, kSpeechWidth);
        return true;
    }
    const int money = world->money;
    // Whole-number arithmetic rounds the limit down. For a price of 799 it is 719, so a player
    // with 719 to 798 gets the ride for all of it.
    if (money < price * 90 / 100) {
        Say(npc, "The price is firm", false, kSpeechWidth);
        return false;
    }
    // All the player has: a payment that still fails keeps the ride here.
    if (!world->SpendMoney(money, false, false))
        return false;
    SayF(npc, "OK I'll let you have it for %d", money);
    return true;
}

bool CarLot::OnCreatureDropped(int index, int spot)
{
    if (index < 0 || index >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(index)];
    if (c == npc)
        return true;
    // The player's own creatures may be dropped anywhere; they only draw a remark when they miss
    // the trailer.
    if (c->playerOwned) {
        if (spot != kSpotTrailer)
            Say(npc, "That horse is looking a bit rusty", false, kSpeechWidth);
        return true;
    }
    if (spot != kSpotTrailer || !SellRide(c))
        return false;
    c->playerOwned = true;
    // With its price cleared, a ride that comes back later fails the test in LineUpRides and gets
    // a new price.
    c->priced = false;
    c->ridePrice = 0;
    ridesLeft -= 1;
    if (RecordBook::Valid(c->recordIndex))
        RecordBook::SetOwner(c->recordIndex, 0);
    // World::instance cannot be null here, as SellRide fails without a world.
    Log("car lot: sold %s, money %d", LoggedName(c), World::instance->money);
    return true;
}

void CarLot::OnItemGrabbed(MapActor* item)
{
    if (!IsUpgrade(item) || item->owned)
        return;
    if (item->subKind == kItemRacingStripes)
        SayF(npc, "Those %sRacing Stripes%s will be $%d", ColorCode(1), ColorResetCode(), kUpgradePrice);
    else if (item->subKind == kItemSuspensionLift)
        SayF(npc, "That %sSuspension Lift%s will be $%d", ColorCode(4), ColorResetCode(), kUpgradePrice);
    else
        SayF(npc, "That %sRam Bar%s will be $%d", ColorCode(3), ColorResetCode(), kUpgradePrice);
}

void CarLot::OnItemDropped(MapActor* item, int spot)
{
    if (!IsUpgrade(item) || item->owned || spot != kSpotTrailer)
        return;
    World* world = World::instance;
    if (world && world->SpendMoney(kUpgradePrice, false, true)) {
        Say(npc, "Let's install that now", false, kSpeechWidth);
        Log("car lot: installing item %d, money %d", item->subKind, world->money);
        item->owned = true;
        installPending = 1;
        frameCount = 0;
        return;
    }
    Say(npc, "You can't afford that", false, kSpeechWidth);
    // An upgrade that isn't paid for goes back to its own place on the shelf and stays unowned.
    item->centre = b2Vec2(ShelfX(item->subKind), kShelfY);
}

// Only the dealer's beer waits for the lot to sell out.
bool CarLot::CanGiveItem(Horse* creature)
{
    if (creature != npc || !npc)
        return true;
    if (ridesLeft != 0)
        return false;
    Say(npc, "I sold all my rides, might as well enjoy a beer!", false, kSpeechWidth);
    // Raises the count to at least 2 and never lowers a higher one.
    npc->drinks = std::max(npc->drinks, 2);
    return true;
}
