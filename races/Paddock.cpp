/*
 * Runs the place where horses are entered for races and results are paid out. Entries carry over
 * from one visit to the next: Enter settles them into refunds, trophies or tiredness, then
 * arranges the shelf and the champion ring. A player who arrives with no money in the fresh state
 * gets a dung-clearing job instead, set up without the trailer. The state field picks between
 * these paths, and Leave cleans up according to it before resetting it.
 */
#include "races/Paddock.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Settings.h"
#include "races/RaceStats.h"
#include "scenes/Item.h"
#include "world/Trailer.h"
#include "world/World.h"
#include "world/PlaceKinds.h"
#include "world/WorldLimits.h"

#include <algorithm>

int PaddockHintToggle = 0;
int PaddockTestPrize = 15;

namespace {
constexpr int kItemDung = 8;
constexpr int kItemTrophy = 9;
constexpr int kItemChampionTrophy = 10;
constexpr int kTrackTheme = 5;
constexpr int kChampionsWanted = 3;
const b2Vec2 kPrizePoint(208, 54);
const b2Vec2 kWinnerPoint(10.75f, 5.25f);

// A null actor or one that is not an item gives false, because the cast then yields null.
bool IsTrophy(const MapActor* a)
{
    const Item* item = dynamic_cast<const Item*>(a);
    return item && (item->Type() == kItemTrophy || item->Type() == kItemChampionTrophy);
}
} // namespace

Paddock::Paddock()
{
    locationId = kPlacePaddock;
    title = "Paddock";
    shortName = "Paddock";
    AddExitButton();
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    // The picture reads the rings' spots, also before the first visit lays them out again.
    LayOutRings();
    Button& track = AddTextButton(kTrackButton, "Track", 264, 40, false, true, true);
    track.kind = kTrackTheme;
    AddButton(kButtonPrize, 200, 44, 20, 20, kButtonCustom | kButtonHidden);
    showRecords = true;
}

Paddock::~Paddock()
{
    // The entries' creatures belong to the scene or the trailer.
    entries.clear();
    lastLoser = nullptr;
}

void Paddock::Populate()
{
    SpawnNpc("Horse Master", 0, 0);
}

bool Paddock::InSpot(b2Vec2 p, int spot) const
{
    return spot >= 0 && spot < int(spots.size()) && PointInRectV(p, spots[size_t(spot)], 0);
}

void Paddock::SetState(int next)
{
    state = next;
    stateFrames = 0;
}

void Paddock::LayOutRings()
{
    AddSpot(kSpotCorral, 1, 2.75f, 6.25f, 3.75f);
    AddSpot(kSpotChampion, 8.5f, 2, 6, 4);
}

bool Paddock::Enter()
{
    LayOutRings();
    ChooseNpc(false);
    ShowButton(kButtonPrize, false);
    World* w = World::instance;
    moneyOnEnter = w ? w->money : 0;
    stateFrames = 0;
    anyEntryWon = hadEntries = false;
    dungInCart = 0;
    // Read before the settlement forgets the entries.
    lastLoser = nullptr;
    // Only when no entry won is the first entry's horse remembered as the loser.
    const bool anyWon = std::any_of(entries.begin(), entries.end(), [](const PaddockEntry& e) { return e.won; });
    if (!anyWon && !entries.empty())
        lastLoser = entries.front().horse;
    // Tested before any settlement, so money that a settlement would pay cannot prevent the dung
    // job.
    if (w && w->money < 1 && state == kPaddockFresh) {
        state = kPaddockDungWipe;
        stateFrames = 15;
    }
    if (state == kPaddockNoRace || state == kPaddockDungWipe) {
        EnterWithoutTrailer();
        if (state == kPaddockDungWipe)
            PrepareDungJob();
    } else {
        EnterForRaces();
    }

    // SettleRace empties the list itself, but the path without the trailer does not call it, so
    // leftover entries are dropped here.
    entries.clear();
    championEntryTaken = false;
    visited = true;
    if (!w || !w->PlaceAt(kPlaceRaceTrack))
        ShowButton(kTrackButton, false);
    return true;
}

