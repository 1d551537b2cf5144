// Buying and selling horses in a stable: the owner's price and the drops.
#include "creatures/Horse.h"
#include "creatures/NameList.h"
#include "creatures/RecordBook.h"
#include "engine/MathUtil.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/Stable.h"
#include "world/StableRules.h"
#include "world/World.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
// Only exactly 1 is singular, so 0 also takes the "s".
const char* PluralS(int n) { return n == 1 ? "" : "s"; }

// Pays from the island's money; false (nothing spent) when there is not enough.
bool SpendWorldMoney(int amount)
{
    // Checked before anything is taken, so a refused payment leaves the money as it was. Having
    // exactly the amount is enough.
    if (!World::instance || World::instance->money < amount)
        return false;
    World::instance->GainMoney(-amount, true);
    return true;
}
} // namespace

// Formats the text and speaks it as one line. Anything beyond 511 characters is cut off by
// vsnprintf, which still ends the string properly.
void Stable::SayPrice(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    SayLine(line, false);
}

void Stable::OnCreatureLifted(int creature, int spot)
{
    OfferPrice(creature);
}

// Runs when a horse is picked up, so that offer is already set when the horse is dropped and
// BuyHorse or SellHorse reads it. It gathers the facts, lets ValueHorse work out the base price,
// and then one of the two PriceFor methods adjusts it, speaks it and stores it.
void Stable::OfferPrice(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    // A horse lifted while the stable is idle gives up its barn place, so neither barn pointer
    // keeps naming a horse that has left.
    if (state == kStableIdle) {
        if (barnA == c)
            barnA = nullptr;
        if (barnB == c)
            barnB = nullptr;
    }
    // No price is named at home, for the owner itself, or when there is no owner awake to speak.
    // The barn places above are cleared first because that must happen in these cases too.
    if (IsHome() || c == npc || !npc || !HasAwakeNpc())
        return;
    // A horse without a valid record is priced as one with no wins and no championship.
    const HorseRecord* rec = RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
    HorseValueFacts f;
    f.age = c->age;
    f.lifespan = c->lifespan;
    f.tired = c->tired;
    f.hungry = c->hungry;
    f.ownerHash = uint64_t(npc->genomeHash);
    f.horseHash = uint64_t(c->genomeHash);
    f.idealDistance = GenomeDistance(&idealGenome, &c->genome);
    f.likenessCounts = stableIndex != kStableHotSauce;
    f.champion = rec && rec->champion;
    f.wins = rec ? rec->wins : 0;
    f.worn.assign(c->wornItems, c->wornItems + kWearSlotCount);
    const HorseValue v = ValueHorse(f);
    if (c->playerOwned) {
        // Starts at -1 to leave out the stable's owner, who stands in the same list: an owner with
        // seven stable horses gives 7, which is 2 over the crowding limit of 5. The player's
        // horses don't count.
        int others = -1;
        for (const Horse* h : creatures)
            others += h->playerOwned ? 0 : 1;
        PriceForPlayersHorse(c, v.price, v.years, v.nice, v.perfect, others, v.ageUsed);
    } else {
        PriceForStableHorse(c, v.price, v.nice, v.perfect, v.ageUsed, f.wins);
    }
    // The worn items are mentioned only after a real offer; a refusal has set offer to 0.
    if (!v.decoration.empty() && offer > 0)
        SayLine(v.decoration, true);
    StableFlags.priceSeen = true;
    if (Settings::logStables)
        Log("%s offers %d for %s", title.c_str(), offer, LoggedName(c));
}

