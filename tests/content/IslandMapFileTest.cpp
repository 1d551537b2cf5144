// The island map file as the game's map reader takes it: the grid, one CSV terrain
// layer of plain tile numbers, and tile objects whose gids, types and properties
// the reader understands.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string DataFile(const std::string& name)
{
    return std::string(TEST_GAME_DIR) + "/data/" + name;
}

// Populations nest, so this calls itself on each pop element. One without a name adds nothing
// itself, but its children are still collected.
void CollectPopulations(const TiXmlElement* parent, std::set<std::string>& names)
{
    for (const TiXmlElement* pop = parent->FirstChildElement("pop"); pop; pop = pop->NextSiblingElement("pop")) {
        if (pop->Attribute("name"))
            names.insert(pop->Attribute("name"));
        CollectPopulations(pop, names);
    }
}

// Place kinds with a class in the game's place factory.
bool PlaceKindExists(int kind)
{
    return (kind >= 0 && kind <= 31) || kind == 36 || kind == 37 || kind == 47;
}

bool IsNumber(const char* text)
{
    if (!text || !*text)
        return false;
    // The text is a number only if strtol stops at its very end: "12" and "-3" pass, "12a" does
    // not.
    char* end = nullptr;
    std::strtol(text, &end, 10);
    return *end == '\0';
}

// One map object with its pixel place turned into a grid cell. A gid of 0 means the object had no
// gid attribute.
struct MapObjectRecord
{
    int gid = 0, cellX = 0, cellY = 0;
    std::string type, name;
    std::map<std::string, std::string> props;
};

// Both files are read once for the whole suite and shared through the static members, so the tests
// must only read them. Objects builds a fresh list on each call.
class IslandMapFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        doc = new TiXmlDocument();
        ASSERT_TRUE(doc->LoadFile(DataFile("fetlox.tmx").c_str())) << "the build did not write fetlox.tmx";
        // This document can go at the end of the function because the set keeps its own copies of
        // the names.
        TiXmlDocument pops;
        ASSERT_TRUE(pops.LoadFile(DataFile("pop.xml").c_str()));
        populations.clear();
        CollectPopulations(pops.RootElement(), populations);
    }
    static void TearDownTestSuite()
    {
        delete doc;
        doc = nullptr;
    }

    static const TiXmlElement* Root() { return doc->RootElement(); }

    // Flattens all object groups into one list, in file order, with each group's offset added to
    // its objects. Format errors in the properties are reported here as test failures, but the
    // object is still returned.
    static std::vector<MapObjectRecord> Objects()
    {
        std::vector<MapObjectRecord> out;
        for (const TiXmlElement* group = Root()->FirstChildElement("objectgroup"); group;
             group = group->NextSiblingElement("objectgroup")) {
            // A query leaves its variable alone when the attribute is missing, so the zeros here
            // serve as defaults.
            int ox = 0, oy = 0;
            group->QueryIntAttribute("offsetx", &ox);
            group->QueryIntAttribute("offsety", &oy);
            for (const TiXmlElement* o = group->FirstChildElement(); o; o = o->NextSiblingElement()) {
                MapObjectRecord r;
                int x = 0, y = 0;
                o->QueryIntAttribute("x", &x);
                o->QueryIntAttribute("y", &y);
                o->QueryIntAttribute("gid", &r.gid);
                r.cellX = (x + ox) / 32;
                // A tile object's y is its bottom edge, hence the row less: y 128 with no offset
                // gives 128 / 32 - 1 = 3, while x 96 gives column 3 directly.
                r.cellY = (y + oy) / 32 - 1;
                r.type = o->Attribute("type") ? o->Attribute("type") : "";
                r.name = o->Attribute("name") ? o->Attribute("name") : "";
                // the reader takes the first child element as the properties
                if (const TiXmlElement* props = o->FirstChildElement()) {
                    EXPECT_STREQ(props->Value(), "properties") << r.name;
                    for (const TiXmlElement* p = props->FirstChildElement(); p; p = p->NextSiblingElement()) {
                        EXPECT_TRUE(p->Attribute("name") && p->Attribute("value")) << r.name;
                        if (p->Attribute("name") && p->Attribute("value"))
                            r.props[p->Attribute("name")] = p->Attribute("value");
                    }
                }
                out.push_back(r);
            }
        }
        return out;
    }

    static int Width() { return std::atoi(Root()->Attribute("width")); }
    static int Height() { return std::atoi(Root()->Attribute("height")); }

    static TiXmlDocument* doc;
    static std::set<std::string> populations;
};
TiXmlDocument* IslandMapFile::doc = nullptr;
std::set<std::string> IslandMapFile::populations;

