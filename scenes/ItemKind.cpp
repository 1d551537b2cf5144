/*
 * Answers lookups about item types by indexing straight into one constant table. A row's position
 * is the type and the id column repeats it, so a new type belongs at the end with kItemKindCount
 * raised; a row inserted earlier would renumber those after it and break the kItem constants. A
 * row left out would still compile, because the array is padded with a zeroed row whose wear slot
 * 0 counts as wearable. None of the lookups checks its argument, so an unverified type must be
 * range-tested first.
 */
#include "scenes/ItemKind.h"

// The vial's name shows "DNA" in text palette colour 4, then resets the colour.
const ItemKind ItemKindTable[kItemKindCount] = {
    {0, "Hay", "hay", 5, kFoodPlant, 10, -1},
    {1, "Bale", "hay bale", 5, kFoodPlant, 250, -1},
    {2, "Apple", "apple", 5, kFoodPlant, 10, -1},
    {3, "Beer", "beer", 5, kFoodDrink, 10, -1},
    {4, "HotSauce", "hot sauce", 5, kFoodDrink, 10, -1},
    {5, "Plutonium", "plutonium", 20, kFoodDrink, 10, -1},
    {6, "Fossil", "fossil", 20, kFoodMeat, 20, -1},
    {7, "Carcass", "carcass", 20, kFoodMeat, 5, -1},
    {8, "Dung", "dung", 10, kFoodNone, 0, -1},
    {9, "Trophy", "trophy", 100, kFoodNone, 0, -1},
    {10, "Trophy", "champion trophy", 1000, kFoodNone, 0, -1},
    {11, "Card", "V.I.P. card", 0, kFoodNone, 0, -1},
    {12, "Vial", "\u2164DNA\u214F", 5, kFoodSwallow, 1, -1},
    {13, "Disk", "floppy disk", 5, kFoodNone, 1, -1},
    {14, "Briefcase", "briefcase", 1000, kFoodPlant, 80, -1},
    {15, "Briefcase", "treasure chest", 10000, kFoodNone, 0, -1},
    {16, "Cactus", "cactus", 20, kFoodPlant, 20, -1},
    {17, "Flowers", "vase", 20, kFoodPlant, 20, -1},
    {18, "Clothing", "obviously fake treasure map", 10, kFoodSwallow, 2, -1},
    {19, "GATC", "guanine", 20, kFoodSwallow, 5, -1},
    {20, "GATC", "adenine", 20, kFoodSwallow, 5, -1},
    {21, "GATC", "thymine", 20, kFoodSwallow, 5, -1},
    {22, "GATC", "cytosine", 20, kFoodSwallow, 5, -1},
    {23, "RacingStripes", "racing stripes", 250, kFoodNone, 0, -1},
    {24, "SuspensionLift", "suspension lift", 250, kFoodNone, 0, -1},
    {25, "RamBar", "ram bar", 250, kFoodNone, 0, -1},
    {26, "Clothing", "sneakers", 100, kFoodNone, 0, 5},
    {27, "Clothing", "bow tie", 20, kFoodNone, 0, 4},
    {28, "Clothing", "cravat", 30, kFoodNone, 0, 4},
    {29, "Clothing", "top hat", 50, kFoodNone, 0, 7},
    {30, "Clothing", "toque", 10, kFoodNone, 0, 7},
    {31, "Glasses", "glasses", 50, kFoodNone, 0, 9},
    {32, "Glasses", "sunglasses", 200, kFoodNone, 0, 9},
    {33, "BallAndChain", "ball and chain", 100, kFoodNone, 0, 1},
    {34, "Rocket", "jet engine", 5000, kFoodNone, 0, 3},
    {35, "Balloon", "balloon", 10, kFoodNone, 0, 0},
    {36, "Clothing", "rollerblades", 400, kFoodNone, 0, 5},
    {37, "Stilts", "stilts", 50, kFoodNone, 0, 5},
    {38, "ClownNose", "clown nose", 3, kFoodNone, 0, 12},
    {39, "Clothing", "cowboy boots", 150, kFoodMeat, 0, 5},
    {40, "Clothing", "cowboy boots", 150, kFoodMeat, 0, 5},
    {41, "Clothing", "great cowboy boots", 500, kFoodMeat, 0, 5},
    {42, "Clothing", "cowboy boots", 150, kFoodMeat, 0, 5},
    {43, "Clothing", "pink ribbon", 15, kFoodNone, 0, 17},
    {44, "Clothing", "yellow ribbon", 15, kFoodNone, 0, 18},
    {45, "Clothing", "orange ribbon", 15, kFoodNone, 0, 19},
    {46, "Clothing", "green ribbon", 15, kFoodNone, 0, 20},
    {47, "Stilts", "fences", 100, kFoodNone, 0, -1},
    {48, "Disk", "RAM", 1000, kFoodNone, 0, -1},
    {49, "Trophy", "crown", 100, kFoodNone, 0, 7},
    {50, "Meat", "meat", 0, kFoodMeat, 10, -1},
};

// Food kind and charge are independent: boots 39 to 42 are meat with charge 0, while the floppy
// disk (13) is no food yet has charge 1.
int ItemKindFoodKind(int type)
{
    return ItemKindTable[type].foodKind;
}

// A price of 0 is an ordinary value, as for types 11 and 50, not a sign of failure.
int ItemKindPrice(int type)
{
    return ItemKindTable[type].price;
}

// Compare the result with -1 and do not test it for truth: slot 0 is real, the balloon's (35).
int ItemKindWearSlot(int type)
{
    return ItemKindTable[type].wearSlot;
}

// The reference points into the table, so nothing is copied. Names are not unique: types 39, 40
// and 42 share one.
const std::string& ItemKindName(int type)
{
    return ItemKindTable[type].name;
}
