/*
 * Checks items on their own, without a scene: the table of kinds, construction, aging, hit tests,
 * saving, genomes and drawing. Most tests build an Item from a type number and compare what it
 * derives from the table, such as charge, food kind and looks. The saving tests send bytes through
 * the one shared ByteStream, which has to be reset before writing and loaded before reading. A
 * vial's genome also yields a hash kept in altSprite, and that hash links the genome, loading and
 * drawing tests. Tests that involve chance set the random seed first, so their results repeat.
 */
#include "../creatures/GameContentTest.h"
#include "../engine/RecordingGlFixture.h"

#include "creatures/GenomePack.h"
#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Other code uses these type numbers directly, so moving a row breaks it without any compile
// error. The loop holds the main rule, that a row's id equals its index, and limits wear slots to
// -1 for none or 0 to 20.
TEST(ItemKind, RowsOtherCodeReliesOn)
{
    EXPECT_EQ(ItemKindTable[1].charge, 250);
    EXPECT_EQ(ItemKindTable[7].charge, 5);
    EXPECT_EQ(ItemKindFoodKind(14), kFoodPlant);
    EXPECT_EQ(ItemKindTable[14].charge, 80);
    EXPECT_EQ(ItemKindFoodKind(15), kFoodNone);
    EXPECT_EQ(ItemKindPrice(50), 0);
    EXPECT_EQ(ItemKindPrice(11), 0);
    // The literal is split because a hex escape takes in every hex digit that follows, and the D
    // of DNA is one.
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
    // Each pair names two kinds that must keep the same sound key; changing one row means changing
    // its partner too.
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
    // One below the table, the first index past it, and one far beyond. The constructor accepts
    // such a type, so every lookup has to check the range itself.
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
    // A local Genome starts with indeterminate bytes. Clearing it leaves just the three alleles
    // set below to add to the hash.
    std::memset(g.alleles, 0, sizeof g.alleles);
    g.alleles[0] = 2;                      // copy A, locus 0: 2 * 1 * 1
    g.alleles[kLocusCount + 9] = 3;        // copy B, locus 9: 3 * 10 * 2
    g.alleles[kLocusCount + 10] = 255;     // read as -1: -1 * 11 * 2
    vial.SetGenome(g);
    // Each allele adds its value times (locus + 1), times 1 for copy A or 2 for copy B, which
    // makes 40 here. The -22 shows that bytes are read as signed.
    EXPECT_EQ(vial.altSprite, 2 + 60 - 22);
    ASSERT_NE(vial.GetGenome(), nullptr);
    EXPECT_EQ(vial.GetGenome()->alleles[kLocusCount + 9], 3);

    // Only vials use altSprite for a hash; an apple given the same genome keeps -1.
    Item apple(2, 0, 0);
    apple.SetGenome(g);
    EXPECT_EQ(apple.altSprite, -1);
}

TEST(Item, UpdateCountsAndGlidesAlongAWalk)
{
    Item hay(kItemHay, 0, 0);
    // The target is (1, 0) and the step 0.5 per update, so two updates arrive. Both values are
    // exact in binary, which allows the comparison for equality.
    hay.WalkTo(1.0f, 0.0f, 0.5f, 0.0f);
    hay.Update(false);
    hay.Update(false);
    EXPECT_EQ(hay.ageTimer, 2);
    EXPECT_EQ(hay.centre, b2Vec2(1.0f, 0.0f));
}

TEST(Item, CarcassRotsOnlyOnTheIslandFromUpdate600EveryThirtieth)
{
    Item inScene(kItemCarcass, 0, 0);
    Item onIsland(kItemCarcass, 0, 0);
    std::map<int, int> chargeAfter; // update count -> charge on the island
    int diedAt = -1;
    // The upper bound only stops the loop if the carcass never dies. Starting from 5, the charge
    // drops at updates 600, 630, 660, 690 and 720, and reaching 0 sets dead in that same update.
    // The second carcass gets the same number of updates with false and must stay at 5.
    for (int n = 1; n <= 800 && diedAt < 0; ++n) {
        inScene.Update(false);
        onIsland.Update(true);
        chargeAfter[n] = onIsland.Charge();
        if (onIsland.dead)
            diedAt = n;
    }
    EXPECT_EQ(inScene.Charge(), 5);
    EXPECT_FALSE(inScene.dead);
    EXPECT_EQ(chargeAfter[599], 5);
    EXPECT_EQ(chargeAfter[600], 4);
    EXPECT_EQ(chargeAfter[629], 4);
    EXPECT_EQ(chargeAfter[630], 3);
    EXPECT_EQ(chargeAfter[690], 1);
    EXPECT_EQ(diedAt, 720);
    EXPECT_EQ(chargeAfter[720], 0);

    // Other food lying on the island does not rot.
    Item apple(2, 0, 0);
    // 900 updates are well past the 720 at which a carcass would be gone.
    for (int n = 0; n < 900; ++n)
        apple.Update(true);
    EXPECT_EQ(apple.Charge(), 10);
    EXPECT_FALSE(apple.dead);
}

