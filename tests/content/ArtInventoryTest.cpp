// The game's images as the game itself loads them: every sprite the code asks for
// must exist with as many consecutive entries as the code steps through, and the
// atlases must keep the placement rules the drawing code relies on.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/GlApi.h"
#include "tests/support/GlRecorder.h"
#include "engine/Textures.h"
#include "game/Game.h"
#include "places/JunkShop.h"
#include "races/RaceSchedule.h"

namespace fs = std::filesystem;

namespace {
const char* const kImageFiles[] = {
    "terrain.png", "island.png", "clop.png", "poster.jpg", "biglogo.png", "locs.png", "sprites.png",
    "furniture.png", "treasuremap.png", "filmset.png", "info.png", "powerplant.jpg", "n64_0.png",
    "picory.png", "classified.png", "softsquare.png", "bubbletime.png", "habit_mono.png", "quip.png",
    "capy_bold.png", "habit_narrow_bold.png", "virtue_narrow_bold.png", "snuggle.png"};
// The first twelve are drawn by the art tool; the font pages come with the fonts.
constexpr int kArtImages = 12;
const char* const kAtlases[] = {"terrain", "locs", "biglogo", "sprites", "furniture"};

std::string DataDir()
{
    return std::string(TEST_GAME_DIR) + "/data";
}

std::string BaseName(const std::string& file)
{
    return file.substr(0, file.find('.'));
}

class ArtInventory : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        savedBase = App::baseDir;
        SetProgramFolders(std::string(TEST_GAME_DIR) + "/");
        UseRecordingGl();
        FreeTextures();
        // The game's own list first; loading a file again changes nothing, so the
        // loop below only adds what the list may not load yet.
        LoadTextureList();
        for (const char* file : kImageFiles) {
            bool linear = std::string(file) == "island.png" || std::string(file) == "clop.png" ||
                          std::string(file) == "poster.jpg" || std::string(file) == "biglogo.png" ||
                          std::string(file) == "powerplant.jpg";
            bool map = std::string(file) == "treasuremap.png";
            LoadImage(file, linear, 0, map ? 152.0f : 0.0f, map ? 96.0f : 0.0f);
        }
    }
    static void TearDownTestSuite()
    {
        FreeTextures();
        UseRealGl();
        SetProgramFolders(savedBase);
    }

    static const TextureEntry& Entry(int index) { return gTextures.entries.at(size_t(index)); }
    static int Index(const std::string& name)
    {
        int index = FindTexture(name);
        EXPECT_GE(index, 0) << name << " is not defined";
        return index;
    }

    static std::string savedBase;
};
std::string ArtInventory::savedBase;

struct SpriteRun
{
    const char* name;
    int count;       // consecutive entries the code steps through
    int first = 0;   // where the run starts relative to the name (-1: the entry before it)
};