void Paddock::EnterWithoutTrailer()
{
    PlayMusic("Dung", true);
    BuildPhysics(0, false);
    ShowButton(kTrackButton, false);
    // Lays the champion spot elsewhere for this kind of visit. Leave removes the dung found inside
    // it once the job is done.
    AddSpot(kSpotChampion, 12, 6, 5, 2);
}

void Paddock::PrepareDungJob()
{
    // The count is worked out from the number of earlier jobs; dungJobs is raised only at the end.
    dungCount = NextDungCount(dungCount, dungJobs, racesAtLastDungJob, RaceStats.racesRun);
    World* w = World::instance;
    for (int i = 0; i < dungCount; ++i) {
        Item* dung = SpawnItem(kItemDung, 0, 0);
        // Dung carries the genome of a random stable horse. With no horse to pick, the item stays
        // as it was spawned.
        Horse* donor = w ? w->PickRandomStableHorse() : nullptr;
        if (donor)
            dung->SetGenome(donor->genome);
    }
    // Scatters all dung in the scene over the corral, including any that was there before this
    // job.
    for (MapActor* a : items) {
        const Item* item = dynamic_cast<const Item*>(a);
        if (item && item->Type() == kItemDung)
            a->centre = RandomPointInRect(spots[kSpotCorral], 0.5f);
    }
    dungJobs = AddWithin(dungJobs, 1, 0, kMaxDeedCount);
}

void Paddock::EnterForRaces()
{
    PlayMusic("Paddock", true);
    ArriveByTruck(state != kPaddockBackFromTrack);
    BuildPhysics(0, false);
    ShowButton(kTrackButton, true);
    championRaceReady = false;
    if (state != kPaddockBackFromTrack)
        state = kPaddockOpen;
    // Settling comes first because it can spawn trophies, which the shelf layout must then find.
    SettleRace(false);
    LayOutTrophyShelf();
    OpenChampionRing();
    // One slot per creature, with -1 for a creature not entered in a ring.
    entryZones.assign(creatures.size(), -1);
}

void Paddock::LayOutTrophyShelf()
{
    std::vector<size_t> shelf;
    // Trophies in the trailer area are left where they are.
    for (size_t i = 0; i < items.size(); ++i)
        if (IsTrophy(items[i]) && !InTrailerArea(items[i]->centre))
            shelf.push_back(i);
    const int n = int(shelf.size());
    shelfWidth = n > 0 ? float(std::min(10 * n + 3, 65)) : 0;
    if (n == 0)
        return;
    // Up to seven trophies are centred on x 17.5: three stand at 18.125, 17.5 and 16.875. Further
    // ones continue to the left, and a new row starts once x falls below 0.25.
    const float firstX = 17.5f + 0.3125f * float(std::min(n - 1, 6));
    float x = firstX, y = 5.25f;
    for (size_t index : shelf) {
        items[index]->centre = b2Vec2(x, index >= 7 ? y + 0.25f : y);
        x -= 0.625f;
        if (x < 0.25f) {
            x = firstX;
            y -= 1.125f;
        }
    }
}

// The ring opens once at least one night has passed and a creature here has a recorded win, and
// nothing here closes it again. A champion race also needs three suitable stable racers and no
// prize in progress; the test scenario skips these conditions except the one on the prize.
void Paddock::OpenChampionRing()
{
    World* w = World::instance;
    const bool scenario = Settings::test == "Champ";
    if (!championRingOpen && state != kPaddockBackFromTrack && w && w->nights > 0) {
        for (Horse* c : creatures) {
            if (RecordBook::Valid(c->recordIndex) && RecordBook::Get(c->recordIndex)->wins >= 1) {
                championRingOpen = true;
                break;
            }
        }
    }
    if (scenario)
        championRingOpen = true;
    if (championRingOpen && prizeState == 0) {
        const size_t found = w ? w->CollectStableRacers(kRaceChamp2, kChampionsWanted, true).size() : 0;
        if (found >= size_t(kChampionsWanted) || scenario)
            championRaceReady = true;
    }
}

