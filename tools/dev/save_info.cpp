// Prints what a save file holds at a glance, or why it would not load.
//   save_info <save file> [program folder, needed for files before version 8]
#include "creatures/GeneTable.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "game/GamePlaces.h"
#include "world/SaveCheck.h"

#include <cstdio>
#include <string>

// The exit status tells a script what happened: 2 for a missing argument, 1 for a file that cannot
// be read or is refused, 0 once the summary is printed.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: save_info <save file> [program folder]\n");
        return 2;
    }
    // The folder is set first because the three loads take no path of their own.
    if (argc > 2) {
        std::string folder = argv[2];
        SetProgramFolders(folder.back() == '/' ? folder : folder + "/");
        LoadGeneNames();
        LoadGeneTable();
        LoadPopulations();
    }
    UseGamePlaces();
    int size = 0;
    uint8_t* data = ReadWholeFile(argv[1], &size);
    if (!data) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    SaveSummary summary;
    std::string reason = CheckSaveFile(data, size, &summary);
    // The bytes are freed before the verdict is looked at, so both ways out release them; reason
    // is a string of its own and outlives them.
    FreeFileData(data);
    if (!reason.empty()) {
        std::fprintf(stderr, "%s: damaged: %s\n", argv[1], reason.c_str());
        return 1;
    }
    std::printf("version %d ticks %d money %d records %d truck %.2f %.2f trailer %d founded %d house %d\n",
                summary.version, summary.tickCount, summary.money, summary.records, summary.truckX, summary.truckY,
                summary.trailerCreatures, summary.foundedStables, summary.houseState);
    return 0;
}
