#pragma once
// The census of a headless ecosystem run, by species: each creature counts as
// the species of its map herd, or, for a foal of two herds, as the species whose
// founders' allele frequencies fit its genome best. Shared by the developer run
// and the long ecosystem test.
#include "creatures/Genome.h"
#include "creatures/Horse.h"
#include "world/MapFile.h"
#include "world/WildAI.h"
#include "world/World.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace eco_census {
inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Species by herd name, learnt from the map's herds at the start; a foal of two
// herds carries none and counts as mixed.
inline std::map<std::string, std::string> speciesOfHerd;

// Allele counts of each species' founders, for creatures without a herd.
inline std::map<std::string, std::vector<int>> founderAlleles;

inline std::string NearestSpecies(const Horse* h)
{
    std::string best = "mixed";
    double bestScore = -1;
    for (const auto& entry : founderAlleles) {
        const std::vector<int>& n = entry.second;
        int founders = n[kGenomeBytes * 4];
        // Log-likelihood of the two copies under the founders' allele frequencies.
        double score = 0, total = 2.0 * founders + 2.0;
        for (int locus = 0; locus < kLocusCount; locus++)
            score += std::log((n[locus * 4 + (h->genome.alleles[locus] & 3)] + 0.5) / total) +
                     std::log((n[locus * 4 + (h->genome.alleles[kLocusCount + locus] & 3)] + 0.5) / total);
        if (best == "mixed" || score > bestScore) {
            bestScore = score;
            best = entry.first;
        }
    }
    return best;
}

inline std::string SpeciesOf(const Horse* h)
{
    auto found = speciesOfHerd.find(h->herd);
    return found == speciesOfHerd.end() ? NearestSpecies(h) : found->second;
}

inline void LearnFounders(World& world)
{
    for (MapActor* object : world.items) {
        if (object->kind != kEntityCreature || !static_cast<WildAI*>(object)->creature)
            continue;
        const Horse* h = static_cast<WildAI*>(object)->creature;
        std::vector<int>& n = founderAlleles[SpeciesOf(h)];
        n.resize(kGenomeBytes * 4 + 1);
        for (int locus = 0; locus < kLocusCount; locus++) {
            n[locus * 4 + (h->genome.alleles[locus] & 3)] += 1;
            n[locus * 4 + (h->genome.alleles[kLocusCount + locus] & 3)] += 1;
        }
        n[kGenomeBytes * 4] += 1;
    }
}

inline void LearnHerds(const std::string& path)
{
    std::string text = ReadWholeFile(path);
    MapFile map;
    std::string error;
    if (!ParseMapFile(text.c_str(), int(text.size()), &map, &error)) {
        std::fprintf(stderr, "eco_run: %s\n", error.c_str());
        std::exit(2);
    }
    for (const MapElement& element : map.elements)
        for (const MapFileObject& object : element.objects) {
            if (!IsHerdGid(object.gid))
                continue;
            for (const auto& property : object.properties)
                if (property.first == "herd")
                    speciesOfHerd[property.second] = object.type;
        }
}

inline std::map<std::string, int> CountSpecies(World& world)
{
    std::map<std::string, int> counts;
    for (MapActor* object : world.items) {
        if (object->kind != kEntityCreature || object->dead)
            continue;
        Horse* h = static_cast<WildAI*>(object)->creature;
        if (h && h->state != kHorseDead)
            counts[SpeciesOf(h)] += 1;
    }
    return counts;
}

inline int Total(const std::map<std::string, int>& counts)
{
    int n = 0;
    for (const auto& entry : counts)
        n += entry.second;
    return n;
}

inline int FoundedStables(World& world)
{
    int n = 0;
    for (int slot = kFirstFoundedSlot; slot <= kLastStable; slot++)
        if (world.locations[slot])
            n += 1;
    return n;
}
} // namespace eco_census