TEST_F(IslandMapFile, GridFitsTheZoologistsPosterWindow)
{
    ASSERT_NE(Root(), nullptr);
    // Width and Height hand these attributes straight to atoi, which must not get a null pointer,
    // so the test stops here if one is missing.
    ASSERT_TRUE(Root()->Attribute("width") && Root()->Attribute("height"));
    // The poster dots cells x 16..368, y 49..210.
    EXPECT_GE(Width(), 369);
    // Cells count from 0, so reaching row 210 takes 211 rows, just as column 368 takes 369
    // columns.
    EXPECT_GE(Height(), 211);
}

TEST_F(IslandMapFile, OneCsvLayerOfPlainTileNumbersFillsEveryCell)
{
    int layers = 0;
    for (const TiXmlElement* layer = Root()->FirstChildElement("layer"); layer;
         layer = layer->NextSiblingElement("layer"))
        ++layers;
    // Has to stop the test on failure, because the next line uses the layer without checking that
    // there is one.
    ASSERT_EQ(layers, 1);
    const TiXmlElement* data = Root()->FirstChildElement("layer")->FirstChildElement();
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->Value(), "data");  // no properties before the data
    ASSERT_NE(data->Attribute("encoding"), nullptr);
    EXPECT_STREQ(data->Attribute("encoding"), "csv");
    const char* text = data->GetText();
    ASSERT_NE(text, nullptr);
    // the XML reader may turn line breaks into spaces; numbers may lead with them
    for (const char* c = text; *c; ++c)
        ASSERT_TRUE((*c >= '0' && *c <= '9') || *c == ',' || *c == '\n' || *c == '\r' || *c == ' ')
            << "unexpected character " << int(*c);
    std::stringstream in(text);
    std::string number;
    std::vector<int> tiles;
    // Splitting at commas alone works across rows because atoi skips leading white space. Every
    // row but the last must therefore end in a comma, or two numbers fall into one field and the
    // count below comes out short.
    while (std::getline(in, number, ','))
        tiles.push_back(std::atoi(number.c_str()));
    ASSERT_EQ(int(tiles.size()), Width() * Height());
    std::set<int> used;
    for (int t : tiles) {
        // An empty field, as between two commas in a row, reads as 0 and is caught here.
        ASSERT_GE(t, 1);
        ASSERT_LE(t, 70);  // also: no flip bits
        used.insert(t);
    }
    // coast, meadow, forest, rock, fences and the vial world's ground all appear
    for (int t : {9, 5, 25, 17, 29, 30, 65, 26})
        EXPECT_TRUE(used.count(t)) << "tile " << t << " is never used";
}

TEST_F(IslandMapFile, TilesetPointsAtTheTerrainSheetForTheMapEditor)
{
    const TiXmlElement* tileset = Root()->FirstChildElement("tileset");
    ASSERT_NE(tileset, nullptr);
    // Counting from 1 makes number 1 in the layer the sheet's first tile, which is entry 0 in the
    // loop below.
    EXPECT_STREQ(tileset->Attribute("firstgid"), "1");
    EXPECT_STREQ(tileset->Attribute("tilewidth"), "32");
    EXPECT_STREQ(tileset->Attribute("columns"), "10");
    const TiXmlElement* image = tileset->FirstChildElement("image");
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(image->Attribute("source"), "terrain.png");
    EXPECT_STREQ(image->Attribute("width"), "320");

    // The editor cuts the sheet into a 10-column grid of 32 x 32 tiles: the game's
    // tile sprites (the first 70 atlas entries) must sit exactly on that grid.
    TiXmlDocument atlas;
    ASSERT_TRUE(atlas.LoadFile(DataFile("terrain.xml").c_str()));
    int entry = 0;
    for (const TiXmlElement* e = atlas.RootElement()->FirstChildElement(); e && entry < 70; e = e->NextSiblingElement()) {
        int x = 0, y = 0, w = 0, h = 0, frames = 1;
        e->QueryIntAttribute("x", &x);
        e->QueryIntAttribute("y", &y);
        e->QueryIntAttribute("w", &w);
        e->QueryIntAttribute("h", &h);
        e->QueryIntAttribute("c", &frames);
        ASSERT_FALSE(e->Attribute("dx") || e->Attribute("dy")) << "tile " << entry;
        // One element can stand for several frames lying side by side, each w further right. The
        // entry number runs on across elements, so entry 23 must lie at x = 3 * 32 = 96, y = 2 *
        // 32 = 64.
        for (int k = 0; k < frames && entry < 70; ++k, ++entry) {
            EXPECT_EQ(x + k * w, entry % 10 * 32) << "tile " << entry;
            EXPECT_EQ(y, entry / 10 * 32) << "tile " << entry;
            EXPECT_EQ(w, 32);
            EXPECT_EQ(h, 32);
        }
    }
    // Catches an atlas with too few entries, which the loop would otherwise pass without a
    // complaint.
    EXPECT_EQ(entry, 70);
}

