// What the places ask of the island: money, tools and the tool bar, truck
// upgrades, news and race records, creatures for races and shows from the
// stables, the wild and the other places, and a few questions about places.
// Every service copes with empty slots.
#include "world/World.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/GlyphMap.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "world/PlaceCatalog.h"
#include "world/RaceClass.h"
#include "world/Stable.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kMoneyFlashSteps = 60;
constexpr int kMoneySoundVolume = 60;
constexpr int kShovelCooldown = 120;
constexpr int kUpgradeShowFrames = 120;
constexpr int kItemRacingStripes = 23;
constexpr int kItemSuspensionLift = 24;
constexpr int kItemRamBar = 25;
constexpr float kNewsWidth = 150;
const uint32_t kNewsColour = HexColour(0x8A8A8A);
constexpr int kNewsTrimmed = 5;
// Holds the indices 1 to 12 once each, so a round of nights gives no stable two turns. The order
// decides which stable acts first on whatever the stables share.
constexpr int kStableNightOrder[] = {5, 4, 2, 6, 1, 7, 3, 8, 9, 10, 11, 12};
constexpr int kRacerPasses = 1;
constexpr int kRacerPassesMore = 4;
constexpr int kWildPoolSize = 20;
constexpr int kWholeIsland = 100000;
constexpr int kHighestRaceState = 5;
constexpr float kWildSearchHalfSize = 768;
constexpr int kWideSearchRaces = 50;
constexpr int kPumpStables = 7;
constexpr int kPumpWarmUpSteps = 18000;
constexpr int kPumpCycles = 100;
constexpr int kPumpStepsPerCycle = 3600;

// Folds a null creature and an invalid record index into one null result, so the caller needs a
// single check before reading wins.
const HorseRecord* RecordOf(const Horse* creature)
{
    return creature && RecordBook::Valid(creature->recordIndex) ? RecordBook::Get(creature->recordIndex) : nullptr;
}

// Applies the truck's situation on top of the slot's own shown flag. The fence passes in every
// situation, the balloon is withheld only in the vial world, and the other tools disappear while
// the balloon is up. A missing truck counts as neither.
bool Offered(const ToolSlot& slot, int tool, const Truck* truck)
{
    if (!slot.shown)
        return false;
    bool balloonUp = truck && truck->balloonUp;
    bool inVial = truck && truck->inVialWorld;
    if (tool == kToolFence)
        return true;
    if (tool == kToolBalloon)
        return !inVial;
    return !balloonUp;
}

TextBlock WrapNews(const std::string& text)
{
    if (Font::virtueNarrowBold)
        return Font::virtueNarrowBold->WrapText(kNewsWidth, kNewsColour, text.c_str());
    // Without the font (tools without graphics) the line stays whole.
    TextBlock block;
    block.colour = kNewsColour;
    block.lines.push_back(text);
    return block;
}

bool Contains(const std::vector<Horse*>& list, const Horse* creature)
{
    return std::find(list.begin(), list.end(), creature) != list.end();
}
} // namespace

// Gives null alike for a missing table, an index out of range and an empty slot, so the services
// below can pass in any number and test only the result.
Location* World::PlaceAt(int slot) const
{
    if (!locations || slot < 0 || slot >= kLocationSlots)
        return nullptr;
    return locations[slot];
}

void World::GainMoney(int amount, bool quiet)
{
    // Keeps the amount asked for, even when the limit on the next line lets less of it through.
    lastMoneyChange = amount;
    money = AddWithin(money, amount, -kMaxMoney, kMaxMoney);
    moneyFlashTimer = kMoneyFlashSteps;
    if (!quiet)
        PlaySound("GainMoney", kMoneySoundVolume, 0, 1.0f, false);
}

// Pays in full or not at all. A refusal leaves the money, the last change and the flash timer as
// they were, so callers must look at the result before handing anything over. With 50 in hand a
// price of 50 passes and leaves 0, while 51 is refused.
bool World::SpendMoney(int amount, bool quiet, bool isPurchase)
{
    if (money < amount) {
        // The refusal is heard even when the payment itself would be quiet.
        PlaySound("NotEnoughMoney", 100, 0, 1.0f, false);
        return false;
    }
    lastMoneyChange = -amount;
    money = AddWithin(money, -int64_t(amount), -kMaxMoney, kMaxMoney);
    moneyFlashTimer = kMoneyFlashSteps;
    if (!quiet)
        PlaySound(isPurchase ? "BuyItem" : "LoseMoney", kMoneySoundVolume, 0, 1.0f, false);
    return true;
}

