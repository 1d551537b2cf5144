// Scenery of the places.
#include "tools/art/Colors.h"
#include "tools/art/Kit.h"
#include "tools/art/Placeholder.h"
#include "tools/art/Sheets.h"

// Builds the sprites from one table, which AddBoards appends to out. A row holds the name, the
// number of pictures, the width and height in pixels, the anchor as shares of that size, the
// colour as 0xRRGGBB and the board's word.
std::vector<Sprite> StableFurniture()
{
    std::vector<Sprite> out;
    // Barn is 104 by 60 with shares 0.5 and 1, so its anchor is the point (52, 60), the middle of
    // its bottom edge. FarmHouse has 0 and 0 and is placed by its top left corner.
    AddBoards(out, {
        {"FarmHouse", 13, 64, 56, 0, 0, 0xF2D49B, "HOUSE"},
        {"Barn", 5, 104, 60, 0.5f, 1, 0xC0392B, "BARN"},
        {"Studs", 1, 32, 16, 0, 1, 0xFFC768, "STUDS"},
        {"TestTrack", 1, 128, 24, 0, 0, 0xFFFFFF, "TRACK"},
        {"LostButton", 1, 24, 24, 0.5f, 0.5f, 0xF0E3A1, "LOST"},
        {"Meiosis", 10, 24, 24, 0, 0, 0xFFA799, "M"},
    });
    return out;
}

// The rows are laid out as in StableFurniture. Sprites that belong together share a base name, and
// the number after the underscore is the position within the group: the picture counts of the
// group's earlier rows added up.
std::vector<Sprite> RaceFurniture()
{
    std::vector<Sprite> out;
    // Garage to Garage_6 hold one picture each and take positions 0 to 6, so Garage_7 follows and
    // its three pictures take 7, 8 and 9. A row put in the middle, or a raised count, shifts the
    // positions of the rows after it, and their names must follow.
    AddBoards(out, {
        {"FinishPost", 1, 8, 64, 0.5f, 0, 0xFFFFFF, ""},
        {"GrandStand", 1, 108, 40, 0, 0, 0xC3C6C9, "STAND"},
        {"GrandStandOld", 1, 108, 40, 0, 0, 0x8A8A8A, "OLD"},
        {"Furlong8", 6, 16, 20, 0.5f, 0, 0xFFFFFF, "F"},
        {"MiniTrophy", 2, 6, 7, 0, 0, 0xFFC768, ""},
        {"Tear", 4, 80, 127, 0, 0, 0xFFFFFF, ""},
        {"Shred", 4, 4, 4, 0.5f, 0.5f, 0xFFFFFF, ""},
        {"Booth", 8, 80, 120, 0, 0, 0xE83A57, "BOOTH"},
        {"RaiseBet", 2, 36, 14, 0.5f, 0.5f, 0xFFC768, "BET"},
        {"WinningTicket", 2, 40, 22, 0.5f, 0, 0xF0E3A1, "WIN"},
        {"Jet", 2, 32, 12, 0, 0, 0xC3C6C9, "JET"},
        {"DragHorseHere", 2, 60, 16, 0, 0, 0xFFFFFF, "DRAG HERE"},
        {"ChampRingSign", 1, 64, 14, 0.5f, 0, 0xFFC768, "CHAMPION"},
        {"ChampRing", 3, 96, 64, 0.5f, 0, 0xF0E3A1, "RING"},
        {"DungCart", 1, 80, 32, 0, 0, 0x7A3F00, "DUNG"},
        {"PrizeBox", 1, 32, 28, 0, 0, 0x4661E8, "PRIZE"},
        {"Gong", 1, 72, 56, 0, 0, 0xB0A207, "GONG"},
        {"Gallery", 4, 80, 64, 0, 0, 0xD6A660, "CROWD"},
        {"KO", 3, 48, 24, 0, 0, 0xE83A57, "KO"},
        {"Garage", 1, 320, 180, 0, 0, 0x95C9BC, "GARAGE"},
        {"Garage_1", 1, 320, 16, 0, 0, 0x95C9BC, ""},
        {"Garage_2", 1, 32, 24, 0, 0, 0x36E345, "BUSH"},
        {"Garage_3", 1, 12, 12, 0, 0, 0xE83A57, ""},
        {"Garage_4", 1, 12, 12, 0, 0, 0xFFA799, ""},
        {"Garage_5", 1, 160, 72, 0, 0, 0x1C570B, "SIM"},
        {"Garage_6", 1, 12, 12, 0, 0, 0x4661E8, ""},
        {"Garage_7", 3, 24, 16, 0, 0, 0x36E345, ""},
        {"DownHere", 1, 24, 16, 0.5f, 1, 0xFFFFFF, "V"},
    });
    return out;
}

