#pragma once
// The pedigree book: one record per horse the game keeps track of, addressed by
// a permanent index (records are only ever appended).
#include <cstdint>
#include <string>
#include <vector>

struct HorseRecord {
    std::string name;
    std::string displayName; // the name in the brand stable's colour
    bool unnamed = false;    // the next name request deals one
    int32_t brandStable = 0; // 0 the player's home, 1..12 the breeders' stables
    int32_t parentA = -1, parentB = -1;
    int32_t races = 0;
    int32_t wins = 0;
    bool champion = false;
    int32_t sumoWins = 0;
    bool ribbons[4] = {false, false, false, false};
    int32_t ownerStable = -1;
    int32_t reserved = 0;
    bool modified = false; // changed by a vial, plutonium or a gene drive
    std::vector<int32_t> children;
};

namespace RecordBook {
extern std::vector<HorseRecord> records;

// Empties the book (a new game).
void Clear();
int Add(bool unnamed, int brandStable, int ownerStable, int parentA, int parentB);
// An index outside the book stops the program.
HorseRecord* Get(int index);
int Count();
bool Valid(int index);
// The name, dealing one first when the record is unnamed; "" for no record.
const char* Name(int index);
const char* DisplayName(int index);
// For lists: never deals a name. "--" for no record or an unnamed one, "()" for
// an empty name.
const char* NameOrDash(int index);
void SetName(int index, const std::string& name);
void SetBrand(int index, int stable);
// Changes the brand as well.
void SetOwner(int index, int stable);
// The record part of the save stream, at the stream's cursor.
void Save();
void Load();
} // namespace RecordBook

// The text colour code of a brand stable's palette entry (0..15), and the reset.
std::string BrandColourCode(int stable);
std::string BrandColourReset();