// Adds to the count within 0 and kMaxToolCount and puts the tool on show, even when the count
// stays at 0. An index outside the slots is ignored.
void World::AddTool(int tool, int count, bool infinite)
{
    if (tool < 0 || tool >= kToolSlots)
        return;
    ToolSlot& slot = tools[tool];
    slot.count = AddWithin(slot.count, count, 0, kMaxToolCount);
    // The flag is only raised here: adding ordinary charges later does not turn an infinite tool
    // back into a counted one.
    if (infinite)
        slot.infinite = true;
    slot.shown = true;
}

// Takes the charges and reports whether the tool may act. An infinite tool leaves its count alone;
// a counted one needs the whole amount, so 2 charges against a request for 3 give false and stay
// 2.
bool World::UseTool(int tool, int amount)
{
    if (tool < 0 || tool >= kToolSlots)
        return false;
    ToolSlot& slot = tools[tool];
    if (slot.infinite) {
        if (tool != kToolShovel)
            return true;
        // An infinite shovel is limited by time instead of charges. UpdateTools lowers this by one
        // per call, so after a dig the next one is accepted 120 calls later.
        if (shovelCooldown != 0)
            return false;
        shovelCooldown = kShovelCooldown;
        return true;
    }
    if (slot.count < amount)
        return false;
    slot.count -= amount;
    return true;
}

// Works in a fixed order: decide which tools are offered, pack them onto the buttons, drop a
// selection that lost its button, and last bring the enabled flags in line.
void World::UpdateToolBar()
{
    bool balloonUp = truck && truck->balloonUp;
    for (int id = kButtonZoomOut; id <= kButtonEcoPanel; id++)
        ShowButton(id, balloonUp);

    // Packs the offered tools without gaps, in slot order. If only tools 0, 2 and 3 are offered,
    // buttons 0, 1 and 2 carry them and the rest get -1, so a button's position is not its tool's
    // number.
    int next = 0;
    for (int tool = 0; tool < kToolSlots; tool++)
        if (Offered(tools[tool], tool, truck))
            toolOnButton[next++] = tool;
    for (int i = 0; i < kToolSlots; i++) {
        if (i >= next)
            toolOnButton[i] = -1;
        ShowButton(kButtonFirstTool + i, i < next);
    }

    // The tool in hand goes away when no button shows it any more (not merely
    // when the button at its own position is hidden: with a tool before it
    // missing, that would put away a tool that still has its button).
    if (selectedTool != -1 && std::find(toolOnButton, toolOnButton + kToolSlots, selectedTool) ==
                                  toolOnButton + kToolSlots)
        selectedTool = -1;

    // Has to follow the ShowButton calls, because it copies the visibility as it stands now.
    // Entries with id -1 are unused and are left alone.
    for (Button& b : buttons)
        if (b.id != -1)
            b.enabled = b.visible;
}

// Stores a frame count in the field of the matching upgrade; a value other than 0 also stands for
// having it. An item of another kind changes no upgrade, but the view mode is still reset.
void World::InstallTruckUpgrade(int itemKind)
{
    if (!truck)
        return;
    if (itemKind == kItemRacingStripes)
        truck->racingStripes = kUpgradeShowFrames;
    else if (itemKind == kItemSuspensionLift)
        truck->suspensionLift = kUpgradeShowFrames;
    else if (itemKind == kItemRamBar)
        truck->ramBar = kUpgradeShowFrames;
    // Tested after the assignment, so whichever of the two is fitted second unlocks it. The ram
    // bar plays no part.
    if (truck->racingStripes != 0 && truck->suspensionLift != 0)
        UnlockAchievement("truck");
    viewMode = 0;
}

void World::AddNews(const std::string& text)
{
    newsLog.push_back(WrapNews(text));
    // Drops the five oldest entries in one go, so the log shrinks to kNewsLines - 4 and the next
    // few additions need no erasing. kNewsLines must be at least 4, or the range would run past
    // the end.
    if (int(newsLog.size()) > kNewsLines)
        newsLog.erase(newsLog.begin(), newsLog.begin() + kNewsTrimmed);
}

