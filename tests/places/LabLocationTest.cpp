// The developer lab: editing the gene table and the populations, spawning and
// breeding, and writing genes.xml and pop.xml back (always into a temporary
// data folder here, never the program's own).
#include "SidePlaceFixture.h"

#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "places/LabLocation.h"
#include "world/Trailer.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The lab edits global tables: the populations, their index, the genes and the letters. SetUp
// takes copies of them and TearDown puts them back, so that an edit in one test cannot change the
// starting values of the next.
class LabTest : public SidePlaceTest {
protected:
    void SetUp() override
    {
        SidePlaceTest::SetUp();
        savedPopulations = Populations;
        savedPopulationIndex = PopulationIndex;
        std::memcpy(savedGenes, GeneTable, sizeof GeneTable);
        std::memcpy(savedLetters, NucLetterMap, sizeof NucLetterMap);
        savedLabPop = Settings::labPop;
        Settings::labPop = "";
    }
    void TearDown() override
    {
        // tempData is set only by UseTempDataFolder, so an empty path means the folders were never
        // switched. Its parent is the root made for this process, and the whole of it is removed.
        if (!tempData.empty()) {
            fs::remove_all(tempData.parent_path());
            App::baseDir = savedFolders[0];
            App::dataDir = savedFolders[1];
            App::soundDir = savedFolders[2];
            App::saveDir = savedFolders[3];
        }
        Populations = savedPopulations;
        PopulationIndex = savedPopulationIndex;
        std::memcpy(GeneTable, savedGenes, sizeof GeneTable);
        std::memcpy(NucLetterMap, savedLetters, sizeof NucLetterMap);
        Settings::labPop = savedLabPop;
        SidePlaceTest::TearDown();
    }
    // The lab in its slot, entered, the Game showing it.
    LabLocation& Lab()
    {
        LabLocation* lab = InSlot<LabLocation>(kPlaceDevLab);
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning
        // void.
        EXPECT_TRUE(lab->Enter());
        game.current = lab;
        return *lab;
    }
    // One frame of the lab with the pointer at virtual pixel (x, y).
    static void Frame(LabLocation& lab, float x, float y)
    {
        Input::mouseX = x;
        Input::mouseY = y;
        lab.Update();
        // The pressed and released flags last for this one frame. Held state such as leftDown
        // stays until a test changes it, which is what lets a drag run over several frames.
        ClearInputEdges();
    }
    // Leaves the pointer where the last frame had it, so a key acts with the same hover as before.
    static void Press(LabLocation& lab, int key)
    {
        Input::keyPressed[key] = true;
        Frame(lab, Input::mouseX, Input::mouseY);
    }
    // A click at the editor point (x, y), in thirds of a virtual pixel.
    static void Click(LabLocation& lab, float x, float y, bool shift = false)
    {
        Input::scanDown[SDL_SCANCODE_LSHIFT] = shift;
        Input::leftDown = Input::leftPressed = 1;
        // The press and the release take a frame each, at the same point, with shift held through
        // both. Dividing by 3 turns editor points into the virtual pixels that Input uses: x = 421
        // becomes about 140.3.
        Frame(lab, x / 3, y / 3);
        Input::leftDown = 0;
        Input::leftReleased = 1;
        Frame(lab, x / 3, y / 3);
        Input::scanDown[SDL_SCANCODE_LSHIFT] = false;
    }
    // genes.xml and pop.xml go to a folder of this test's own.
    void UseTempDataFolder()
    {
        // TearDown restores these by position, so the order here must stay base, data, sound,
        // save.
        savedFolders = {App::baseDir, App::dataDir, App::soundDir, App::saveDir};
        // The process id keeps test programs running side by side apart. Clearing the folder first
        // removes what an earlier run with the same id may have left.
        const fs::path root = fs::temp_directory_path() / ("fetlox_lab_" + std::to_string(::getpid()));
        fs::remove_all(root);
        tempData = root / "data";
        fs::create_directories(tempData);
        SetProgramFolders(root.string() + "/");
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // at() throws for an unknown name, where operator[] would quietly add it with index 0.
    static int Index(const char* name) { return PopulationIndex.at(name); }
    static int Weight(int population, int gene, int allele)
    {
        return Populations[size_t(population)].weights[gene][allele];
    }

    std::vector<Population> savedPopulations;
    std::map<std::string, int> savedPopulationIndex;
    GeneInfo savedGenes[kLocusCount];
    int32_t savedLetters[kLocusCount][kAlleleCount];
    std::string savedLabPop;
    std::vector<std::string> savedFolders;
    fs::path tempData;
};

TEST_F(LabTest, OpensOnThePopulationOfTheSetting)
{
    // The setting is read when a lab is constructed, so it has to be set before each of the two
    // labs here.
    Settings::labPop = "cow";
    LabLocation cows;
    EXPECT_EQ(cows.population, Index("cow"));
    EXPECT_EQ(cows.previousPopulation, Index("cow"));
    Settings::labPop = "no such population";
    LabLocation fallback;
    // An unknown name falls back to the first population.
    EXPECT_EQ(fallback.population, 0);
    EXPECT_TRUE(fallback.keepsPlayerCreatures);
    EXPECT_FALSE(fallback.RunsWorld());
    EXPECT_EQ(fallback.FindButton(kButtonExit), nullptr);
    ASSERT_EQ(fallback.genes.size(), size_t(kLocusCount));
    EXPECT_EQ(fallback.genes[0].name, "torsosize");
}

TEST_F(LabTest, EnterResetsTheCursorAndTheList)
{
    LabLocation& lab = Lab();
    // Each field is moved away from its resting value first; otherwise the checks below could pass
    // without Enter doing anything. A column of -1 means that no cell is chosen.
    lab.category = 5;
    lab.row = 3;
    lab.column = 2;
    lab.cellPinned = lab.chooserOpen = true;
    ASSERT_TRUE(lab.Enter());
    EXPECT_EQ(lab.category, 0);
    EXPECT_EQ(lab.row, 0);
    EXPECT_EQ(lab.column, -1);
    EXPECT_FALSE(lab.cellPinned);
    EXPECT_FALSE(lab.chooserOpen);
    EXPECT_EQ(lab.rowCount, 9);
    EXPECT_NE(lab.physicsWorld, nullptr);
}

TEST_F(LabTest, WeightKeysStepTheCursorsAlleleAndClearInheritance)
{
    LabLocation& lab = Lab();
    const int pony = Index("pony");
    lab.SelectPopulation(pony);
    // Set so that the clearing can be seen: once a weight is edited, the gene no longer counts as
    // inherited.
    Populations[size_t(pony)].inherited[3] = 1;
    lab.row = 3;
    lab.column = 2;
    struct Step {
        int key, before, after;
    };
    // Codes run backwards: 1 is the strongest, 20 the weakest and 0 no weight at all. So w takes 0
    // to 20 and then 20 to 19, while s goes 19, 20, 0. At either end, 1 for w and 0 for s, the key
    // changes nothing.
    const Step steps[] = {{'w', 0, 20}, {'w', 20, 19}, {'s', 19, 20}, {'s', 20, 0}, {'s', 0, 0}, {'w', 1, 1}};
    for (const Step& s : steps) {
        Populations[size_t(pony)].weights[3][2] = s.before;
        Press(lab, s.key);
        EXPECT_EQ(Weight(pony, 3, 2), s.after) << char(s.key) << " from " << s.before;
    }
    EXPECT_EQ(Populations[size_t(pony)].inherited[3], 0);
    // The arrow keys do the same.
    Populations[size_t(pony)].weights[3][2] = 5;
    Input::scanPressed[SDL_SCANCODE_UP] = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(Weight(pony, 3, 2), 4);
    Input::scanPressed[SDL_SCANCODE_DOWN] = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(Weight(pony, 3, 2), 5);
    // Other populations keep theirs.
    EXPECT_EQ(Weight(Index("cow"), 3, 2), savedPopulations[size_t(Index("cow"))].weights[3][2]);
}

TEST_F(LabTest, EditingNeedsACursorCellAndNoCreatureUnderTheHand)
{
    LabLocation& lab = Lab();
    const int horse = lab.population;
    const int before = Weight(horse, 0, 1);
    Press(lab, 'w'); // no cursor yet
    EXPECT_EQ(Weight(horse, 0, 1), before);
    lab.column = 1;
    // Either index at 0 or above means that a creature is under the hand, and the cell must then
    // not be editable even though the cursor is on one.
    lab.hoveredCreature = 0;
    EXPECT_FALSE(lab.CanEdit());
    lab.hoveredCreature = -1;
    lab.heldCreature = 0;
    EXPECT_FALSE(lab.CanEdit());
    lab.heldCreature = -1;
    EXPECT_TRUE(lab.CanEdit());
    // Rows count from 0, so rowCount is the first row past the category's last gene.
    lab.row = lab.rowCount;
    EXPECT_FALSE(lab.CanEdit());
}

TEST_F(LabTest, MixAndValueNudges)
{
    LabLocation& lab = Lab();
    lab.row = 4;
    lab.column = kLabMixColumn;
    // The mix moves by 5 and is held within 0 to 100: 97 up stops at 100 instead of 102, 3 down
    // stops at 0 instead of -2, and 50 goes to 55.
    GeneTable[4].m = 97;
    lab.NudgeCell(1, false);
    EXPECT_EQ(GeneTable[4].m, 100); // a mix above 100 would not read back
    GeneTable[4].m = 3;
    Press(lab, 'a');
    EXPECT_EQ(GeneTable[4].m, 0);
    GeneTable[4].m = 50;
    Input::scanPressed[SDL_SCANCODE_RIGHT] = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(GeneTable[4].m, 55);

    // Values move by step / s and stay on the scale's grid.
    lab.column = 1;
    // With a scale of 10 one step is 0.1, so seven steps give 0.7. Passing true makes the step ten
    // times as large: 0.7 - 1.0 = -0.3.
    GeneTable[4].s = 10;
    GeneTable[4].g[1] = 0;
    for (int i = 0; i < 7; i++)
        lab.NudgeCell(1, false);
    EXPECT_FLOAT_EQ(GeneTable[4].g[1], 0.7f);
    lab.NudgeCell(-1, true);
    EXPECT_FLOAT_EQ(GeneTable[4].g[1], -0.3f);
    // The value is first rounded to the grid and then stepped: 0.2567 * 10 = 2.567 rounds to 3,
    // one step makes it 4, and 4 / 10 = 0.4.
    GeneTable[4].g[1] = 0.2567f; // off the grid, as a file with another scale may leave it
    lab.NudgeCell(1, false);
    EXPECT_FLOAT_EQ(GeneTable[4].g[1], 0.4f);
    EXPECT_FLOAT_EQ(GeneTable[4].g[0], savedGenes[4].g[0]);
}

TEST_F(LabTest, ScaleKeysNeverGoBelowOneNorPastWhatSavesBack)
{
    LabLocation& lab = Lab();
    lab.row = 2;
    lab.column = 0;
    struct Case {
        int key, s;
        float g;
        int after;
    };
    // The keys divide and multiply the scale by ten, and a press that would break a limit leaves
    // it as it was. 5 / 10 would fall below 1, so 5 stays. 7 becomes 70, since 70 * 2.5 = 175 is
    // small. 100 with the value 20,000 stays, because 1000 * 20,000 is 20,000,000. At 10,000,000
    // the scale itself is at its limit, even with all values 0.
    const Case cases[] = {
        {'[', 5, 1, 5},       {'[', 10, 1, 1},      {'[', 1000, 1, 100},     {']', 1, 1, 10},
        {']', 7, 2.5f, 70},   {']', 1000000, 1, 10000000},
        // The stored value (scale times value) would pass 10,000,000.
        {']', 1000000, 2, 1000000}, {']', 10000000, 0, 10000000}, {']', 100, 20000, 100},
    };
    for (const Case& c : cases) {
        GeneTable[2].s = c.s;
        // The other alleles are zeroed so that g[3] alone decides the limit. The cursor stands on
        // column 0, so the check has to look at the whole gene and not just at the chosen cell.
        for (float& g : GeneTable[2].g)
            g = 0;
        GeneTable[2].g[3] = c.g;
        Press(lab, c.key);
        EXPECT_EQ(GeneTable[2].s, c.after) << char(c.key) << " " << c.s;
    }
}

TEST_F(LabTest, SwappingAllelesMovesValuesAndWeightsEverywhere)
{
    LabLocation& lab = Lab();
    // The tables are indexed over all categories: a gene's index is its category's first gene plus
    // the cursor's row.
    const int gene = LabCategories[3].firstGene + 1;
    lab.SelectCategory(3);
    lab.row = 1;
    GeneTable[gene].g[1] = 11;
    GeneTable[gene].g[2] = 22;
    // The swap renumbers the alleles of the gene for everyone, so the weights must follow in every
    // population and not only in the one shown. A population left out would give its old weights
    // to the wrong values.
    for (Population& p : Populations) {
        p.weights[gene][1] = 3;
        p.weights[gene][2] = 7;
    }
    lab.column = 2;
    Press(lab, '-');
    // Minus swaps with the left neighbour, equals with the right one, and the cursor goes along
    // with the allele it was on. That is why the equals below undoes the minus.
    EXPECT_EQ(lab.column, 1);
    EXPECT_FLOAT_EQ(GeneTable[gene].g[1], 22);
    EXPECT_FLOAT_EQ(GeneTable[gene].g[2], 11);
    for (const Population& p : Populations) {
        EXPECT_EQ(p.weights[gene][1], 7) << p.name;
        EXPECT_EQ(p.weights[gene][2], 3) << p.name;
    }
    Press(lab, '=');
    EXPECT_EQ(lab.column, 2);
    EXPECT_FLOAT_EQ(GeneTable[gene].g[1], 11);

    // Minus on column 0 and equals on column 3 do nothing.
    const GeneInfo before = GeneTable[gene];
    // Column 0 has no left neighbour. Column 3 is the last allele, and the cell to its right is
    // the mix, which must not be swapped into the values.
    lab.column = 0;
    Press(lab, '-');
    EXPECT_EQ(lab.column, 0);
    lab.column = 3;
    Press(lab, '=');
    EXPECT_EQ(lab.column, 3);
    EXPECT_EQ(std::memcmp(&before, &GeneTable[gene], sizeof before), 0);
}

TEST_F(LabTest, InheritCopiesTheParentsWeights)
{
    LabLocation& lab = Lab();
    const int pony = Index("pony"), horse = Index("horse");
    lab.SelectPopulation(pony);
    lab.row = 5;
    lab.column = 0;
    // The pony starts with zeros and no inherited flag, while the horse, its parent, gets 2, 3, 4,
    // 5. A weight that was not copied would still read 0.
    Populations[size_t(pony)].inherited[5] = 0;
    for (int k = 0; k < 4; k++) {
        Populations[size_t(pony)].weights[5][k] = 0;
        Populations[size_t(horse)].weights[5][k] = k + 2;
    }
    Press(lab, 'i');
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(Weight(pony, 5, k), k + 2);
    EXPECT_EQ(Populations[size_t(pony)].inherited[5], 1);

    // A top-level population has no parent to copy from.
    lab.SelectPopulation(horse);
    Populations[size_t(horse)].inherited[5] = 0;
    Press(lab, 'i');
    EXPECT_EQ(Populations[size_t(horse)].inherited[5], 0);
    // Still the 3 + 2 set above: the key left the horse's weights alone as well as its flag.
    EXPECT_EQ(Weight(horse, 5, 3), 5);
}

TEST_F(LabTest, PointerOnTabsCellsAndThePopulationList)
{
    LabLocation& lab = Lab();
    // Tabs are 32 editor points wide and start at x = 16, so tab 4 covers 144 to 175 and the click
    // lands at 149. Changing the category also drops the cursor, hence the column of -1.
    Click(lab, 16 + 4 * 32 + 5, 40); // tab 4
    EXPECT_EQ(lab.category, 4);
    EXPECT_EQ(lab.rowCount, 8);
    EXPECT_EQ(lab.column, -1);

    // Cells are 80 by 32 and start at (256, 64). Row 3, column 2 therefore begins at (416, 160),
    // and the click is 5 points inside it.
    Click(lab, 256 + 2 * 80 + 5, 64 + 3 * 32 + 5); // row 3, column 2
    EXPECT_EQ(lab.row, 3);
    EXPECT_EQ(lab.column, 2);
    EXPECT_FALSE(lab.cellPinned);
    Click(lab, 256 + 2 * 80 + 5, 64 + 3 * 32 + 5, true);
    EXPECT_TRUE(lab.cellPinned);
    Click(lab, 256 + 2 * 80 + 5, 64 + 3 * 32 + 5, true); // again: unpinned
    EXPECT_FALSE(lab.cellPinned);
    // Shift on another cell moves the cursor there and pins it in one click.
    Click(lab, 256 + 1 * 80 + 5, 64 + 3 * 32 + 5, true);
    EXPECT_TRUE(lab.cellPinned);
    Click(lab, 256 + 1 * 80 + 5, 64 + 3 * 32 + 5); // a plain click unpins
    EXPECT_FALSE(lab.cellPinned);

    Click(lab, 30, 10); // the population button opens the list
    EXPECT_TRUE(lab.chooserOpen);
    Click(lab, 700, 500); // outside every area: closed again
    EXPECT_FALSE(lab.chooserOpen);
    Click(lab, 30, 10);
    const int cow = Index("cow");
    // The list runs down seven rows and then goes on in the next column, 240 points further right.
    // Index 9, for example, would be column 1, row 2, clicked at (261, 69).
    Click(lab, 16 + (cow / 7) * 240 + 5, (cow % 7) * 32 + 5);
    EXPECT_FALSE(lab.chooserOpen);
    EXPECT_EQ(lab.population, cow);
    EXPECT_EQ(lab.previousPopulation, 0);
    EXPECT_EQ(Settings::labPop, "cow");
    // The key exchanges the current and the previous population, and the setting follows, so the
    // next lab opens on the one shown last.
    Press(lab, 'l');
    EXPECT_EQ(lab.population, 0);
    EXPECT_EQ(lab.previousPopulation, cow);
    EXPECT_EQ(Settings::labPop, PopulationName(0));
}

TEST_F(LabTest, DraggingAWeightCellUpStrengthensIt)
{
    LabLocation& lab = Lab();
    const int horse = lab.population;
    Populations[size_t(horse)].weights[1][1] = 10;
    // The point lies in row 1, column 1, given in virtual pixels. The first frame only takes hold
    // of the cell; the steps come from the movement after it.
    const float x = (256 + 80 + 5) / 3.0f, y = (64 + 32 + 20) / 3.0f;
    Input::leftDown = Input::leftPressed = 1;
    Frame(lab, x, y);
    Frame(lab, x, y - 1.1f); // 3.3 editor units up: three steps
    Frame(lab, x, y - 1.7f); // 1.8 more, with the rest carried: two steps
    // Going up lowers the code, which makes the weight stronger. The first move takes 10 to 7 and
    // leaves 0.3 over; 1.8 + 0.3 = 2.1 then gives two steps, 7 to 5. Without the carried rest it
    // would stop at 6.
    EXPECT_EQ(Weight(horse, 1, 1), 5);
    // The 0.1 still carried from going up is taken off first: 8.6 remain, and eight whole steps
    // lead from 5 to 13.
    Frame(lab, x, y + 1.2f); // 8.7 down: eight steps
    EXPECT_EQ(Weight(horse, 1, 1), 13);
    Input::leftDown = 0;
    Input::leftReleased = 1;
    Frame(lab, x, y + 1.2f);
    EXPECT_EQ(Weight(horse, 1, 1), 13);
}

TEST_F(LabTest, HelixModelsTakeARowOfTheChromosomeMapAndFloat)
{
    LabLocation& lab = Lab();
    lab.SelectPopulation(Index("helix"));
    std::set<int> rows;
    for (int i = 0; i < 100; i++) {
        Horse* c = lab.Spawn(false);
        ASSERT_NE(c, nullptr);
        rows.insert(c->chromoRow);
        // Removed at once, so the lab holds no more than one of the hundred models at a time.
        lab.RemoveCreature(lab.IndexOfCreature(c));
    }
    // The smallest and the largest row seen must be the two ends of the range, which catches a
    // draw that leaves out the first or the last row.
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), kChromosomeCount - 1);
    EXPECT_EQ(lab.physicsWorld->GetGravity(), b2Vec2(0, 0));
    // Gravity belongs to the lab's one physics world and is changed with the population. Going
    // back to an ordinary animal must restore it, and the row of -1 shows that no row of the map
    // is taken.
    lab.SelectPopulation(Index("cow"));
    Horse* cow = lab.Spawn(false);
    EXPECT_EQ(cow->chromoRow, -1);
    EXPECT_EQ(cow->age, 2);
    EXPECT_EQ(lab.physicsWorld->GetGravity(), b2Vec2(0, 10));
}

