/*
 * Holds the fixed data of the stables and the lookups that turn an index into a colour or a title,
 * and a short key back into an index. The array position ties everything together, so StableTable
 * and kStableColours must keep the same order. The two scene colours start as zero and get their
 * values only in InitStableTable, which has to run before anything draws with them.
 */
#include "world/StableTable.h"

#include "engine/Draw.h"

// In each row the two zeros are colourA and colourB, followed by capture chance and favourite
// item: Willaby Ranch has 40 percent and item kind 30. BuyHorse uses the sold text as a printf
// format with the horse's name as its one argument, so that text may hold one "%s" at most and no
// other conversion.
StableInfo StableTable[kStableCount] = {
    {"My House", "Home", "Player 1", "fest horse", 0, 0, 0, -1, "", "", "", ""},
    {"Willaby Ranch", "Willaby", "Dale", "fest horse", 0, 0, 40, 30, "Hello friend, welcome to my little 'ol ranch",
     "Thanks", "Goodbye %s *sob*", "I love all my little pets"},
    {"Circle-D Corral", "CircleD", "Armano", "fest horse", 0, 0, 0, 28, "The moon shines bright tonight", "Thanks",
     "That's a fine beast", "Oh tame my wild heart!"},
    {"%s's Farm", "Bobs", "Bob", "fest horse", 0, 0, 50, 39, "Howdy", "Thanks", "Sold!",
     "I run a very stable stable"},
    {"%s's Stables", "Mabels", "Mabel", "fest horse", 0, 0, 0, 26, "What do you want", "Well then", "Now get out",
     "Go on, git!"},
    {"Surebreed Steeples", "Surebreed", "Max", "fest horse", 0, 0, 0, 35, "Hello horse fan", "Thanks", "Sold!",
     "All my horses are studs!"},
    {"Hacienda Picante", "Hacienda", "Lupita", "fest horse", 0, 0, 50, -1, "I say hola to you amigo", "Gracias",
     "Beuno!", "Como andas?"},
    {"Paradise Pastures", "Paradise", "Dot", "fest horse", 0, 0, 70, 32, "Relax and stay a while", "Thanks then",
     "Ok then", "I hear the call of the wild"},
    {"%s's Hideaway", "Stable8", "Horse", "fest horse", 0, 0, 50, 36, "Welcome to the Hideaway", "Thanks", "Sold!",
     ""},
    {"%s's Equestrium", "Stable9", "Horse", "fest horse", 0, 0, 50, 40, "Greetings", "Thanks", "Sold!", ""},
    {"%s's Estate", "Stable10", "Horse", "fest horse", 0, 0, 50, 29, "This is %s's Estate", "Thanks", "Sold!", ""},
    {"%s's Grange", "Stable11", "Horse", "fest horse", 0, 0, 50, 37, "Home on the grange", "Thanks", "Sold!", ""},
    {"%s's Horsery", "Stable12", "Horse", "fest horse", 0, 0, 50, 27, "Hi I'm %s and this is my \"Horsery\"",
     "Thanks", "Sold!", ""},
};

namespace {
const uint32_t kStableColours[kStableCount] = {
    PackColour(255, 175, 64), PackColour(54, 227, 69),  PackColour(48, 219, 190), PackColour(232, 58, 87),
    PackColour(193, 66, 219), PackColour(70, 97, 232),  PackColour(255, 167, 153), PackColour(176, 162, 7),
    PackColour(28, 87, 11),   PackColour(214, 166, 96), PackColour(38, 173, 151),  PackColour(214, 124, 109),
    PackColour(117, 66, 219),
};
} // namespace

void InitStableTable()
{
    for (StableInfo& row : StableTable) {
        row.colourA = PackColour(253, 255, 125);
        row.colourB = PackColour(130, 215, 255);
    }
}

uint32_t StableColour(int stableIndex)
{
    if (stableIndex < 0 || stableIndex >= kStableCount)
        return 0;
    return kStableColours[stableIndex];
}

std::string FormatStableTitle(int stableIndex, const std::string& ownerName)
{
    if (stableIndex < 0 || stableIndex >= kStableCount)
        return "";
    // The format comes from our own table; only the first "%s" is replaced.
    std::string title = StableTable[stableIndex].titleFormat;
    // The name goes in as plain text, so a percent sign inside it does no harm: index 3 with "Bob"
    // gives "Bob's Farm".
    const size_t at = title.find("%s");
    if (at != std::string::npos)
        title.replace(at, 2, ownerName);
    return title;
}

// Compares the text exactly, including case: "Bobs" gives 3, "bobs" gives -1.
int StableIndexForShortKey(const std::string& name)
{
    for (int i = 0; i < kStableCount; ++i)
        if (name == StableTable[i].shortKey)
            return i;
    return -1;
}
