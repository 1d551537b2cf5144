#pragma once
// The two-copy genome every creature carries, and the operations that breed,
// mutate and compare genomes. All randomness comes from the global generator in
// a fixed order, so a run seeded the same way breeds the same children.
#include <cstdint>

constexpr int kLocusCount = 240;
constexpr int kGenomeBytes = 2 * kLocusCount;
constexpr int kAlleleCount = 4;
// A byte of an overwrite source genome meaning "the target keeps its allele".
constexpr uint8_t kKeepAllele = 255;

// Bytes 0..239 are copy A of loci 0..239, bytes 240..479 copy B. Each byte is an
// allele code 0..3.
struct Genome {
    uint8_t alleles[kGenomeBytes];
};

inline uint8_t AlleleA(const Genome* g, int locus) { return g->alleles[locus]; }
inline uint8_t AlleleB(const Genome* g, int locus) { return g->alleles[kLocusCount + locus]; }

// Codes outside 0..3 (damaged or hand-edited genomes) are read modulo 4; the
// bytes are unsigned, so the remainder is never negative.
inline int ReduceAllele(uint8_t code) { return code % kAlleleCount; }

// Loci a switch parent (both copies allele 1 at locus 107) passes on as a block.
bool IsLinkedLocus(int locus);
// Child from two parents; 482 draws in all (Meiosis rules in Genome.cpp).
void Meiosis(const Genome* a, const Genome* b, Genome* child);
// n mutation attempts; nothing for n <= 0.
void MutateGenome(Genome* g, int n);
// 0..1, symmetric; 0 for the same unordered allele pair at every locus.
float GenomeDistance(const Genome* a, const Genome* b);
