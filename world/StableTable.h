#pragma once
// The thirteen stables of the island: row 0 is the player's home, rows 1..12 the
// breeders' stables (1..7 on the map, 8..12 founded during play). The row index
// is the stable index and the World's place slot.
#include <cstdint>
#include <string>

constexpr int kStableCount = 13;
constexpr int kHomeStable = 0;
constexpr int kStableLostHorse = 1;
constexpr int kStableCircleD = 2;
constexpr int kStableBob = 3;
constexpr int kStableMabel = 4;
constexpr int kStableStuds = 5;
constexpr int kStableHotSauce = 6;
constexpr int kFirstFoundedStable = 8;

struct StableInfo {
    const char* titleFormat; // "%s" is the owner's name
    const char* shortKey;    // also the place's short name
    const char* ownerName;
    const char* population;
    uint32_t colourA; // filled by InitStableTable
    uint32_t colourB;
    int32_t captureChance; // percent
    int32_t favouriteItem; // item kind, -1 none
    const char* greeting;
    const char* thanks;
    const char* sold;
    const char* chatter;
};

extern StableInfo StableTable[kStableCount];

// Fills the two scene colours of every row (light yellow and light blue).
void InitStableTable();
// The stable's own colour (place background, poster brand names); 0 outside 0..12.
uint32_t StableColour(int stableIndex);
// The title with "%s" replaced by the owner's name (formats without it stand as they are).
std::string FormatStableTitle(int stableIndex, const std::string& ownerName);
// The stable index whose short key is the name, or -1.
int StableIndexForShortKey(const std::string& name);