// The same table form again, but no row here has a numbered name. A picture count can therefore
// change without renaming the rows below it.
std::vector<Sprite> CircusFurniture()
{
    std::vector<Sprite> out;
    // The anchors vary with how a piece is placed: Curtain has 1 and 0, its top right corner, and
    // Cannon has 0 and 1, its bottom left. AcroHoop has 0.5 twice, so its 128 px square is centred
    // on (64, 64).
    AddBoards(out, {
        {"TentOpen", 8, 53, 48, 0, 0, 0xE83A57, "TENT"},
        {"TentLock", 5, 8, 8, 0, 0, 0xFFC768, ""},
        {"CircusSign", 2, 92, 24, 0, 0, 0xFFC768, "CIRCUS"},
        {"Spotlight", 2, 40, 100, 0, 0, 0xFDFF7D, ""},
        {"Audience", 5, 160, 40, 0, 0, 0x7542DB, "AUDIENCE"},
        {"Applause", 3, 64, 16, 0, 0, 0xE83A57, "APPLAUSE"},
        {"BounceLight", 2, 8, 8, 0.5f, 0, 0xFFC768, ""},
        {"FreakGlow", 1, 96, 64, 0.5f, 0.5f, 0xC142DB, ""},
        {"DivePlat", 2, 48, 16, 0, 0, 0xD6A660, "DIVE"},
        {"WhiteStar", 1, 32, 32, 0.5f, 0.5f, 0xFFFFFF, ""},
        {"StrongHook", 1, 8, 12, 0.5f, 0, 0xADAFB3, ""},
        {"Netting", 1, 96, 16, 0, 0, 0xFFFFFF, "NET"},
        {"AcroFloor", 1, 128, 16, 0, 0, 0xE83A57, ""},
        {"AcroHoop", 1, 128, 128, 0.5f, 0.5f, 0xFFC768, ""},
        {"Curtain", 2, 64, 96, 1, 0, 0xC93C59, ""},
        {"Cannon", 1, 32, 24, 0, 1, 0x4A4A52, ""},
        {"Bill", 4, 12, 6, 0.5f, 0.5f, 0x36E345, ""},
    });
    return out;
}

