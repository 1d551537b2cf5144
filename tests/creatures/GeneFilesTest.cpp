// Gene names (GeneEnum.h, genes.dat) and the gene table file genes.xml.
#include "creatures/GeneNames.h"
#include "creatures/GeneTable.h"
#include "tests/ReproducerFiles.h"
#include "engine/App.h"
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Gives each test its own empty program folder with data and source inside, and points the program
// at it, so the loaders and savers run on real files without touching the game's content.
class GeneFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = App::baseDir;
        // The process id and the test name keep runs that go on at the same time out of each
        // other's folder.
        root = fs::temp_directory_path() / ("fetlox_genes_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        for (const char* folder : {"data", "source"})
            fs::create_directories(root / folder);
        SetProgramFolders(root.string() + "/");
    }
    void TearDown() override
    {
        // The program folder goes back to its old value, as later suites in the same process read
        // it too.
        SetProgramFolders(saved);
        fs::remove_all(root);
    }
    void Write(const fs::path& path, const std::string& bytes)
    {
        // Binary mode keeps carriage returns and zero bytes exactly as given, which the line-end
        // and genes.dat tests rely on.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A header naming every locus "L<n>".
    std::string Header(const char* lineEnd)
    {
        std::string text = std::string("enum GeneEnum {") + lineEnd;
        for (int i = 0; i < kLocusCount; i++)
            text += "G_L" + std::to_string(i) + "," + lineEnd;
        return text + "};" + lineEnd;
    }
    std::string saved;
    fs::path root;
};

std::vector<std::string> Parse(const std::string& text)
{
    return ParseGeneEnum(text.data(), static_cast<int>(text.size()));
}
} // namespace

