#pragma once
// The gene table that turns allele codes into numbers, the letter order of each
// locus, the chromosome map and the gene names. Every trait is read through
// GeneValue or GeneValueInt; code addresses loci by number, data files by name.
#include "creatures/Genome.h"

#include <cstdint>
#include <map>
#include <string>

struct GeneInfo {
    int32_t index;     // the row's own locus number
    int32_t m;         // mix percent: 100 the smaller code decides, 0 the larger
    int32_t s;         // scale: the file stores allele values multiplied by s
    int32_t reserved;
    float g[kAlleleCount]; // allele values for codes 0..3
};

constexpr int kChromosomeCount = 20;
constexpr int kChromosomeSlots = 17; // up to 16 loci, then -1
constexpr int kLetterG = 0, kLetterA = 1, kLetterT = 2, kLetterC = 3;
constexpr char kLetters[] = "GATC";

extern GeneInfo GeneTable[kLocusCount];
// [locus][allele code] -> letter index; every row a permutation of 0..3 once loaded.
extern int32_t NucLetterMap[kLocusCount][kAlleleCount];
// Packed colours (red in the low byte) of the letters G, A, T, C.
extern const uint32_t kNucleotideColours[kAlleleCount];
extern const int32_t chromoMap[kChromosomeCount][kChromosomeSlots];
extern std::string GeneNames[kLocusCount];
extern std::map<std::string, int> GeneNameIndex;

// Start-up, in this order: names, table (then populations).
void LoadGeneNames();
void LoadGeneTable();
// Writes genes.xml through a temporary file; false (the old file kept) when it fails.
bool SaveGeneTable();
void ShutdownGenetics();

// All 240 rows back to index = row, m = 100, s = 1, values 0.
void ResetGeneTable();
// Reads genes.xml text into the table and the letter map (see LoadGeneTable).
void ReadGeneTableXml(const char* text);
// The text SaveGeneTable writes.
std::string GeneTableXml();

const char* GeneName(int locus);
// -1 when the name is unknown.
int GeneIndex(const std::string& name);

// The mix of the two allele values at a locus by its mix percent, and the same
// in integers (each value truncated before mixing).
float GeneValue(const Genome* genome, int locus);
int GeneValueInt(const Genome* genome, int locus);

int LetterToAllele(int locus, int letter);
int AlleleToLetter(int locus, int allele);
uint32_t* AlleleColour(uint32_t* out, int locus, int allele);
void SortAllelePairs(const Genome* genome, uint8_t minOut[kLocusCount], uint8_t maxOut[kLocusCount]);

// Logs loci that appear twice or never in chromoMap; changes nothing.
void CheckChromoMap();