// What the owner pays for a horse of the player's. The first matching case decides the line and
// the price, so the order of the tests matters: the special stables come before death and age, and
// crowding hides the praise for a perfect or nice horse.
void Stable::PriceForPlayersHorse(Horse* c, int price, int years, bool nice, bool perfect, int others, int ageUsed)
{
    // An excited owner adds a random bonus sized by a quarter of the price: 100 draws from
    // RandomInt(26). The + 1 keeps the argument at least 1 for prices below 4. The bonus comes
    // before the crowding cut, so it is cut as well.
    if (npc->state == kHorseExcited)
        price += RandomInt(price / 4 + 1);
    const int extra = CrowdingExtra(others);
    price = CrowdedPrice(price, others);
    const char* name = CreatureDisplayName(c);
    if (stableIndex == kStableMabel) {
        if (npc->HasEyebrows() && c->HasEyebrows()) {
            price *= 2;
            SayPrice("Those eyebrows make me so giddy! I'll give you $%d for %s!", price, name);
        } else if (npc->state == kHorseDrunk) {
            SayLine("I'm sorry I was ever mean to you", false);
            SayLine("You're my best friend now", true);
            char line[256];
            std::snprintf(line, sizeof line, "I'll give ya $%d for %s", price, name);
            SayLine(line, true);
        } else {
            SayLine("I don't want your silly horses.", false);
            // Zero stands for "no deal" throughout: BuyHorse and SellHorse both refuse an offer
            // that isn't above 0.
            price = 0;
        }
    } else if (stableIndex == kStableLostHorse && PosterShown()) {
        SayLine("Let me take a closer look at that horse", false);
        // The offer plays no part here, since SellHorse handles the search for the lost horse
        // before it looks at the offer.
        price = 0;
    } else if (c->state == kHorseDead) {
        SayLine("I say there partner, that horse looks none too healthy to me", false);
        SayLine("Matter of fact I reckon it's done and gone", true);
        SayLine("up to horse heaven, if you catch my drift", true);
        price = 0;
    } else if (ageUsed >= c->lifespan) {
        // ageUsed counts a tired horse as one year older, so a tired horse of 9 with a lifespan of
        // 10 is refused, while a rested one still gets a price.
        SayLine("That horse is too old.", false);
        price = 0;
    } else if (stableIndex == kStableHotSauce) {
        // From here the number means bottles, not money. BuyHorse and SellHorse test for the same
        // stable to read offer in the right unit.
        price = BottlesForPrice(price);
        SayPrice("I'll give you %d bottle%s of Hot Sauce for %s", price, PluralS(price), name);
    } else if (extra > 0) {
        SayPrice("I have too many horses!! I can only do $%d for %s", price, name);
    } else if (perfect) {
        SayPrice("%s is an incredible horse! I'll pay $%d!", name, price);
    } else if (nice) {
        SayPrice("What a nice horse! %s is worth $%d to me!", name, price);
    } else if (years > 2) {
        SayPrice("I'll give you $%d for %s", price, name);
    } else {
        SayPrice("%s is getting old. I can only offer you $%d", name, price);
    }
    offer = price;
}

// What the owner asks for one of the stable's own horses. It starts at twice the value, and
// crowding does not lower it. As above, the first matching case wins and 0 means not for sale.
void Stable::PriceForStableHorse(Horse* c, int price, bool nice, bool perfect, int ageUsed, int wins)
{
    price *= 2;
    const bool drunk = npc->state == kHorseDrunk;
    if (drunk) {
        // A drunk owner asks less, by a random part sized by a quarter of the price, but never
        // under 1, since 0 would mean a refusal.
        price = std::max(1, price - RandomInt(price / 4 + 1));
        // On a rare draw the drunk owner asks for far more instead.
        if (RandomInt(40) == 0)
            price += RandomInt(10000);
    }
    const char* name = CreatureDisplayName(c);
    if (stableIndex == kStableMabel) {
        // This stable sells only while its owner is drunk, and even then not a horse with
        // eyebrows.
        if (drunk && !c->HasEyebrows()) {
            SayPrice("You can have %s for $%d I s'pose", name, price);
        } else {
            SayPrice("I ain't never selling %s", name);
            price = 0;
        }
    } else if (stableIndex == kStableLostHorse && PosterShown()) {
        SayLine("I lost my horse!", false);
        price = 0;
    } else if (c->state == kHorseDead) {
        SayLine("Why that horse is deceased", false);
        price = 0;
    } else if (ageUsed >= c->lifespan) {
        SayLine("That horse is too old", false);
        price = 0;
    } else if (stableIndex == kStableHotSauce) {
        price = BottlesForPrice(price);
        SayPrice("You can have %s for %d bottle%s of Hot Sauce", name, price, PluralS(price));
    } else if (perfect) {
        SayPrice("%s is my perfect horse! I'll only accept $%d", name, price);
    } else if (nice) {
        SayPrice("%s is a nice horse! I'll only accept $%d", name, price);
    } else if (wins < 2) {
        SayPrice("I'll sell you %s for $%d", name, price);
    } else {
        SayPrice("%s is my star horse! I'll only accept $%d", name, price);
    }
    offer = price;
}

