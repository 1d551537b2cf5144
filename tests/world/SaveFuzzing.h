// Damaged save files for the loader: good files cut short, with flipped bits,
// overwritten bytes, spliced numbers and pure noise. Shared by the short run in
// the unit tests and the long sanitizer run (tools/dev/save_fuzz.cpp).
#pragma once

#include "HandMadeSave.h"

#include "creatures/Horse.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"
#include "world/SaveRecords.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace SaveFuzzing {

using Bytes = std::vector<uint8_t>;

// Good files of several shapes and versions: creatures (an animal, a chromosome
// model), items with and without genomes, a dead wild-creature object, places.
inline std::vector<Bytes> Seeds()
{
    std::vector<Bytes> seeds;
    for (int version : {kCurrentSaveVersion, 10, 8, 7}) {
        HandMadeSave save;
        save.version = version;
        save.records = 3;
        save.placeSlots = {0, 13, 26};
        save.worldNpcIndex = 1;
        save.worldCreatures = [] {
            ByteStream::WriteUInt32(2);
            Horse animal;
            animal.InitFromPopulation("pony", 2, -1);
            animal.recordIndex = 1;
            animal.wornItems[kSlotHat] = kItemTopHat;
            WriteHorse(&animal);
            Horse model;
            model.InitFromPopulation("helix", 0, 4);
            WriteHorse(&model);
        };
        save.worldObjectCount = 3;
        save.worldObjects = [version] {
            Item vial(kItemVial, 10.0f, 20.0f);
            vial.MakeGenome();
            Item hay(0, 5.0f, 5.0f);
            for (Item* item : {&vial, &hay}) {
                ByteStream::WriteInt(kEntityItem);
                if (version > kLastSaveVersionWithSprites) {
                    item->Save();
                    continue;
                }
                // Older files keep two sprite numbers in the common part.
                ByteStream::WriteInt(0);
                ByteStream::WriteBool(false);
                HandMadeSave::WriteCommonPart(version);
            }
            ByteStream::WriteInt(0);  // a dead wild creature: no creature record
            HandMadeSave::WriteCommonPart(version, 2 | 16);
            for (int i = 0; i < 3; ++i)
                ByteStream::WriteInt(0);
            ByteStream::WriteBool(false);
        };
        if (version > kLastSaveVersionWithOldLetters)  // old files hold letters in the old form
            seeds.push_back(save.Bytes());
        else {
            save.worldCreatures = nullptr;
            save.worldNpcIndex = -1;
            seeds.push_back(save.Bytes());
        }
    }
    return seeds;
}

struct Stats {
    int inputs = 0;
    int accepted = 0;
};

inline int32_t Interesting(std::mt19937& rng)
{
    static const int32_t values[] = {0, 1, -1, 2, 3, 4, 20, 21, 47, 48, 255, 256, 32767, 65535,
                                     0x7FFFFFFF, int32_t(0x80000000), int32_t(0xFFFFFFFE), 1000000};
    return values[rng() % (sizeof values / sizeof values[0])];
}

inline Bytes Mutate(const Bytes& seed, std::mt19937& rng)
{
    Bytes b = seed;
    switch (rng() % 7) {
    case 0:  // cut short
        b.resize(b.empty() ? 0 : rng() % b.size());
        break;
    case 1: {  // flipped bits
        int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips && !b.empty(); ++i)
            b[rng() % b.size()] ^= uint8_t(1u << (rng() % 8));
        break;
    }
    case 2: {  // overwritten bytes
        int n = 1 + int(rng() % 16);
        for (int i = 0; i < n && !b.empty(); ++i)
            b[rng() % b.size()] = uint8_t(rng());
        break;
    }
    case 3:  // a spliced number, often a count or an index
        if (b.size() >= 4) {
            size_t at = rng() % (b.size() - 3);
            int32_t v = Interesting(rng);
            for (int i = 0; i < 4; ++i)
                b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
        }
        break;
    case 4: {  // a run removed or repeated
        if (b.size() < 2)
            break;
        size_t at = rng() % b.size();
        size_t n = 1 + rng() % std::min<size_t>(64, b.size() - at);
        if (rng() % 2)
            b.erase(b.begin() + long(at), b.begin() + long(at + n));
        else
            b.insert(b.begin() + long(at), seed.begin() + long(at), seed.begin() + long(at + n));
        break;
    }
    case 5: {  // noise after a good start
        size_t keep = b.empty() ? 0 : rng() % b.size();
        b.resize(keep);
        size_t n = rng() % 512;
        for (size_t i = 0; i < n; ++i)
            b.push_back(uint8_t(rng()));
        break;
    }
    default: {  // pure noise, sometimes with the right version
        b.assign(rng() % 2048, 0);
        for (uint8_t& x : b)
            x = uint8_t(rng());
        if (b.size() >= 4 && rng() % 2)
            b[0] = uint8_t(kCurrentSaveVersion), b[1] = b[2] = b[3] = 0;
        break;
    }
    }
    return b;
}

// Feeds count damaged inputs to check, then load whatever the check accepts.
inline Stats Run(const std::vector<Bytes>& seeds, int count, uint32_t seed,
                 const std::function<void(const Bytes&)>& loadAccepted)
{
    std::mt19937 rng(seed);
    Stats stats;
    for (int i = 0; i < count; ++i) {
        const Bytes& from = seeds[rng() % seeds.size()];
        Bytes input = Mutate(from, rng);
        stats.inputs += 1;
        if (!CheckSaveFile(input.data(), int(input.size())).empty())
            continue;
        stats.accepted += 1;
        if (loadAccepted)
            loadAccepted(input);
    }
    return stats;
}

} // namespace SaveFuzzing
