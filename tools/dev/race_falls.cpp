// Developer count of the runners that fall at the race track and stay down,
// headless: a game on the game's island running betting races through the
// track's own SetupRace and Update (entrants, gate, start delays, race traits,
// track kinds, lanes, jockeys and obstacles as the game has them; the tutorial
// is over, so the first race is the fourth), the island ticking beside the
// track whenever the track lets it, as the game steps it, and the stables'
// nights run by the track's own set-up between races. The player bets after 5
// to 20 seconds at the booth, on a random lane; a race nobody can end any more
// (every runner still out is stuck) is skipped as a player would tear the
// ticket. One game runs all the races unless a number of races per game is
// given, after which a new game begins.
//
//   race_falls <program folder> [races] [seed] [races per game] [population Locus=allele:code,...]
//
// A runner is down when the track's stall watch holds it for 300 frames while
// its torso lies past a quarter turn; each is printed with the race, track
// kind, lane, population, its race traits, the traits acting and the speed
// factor when it went over, the second of the race it went over in and its
// age. Runners stuck on their feet are counted apart. RACE_FALLS_TRACE=1
// prints how each race ended. At the end, for each block of 50 races: the
// races with a runner down and stuck (and those runners), the runners stuck on
// their feet (and their races), and the longest race from "Race!" to the
// sweep, with its runners; then the totals. RACE_FALLS_GENOMES=<file>
// appends every runner's race, origin, whether it went down or stuck on its
// feet, then its reduced allele pairs in locus order ("ab" each), to find the
// loci the long game's runners fall by. Overrides after a population's name
// replace a locus's weights in it before the first game, to try a retune
// without writing pop.xml.
#include "creatures/GeneTable.h"
#include "creatures/Horse.h"
#include "creatures/NameList.h"
#include "creatures/Phenotype.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "game/GamePlaces.h"
#include "races/RaceStallWatch.h"
#include "races/RaceTrack.h"
#include "tools/dev/race_trial.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGiveUpFrames = 420;    // every runner still out stuck this long: the race is skipped
constexpr int kLongestRace = 15 * 60 * 60; // a crawler holds a race that long at most before it is cut
constexpr int kBettingFrames = 300;  // a player bets within 5 to 20 seconds
constexpr float kOverTurn = 1.5707964f; // past a quarter turn: over
constexpr float kBackUp = 1.0471976f;   // under this again: back on its feet
constexpr int kBlockRaces = 50;

struct TraitName {
    uint32_t bit;
    const char* name;
};
const TraitName kTraitNames[] = {
    {kTraitFastStarter, "fast-starter"}, {kTraitSlowStarter, "slow-starter"}, {kTraitLateStarter, "late-starter"},
    {kTraitFalseStart, "false-start"},   {kTraitCloser, "closer"},            {kTraitCatchUp, "catch-up"},
    {kTraitEasesInLead, "eases-in-lead"}, {kTraitQuitter, "quitter"},         {kTraitLazy, "lazy"},
    {kTraitErratic, "erratic"},          {kTraitTurnsAround, "turns-around"}, {kTraitKickerA, "kicker-a"},
    {kTraitKickerB, "kicker-b"},         {kTraitLimp, "limp"},                {kTraitSleeper, "sleeper"},
};

std::string TraitList(uint32_t traits)
{
    std::string out;
    for (const TraitName& t : kTraitNames)
        if (traits & t.bit)
            out += (out.empty() ? "" : ",") + std::string(t.name);
    return out.empty() ? "-" : out;
}

// "Locus=allele:code,allele:code" replaces that locus's weights in a population.
bool ApplyOverride(Population& p, const std::string& arg)
{
    const size_t eq = arg.find('=');
    const int locus = eq == std::string::npos ? -1 : GeneIndex(arg.substr(0, eq));
    if (locus < 0)
        return false;
    int weights[kAlleleCount] = {};
    std::stringstream list(arg.substr(eq + 1));
    std::string item;
    while (std::getline(list, item, ',')) {
        int allele = 0, code = 0;
        if (std::sscanf(item.c_str(), "%d:%d", &allele, &code) != 2 || allele < 0 || allele >= kAlleleCount)
            return false;
        weights[allele] = code;
    }
    std::copy(weights, weights + kAlleleCount, p.weights[locus]);
    return true;
}

// What one runner of the race under way has done so far.
struct Watch {
    int overSince = -1;      // race frame it went over, -1 on its feet
    uint32_t overActive = 0; // the traits acting when it went over
    float overSpeed = 1;     // its speed factor then
    bool counted = false;    // already judged stuck
    bool down = false;       // judged stuck lying over
};

