#pragma once
// A whole save cut into its sections (the record book, the scalars, each place,
// the trailer...), to compare two saves section by section; and the sections
// written to a file and read back, for saves made by another process.
#include <cstdint>
#include <string>
#include <vector>

class World;

struct SaveSection {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<SaveSection> SaveSections(const World* w);
// The sections that differ, with their sizes and first differing byte; empty
// when both saves are the same.
std::string SectionDifferences(const std::vector<SaveSection>& a, const std::vector<SaveSection>& b);
size_t TotalBytes(const std::vector<SaveSection>& sections);

bool WriteSaveSections(const std::string& path, const std::vector<SaveSection>& sections);
// False when the file cannot be read or is cut short.
bool ReadSaveSections(const std::string& path, std::vector<SaveSection>* sections);
