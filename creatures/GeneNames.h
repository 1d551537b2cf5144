#pragma once
// The pieces of LoadGeneNames (GeneTable.h), open to tests and content tools.
#include <cstdint>
#include <string>
#include <vector>

// Names of the "G_Name," lines of a gene header, without the prefix, at most 240.
std::vector<std::string> ParseGeneEnum(const char* text, int size);
// genes.dat: uint32 count, then per name an int32 length and its bytes. Built in
// the byte stream, and returned as well.
std::string GenesDatBytes(const std::string* names, int count);
// Fills names[0..] from genes.dat bytes; returns how many were read (at most 240).
int ReadGenesDat(const uint8_t* data, int size, std::string* names);