// What a run of races saw: a block of them, or all.
struct Block {
    int races = 0, racesWithDown = 0, racesWithStuck = 0, down = 0, stuckUp = 0;
    int longestFrames = 0; // "Race!" to the sweep
    std::string longest;   // that race and its runners
    int year = 0;          // the island's year after its last race
};

struct Tally {
    int races = 0, racesWithDown = 0, racesWithStuck = 0, runners = 0, down = 0, stuckUp = 0, finished = 0;
    std::vector<Block> blocks; // races 1-50, 51-100, ...
    std::map<std::string, int> runnersOf, downOf;
    std::map<int, int> downAtSecond;
    std::map<uint32_t, int> runnersWith, downWith; // by race trait
    std::map<int, int> runnersAged, downAged;
    int cut = 0;             // races still running at kLongestRace
    int longestFrames = 0;   // "Race!" to the sweep
    std::string longest;     // that race and its runners
};

// Where a runner comes from: its herd's population, or the stable that lent it.
std::string Origin(const Horse* c)
{
    if (!c->populationName.empty())
        return c->populationName;
    const HorseRecord* r = RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
    return r ? "stable " + std::to_string(r->ownerStable) : "unknown";
}

float TorsoTurn(const Horse* c)
{
    return c->HasPhysics() ? std::fabs(std::remainder(c->limbs[0].body->GetAngle(), 2 * float(M_PI))) : 0.0f;
}

// Follows the runners for one frame of the race.
void WatchRunners(RaceTrack& track, std::vector<Watch>& watch, int raceNo, Tally& tally, bool& down, bool& stuck)
{
    const int frame = track.stateFrames;
    for (int i = 0; i < track.entrantCount; ++i) {
        const Horse* c = track.creatures[size_t(i)];
        const RaceEntry& e = track.entries[size_t(i)];
        Watch& w = watch[size_t(i)];
        if (e.finishPlace >= 0 || !c->HasPhysics())
            continue;
        const float turn = TorsoTurn(c);
        if (w.overSince < 0 && turn > kOverTurn) {
            w.overSince = frame;
            w.overActive = uint32_t(e.activeTraits);
            w.overSpeed = c->speedFactor;
        } else if (w.overSince >= 0 && turn < kBackUp) {
            w.overSince = -1;
        }
        if (w.counted || e.stallFrames < kTrackStuckFrames)
            continue;
        w.counted = true;
        if (w.overSince < 0) {
            tally.stuckUp += 1;
            stuck = true;
            std::printf("  race %3d (R %d, class %d, track %d) lane %d %-12s stuck on its feet at %2d s  traits %s\n",
                        raceNo, RaceStats.racesRun, track.raceClass, track.trackKind, i + 1,
                        Origin(c).c_str(), (frame - e.stallFrames) / 60, TraitList(c->traits).c_str());
            continue;
        }
        down = true;
        w.down = true;
        tally.down += 1;
        tally.downOf[Origin(c)] += 1;
        tally.downAtSecond[w.overSince / 60] += 1;
        tally.downAged[c->age] += 1;
        for (const TraitName& t : kTraitNames)
            if (c->traits & t.bit)
                tally.downWith[t.bit] += 1;
        std::printf("  race %3d (R %d, class %d, track %d) lane %d %-12s DOWN at %2d s  speed %.2f  acting %s  "
                    "traits %s  age %d\n",
                    raceNo, RaceStats.racesRun, track.raceClass, track.trackKind, i + 1, Origin(c).c_str(),
                    w.overSince / 60, w.overSpeed, TraitList(w.overActive).c_str(), TraitList(c->traits).c_str(),
                    c->age);
    }
}

// Whether every runner still out has stood still long enough that nothing
// will end the race.
bool NobodyRunning(const RaceTrack& track)
{
    for (int i = 0; i < track.entrantCount; ++i) {
        const RaceEntry& e = track.entries[size_t(i)];
        if (e.finishPlace < 0 && e.stallFrames < kGiveUpFrames)
            return false;
    }
    return true;
}

// One frame at the track as the game steps it: the island first, when the
// track lets it run.
void StepTrack(World& world, RaceTrack& track)
{
    if (track.RunsWorld())
        world.Tick(false);
    track.Update();
}

