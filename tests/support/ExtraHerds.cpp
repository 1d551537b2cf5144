/*
 * Reads a map file and spawns each of its herds again in a world that already holds them once.
 */
#include "tests/support/ExtraHerds.h"

#include "world/MapFile.h"
#include "world/World.h"

#include <fstream>
#include <sstream>

bool SpawnExtraMapHerds(World& world, const std::string& mapPath, int times, std::string* error)
{
    std::ifstream in(mapPath, std::ios::binary);
    if (!in) {
        *error = "cannot read " + mapPath;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    MapFile map;
    // The parser writes the reason to error; nothing has been spawned at this point.
    if (!ParseMapFile(source.c_str(), int(source.size()), &map, error))
        return false;
    for (const MapElement& element : map.elements)
        for (const MapFileObject& object : element.objects) {
            if (!IsHerdGid(object.gid))
                continue;
            std::string herd;
            for (const auto& property : object.properties)
                if (property.first == "herd")
                    herd = property.second;
            // One set is there already, so a herd of 6 with times 3 gets 12 more, and times 1 adds
            // none.
            world.SpawnHerd(object.cellX, object.cellY, object.type, HerdCount(object) * (times - 1),
                            HerdRadius(object), herd);
        }
    return true;
}