TEST_F(GeneFilesTest, HeaderLinesEndAtLfCrLfOrCr)
{
    for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
        std::vector<std::string> names = Parse(Header(lineEnd));
        // Asserted, not just expected, because the lines below index up to 239.
        ASSERT_EQ(names.size(), 240u);
        EXPECT_EQ(names[0], "L0");
        EXPECT_EQ(names[239], "L239");
    }
    // Mixed ends in one file.
    EXPECT_EQ(Parse("G_A,\nG_B,\r\nG_C,\rG_D,"), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(GeneFilesTest, HeaderParseRules)
{
    // A semicolon before any comma ends the parse; a line not starting with G is
    // skipped; a G line without a comma names nothing; text after the comma is ignored.
    EXPECT_EQ(Parse("G_One, // first\n  G_Indented,\n// note, with comma\nG_Two\nG_Three,;\n};\nG_After,\n"),
              (std::vector<std::string>{"One", "Three"}));
    // A name is what lies between the first two characters and the comma. "G," leaves nothing, but
    // the empty name still takes locus 0, so X becomes locus 1.
    EXPECT_EQ(Parse("G,\nG_X,"), (std::vector<std::string>{"", "X"}));
    // At most 240 names.
    std::string many;
    // More names than there are loci; the surplus must be dropped.
    for (int i = 0; i < 300; i++)
        many += "G_N" + std::to_string(i) + ",\n";
    EXPECT_EQ(Parse(many).size(), 240u);
}

TEST_F(GeneFilesTest, HeaderRebuildsGenesDat)
{
    Write(root / "source" / "GeneEnum.h", Header("\n"));
    // Reading the header also writes genes.dat, which the rest of the test depends on.
    LoadGeneNames();
    EXPECT_STREQ(GeneName(7), "L7");
    EXPECT_EQ(GeneIndex("L239"), 239);
    EXPECT_EQ(GeneIndex("nothing"), -1);
    std::string dat = Read(root / "data" / "genes.dat");
    ASSERT_GE(dat.size(), 4u + 4 + 2);
    // A count of 240 (0xF0) as four little-endian bytes, then the length 2 in the same form, then
    // the letters. The explicit 10 is needed because the text contains zero bytes.
    EXPECT_EQ(dat.substr(0, 10), std::string("\xF0\0\0\0\x02\0\0\0L0", 10));

    // Without the header the names come back from genes.dat.
    fs::remove(root / "source" / "GeneEnum.h");
    // Spoils the name in memory, so that seeing L7 again proves it was read from the file.
    GeneNames[7] = "changed";
    LoadGeneNames();
    EXPECT_STREQ(GeneName(7), "L7");
    EXPECT_EQ(GeneIndex("L100"), 100);
}

TEST_F(GeneFilesTest, GenesDatCountsAndDamage)
{
    std::string names[300];
    for (int i = 0; i < 300; i++)
        names[i] = "N" + std::to_string(i);
    std::string out[kLocusCount];

    std::string big = GenesDatBytes(names, 300); // more names than loci
    // The file announces 300 names, but only 240 fit the output, and the return value is the
    // number stored.
    EXPECT_EQ(ReadGenesDat(reinterpret_cast<const uint8_t*>(big.data()), int(big.size()), out), 240);
    EXPECT_EQ(out[239], "N239");

    std::string full = GenesDatBytes(names, 240);
    std::string cut = full.substr(0, full.size() - 2); // the last name is incomplete
    // Clears the N239 left by the first read; otherwise the check that the cut name is not stored
    // would fail on old data.
    for (auto& name : out)
        name.clear();
    EXPECT_EQ(ReadGenesDat(reinterpret_cast<const uint8_t*>(cut.data()), int(cut.size()), out), 239);
    EXPECT_EQ(out[238], "N238");
    EXPECT_EQ(out[239], "");

    // A count of 2 followed by a name length of -1: reading stops at the bad length with no name
    // stored.
    std::string negative("\x02\0\0\0\xFF\xFF\xFF\xFF", 8);
    EXPECT_EQ(ReadGenesDat(reinterpret_cast<const uint8_t*>(negative.data()), 8, out), 0);
    // Two bytes are too short to hold even the four-byte count.
    EXPECT_EQ(ReadGenesDat(reinterpret_cast<const uint8_t*>("\x01\0"), 2, out), 0);

    // A missing file leaves every name empty and the index empty.
    LoadGeneNames();
    EXPECT_STREQ(GeneName(0), "");
    // An empty name is not indexed, so looking it up finds nothing although all the names are
    // empty.
    EXPECT_EQ(GeneIndex(""), -1);
}

namespace {
class GeneTableFileTest : public GeneFilesTest {
protected:
    void SetUp() override
    {
        GeneFilesTest::SetUp();
        // Elements in genes.xml are matched to loci by name, so the names must be loaded before
        // any table is read.
        Write(root / "source" / "GeneEnum.h", Header("\n"));
        LoadGeneNames();
    }
};
} // namespace

TEST_F(GeneTableFileTest, ReadsValuesByScaleAndKeepsDefaults)
{
    Write(root / "data" / "genes.xml",
          "<exp>"
          "<gene name='L3' m='50' s='4' g0='1' g1='-6' g2='10' g3='400' n='CTAG'/>"
          "<gene name='L4' m='x' g2='7' n='GATC'/>"
          "<gene name='unknown' m='0' g0='9' n='GATC'/>"
          "<other name='L5' s='0' g0='3' n='TAGC'/>"
          "</exp>");
    LoadGeneTable();
    EXPECT_EQ(GeneTable[3].m, 50);
    EXPECT_EQ(GeneTable[3].s, 4);
    // Stored values are divided by the scale s: 1 / 4 = 0.25, -6 / 4 = -1.5 and 400 / 4 = 100.
    EXPECT_FLOAT_EQ(GeneTable[3].g[0], 0.25f);
    EXPECT_FLOAT_EQ(GeneTable[3].g[1], -1.5f);
    EXPECT_FLOAT_EQ(GeneTable[3].g[3], 100);
    EXPECT_EQ(NucLetterMap[3][0], kLetterC);
    EXPECT_EQ(NucLetterMap[3][3], kLetterG);
    // The place of a letter in n is its allele code. In CTAG, T is second and gives 1, and allele
    // 2 gives A.
    EXPECT_EQ(LetterToAllele(3, kLetterT), 1);
    EXPECT_EQ(AlleleToLetter(3, 2), kLetterA);
    uint32_t colour = 0;
    EXPECT_EQ(*AlleleColour(&colour, 3, 0), kNucleotideColours[kLetterC]);

    // Non-integer m keeps the default; absent values read 0.
    EXPECT_EQ(GeneTable[4].m, 100);
    EXPECT_FLOAT_EQ(GeneTable[4].g[2], 7);
    EXPECT_FLOAT_EQ(GeneTable[4].g[0], 0);
    // Any element name counts; a scale below 1 keeps 1 instead of dividing by 0.
    EXPECT_EQ(GeneTable[5].s, 1);
    EXPECT_FLOAT_EQ(GeneTable[5].g[0], 3);
    // A locus with no element keeps the defaults.
    EXPECT_EQ(GeneTable[6].m, 100);
    EXPECT_EQ(GeneTable[6].s, 1);
    EXPECT_EQ(GeneTable[6].index, 6);
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(NucLetterMap[6][k], 0);
}

TEST_F(GeneTableFileTest, IncompleteLetterOrderIsRepairedWithAShuffle)
{
    Write(root / "data" / "genes.xml",
          "<exp><gene name='L1' n='GGAT'/><gene name='L2' n='GAT'/><gene name='L8'/></exp>");
    // The repairs draw from the generator, so the same seed is set again below to replay them.
    SetRandomSeed(12345);
    LoadGeneTable();
    // Each repair is 0, 1, 2, 3 put through one Shuffle of four.
    SetRandomSeed(12345);
    // In the order of the elements in the file, because each repair continues the same random
    // sequence. A repeated letter, a missing letter and a missing attribute each cost one shuffle.
    for (int locus : {1, 2, 8}) {
        int expected[4] = {0, 1, 2, 3};
        Shuffle(expected, 4);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(NucLetterMap[locus][k], expected[k]) << "locus " << locus;
    }
}

TEST_F(GeneTableFileTest, SaveAndReloadKeepValuesToTheScale)
{
    Write(root / "data" / "genes.xml",
          "<exp><gene name='L10' m='30' s='1000' g0='1234' g1='-5' g2='0' g3='999999' n='TCGA'/></exp>");
    LoadGeneTable();
    GeneTable[11].s = 10;
    // 0.2567 x 10 = 2.567 is cut to the whole number 2, and 2 / 10 reads back as 0.2, so digits
    // finer than the scale are lost on saving.
    GeneTable[11].g[1] = 0.2567f; // saved as 2, read back as 0.2
    // The four entries must be a full set of 0 to 3, since an incomplete order would be shuffled
    // on reading and the checks below could not hold.
    NucLetterMap[11][0] = 3;
    NucLetterMap[11][1] = 2;
    NucLetterMap[11][2] = 1;
    NucLetterMap[11][3] = 0;
    SaveGeneTable();
    std::string text = Read(root / "data" / "genes.xml");
    EXPECT_NE(text.find("<gene name=\"L10\" m=\"30\" s=\"1000\" g0=\"1234\" g1=\"-5\" g2=\"0\" g3=\"999999\" n=\"TCGA\""),
              std::string::npos);
    LoadGeneTable();
    EXPECT_EQ(GeneTable[10].m, 30);
    EXPECT_FLOAT_EQ(GeneTable[10].g[0], 1.234f);
    EXPECT_FLOAT_EQ(GeneTable[11].g[1], 0.2f);
    EXPECT_EQ(NucLetterMap[11][0], kLetterC);
    EXPECT_EQ(NucLetterMap[11][3], kLetterG);
    EXPECT_EQ(NucLetterMap[10][0], kLetterT);
}

TEST_F(GeneTableFileTest, MissingOrBrokenFileKeepsDefaults)
{
    LoadGeneTable();
    EXPECT_EQ(GeneTable[0].m, 100);
    // The element is never closed, so the m of 7 that it already shows must not reach the table.
    Write(root / "data" / "genes.xml", "<exp><gene name='L0' m='7'");
    LoadGeneTable();
    EXPECT_EQ(GeneTable[0].m, 100);
}

// A mix near INT_MIN once overflowed GeneValueInt, and a value of INT_MAX the save.
TEST_F(GeneTableFileTest, OutOfRangeMixAndValuesAreClampedWhereRead)
{
    for (const std::string& name : ReproducersFor("genes_xml")) {
        SCOPED_TRACE(name);
        std::string text = ReadReproducer(name);
        // This suite's header names the loci L0 to L239, so the name in the reproducer is changed
        // to one it knows. A file without that name makes replace throw.
        text.replace(text.find("TorsoSize"), 9, "L3");
        // Values from the previous reproducer must not stay in the table.
        ResetGeneTable();
        ReadGeneTableXml(text.c_str());
        EXPECT_GE(GeneTable[3].m, 0);
        EXPECT_LE(GeneTable[3].m, 100);
        Genome genome{};
        for (uint8_t code = 0; code < 4; code++) {
            genome.alleles[3] = code;
            // Pairs the codes 0 with 3, 1 with 2, and the reverse, so each value read is a mix of
            // two different alleles and not a matching pair.
            genome.alleles[kLocusCount + 3] = uint8_t(3 - code);
            EXPECT_LE(std::abs(GeneValueInt(&genome, 3)), 10000000);
        }
        // Saving writes what reading gives back.
        const std::string saved = GeneTableXml();
        // A copy, because the next read overwrites the table entry.
        const GeneInfo before = GeneTable[3];
        ReadGeneTableXml(saved.c_str());
        for (int k = 0; k < 4; k++)
            EXPECT_FLOAT_EQ(GeneTable[3].g[k], before.g[k]);
    }
    ReadGeneTableXml("<exp><gene name='L3' m='-2147483600' s='1' g0='2147483647' g1='-2147483647'/></exp>");
    // An m far below zero is raised to 0, and values beyond ten million either way are cut to that
    // bound. The saved text then carries the bounded numbers and not the ones first read.
    EXPECT_EQ(GeneTable[3].m, 0);
    EXPECT_FLOAT_EQ(GeneTable[3].g[0], 10000000.0f);
    EXPECT_FLOAT_EQ(GeneTable[3].g[1], -10000000.0f);
    EXPECT_NE(GeneTableXml().find("g0=\"10000000\" g1=\"-10000000\""), std::string::npos);
}
