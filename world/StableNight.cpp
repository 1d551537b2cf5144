// A breeder's stable between visits: one night retires, brings a newcomer and
// ages; the stables also supply racers and the stud.
#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/GlyphMap.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "scenes/ItemKind.h"
#include "world/Stable.h"
#include "world/StableRules.h"
#include "world/World.h"

#include <cstdio>

namespace {
// Returns null for a null horse or an invalid record index. WinsOf and ChampionOf turn that into
// no wins and no title, so callers need not check.
const HorseRecord* RecordOf(const Horse* c)
{
    return c && RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
}
int WinsOf(const Horse* c)
{
    const HorseRecord* r = RecordOf(c);
    return r ? r->wins : 0;
}
bool ChampionOf(const Horse* c)
{
    const HorseRecord* r = RecordOf(c);
    return r && r->champion;
}

// The format may use at most three %s fields, filled in order. Text beyond 511 characters is cut
// off.
std::string Format(const char* format, const std::string& a, const std::string& b, const std::string& c)
{
    char line[512];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str());
    return line;
}
} // namespace

// The order matters: a horse retires first, then a newcomer may arrive, and ageing comes last and
// includes the newcomer. The player's home is left alone.
void Stable::SimulateNight(bool announce)
{
    if (IsHome())
        return;
    // Counted before the check for an empty stable, so nights with nobody in it still bring
    // abandonment closer.
    nightsSimulated++;
    if (creatures.empty())
        return;
    if (World::instance)
        lastNightYear = World::instance->year;
    // Taken before the retirement and used for the newcomer too, so a freed place is only seen the
    // next night. With six horses and one retiring, n stays 6 and nobody arrives tonight.
    const int n = int(creatures.size());
    RetireOne(n, announce);

    Horse* newcomer = nullptr;
    const int racesRun = StableServices.racesRun ? StableServices.racesRun() : 0;
    // Bob's one-time companion, given once sixty races have been run. It replaces that night's
    // usual choice between breeding and capture, and bestPalGiven stops it from happening again.
    if (stableIndex == kStableBob && racesRun >= 60 && !bestPalGiven && npc) {
        newcomer = new Horse;
        newcomer->InitFromPopulation("dachshund", 0, -1);
        newcomer->recordIndex = RecordBook::Add(false, stableIndex, stableIndex, -1, -1);
        char name[128];
        std::snprintf(name, sizeof name, "%s's best pal", CreatureName(npc));
        RecordBook::SetName(newcomer->recordIndex, name);
        bestPalGiven = true;
    } else if (NightHasNewcomer(n)) {
        // A copy of the herd, so a stud from elsewhere can be ranked with it without joining this
        // stable.
        std::vector<Horse*> candidates(creatures.begin(), creatures.end());
        Horse* stud = nullptr;
        if (stableIndex != kStableStuds && StableServices.studFor)
            stud = StableServices.studFor(stableIndex);
        if (stud)
            candidates.push_back(stud);
        std::vector<int> scores, order;
        int fit = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            Horse* c = candidates[i];
            CandidateFacts facts;
            facts.fit = c->IsFit(false, false);
            facts.isOwner = c == npc;
            facts.champion = ChampionOf(c);
            facts.wins = WinsOf(c);
            facts.yearsLeft = c->lifespan - c->age;
            facts.raceBails = c->raceBails;
            scores.push_back(CandidateScore(facts, stableIndex, c == stud));
            order.push_back(int(i));
            fit += facts.fit ? 1 : 0;
        }
        SortIndicesByScore(order, scores);
        // A missing first or second candidate counts as -1, the same as an unfit one.
        const int top = order.size() > 0 ? scores[size_t(order[0])] : -1;
        const int second = order.size() > 1 ? scores[size_t(order[1])] : -1;
        bool breed = !NightCaptures(stableIndex, fit, top, second, Row().captureChance);
        if (!breed) {
            // With no wild horse to be had, the stable falls back on breeding if two candidates
            // are fit; otherwise the night brings nobody.
            newcomer = StableServices.takeWildHorse ? StableServices.takeWildHorse(locationId) : nullptr;
            if (newcomer) {
                // The new record starts without a stable, and WelcomeNewcomer sets the owner. A
                // horse that has a record but no name is flagged as unnamed instead.
                if (!RecordBook::Valid(newcomer->recordIndex))
                    newcomer->recordIndex = RecordBook::Add(true, 0, -1, -1, -1);
                else if (RecordBook::Get(newcomer->recordIndex)->name.empty())
                    RecordBook::Get(newcomer->recordIndex)->unnamed = true;
                if (announce && StableServices.news)
                    StableServices.news(Format("%s%s captured %s from the wild", ColorCode(stableIndex), title,
                                               CreatureName(newcomer)));
            } else if (fit >= 2) {
                breed = true;
            }
        }
        // The first two in order are fit here. Breeding is chosen only with at least two fit
        // candidates, and unfit ones score -1, below even the owner's 0.
        if (breed && order.size() >= 2)
            newcomer = BreedNewcomer(candidates[size_t(order[0])], candidates[size_t(order[1])], announce);
    }
    if (newcomer)
        WelcomeNewcomer(newcomer);
    AgeForNight();
}

