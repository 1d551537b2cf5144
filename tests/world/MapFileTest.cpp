/*
 * Checks how map text is read: tiles to terrain, layers and objects in order, and a message naming
 * the problem for each malformed map. Most tests write a small map as a string and call the parser
 * directly. The ones on the world fixture instead name a map file in the settings and call Build,
 * which has to end the process with code 1 and the same kind of message. The last test sets up a
 * data folder of its own for its files.
 */
#include "world/MapFile.h"

#include "creatures/Population.h"
#include "world/Cell.h"
#include "world/World.h"
#include "WorldFixture.h"
#include "../ReproducerFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <unistd.h>

namespace {
// A map of w x h with the given layer text and objects.
std::string Map(int w, int h, const std::string& layer, const std::string& objects = "")
{
    // The size and the layer are taken as given, so a case can ask for a grid that its tile
    // numbers do not fill or overfill.
    return "<map width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><layer><data encoding=\"csv\">" + layer + "</data></layer><objectgroup>" + objects +
           "</objectgroup></map>";
}

std::string Plain(int cells)
{
    std::string text;
    for (int i = 0; i < cells; i++)
        text += i ? ",1" : "1";
    return text;
}

bool Parse(const std::string& text, MapFile* map, std::string* error)
{
    // Passes no population check, so a herd's type may be any name here. The length goes along
    // because the parser takes bytes, not a terminated string.
    return ParseMapFile(text.data(), int(text.size()), map, error);
}
} // namespace

TEST(MapFile, TileTableGivesTheTerrainKinds)
{
    // Runs of tiles that share a kind are tested at both ends: 16 and 19 for kind 15, 33 and 47
    // for kind 7, 49 and 63 for kind 8.
    struct Case { int tileIndex, kind; };
    const Case cases[] = {
        {0, 0}, {3, 0}, {4, 1}, {5, 3}, {6, 11}, {7, 12}, {8, 6}, {9, 20}, {12, 0}, {13, 7}, {15, 5},
        {16, 15}, {19, 15}, {23, 0}, {24, 9}, {25, 10}, {26, 13}, {27, 14}, {28, 19}, {29, 19}, {31, 0},
        {32, 17}, {33, 7}, {47, 7}, {48, 16}, {49, 8}, {63, 8}, {64, 4}, {65, 4}, {66, 18}, {68, 0}, {69, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TerrainKindOfTile(c.tileIndex), c.kind) << "tile index " << c.tileIndex;
}

TEST(MapFile, ReadsLayersAndObjectsInDocumentOrder)
{
    MapFile map;
    std::string error;
    // The layer mixes spaces, both kinds of line end and a comma closing a row; none of these may
    // add or lose a number. The layer comes first in the text and so is element 0, the object
    // group element 1.
    std::string text = Map(3, 3, " 1, 2,3\r\n4,5,6,\n7,8,9",
                           "<object gid=\"145\" x=\"64\" y=\"96\"/>"
                           "<object gid=\"160\" type=\"tiger\" x=\"32\" y=\"64\"><properties>"
                           "<property name=\"count\" value=\"4\"/><property name=\"herd\" value=\"Big\"/>"
                           "</properties></object>");
    ASSERT_TRUE(Parse(text, &map, &error)) << error;
    EXPECT_EQ(map.width, 3);
    ASSERT_EQ(map.elements.size(), 2u);
    EXPECT_EQ(map.elements[0].tileNumbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const auto& objects = map.elements[1].objects;
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].cellX, 2);  // x 64, y 96 (the bottom edge) lies on cell (2, 2)
    EXPECT_EQ(objects[0].cellY, 2);
    EXPECT_EQ(objects[1].type, "tiger");
    ASSERT_EQ(objects[1].properties.size(), 2u);
    EXPECT_EQ(objects[1].properties[1].second, "Big");
    EXPECT_EQ(PropertyInt("4"), 4);
    // Text that is no number gives 0 instead of an error.
    EXPECT_EQ(PropertyInt("four"), 0);
}