// Adds a race's counts to its block of races.
void CountInBlock(Tally& tally, int raceNo, int down, int stuckUp, int frames, const std::string& described,
                  int year)
{
    const size_t index = size_t((raceNo - 1) / kBlockRaces);
    if (tally.blocks.size() <= index)
        tally.blocks.resize(index + 1);
    Block& block = tally.blocks[index];
    block.races += 1;
    block.down += down;
    block.racesWithDown += down > 0;
    block.stuckUp += stuckUp;
    block.racesWithStuck += stuckUp > 0;
    if (frames > block.longestFrames) {
        block.longestFrames = frames;
        block.longest = described;
    }
    block.year = year;
}

void DumpGenomes(const std::vector<Genome>& genomes, const std::vector<std::string>& origins,
                 const std::vector<Watch>& watch, int raceNo)
{
    static const char* path = std::getenv("RACE_FALLS_GENOMES");
    static FILE* out = path ? std::fopen(path, "a") : nullptr;
    if (!out)
        return;
    for (size_t i = 0; i < genomes.size(); ++i) {
        const Watch& w = watch[i];
        std::fprintf(out, "%d\t%s\t%d\t%d\t", raceNo, origins[i].c_str(), w.down ? 1 : 0,
                     w.counted && !w.down ? 1 : 0);
        PrintAllelePairs(out, genomes[i]);
        std::fprintf(out, "\n");
    }
    std::fflush(out);
}