TEST(Item, BriefcaseAndChestOpenAtTheSixtiethUpdateAndStayOpenAfterRefresh)
{
    for (int type : {14, 15}) {
        Item box(type, 0, 0);
        const int closed = box.sprite;
        // After 59 updates the box must still look closed; the next one opens it. Refresh works
        // out the looks again and must not fall back to the closed sprite.
        for (int n = 0; n < 59; ++n)
            box.Update(false);
        EXPECT_EQ(box.sprite, closed) << type;
        box.Update(false);
        const int open = TextureIndex(type == 14 ? "BriefcaseOpen" : "ChestOpen");
        EXPECT_EQ(box.sprite, open) << type;
        box.Refresh();
        EXPECT_EQ(box.sprite, open) << type;
    }
}

TEST(Item, LooksAndSizeComeFromTheType)
{
    Item map(18, 0, 0);
    EXPECT_EQ(map.size, b2Vec2(2.375f, 1.5f));
    Item plutonium(kItemPlutonium, 0, 0);
    // The sprite is the texture index of ItemHay plus the type, so the item textures have to stay
    // in the same order as the types.
    EXPECT_EQ(plutonium.sprite, TextureIndex("ItemHay") + kItemPlutonium);
    EXPECT_EQ(plutonium.altSprite, TextureIndex("ItemPlutonium2"));
    Item apple(2, 0, 0);
    EXPECT_EQ(apple.altSprite, -1);
}

TEST(Item, MapHitTestScalesTheBoxToIslandUnits)
{
    // On the map the size is multiplied by 16, so the box reaches 19 to each side and 12 up and
    // down: x from 81 to 119, y from 38 to 62. The left and top edges belong to the box, the right
    // and bottom edges do not.
    Item map(18, 100.0f, 50.0f); // 2.375 x 1.5 units: 38 x 24 on the island
    struct Case { float x, y; bool onMap; };
    const Case cases[] = {{100, 50, true}, {81, 38, true}, {119, 50, false}, {118.9f, 61.9f, true},
                          {100, 62, false}, {80.9f, 50, false}};
    for (const Case& c : cases)
        EXPECT_EQ(map.ContainsOnMap(c.x, c.y), c.onMap) << c.x << "," << c.y;
    // In a scene the same item is not scaled. Half its width is 1.1875, so the right edge is at
    // 101.1875, between the two points tried.
    EXPECT_TRUE(map.ContainsPoint(101.1f, 50.7f));
    EXPECT_FALSE(map.ContainsPoint(101.2f, 50.0f));
}

Genome PatternGenome()
{
    Genome g;
    // Values stay within 0 to 3. The i / 5 term breaks up the plain repeat of four, so a shifted
    // or swapped allele is likely to show in the comparisons.
    for (int i = 0; i < kGenomeBytes; ++i)
        g.alleles[i] = uint8_t((i * 7 + i / 5) % 4);
    return g;
}