// Every sprite name the game draws, with the number of entries it uses.
const SpriteRun kInventory[] = {
    {"Pointer", 19}, {"PointerAttach", 1}, {"ExitIcon", 2}, {"SleepMoon", 1}, {"Plinth", 1},
    {"PrizePresent", 2}, {"StatusFoal", 8}, {"RacerInfo", 2}, {"Trailer", 6}, {"LogoFetlox", 2},
    {"InvTrumpet", 12}, {"InvSTrumpet", 6}, {"Pause", 1}, {"EcoBar", 1}, {"EcoZoomOut", 2},
    {"EcoZoomIn", 2}, {"EcoSlower", 2}, {"EcoFaster", 2}, {"InvTab", 4}, {"Compass", 4},
    {"Plain", 4}, {"Water", 1}, {"Pond", 1}, {"Cave", 1}, {"Grass", 35}, {"Apple", 5}, {"NGrass", 5},
    {"Fence", 6}, {"Hole", 2}, {"Truck", 5}, {"Cas9", 7, -1}, {"Balloon", 1}, {"BalloonShadow", 1},
    {"Lasso", 4}, {"GunProj", 1}, {"AnimShovel", 2}, {"PoofHeart", 2}, {"LocSplinx2", 1},
    {"LocPowerPlant2", 1}, {"ItemHay", 51}, {"ItemTrophy", 2}, {"ItemVial", 1}, {"ItemBowTie", 1},
    {"ItemCowboyBoots1", 4}, {"ItemRibbon1", 4}, {"ItemMemory", 1}, {"ItemMeat", 1},
    {"ItemPlutonium2", 1}, {"BriefcaseOpen", 1}, {"ChestOpen", 1}, {"LetterG", 4},
    {"DecoJetEngine", 1}, {"DecoJetEngineV", 1}, {"DecoRollerblades", 1}, {"DecoSneakers", 1},
    {"DecoGlasses", 1}, {"DecoSunglasses", 1}, {"DecoToque", 1}, {"DecoCrown", 1}, {"AnimSleep", 2},
    {"ThoughtTired", 3}, {"PoofBubble", 1}, {"PoofExclaim", 2}, {"SumoBelt", 1}, {"Brain", 1},
    {"GMO", 1}, {"FarmHouse", 13}, {"Barn", 5}, {"Studs", 1}, {"TestTrack", 1}, {"LostButton", 1},
    {"Meiosis", 10}, {"FinishPost", 1}, {"GrandStand", 1}, {"GrandStandOld", 1}, {"Furlong8", 6},
    {"MiniTrophy", 2}, {"Tear", 4}, {"Shred", 4}, {"Booth", 8}, {"RaiseBet", 2}, {"WinningTicket", 2},
    {"Author", 1}, {"Jet", 2}, {"DragHorseHere", 2}, {"ChampRing", 4, -1}, {"DungCart", 1},
    {"PrizeBox", 1}, {"Gong", 1}, {"Gallery", 4}, {"KO", 3}, {"Garage", 10}, {"DownHere", 1},
    {"TentOpen", 8}, {"TentLock", 5}, {"CircusSign", 2}, {"Spotlight", 2}, {"Audience", 5},
    {"Applause", 3}, {"BounceLight", 2}, {"FreakGlow", 1}, {"DivePlat", 2}, {"WhiteStar", 1},
    {"StrongHook", 1}, {"Netting", 1}, {"AcroFloor", 1}, {"AcroHoop", 1}, {"Curtain", 2},
    {"Cannon", 1}, {"Bill", 4}, {"Bar", 12}, {"Newspaper", 1}, {"NewsTop", 5}, {"Volts", 5},
    {"Lightbulb", 2}, {"SplinxSign", 1}, {"SplinxApparati", 7}, {"PCSplinx", 4}, {"PCMenu", 2},
    {"Helix", 1}, {"VialEmpty", 1}, {"ArgonLight", 2}, {"HermitCave", 1}, {"AcresStable", 1},
    {"Shelf", 3}, {"Dealer", 4}, {"NowPaying", 1}, {"GlueHaus", 2}, {"WeightScale", 2},
    {"Conveyor", 4}, {"HutchHouse", 3}, {"Cork", 1}, {"ResearchGoals", 3}, {"ChartFat", 2},
    {"ChartTable", 2}, {"OrmbyStar", 1}, {"ToolRack", 1}, {"HorseMart", 5},
};

// Sprites that creature meshes draw with the "sprites" texture, with their runs.
const SpriteRun kMeshSprites[] = {
    {"DecoJetEngine", 1}, {"DecoJetEngineV", 1}, {"DecoRollerblades", 1}, {"DecoSneakers", 1},
    {"DecoGlasses", 1}, {"DecoSunglasses", 1}, {"DecoToque", 1}, {"DecoCrown", 1}, {"ItemBowTie", 1},
    {"ItemCowboyBoots1", 4}, {"ItemRibbon1", 4}, {"LetterG", 4},
};
}

TEST_F(ArtInventory, EveryImageLoadsAndTerrainComesFirst)
{
    EXPECT_EQ(FindTexture("terrain"), 0);
    for (int k = 0; k < kArtImages; ++k) {
        SCOPED_TRACE(kImageFiles[k]);
        const TextureEntry& image = Entry(Index(BaseName(kImageFiles[k])));
        EXPECT_EQ(image.parent, -1);
        EXPECT_GT(image.w, 0);
        EXPECT_GT(image.h, 0);
    }
    EXPECT_FLOAT_EQ(Entry(Index("treasuremap")).hotX, 152);
    EXPECT_FLOAT_EQ(Entry(Index("treasuremap")).hotY, 96);
}

