// Builds the island map and writes it as <program folder>/data/fetlox.tmx. Run by
// the build; the island is the same every time. The build fails, naming the
// rule, when the island breaks a layout rule the game relies on.
#include <tinyxml.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "tools/map/IslandMap.h"

namespace {
void CollectPopulations(const TiXmlElement* parent, std::set<std::string>& names)
{
    for (const TiXmlElement* pop = parent->FirstChildElement("pop"); pop; pop = pop->NextSiblingElement("pop")) {
        if (const char* name = pop->Attribute("name"))
            names.insert(name);
        CollectPopulations(pop, names);
    }
}

// Width and height of a PNG from its header; the tileset falls back to the 70 tiles.
void PngSize(const std::string& path, int& w, int& h)
{
    w = 320;
    h = 224;
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return;
    auto be32 = [&](int at) { return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]); };
    if (header[1] == 'P' && header[2] == 'N' && header[3] == 'G') {
        w = be32(16);
        h = be32(20);
    }
}
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_map <program folder>\n");
        return 2;
    }
    const std::string data = std::string(argv[1]) + "/data";
    TiXmlDocument pops;
    if (!pops.LoadFile((data + "/pop.xml").c_str()) || !pops.RootElement()) {
        std::fprintf(stderr, "make_map: cannot read %s/pop.xml\n", data.c_str());
        return 1;
    }
    std::set<std::string> populations;
    CollectPopulations(pops.RootElement(), populations);

    IslandMap map = BuildIsland();
    std::vector<std::string> problems = CheckIsland(map, populations);
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::fprintf(stderr, "make_map: %s\n", p.c_str());
        return 1;
    }
    int imageW, imageH;
    PngSize(data + "/terrain.png", imageW, imageH);
    std::ofstream out(data + "/fetlox.tmx", std::ios::binary);
    out << IslandTmx(map, imageW, imageH);
    if (!out) {
        std::fprintf(stderr, "make_map: cannot write %s/fetlox.tmx\n", data.c_str());
        return 1;
    }
    return 0;
}
