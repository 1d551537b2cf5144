/*
 * Handles what a horse eats, wears and has plucked from or attached to its limbs. A meal runs from
 * FeedScore or PickMouthLimb, which find a mouth, through TakeItem, which takes ownership and
 * settles hunger, to Consume, which applies the effects. Consume and Wear can both end in Rebuild,
 * which replaces the limb list, so references to limbs must not be held across them. Items that
 * lose their slot are put in ShedItemList.
 */
#include "creatures/Horse.h"

#include "engine/Files.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <algorithm>

namespace {

constexpr float kMouthReach = 0.6f;
constexpr float kPoorFeeder = 10.0f;
constexpr float kTiredFeeder = 0.5f;
constexpr int kMealsBeforeFatter = 3;
constexpr int kPlutoniumMutations = 25;
constexpr int kLetterTries = 10;
constexpr int kVialCopyOneIn = 10;
constexpr int kSpecialLocus = 216;
constexpr float kWornFeetLift = 0.05f;

int FoodKindOf(int itemKind)
{
    return itemKind >= 0 && itemKind < kItemKindCount ? ItemKindFoodKind(itemKind) : kFoodNone;
}

int WearSlotOf(int itemKind)
{
    return itemKind >= 0 && itemKind < kItemKindCount ? ItemKindWearSlot(itemKind) : -1;
}

bool WrongFood(int diet, int food)
{
    return (diet == 1 && food == kFoodMeat) || (diet == 2 && food == kFoodPlant);
}

int BeerLimit()
{
    return Settings::test == "Abduct" || Settings::test == "Apoc" ? 1 : 3;
}

} // namespace

// Returns the distance to a mouth in reach, or 0 if the horse can't take the item; a lower
// positive score is the better feeder. The first head in the list within reach decides, not the
// nearest. A mouth 0.4 away on a horse that is tired but not hungry scores 0.4 + 10 + 0.5 = 10.9.
// mouthLimb is written only when a mouth is found.
float Horse::FeedScore(int itemKind, b2Vec2 point, int* mouthLimb) const
{
    const int food = FoodKindOf(itemKind);
    // Hot sauce is let through for a sleeping horse; Consume then sets it to the excited state.
    if ((state >= kHorseAsleep && itemKind != kItemHotSauce) || age == 0 || carried || diet == 0 ||
        food == kFoodNone)
        return 0;
    const bool wrong = WrongFood(diet, food);
    for (const Limb& limb : limbs) {
        if (limb.kind != kLimbHead || !limb.body)
            continue;
        float d = b2Distance(LimbPoint(limb, mouthOffset), point);
        if (d >= kMouthReach)
            continue;
        if (mouthLimb)
            *mouthLimb = limb.index;
        float score = d;
        if (!hungry || carryTicks > 0 || state >= kHorseAsleep || wrong)
            score += kPoorFeeder;
        if (tired)
            score += kTiredFeeder;
        return score;
    }
    return 0;
}

bool Horse::PickMouthLimb(int itemKind, int* limbOut) const
{
    const int food = FoodKindOf(itemKind);
    if (state >= kHorseAsleep || diet == 0 || food == kFoodNone || WrongFood(diet, food))
        return false;
    // The heads are gathered first so that the draw is among those that have a body, whatever
    // their place in the limb list.
    std::vector<int> heads;
    for (const Limb& limb : limbs)
        if (limb.kind == kLimbHead && limb.body)
            heads.push_back(limb.index);
    if (heads.empty())
        return false;
    int pick = heads[size_t(RandomInt(int(heads.size())))];
    if (limbOut)
        *limbOut = pick;
    return true;
}

void Horse::TakeItem(Item* item, int mouthLimb)
{
    // The horse owns what it carries, so an item still in the mouth is deleted, unless it is the
    // same one handed over again.
    if (carried && carried != item)
        delete carried;
    carried = item;
    // Starts at 1 because DestroyPhysics takes a count above 0 as the sign of a meal still to be
    // finished.
    carryTicks = 1;
    carryLimb = mouthLimb;
    if (!item)
        return;
    int food = item->FoodKind();
    if (food == kFoodPlant || food == kFoodMeat || food == kFoodDrink) {
        int type = item->Type();
        // Has to be tested before hungry is cleared below. Beer and hot sauce reset the count even
        // on a full stomach.
        if (hungry || type == kItemBeer || type == kItemHotSauce)
            mealsWhileFull = 0;
        else
            mealsWhileFull += 1;
        stamina = staminaMax;
        hungry = false;
    }
}

bool Horse::SpliceLetter(int allele)
{
    for (int tries = 0; tries < kLetterTries; ++tries) {
        int locus = RandomInt(kLocusCount);
        int copy = RandomInt(2);
        // The two copies lie one after the other, the second starting at kLocusCount.
        uint8_t& slot = genome.alleles[copy * kLocusCount + locus];
        // A place that already holds the letter is no change, so another is drawn, up to ten times
        // in all.
        if (slot == allele)
            continue;
        slot = uint8_t(allele);
        return true;
    }
    return false;
}

void Horse::SpliceVial(const Genome& vial)
{
    for (int copy = 0; copy < 2; ++copy) {
        for (int locus = 0; locus < kLocusCount; ++locus) {
            // About a tenth of the places are copied, and kSpecialLocus in both copies without
            // fail. The vial can still hold kKeepAllele there, which leaves the horse's own
            // allele.
            bool take = RandomInt(kVialCopyOneIn) == 0 || locus == kSpecialLocus;
            uint8_t allele = vial.alleles[copy * kLocusCount + locus];
            if (take && allele != kKeepAllele)
                genome.alleles[copy * kLocusCount + locus] = allele;
        }
    }
}