// Inventory names that are meant to lie inside another name's run.
const std::map<std::string, std::set<std::string>> kMembers = {
    {"Grass", {"Apple", "NGrass"}},
    {"InvTrumpet", {"InvSTrumpet"}},
    {"ItemHay", {"ItemTrophy", "ItemVial", "ItemBowTie", "ItemCowboyBoots1", "ItemRibbon1", "ItemMemory", "ItemMeat"}},
};

TEST_F(ArtInventory, EverySpriteResolvesWithItsRunInOneAtlas)
{
    std::map<int, std::string> starts;  // where each inventory name is registered
    for (const SpriteRun& run : kInventory)
        if (int index = FindTexture(run.name); index >= 0)
            starts[index] = run.name;
    for (const SpriteRun& run : kInventory) {
        SCOPED_TRACE(run.name);
        int index = Index(run.name);
        if (index < 0)
            continue;
        int first = index + run.first;
        ASSERT_LE(size_t(first + run.count), gTextures.entries.size());
        int atlas = Entry(first).parent;
        EXPECT_GE(atlas, 0) << "not an atlas sprite";
        for (int k = 0; k < run.count; ++k) {
            const TextureEntry& e = Entry(first + k);
            EXPECT_EQ(e.parent, atlas) << "entry " << k << " leaves the atlas";
            EXPECT_GT(e.w, 0) << "entry " << k << " is empty";
            EXPECT_GT(e.h, 0) << "entry " << k << " is empty";
            // A run cut short runs into the next sprite: another name starts inside it.
            auto other = starts.find(first + k);
            if (k > 0 && other != starts.end() && other->second != run.name) {
                auto members = kMembers.find(run.name);
                bool member = members != kMembers.end() && members->second.count(other->second);
                EXPECT_TRUE(member) << other->second << " lies inside the run at entry " << k;
            }
        }
    }
}

TEST_F(ArtInventory, CellSpritesAreOpaqueTilesBelowIndex256)
{
    const int terrain = Index("terrain");
    // The map's 70 tiles follow the image; the named ones sit where the map expects them.
    for (int j = 0; j < 70; ++j)
        EXPECT_EQ(Entry(terrain + 1 + j).parent, terrain) << "tile " << j;
    EXPECT_EQ(Index("Plain"), terrain + 1);
    EXPECT_EQ(Index("Water"), terrain + 1 + 8);
    EXPECT_EQ(Index("Pond"), terrain + 1 + 9);
    EXPECT_EQ(Index("Cave"), terrain + 1 + 27);
    EXPECT_EQ(Index("Apple"), Index("Grass") + 15);
    EXPECT_EQ(Index("NGrass"), Index("Grass") + 30);

    std::vector<int> cells;
    for (int j = 0; j < 70; ++j)
        cells.push_back(terrain + 1 + j);
    for (int k = 0; k < 35; ++k)
        cells.push_back(Index("Grass") + k);
    for (int index : cells) {
        SCOPED_TRACE(index);
        const TextureEntry& e = Entry(index);
        EXPECT_LT(index, 256);
        EXPECT_FLOAT_EQ(e.w, 32);
        EXPECT_FLOAT_EQ(e.h, 32);
        EXPECT_FLOAT_EQ(e.hotX, 0);
        EXPECT_FLOAT_EQ(e.hotY, 0);
    }
}

TEST_F(ArtInventory, BuildingsFollowTheBuildingSheetInKindOrder)
{
    const int locs = Index("locs");
    for (int kind = 0; kind < 48; ++kind) {
        const TextureEntry& e = Entry(locs + 1 + kind);
        EXPECT_EQ(e.parent, locs) << "kind " << kind;
        EXPECT_GT(e.w, 0) << "kind " << kind;
    }
    EXPECT_EQ(Entry(Index("LocSplinx2")).parent, locs);
    EXPECT_EQ(Entry(Index("LocPowerPlant2")).parent, locs);
}

