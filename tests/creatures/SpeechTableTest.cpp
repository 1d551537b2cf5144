/*
 * Checks the speech table and PickSpeechLine: the links and sizes of the profiles, which lines an
 * event can give, and how much randomness a pick uses. The random generator is state shared by the
 * whole program, so the tests that count, collect or compare draws seed it first. A changed seed
 * or an added draw between seeding and checking changes what these tests see.
 */
#include "creatures/SpeechTable.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Counts rows up to the kSpeechEnd row, which is not counted itself. A profile lacking that row
// would send the loop past its entries.
int EntryCount(int profile)
{
    int n = 0;
    while (SpeechTable[profile].entries[n].event != kSpeechEnd)
        ++n;
    return n;
}

// Every line the profile can give for the event, found by drawing many times.
std::set<std::string> LinesSeen(int profile, int event)
{
    std::set<std::string> seen;
    // The fixed seed gives the same set on each run. With three equally likely lines, 200 draws
    // miss a given one with a chance of (2/3)^200.
    SetRandomSeed(12345);
    for (int i = 0; i < 200; ++i)
        seen.insert(PickSpeechLine(profile, event));
    return seen;
}

TEST(SpeechTable, ProfilesHaveTheirParentsAndEntryCounts)
{
    // Both arrays are indexed by profile, and -1 means no parent. Profile 10, for example, asks 5,
    // which asks 0.
    const int parents[kVoiceProfileCount] = {-1, 0, 0, 0, 1, 0, 0, 2, 1, 0, 5, 0};
    const int counts[kVoiceProfileCount] = {39, 36, 24, 34, 24, 33, 36, 28, 38, 27, 2, 1};
    for (int p = 0; p < kVoiceProfileCount; ++p) {
        EXPECT_EQ(SpeechTable[p].id, p);
        EXPECT_EQ(SpeechTable[p].parent, parents[p]) << "profile " << p;
        EXPECT_EQ(EntryCount(p), counts[p]) << "profile " << p;
    }
}

TEST(SpeechTable, DefaultProfileAnswersEveryEvent)
{
    // Event numbers run from 0 up to kSpeechEnd, so the end mark also serves as their count.
    for (int e = 0; e < kSpeechEnd; ++e)
        EXPECT_FALSE(PickSpeechLine(kVoiceDefault, e).empty()) << "event " << e;
}

TEST(SpeechTable, PicksOwnLinesOrFallsBackToParents)
{
    using S = std::set<std::string>;
    struct Case {
        const char* what;
        int profile, event;
        S lines;
    };
    // The sets must match exactly, so an extra line fails as surely as a missing one. An empty
    // line counts as an answer: it stops the search, while an absent event passes it to the
    // parent.
    const Case cases[] = {
        {"car's own line", kVoiceCar, kSpeechLikeThis, S{"Cars go vroom!"}},
        {"car falls back to default", kVoiceCar, kSpeechHello, S{"Hi"}},
        {"posh asks grumpy, then default", kVoicePosh, kSpeechWrestler, S{"I'm a wrestler now"}},
        {"grumpy is silent without falling back", kVoiceGrumpy, kSpeechHello, S{""}},
        {"posh's own line where grumpy has none", kVoicePosh, kSpeechRisky, S{"Don't even think of putting me in there"}},
        {"posh asks grumpy for mating", kVoicePosh, kSpeechMate, S{"What's your pedigree?"}},
        {"bro asks cheerful", kVoiceBro, kSpeechStylish, S{"Stylish!"}},
        {"bro through cheerful to default", kVoiceBro, kSpeechLassoed, S{"I've been lassoed!"}},
        {"cured's own two lines", kVoiceCured, kSpeechIdle, S{"I'm so glad!", "Thanks for curing my flu!"}},
        {"cured falls back to child", kVoiceCured, kSpeechHello, S{"Hello!"}},
        {"default's two refusals", kVoiceDefault, kSpeechRefuse, S{"This is undignifed", "Uh no thanks"}},
        {"cheerful's three bad-race lines", kVoiceCheerful, kSpeechNotGood,
         S{"Everything's upside-down!", "This is how I run!", "I'm in a pickle!"}},
        {"leprechaun founds stables", kVoiceLeprechaun, kSpeechNewStable, S{"Pot o' gold!"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinesSeen(c.profile, c.event), c.lines) << c.what;
}

TEST(SpeechTable, AlternativesComeWithEqualChance)
{
    SetRandomSeed(777);
    int first = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i)
        first += PickSpeechLine(kVoiceDefault, kSpeechRefuse) == "This is undignifed";
    // 2000 hits are expected and 200 either way allowed. The standard deviation is about 32, so a
    // fair pick stays well inside.
    EXPECT_NEAR(first, draws / 2, draws / 20);
}

TEST(SpeechTable, DrawsOnceInTheAnsweringProfileOnly)
{
    SetRandomSeed(99);
    NextRandom();
    // The state after exactly one draw is the yardstick for both picks below.
    uint64_t afterOneDraw = GetRandomState();

    SetRandomSeed(99);
    PickSpeechLine(kVoicePosh, kSpeechWrestler); // two fallbacks, one draw
    EXPECT_EQ(GetRandomState(), afterOneDraw);

    SetRandomSeed(99);
    PickSpeechLine(kVoiceGrumpy, kSpeechHello); // the empty line is still a pick
    EXPECT_EQ(GetRandomState(), afterOneDraw);
}

TEST(SpeechTable, OutOfRangeAsksGiveNothingWithoutDrawing)
{
    SetRandomSeed(5);
    for (int profile : {-1, kVoiceProfileCount, 1000}) {
        EXPECT_EQ(PickSpeechLine(profile, kSpeechHello), "") << profile;
    }
    // The end mark's own event number must not match the closing row.
    EXPECT_EQ(PickSpeechLine(kVoiceCheerful, kSpeechEnd), "");
    EXPECT_EQ(PickSpeechLine(kVoiceCheerful, -3), "");
    // Seeding with 5 leaves the state at 5, so a single draw in the calls above would show here.
    EXPECT_EQ(GetRandomState(), 5u);
}

} // namespace
