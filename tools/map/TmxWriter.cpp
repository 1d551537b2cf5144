// Tiled TMX in the older 1.8 format, whose objects carry `type` (the game reads it
// for herds). The terrain tileset points at terrain.png so the map opens and
// renders in the Tiled editor; the game's reader ignores it.
#include <sstream>

#include "tools/map/IslandMap.h"

namespace {
std::string Escaped(const std::string& text)
{
    // Working character by character into a new string means the & of an entity just written is
    // not escaped again. Apostrophes can stay as they are because the attributes here are written
    // in double quotes.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

void WriteProperties(std::ostringstream& out, const MapObject& o)
{
    std::vector<std::pair<std::string, std::string>> props;
    // A negative number means the field is unset, while 0 is a real value and gets written. For
    // the herd, an empty string means unset.
    if (o.count >= 0)
        props.emplace_back("count", std::to_string(o.count));
    if (o.radius >= 0)
        props.emplace_back("radius", std::to_string(o.radius));
    if (!o.herd.empty())
        props.emplace_back("herd", o.herd);
    if (o.buried >= 0)
        props.emplace_back("buried", std::to_string(o.buried));
    if (o.item >= 0)
        props.emplace_back("item", std::to_string(o.item));
    // Writing nothing at all, not even an empty block, is what lets WriteGroup close the object
    // tag at once.
    if (props.empty())
        return;
    out << "   <properties>\n";
    for (const auto& [name, value] : props)
        out << "    <property name=\"" << name << "\" value=\"" << Escaped(value) << "\"/>\n";
    out << "   </properties>\n";
}

// Writes the objects that pass the member test, in map order. nextObject is a reference so that
// numbering runs on from group to group and no id repeats. An object in cell (2, 3) gets x = 64
// and y = 128, the lower edge of its cell.
void WriteGroup(std::ostringstream& out, const IslandMap& map, int id, const std::string& name,
                bool (*member)(const MapObject&), int& nextObject)
{
    out << " <objectgroup id=\"" << id << "\" name=\"" << name << "\">\n";
    for (const MapObject& o : map.objects) {
        if (!member(o))
            continue;
        // A tile object stands on its bottom edge.
        out << "  <object id=\"" << nextObject++ << "\" name=\"" << Escaped(o.name) << "\" type=\""
            << Escaped(o.type) << "\" gid=\"" << o.gid << "\" x=\"" << o.cellX * 32 << "\" y=\""
            << (o.cellY + 1) * 32 << "\" width=\"32\" height=\"32\"";
        // The properties go into a stream of their own first, because the object tag can only be
        // ended once it is known whether there are any.
        std::ostringstream props;
        WriteProperties(props, o);
        if (props.str().empty()) {
            out << "/>\n";
        } else {
            out << ">\n" << props.str() << "  </object>\n";
        }
    }
    out << " </objectgroup>\n";
}

bool IsPlace(const MapObject& o)
{
    return o.gid >= gid::kFirstPlace && o.gid < gid::kTruck;
}

bool IsHerd(const MapObject& o)
{
    // Both ranges leave out their end values, so kTruck, kVialSite and kMarker themselves are not
    // herds and fall to IsOther.
    return (o.gid > gid::kTruck && o.gid < gid::kVialSite) || o.gid > gid::kMarker;
}

bool IsOther(const MapObject& o)
{
    // Being the remainder, this group catches any gid the other two refuse, so no object is
    // dropped. The place and herd ranges must not overlap, or an object would be written twice.
    return !IsPlace(o) && !IsHerd(o);
}
}

// Builds the whole document in memory: header, two tilesets, the terrain layer, then three object
// groups. The image sizes are only copied into the terrain tileset, so they must match the real
// picture.
std::string IslandTmx(const IslandMap& map, int terrainImageW, int terrainImageH)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The next free ids are written before the content and must agree with it: layers and groups
    // use 1 to 4, and objects count up from 1 to the number of objects.
    out << "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << map.width
        << "\" height=\"" << map.height << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"5\""
        << " nextobjectid=\"" << map.objects.size() + 1 << "\">\n";
    out << " <tileset firstgid=\"1\" name=\"terrain\" tilewidth=\"32\" tileheight=\"32\" tilecount=\""
        << tile::kCount << "\" columns=\"10\">\n";
    out << "  <image source=\"terrain.png\" width=\"" << terrainImageW << "\" height=\"" << terrainImageH
        << "\"/>\n";
    out << " </tileset>\n";
    // The objects' pictures for the editor (drawn by make_art; the game reads gids only).
    out << " <tileset firstgid=\"" << gid::kFirstPlace << "\" name=\"objects\" tilewidth=\"32\" tileheight=\"32\""
        << " tilecount=\"64\" columns=\"16\">\n";
    // The picture size, column count and tile count belong together: 512 / 32 = 16 columns and 128
    // / 32 = 4 rows make 64 tiles.
    out << "  <image source=\"mapobjects.png\" width=\"512\" height=\"128\"/>\n";
    out << " </tileset>\n";
    out << " <layer id=\"1\" name=\"terrain\" width=\"" << map.width << "\" height=\"" << map.height << "\">\n";
    out << "  <data encoding=\"csv\">\n";
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            // Tile numbers go out unchanged as gids. That works because the terrain tileset starts
            // at gid 1, so the map's numbers have to count from 1 as well.
            out << map.Tile(x, y);
            // Every cell but the very last is followed by a comma, also at the end of a row, since
            // the line breaks do not separate values.
            if (x + 1 < map.width || y + 1 < map.height)
                out << ',';
        }
        out << '\n';
    }
    out << "</data>\n";
    out << " </layer>\n";
    int nextObject = 1;
    WriteGroup(out, map, 2, "places", IsPlace, nextObject);
    WriteGroup(out, map, 3, "herds", IsHerd, nextObject);
    WriteGroup(out, map, 4, "truck, vial world and items", IsOther, nextObject);
    out << "</map>\n";
    return out.str();
}
