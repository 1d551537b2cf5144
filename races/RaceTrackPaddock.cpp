/*
 * Gives the race track access to the paddock's entries, state, purse and prize box without needing
 * the Paddock class itself. Calls that take an index go through ValidEntry: a null paddock or an
 * index out of range reads as null or false and writes nothing. The build picks one of two sets of
 * the same functions, by whether races/Paddock.h can be found; the second set answers as if there
 * were no paddock, so a changed signature has to be changed in both.
 */
#include "races/RaceTrackPaddock.h"

#include "world/World.h"

#if __has_include("races/Paddock.h")
#include "races/Paddock.h"
#define RACE_TRACK_HAS_PADDOCK 1
#else
#define RACE_TRACK_HAS_PADDOCK 0
#endif

#if RACE_TRACK_HAS_PADDOCK

namespace {
bool ValidEntry(const Paddock* p, int index)
{
    return p && index >= 0 && index < int(p->entries.size());
}
} // namespace

Paddock* PaddockAfter(int locationId)
{
    if (!World::instance)
        return nullptr;
    // The cast gives null for a place of another type too, so callers need only the one null test.
    return dynamic_cast<Paddock*>(World::instance->PlaceAt(locationId + 1));
}

// The conversion to the base class needs the full definition of Paddock, which callers with only
// the forward declaration lack.
Location* PaddockPlace(Paddock* paddock)
{
    return paddock;
}

int PaddockEntryCount(const Paddock* p)
{
    return p ? int(p->entries.size()) : 0;
}

Horse* PaddockEntryHorse(const Paddock* p, int index)
{
    return ValidEntry(p, index) ? p->entries[size_t(index)].horse : nullptr;
}

bool PaddockEntryIsChampion(const Paddock* p, int index)
{
    return ValidEntry(p, index) && p->entries[size_t(index)].championEntry != 0;
}

bool PaddockEntryWon(const Paddock* p, int index)
{
    return ValidEntry(p, index) && p->entries[size_t(index)].won != 0;
}

void SetPaddockEntryRaced(Paddock* p, int index, bool raced)
{
    if (ValidEntry(p, index))
        p->entries[size_t(index)].raced = raced ? 1 : 0;
}

void SetPaddockEntryWon(Paddock* p, int index)
{
    if (ValidEntry(p, index))
        p->entries[size_t(index)].won = 1;
}

void SettlePaddockRace(Paddock* p, bool returnHorses)
{
    if (p)
        p->SettleRace(returnHorses);
}

void ClearPaddockEntries(Paddock* p)
{
    if (p)
        p->entries.clear();
}

void SetPaddockState(Paddock* p, int state)
{
    if (p)
        p->state = state;
}

int PaddockChampionPurse(const Paddock* p)
{
    return p ? p->championPurse : 0;
}

bool PaddockVisited(const Paddock* p)
{
    return p && p->visited;
}

void DrawPaddockPrizeBox(Paddock* p, int payout, bool present, float x, float y)
{
    // The box is drawn by a static function; p only decides whether to draw.
    if (p)
        Paddock::DrawPrizeBox(x, y, payout, present);
}

#else

// Without the paddock's scene the track runs as on an island without a paddock.
Paddock* PaddockAfter(int)
{
    return nullptr;
}
Location* PaddockPlace(Paddock*)
{
    return nullptr;
}
int PaddockEntryCount(const Paddock*)
{
    return 0;
}
Horse* PaddockEntryHorse(const Paddock*, int)
{
    return nullptr;
}
bool PaddockEntryIsChampion(const Paddock*, int)
{
    return false;
}
bool PaddockEntryWon(const Paddock*, int)
{
    return false;
}
void SetPaddockEntryRaced(Paddock*, int, bool) {}
void SetPaddockEntryWon(Paddock*, int) {}
void ClearPaddockEntries(Paddock*) {}
void SettlePaddockRace(Paddock*, bool) {}
void SetPaddockState(Paddock*, int) {}
int PaddockChampionPurse(const Paddock*)
{
    return 0;
}
bool PaddockVisited(const Paddock*)
{
    return false;
}
void DrawPaddockPrizeBox(Paddock*, int, bool, float, float) {}

#endif
