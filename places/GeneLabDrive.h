#pragma once
// The gene lab's gene drive: the receptacle vial's genome written into every
// creature in the chamber.
#include <vector>

class Horse;
class Item;
class Location;

constexpr int kGeneDriveMutationsPerPlace = 5;
extern const char* const kNamesakeName;

// The vial gets the genome its type implies when it has none; false (nothing
// changed) when it still has none. Each creature takes the vial's alleles (a 255
// keeps its own), the i-th from 0 then 5 x i point mutations; it is rebuilt in the
// lab's physics, its pedigree record marked modified. With the namesake's DNA a
// smart creature becomes the namesake, with his name and voice; every other
// creature is left tired.
bool RunGeneDrive(Location& lab, Item& vial, bool namesakeDna, const std::vector<Horse*>& creatures);