TEST_F(ArtInventory, MeshSpritesShareTheSpritesTextureWithItsWhiteCorner)
{
    const int sprites = Index("sprites");
    for (const SpriteRun& run : kMeshSprites)
        for (int k = 0; k < run.count; ++k)
            EXPECT_EQ(Entry(Index(run.name) + k).parent, sprites) << run.name << " + " << k;

    int w = 0, h = 0, channels = 0;
    std::string path = DataDir() + "/sprites.png";
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[3], 255);
    stbi_image_free(pixels);
}

TEST_F(ArtInventory, GroupMembersAgreeWithTheirOwnNames)
{
    struct Alias
    {
        const char* name;
        const char* group;
        int offset;
    };
    const Alias aliases[] = {
        {"ItemTrophy", "ItemHay", 9},       {"ItemVial", "ItemHay", 12},
        {"ItemBowTie", "ItemHay", 27},      {"ItemCowboyBoots1", "ItemHay", 39},
        {"ItemRibbon1", "ItemHay", 43},     {"ItemMemory", "ItemHay", 48},
        {"ItemMeat", "ItemHay", 50},        {"InvSTrumpet", "InvTrumpet", 6},
    };
    for (const Alias& a : aliases)
        EXPECT_EQ(Index(a.name), Index(a.group) + a.offset) << a.name;
}

TEST_F(ArtInventory, AtlasNamesAreUniqueAndNeverAnImageName)
{
    std::set<std::string> images;
    for (const char* file : kImageFiles)
        images.insert(BaseName(file));
    std::set<std::string> seen;
    for (const char* atlas : kAtlases) {
        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(DataDir() + "/" + atlas + ".xml")) << atlas;
        for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
            const char* n = e->Attribute("n");
            std::string name = n ? n : "";
            EXPECT_FALSE(name.empty()) << "unnamed element in " << atlas;
            EXPECT_TRUE(seen.insert(name).second) << name << " is defined twice";
            EXPECT_EQ(images.count(name), 0u) << name << " takes an image's name";
        }
    }
}

TEST_F(ArtInventory, ImagesAreColourAndSmall)
{
    uintmax_t total = 0;
    for (int k = 0; k < kArtImages; ++k) {
        std::string path = DataDir() + "/" + kImageFiles[k];
        total += fs::file_size(path);
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(stbi_info(path.c_str(), &w, &h, &channels)) << path;
        EXPECT_GE(channels, 3) << path << ": a grey image would upload nothing";
    }
    for (const char* atlas : kAtlases)
        total += fs::file_size(DataDir() + "/" + atlas + ".xml");
    EXPECT_LT(total, 8u * 1024 * 1024);
}

