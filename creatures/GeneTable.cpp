/*
 * Keeps the gene table, the letter order of each locus and the gene names as globals, and turns a
 * genome's allele codes into trait numbers, letters and colours. A trait read reduces the two
 * codes of a locus to 0..3, sorts them, and blends the two row values they select by the row's mix
 * percent. The tables must be reset or loaded before the first trait read, because
 * zero-initialised rows carry index 0 and fail the row check at every locus but 0.
 */
#include "creatures/GeneTable.h"

#include "engine/Files.h"

#include <cmath>

GeneInfo GeneTable[kLocusCount];
int32_t NucLetterMap[kLocusCount][kAlleleCount];
std::string GeneNames[kLocusCount];
std::map<std::string, int> GeneNameIndex;

namespace {
constexpr uint32_t Packed(uint32_t r, uint32_t g, uint32_t b)
{
    // Channels are not masked, so each must be 0..255. Packed(54, 227, 69) gives 0xFF45E336, with
    // full alpha in the top byte.
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

struct AllelePair {
    int lo, hi;
};

// Sorting forgets which copy a code came from, so A=3, B=1 and A=1, B=3 both give {1, 3} and the
// same trait.
AllelePair PairAt(const Genome* genome, int locus)
{
    int a = ReduceAllele(AlleleA(genome, locus));
    int b = ReduceAllele(AlleleB(genome, locus));
    return a < b ? AllelePair{a, b} : AllelePair{b, a};
}

const GeneInfo& CheckedRow(int locus, const char* message)
{
    // The row is fetched before it is checked, so the locus itself must already be 0..239.
    const GeneInfo& row = GeneTable[locus];
    if (row.index != locus)
        FatalError(message, locus);
    return row;
}
} // namespace

const uint32_t kNucleotideColours[kAlleleCount] = {
    Packed(54, 227, 69), Packed(216, 219, 48), Packed(232, 58, 87), Packed(70, 97, 232)};

// Rows of loci ending in -1; every locus 0..239 is in exactly one chromosome.
const int32_t chromoMap[kChromosomeCount][kChromosomeSlots] = {
    {3, 4, 16, 17, 7, 32, 38, 57, 98, 84, -1},
    {14, 15, 18, 45, 91, 133, 134, 193, 201, 212, 213, 211, 214, -1},
    {8, 28, 42, 43, 30, 29, 49, 58, 61, 62, 80, 81, 209, -1},
    {11, 12, 13, 26, 27, 41, 50, 51, 52, 60, 66, 67, 79, 106, 218, -1},
    {34, 40, 46, 44, 53, 59, 72, 82, 83, 20, 121, -1},
    {9, 10, 68, 69, 71, 63, 70, 188, -1},
    {0, 1, 2, 5, 6, 73, 74, 75, 76, 77, 78, -1},
    {21, 22, 23, 24, 25, 31, 33, 217, -1},
    {35, 36, 37, 47, 39, 48, 54, 55, 56, 64, 65, -1},
    {86, 87, 88, 89, 90, 92, 93, 94, 95, 96, 195, -1},
    {97, 99, 100, 101, 102, 103, 104, 105, 107, 110, 111, 112, 194, -1},
    {108, 109, 113, 114, 115, 116, 117, 189, 118, 119, 122, 123, 124, 125, 120, -1},
    {126, 127, 128, 129, 130, 131, 132, 135, 136, 137, 138, 139, 216, -1},
    {140, 141, 142, 143, 144, 145, 146, 147, 148, 165, 166, -1},
    {149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, -1},
    {160, 161, 162, 163, 164, 167, 168, 169, 170, 171, 172, 173, 174, -1},
    {175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 190, 191, -1},
    {192, 196, 197, 198, 199, 200, 202, 203, 204, 205, 206, -1},
    {215, 19, 85, 207, 208, 210, 219, 224, 229, 234, 239, -1},
    {220, 221, 222, 223, 225, 226, 227, 228, 230, 231, 232, 233, 235, 236, 237, 238, -1},
};

void ResetGeneTable()
{
    // The scale starts at 1 because the values read from genes.xml are divided by it even when the
    // element gives no scale.
    for (int i = 0; i < kLocusCount; i++)
        GeneTable[i] = GeneInfo{i, 100, 1, 0, {0, 0, 0, 0}};
}

void ShutdownGenetics() {}

const char* GeneName(int locus)
{
    // The pointer belongs to the global string and goes stale when the names are loaded again.
    return GeneNames[locus].c_str();
}

int GeneIndex(const std::string& name)
{
    // find, unlike operator[], adds no entry for an unknown name, which would then map to locus 0.
    auto found = GeneNameIndex.find(name);
    return found == GeneNameIndex.end() ? -1 : found->second;
}

float GeneValue(const Genome* genome, int locus)
{
    const GeneInfo& row = CheckedRow(locus, "Bad GX %d");
    AllelePair pair = PairAt(genome, locus);
    float share = row.m / 100.0f;
    // With m = 25, codes 1 and 3, g[1] = 10 and g[3] = 20, this is 0.75 * 20 + 0.25 * 10 = 17.5.
    return (1 - share) * row.g[pair.hi] + share * row.g[pair.lo];
}

int GeneValueInt(const Genome* genome, int locus)
{
    const GeneInfo& row = CheckedRow(locus, "Bad GXI %d");
    AllelePair pair = PairAt(genome, locus);
    // 64-bit products so that a damaged table cannot overflow; sane tables give
    // the same result as 32-bit arithmetic.
    int64_t hi = static_cast<int64_t>(std::trunc(row.g[pair.hi]));
    int64_t lo = static_cast<int64_t>(std::trunc(row.g[pair.lo]));
    const int64_t m = row.m;
    // The division truncates toward zero: values 20 and 10 at m = 25 give 1750 / 100 = 17, where
    // GeneValue returns 17.5.
    return static_cast<int>((hi * (100 - m) + lo * m) / 100);
}

int LetterToAllele(int locus, int letter)
{
    // Three tests are enough for a permutation, since the fourth code follows by elimination. A
    // letter found nowhere also yields 3.
    for (int k = 0; k < kAlleleCount - 1; k++)
        if (NucLetterMap[locus][k] == letter)
            return k;
    return kAlleleCount - 1;
}

int AlleleToLetter(int locus, int allele)
{
    // The allele is not reduced here, so callers pass a code 0..3.
    return NucLetterMap[locus][allele];
}

uint32_t* AlleleColour(uint32_t* out, int locus, int allele)
{
    *out = kNucleotideColours[NucLetterMap[locus][allele]];
    return out;
}

void SortAllelePairs(const Genome* genome, uint8_t minOut[kLocusCount], uint8_t maxOut[kLocusCount])
{
    for (int locus = 0; locus < kLocusCount; locus++) {
        AllelePair pair = PairAt(genome, locus);
        minOut[locus] = static_cast<uint8_t>(pair.lo);
        maxOut[locus] = static_cast<uint8_t>(pair.hi);
    }
}

void CheckChromoMap()
{
    bool seen[kLocusCount] = {};
    for (const auto& row : chromoMap) {
        // The bound of 16 leaves out the last slot, which is kept for the -1 of a full row.
        for (int slot = 0; slot < 16 && row[slot] != -1; slot++) {
            int locus = row[slot];
            // Keeps the subscript of seen in range; such entries are passed over without a log
            // line.
            if (locus < 0 || locus >= kLocusCount)
                continue;
            if (seen[locus])
                Log("Gene %d exists twice in chromoMap", locus);
            seen[locus] = true;
        }
    }
    for (int locus = 0; locus < kLocusCount; locus++)
        if (!seen[locus])
            Log("Gene %d not in chromoMap", locus);
}
