#pragma once
// The developer lab's tables and rules that need no scene: the gene categories,
// each gene's display name and value kind, the weight-code steps, the editor's
// hit areas and the chance figures of the population list.
#include <string>

struct LabGene {
    std::string name; // lower case, blanks for underscores, without a leading "l "
    int kind = 0;     // how allele values read: 0 number, 1 yes/-, 2 shape, 3 part, 4 event
};

struct LabCategory {
    char label;
    int firstGene;
};

constexpr int kLabCategoryCount = 26;
extern const LabCategory LabCategories[kLabCategoryCount];

// The category's genes run from its first gene to the next category's.
int LabCategoryRows(int category);

LabGene MakeLabGene(const std::string& geneName);
// An allele value v (scale times value) as its cell shows it.
std::string LabCellText(int kind, int v);

// Weight codes: 0 none, 20 the weakest present, 1 the strongest. Raising gives
// 0 the weakest code and strengthens the rest down to 1; lowering weakens up to
// 20 and then takes the allele out.
int RaiseWeightCode(int code);
int LowerWeightCode(int code);

// The editor works in thirds of a virtual pixel (960 x 540).
constexpr float kLabUnitsPerPixel = 3;
constexpr int kLabCellX = 256, kLabCellY = 64, kLabCellW = 80, kLabRowH = 32;
constexpr int kLabColumns = 5; // four alleles, then the mix percentage
constexpr int kLabMixColumn = 4;
constexpr int kLabTabX = 16, kLabTabW = 32, kLabTabTop = 32, kLabTabBottom = 56;
constexpr int kLabListX = 16, kLabListW = 240, kLabListRowH = 32, kLabListRows = 7;
constexpr int kLabFirstTabId = 200;
constexpr int kLabFirstPopulationId = 1000;

struct LabHitState {
    int rowCount = 0;
    bool chooserOpen = false;
    int populationCount = 0;
};
// The id under an editor point: r x 5 + c for a gene cell, 200 + t for a tab,
// 1000 + 7k + j for a population of the open list (only 1000, the current
// population's button, while it is closed); -1 for none.
int LabHitId(float x, float y, const LabHitState& state);

// The chance that a genome drawn with these four weight codes has allele c as the
// lower of its two alleles at the gene.
float LowerAlleleChance(const int codes[4], int c);
// "37%" (rounded up), or ".42" ten-thousandths below one percent.
std::string LabChanceText(float chance);