TEST_F(LabTest, SpawnsAtThePointerAndRemembersTheGenome)
{
    LabLocation& lab = Lab();
    Input::mouseX = 80;
    Input::mouseY = 60;
    Input::keyPressed[' '] = true;
    Frame(lab, 80, 60);
    ASSERT_EQ(lab.creatures.size(), 1u);
    Horse* first = lab.creatures[0];
    EXPECT_TRUE(first->HasPhysics());
    // Compared byte by byte: the lab keeps the genome of its latest spawn, and R uses it below to
    // make a second creature with the same genes.
    EXPECT_EQ(std::memcmp(&lab.lastGenome, &first->genome, sizeof(Genome)), 0);

    Input::keyPressed['r'] = true;
    Frame(lab, 200, 60);
    ASSERT_EQ(lab.creatures.size(), 2u);
    EXPECT_EQ(std::memcmp(&lab.creatures[1]->genome, &first->genome, sizeof(Genome)), 0);
    EXPECT_EQ(lab.creatures[1]->age, 2);

    // A pinned allele is set on both copies of the cursor's gene.
    lab.SelectCategory(1);
    lab.row = 2;
    lab.column = 3;
    lab.cellPinned = true;
    const int gene = LabCategories[1].firstGene + 2;
    for (int i = 0; i < 3; i++) {
        Horse* c = lab.Spawn(false);
        // Three spawns in a row must agree, since a single one could draw the allele on both
        // copies by chance.
        EXPECT_EQ(AlleleA(&c->genome, gene), 3);
        EXPECT_EQ(AlleleB(&c->genome, gene), 3);
    }

    // C removes all the creatures from the lab.
    Press(lab, 'c');
    EXPECT_TRUE(lab.creatures.empty());
}

