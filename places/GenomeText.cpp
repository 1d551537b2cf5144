#include "places/GenomeText.h"

#include "creatures/GeneTable.h"
#include "engine/Clipboard.h"

#include <cstddef>

namespace {

constexpr int kMaxRowLoci = kChromosomeSlots - 1;
constexpr int kLineCounters = kChromosomeCount;

int RowLocus(int row, int l)
{
    return l < kMaxRowLoci ? chromoMap[row][l] : -1;
}

// An unset allele (255) or any other stray code still writes one letter.
char AlleleLetter(int locus, uint8_t allele)
{
    return kLetters[AlleleToLetter(locus, ReduceAllele(allele)) & 3];
}

void AppendLine(std::string& text, const Genome& genome, int row, int copyOffset)
{
    text += char('0' + row / 10);
    text += char('0' + row % 10);
    text += ':';
    for (int l = 0; RowLocus(row, l) >= 0; l++) {
        int locus = RowLocus(row, l);
        text += AlleleLetter(locus, genome.alleles[copyOffset + locus]);
    }
    text += '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// G, A, T, C in either case; any other byte its signed value modulo 4, made
// non-negative, so nothing a player types is refused.
int LetterIndex(char c)
{
    switch (c) {
    case 'G': case 'g': return kLetterG;
    case 'A': case 'a': return kLetterA;
    case 'T': case 't': return kLetterT;
    case 'C': case 'c': return kLetterC;
    default: break;
    }
    int value = static_cast<signed char>(c);
    return ((value % 4) + 4) % 4;
}

// Reads the letters of one line of chromosome row from j; returns where it stopped.
std::ptrdiff_t ReadRowLetters(const std::string& text, std::ptrdiff_t j, int row, int lineOfRow, Genome* genome)
{
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(text.size());
    for (int l = 0; j < n; l++, j++) {
        char c = text[static_cast<size_t>(j)];
        int locus = RowLocus(row, l);
        if (c == '\n' || locus < 0)
            break;
        uint8_t allele = static_cast<uint8_t>(LetterToAllele(locus, LetterIndex(c)));
        if (lineOfRow % 2 == 0)
            genome->alleles[locus] = allele;
        if (lineOfRow % 2 == 1 || lineOfRow == 0)
            genome->alleles[kLocusCount + locus] = allele;
    }
    return j;
}

} // namespace

std::string GenomeToText(const Genome& genome)
{
    std::string text;
    text.reserve(kGenomeTextBytes);
    for (int row = 0; row < kChromosomeCount; row++) {
        AppendLine(text, genome, row, 0);
        AppendLine(text, genome, row, kLocusCount);
    }
    return text;
}

void ReadGenomeText(const std::string& text, Genome* genome)
{
    // Signed positions: n - 3 must not wrap for short texts.
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(text.size());
    if (n < 4)
        return;
    int linesRead[kLineCounters] = {};
    std::ptrdiff_t j = 0;
    while (j < n - 3) {
        if (!IsDigit(text[static_cast<size_t>(j)])) {
            j++;
            continue;
        }
        int row = text[static_cast<size_t>(j)] - '0';
        j++;
        if (IsDigit(text[static_cast<size_t>(j)])) {
            row = 10 * row + (text[static_cast<size_t>(j)] - '0');
            j++;
        }
        if (row >= kChromosomeCount)
            continue;
        j++; // the colon, whatever byte stands there
        j = ReadRowLetters(text, j, row, linesRead[row], genome);
        // Only the first line and then the parity matter: 0, 1, 2, 1, 2, ...
        linesRead[row] = linesRead[row] == 2 ? 1 : linesRead[row] + 1;
    }
}

bool CopyGenomeText(const Genome& genome, Clipboard& clipboard)
{
    return clipboard.PutText(GenomeToText(genome));
}

bool PasteGenomeText(Clipboard& clipboard, Genome* genome)
{
    std::string text;
    if (!clipboard.GetText(text))
        return false;
    ReadGenomeText(text, genome);
    return true;
}
