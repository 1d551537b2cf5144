// Developer tool for tuning the genome content: draws genomes from populations,
// expresses and builds them, and prints their phenotypes and likeness words.
// The build runs every tool with only the program folder; this one then does
// nothing. By hand:
//   gene_report <program folder> all [count] [seed]    likeness counts per population
//   gene_report <program folder> <population> [count] [seed]   phenotypes, one per genome
//   gene_report <program folder> island [count] [seed]  island traits per population
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Random.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
// What one drawn genome turned into: the expressed phenotype and the values that come from the
// built body. They are copied out because the Horse itself is a local of BuildFrom and is gone
// once that returns.
struct Built {
    Phenotype p{};
    std::string likeness;
    float area = 0;
    int diet = 0;
    float strength = 0, bite = 0, fear = 0;
    bool legs = false;
    int litter = 0;
};

// Runs one genome through the whole chain: drawn from the population, expressed into a phenotype,
// then built into a body. Each step reads what the one before it filled in, so the order is fixed.
Built BuildFrom(const std::string& popName)
{
    Genome genome;
    GenomeFromPopulation(&genome, popName);
    Built built;
    ExpressPhenotype(&built.p, &genome);
    Horse horse;
    // BuildBody gets a pointer to built.p itself, not to a copy, so the printout shows the
    // phenotype as it stands after the build. The fields below are read from the horse only after
    // this call.
    horse.BuildBody(&built.p);
    built.likeness = horse.likeness;
    built.area = horse.totalArea;
    built.diet = horse.diet;
    built.strength = horse.strength;
    built.bite = horse.biteTrait;
    built.fear = horse.fearTrait;
    built.legs = horse.hasLegs;
    built.litter = horse.litterSize;
    return built;
}

// The bracketed pairs at the end are (row, column) for reaction 0 and reaction 1. Names are padded
// to six characters so that the joints line up under each other.
void PrintJoint(const char* name, const JointSpec& j)
{
    std::printf("  %-6s on %d part %d at (%.2f, %.2f) angle %.1f kind %d limits %.1f..%.1f signals %d (%d,%d) (%d,%d)\n",
                name, j.enabled, j.partKind, j.x, j.y, j.angle, j.jointKind, j.lowerLimit, j.upperLimit,
                j.signalRow, j.reactRow[0], j.reactColumn[0], j.reactRow[1], j.reactColumn[1]);
}

void PrintPart(const char* name, const PartSpec& ps)
{
    std::printf("  %-6s shape %d %.2f x %.2f variant %d segments %d torque %.1f/%.1f speed %.2f/%.2f colour %d\n",
                name, ps.shapeKind, ps.width, ps.length, ps.variant, ps.segments, ps.motorTorque[0],
                ps.motorTorque[1], ps.motorSpeed[0], ps.motorSpeed[1], ps.colour);
}