TEST(MapFile, MalformedMapsAreRejectedWithTheProblem)
{
    // The problem is only a piece of the expected message, so the words around it may change
    // freely.
    struct Case { std::string text; std::string problem; };
    // An object's y is its bottom edge, so on a 3 x 3 grid of 32-unit cells x 96 is column 3, one
    // too far, and y 16 lies above row 0. Creatures are summed over the whole map: two herds of 5
    // make 10 and fail on 9 cells, though each alone would fit. The offset case adds 1 to the
    // largest int, so the sum has to be checked before it can overflow.
    const Case cases[] = {
        {Map(3, 3, "1,1,1,1,71,1,1,1,1"), "tile number 71 is above 70"},
        {Map(3, 3, Plain(10)), "more tile numbers than the grid's 9 cells"},
        {Map(2, 5, Plain(10)), "smaller than 3 x 3"},
        {Map(3, 0, ""), "smaller than 3 x 3"},
        {Map(99999, 99999, ""), "larger than"},
        {Map(3, 3, "1,1,2147483650,1,1,1,1,1,1"), "flip bits"},
        {Map(3, 3, "1,1,-1,1"), "not a tile number"},
        {Map(3, 3, "1;1"), "not a tile number"},
        {Map(3, 3, Plain(9), "<object gid=\"97\" x=\"96\" y=\"64\"/>"), "outside the 3 x 3 grid"},
        {Map(3, 3, Plain(9), "<object gid=\"145\" x=\"32\" y=\"16\"/>"), "outside the 3 x 3 grid"},
        {Map(3, 3, Plain(9), "<object gid=\"155\" x=\"-40\" y=\"64\"/>"), "outside the 3 x 3 grid"},
        {Map(3, 3, Plain(9), "<object x=\"32\" y=\"128\"><properties><property name=\"buried\" value=\"3\"/>"
                             "</properties></object>"), "outside the 3 x 3 grid"},
        {Map(3, 3, Plain(9), "<object gid=\"160\" x=\"32\" y=\"64\"/>"), "has no type"},
        {Map(3, 3, Plain(9), "<object gid=\"150\" type=\"\" x=\"32\" y=\"64\"/>"), "has no type"},
        {"<map width=\"3\" height=\"3\"><layer><properties/><data>" + Plain(9) + "</data></layer></map>",
         "a layer has <properties> before its data"},
        {"<map width=\"3\" height=\"3\"><layer><data encoding=\"base64\">AAAA</data></layer></map>", "not csv"},
        {"<map width=\"3\" height=\"3\"><layer><data encoding=\"\x1b[2J\\\">AAAA</data></layer></map>",
         "is in \\x1B[2J\\x5C, not csv"},
        {"<map width=\"3\" height=\"3\"><layer><data encoding=\"" + std::string(100, '\x14') +
             "\"></data></layer></map>",
         "is in " + [] {
             std::string escaped;
             // Only the first 40 of the 100 bytes are quoted, each as four characters, and dots
             // mark the cut. A long attribute thus cannot flood the message.
             for (int i = 0; i < 40; i++)
                 escaped += "\\x14";
             return escaped;
         }() + "..., not csv"},
        {Map(4, 4, "29,29,1,1,1,1,1,1,1,1,1,1,1,1,1,1"), "runs along the edge of the grid"},
        {Map(4, 4, "29,1,1,1,29,1,1,1,1,1,1,1,1,1,1,1"), "runs along the edge of the grid"},
        {"<map width=\"3\" height=\"3\"><objectgroup offsetx=\"1\"><object gid=\"5\" x=\"2147483647\" y=\"64\"/>"
         "</objectgroup></map>", "lies beyond any grid"},
        {Map(3, 3, Plain(9), "<object gid=\"155\" type=\"horse\" x=\"32\" y=\"64\"><properties>"
                             "<property name=\"radius\" value=\"2147483647\"/></properties></object>"),
         "has radius 2147483647, more than 4096"},
        {Map(3, 3, Plain(9), "<object gid=\"155\" type=\"horse\" x=\"32\" y=\"64\"><properties>"
                             "<property name=\"count\" value=\"10\"/></properties></object>"),
         "hold 10 creatures, more than the grid's 9 cells"},
        {Map(3, 3, Plain(9), "<object gid=\"155\" type=\"horse\" x=\"32\" y=\"64\"><properties>"
                             "<property name=\"count\" value=\"5\"/></properties></object>"
                             "<object gid=\"156\" type=\"horse\" x=\"64\" y=\"64\"><properties>"
                             "<property name=\"count\" value=\"5\"/></properties></object>"),
         "hold 10 creatures, more than the grid's 9 cells"},
        {Map(3, 3, Plain(9), [] {
             std::string deep;
             // The tags are never closed either, but the depth limit of 4096 is met first, at a
             // point well before the text runs out, so the message names the nesting.
             for (int i = 0; i < 5000; i++)
                 deep += "<object>";
             return deep;
         }()),
         "not a readable map (elements nested more than 4096 deep)"},
        {"<map width=\"3\" height=\"3\"><layer>", "not a readable map"},
        {"", "not a readable map"},
    };
    for (const Case& c : cases) {
        MapFile map;
        std::string error;
        EXPECT_FALSE(Parse(c.text, &map, &error)) << c.problem;
        EXPECT_NE(error.find(c.problem), std::string::npos) << "got: " << error;
        // The file's own bytes come back printable.
        EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char b) { return b >= 0x20 && b < 0x7F; }))
            << error;
    }
    // Objects that place nothing may lie anywhere; fences inside the ring are fine.
    MapFile map;
    std::string error;
    EXPECT_TRUE(Parse(Map(3, 3, Plain(9), "<object gid=\"5\" x=\"900\" y=\"900\"/>"), &map, &error)) << error;
    // The fence tiles sit at (1, 1), (2, 1) and (1, 2), off the outer ring. The two refused maps
    // above have theirs in the top row and in the left column.
    EXPECT_TRUE(Parse(Map(4, 4, "1,1,1,1,1,29,29,1,1,29,1,1,1,1,1,1"), &map, &error)) << error;
    // Herds up to one creature a cell, with any radius a grid may have, pass.
    EXPECT_TRUE(Parse(Map(3, 3, Plain(9), "<object gid=\"155\" type=\"horse\" x=\"32\" y=\"64\"><properties>"
                                          "<property name=\"count\" value=\"9\"/><property name=\"radius\" "
                                          "value=\"4096\"/></properties></object>"),
                      &map, &error))
        << error;
}