// Credits the horse's record and, where it has one, its stable. A championship takes its own path
// and returns early, so it adds to the championships and not to the ordinary wins. A winner
// without a valid record changes nothing.
void World::RecordRaceWin(Horse* winner, bool championRace)
{
    HorseRecord* record = winner && RecordBook::Valid(winner->recordIndex) ? RecordBook::Get(winner->recordIndex)
                                                                           : nullptr;
    if (!record)
        return;
    // A horse of the player's whose record names no stable is credited to the home place.
    int owner = record->ownerStable;
    if (owner == -1 && winner->playerOwned)
        owner = kPlaceHome;
    // Guards the per-stable arrays below. An unowned winner still gets its own win or champion
    // mark, but no stable tally and, for a championship, no headline.
    bool counted = owner >= 0 && owner < kStableSlots;
    if (championRace) {
        record->champion = true;
        if (!counted)
            return;
        stableChampionships[owner] = AddWithin(stableChampionships[owner], 1, 0, kMaxWins);
        char line[256];
        std::snprintf(line, sizeof line, "%s%s is the latest champion horse!", ColorCode(owner),
                      CreatureName(winner));
        championHeadline = WrapNews(line);
        return;
    }
    record->wins += 1;
    if (counted)
        stableWins[owner] = AddWithin(stableWins[owner], 1, 0, kMaxWins);
}

// Visits the stables in the listed order and skips the ones the map lacks.
void World::RunStableNights()
{
    for (int index : kStableNightOrder)
        if (Stable* stable = StableAt(index))
            stable->SimulateNight(true);
}

// Asks each stable for one racer per pass, so the entries are spread over the stables before any
// of them sends a second.
std::vector<Horse*> World::CollectStableRacers(int raceClass, int wanted, bool moreRounds)
{
    std::vector<Horse*> racers;
    int passes = moreRounds ? kRacerPassesMore : kRacerPasses;
    // The number wanted is compared only between passes, so the result can exceed it. With 8
    // wanted and 5 stables offering, the first pass gives 5 and the second brings it to 10;
    // callers must cope with the surplus.
    for (int pass = 0; pass < passes && int(racers.size()) < wanted; pass++) {
        for (int index = 1; index <= kLastStable; index++) {
            Stable* stable = StableAt(index);
            Horse* racer = stable ? stable->PickRacer(raceClass) : nullptr;
            if (!racer)
                continue;
            // Marked so that its stable offers another one in the next pass.
            racer->raceNumber = 1;
            racers.push_back(racer);
        }
    }
    // Takes the temporary marks off again; left in place, they would keep these horses from being
    // offered the next time.
    for (Horse* racer : racers)
        racer->raceNumber = 0;
    return racers;
}

// Searches a square, not a circle, around the centre, its edge excluded. Dead objects and the one
// on the lasso are passed over, and unless anyState is set the creature must also be fit.
std::vector<Horse*> World::CollectWildCreatures(int maxCount, b2Vec2 centre, int radiusCells, bool anyState)
{
    float reach = float(kCellSize) * float(radiusCells);
    std::vector<int> found;
    for (size_t i = 0; i < items.size(); i++) {
        MapActor* object = items[i];
        if (object->kind != kEntityCreature || object->dead || int(i) == heldEntity)
            continue;
        Horse* creature = static_cast<WildAI*>(object)->creature;
        if (!creature || std::fabs(object->centre.x - centre.x) >= reach ||
            std::fabs(object->centre.y - centre.y) >= reach)
            continue;
        if (!anyState && !creature->IsFit(false, false))
            continue;
        found.push_back(int(i));
    }
    // Shuffling before the cut makes the choice random; cutting alone would favour the creatures
    // that come first in the object list. A negative maxCount is treated as 0.
    if (int(found.size()) > maxCount) {
        Shuffle(found.data(), int(found.size()));
        found.resize(size_t(std::max(0, maxCount)));
    }
    std::vector<Horse*> creatures;
    for (int i : found)
        creatures.push_back(static_cast<WildAI*>(items[size_t(i)])->creature);
    return creatures;
}

