#pragma once
// The save file's packed genome: one byte per locus holding both copies,
// (copy A allele + 1) | (copy B allele + 1) << 3.
#include "creatures/Genome.h"

// Writes 240 bytes to the byte stream.
void PackGenome(const Genome* g);
// Reads 240 bytes; a byte whose copy is 0 or above 4 (a damaged file) reads as
// allele 0 so that no code outside 0..3 gets into a genome.
void UnpackGenome(Genome* g);
