#pragma once
// The gene lab's extraction: one chimera genome from everything in the chamber.
#include "creatures/Genome.h"

#include <vector>

class Horse;
class Item;

// Creatures weigh 10 and items that carry (or are given) a genome 5; the pick
// among them is redrawn after a locus with chance 1/3, so each source gives runs
// of loci. Plutonium then mutates the result and the letter items write four
// random alleles each. False (out untouched) when nothing in the chamber weighs.
// Items without a genome get the one their type implies, for good.
bool ExtractDna(const std::vector<Horse*>& creatures, const std::vector<Item*>& items, Genome* out);