// The player takes a stable's horse to the trailer and pays the price set when it was lifted.
// False means no sale, and then neither money, bottles nor owner have changed.
bool Stable::BuyHorse(Horse* c)
{
    if (offer <= 0 || !HasAwakeNpc())
        return false;
    char sold[256];
    // The row's text is the format; a text without "%s" simply ignores the name.
    std::snprintf(sold, sizeof sold, Row().sold, CreatureDisplayName(c));
    if (stableIndex == kStableHotSauce) {
        // Gathers the bottles lying in this stable first, so that with too few of them none is
        // used up.
        std::vector<Item*> sauce;
        for (MapActor* a : items) {
            Item* item = dynamic_cast<Item*>(a);
            if (item && !item->dead && item->Type() == kItemHotSauce)
                sauce.push_back(item);
        }
        if (int(sauce.size()) < offer) {
            SayLine("You don't have enough Hot Sauce", false);
            return false;
        }
        SayLine(sold, false);
        for (int i = 0; i < offer; ++i)
            sauce[size_t(i)]->dead = true;
        // The bottles were only marked in the loop and are removed in one go here; the pointers in
        // sauce must not be used after this.
        RemoveDeadItems();
        c->playerOwned = true;
        RecordBook::SetOwner(c->recordIndex, 0);
        PlaySound("GrabHotSauce");
        return true;
    }
    // This also fails without a World, so the log line below can read World::instance->money.
    if (!SpendWorldMoney(offer)) {
        SayLine("You don't have enough money", false);
        return false;
    }
    SayLine(sold, false);
    c->playerOwned = true;
    // Owner 0 is the player's home.
    if (RecordBook::Valid(c->recordIndex))
        RecordBook::SetOwner(c->recordIndex, 0);
    QueueSpeechEvent(IndexOfCreature(c), 9);
    if (Settings::logStables)
        Log("%s sells %s for %d, money %d", title.c_str(), LoggedName(c), offer, World::instance->money);
    return true;
}