TEST(Item, SaveAndLoadKeepTypeChargeOriginAndGenome)
{
    Item vial(kItemVial, 3.5f, 2.0f);
    vial.origin = 1;
    vial.amount = 7;
    vial.owned = false;
    vial.SetGenome(PatternGenome());
    ByteStream::Reset(-1);
    vial.Save();
    // The genome adds just kLocusCount bytes, because both copies of a locus are packed into one.
    EXPECT_EQ(ByteStream::Size(), 4 + 4 + kLocusCount + 37);
    // The bytes are copied out first, so the saved data no longer depends on the stream's own
    // buffer.
    std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());

    SaveVersion = kCurrentSaveVersion;
    ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
    // ItemBare returns an item for Load to fill in, and the caller owns it.
    std::unique_ptr<Item> copy(Item::ItemBare());
    copy->Load();
    EXPECT_EQ(copy->kind, kEntityItem);
    EXPECT_EQ(copy->Type(), kItemVial);
    EXPECT_EQ(copy->origin, 1);
    EXPECT_EQ(copy->Charge(), 7);
    EXPECT_FALSE(copy->owned);
    EXPECT_FALSE(copy->dead);
    EXPECT_EQ(copy->centre, b2Vec2(3.5f, 2.0f));
    ASSERT_NE(copy->GetGenome(), nullptr);
    EXPECT_EQ(std::memcmp(copy->GetGenome()->alleles, vial.GetGenome()->alleles, kGenomeBytes), 0);
    EXPECT_EQ(copy->altSprite, vial.altSprite); // the vial's hash is rebuilt on loading
    EXPECT_EQ(copy->sprite, vial.sprite);

    Item hay(kItemHay, 0, 0);
    ByteStream::Reset(-1);
    hay.Save();
    ByteStream::LoadBytes(ByteStream::Data(), ByteStream::Size());
    std::unique_ptr<Item> bare(Item::ItemBare());
    bare->Load();
    // An item saved without a genome must come back with a null pointer, not with an empty genome.
    EXPECT_EQ(bare->GetGenome(), nullptr);
    EXPECT_EQ(bare->Type(), kItemHay);
}

TEST(Item, TypeReadOutsideTheTableIsRefused)
{
    // 51 is just past the last kind, and 127 and -128 are the ends of a signed byte.
    for (int badType : {51, 127, -1, -128}) {
        Item apple(2, 1.0f, 1.0f);
        apple.subKind = badType; // as a damaged file would hold it
        ByteStream::Reset(-1);
        apple.Save();
        std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
        ByteStream::LoadBytes(bytes.data(), int(bytes.size()));
        std::unique_ptr<Item> read(Item::ItemBare());
        read->Load();
        // Load marks the item dead and also gives it a type inside the table, so code that looks
        // it up before it is cleared away still gets a valid row.
        EXPECT_TRUE(read->dead) << badType;
        EXPECT_TRUE(IsItemType(read->Type())) << badType;
        EXPECT_EQ(read->FoodKind(), ItemKindFoodKind(read->Type())) << badType;
    }
}

TEST(GenomePack, PacksBothCopiesInOneByteAndReadsDamagedFieldsAsZero)
{
    Genome g = PatternGenome();
    ByteStream::Reset(-1);
    PackGenome(&g);
    ASSERT_EQ(ByteStream::Size(), kLocusCount);
    // Each copy is stored as allele + 1 in three bits, with copy B shifted up by three. Alleles 2
    // and 3, for example, give 3 | (4 << 3) = 35.
    EXPECT_EQ(ByteStream::Data()[0], uint8_t((AlleleA(&g, 0) + 1) | ((AlleleB(&g, 0) + 1) << 3)));
    std::vector<uint8_t> bytes(ByteStream::Data(), ByteStream::Data() + kLocusCount);
    ByteStream::LoadBytes(bytes.data(), kLocusCount);
    Genome back;
    UnpackGenome(&back);
    EXPECT_EQ(std::memcmp(back.alleles, g.alleles, kGenomeBytes), 0);

    // Taking off the 1 again would give -1 for a field of 0 and 6 for a field of 7. Unpacking
    // turns both into 0, in either copy, instead of passing on a value that is no allele.
    bytes[0] = 0x00; // neither copy
    bytes[1] = 0x3F; // 7 and 7
    ByteStream::LoadBytes(bytes.data(), kLocusCount);
    UnpackGenome(&back);
    EXPECT_EQ(AlleleA(&back, 0), 0);
    EXPECT_EQ(AlleleB(&back, 0), 0);
    EXPECT_EQ(AlleleA(&back, 1), 0);
    EXPECT_EQ(AlleleB(&back, 1), 0);
}

class ItemGenomes : public GameContentTest {};