// One betting race from the booth to the next race's booth.
void RunRace(World& world, RaceTrack& track, int raceNo, Tally& tally)
{
    if (world.money < 20)
        world.money = 200;
    if (track.entrantCount == 0) {
        track.SetupRace();
        if (track.entrantCount == 0)
            return;
    }
    // A player reads the runners and the odds a while; the runners stand at the gate meanwhile.
    const int betting = kBettingFrames + RandomInt(kBettingFrames * 3);
    for (int f = 0; f < betting && track.state == kTrackBetting; ++f)
        StepTrack(world, track);
    track.PickEntrant(RandomInt(track.entrantCount));
    track.PressRace();
    // What each runner is and carries, kept for the dump after the race.
    std::vector<Genome> genomes;
    std::vector<std::string> origins;
    std::string runners;
    for (int i = 0; i < track.entrantCount; ++i) {
        genomes.push_back(track.creatures[size_t(i)]->genome);
        origins.push_back(Origin(track.creatures[size_t(i)]));
        runners += (i ? ", " : "") + origins.back();
    }
    char heading[96];
    std::snprintf(heading, sizeof heading, "race %d (class %d, track %d): ", raceNo, track.raceClass, track.trackKind);
    const std::string described = heading + runners;
    tally.races += 1;
    tally.runners += track.entrantCount;
    for (int i = 0; i < track.entrantCount; ++i) {
        const Horse* c = track.creatures[size_t(i)];
        tally.runnersOf[Origin(c)] += 1;
        tally.runnersAged[c->age] += 1;
        for (const TraitName& t : kTraitNames)
            if (c->traits & t.bit)
                tally.runnersWith[t.bit] += 1;
    }
    const int downBefore = tally.down, stuckBefore = tally.stuckUp;
    std::vector<Watch> watch(size_t(track.entrantCount));
    bool down = false, stuck = false, raced = false, skipped = false;
    int finishers = 0, raceFrames = 0, untilSweep = 0;
    for (int guard = 0; guard < kLongestRace + 3000; ++guard) {
        StepTrack(world, track);
        if (untilSweep == 0 && (track.state == kTrackSweepNext || track.state == kTrackSweepOut))
            untilSweep = guard + 1;
        if (track.state == kTrackRace) {
            raced = true;
            raceFrames = track.stateFrames;
            WatchRunners(track, watch, raceNo, tally, down, stuck);
            if (NobodyRunning(track) || track.stateFrames > kLongestRace) {
                if (std::getenv("RACE_FALLS_TRACE"))
                    for (int i = 0; i < track.entrantCount; ++i)
                        std::printf("    lane %d at %.1f, stalled %d, turn %.0f\n", i + 1,
                                    track.entries[size_t(i)].progressX, track.entries[size_t(i)].stallFrames,
                                    TorsoTurn(track.creatures[size_t(i)]) * 57.3f);
                skipped = true;
                tally.cut += track.stateFrames > kLongestRace;
                track.SkipRace();
            }
        } else if (raced && (track.state == kTrackBetting || track.state == kTrackOwnEntry)) {
            break;
        }
        if (raced)
            finishers = std::max(finishers, track.finishers);
    }
    tally.finished += finishers;
    DumpGenomes(genomes, origins, watch, raceNo);
    if (untilSweep > tally.longestFrames) {
        tally.longestFrames = untilSweep;
        tally.longest = described;
    }
    if (std::getenv("RACE_FALLS_TRACE"))
        std::printf("race %d: %d runners, %d finished in %.1f s, %s\n", raceNo, int(watch.size()), finishers,
                    float(raceFrames) / 60.0f, skipped ? "skipped" : "ended");
    tally.racesWithDown += down;
    tally.racesWithStuck += stuck;
    CountInBlock(tally, raceNo, tally.down - downBefore, tally.stuckUp - stuckBefore, untilSweep, described, world.year);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: race_falls <program folder> [races] [seed] [races per game] "
                             "[population Locus=allele:code,...]\n");
        return 2;
    }
    const int races = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const int perGame = argc > 4 ? std::max(1, std::atoi(argv[4])) : races;
    SetProgramFolders(std::string(argv[1]) + "/");
    LoadGeneNames();
    LoadGeneTable();
    LoadPopulations();
    NameList::Load();
    Population* overridden = nullptr;
    for (int i = 5; i < argc; ++i) {
        const auto found = PopulationIndex.find(argv[i]);
        if (found != PopulationIndex.end()) {
            overridden = &Populations[size_t(found->second)];
        } else if (!overridden || !ApplyOverride(*overridden, argv[i])) {
            std::fprintf(stderr, "bad population or override %s\n", argv[i]);
            return 2;
        }
    }
    UseGamePlaces();
    Settings::map = "fetlox.tmx";
    Settings::loc = "";
    Settings::autosave = false;
    Settings::tut = false;
    Game game;
    Game::instance = &game;
    SetSceneHost(&game);

    Tally tally;
    for (int island = 0; tally.races < races; ++island) {
        SetRandomSeed(seed + uint64_t(island) * 7919u);
        World* world = new World(-1);
        RaceTrack* track = TheRaceTrack();
        if (!track || !track->Enter()) {
            std::fprintf(stderr, "the island has no race track\n");
            return 1;
        }
        for (int r = 0; r < perGame && tally.races < races; ++r)
            RunRace(*world, *track, tally.races + 1, tally);
        track->ClearRace();
        delete world;
        std::fflush(stdout);
    }

    for (size_t b = 0; b < tally.blocks.size(); ++b) {
        const Block& block = tally.blocks[b];
        const int first = int(b) * kBlockRaces + 1;
        std::printf("races %3d-%3d (to year %d): down and stuck %2d runners in %2d races; stuck on their feet %2d in "
                    "%2d races; longest %.1f s, %s\n",
                    first, first + block.races - 1, block.year, block.down, block.racesWithDown, block.stuckUp,
                    block.racesWithStuck, float(block.longestFrames) / 60.0f, block.longest.c_str());
    }
    std::printf("races %d, runners %d, finished %d; down and stuck %d runners in %d races (%.1f%%); "
                "stuck on their feet %d in %d races\n",
                tally.races, tally.runners, tally.finished, tally.down, tally.racesWithDown,
                100.0 * tally.racesWithDown / std::max(1, tally.races), tally.stuckUp, tally.racesWithStuck);
    std::printf("by population (down / ran):");
    for (const auto& [name, n] : tally.runnersOf)
        std::printf("  %s %d/%d", name.c_str(), tally.downOf.count(name) ? tally.downOf.at(name) : 0, n);
    std::printf("\nby trait (down / ran):");
    for (const TraitName& t : kTraitNames)
        if (tally.runnersWith.count(t.bit))
            std::printf("  %s %d/%d", t.name, tally.downWith.count(t.bit) ? tally.downWith.at(t.bit) : 0,
                        tally.runnersWith.at(t.bit));
    std::printf("\nby age (down / ran):");
    for (const auto& [age, n] : tally.runnersAged)
        std::printf("  %d: %d/%d", age, tally.downAged.count(age) ? tally.downAged.at(age) : 0, n);
    std::printf("\nby second over:");
    for (const auto& [second, n] : tally.downAtSecond)
        std::printf("  %d s: %d", second, n);
    std::printf("\nlongest race from \"Race!\" to the sweep: %.1f s, %s; %d races cut at %d s\n",
                float(tally.longestFrames) / 60.0f, tally.longest.c_str(), tally.cut, kLongestRace / 60);
    return 0;
}
