// Writes data/genes.dat into the program folder from the gene header
// source/GeneEnum.h, the same way the game rebuilds it at start-up, and checks
// that the header names all 240 loci once each.
#include "creatures/GeneTable.h"
#include "engine/App.h"

#include <cstdio>
#include <set>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_genes <program folder>\n");
        return 1;
    }
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    std::set<std::string> names;
    for (int locus = 0; locus < kLocusCount; locus++) {
        if (GeneNames[locus].empty()) {
            std::fprintf(stderr, "make_genes: source/GeneEnum.h names no gene for locus %d\n", locus);
            return 1;
        }
        names.insert(GeneNames[locus]);
    }
    if (names.size() != static_cast<size_t>(kLocusCount)) {
        std::fprintf(stderr, "make_genes: source/GeneEnum.h repeats a gene name\n");
        return 1;
    }
    return 0;
}
