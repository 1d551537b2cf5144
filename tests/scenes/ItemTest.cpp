#include "scenes/Item.h"
#include "scenes/ItemKind.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ItemKind, RowsOtherCodeReliesOn)
{
    EXPECT_EQ(ItemKindTable[1].charge, 250);
    EXPECT_EQ(ItemKindTable[7].charge, 5);
    EXPECT_EQ(ItemKindFoodKind(14), kFoodPlant);
    EXPECT_EQ(ItemKindTable[14].charge, 80);
    EXPECT_EQ(ItemKindFoodKind(15), kFoodNone);
    EXPECT_EQ(ItemKindPrice(50), 0);
    EXPECT_EQ(ItemKindPrice(11), 0);
    EXPECT_EQ(ItemKindName(12), "\xE2\x85\xA4" "DNA" "\xE2\x85\x8F");
    for (int type = 0; type < kItemKindCount; ++type) {
        EXPECT_EQ(ItemKindTable[type].id, type);
        int slot = ItemKindWearSlot(type);
        EXPECT_TRUE(slot >= -1 && slot <= 20) << type;
    }
    for (int boots = 39; boots <= 42; ++boots) {
        EXPECT_EQ(ItemKindFoodKind(boots), kFoodMeat);
        EXPECT_EQ(ItemKindWearSlot(boots), 5);
    }
    const int sharedKeys[][2] = {{9, 10}, {9, 49}, {14, 15}, {13, 48}, {37, 47}, {31, 32}, {19, 22}, {18, 26}};
    for (const auto& pair : sharedKeys)
        EXPECT_EQ(ItemKindTable[pair[0]].soundKey, ItemKindTable[pair[1]].soundKey) << pair[0] << " " << pair[1];
}

TEST(Item, NewItemIsAnOwnedMapItemWithTheKindsCharge)
{
    Item bale(1, 3.0f, 4.0f);
    EXPECT_EQ(bale.kind, kEntityItem);
    EXPECT_EQ(bale.Type(), 1);
    EXPECT_EQ(bale.Charge(), 250);
    EXPECT_TRUE(bale.owned);
    EXPECT_FALSE(bale.dead);
    EXPECT_EQ(bale.centre, b2Vec2(3.0f, 4.0f));
    EXPECT_EQ(bale.FoodKind(), kFoodPlant);
    EXPECT_EQ(bale.GetGenome(), nullptr);
}

TEST(Item, TypeOutsideTheTableIsNotFood)
{
    for (int type : {-1, kItemKindCount, 1000}) {
        Item odd(type, 0, 0);
        EXPECT_EQ(odd.FoodKind(), kFoodNone) << type;
        EXPECT_EQ(odd.Charge(), 0) << type;
    }
}

TEST(Item, VialHashesItsGenome)
{
    Item vial(kItemVial, 0, 0);
    EXPECT_EQ(vial.altSprite, -1);
    Genome g;
    std::memset(g.alleles, 0, sizeof g.alleles);
    g.alleles[0] = 2;                      // copy A, locus 0: 2 * 1 * 1
    g.alleles[kLocusCount + 9] = 3;        // copy B, locus 9: 3 * 10 * 2
    g.alleles[kLocusCount + 10] = 255;     // read as -1: -1 * 11 * 2
    vial.SetGenome(g);
    EXPECT_EQ(vial.altSprite, 2 + 60 - 22);
    ASSERT_NE(vial.GetGenome(), nullptr);
    EXPECT_EQ(vial.GetGenome()->alleles[kLocusCount + 9], 3);

    Item apple(2, 0, 0);
    apple.SetGenome(g);
    EXPECT_EQ(apple.altSprite, -1);
}

TEST(Item, UpdateCountsAndGlidesAlongAWalk)
{
    Item hay(kItemHay, 0, 0);
    hay.WalkTo(1.0f, 0.0f, 0.5f, 0.0f);
    hay.Update(false);
    hay.Update(false);
    EXPECT_EQ(hay.ageTimer, 2);
    EXPECT_EQ(hay.centre, b2Vec2(1.0f, 0.0f));
}

} // namespace