// Checks each object by itself and sorts it by gid into place, truck, vial site, marker or herd,
// then checks the tallies for the whole island.
TEST_F(IslandMapFile, ObjectsLieInsideTheGridWithKnownGidsTypesAndProperties)
{
    std::vector<MapObjectRecord> objects = Objects();
    std::map<int, int> places;
    int trucks = 0, vialSites = 0, herds = 0, creatures = 0, buried = 0, lying = 0;
    for (const MapObjectRecord& o : objects) {
        SCOPED_TRACE(o.name);
        EXPECT_FALSE(o.type.empty());
        EXPECT_GE(o.cellX, 1);
        EXPECT_GE(o.cellY, 1);
        // Together with the lower bound of 1 this keeps the outermost ring of cells free of
        // objects: at a width of 369, columns 1 to 367 are allowed.
        EXPECT_LE(o.cellX, Width() - 2);
        EXPECT_LE(o.cellY, Height() - 2);
        for (const auto& [name, value] : o.props) {
            EXPECT_TRUE(name == "count" || name == "radius" || name == "herd" || name == "buried" || name == "item")
                << name;
            // The herd property is the one whose value need not be a number.
            if (name != "herd") {
                EXPECT_TRUE(IsNumber(value.c_str())) << name << " = " << value;
            }
            if (name == "buried" || name == "item") {
                EXPECT_GE(std::atoi(value.c_str()), 0);
                EXPECT_LE(std::atoi(value.c_str()), 49);
            }
        }
        // Counting a key in a map gives 0 or 1, so this tallies objects that carry the property,
        // not the item numbers in it.
        buried += o.props.count("buried");
        lying += o.props.count("item");
        // These 48 gids stand for place kinds 0 to 47 in order, so gid 133 is kind 36.
        if (o.gid >= 97 && o.gid <= 144) {
            EXPECT_TRUE(PlaceKindExists(o.gid - 97)) << "gid " << o.gid;
            ++places[o.gid - 97];
        } else if (o.gid == 145) {
            ++trucks;
        } else if (o.gid == 153) {
            ++vialSites;
        } else if (o.gid == 154) {
            EXPECT_FALSE(o.props.empty()) << "a marker carries an item";
        } else {
            // Whatever is left must be a herd, with a gid above the truck's. An object without a
            // gid, or with one below 97, ends the test here.
            ASSERT_GT(o.gid, 145) << "gid " << o.gid << " places nothing";
            ++herds;
            EXPECT_TRUE(populations.count(o.type)) << "population \"" << o.type << "\" is not in pop.xml";
            // Must stop the test on failure, since at() below throws when the key is missing.
            ASSERT_TRUE(o.props.count("count") && o.props.count("radius"));
            creatures += std::atoi(o.props.at("count").c_str());
            int r = std::atoi(o.props.at("radius").c_str());
            // The whole square around the herd's centre has to keep off the outer ring, not just
            // the centre: at column 10 a radius of 9 still fits, 10 does not.
            EXPECT_GE(o.cellX - r, 1);
            EXPECT_GE(o.cellY - r, 1);
            EXPECT_LE(o.cellX + r, Width() - 2);
            EXPECT_LE(o.cellY + r, Height() - 2);
        }
    }
    EXPECT_EQ(trucks, 1);
    EXPECT_EQ(vialSites, 1);
    // The map holds only kinds that were met, so this finds doubled places but cannot notice an
    // absent one. The list below does that.
    for (const auto& [kind, n] : places)
        EXPECT_EQ(n, 1) << "place kind " << kind;
    // A kind that exists but is not listed here, such as 8, may be left off the island.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 25, 26, 27, 28, 29, 31, 36, 37})
        EXPECT_EQ(places.count(kind), 1u) << "place kind " << kind << " has no building";
    EXPECT_GE(herds, 20);
    EXPECT_GE(creatures, 300);
    EXPECT_GE(buried, 10);
    EXPECT_GE(lying, 10);
}
}