void PrintPhenotype(const Built& b)
{
    const Phenotype& p = b.p;
    // The traits are printed in hex so that single bits can be read off; a value of zero prints as
    // a plain 0 without the 0x.
    std::printf("%s  area %.2f diet %d traits %#x stamina %.1f lifespan %d\n", b.likeness.c_str(), b.area, b.diet,
                p.traits, p.staminaMax, p.lifespan);
    std::printf("  island: strength %.2f bite %.2f fear %.1f legs %d litter %d\n", b.strength, b.bite, b.fear,
                int(b.legs), b.litter);
    std::printf("  torso %.2f x %.2f upper %.2f x %.2f cut %.2f crest %d hump %.2f belly %d legPairs %d\n",
                p.torsoLength, p.torsoHeight, p.upperLength, p.upperHeight, p.cornerCut, p.crestKind, p.humpSize,
                p.bellyKind, p.legPairs);
    // Six joints but only four parts follow: the two extra joints are listed without a part of
    // their own.
    PrintJoint("leg", p.legJoint);
    PrintJoint("arm", p.armJoint);
    PrintJoint("tail", p.tailJoint);
    PrintJoint("neck", p.neckJoint);
    PrintJoint("extraA", p.extraJointA);
    PrintJoint("extraB", p.extraJointB);
    PrintPart("leg", p.legPart);
    PrintPart("arm", p.armPart);
    PrintPart("tail", p.tailPart);
    PrintPart("neck", p.neckPart);
    std::printf("  foot %d %.2f x %.2f h %.2f kind %d; hand %d\n", p.legFoot.present, p.legFoot.width,
                p.legFoot.length, p.legFoot.height, p.legFoot.kind, p.armFoot.present);
    std::printf("  head %.2f x %.2f eye %.2f r %.3f ears %d/%d %.2f x %.2f teeth %d jaw %.2f ornament %.2f/%.2f\n",
                p.head.length, p.head.height, p.head.eyeSize, p.head.eyeRadius, p.head.headKind118,
                p.head.headKind119, p.head.headParam122, p.head.headParam123, p.head.teethKind, p.head.jawLength,
                p.ornamentA.size, p.ornamentB.size);
    // The mask keeps the low 24 bits, so a colour takes exactly six digits: 0xFF102030 prints as
    // 102030.
    std::printf("  colours %06x %06x %06x %06x swap %d\n", p.colours[0] & 0xFFFFFF, p.colours[1] & 0xFFFFFF,
                p.colours[2] & 0xFFFFFF, p.colours[3] & 0xFFFFFF, p.coatSwapColour);
}
} // namespace

int main(int argc, char** argv)
{
    // With the program folder alone argc is 2, so the tool leaves with success before it loads
    // anything.
    if (argc < 3)
        return 0;
    SetFatalErrorBoxEnabled(false);
    // The loaders below take no path, so the folder has to be set before them.
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    std::string which = argv[2];
    // The two summary modes default to 200 genomes per population because they print averages and
    // percentages. A named population defaults to 3, since each genome there prints a block of 16
    // lines.
    int count = argc > 3 ? std::atoi(argv[3]) : (which == "all" || which == "island" ? 200 : 3);
    // Without a seed argument the run starts from seed 1, not from the clock, so it can be
    // repeated. The seed is set once for the run, not again for each population.
    SetRandomSeed(argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1);
    if (which == "island") {
        std::printf("%-12s %8s %6s %6s %6s %6s\n", "population", "strength", "bite", "flees", "legs", "litter");
        for (int index = 0; index < PopulationCount(); index++) {
            std::string name = PopulationName(index);
            double strength = 0, bite = 0, flees = 0, legs = 0, litter = 0;
            for (int i = 0; i < count; i++) {
                Built b = BuildFrom(name);
                strength += b.strength;
                bite += b.bite;
                // Counts genomes with any fear above zero, however small, so the column is a share
                // of the population and not an average fear.
                flees += b.fear > 0 ? 1 : 0;
                legs += b.legs ? 1 : 0;
                litter += b.litter;
            }
            // Strength, bite and litter are means, flees and legs are percentages. The sums are
            // doubles, so nothing is cut off in the division: 46 fleeing genomes of 200 give 23%.
            std::printf("%-12s %8.2f %6.2f %5.0f%% %5.0f%% %6.2f\n", name.c_str(), strength / count, bite / count,
                        100 * flees / count, 100 * legs / count, litter / count);
        }
        return 0;
    }
    if (which != "all") {
        for (int i = 0; i < count; i++)
            PrintPhenotype(BuildFrom(which));
        return 0;
    }
    for (int index = 0; index < PopulationCount(); index++) {
        std::string name = PopulationName(index);
        // A std::map, so the words come out in alphabetical order and not by how often they were
        // drawn.
        std::map<std::string, int> words;
        for (int i = 0; i < count; i++)
            words[BuildFrom(name).likeness]++;
        std::printf("%-12s", name.c_str());
        // Integer division rounds down: a word drawn once in 200 shows as 0%, and counts of 67, 67
        // and 66 show as 33% each, 99 together.
        for (const auto& [word, n] : words)
            std::printf(" %s %d%%", word.c_str(), n * 100 / count);
        std::printf("\n");
    }
    return 0;
}
