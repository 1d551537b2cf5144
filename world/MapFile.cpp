/*
 * Turns the text of a map into a MapFile and turns down one that breaks its rules. ParseMapFile
 * reads the grid size first, because the object and tile-count checks measure against it, then
 * walks the root's children in order, handing layers to ReadLayer and object groups to
 * ReadObjectGroup. The checks on herds and fence posts need the whole map, so they run once
 * everything is collected. Failures go through Fail, which fills the message, and the first one
 * ends the reading; the MapFile may then be partly filled.
 */
#include "world/MapFile.h"

#include "engine/StringUtil.h"
#include "engine/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const int8_t kTileKinds[kMapTileCount] = {
    0, 0, 0, 0, 1, 3, 11, 12, 6, 20,          // 0..9
    0, 0, 0, 7, 7, 5, 15, 15, 15, 15,         // 10..19
    0, 0, 0, 0, 9, 10, 13, 14, 19, 19,        // 20..29
    0, 0, 17, 7, 7, 7, 7, 7, 7, 7,            // 30..39
    7, 7, 7, 7, 7, 7, 7, 7, 16, 8,            // 40..49
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8,             // 50..59
    8, 8, 8, 8, 4, 4, 18, 0, 0, 2,            // 60..69
};

constexpr int kFencePostKind = 19;
// Tiled keeps its flip flags in the top bits of a tile number.
constexpr long kFirstFlipBit = 0x10000000L;
// Far beyond the largest grid, and far from overflowing an int.
constexpr int64_t kMaxMapCoordinate = int64_t(kMaxMapSide) * 32 * 1024;

int IntAttribute(const TiXmlElement* element, const char* name)
{
    // A missing attribute and one that is not a number both read 0, so a map without a width fails
    // the smallest-grid test in ParseMapFile.
    int value = 0;
    if (element->QueryIntAttribute(name, &value) != TIXML_SUCCESS)
        return 0;
    return value;
}