TEST(MapFile, ParsesOnlyTheGivenBytes)
{
    // The text is not zero-terminated: what lies after it must not be read.
    std::string text = Map(3, 3, Plain(9));
    // An unclosed tag follows straight after the map, so reading even a little past the given
    // length would turn a good map into an unreadable one.
    std::string buffer = text + "<garbage";
    MapFile map;
    std::string error;
    EXPECT_TRUE(ParseMapFile(buffer.data(), int(text.size()), &map, &error)) << error;
    EXPECT_EQ(map.elements[0].tileNumbers.size(), 9u);
}

TEST_F(WorldTest, MalformedMapStopsWithTheMapAndTheProblem)
{
    PlainNewGameSettings("bad_tile.tmx");
    // EXPECT_EXIT runs Build in a child process, so its exit leaves this one alive for the next
    // map. The settings are made in the parent beforehand, and the child inherits them.
    EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1), "Map bad_tile.tmx: tile number 71 is above 70");
    PlainNewGameSettings("missing.tmx");
    EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1), "Map missing.tmx not found");
}

// Damaged maps that once overflowed, ran out of memory or crashed: each stops the
// game with the map's name and the problem.
// The map's own check refuses a herd the game has no population for, before
// a new game is begun on it.
TEST_F(WorldTest, MapCheckRefusesAHerdOfAnUnknownPopulation)
{
    const std::string text = ReadReproducer("mapfile-herd-unknown-population.tmx");
    // Tells the parser which herd names exist, by an exact match against the game's population
    // names.
    const auto known = [](const std::string& name) {
        for (int i = 0; i < PopulationCount(); i++)
            if (name == PopulationName(i))
                return true;
        return false;
    };
    MapFile map;
    std::string error;
    // The map has to pass without the name check first. That proves the refusal below comes from
    // the unknown population and from nothing else in the file.
    ASSERT_TRUE(ParseMapFile(text.data(), int(text.size()), &map, &error)) << error;
    EXPECT_FALSE(ParseMapFile(text.data(), int(text.size()), &map, &error, known));
    EXPECT_NE(error.find("is of population 'giraf', which pop.xml does not hold"), std::string::npos) << error;
}

TEST_F(WorldTest, MapReproducersStopWithTheMapAndTheProblem)
{
    // The second strings are patterns, not plain text. A single dot stands for a character with a
    // meaning of its own there, such as the backslash before x14 or the bracket before elements,
    // and [.]{3} is three real dots.
    const std::pair<const char*, const char*> cases[] = {
        {"mapfile-encoding-control-chars-message.tmx", "the terrain layer is in (.x14){40}[.]{3}, not csv"},
        {"mapfile-herd-count-1e6-11GB.tmx", "hold 1000000 creatures, more than the grid"},
        {"mapfile-herd-radius-overflow.tmx", "has radius 2147483647, more than 4096"},
        {"mapfile-herd-unknown-population.tmx", "is of population 'giraf', which pop.xml does not hold"},
        {"mapfile-object-offset-overflow.tmx", "with its group's offset"},
        {"mapfile-tinyxml-nesting-stack-overflow.tmx", "not a readable map .elements nested more than 4096 deep"},
    };
    std::vector<std::string> names = ReproducersFor("mapfile");
    // A reproducer added to the folder without a case here fails at this count, before any files
    // are copied.
    ASSERT_EQ(names.size(), std::size(cases));
    // The maps are read from the data folder of a program folder of their own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fetlox_mapfiles_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "data");
    // The process id in the folder's name keeps test runs side by side apart. Overwriting covers a
    // folder left behind by an earlier run that had the same id.
    for (const std::string& name : names)
        std::filesystem::copy_file(ReproducerFolder() / name, folder / "data" / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // Has to be set before Build, which looks for the map under this folder. The children started
    // below inherit it.
    App::baseDir = folder.string() + "/";
    for (const auto& [name, problem] : cases) {
        PlainNewGameSettings(name);
        // The message must begin its match with the map's own name; the .* lets the parser put any
        // words between that and the problem.
        EXPECT_EXIT(Build(), ::testing::ExitedWithCode(1), std::string("Map ") + name + ": .*" + problem) << name;
    }
    // EXPECT_EXIT carries on after a failed case, so the folder is removed then too.
    std::filesystem::remove_all(folder);
}
