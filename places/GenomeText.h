#pragma once
// The genome as plain text, the gene lab's clipboard format: 40 lines, two per
// chromosome in chromoMap order (copy A, then copy B), each "%02d:" and one
// letter G, A, T or C per locus of the row. Players edit it in any text editor,
// so the reader accepts almost anything and never fails.
#include "creatures/Genome.h"

#include <string>

class Clipboard;

constexpr int kGenomeTextLines = 40;
constexpr int kGenomeTextBytes = 640;

std::string GenomeToText(const Genome& genome);

// Writes every allele the text names into the genome in place; a text shorter
// than 4 bytes changes nothing.
void ReadGenomeText(const std::string& text, Genome* genome);

// The lab's Copy: false when the clipboard refused the text.
bool CopyGenomeText(const Genome& genome, Clipboard& clipboard);
// The lab's Paste: false (genome unchanged) when the clipboard holds no text or
// cannot be read.
bool PasteGenomeText(Clipboard& clipboard, Genome* genome);
