#pragma once
// The fixed row of every item type: grab sound, name, price, what kind of food it
// is, how much it holds and where a creature wears it.
#include <string>

constexpr int kItemKindCount = 51;

// ItemKind::foodKind
constexpr int kFoodNone = 0;
constexpr int kFoodPlant = 1;
constexpr int kFoodMeat = 2;
constexpr int kFoodDrink = 3;   // drink or spice: every creature with a diet takes it
constexpr int kFoodSwallow = 4; // swallowed without feeding

// Item types the creature code refers to by number.
constexpr int kItemHay = 0;
constexpr int kItemBeer = 3;
constexpr int kItemHotSauce = 4;
constexpr int kItemPlutonium = 5;
constexpr int kItemCarcass = 7;
constexpr int kItemVial = 12;
constexpr int kItemGuanine = 19; // the four letters follow in allele order G, A, T, C
constexpr int kItemCytosine = 22;
constexpr int kItemMeat = 50;

struct ItemKind {
    int id;
    std::string soundKey; // the grab sound is "Grab" + soundKey
    std::string name;
    int price;
    int foodKind;
    int charge;   // tenths of a portion
    int wearSlot; // 0..20, or -1 when it cannot be worn
};

extern const ItemKind ItemKindTable[kItemKindCount];

// Plain reads of a row; the type must be 0..50.
int ItemKindFoodKind(int type);
int ItemKindPrice(int type);
int ItemKindWearSlot(int type);
const std::string& ItemKindName(int type);
