// A new game started after playing another in the same run of the program (the
// pause menu's way) is the game a fresh run would start: nothing of the game
// before outlives it. Both new games start from the same seed, so their saves
// must be the same bytes, section by section.
#include "creatures/RecordBook.h"
#include "engine/ByteStream.h"
#include "engine/Random.h"
#include "scenes/Location.h"
#include "world/SaveGame.h"
#include "world/SaveRecords.h"
#include "world/Stable.h"
#include "world/Trailer.h"
#include "world/World.h"

#include "../scenes/RunningGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint64_t kSeed = 20261216;
constexpr int kTicksPerYear = 7200;

struct SaveSection {
    std::string name;
    Bytes bytes;
};

Bytes Written(const std::function<void()>& write)
{
    ByteStream::Reset(-1);
    write();
    return Bytes(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
}

// The whole save cut into its sections: each part is written on its own to
// learn its size, and the cut is made in the whole file.
std::vector<SaveSection> SaveSections(const World* w)
{
    const Bytes whole = Written([w] { WriteGameTo(w); });
    std::vector<SaveSection> tail;
    tail.push_back({"the island's location record", Written([w] { WriteLocation(w); })});
    for (int slot = 0; slot < kLocationSlotCount; ++slot) {
        Location* place = w->locations[slot];
        tail.push_back({"place " + std::to_string(slot), Written([place] {
                            ByteStream::WriteBool(place != nullptr);
                            if (place) {
                                WriteLocation(place);
                                place->Save();
                            }
                        })});
    }
    tail.push_back({"the trailer", Written([] {
                        WriteLocation(Trailer::instance);
                        Trailer::instance->Save();
                    })});
    size_t tailBytes = 0;
    for (const SaveSection& s : tail)
        tailBytes += s.bytes.size();

    std::vector<SaveSection> sections;
    size_t at = 0;
    auto cut = [&](const std::string& name, size_t size) {
        size = std::min(size, whole.size() - at);
        sections.push_back({name, Bytes(whole.begin() + std::ptrdiff_t(at), whole.begin() + std::ptrdiff_t(at + size))});
        at += size;
    };
    cut("the version", 4);
    cut("the record book", Written(RecordBook::Save).size());
    cut("the scalars", kWorldScalarBytes);
    cut("the tools and standings", kToolBytes + kStandingBytes);
    cut("the census", 4 + kCensusRecordBytes * w->ecoHistory.size());
    cut("the grid and buried items", whole.size() - at - std::min(tailBytes, whole.size() - at));
    for (const SaveSection& s : tail)
        cut(s.name, s.bytes.size());
    return sections;
}

// The sections that differ, with their sizes and first differing byte.
std::string Differences(const std::vector<SaveSection>& a, const std::vector<SaveSection>& b)
{
    std::string out;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].bytes == b[i].bytes)
            continue;
        auto [first, ignored] = std::mismatch(a[i].bytes.begin(), a[i].bytes.end(), b[i].bytes.begin(), b[i].bytes.end());
        out += a[i].name + ": " + std::to_string(a[i].bytes.size()) + " then " + std::to_string(b[i].bytes.size()) +
               " bytes, first difference at " + std::to_string(first - a[i].bytes.begin()) + "\n";
    }
    return out;
}

size_t TotalBytes(const std::vector<SaveSection>& sections)
{
    size_t total = 0;
    for (const SaveSection& s : sections)
        total += s.bytes.size();
    return total;
}

class NewGameAfterGame : public RunningGame {
protected:
    std::vector<SaveSection> NewGameSave()
    {
        SetRandomSeed(kSeed);
        game.StartWorld(-1);
        return SaveSections(World::instance);
    }
};

} // namespace

// An island year is enough: the book grows with every new game's breeders, and
// the tutorial flags with the player's first steps; the years only add more.
TEST_F(NewGameAfterGame, SavesWhatANewGameOfAFreshRunSaves)
{
    const std::vector<SaveSection> fresh = NewGameSave();
    for (int i = 0; i < kTicksPerYear; ++i)
        World::instance->Tick(false);
    // The first game's tutorial steps: a price seen at a breeder's, a night at
    // home, a horse fed there.
    StableFlags.priceSeen = StableFlags.sleptOnce = StableFlags.hintsOff = true;
    StableFlags.barnHintPending = StableFlags.trackHintPending = false;
    FedAtHome = true;
    ASSERT_GT(World::instance->tickCount, kTicksPerYear - 1);

    const std::vector<SaveSection> again = NewGameSave();
    ASSERT_EQ(fresh.size(), again.size());
    EXPECT_EQ(Differences(fresh, again), "");
    EXPECT_EQ(TotalBytes(again), TotalBytes(fresh));
    EXPECT_FALSE(FedAtHome);
}
