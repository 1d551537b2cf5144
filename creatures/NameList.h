#pragma once
// The horse names of names.txt, dealt one by one in a shuffled order whose seed
// is kept in the save, so a loaded game continues the same order.
#include <cstdint>
#include <string>
#include <vector>

namespace NameList {
// Reads names.txt from the data folder; a missing file leaves no names to deal.
void Load();
// The same for the file's bytes: one name per line (CR, LF or CR LF), an optional
// UTF-8 byte-order mark, one trailing space dropped, empty lines skipped.
void LoadFromBytes(const uint8_t* data, int size);
// A seed of 0 shuffles from the generator's current state; any other seed resets
// the generator to it first. The cursor keeps its value.
void Shuffle(uint64_t seed);
// The next name in the shuffled order; empty when there are no names.
std::string Next();

int Cursor();
void SetCursor(int cursor);
uint64_t Seed();
const std::vector<std::string>& Names();
const std::vector<int>& Order();
} // namespace NameList
