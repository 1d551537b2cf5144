// Draws every image of the game and writes the atlases with their descriptions
// into <program folder>/data. Run by the build; the output depends only on this code.
#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/art/Atlas.h"
#include "tools/art/Sheets.h"

namespace {
// Texture names of the images themselves: no sprite may take one of them.
const char* const kImageNames[] = {
    "terrain", "island", "clop", "poster", "biglogo", "locs", "sprites", "furniture",
    "treasuremap", "filmset", "info", "powerplant", "n64_0", "picory", "classified", "softsquare",
    "bubbletime", "habit_mono", "quip", "capy_bold", "habit_narrow_bold", "virtue_narrow_bold", "snuggle"};

// Cell sprites are saved as one byte, and "terrain" is texture 0.
constexpr int kMaxTerrainEntries = 255;
// main asks for at least this many building sprites and for a single frame in each of the first
// 48; sprites after those may have more.
constexpr int kBuildingKinds = 48;

// Keeps the order of the parts and the order inside each. The elements of an initializer list are
// const, so the sprites are copied and not moved.
std::vector<Sprite> Join(std::initializer_list<std::vector<Sprite>> parts)
{
    std::vector<Sprite> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Adds the names to seen as it goes, so passing the same set for several sheets makes a name
// unique across them, not just within one. The first repeat throws.
void CheckNames(const std::vector<Sprite>& sprites, std::set<std::string>& seen)
{
    for (const Sprite& s : sprites) {
        if (!seen.insert(s.name).second)
            throw std::runtime_error("sprite name used twice: " + s.name);
    }
}

void WriteText(const std::string& path, const std::string& text)
{
    // Binary mode keeps line ends as they are in the text on any platform. A failed open makes the
    // insertion do nothing, so the one check after it covers opening too.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WritePicture(const std::string& path, const Image& img)
{
    // The ending picks the format: exactly ".jpg" in lower case gives a JPEG, anything else a PNG.
    // The length test comes first because substr on a shorter path would throw.
    bool jpg = path.size() > 4 && path.substr(path.size() - 4) == ".jpg";
    if (!(jpg ? WriteJpg(path, img, 88) : WritePng(path, img)))
        throw std::runtime_error("cannot write " + path);
}

void WriteAtlas(const std::string& dataDir, const std::string& base, const Atlas& atlas)
{
    WritePicture(dataDir + "/" + base + ".png", atlas.image);
    WriteText(dataDir + "/" + base + ".xml", atlas.description);
}
}

// Checks and write helpers report trouble by throwing, which ends in the catch below with exit
// code 1; a missing argument gives 2. The checks come before the first file is written, but files
// written before a later failure stay on disk.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_art <program folder>\n");
        return 2;
    }
    const std::string data = std::string(argv[1]) + "/data";
    try {
        // Starting the set with the image names makes a sprite called "poster", say, fail as a
        // repeat on its first insert.
        std::set<std::string> names(std::begin(kImageNames), std::end(kImageNames));

        std::vector<Sprite> terrain = TerrainSprites();
        std::vector<Sprite> buildings = BuildingSprites();
        std::vector<Sprite> logo = LogoSprites();
        std::vector<Sprite> sprites =
            Join({InterfaceSprites(), IslandObjectSprites(), ItemSprites(), CreatureSprites()});
        std::vector<Sprite> furniture =
            Join({StableFurniture(), RaceFurniture(), SumoAndGarageFurniture(), CircusFurniture(), TownFurniture(), PlaceFurniture()});
        for (const auto* sheet : {&terrain, &buildings, &logo, &sprites, &furniture})
            CheckNames(*sheet, names);
        // Must come before the loop, which indexes up to buildings[47] without a bounds check of
        // its own.
        if (buildings.size() < kBuildingKinds)
            throw std::runtime_error("fewer buildings than place kinds");
        for (int k = 0; k < kBuildingKinds; ++k)
            if (buildings[k].frames.size() != 1)
                throw std::runtime_error("a building must be one entry: " + buildings[k].name);

        // The order is kept because map cells store entries by number, so reordering the terrain
        // sprites changes what a saved cell shows.
        Atlas terrainAtlas = BuildAtlas(terrain, {.keepOrder = true, .padding = 0, .width = 320});
        // Value 0 belongs to the terrain image itself, which leaves 255 of a byte's 256 values for
        // entries; a 256th would not fit.
        if (terrainAtlas.entryCount > kMaxTerrainEntries)
            throw std::runtime_error("terrain atlas has too many entries for a byte");
        // make_map reads the size of this terrain.png from its header, and assumes 320 by 224 when
        // it cannot.
        WriteAtlas(data, "terrain", terrainAtlas);
        WriteAtlas(data, "locs", BuildAtlas(buildings, {.width = 1024}));
        WriteAtlas(data, "biglogo", BuildAtlas(logo, {.width = 2048}));
        WriteAtlas(data, "sprites", BuildAtlas(sprites, {.whiteCorner = true, .width = 1024}));
        WriteAtlas(data, "furniture", BuildAtlas(furniture, {.width = 1024}));

        // From here on the images are whole pictures written without a description file.
        WritePicture(data + "/island.png", IslandPicture());
        WritePicture(data + "/clop.png", ClopPicture());
        WritePicture(data + "/poster.jpg", PosterPicture());
        WritePicture(data + "/treasuremap.png", TreasureMapPicture());
        WritePicture(data + "/filmset.png", FilmsetPicture());
        WritePicture(data + "/info.png", InfoPicture());
        WritePicture(data + "/powerplant.jpg", PowerPlantPicture());
        // The island objects are drawn afresh because the earlier ones went straight into the
        // joined sprites sheet and are no longer a list of their own.
        WritePicture(data + "/mapobjects.png", MapObjectTiles(buildings, IslandObjectSprites()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_art: %s\n", e.what());
        return 1;
    }
    return 0;
}
