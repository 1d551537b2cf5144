// The developer lab's tables: categories, gene names and kinds, cell texts,
// weight-code steps, hit areas and the chance figures, and the population table
// the lab writes back.
#include "places/LabTables.h"

#include "../ReproducerFiles.h"
#include "creatures/Genome.h"
#include "creatures/Population.h"
#include "engine/App.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

TEST(LabTables, CategoriesCoverEveryGeneOnce)
{
    int total = 0;
    for (int c = 0; c < kLabCategoryCount; c++) {
        EXPECT_EQ(LabCategories[c].firstGene, total) << c;
        EXPECT_GT(LabCategoryRows(c), 0) << c;
        total += LabCategoryRows(c);
    }
    EXPECT_EQ(total, kLocusCount);
    EXPECT_EQ(LabCategoryRows(0), 9);
    EXPECT_EQ(LabCategoryRows(kLabCategoryCount - 1), 11); // 229..239
    EXPECT_EQ(LabCategoryRows(-1), 0);
    EXPECT_EQ(LabCategoryRows(kLabCategoryCount), 0);
}

TEST(LabTables, GeneNamesAndKinds)
{
    struct Case {
        const char* name;
        const char* shown;
        int kind;
    };
    const Case cases[] = {
        {"TorsoSize", "torsosize", 0},
        {"LegShape", "legshape", 2},
        {"L_Has_Tail", "has tail", 1},
        {"L_Has_Shape", "has shape", 2},     // shape is asked first
        {"Leg_Signal_A", "leg signal a", 3},
        {"Neck_React", "neck react", 3},
        {"Foot_Tag", "foot tag", 3},
        {"Tail_Event", "tail event", 4},
        {"Lx_Event", "lx event", 4},         // only "l " is taken off the front
        {"Signal", "signal", 0},             // " signal" needs its blank
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const LabGene gene = MakeLabGene(c.name);
        EXPECT_EQ(gene.name, c.shown) << c.name;
        EXPECT_EQ(gene.kind, c.kind) << c.name;
    }
}