TEST_F(LabTest, EReproducesTheLastPhysicsFailure)
{
    LabLocation& lab = Lab();
    // Spawn(true) takes this seed instead of a fresh one, so two calls in a row must give the same
    // genome.
    lab.errorSeed = 987654321;
    Horse* a = lab.Spawn(true);
    Horse* b = lab.Spawn(true);
    EXPECT_EQ(a->seed, 987654321u);
    EXPECT_EQ(std::memcmp(&a->genome, &b->genome, sizeof(Genome)), 0);
    // A creature whose body failed leaves its seed for E.
    b->seed = 4242;
    // The flag is set by hand to stand for a failed body. The next frame finds it and copies the
    // creature's seed, 4242, over the old errorSeed.
    b->jointsFree = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(lab.errorSeed, 4242u);
}

TEST_F(LabTest, ACreatureDroppedOnAnotherBreeds)
{
    LabLocation& lab = Lab();
    Horse* mother = AddCreature(lab, "horse", 8, 8, false);
    Horse* father = AddCreature(lab, "horse", 14, 8, false);
    // A little above the base of the torso, as y grows downwards. The assertion after it makes
    // sure that the point really lies on the father, because the test would otherwise not reach
    // the breeding at all.
    const b2Vec2 onFather = father->GetTorsoBase() + b2Vec2(0, -0.3f);
    ASSERT_TRUE(father->ContainsPoint(onFather.x, onFather.y, nullptr));
    // Turns world units into virtual pixels: the camera's corner is subtracted, then the distance
    // is scaled.
    Input::mouseX = (onFather.x - lab.camera.x) * lab.pixelsPerUnit;
    Input::mouseY = (onFather.y - lab.camera.y) * lab.pixelsPerUnit;
    // The mother still stands at her old place, so it is the pointer and not her body that picks
    // the partner. The child is added at the end, at index 2.
    EXPECT_TRUE(lab.OnCreatureDropped(lab.IndexOfCreature(mother), -1));
    ASSERT_EQ(lab.creatures.size(), 3u);
    EXPECT_TRUE(lab.creatures[2]->HasPhysics());

    // Nothing under the pointer: the creature is only put down.
    Input::mouseX = 2;
    Input::mouseY = 2;
    EXPECT_TRUE(lab.OnCreatureDropped(lab.IndexOfCreature(mother), -1));
    EXPECT_EQ(lab.creatures.size(), 3u);
}