// An entry that never raced gets its fee back, a winner brings a trophy and a loser becomes tired.
// With returnHorses set, the horses also go back to their rest points.
void Paddock::SettleRace(bool returnHorses)
{
    World* w = World::instance;
    for (const PaddockEntry& e : entries) {
        Horse* c = e.horse;
        if (!e.raced) {
            if (w)
                w->GainMoney(e.championEntry ? kPaddockChampionFee : kPaddockCorralFee, false);
        } else if (e.won) {
            SpawnItem(e.championEntry ? kItemChampionTrophy : kItemTrophy, 0, 0);
            if (e.championEntry && c)
                SettleChampionWin(c, returnHorses);
            anyEntryWon = true;
        } else if (c) {
            c->tired = true;
        }
        hadEntries = true;
        if (returnHorses && c)
            c->SetPosition(c->restPoint);
    }
    // Settled entries are not settled again, wherever the next settlement runs.
    entries.clear();
}

void Paddock::SettleChampionWin(Horse* c, bool returnHorses)
{
    c->hungry = c->tired = false;
    // Otherwise the winner is shown at its own spot; when horses are being returned, SettleRace
    // places it instead.
    if (!returnHorses) {
        c->PlaceAt(kWinnerPoint.x, kWinnerPoint.y);
        AddCreaturePhysics(c);
    }
    World* w = World::instance;
    // Without a world the facts keep their defaults, and a prize is still chosen.
    ChampionPrizeFacts facts;
    if (w) {
        facts.lassoInfinite = w->tools[kToolLasso].infinite;
        facts.shovelInfinite = w->tools[kToolShovel].infinite;
        facts.gunInfinite = w->tools[kToolGun].infinite;
        facts.fencesInfinite = w->tools[kToolFence].infinite;
        facts.zoologistOnSecondGoal = w->IsZoologistOnSecondGoal();
        facts.biohackerSimRun = w->HasBiohackerSimRun();
    }
    PresentPrize(NextChampionPrize(facts, ramPrizeGiven, prizeLadderNext), kPrizePoint);
    championPurse = AddWithin(championPurse, kPaddockPurseRaise, 0, kMaxMoney);
    UnlockAchievement("champ");
}

// Pays back the fee for each creature standing entered in a ring. Clearing its zone afterwards
// means a second call pays nothing.
void Paddock::RefundOpenEntries()
{
    World* w = World::instance;
    for (int& zone : entryZones) {
        if (w && zone == kSpotCorral)
            w->GainMoney(kPaddockCorralFee, false);
        else if (w && zone == kSpotChampion)
            w->GainMoney(kPaddockChampionFee, false);
        zone = -1;
    }
    championEntryTaken = false;
}

void Paddock::Leave()
{
    if (state == kPaddockDungScooping || state == kPaddockDungDone) {
        for (MapActor* a : items) {
            const Item* item = dynamic_cast<const Item*>(a);
            // Leaving in the middle of the job removes all dung. After a finished job only the
            // dung inside the champion spot goes. Items are marked first and removed after the
            // loop, so the list does not change while it is being walked.
            if (item && item->Type() == kItemDung &&
                (state == kPaddockDungScooping || InSpot(a->centre, kSpotChampion)))
                a->dead = true;
        }
        RemoveDeadItems();
    }
    World* w = World::instance;
    Trailer* trailer = Trailer::instance;
    // A missing trailer counts as one that had no creature. The target changes only if the player
    // also has no lasso, counted or infinite.
    if (w && !(trailer && trailer->hadCreature) && w->tools[kToolLasso].count == 0 &&
        !w->tools[kToolLasso].infinite)
        w->targetLocation = kPlaceRudovOduv;
    // Only this visit's fees come back: money gained here (refunds, a briefcase)
    // stays with the player.
    if (state == kPaddockOpen)
        RefundOpenEntries();
    // Reset last, because the dung cleanup and the refund both depend on the old state.
    state = kPaddockFresh;
}

// Gives null without a world, or when the slot holds something other than a paddock.
Paddock* PaddockAt(int slot)
{
    if (!World::instance)
        return nullptr;
    return dynamic_cast<Paddock*>(World::instance->PlaceAt(slot));
}