// Fills the field in three stages: racers from the stables, then a random draw from the wild and
// the other places, and as a last resort one creature of Sweetie's. It may return more than
// wanted, or fewer when the island has too few.
std::vector<Horse*> World::GatherRaceEntrants(int wanted, bool skipSaloon)
{
    std::vector<Horse*> entrants = CollectStableRacers(kRaceAny, wanted, true);
    // Can be negative, since the stables may have sent more than were wanted.
    int missing = wanted - int(entrants.size());
    if (missing < 1)
        return entrants;

    std::vector<Horse*> pool = CollectWildCreatures(kWildPoolSize, b2Vec2(0, 0), kWholeIsland, true);
    for (int slot = 0; slot < kLocationSlots; slot++) {
        Location* place = PlaceAt(slot);
        if (!place || slot == kPlaceHome || slot == kPlaceRaceTrack || slot == kPlaceJockeyClub ||
            (skipSaloon && slot == kPlaceSaloon))
            continue;
        for (Horse* creature : place->creatures) {
            // At this place only the npc itself joins the pool; its other creatures are kept back
            // for the last resort below.
            if (slot == kPlaceSweetie && creature != place->npc)
                continue;
            // The stables' slots are visited too, so horses already entered must be left out here
            // or they would race against themselves.
            if (creature->playerOwned || creature->state > kHighestRaceState || Contains(entrants, creature))
                continue;
            pool.push_back(creature);
        }
    }
    const PlaceCatalog& places = Places();
    Location* circus = PlaceAt(kPlaceCircus);
    Horse* freak = places.CircusFreak(circus);
    // The freak may already have come in with the circus's creatures, and a second entry could be
    // drawn twice.
    if (freak && !Contains(pool, freak))
        pool.push_back(freak);

    if (!pool.empty()) {
        std::vector<int> order = ShuffledRange(int(pool.size()));
        // The first entries of a shuffled index list make a draw without repeats: with 23 in the
        // pool and 3 missing, order[0] to order[2] are taken.
        int take = std::min(int(pool.size()), missing);
        Location* ring = PlaceAt(kPlaceSumoRing);
        for (int i = 0; i < take; i++) {
            Horse* creature = pool[size_t(order[size_t(i)])];
            // The belt holder is set free before it races; a champion that
            // stays in the ring races from there.
            if (ring && creature == places.SumoChampion(ring) && places.ReleaseChampion(ring))
                ReleaseHorse(creature, ring->mapPosition + RandomPointInDisc(24));
            // The freak leaves the circus for the island before it races.
            if (circus && creature == places.CircusFreak(circus)) {
                ReleaseHorse(creature, circus->mapPosition + RandomPointInDisc(24));
                places.ReleaseFreak(circus);
            }
            entrants.push_back(creature);
        }
    }
    Location* sweetie = PlaceAt(kPlaceSweetie);
    // Reached only when the stables fell short. A race needs at least two, so a field of one or
    // none gets the last creature here, provided that is not the npc.
    if (entrants.size() < 2 && sweetie && !sweetie->creatures.empty() && sweetie->creatures.back() != sweetie->npc)
        entrants.push_back(sweetie->creatures.back());
    return entrants;
}

// Draws a slot from 1 to kLastStable, and when it is empty draws once more from 1 to 7. Null is a
// normal answer, as the second slot may be missing or without creatures too.
Horse* World::PickRandomStableHorse()
{
    int slot = RandomInt(kLastStable) + 1;
    if (!PlaceAt(slot))
        slot = RandomInt(7) + 1;
    Location* place = PlaceAt(slot);
    if (!place || place->creatures.empty())
        return nullptr;
    int count = int(place->creatures.size());
    if (count == 1)
        return place->creatures[0];
    // Any but the first, the stable's owner.
    return place->creatures[size_t(RandomInt(count - 1) + 1)];
}

// The stud stable itself is turned away, so it is not served by its own stud.
Horse* World::StudServiceHorse(int stableIndex)
{
    if (stableIndex == kStableStuds)
        return nullptr;
    Stable* studs = StableAt(kStableStuds);
    return studs ? studs->PickStud() : nullptr;
}

