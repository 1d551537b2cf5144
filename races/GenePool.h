#pragma once
// The neighbour's vat: for every locus, which of the four bases have been poured
// in. The race simulator draws its first population from it.
#include "creatures/Genome.h"

#include <vector>

class Horse;
class Item;

struct GenePool {
    // present[locus][base]: the base is available at that locus.
    bool present[kLocusCount][kAlleleCount] = {};
};

constexpr int kGenePoolEntries = kLocusCount * kAlleleCount;
// Entries a draining vat loses each frame.
constexpr int kDrainPerFrame = 8;
constexpr int kPlutoniumBases = 20;
constexpr int kLetterBases = 4;

// Every allele of both copies that is not 255 becomes present.
void AddGenomeToPool(GenePool& pool, const Genome& genome);
// count random entries set to value (a random locus, then a random base).
void SetRandomPoolEntries(GenePool& pool, int count, bool value);
// Pours an item into the pool: its genome when it carries one (giving it the
// genome its kind implies first), plutonium, or a letter (guanine takes bases
// out, the other three put bases in). False when the item adds nothing.
bool PourItemIntoPool(GenePool& pool, Item& item);
int CountPoolEntries(const GenePool& pool);
void ClearGenePool(GenePool& pool);

// A uniform choice among the bases present at the locus; one uniform draw of all
// four when none is (a drained or guanine-eaten locus must not stall the run).
int DrawPoolAllele(const GenePool& pool, int locus);
// Copy A locus by locus, then copy B.
void DrawPoolGenome(const GenePool& pool, Genome* out);

// Distinct (locus, allele) pairs over both copies of every creature, less 240.
int PopulationVariety(const std::vector<Horse*>& population);

// One frame of draining: up to 8 present entries leave the pool for good, so a
// vat left half drained keeps only what is still in it. Returns the count left.
int DrainPoolStep(GenePool& pool);

// The pool in a save record: 960 bools as int32, locus-major; an entry reads back
// present only for 1.
void WriteGenePool(const GenePool& pool);
void ReadGenePool(GenePool& pool);