// Retires at most one horse a night, the first in herd order that qualifies, and never the owner.
// Returns its old index, or -1 if all stay.
int Stable::RetireOne(int n, bool announce)
{
    // Mabel gives up sooner: one bail or three winless races, where others allow two and four.
    const int bailLimit = stableIndex == kStableMabel ? 1 : 2;
    const int raceLimit = stableIndex == kStableMabel ? 3 : 4;
    for (size_t i = 0; i < creatures.size(); ++i) {
        Horse* c = creatures[i];
        if (c == npc)
            continue;
        const HorseRecord* r = RecordOf(c);
        const bool tooOld = c->age >= c->lifespan;
        // Bails only count against a horse when the stable was full, at six or more, at the start
        // of the night.
        const bool bailed = n >= 6 && c->raceBails >= bailLimit;
        const bool noWins = r && r->races >= raceLimit && r->wins == 0;
        if (!tooOld && !bailed && !noWins)
            continue;
        if (announce && StableServices.news)
            StableServices.news(Format("%s%s retired %s", ColorCode(stableIndex), title, CreatureName(c)));
        // RemoveCreature keeps the scene's indices right but deletes what it removes:
        // it gets a stand-in to delete, and the retired horse stays ours.
        if (c == speaker)
            speaker = nullptr;
        c->DestroyPhysics();
        creatures[i] = new Horse;
        RemoveCreature(int(i));
        const int year = World::instance ? World::instance->year : 0;
        // From year 4 on, one retired horse in four goes free, if it has at least two years left.
        // With a lifespan of 10, age 8 qualifies and age 9 does not. The rest are deleted.
        if (c->age < c->lifespan - 1 && year >= 4 && RandomInt(4) == 0 && StableServices.release) {
            StableServices.release(c, stableIndex);
        } else {
            delete c;
        }
        return int(i);
    }
    return -1;
}

// Both parents and the foal are marked tired, so AgeForNight makes those in this herd a year older
// the same night. A borrowed stud is not in this herd and is not aged here. The foal belongs to
// the caller until WelcomeNewcomer adds it.
Horse* Stable::BreedNewcomer(Horse* top, Horse* second, bool announce)
{
    Horse* foal = new Horse;
    foal->InitFromParents(top, second);
    foal->recordIndex = RecordBook::Add(true, stableIndex, stableIndex, top->recordIndex, second->recordIndex);
    top->MakeTired();
    second->MakeTired();
    foal->tired = true;
    if (announce && StableServices.news) {
        const HorseRecord* ra = RecordOf(top);
        const HorseRecord* rb = RecordOf(second);
        char line[512];
        // Each parent's name takes the colour of its own stable, so a borrowed stud stands out.
        std::snprintf(line, sizeof line, "%s%s foaled %s from %s%s and %s%s", ColorCode(stableIndex), title.c_str(),
                      CreatureName(foal), ColorCode(ra ? ra->ownerStable & 15 : 0), CreatureName(top),
                      ColorCode(rb ? rb->ownerStable & 15 : 0), CreatureDisplayName(second));
        StableServices.news(line);
    }
    return foal;
}

// Expects a valid record index, which each path in SimulateNight sets before calling.
void Stable::WelcomeNewcomer(Horse* newcomer)
{
    RecordBook::SetOwner(newcomer->recordIndex, stableIndex);
    const int item = Row().favouriteItem;
    // One newcomer in twenty, or one in eight in the demo, wears the stable's favourite item.
    // Something already worn in that slot is kept.
    if (item >= 0 && RandomInt(Settings::demo ? 8 : 20) == 0) {
        const int slot = ItemKindWearSlot(item);
        if (slot >= 0 && slot < kWearSlotCount && newcomer->wornItems[slot] < 0)
            newcomer->Wear(item);
    }
    newcomer->playerOwned = false;
    creatures.push_back(newcomer);
    PlaceCreature(newcomer, kSpotYard);
}