// Takes a living creature out of the wild for a place. Strong ones are preferred and weak ones
// serve when no strong one is in reach. The caller receives the horse detached from its map
// object, or null.
Horse* World::TakeWildHorseNear(int locationId)
{
    Location* place = PlaceAt(locationId);
    if (!place)
        return nullptr;
    std::vector<WildAI*> preferred, fallback;
    // Places numbered below 8 get a second, larger search when the first finds no preferred
    // creature.
    int passes = locationId < 8 ? 2 : 1;
    for (int r = 1; r <= passes && preferred.empty(); r++) {
        // The 1-in-10 widening is drawn on every pass, also when enough races
        // have been run to widen it anyway.
        bool wide = RandomInt(10) == 0;
        wide = wide || Places().RacesRun() >= kWideSearchRaces;
        // Half the side of the search square: 768 or 1536 on the first pass, 1536 or 3072 on the
        // second, the larger figure being the widened one.
        float half = kWildSearchHalfSize * float(wide ? 2 * r : r);
        for (size_t i = 0; i < items.size(); i++) {
            MapActor* object = items[i];
            if (object->kind != kEntityCreature || int(i) == heldEntity || object->dead)
                continue;
            WildAI* wild = static_cast<WildAI*>(object);
            Horse* creature = wild->creature;
            if (!creature || std::fabs(object->centre.x - place->mapPosition.x) >= half ||
                std::fabs(object->centre.y - place->mapPosition.y) >= half)
                continue;
            // With a lifespan of 20, ages 19 and up are refused here, and ages 16 to 18 count as
            // weak below.
            if (creature->age > creature->lifespan - 2 || wild->state == kWildDead)
                continue;
            const HorseRecord* record = RecordOf(creature);
            // A creature without a record is not weak on that account; only a record showing no
            // wins makes it so.
            bool weak = creature->age >= creature->lifespan - 4 || creature->raceBails >= 2 ||
                        (record && record->wins == 0);
            (weak ? fallback : preferred).push_back(wild);
        }
    }
    std::vector<WildAI*>& from = preferred.empty() ? fallback : preferred;
    if (from.empty())
        return nullptr;
    WildAI* wild = from[size_t(RandomInt(int(from.size())))];
    Horse* creature = wild->LetGo();
    // The emptied map object is only marked; the island step takes it out of the list.
    wild->dead = true;
    creature->hungry = false;
    creature->tired = false;
    creature->SetState(0);
    return creature;
}

// A lot holding a single creature has no ride to give, so at least two are needed.
Horse* World::LastCarLotRide()
{
    Location* lot = PlaceAt(kPlaceCarLot);
    return lot && lot->creatures.size() >= 2 ? lot->creatures.back() : nullptr;
}

// The list is a copy and may be reordered freely, but its pointers still lead to the club's own
// horses.
std::vector<Horse*> World::JockeyClubHorses()
{
    Location* club = PlaceAt(kPlaceJockeyClub);
    return club ? club->creatures : std::vector<Horse*>();
}

// The power plant's, the zoologist's and the neighbour's own state belongs to
// their scenes; an island without the place reads as its first state.
bool World::IsPowerOn() const
{
    Location* plant = PlaceAt(kPlacePowerPlant);
    return !plant || Places().PowerOn(plant) || Settings::test == "Splinx";
}

bool World::IsZoologistOnSecondGoal() const
{
    return Places().ZoologistOnSecondGoal(PlaceAt(kPlaceZoologist));
}

bool World::HasBiohackerSimRun() const
{
    return Places().SimulatorHasRun(PlaceAt(kPlaceBiohacker));
}

// Null means there is no lot or nobody running it, so callers must check before printing the name.
const char* World::CarDealerName() const
{
    Location* lot = PlaceAt(kPlaceCarLot);
    if (!lot || !lot->npc)
        return nullptr;
    return CreatureDisplayName(lot->npc);
}

// The developer balance test: the island runs, then a hundred race days among
// the map's seven stables, each followed by their nights. A stable the map
// lacks sits the test out.
void World::PumpTest()
{
    for (int i = 0; i < kPumpWarmUpSteps; i++)
        Tick(false);
    for (int cycle = 0; cycle < kPumpCycles; cycle++) {
        Log("--- %d ---", cycle);
        // Runs from 0 to 6 and is compared with index - 1 below. If that stable is missing or has
        // too few creatures, the day passes without a winner.
        int winner = RandomInt(kPumpStables);
        for (int index = 1; index <= kPumpStables; index++) {
            Stable* stable = StableAt(index);
            // The first creature does not race, so a stable needs a second one; this also keeps
            // the range given to RandomInt above 0.
            if (!stable || stable->creatures.size() <= 1)
                continue;
            int count = int(stable->creatures.size());
            Horse* runner = stable->creatures[size_t(RandomInt(count - 1) + 1)];
            runner->tired = true;
            HorseRecord* record =
                RecordBook::Valid(runner->recordIndex) ? RecordBook::Get(runner->recordIndex) : nullptr;
            if (record)
                record->races += 1;
            if (index - 1 == winner) {
                if (record)
                    record->wins += 1;
            } else if (RandomInt(4) == 0) {
                runner->raceBails += 1;
            }
        }
        // A separate loop, so that all of the day's results are in before the first stable's night
        // reads them.
        for (int index = 1; index <= kPumpStables; index++)
            if (Stable* stable = StableAt(index))
                stable->SimulateNight(true);
        for (int i = 0; i < kPumpStepsPerCycle; i++)
            Tick(false);
    }
}