TEST_F(LabTest, EscapeWritesTablesThatLoadBackTheSame)
{
    // Comes before the lab is left, because leaving writes both tables into the current data
    // folder.
    UseTempDataFolder();
    LabLocation& lab = Lab();
    const int pony = Index("pony");
    lab.SelectPopulation(pony);
    // One edit of each sort: a weight for pop.xml, then a mix and a value for genes.xml. Without
    // them, a save that wrote nothing new could pass.
    lab.row = 6;
    lab.column = 1;
    Press(lab, 'w');
    lab.column = kLabMixColumn;
    Press(lab, 'a');
    lab.column = 2;
    Press(lab, 'd');
    // Copies are needed, since loading replaces the global tables they are compared with.
    const std::vector<Population> edited = Populations;
    GeneInfo editedGenes[kLocusCount];
    std::memcpy(editedGenes, GeneTable, sizeof GeneTable);
    int32_t editedLetters[kLocusCount][kAlleleCount];
    std::memcpy(editedLetters, NucLetterMap, sizeof NucLetterMap);

    // Code 27 is Escape. The lab acts when the key is released, so Press, which sets the pressed
    // flag, would not do here.
    Input::keyReleased[27] = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(game.pending, world);
    EXPECT_EQ(lab.physicsWorld, nullptr);
    EXPECT_TRUE(lab.saveProblem.empty());
    // The table is written under this temporary name first, and nothing may be left there after a
    // successful save.
    EXPECT_FALSE(fs::exists(tempData / "pop.xml.tmp"));

    LoadGeneTable();
    LoadPopulations();
    ASSERT_EQ(Populations.size(), edited.size());
    for (size_t i = 0; i < edited.size(); i++) {
        EXPECT_EQ(Populations[i].name, edited[i].name);
        EXPECT_EQ(Populations[i].parent, edited[i].parent);
        EXPECT_EQ(std::memcmp(Populations[i].weights, edited[i].weights, sizeof edited[i].weights), 0) << i;
        EXPECT_EQ(std::memcmp(Populations[i].inherited, edited[i].inherited, sizeof edited[i].inherited), 0) << i;
    }
    for (int i = 0; i < kLocusCount; i++) {
        EXPECT_EQ(GeneTable[i].m, editedGenes[i].m) << i;
        EXPECT_EQ(GeneTable[i].s, editedGenes[i].s) << i;
        for (int k = 0; k < kAlleleCount; k++) {
            // Values pass through the file as scale times value and are divided again on loading,
            // so they are compared as floats with a small tolerance, unlike the whole numbers
            // around them.
            EXPECT_FLOAT_EQ(GeneTable[i].g[k], editedGenes[i].g[k]) << i << " " << k;
            EXPECT_EQ(NucLetterMap[i][k], editedLetters[i][k]) << i;
        }
    }
    // Written again, the files come out byte for byte the same.
    const std::string genesText = Read(tempData / "genes.xml"), popText = Read(tempData / "pop.xml");
    ASSERT_TRUE(SaveGeneTable());
    ASSERT_TRUE(SavePopulations());
    EXPECT_EQ(Read(tempData / "genes.xml"), genesText);
    EXPECT_EQ(Read(tempData / "pop.xml"), popText);
}

