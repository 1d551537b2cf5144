// What the house does with the things left on its shelf between visits: sells
// junk, buries a trophy north of the house for each one it takes, and makes a
// creature from enough DNA. A cure vial left lying there is neither.
#include "places/SweetiesHouse.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

namespace {
constexpr int kItemTrophy = 9;
constexpr int kCureLocus = 216;
constexpr int kCureAllele = 3;
constexpr int kExperimentScore = 5;
constexpr int kLeastSale = 100;
constexpr int kLeastSaleItems = 3;
constexpr int kExperimentBrand = 4;

// Spot 3 widened by half a unit on every side; right and bottom edges excluded.
bool OnShelf(b2Vec2 p)
{
    return p.x >= 0.5f && p.x < 6.5f && p.y >= 0.5f && p.y < 6.5f;
}

bool IsNucleotide(int type)
{
    return type >= kItemGuanine && type <= kItemCytosine;
}
} // namespace

bool IsCureVial(const Item* item)
{
    if (!item || item->Type() != kItemVial || !item->GetGenome())
        return false;
    const Genome* g = item->GetGenome();
    return g->alleles[kCureLocus] == kCureAllele && g->alleles[kLocusCount + kCureLocus] == kCureAllele;
}

ShelfAppraisal AppraiseShelf(const std::vector<MapActor*>& items)
{
    ShelfAppraisal a;
    std::vector<int> dnaItems;
    int trophiesListed = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        const Item* item = dynamic_cast<const Item*>(items[size_t(i)]);
        if (!item || item->dead || !IsItemType(item->Type()))
            continue;
        const int type = item->Type();
        if (type == kItemTrophy)
            a.trophySeen = true;
        if (!OnShelf(item->centre) || IsCureVial(item))
            continue;
        a.listed.push_back(i);
        a.listedValue += ItemKindPrice(type);
        if (type == kItemTrophy) {
            trophiesListed++;
        } else if (IsNucleotide(type) || type == kItemVial) {
            a.dnaScore += type == kItemVial ? 2 : 1;
            dnaItems.push_back(i);
        }
    }
    if (a.dnaScore >= kExperimentScore) {
        // The DNA goes into the new creature; everything else stays on the shelf.
        a.experiment = true;
        a.taken = dnaItems;
    } else if (a.listedValue >= kLeastSale && int(a.listed.size()) >= kLeastSaleItems) {
        a.taken = a.listed;
        a.trophiesTaken = trophiesListed;
    }
    for (int i : a.taken)
        a.paid += ItemKindPrice(static_cast<const Item*>(items[size_t(i)])->Type());
    return a;
}

void SweetiesHouse::AppraiseShelfOnEnter()
{
    const ShelfAppraisal a = AppraiseShelf(items);
    if (a.trophySeen && trophyState == 0)
        trophyState = 1;
    for (int i : a.taken)
        items[size_t(i)]->dead = true;
    if (!a.taken.empty())
        RemoveDeadItems();
    if (a.experiment)
        MakeExperiment();
    junkSold = a.paid;
    if (a.paid > 0 && World::instance)
        World::instance->GainMoney(a.paid, false);
    BuryTrophies(a.trophiesTaken);
}

void SweetiesHouse::MakeExperiment()
{
    Horse* c = new Horse;
    c->InitFromPopulation("freak", 1, -1);
    c->recordIndex = RecordBook::Add(false, kExperimentBrand, -1, -1, -1);
    SetCreatureName(c, "Experiment");
    c->playerOwned = true;
    c->PlaceAt(17, 5.75f);
    creatures.push_back(c);
    AddCreaturePhysics(c);
    c->Vocalize();
    experimentMade = true;
}

// One buried trophy per trophy taken, in the island cells north of the house
// (the nearest cell without a buried item first).
void SweetiesHouse::BuryTrophies(int count)
{
    World* w = World::instance;
    if (!w || count <= 0)
        return;
    const int cellX = int(mapPosition.x / 32);
    for (int cellY = int(mapPosition.y / 32 - 1); cellY > 0 && count > 0; --cellY) {
        const size_t before = w->buriedItems.size();
        w->AddBuriedItem(cellX, cellY, kItemTrophy);
        if (w->buriedItems.size() > before)
            count--;
    }
}