TEST(LabTables, CellTextByKind)
{
    struct Case {
        int kind, v;
        const char* text;
    };
    const Case cases[] = {
        {0, -12, "-12"}, {0, 0, "0"},      {1, 0, "-"},     {1, -3, "yes"},  {2, 0, "-"},    {2, 3, "teef"},
        {2, 6, "po4"},   {2, 7, "err"},    {2, -1, "err"},  {3, 4, "neck"},  {3, 8, "x"},    {3, 9, "err"},
        {4, 2, "back"},  {4, 4, "tim"},    {4, 5, "err"},   {5, 1, "err"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabCellText(c.kind, c.v), c.text) << c.kind << " " << c.v;
}

TEST(LabTables, WeightCodesStayWithinZeroToTwenty)
{
    struct Case {
        int code, raised, lowered;
    };
    const Case cases[] = {
        {0, 20, 0}, {1, 1, 2}, {2, 1, 3}, {19, 18, 20}, {20, 19, 0},
        // Codes a hand-edited file may hold come back into the range.
        {-4, 20, 0}, {25, 20, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RaiseWeightCode(c.code), c.raised) << c.code;
        EXPECT_EQ(LowerWeightCode(c.code), c.lowered) << c.code;
    }
}

TEST(LabTables, HitAreas)
{
    const LabHitState closed{9, false, 29};
    const LabHitState open{9, true, 29};
    const LabHitState fewPopulations{9, true, 3};
    struct Case {
        float x, y;
        const LabHitState& state;
        int id;
    };
    const Case cases[] = {
        {256, 64, closed, 0},
        {255.5f, 64, closed, -1}, // left of the first column, not cell 0
        {335, 64, closed, 0},
        {336, 64, closed, 1},
        {655, 64 + 8 * 32 + 31, closed, 8 * 5 + 4},
        {656, 64, closed, -1},    // right of the mix column
        {300, 64 + 9 * 32, closed, -1}, // below the category's last gene
        {16, 32, closed, 200},
        {15, 40, closed, -1},
        {16 + 25 * 32 + 31, 55, closed, 225},
        {16 + 26 * 32, 40, closed, -1},
        {400, 56, closed, -1},
        {16, 0, closed, 1000},
        {255, 31, closed, 1000},
        {256, 10, closed, -1},    // the closed list answers only with its button
        {16, 40, open, 1001},     // the open list lies over the tabs
        {16 + 240, 6 * 32, open, 1013},
        {16, 7 * 32 + 1, open, -1},
        {300, 64 + 6 * 32, open, -1}, // below the list the gene cells stay hidden
        {16, 3 * 32, fewPopulations, -1},
        {16, 2 * 32, fewPopulations, 1002},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabHitId(c.x, c.y, c.state), c.id) << c.x << "," << c.y << " open " << c.state.chooserOpen;
}

TEST(LabTables, ChanceOfTheLowerAllele)
{
    const int certain[4] = {1, 0, 0, 0};
    EXPECT_FLOAT_EQ(LowerAlleleChance(certain, 0), 1);
    EXPECT_FLOAT_EQ(LowerAlleleChance(certain, 1), 0);
    // Two equal alleles: the lower one is 0 unless both draws give 1.
    const int even[4] = {1, 1, 0, 0};
    EXPECT_FLOAT_EQ(LowerAlleleChance(even, 0), 0.75f);
    EXPECT_FLOAT_EQ(LowerAlleleChance(even, 1), 0.25f);
    // No weight at all: every draw is allele 0, never a division by zero.
    const int none[4] = {0, 0, 0, 0};
    EXPECT_FLOAT_EQ(LowerAlleleChance(none, 0), 1);
    EXPECT_FLOAT_EQ(LowerAlleleChance(none, 3), 0);
    const int mixed[][4] = {{1, 2, 0, 20}, {5, 5, 5, 5}, {0, 0, 3, 1}, {20, 0, 0, 7}};
    for (const auto& codes : mixed) {
        float sum = 0;
        for (int c = 0; c < 4; c++)
            sum += LowerAlleleChance(codes, c);
        EXPECT_NEAR(sum, 1, 1e-5f);
    }
    EXPECT_FLOAT_EQ(LowerAlleleChance(even, 4), 0);
}

TEST(LabTables, ChanceTexts)
{
    struct Case {
        float chance;
        const char* text;
    };
    const Case cases[] = {{1, "100%"}, {0.75f, "75%"}, {0.123f, "13%"}, {0.015f, "2%"},
                          {0.00425f, ".42"}, {0.00015f, ".01"}, {0, ".00"}};
    for (const Case& c : cases)
        EXPECT_EQ(LabChanceText(c.chance), c.text) << c.chance;
}

// Whatever pop.xml the lab loaded, the one it writes loads the same populations:
// names given by character references, quotes, a literal "&#x" and a raw control
// character included.
TEST(LabTables, PopulationsTheLabWritesLoadBackTheSame)
{
    namespace fs = std::filesystem;
    // Put back whatever way the test ends.
    struct Restore {
        std::vector<Population> populations = Populations;
        std::map<std::string, int> index = PopulationIndex;
        std::string folder = App::baseDir;
        fs::path root = fs::temp_directory_path() / ("fetlox_labpops_" + std::to_string(::getpid()));
        ~Restore()
        {
            SetProgramFolders(folder);
            fs::remove_all(root);
            Populations = populations;
            PopulationIndex = index;
        }
    } restore;
    const fs::path root = restore.root;
    fs::create_directories(root / "data");
    SetProgramFolders(root.string() + "/");

    std::ifstream programTable(fs::path(TEST_SOURCE_DIR) / "data" / "pop.xml", std::ios::binary);
    std::string renamed((std::istreambuf_iterator<char>(programTable)), {});
    const size_t name = renamed.find("name=\"");
    ASSERT_NE(name, std::string::npos);
    renamed.insert(name + 6, "Caf&#233; &amp;#x41; it's &quot;\x01");
    const std::string tables[] = {ReadReproducer("popxml-charref-233-written-back-not-utf8.xml"), renamed};
    for (const std::string& table : tables) {
        std::ofstream(root / "data" / "pop.xml", std::ios::binary) << table;
        LoadPopulations();
        const std::vector<Population> loaded = Populations;
        EXPECT_GT(loaded.size(), 0u);
        ASSERT_TRUE(SavePopulations());
        LoadPopulations();
        ASSERT_EQ(Populations.size(), loaded.size());
        for (size_t i = 0; i < loaded.size(); i++) {
            EXPECT_EQ(Populations[i].name, loaded[i].name);
            EXPECT_EQ(Populations[i].parent, loaded[i].parent);
            EXPECT_EQ(std::memcmp(Populations[i].weights, loaded[i].weights, sizeof loaded[i].weights), 0) << i;
            EXPECT_EQ(std::memcmp(Populations[i].inherited, loaded[i].inherited, sizeof loaded[i].inherited), 0);
        }
    }
    EXPECT_EQ(Populations.front().name.substr(0, 5), "Caf\xC3\xA9");
}
