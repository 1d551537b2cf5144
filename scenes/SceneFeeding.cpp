/*
 * Decides what becomes of an item let go in a scene, and feeds creatures by hand or from bales.
 * ReleaseItem tries in turn to feed it, have it worn, attach it as a letter or put it back, so the
 * item ends up with a creature, deleted or in items again. FindFeedTarget finds a creature and
 * mouth limb of the kind ReleaseItem takes and hands on to FeedCreature. An item that is simply
 * dropped leads to FeedFromBales, which serves hungry creatures in the trough or trailer.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"
#include "world/World.h"
#include "world/WorldLimits.h"
#include "world/PlaceKinds.h"

bool FedAtHome = false;

namespace {
constexpr int kItemBale = 1;
constexpr int kItemApple = 2;
constexpr int kHomeStable = 0;
constexpr int kBalePortion = 10;
constexpr int kBeerBigMouth = 11;

bool WrongFood(int diet, int foodKind)
{
    return (diet == 1 && foodKind == kFoodMeat) || (diet == 2 && foodKind == kFoodPlant);
}

// What a smart creature adds after its beer, by the beers given so far.
std::string BeerLine(int beersGiven, int drinks)
{
    // At a count of 0 the line is certain and at 1 there is none. After that a creature with fewer
    // than two drinks speaks about one time in three, except at 11, when it always does.
    if (beersGiven == 0)
        return "More beer!";
    if (beersGiven == kBeerBigMouth)
        return drinks < 2 ? "I want more beer!!!" : "";
    if (beersGiven == 1 || drinks >= 2 || RandomInt(3) != 0)
        return "";
    static const char* const kLines[3] = {"More beer!", "Beer!", "More!"};
    return kLines[RandomInt(3)];
}
} // namespace

void Location::EraseItemAt(int index, bool destroy)
{
    if (index < 0 || index >= int(items.size()))
        return;
    if (destroy)
        delete items[size_t(index)];
    // Later items move down one, so the stored indices follow: after removing 2, a 5 becomes 4, a
    // 2 becomes -1 and a 1 stays. Without destroy the caller still has the item to look after.
    items.erase(items.begin() + index);
    for (int* field : {&hoveredItem, &heldItem}) {
        if (*field == index)
            *field = -1;
        else if (*field > index)
            *field -= 1;
    }
}

int Location::FindFeedTarget(const Item* item, int* mouthLimb) const
{
    if (mouthLimb)
        *mouthLimb = -1;
    if (!item || item->Type() == kItemBale || item->Type() == kItemCarcass)
        return -1;
    int best = -1;
    float bestScore = 0;
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        // An item that is not owned can go only to the npc, and only in kPlaceRudovOduv.
        if (!item->owned && !(c == npc && locationId == kPlaceRudovOduv))
            continue;
        int mouth = -1;
        float score = c->FeedScore(item->Type(), item->centre, &mouth);
        // The lowest positive score wins, and the first on a tie: 3, 0 and 1.5 pick the third
        // creature. best is tested too because bestScore starts at 0, below any score that counts.
        if (score > 0 && (best == -1 || score < bestScore)) {
            best = int(i);
            bestScore = score;
            if (mouthLimb)
                *mouthLimb = mouth;
        }
    }
    return best;
}

void Location::PutItemBack(Item* item)
{
    // The item must not be in items already, or the list would hold the same pointer twice.
    items.push_back(item);
    OnItemDropped(item, spotUnderCursor);
    hoveredItem = int(items.size()) - 1;
}

void Location::ReleaseItem(Item* item, int hovered, int limbUnder, int feedTarget, int mouthLimb)
{
    const int type = item->Type();
    if (feedTarget >= 0 && feedTarget < int(creatures.size())) {
        Horse* c = creatures[size_t(feedTarget)];
        // At the home stable a creature that isn't hungry refuses types below kItemBeer. The
        // notice does not end the release: the item may still be worn, attached or put back.
        if (!c->hungry && locationId == kHomeStable && type < kItemBeer) {
            ShowNotice(10, 3, 10, "That horse isn't hungry!");
        } else {
            FeedCreature(c, item, mouthLimb);
            return;
        }
    }
    Horse* over = (hovered >= 0 && hovered < int(creatures.size())) ? creatures[size_t(hovered)] : nullptr;
    const bool wearable = type >= 0 && type < kItemKindCount && ItemKindWearSlot(type) != -1;
    if (over && wearable) {
        // Worked out now because the item is deleted after a successful Wear, before the sound is
        // played.
        const float pan = float(PanForX(item->centre.x));
        if (over->Wear(type)) {
            delete item;
            if (type >= kItemFirstCowboyBoots && type <= kItemLastCowboyBoots)
                UnlockAchievement("boots");
            PlaySound("AttachItem", 100, int(pan), 1.0f, false);
            QueueSpeechEvent(hovered, kSpeechStylish);
        } else {
            PlaySound("NotEnoughMoney", 100, int(pan), 1.0f, false);
            PutItemBack(item);
        }
        selectedCreature = -1;
        return;
    }
    if (over && type >= kItemGuanine && type <= kItemCytosine) {
        if (over->AttachLetter(limbUnder, type - kItemGuanine)) {
            UnlockAchievement("splinx");
            delete item;
        } else {
            PutItemBack(item);
        }
        return;
    }
    PutItemBack(item);
    // A bale just dropped in the trough or trailer feeds at once, without waiting for another
    // call.
    FeedFromBales();
}

void Location::FeedCreature(Horse* c, Item* item, int mouthLimb)
{
    const int type = item->Type();
    const bool wrong = WrongFood(c->diet, item->FoodKind());
    if (type == kItemBeer && !CanGiveItem(c)) {
        Say(c, "No thanks, I'm working", false, 120);
        PutItemBack(item);
        return;
    }
    if (wrong) {
        c->Vocalize();
        PutItemBack(item);
        return;
    }
    if ((type == kItemVial || type == kItemPlutonium) && RecordBook::Valid(c->recordIndex)) {
        RecordBook::Get(c->recordIndex)->modified = true;
        UnlockAchievement("gmo");
    }
    // Read before TakeItem, so that this beer cannot be counted in it.
    const int drinksBefore = c->drinks;
    c->TakeItem(item, mouthLimb);
    const bool glug = type == kItemBeer || type == kItemHotSauce || type == kItemVial;
    PlaySound(glug ? "Glug" : "Chomp", 100, PanForX(c->GetTorsoBase().x), 1.0f, false);
    if (c->IsSmart()) {
        if (type == kItemBeer) {
            Say(c, "*Glug*", false, 120);
            World* world = World::instance;
            const int given = world ? world->beerCount : 0;
            std::string line = BeerLine(given, drinksBefore);
            if (!line.empty())
                Say(c, line, false, 120);
            // Only a beer given to a creature that had none before raises the count, and the line
            // above was chosen from the count without it.
            if (world && drinksBefore == 0)
                world->beerCount = AddWithin(world->beerCount, 1, 0, kMaxDeedCount);
            if (locationId == kPlaceSaloon)
                UnlockAchievement("beer");
        } else if (type == kItemHotSauce || type == kItemVial) {
            Say(c, "*Glug*", false, 120);
        } else {
            Say(c, "Yummy!", false, 120);
        }
    }
    if (locationId == kHomeStable)
        FedAtHome = true;
}

void Location::FeedFromBales()
{
    bool fed = false;
    // The header has no step: erasing an item brings the next one to i, and stepping then would
    // skip it.
    for (size_t i = 0; i < items.size();) {
        MapActor* actor = items[i];
        const bool feeder = actor->kind == kEntityItem && actor->owned &&
                            (actor->subKind == kItemBale || actor->subKind == kItemCarcass);
        int zone = -1;
        if (feeder) {
            if (spots.size() >= 4 && PointInRectV(actor->centre, spots[kSpotTrough], 0))
                zone = kSpotTrough;
            else if (!spots.empty() && PointInRectV(actor->centre, spots[kSpotTrailer], 0))
                zone = kSpotTrailer;
        }
        if (zone == -1) {
            ++i;
            continue;
        }
        const int portion = actor->subKind == kItemCarcass ? kItemMeat : kItemHay;
        for (Horse* c : creatures) {
            if (actor->amount <= 0)
                break;
            if (!c->hungry || !PointInRectV(c->GetTorsoBase(), spots[size_t(zone)], 0))
                continue;
            int mouth = -1;
            if (!c->PickMouthLimb(portion, &mouth))
                continue;
            c->TakeItem(new Item(portion, actor->centre.x, actor->centre.y), mouth);
            // The last portion may overdraw: an amount of 25 serves three creatures, going to 15,
            // 5 and -5, and the item is then erased.
            actor->amount -= kBalePortion;
            fed = true;
        }
        if (actor->amount <= 0)
            EraseItemAt(int(i), true);
        else
            ++i;
    }
    if (fed)
        PlaySound("Chomp", 100, 0, 1.0f, false);
}