// The player hands a horse over in the yard or at the delivery spot. The same call comes when a
// stable's own horse is dropped there, which is accepted without a trade.
bool Stable::SellHorse(Horse* c, int spot)
{
    // While the poster is shown, this stable compares horses instead of trading, whatever the
    // offer says.
    if (stableIndex == kStableLostHorse && PosterShown() && HasAwakeNpc()) {
        if (!c->playerOwned)
            return true;
        const char* part = lostHorse->FindDifferentPart(*c);
        const char* lostName = CreatureDisplayName(lostHorse);
        // A part name means the horse differs there and stays the player's; null means it matches
        // the lost horse.
        if (part) {
            SayPrice("That looks like %s", lostName);
            char line[256];
            std::snprintf(line, sizeof line, "But there's something not quite right with the %s", part);
            SayLine(line, true);
        } else {
            SayPrice("%s!! You found %s!!", lostName, lostName);
            SayLine("Thank you!!!", true);
            SayLine("Here's your reward", true);
            // The match passes to the stable and takes over the lost horse's name. No money is
            // paid at this point; only lostHorseFound is set.
            c->playerOwned = false;
            if (RecordBook::Valid(c->recordIndex)) {
                RecordBook::SetOwner(c->recordIndex, kStableLostHorse);
                RecordBook::SetName(c->recordIndex, CreatureName(lostHorse));
            }
            lostHorseFound = true;
        }
        return true;
    }
    if (!c->playerOwned)
        return true;
    // The player's horse can't be handed over after a refusal or while the owner sleeps.
    if (!HasAwakeNpc() || offer <= 0)
        return false;
    if (stableIndex == kStableHotSauce) {
        // The payment is laid out as real items, one per bottle, in the trailer spot.
        for (int i = 0; i < offer; ++i)
            SpawnItemInTrailerArea(kItemHotSauce);
        PlaySound("GrabHotSauce");
    } else if (World::instance) {
        World::instance->GainMoney(offer, false);
    }
    c->playerOwned = false;
    if (RecordBook::Valid(c->recordIndex))
        RecordBook::SetOwner(c->recordIndex, stableIndex);
    SayLine(Row().thanks, false);
    // "Horse" is the name Trailer::AddHorse gives an unnamed arrival, so a horse the player never
    // named gets one from the list. The std::string makes this a comparison of text, not of
    // pointers.
    if (std::string(CreatureName(c)) == "Horse" && RecordBook::Valid(c->recordIndex)) {
        RecordBook::SetName(c->recordIndex, NameList::Next());
        SayPrice("I think I'll name you... %s", CreatureName(c));
    }
    QueueSpeechEvent(IndexOfCreature(c), 10);
    if (Settings::logStables)
        Log("%s buys %s for %d, money %d", title.c_str(), LoggedName(c), offer,
            World::instance ? World::instance->money : 0);
    (void)spot;
    return true;
}

void Stable::SpawnItemInTrailerArea(int type)
{
    const Spot& t = spots[kSpotTrailer];
    // Keeps one unit clear on both sides: for a spot 8 wide, x is drawn over the 6 units from t.x
    // + 1.
    SpawnItem(type, t.x + 1 + RandomFloat() * (t.w - 2), t.y + 0.5f);
}

// Decides by the spot whether a drop is accepted. Where no trade or action applies, the answer is
// whether the horse is the player's, so a stable's horse can't simply be carried off.
bool Stable::OnCreatureDropped(int index, int spot)
{
    if (index < 0 || index >= int(creatures.size()))
        return false;
    Horse* c = creatures[size_t(index)];
    // A stable's horse lifted outside the yard gets a new lift point within it, half a unit from
    // the edges. This comes before the switch, because a sale there changes playerOwned.
    if (!IsHome() && !c->playerOwned && !InSpot(liftPoint, kSpotYard)) {
        const Spot& y = spots[kSpotYard];
        liftPoint = b2Vec2(y.x + 0.5f + RandomFloat() * (y.w - 1), y.y + 0.5f + RandomFloat() * (y.h - 1));
    }
    switch (spot) {
    case kSpotTrailer:
        if (IsHome() || c->playerOwned)
            return c->playerOwned;
        return BuyHorse(c);
    case kSpotTrack:
        // Any fit horse may go on the track, the stable's own included. An unfit one falls back to
        // the ownership rule.
        if (c->IsFit(false, false)) {
            c->StartMoving(60);
            QueueSpeechEvent(index, 25);
            StableFlags.trackHintPending = false;
            return true;
        }
        return c->playerOwned;
    case kSpotYard:
    case kSpotDelivery:
        if (IsHome())
            return c->playerOwned;
        return SellHorse(c, spot);
    case kSpotBarn:
        // The barn takes a horse only while the stable is idle, not in the middle of something
        // else.
        if (!HasBarn() || state != kStableIdle)
            return c->playerOwned;
        return DropInBarn(c, index);
    default:
        return c->playerOwned;
    }
}
