#pragma once
// Named tables of allele weights from which genomes are drawn. Populations form a
// tree: a nested population inherits every locus it does not set itself.
#include "creatures/Genome.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr int kPopWeightCodes = 21;

struct Population {
    int32_t index = 0;  // position in Populations
    int32_t parent = -1; // enclosing population, -1 at the top
    std::string name;
    int32_t weights[kLocusCount][kAlleleCount] = {}; // weight codes 0..20
    uint8_t inherited[kLocusCount] = {}; // 1 when not set by this population's own genes
};

extern std::vector<Population> Populations;
extern std::map<std::string, int> PopulationIndex;

// Code 0 weighs 0, code k in 1..20 weighs 21 - k; codes outside the table weigh 0.
int PopWeight(int code);

// Reads pop.xml; a missing file, or populations nested more than 64 deep, stops the
// program.
void LoadPopulations();
// Replaces all populations with those of the given pop.xml text.
void ReadPopulationsXml(const char* text);
// Writes pop.xml (developer lab) through a temporary file; false (the old file
// kept) when it fails.
bool SavePopulations();
// The text SavePopulations writes: every top-level population and its tree.
std::string PopulationsXml();

// One draw per locus with a non-zero weight sum, copy A loci 0..239 then copy B.
// An unknown name stops the program.
void GenomeFromPopulation(Genome* out, const std::string& popName);
// Rewrites "scratch" so that it draws only the alleles g holds; no "scratch", no change.
void MakeScratchPopulation(const Genome* g);
// Share 0..1 of g's 480 alleles that the population never draws.
float PopulationMismatch(const Genome* g, const std::string& popName);
const char* PopulationName(int index);
int PopulationCount();