TEST_F(ItemGenomes, MakeGenomeFollowsTheType)
{
    SetRandomSeed(99);
    Item hay(kItemHay, 0, 0);
    hay.MakeGenome();
    ASSERT_NE(hay.GetGenome(), nullptr);
    // A mismatch of 0 means that the genome fits the named population completely.
    EXPECT_EQ(PopulationMismatch(hay.GetGenome(), "hay"), 0.0f);

    Item trophy(9, 0, 0);
    trophy.MakeGenome();
    // Some types have no source for a genome; for them MakeGenome does nothing and the pointer
    // stays null.
    EXPECT_EQ(trophy.GetGenome(), nullptr);

    // A genome already there stays.
    Genome g = PatternGenome();
    Item carcass(kItemCarcass, 0, 0);
    carcass.SetGenome(g);
    carcass.MakeGenome();
    EXPECT_EQ(std::memcmp(carcass.GetGenome()->alleles, g.alleles, kGenomeBytes), 0);

    // A vial's new genome is hashed at once.
    Item vial(kItemVial, 0, 0);
    vial.MakeGenome();
    ASSERT_NE(vial.GetGenome(), nullptr);
    const int hash = vial.altSprite;
    // The hash depends on the genome alone, so if working it out again changes nothing, MakeGenome
    // had already brought it up to date.
    vial.RehashVial();
    EXPECT_EQ(vial.altSprite, hash);
}

TEST_F(ItemGenomes, FossilSourcesFollowTheOdds)
{
    // The odds of the random source: 30 crazy horse, 4 freak, 66 spread over eleven.
    SetRandomSeed(4242);
    int crazy = 0, freak = 0, other = 0;
    const int n = 600;
    for (int i = 0; i < n; ++i) {
        Item fossil(6, 0, 0);
        fossil.MakeGenome();
        ASSERT_NE(fossil.GetGenome(), nullptr);
        // The order matters: a genome that fitted both populations would count as crazy horse.
        if (PopulationMismatch(fossil.GetGenome(), "crazy horse") == 0.0f)
            crazy++;
        else if (PopulationMismatch(fossil.GetGenome(), "freak") == 0.0f)
            freak++;
        else
            other++;
    }
    // With 600 fossils the standard deviation of each share is about 0.02, so the margins allow
    // some four times that. Freaks should number about 24, against a limit of 60.
    EXPECT_NEAR(double(crazy) / n, 0.30, 0.07);
    EXPECT_NEAR(double(other) / n, 0.66, 0.08);
    EXPECT_LT(freak, n / 10);
}

class ItemDrawing : public RecordingGlTest {
protected:
    std::vector<std::vector<float>> DrawnShapes()
    {
        // Draw only adds to a batch, so it has to be flushed before the recorded calls are
        // complete. Clearing them afterwards means the next call returns only what was drawn
        // since.
        FlushBatch();
        std::vector<std::vector<float>> shapes;
        for (const RecordedDraw& d : gl->draws)
            shapes.push_back(d.xy);
        gl->draws.clear();
        return shapes;
    }
};

TEST_F(ItemDrawing, VialDotsBelongToTheGenomeAndLeaveTheRandomSequenceAlone)
{
    Genome g = PatternGenome();
    // Both vials lie at the same place, so any difference in the shapes can only come from the
    // genome.
    Item a(kItemVial, 2, 2), b(kItemVial, 2, 2);
    a.SetGenome(g);
    b.SetGenome(g);
    SetRandomSeed(31337);
    a.Draw(1.0f / 16);
    // The dots are scattered by the vial's own hash. The shared random state must be left as it
    // was, or merely drawing a vial would change what the game rolls next.
    EXPECT_EQ(GetRandomState(), 31337u);
    auto first = DrawnShapes();
    b.Draw(1.0f / 16);
    auto second = DrawnShapes();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    // This allele is copy A of locus 3, so it weighs 4 in the hash: going from 1 to 2 raises the
    // hash by 4, enough to move the dots. The remainder keeps the value within 0 to 3.
    g.alleles[3] = uint8_t((g.alleles[3] + 1) % 4);
    b.SetGenome(g);
    b.Draw(1.0f / 16);
    EXPECT_NE(DrawnShapes(), first);

    // Without a genome the hash stays -1 and the dots still draw.
    Item empty(kItemVial, 2, 2);
    EXPECT_EQ(empty.altSprite, -1);
    empty.Draw(1.0f / 16);
    EXPECT_FALSE(DrawnShapes().empty());
}

} // namespace