// Names the code hands to the texture table as literals: the test grows with the code.
TEST_F(ArtInventory, EverySpriteNamedInTheCodeExists)
{
    // Any texture or sprite lookup given a literal name (TextureIndex, FindTexture and
    // wrappers such as BodySprite), and the sprite of a sprite button.
    const std::regex lookup(R"re(\b(\w*(?:Texture|Sprite)\w*)\s*\(\s*"([^"]+)")re");
    const std::regex button(R"re(\b(AddSpriteButton)\s*\([^,()]+,\s*"([^"]+)")re");
    // These take names that are not sprites.
    const std::set<std::string> notLookups = {"CreateAlphaTexture", "LoadSpriteGroup", "UnloadSpriteGroup"};
    const char* const dirs[] = {"engine", "creatures", "scenes", "world", "races", "places", "platform"};
    std::map<std::string, std::string> named;  // name -> first file using it
    for (const char* dir : dirs) {
        fs::path root = fs::path(TEST_SOURCE_DIR) / dir;
        if (!fs::exists(root))
            continue;
        for (const auto& file : fs::recursive_directory_iterator(root)) {
            std::string ext = file.path().extension().string();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            std::string source = text.str();
            for (const std::regex* pattern : {&lookup, &button})
                for (auto it = std::sregex_iterator(source.begin(), source.end(), *pattern);
                     it != std::sregex_iterator(); ++it)
                    if (!notLookups.count((*it)[1].str()))
                        named.emplace((*it)[2].str(), file.path().filename().string());
        }
    }
    for (const auto& [name, file] : named)
        EXPECT_GE(FindTexture(name), 0) << "\"" << name << "\" (used in " << file << ") is not defined";
}

// The distance sign of each track kind names the length its races run: kinds
// of one length share a sign, kinds of different lengths never do.
TEST_F(ArtInventory, DistanceSignsFollowTheTrackLengths)
{
    const int first = Index("Furlong8");
    ASSERT_GE(first, 0);
    const int atlas = Entry(first).parent;
    ASSERT_GE(atlas, 0);
    auto source = gTextures.imageSources.find(atlas);
    ASSERT_NE(source, gTextures.imageSources.end());
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((DataDir() + "/" + source->second.fileName).c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    auto frame = [&](int kind) {
        const TextureEntry& e = Entry(first + kind);
        std::vector<uint8_t> out;
        for (int y = int(e.y); y < int(e.y + e.h); ++y)
            out.insert(out.end(), pixels + (size_t(y) * size_t(w) + size_t(e.x)) * 4,
                       pixels + (size_t(y) * size_t(w) + size_t(e.x + e.w)) * 4);
        return out;
    };
    for (int a = 0; a <= kTrackFirstRaces; ++a)
        for (int b = a + 1; b <= kTrackFirstRaces; ++b)
            EXPECT_EQ(frame(a) == frame(b), TrackLengthOf(a, false) == TrackLengthOf(b, false))
                << "kinds " << a << " and " << b;
    stbi_image_free(pixels);
}

// The power plant turns the meter's needle (the entry after the dial's two)
// about the point (208.5, 50), with the dial drawn at (175, 20): upright and
// turned a quarter either way, the needle must lie on the dial's face.
TEST_F(ArtInventory, TheVoltNeedleTurnsOnTheDial)
{
    const int volts = Index("Volts");
    ASSERT_GE(volts, 0);
    const TextureEntry& dial = Entry(volts);
    const TextureEntry& needle = Entry(volts + 2);
    const float dialLeft = 175 - dial.hotX, dialTop = 20 - dial.hotY;
    const float pi = 3.14159265f;
    for (float angle : {-pi / 4, 0.0f, pi / 4}) {
        const float c = std::cos(angle), s = std::sin(angle);
        for (float cx : {0.0f, needle.w})
            for (float cy : {0.0f, needle.h}) {
                const float dx = cx - needle.hotX, dy = cy - needle.hotY;
                const float x = 208.5f + dx * c - dy * s, y = 50 + dx * s + dy * c;
                EXPECT_TRUE(x >= dialLeft && x <= dialLeft + dial.w && y >= dialTop && y <= dialTop + dial.h)
                    << "angle " << angle << ": corner at (" << x << ", " << y << ")";
            }
    }
}

// A carcass is drawn with a red tag over its middle, 17 x 9 pixels from (-8.5, -4)
// about its centre, holding its portions in white. Drawn no larger than the tag it
// showed as the tag alone, a red square with a white number in the trailer that
// passed for a runner's race number: the beast must show on every side of it.
TEST_F(ArtInventory, TheCarcassShowsAroundItsTag)
{
    const int carcass = Index("ItemCarcass");
    ASSERT_GE(carcass, 0);
    const TextureEntry& e = Entry(carcass);
    auto source = gTextures.imageSources.find(e.parent);
    ASSERT_NE(source, gTextures.imageSources.end());
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((DataDir() + "/" + source->second.fileName).c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    int left = 0, right = 0, above = 0, below = 0;
    for (int y = 0; y < int(e.h); ++y)
        for (int x = 0; x < int(e.w); ++x) {
            const size_t at = (size_t(int(e.y) + y) * size_t(w) + size_t(int(e.x) + x)) * 4;
            if (pixels[at + 3] == 0)
                continue;
            // The pixel's square about the sprite's centre, in drawn pixels.
            const float px = float(x) - e.hotX, py = float(y) - e.hotY;
            left += px + 1 <= -8.5f;
            right += px >= 8.5f;
            above += py + 1 <= -4.0f;
            below += py >= 5.0f;
        }
    stbi_image_free(pixels);
    EXPECT_GE(left, 6) << "left of the tag";
    EXPECT_GE(right, 6) << "right of the tag";
    EXPECT_GE(above, 6) << "above the tag";
    EXPECT_GE(below, 6) << "below the tag";
}

namespace {
// The box of a sprite's opaque pixels, in its own pixels about its hot spot:
// left, top, right, bottom.
bool OpaqueBox(int index, float box[4])
{
    const TextureEntry& e = gTextures.entries.at(size_t(index));
    auto source = gTextures.imageSources.find(e.parent >= 0 ? e.parent : index);
    if (source == gTextures.imageSources.end())
        return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((DataDir() + "/" + source->second.fileName).c_str(), &w, &h, &channels, 4);
    if (!pixels)
        return false;
    bool any = false;
    for (int y = 0; y < int(e.h); ++y)
        for (int x = 0; x < int(e.w); ++x) {
            if (pixels[(size_t(int(e.y) + y) * size_t(w) + size_t(int(e.x) + x)) * 4 + 3] == 0)
                continue;
            const float l = float(x) - e.hotX, t = float(y) - e.hotY;
            box[0] = any ? std::min(box[0], l) : l;
            box[1] = any ? std::min(box[1], t) : t;
            box[2] = any ? std::max(box[2], l + 1) : l + 1;
            box[3] = any ? std::max(box[3], t + 1) : t + 1;
            any = true;
        }
    stbi_image_free(pixels);
    return any;
}
} // namespace

// Pictures of places drawn where the places put them leave what stands beside
// them in sight (virtual pixels, 16 to a unit).
TEST_F(ArtInventory, PlacePicturesLeaveTheirNeighboursInSight)
{
    float map[4], vase[4], house[4], hay[4];
    ASSERT_TRUE(OpaqueBox(Index("treasuremap"), map));
    ASSERT_TRUE(OpaqueBox(Index("ItemVase"), vase));
    ASSERT_TRUE(OpaqueBox(Index("FarmHouse"), house));
    ASSERT_TRUE(OpaqueBox(Index("ItemHay"), hay));
    // The junk shop's treasure map, drawn at a quarter size, ends right of the
    // vase lying next to it in the row.
    const int vaseKind = 17, mapKind = 18;
    const float mapX = JunkShopItemSpot(mapKind).x * 16, vaseX = JunkShopItemSpot(vaseKind).x * 16;
    EXPECT_LE(vaseX + vase[2], mapX + map[0] / 4) << "the map covers the vase";
    // The home's farmhouse, drawn at the yard's top edge (2 units), ends above
    // the hay the home lays at 4.4 units.
    EXPECT_LE(2 * 16 + house[3], 4.4f * 16 + hay[1]) << "the hay lies on the house's front";
    // The glue machine, drawn from 13 units with its front over it from 16: the
    // sign's plate, its darkest grey, ends left of the front and so of the exit
    // button (from x 279).
    const int machine = Index("GlueHaus");
    const TextureEntry& e = Entry(machine);
    auto source = gTextures.imageSources.find(e.parent);
    ASSERT_NE(source, gTextures.imageSources.end());
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load((DataDir() + "/" + source->second.fileName).c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    float plateRight = -1;
    for (int y = 0; y < int(e.h); ++y)
        for (int x = 0; x < int(e.w); ++x) {
            const stbi_uc* p = pixels + (size_t(int(e.y) + y) * size_t(w) + size_t(int(e.x) + x)) * 4;
            if (p[0] == 0x6A && p[1] == 0x74 && p[2] == 0x80 && p[3] != 0)
                plateRight = std::max(plateRight, 13 * 16 + float(x + 1) - e.hotX);
        }
    stbi_image_free(pixels);
    EXPECT_GT(plateRight, 13 * 16) << "no sign on the machine";
    EXPECT_LE(plateRight, 16 * 16) << "the machine's front covers the sign's end";
}