TEST_F(LabTest, AFailedWriteKeepsTheOldFilesAndTheLabOpen)
{
    UseTempDataFolder();
    std::ofstream(tempData / "genes.xml") << "<exp/>";
    std::ofstream(tempData / "pop.xml") << "<pops/>";
    // A folder under the temporary name cannot be opened as a file, so writing the genes fails
    // before the old genes.xml is touched.
    fs::create_directories(tempData / "genes.xml.tmp");
    LabLocation& lab = Lab();
    Input::keyReleased[27] = true;
    Frame(lab, 0, 0);
    EXPECT_EQ(Read(tempData / "genes.xml"), "<exp/>");
    EXPECT_NE(lab.saveProblem.find("genes.xml"), std::string::npos) << lab.saveProblem;
    // With a problem to report, the lab stays the current place and keeps its physics world, so
    // the edits are not lost.
    EXPECT_EQ(game.pending, nullptr);
    EXPECT_NE(lab.physicsWorld, nullptr);
    // pop.xml could be written; U still leaves without another try.
    EXPECT_NE(Read(tempData / "pop.xml"), "<pops/>");
    Press(lab, 'u');
    EXPECT_EQ(game.pending, world);
}

TEST_F(LabTest, TheTrailersCreaturesComeInAndGoBackWithT)
{
    LabLocation& lab = Lab();
    ASSERT_NE(Trailer::instance, nullptr);
    // Put straight into the trailer's list without a body, so the physics checked after the first
    // T must come from the unloading.
    Horse* guest = new Horse;
    guest->InitFromPopulation("horse", 3, -1);
    guest->playerOwned = true;
    guest->restPoint = b2Vec2(17, 9);
    Trailer::instance->creatures.push_back(guest);
    Input::mouseX = 2;
    Input::mouseY = 2;
    Press(lab, 't');
    EXPECT_TRUE(lab.trailerUnloaded);
    ASSERT_EQ(lab.IndexOfCreature(guest), 0);
    EXPECT_TRUE(guest->HasPhysics());
    EXPECT_TRUE(Trailer::instance->creatures.empty());
    // Back into the trailer area, and T packs it again.
    const Spot& area = lab.spots[kSpotTrailer];
    // The middle of the trailer's area. The second T packs the guest because it stands there, and
    // moves it from the lab's list to the trailer's, so that it is in one of them at a time.
    guest->SetPosition(b2Vec2(area.x + area.w / 2, area.y + area.h / 2));
    Press(lab, 't');
    EXPECT_FALSE(lab.trailerUnloaded);
    EXPECT_EQ(lab.IndexOfCreature(guest), -1);
    EXPECT_EQ(Trailer::instance->creatures.size(), 1u);
}

} // namespace