// Several groups here have members with more than one picture, so the numbers in their names skip.
// Keep the rows of a group together and in rising order.
std::vector<Sprite> TownFurniture()
{
    std::vector<Sprite> out;
    // Bar_5 has three pictures and fills positions 5, 6 and 7, so the next row is Bar_8. In the
    // same way NewsTop holds 0 and 1, NewsTop_2 holds 2 and 3, and NewsTop_4 comes next.
    // VialEmpty's share of 0.52 puts its anchor at 10.92 of 21 rows, a little below the middle.
    AddBoards(out, {
        {"Bar", 1, 64, 48, 0, 0, 0x7A3F00, "BAR"},
        {"Bar_1", 1, 32, 48, 0, 0, 0x7A3F00, ""},
        {"Bar_2", 1, 32, 48, 0, 0, 0x7A3F00, ""},
        {"Bar_3", 1, 72, 44, 0, 0, 0xFFFFFF, "TV"},
        {"Bar_4", 1, 4, 5, 0, 0, 0xFFFFFF, ""},
        {"Bar_5", 3, 6, 7, 0, 0, 0xFFFFFF, ""},
        {"Bar_8", 1, 48, 16, 0, 0, 0xFFC768, "SALOON"},
        {"Bar_9", 3, 11, 11, 0, 0, 0xFFC768, ""},
        {"Newspaper", 1, 21, 21, 0.5f, 0.5f, 0xEEEEEE, "NEWS"},
        {"NewsTop", 2, 8, 8, 0, 0, 0xEEEEEE, ""},
        {"NewsTop_2", 2, 100, 16, 0, 0, 0xEEEEEE, "NEWS"},
        {"NewsTop_4", 1, 172, 2, 0, 0, 0x110B03, ""},
        {"Volts", 2, 64, 40, 0, 0, 0xC3C6C9, "VOLTS"},
        {"Volts_2", 1, 2, 20, 0.5f, 1, 0xE83A57, ""},
        {"Volts_3", 2, 8, 8, 0, 0, 0x36E345, ""},
        {"Lightbulb", 2, 16, 24, 0, 0, 0xFDFF7D, ""},
        {"SplinxSign", 1, 96, 20, 0, 0, 0x30DBBE, "SPLINX"},
        {"SplinxApparati", 1, 96, 56, 0, 0, 0xADAFB3, "MACHINE"},
        {"SplinxApparati_1", 1, 16, 20, 0, 0, 0xE83A57, ""},
        {"SplinxApparati_2", 2, 16, 16, 0, 0, 0xFFC768, ""},
        {"SplinxApparati_4", 2, 24, 10, 0, 0, 0xEEEEEE, ""},
        {"SplinxApparati_6", 1, 16, 40, 0, 0, 0xADAFB3, ""},
        {"PCSplinx", 4, 48, 38, 0, 0, 0x2C1852, "PC"},
        {"PCMenu", 2, 52, 17, 0, 0, 0x36E345, ""},
        {"Helix", 1, 52, 8, 0, 0, 0x30DBBE, ""},
        {"VialEmpty", 1, 18, 21, 0.5f, 0.52f, 0xD8F3FF, ""},
        {"ArgonLight", 2, 72, 12, 0, 0, 0xC142DB, ""},
        {"HermitCave", 1, 154, 82, 0, 0, 0x47310F, "CAVE"},
        {"AcresStable", 1, 160, 96, 0, 0, 0xB06A2C, "ACRES"},
        {"Shelf", 1, 64, 40, 0, 0, 0xB06A2C, "SHELF"},
        {"Shelf_1", 1, 96, 40, 0, 0, 0xFFA799, "BED"},
        {"Shelf_2", 1, 28, 28, 0, 0, 0xB06A2C, ""},
        {"Dealer", 1, 120, 72, 0, 0, 0xEEEEEE, "DEALER"},
        {"Dealer_1", 1, 64, 24, 0, 0, 0xD6A660, ""},
        {"Dealer_2", 2, 40, 14, 0, 0, 0xFFC768, "$"},
        {"NowPaying", 1, 64, 24, 0, 0, 0xFFC768, "NOW PAYING"},
        {"GlueHaus", 2, 64, 64, 0, 0, 0xB7A98F, "GLUE"},
        {"WeightScale", 1, 48, 40, 0, 0, 0xC3C6C9, "SCALE"},
        {"WeightScale_1", 1, 4, 10, 0.5f, 0, 0xE83A57, ""},
        {"Conveyor", 4, 64, 12, 0, 0, 0x4A4A52, ""},
        {"HutchHouse", 1, 64, 48, 0, 0, 0xE0B070, "HUTCH"},
        {"HutchHouse_1", 1, 48, 40, 0, 0, 0xE0B070, ""},
        {"HutchHouse_2", 1, 9, 16, 0, 0, 0xB06A2C, ""},
        {"Cork", 1, 5, 5, 0.5f, 0.5f, 0xE83A57, ""},
        {"ResearchGoals", 1, 90, 10, 0, 0, 0xFFFFFF, "GOALS"},
        {"ResearchGoals_1", 2, 8, 8, 0, 0, 0xFFFFFF, ""},
        {"ChartFat", 2, 10, 9, 0, 0, 0xFFC768, ""},
        {"ChartTable", 2, 48, 8, 0.5f, 0, 0xFFFFFF, ""},
        {"OrmbyStar", 1, 24, 24, 0.5f, 0.5f, 0xE83A57, ""},
        {"ToolRack", 1, 50, 40, 0, 0, 0xB06A2C, ""},
        {"HorseMart", 1, 89, 1, 0, 0, 0xD6A660, ""},
        {"HorseMart_1", 1, 48, 32, 0, 0, 0xB06A2C, ""},
        {"HorseMart_2", 1, 48, 32, 0, 0, 0xB06A2C, ""},
        {"HorseMart_3", 1, 96, 24, 0, 0, 0xFFC768, "RUDOV-ODUV"},
        {"HorseMart_4", 1, 48, 32, 0, 0, 0xB06A2C, ""},
    });
    return out;
}