// Only tired horses and those of age 0 grow older; a rested horse of 3 stays 3. Champions have a
// one in three chance of being tired anyway.
void Stable::AgeForNight()
{
    for (Horse* c : creatures) {
        // Reset each night, so PickRacer sees only whether the horse aged during the latest one.
        c->agedOvernight = 0;
        if (ChampionOf(c) && RandomInt(3) == 0)
            c->tired = true;
        if (c->tired || c->age == 0) {
            c->agedOvernight = 1;
            c->age++;
            c->tired = false;
            c->SetState(kHorseNormal);
        }
        c->hungry = false;
    }
}

// Returns null when nobody suits the class. Class 10 is the exception: it skips the fitness and
// record checks and takes anyone from a herd that is not empty.
Horse* Stable::PickRacer(int raceClass)
{
    if (creatures.empty())
        return nullptr;
    if (raceClass == 10) {
        // Skips index 0, where FoundStable puts the owner. With four horses the pick falls on 1 to
        // 3.
        if (npc && creatures.size() >= 2)
            return creatures[size_t(1 + RandomInt(int(creatures.size()) - 1))];
        return creatures[size_t(RandomInt(int(creatures.size())))];
    }
    auto eligibleBase = [&](Horse* c) {
        return c->IsFit(false, false) && c != npc && c->raceNumber == 0 && !ChampionOf(c);
    };
    if (raceClass == 6) {
        Horse* best = nullptr;
        int bestScore = 0;
        for (Horse* c : creatures) {
            if (!eligibleBase(c) || (WinsOf(c) < 1 && Settings::test != "Champ"))
                continue;
            // Wins decide first. Between equal wins, ageing overnight costs 10, more than the
            // random 0 to 4 can make up, so a rested horse goes ahead.
            const int score = RandomInt(5) + 1000 * WinsOf(c) - 10 * c->agedOvernight;
            if (score > bestScore) {
                best = c;
                bestScore = score;
            }
        }
        return best;
    }
    std::vector<Horse*> eligible, preferred;
    for (Horse* c : creatures) {
        if (!eligibleBase(c) || !IsRaceEligible(c, raceClass))
            continue;
        eligible.push_back(c);
        const int wins = WinsOf(c);
        // Preferred horses did not age overnight. Class 1 also wants no wins, class 8 overlooks
        // bails and class 5 overlooks wins. If none is left, any eligible horse will do.
        const bool prefer = c->agedOvernight == 0 && !(raceClass == 1 && wins > 0) &&
                            (raceClass == 8 || c->raceBails < 2) && (raceClass == 5 || wins < 2);
        if (prefer)
            preferred.push_back(c);
    }
    if (!preferred.empty())
        return preferred[size_t(RandomInt(int(preferred.size())))];
    if (!eligible.empty())
        return eligible[size_t(RandomInt(int(eligible.size())))];
    return nullptr;
}

int Stable::StudScore(Horse* c)
{
    const HorseRecord* r = RecordOf(c);
    const int base = StudBaseScore(c->IsFit(false, false), c == npc, WinsOf(c), r ? int(r->children.size()) : 0,
                                   ChampionOf(c));
    // Base scores are multiples of 10, so the added 0 to 9 separates equals without lifting a
    // horse above a better one.
    return base < 0 ? -1 : base + RandomInt(10);
}

Horse* Stable::PickStud()
{
    // A lone horse only has to be fit; being the owner or having no wins does not rule it out.
    if (creatures.size() == 1)
        return creatures[0]->IsFit(false, false) ? creatures[0] : nullptr;
    std::vector<int> scores;
    int best = -1;
    for (Horse* c : creatures) {
        // Scores contain a random part, so they are kept for the second pass; asking again could
        // give different numbers and match nobody.
        scores.push_back(StudScore(c));
        best = std::max(best, scores.back());
    }
    if (best < 0)
        return nullptr;
    size_t i = 0;
    std::vector<Horse*> top;
    for (Horse* c : creatures)
        if (scores[i++] == best)
            top.push_back(c);
    return top[size_t(RandomInt(int(top.size())))];
}
