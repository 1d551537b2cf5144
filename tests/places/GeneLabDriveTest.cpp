// The gene drive: the vial's genome into the chamber's creatures.
#include "places/GeneLabDrive.h"

#include "../scenes/SceneTestScene.h"
#include "creatures/SpeechTable.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"

namespace {

// Runs the gene drive by itself on creatures in a plain Location and compares genomes byte by
// byte. A vial carries the source genome, RunGeneDrive writes it into the listed creatures in
// order, and the record's modified mark and the tired flag show who was changed. SetUp builds the
// physics before any creature is added.
class GeneDriveTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        lab.BuildPhysics(8.0f, false);
    }
    static int Differences(const Genome& a, const Genome& b)
    {
        int n = 0;
        for (int i = 0; i < kGenomeBytes; ++i)
            n += a.alleles[i] != b.alleles[i];
        return n;
    }
    static Genome GenomeOf(const char* population)
    {
        Horse donor;
        donor.InitFromPopulation(population, 3, -1);
        return donor.genome;
    }
    Location lab;
};

TEST_F(GeneDriveTest, TheFirstCreatureGetsTheVialExactlyTheSecondFiveMutationsMore)
{
    Horse* first = AddCreature(lab, "pony", 4);
    Horse* second = AddCreature(lab, "pony", 8);
    Genome vialGenome = GenomeOf("horse");
    // An unset byte keeps the creature's own allele.
    vialGenome.alleles[17] = kKeepAllele;
    // Read before the drive, since the expected allele at place 17 is the one the creature had.
    const uint8_t firstOwn = first->genome.alleles[17];
    Item vial(kItemVial, 0.0f, 0.0f);
    vial.SetGenome(vialGenome);

    ASSERT_TRUE(RunGeneDrive(lab, vial, false, {first, second}));

    Genome expected = vialGenome;
    expected.alleles[17] = firstOwn;
    EXPECT_EQ(Differences(first->genome, expected), 0);
    // Taken after the drive, so place 17 cannot count as a mutation of the second creature.
    expected.alleles[17] = second->genome.alleles[17];
    const int mutated = Differences(second->genome, expected);
    // How many places end up different is random, so a range is checked instead of a number.
    EXPECT_GE(mutated, 1);
    EXPECT_LE(mutated, kGeneDriveMutationsPerPlace);
    for (Horse* c : {first, second}) {
        EXPECT_TRUE(RecordBook::Get(c->recordIndex)->modified);
        EXPECT_TRUE(c->HasPhysics());
        EXPECT_TRUE(c->tired);
    }
}

TEST_F(GeneDriveTest, TheNamesakesDnaNamesASmartCreatureAndGivesItHisVoice)
{
    Horse* person = AddCreature(lab, "human", 5);
    Horse* pony = AddCreature(lab, "pony", 9);
    Item vial(kItemVial, 0.0f, 0.0f);
    vial.SetGenome(GenomeOf("human"));

    ASSERT_TRUE(RunGeneDrive(lab, vial, true, {person, pony}));

    ASSERT_TRUE(person->IsSmart());
    EXPECT_STREQ(CreatureName(person), kNamesakeName);
    EXPECT_EQ(person->voiceProfile, kVoiceColonist);
    EXPECT_FALSE(person->tired);
    // Whether the pony turns out smart is left open; these checks apply if it does not.
    if (!pony->IsSmart()) {
        EXPECT_STRNE(CreatureName(pony), kNamesakeName);
        EXPECT_TRUE(pony->tired);
    }
}

TEST_F(GeneDriveTest, AnItemThatCannotCarryAGenomeChangesNothing)
{
    Horse* pony = AddCreature(lab, "pony", 4);
    const Genome before = pony->genome;
    Item plutonium(kItemPlutonium, 0.0f, 0.0f);
    // A refusal returns false and must leave genome, record and tiredness as they were.
    EXPECT_FALSE(RunGeneDrive(lab, plutonium, false, {pony}));
    EXPECT_EQ(Differences(pony->genome, before), 0);
    EXPECT_FALSE(RecordBook::Get(pony->recordIndex)->modified);
    EXPECT_FALSE(pony->tired);
}

} // namespace