// Applies the item's effect but does not delete it; that stays with the caller. Genome changes and
// overfeeding are gathered into flags, so one Rebuild at the end serves both.
void Horse::Consume(Item* item, bool silent)
{
    if (!item)
        return;
    bool mutated = false;
    switch (item->Type()) {
    case kItemBeer:
        if (!silent) {
            drinks += 1;
            Log("drunk %d", drinks);
        }
        // With a limit of 3 the first two beers make the horse drunk and the third puts it to
        // sleep. A silent call does not count the drink but still sets the state.
        SetState(drinks < BeerLimit() ? kHorseDrunk : kHorseAsleep);
        break;
    case kItemHotSauce:
        tired = false;
        SetState(kHorseExcited);
        break;
    case kItemPlutonium:
        mutations += 1;
        MutateGenome(&genome, kPlutoniumMutations);
        mutated = true;
        break;
    case kItemVial:
        if (item->GetGenome()) {
            SpliceVial(*item->GetGenome());
            mutated = true;
        }
        break;
    default:
        // Relies on the letter items having consecutive kinds in allele order, so that the
        // difference is the allele number.
        if (item->Type() >= kItemGuanine && item->Type() <= kItemCytosine) {
            SpliceLetter(item->Type() - kItemGuanine);
            mutated = true; // even when every try found the letter already there
        }
        break;
    }

    bool overfed = false;
    // The third meal in a row on a full stomach adds one to fatness and starts the count over.
    if (!silent && mealsWhileFull >= kMealsBeforeFatter) {
        mealsWhileFull = 0;
        fatness += 1;
        overfed = true;
    }
    if (mutated)
        PlaySound("Mutate", 100, PanForX(GetTorsoBase().x), 1.0f);
    if (mutated || overfed) {
        Rebuild();
        bodyChanged = true;
    }
}

// Returns whether the body has a place for the item. If not, the slot ends up empty and the item
// stays with the caller, while whatever was worn there before is shed in either case.
bool Horse::Wear(int itemKind)
{
    const int slot = WearSlotOf(itemKind);
    if (slot < 0 || slot >= kWearSlotCount)
        return false;
    if (wornItems[slot] == itemKind)
        return true;
    const int previous = wornItems[slot];
    // Must be in place before Rebuild, which checks the worn items against the slots of the new
    // body.
    wornItems[slot] = itemKind;
    const size_t shedBefore = ShedItemList.size();
    if (HasPhysics()) {
        b2World* world = limbs[0].body->GetWorld();
        float oldMaxY = bodyMaxY;
        DestroyPhysics();
        LimbPose root = limbs.empty() ? LimbPose{} : limbs[0].pose;
        Rebuild();
        if (!limbs.empty()) {
            // The feet stay on the ground, a little above it.
            limbs[0].pose.x = root.x;
            // y grows downwards. If the lowest point moves from 2.0 to 2.3, the root goes up by
            // 0.3 and by the lift of 0.05.
            limbs[0].pose.y = root.y + (oldMaxY - bodyMaxY) - kWornFeetLift;
        }
        CreatePhysics(world);
    } else {
        Rebuild();
    }
    const bool fits = AccessorySlotMask.test(size_t(slot));
    if (!fits) {
        wornItems[slot] = -1;
        // The rebuild shed the item that did not fit; the caller keeps it instead,
        // so it must not come back a second time from the shed list.
        auto shed = std::find(ShedItemList.begin() + std::ptrdiff_t(std::min(shedBefore, ShedItemList.size())),
                              ShedItemList.end(), itemKind);
        if (shed != ShedItemList.end())
            ShedItemList.erase(shed);
    }
    if (previous != -1)
        ShedItemList.push_back(previous);
    bodyChanged = true;
    return fits;
}

int Horse::PluckLetter(int limbIndex)
{
    if (limbIndex < 0 || limbIndex >= int(limbs.size()))
        return -1;
    Limb& limb = limbs[size_t(limbIndex)];
    int letter = limb.letter;
    if (letter == -1)
        return -1;
    limb.letter = -1;
    // The push is for dynamic bodies; a limb held static stays where it is.
    if (limb.body && limb.body->GetType() == b2_dynamicBody)
        limb.body->ApplyLinearImpulse(RandomPointInDisc(1.0f), limb.body->GetPosition(), true);
    PlaySound("HelixPluck", 100, PanForX(limb.pose.x), 1.0f);
    return letter;
}

bool Horse::AttachLetter(int limbIndex, int letter)
{
    if (limbIndex < 0 || limbIndex >= int(limbs.size()) || letter < 0 || letter >= kAlleleCount)
        return false;
    Limb& limb = limbs[size_t(limbIndex)];
    // A letter needs a limb that has none yet and whose first shape is a letter slot.
    if (limb.letter >= 0 || limb.shapes.empty() || limb.shapes[0].kind != kShapeLetterSlot)
        return false;
    PlaySound("HelixAttach", 100, PanForX(limb.pose.x), 1.0f);
    limb.letter = letter;
    return true;
}

void Horse::DestroyOwnedParts()
{
    delete carried;
    carried = nullptr;
}