std::string Where(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// The file's own text as a message repeats it: non-printing bytes escaped as
// \xNN, so nothing in the file can steer the log or the screen; long text cut.
std::string Printable(const std::string& text)
{
    constexpr size_t kMaxQuoted = 40;
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
        // Unsigned, because a plain char may be negative for bytes from 0x80 up, and the shift
        // below must give an index from 0 to 15.
        auto b = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so a literal \x0A in the file cannot be mistaken for
        // an escaped line break.
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += char(b);
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    if (text.size() > kMaxQuoted)
        out += "...";
    return out;
}

bool Fail(std::string* error, const std::string& message)
{
    *error = message;
    return false;
}

bool IsSeparator(char c)
{
    return c == ',' || c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

// The layer text: decimal numbers separated by commas and line breaks (which
// the XML reader may have turned into spaces).
bool ReadLayerNumbers(const char* text, std::vector<int>* out, std::string* error)
{
    // Text of separators alone yields no numbers and succeeds; a minus sign is refused like any
    // other stray character.
    const char* p = text;
    while (IsSeparator(*p))
        p++;
    while (*p) {
        if (*p < '0' || *p > '9')
            return Fail(error, "the terrain layer holds '" + Printable(std::string(1, *p)) + "', not a tile number");
        long n = 0;
        while (*p >= '0' && *p <= '9') {
            if (n < 0x7FFFFFFFL)
                n = n * 10 + (*p - '0');
            p++;
        }
        // Tested before the range below: a flipped tile's number is above kMapTileCount too and
        // would otherwise get the less telling message.
        if (n >= kFirstFlipBit)
            return Fail(error, "tile " + std::to_string(out->size()) + " has flip bits; the map must not flip tiles");
        if (n > kMapTileCount)
            return Fail(error, "tile number " + std::to_string(n) + " is above " + std::to_string(kMapTileCount));
        out->push_back(int(n));
        while (IsSeparator(*p))
            p++;
    }
    return true;
}

// A layer without data or text counts as empty, not as an error, but a first child other than data
// is refused.
bool ReadLayer(const TiXmlElement* layer, MapElement* out, std::string* error)
{
    out->isLayer = true;
    const TiXmlElement* data = layer->FirstChildElement();
    if (!data)
        return true;
    if (std::strcmp(data->Value(), "data") != 0)
        return Fail(error, "a layer has <" + Printable(data->Value()) + "> before its data");
    const char* encoding = data->Attribute("encoding");
    if (encoding && std::strcmp(encoding, "csv") != 0)
        return Fail(error, "the terrain layer is in " + Printable(encoding) + ", not csv");
    const char* text = data->GetText();
    if (!text)
        return true;
    return ReadLayerNumbers(text, &out->tileNumbers, error);
}

bool ReadObject(const TiXmlElement* element, int offsetX, int offsetY, const MapFile& map, MapFileObject* out,
                std::string* error)
{
    // Summed in 64 bits, since attribute and offset together can exceed an int; the bound tested
    // next lets the casts below keep the value.
    int64_t x = int64_t(IntAttribute(element, "x")) + offsetX;
    int64_t y = int64_t(IntAttribute(element, "y")) + offsetY;
    if (x < -kMaxMapCoordinate || x > kMaxMapCoordinate || y < -kMaxMapCoordinate || y > kMaxMapCoordinate)
        return Fail(error, "an object at " + Where(IntAttribute(element, "x"), IntAttribute(element, "y")) +
                               " with its group's offset " + Where(offsetX, offsetY) + " lies beyond any grid");
    out->x = int(x);
    out->y = int(y);
    out->gid = IntAttribute(element, "gid");
    const char* type = element->Attribute("type");
    out->type = type ? type : "";
    out->cellX = out->x / 32;
    // y is the tile's bottom edge, so the cell lies one row up: x 64 and y 96 give cell (2, 2), as
    // 96 / 32 - 1 = 2.
    out->cellY = out->y / 32 - 1;
    if (const TiXmlElement* properties = element->FirstChildElement()) {
        for (const TiXmlElement* p = properties->FirstChildElement(); p; p = p->NextSiblingElement()) {
            const char* name = p->Attribute("name");
            const char* value = p->Attribute("value");
            out->properties.emplace_back(name ? name : "", value ? value : "");
        }
    }
    // Only objects that place something or carry items must lie on the grid; others may be
    // anywhere within the coordinate bound.
    bool placesSomething = out->gid >= kGidFirstPlace && out->gid != kGidIgnored;
    bool hasItems = false;
    for (const auto& [name, value] : out->properties)
        hasItems = hasItems || name == "buried" || name == "item";
    // x itself is tested because the division truncates toward zero: x = -5 gives column 0 and
    // would look inside.
    if ((placesSomething || hasItems) &&
        (out->x < 0 || out->y < 32 || out->cellX >= map.width || out->cellY >= map.height))
        return Fail(error, "an object at " + Where(out->x, out->y) + " lies outside the " +
                               std::to_string(map.width) + " x " + std::to_string(map.height) + " grid");
    if (IsHerdGid(out->gid) && out->type.empty())
        return Fail(error, "the herd at " + Where(out->x, out->y) + " has no type");
    return true;
}

bool ReadObjectGroup(const TiXmlElement* group, const MapFile& map, MapElement* out, std::string* error)
{
    int offsetX = IntAttribute(group, "offsetx");
    int offsetY = IntAttribute(group, "offsety");
    for (const TiXmlElement* o = group->FirstChildElement(); o; o = o->NextSiblingElement()) {
        MapFileObject object;
        if (!ReadObject(o, offsetX, offsetY, map, &object, error))
            return false;
        out->objects.push_back(std::move(object));
    }
    return true;
}

// Each herd scatters no wider than the largest grid, and all herds together
// fit on the grid, one creature to a cell.
bool CheckHerds(const MapFile& map, std::string* error)
{
    int64_t cells = int64_t(map.width) * map.height;
    int64_t total = 0;
    for (const MapElement& e : map.elements) {
        for (const MapFileObject& o : e.objects) {
            if (!IsHerdGid(o.gid))
                continue;
            int radius = HerdRadius(o);
            if (radius > kMaxMapSide)
                return Fail(error, "the herd at " + Where(o.x, o.y) + " has radius " + std::to_string(radius) +
                                       ", more than " + std::to_string(kMaxMapSide));
            // A negative count adds nothing, so it cannot make room for another herd. On a 3 x 3
            // grid one herd of the default 10 already exceeds the 9 cells.
            total += std::max(HerdCount(o), 0);
            if (total > cells)
                return Fail(error, "the herds up to the one at " + Where(o.x, o.y) + " hold " +
                                       std::to_string(total) + " creatures, more than the grid's " +
                                       std::to_string(cells) + " cells");
        }
    }
    return true;
}

// A fence post copies its terrain from the cell above or to the left; that cell
// must be inside the grid.
bool CheckFencePosts(const MapFile& map, std::string* error)
{
    // The layers' numbers are laid end to end by one running index k, which stays in bounds
    // because ParseMapFile has already capped their total at the cell count. Cells without a
    // number keep kind 0.
    std::vector<int> kinds(size_t(map.width) * size_t(map.height), 0);
    size_t k = 0;
    for (const MapElement& e : map.elements)
        for (int n : e.tileNumbers)
            kinds[k++] = TerrainKindOfTile(n > 0 ? n - 1 : 0);
    auto isPost = [&](int x, int y) { return kinds[size_t(x) + size_t(y) * size_t(map.width)] == kFencePostKind; };
    // The last row and column are left out, as each cell looks at its right and lower neighbours.
    for (int y = 0; y < map.height - 1; y++) {
        for (int x = 0; x < map.width - 1; x++) {
            if (!isPost(x, y))
                continue;
            // A post to the right points to the cell above, a post below to the cell on the left,
            // and both together to the diagonal one. Posts at (1, 0) and (2, 0) give sy = -1 for
            // the first, which is refused.
            int sx = x, sy = y;
            if (isPost(x + 1, y))
                sy -= 1;
            if (isPost(x, y + 1))
                sx -= 1;
            if (sx < 0 || sy < 0)
                return Fail(error, "the fence at cell " + Where(x, y) + " runs along the edge of the grid");
        }
    }
    return true;
}

} // namespace

int TerrainKindOfTile(int tileIndex)
{
    // An index outside the table gives kind 0 instead of reading past its end.
    return tileIndex >= 0 && tileIndex < kMapTileCount ? kTileKinds[tileIndex] : 0;
}

bool IsHerdGid(int gid)
{
    return (gid >= 146 && gid <= 152) || gid >= 155;
}

int PropertyInt(const std::string& value)
{
    // strtol sets errno on overflow but does not clear it, so a stale ERANGE would turn a good
    // number into 0.
    errno = 0;
    char* end = nullptr;
    long n = std::strtol(value.c_str(), &end, 10);
    // Digits followed by other text still count, so 12abc gives 12. ERANGE matters where long has
    // 32 bits: strtol then returns the largest long, which the comparison with 0x7FFFFFFF lets
    // through.
    if (end == value.c_str() || errno == ERANGE || n > 0x7FFFFFFFL || n < -0x7FFFFFFFL)
        return 0;
    return int(n);
}

bool ParseMapFile(const char* text, int size, MapFile* out, std::string* error,
                  bool (*knownPopulation)(const std::string& population))
{
    // TinyXML reads up to a terminating zero that a file does not carry.
    std::string copy(text, size_t(size > 0 ? size : 0));
    TiXmlDocument document;
    std::string why;
    bool parsed = ParseXml(document, copy.c_str(), &why);
    const TiXmlElement* root = document.RootElement();
    if (!parsed || !root)
        return Fail(error, "it is not a readable map (" + (parsed ? std::string(document.ErrorDesc()) : why) + ")");
    *out = MapFile();
    out->width = IntAttribute(root, "width");
    out->height = IntAttribute(root, "height");
    if (out->width < kMinMapSide || out->height < kMinMapSide)
        return Fail(error, "the grid is " + std::to_string(out->width) + " x " + std::to_string(out->height) +
                               ", smaller than 3 x 3");
    if (out->width > kMaxMapSide || out->height > kMaxMapSide)
        return Fail(error, "the grid is " + std::to_string(out->width) + " x " + std::to_string(out->height) +
                               ", larger than " + std::to_string(kMaxMapSide) + " on a side");
    size_t cellCount = size_t(out->width) * size_t(out->height);
    // Counted over all layers together, since CheckFencePosts lays them into one grid.
    size_t numbers = 0;
    for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        MapElement element;
        if (std::strcmp(e->Value(), "layer") == 0) {
            if (!ReadLayer(e, &element, error))
                return false;
            numbers += element.tileNumbers.size();
            if (numbers > cellCount)
                return Fail(error, "the terrain holds more tile numbers than the grid's " +
                                       std::to_string(cellCount) + " cells");
        } else if (std::strcmp(e->Value(), "objectgroup") == 0) {
            if (!ReadObjectGroup(e, *out, &element, error))
                return false;
        } else {
            continue;
        }
        out->elements.push_back(std::move(element));
    }
    // Evaluation stops at the first failing check, so its message is the one kept; without
    // knownPopulation the populations are not looked at.
    return CheckHerds(*out, error) && CheckFencePosts(*out, error) &&
           (!knownPopulation || CheckHerdPopulations(*out, knownPopulation, error));
}

namespace {
// A property that is present but not a number gives 0, not the fallback: a count of "many" reads
// 0, a missing count 10. Among duplicates the last one wins.
int PropertyOr(const MapFileObject& object, const char* name, int fallback)
{
    int value = fallback;
    for (const auto& [key, text] : object.properties)
        if (key == name)
            value = PropertyInt(text);
    return value;
}
} // namespace

// The result can be zero or negative, as the file's number is passed on; CheckHerds counts such a
// herd as empty.
int HerdCount(const MapFileObject& herd)
{
    return PropertyOr(herd, "count", kDefaultHerdCount);
}

int HerdRadius(const MapFileObject& herd)
{
    return PropertyOr(herd, "radius", kDefaultHerdRadius);
}

// The function known must not be null here, as it is called without a test; ParseMapFile looks at
// the pointer before coming here.
bool CheckHerdPopulations(const MapFile& map, bool (*known)(const std::string& population), std::string* error)
{
    for (const MapElement& e : map.elements)
        for (const MapFileObject& o : e.objects)
            if (IsHerdGid(o.gid) && !known(o.type))
                return Fail(error, "the herd at " + Where(o.x, o.y) + " is of population '" + Printable(o.type) +
                                       "', which pop.xml does not hold");
    return true;
}
