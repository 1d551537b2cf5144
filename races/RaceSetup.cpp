// Setting up a race: the schedule (class and track kind from the race counter),
// the entrants, the race world with one ground line per lane, names, jockeys,
// the obstacle, the bookie and the opening state.
#include "races/RaceTrack.h"

#include "creatures/Horse.h"
#include "creatures/Phys.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/StringUtil.h"
#include "races/RaceOdds.h"
#include "races/RaceSchedule.h"
#include "races/RaceTrackPaddock.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>

namespace {
constexpr int kHotSauceStable = 6;
// Stored in the mutations field as a mark: PickEntrants deletes a spare creature that carries it
// and leaves other spares alone.
constexpr int kTemporaryEntrant = 999;
constexpr float kCameraRestX = -10.5f;
constexpr float kCameraRestY = -2.0f;

World* TheWorld()
{
    return World::instance;
}

int Money()
{
    return TheWorld() ? TheWorld()->money : 0;
}

// A one-race creature of an odd kind, for the demo's later races.
Horse* MakeOddEntrant()
{
    static const char* const kKinds[] = {"crazy horse", "giraffe",    "human", "impala", "alligator",
                                         "fest horse",  "freak",      "dachshund", "moose"};
    Horse* h = new Horse;
    h->InitFromPopulation(kKinds[RandomInt(9)], RandomInt(5) + 1, -1);
    int stable = 8 + RandomInt(8);
    h->recordIndex = RecordBook::Add(true, stable, stable, -1, -1);
    h->mutations = kTemporaryEntrant;
    return h;
}
} // namespace

// Tries to fill a race of one class with stable racers: at least three beside an own horse, four
// otherwise. On failure out is empty and raceClass keeps its old value, so PickEntrants can try
// one class after another.
bool RaceTrack::TryClass(int cls, Horse* ownHorse, std::vector<Horse*>& out)
{
    out.clear();
    if (ownHorse && !IsRaceEligible(ownHorse, cls))
        return false;
    int wanted = ownHorse ? 3 : 4;
    if (TheWorld())
        out = TheWorld()->CollectStableRacers(cls, wanted, false);
    if (int(out.size()) < wanted) {
        out.clear();
        return false;
    }
    raceClass = cls;
    return true;
}

bool RaceTrack::TryChampionRace(bool withOwnEntry, bool moreRounds, std::vector<Horse*>& out)
{
    out.clear();
    int cls = withOwnEntry ? kRaceChamp2 : kRaceChamp;
    int wanted = withOwnEntry ? 3 : 4;
    if (TheWorld())
        out = TheWorld()->CollectStableRacers(cls, wanted, moreRounds);
    if (int(out.size()) < wanted) {
        out.clear();
        return false;
    }
    raceClass = cls;
    return true;
}

// Goes from the more special kinds of race to the plainest. A raceClass below 0 means no race has
// been found yet, and each later attempt tests for that first. Returns false only when there is no
// candidate, no own horse and no bookie.
bool RaceTrack::PickEntrants()
{
    const int R = RaceStats.racesRun;
    World* world = TheWorld();
    // Moves on to the next paddock entry; if no class takes that horse, the step is undone below
    // so the entry is not skipped.
    paddockIndex += 1;
    trackKind = 0;
    wildEntrant = false;
    raceClass = -1;
    championEntry = false;
    if (R > 1 && world)
        world->RunStableNights();

    std::vector<Horse*> candidates;
    Horse* own = PaddockEntryHorse(paddock, paddockIndex);
    if (own) {
        bool entered = false;
        if (PaddockEntryIsChampion(paddock, paddockIndex)) {
            entered = TryChampionRace(true, true, candidates);
            championEntry = true;
        } else {
            // Tried in this order, and the first class that fills is taken. The non-winner class
            // joins only for a horse with no wins or no valid record, and kRaceAny stays last.
            std::vector<int> tries = {kRaceRookie, kRaceHopeless, kRaceUnderdog};
            const HorseRecord* r = RecordBook::Valid(own->recordIndex) ? RecordBook::Get(own->recordIndex) : nullptr;
            if (!r || r->wins == 0)
                tries.push_back(kRaceNonWinner);
            tries.push_back(kRaceAny);
            for (int cls : tries)
                if ((entered = TryClass(cls, own, candidates)))
                    break;
        }
        if (entered) {
            ownEntered = true;
            SetPaddockEntryRaced(paddock, paddockIndex, true);
        } else {
            paddockIndex -= 1;
        }
    }
    Horse* ownHorse = ownEntered ? own : nullptr;

    // Even races without a class yet try for champions; the last round flag is true for race 4 and
    // false for race 6.
    if (raceClass < 0 && R % 2 == 0)
        TryChampionRace(false, R % 4 == 0, candidates);
    // Can happen in races 7, 11, 15 and so on, one time in five; with fewer than four wild
    // creatures the class stays open.
    if (raceClass < 0 && R > 4 && R % 4 == 3 && RandomInt(5) == 0 && world) {
        std::vector<Horse*> wild = world->CollectWildCreatures(4, mapPosition, 1000, false);
        if (wild.size() >= 4) {
            candidates = wild;
            raceClass = kRaceWild;
            wildEntrant = true;
        }
    }
    for (int attempt = 0; attempt < 2 && raceClass < 0 && R >= 8; attempt++) {
        static const int kPool[5] = {kRaceRookie, kRaceWinner, kRaceWinRookie, kRaceUnderdog, kRaceHopeless};
        TryClass(kPool[RandomInt(5)], nullptr, candidates);
    }
    if (raceClass < 0 && !TryClass(kRaceAny, nullptr, candidates)) {
        if (world)
            world->RunStableNights();
        TryClass(kRaceAny, nullptr, candidates);
    }

    if (demoMode && R >= 5) {
        candidates.push_back(MakeOddEntrant());
        temporaries.push_back(candidates.back());
    } else if (raceClass == kRaceAny && R >= 5 && world) {
        int chance = candidates.size() <= 4 ? 6 : 20;
        if (RandomInt(chance) == 0) {
            std::vector<Horse*> wild = world->CollectWildCreatures(1, mapPosition, 1000, false);
            if (!wild.empty()) {
                candidates.push_back(wild[0]);
                wildEntrant = true;
            }
        }
    }

    // Last resort when no class filled. An own horse turned away above is entered after all, so
    // paddockIndex takes back the step that was undone. If nobody else can run, the bookie does.
    if (raceClass < 0) {
        if (own && !ownEntered) {
            ownEntered = true;
            ownHorse = own;
            paddockIndex += 1;
            SetPaddockEntryRaced(paddock, paddockIndex, true);
        }
        candidates = world ? world->GatherRaceEntrants(ownHorse ? 3 : 4, tvMode) : std::vector<Horse*>();
        raceClass = kRaceApoc;
        if (candidates.empty() && !ownHorse) {
            if (!bookie)
                return false;
            candidates.push_back(bookie);
        }
    }
    // A creature handed over twice (a stable's racer that is also the own entry) runs once.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), ownHorse), candidates.end());

    // Depends on the final raceClass, so it has to stay below each step that can set it.
    trackKind = ChooseTrackKind(R, raceClass, tutorialStage, world ? int(world->JockeyClubHorses().size()) : 0);
    if (!ownHorse && Settings::test == "Jockeys")
        trackKind = kTrackJockeys;

    // An upper bound, not a target: three candidates and an own horse fill four lanes even when
    // the limit is 5.
    int limit;
    if (ownHorse) {
        limit = ownWins >= 2 ? 5 : 4;
    } else if (trackKind == kTrackJockeys) {
        limit = std::min(4, world ? int(world->JockeyClubHorses().size()) : 0);
    } else if (demoMode) {
        limit = 4;
    } else {
        // The first race and bet level 0 get at most four lanes, as does one other race in four.
        // The rest allow five, or six one time in five from race 8 on.
        bool four = RandomInt(4) == 0 || R == 1 || betLevel == 0;
        limit = four ? 4 : (R >= 8 && RandomInt(5) == 0 ? 6 : 5);
    }
    entrantCount = std::min(int(candidates.size()) + (ownHorse ? 1 : 0), limit);
    entrantCount = std::clamp(entrantCount, 0, kTrackMaxLanes);
    creatures.assign(size_t(entrantCount), nullptr);
    entries.assign(size_t(entrantCount), RaceEntry{});

    std::vector<int> order(candidates.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = int(i);
    // Indexes are shuffled and then walked once by next, so no position in candidates fills two
    // lanes.
    Shuffle(order.data(), int(order.size()));
    // The own horse takes the middle: slot 2 of four or five lanes. With -1 no lane matches.
    ownSlot = ownHorse ? entrantCount / 2 : -1;
    size_t next = 0;
    for (int lane = 0; lane < entrantCount; lane++) {
        if (lane == ownSlot) {
            creatures[size_t(lane)] = ownHorse;
            entries[size_t(lane)].ownHorse = true;
            entries[size_t(lane)].pickOrder = 0;
            continue;
        }
        creatures[size_t(lane)] = candidates[size_t(order[next++])];
    }
    // One-race creatures that found no lane would be lost: they go now.
    for (; next < order.size(); next++) {
        // next carries on where the lanes stopped, so only leftovers are visited. The pointer
        // leaves temporaries before the delete, or that list would keep a dangling entry.
        Horse* spare = candidates[size_t(order[next])];
        if (spare->mutations == kTemporaryEntrant) {
            temporaries.erase(std::remove(temporaries.begin(), temporaries.end(), spare), temporaries.end());
            delete spare;
        }
    }

    for (Horse* c : creatures) {
        const HorseRecord* r = RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
        if (r && r->ownerStable == kHotSauceStable && c->state == kHorseNormal && R > 6 && R % 2 == 1 &&
            RandomInt(3) == 0)
            c->SetState(kHorseExcited);
        if (raceClass == kRaceChamp2)
            c->raceRest = 0;
    }
    return true;
}

// Needs entrantCount, creatures, trackKind and trackLength to be set already. With no entrants it
// still makes the world and the ground body, which SetupRace needs to place and pin the bookie.
void RaceTrack::BuildRaceWorld()
{
    const int n = entrantCount;
    const float L = trackLength;
    // The bookie may still stand in the last race's world.
    if (physicsWorld)
        DestroyPhysics();
    physicsWorld = PhysCreateWorld(b2Vec2(0, trackKind == kTrackLowGravity ? 3.33f : 10.0f));
    physicsWorld->SetContactFilter(this);
    physicsBroken = false;
    groundBody = PhysCreateBody(physicsWorld, b2Vec2(0, 0), true);
    obstacles.clear();

    laneSegments.clear();
    for (int i = 0; i < n; i++) {
        const float y0 = LaneGroundY(i, n);
        std::vector<b2Vec2> outline = LaneOutline(trackKind, L);
        for (b2Vec2& p : outline)
            p.y += y0;
        // Each edge is stored as its own pair of points, so inner points repeat: an outline of
        // three points gives two edges and four entries.
        for (size_t k = 0; k + 1 < outline.size(); k++) {
            laneSegments.push_back(outline[k]);
            laneSegments.push_back(outline[k + 1]);
        }
        // All lanes share one ground body; the group i + 1 tells their lines apart, and the
        // creature of lane i gets the same number below.
        if (b2Fixture* f = PhysAddChain(groundBody, outline.data(), int(outline.size()), 1.0f, 0.0f, false))
            PhysSetFixtureFilter(f, i + 1, 1, 0xFF);
    }

    for (int i = 0; i < n; i++) {
        Horse* c = creatures[size_t(i)];
        const float y0 = LaneGroundY(i, n);
        // Old bodies go first, then the creature is moved, and only then are new bodies built at
        // that spot in this world.
        c->DestroyPhysics();
        c->facingLeft = false;
        c->PlaceAt(0, y0);
        c->CreatePhysics(physicsWorld);
        c->SetCollisionLayer(i + 1, 0);
        c->raceNumber = i + 1;
        const HorseRecord* r = RecordBook::Valid(c->recordIndex) ? RecordBook::Get(c->recordIndex) : nullptr;
        c->raceClothColour = r ? r->brandStable : i + 8;
        c->hungry = c->tired = false;
        c->speedFactor = c->speedFactorA = 1.0f;
        if (!tvMode)
            NameEntrant(i);
    }

    riders.clear();
    if (trackKind == kTrackJockeys && TheWorld()) {
        riders = TheWorld()->JockeyClubHorses();
        for (int i = 0; i < n && i < int(riders.size()); i++) {
            Horse* j = riders[size_t(i)];
            j->DestroyPhysics();
            j->CreatePhysics(physicsWorld);
            j->SetCollisionLayer(i + 1, 0);
            j->MountOn(creatures[size_t(i)]);
        }
    }

    // After race 12, one race in fifty gets an obstacle in a random lane; the n > 0 test guards
    // the draw of that lane.
    if (RandomInt(50) == 0 && n > 0 && RaceStats.racesRun > 12) {
        int b = RandomInt(n);
        float x = RandomFloatRange(4, L - 1);
        b2Body* rock = PhysCreateBody(physicsWorld, b2Vec2(x, LaneGroundY(b, n) - 0.2f), true);
        if (b2Fixture* f = PhysAddBox(rock, b2Vec2(0, 0), b2Vec2(0.4f, 0.4f), true, 4, 0.75f, 0.2f))
            PhysSetFixtureFilter(f, b + 1, 1, 0xFF);
        obstacles.push_back(rock);
    }
}

void RaceTrack::NameEntrant(int lane)
{
    Horse* c = creatures[size_t(lane)];
    RaceEntry& e = entries[size_t(lane)];
    std::string name;
    if (RecordBook::Valid(c->recordIndex))
        name = CreatureName(c);
    if (!RecordBook::Valid(c->recordIndex) || name.empty())
        name = StrFormat("Wild Horse %d", lane + 1);
    e.nameLine1 = name;
    e.nameLine2.clear();
    if (!Font::capyBold)
        return;
    const float room = 120.0f + float(App::marginX);
    size_t h = std::string::npos;
    // Runs one past the last character so that the end of the name counts as a break too, while h
    // holds the previous break. If "Big Red Horse" is too wide but "Big Red" fits, h is 7 and the
    // lines become "Big Red" and "Horse". A single long word is not split.
    for (size_t j = 0; j <= name.size(); j++) {
        if (j < name.size() && name[j] != ' ')
            continue;
        if (float(Font::capyBold->TextWidth(name.substr(0, j).c_str())) > room && h != std::string::npos) {
            e.nameLine1 = name.substr(0, h);
            e.nameLine2 = name.substr(h + 1);
            return;
        }
        h = j;
    }
}

// Works in a fixed order: counter, entrants, track length, world, buttons and state, bookie, odds.
// PickEntrants reads the raised counter, and the world is built from the lanes and track kind it
// chose.
void RaceTrack::SetupRace()
{
    // Entrants still lent from an earlier race go back before the stables' night.
    if (!creatures.empty())
        ClearRace();
    RaceStats.racesRun = AddWithin(RaceStats.racesRun, 1, 0, kMaxDeedCount);
    const int R = RaceStats.racesRun;
    betLevelRaised = false;
    picks = 0;
    payout = 0;
    ticketLost = false;
    ticketWon = false;
    raceSkipped = false;
    finishers = 0;
    captionFrames = 0;
    // PickEntrants sets this to true but does not clear it, so it must be reset before the call.
    ownEntered = false;
    noRatings = false;
    manualCamera = false;
    ticketSlide = 26;
    shake = TicketShake{};
    tearFrames = 0;
    lostFrames = 0;
    if (tearHintState == 1)
        tearHintState = 2;

    // Without a field the lane data is emptied and setup goes on with zero lanes, so the code
    // below must cope with empty vectors.
    if (!PickEntrants()) {
        entrantCount = 0;
        creatures.clear();
        entries.clear();
        ownSlot = -1;
    }
    trackLength = TrackLengthOf(trackKind, Settings::test == "LongTrack");
    BuildRaceWorld();

    for (int i = 0; i < kTrackMaxLanes; i++)
        ShowButton(kTrackFirstTicketRow + i, false);
    ShowButton(kTrackTearButton, true);
    ShowButton(kTrackLeaveButton, !tvMode && !demoMode && R >= 2);

    if (demoMode) {
        ShowButton(kTrackRaceButton, false);
        SetState(kTrackDemoWaiting);
    } else if (tvMode) {
        SetState(kTrackTvWaiting);
    } else if (ownEntered) {
        picks = 1;
        payout = raceClass == kRaceChamp2 ? PaddockChampionPurse(paddock) : 500;
        ShowButton(kTrackRaceButton, true);
        ShowButton(kTrackRaiseButton, false);
        SetState(kTrackOwnEntry);
    } else {
        // Shares a height of 120 among the runners: five get rows 24 high at y 32, 56, 80, 104 and
        // 128. Below two runners the full height is used, which also avoids dividing by zero.
        const float c = entrantCount < 2 ? 120.0f : 120.0f / float(entrantCount);
        for (int i = 0; i < entrantCount && i < kTrackMaxLanes; i++) {
            Button* b = FindButton(kTrackFirstTicketRow + i);
            if (!b)
                continue;
            b->x = 188;
            b->y = float(int(float(i) * c + 32));
            b->w = 50;
            b->h = float(int(c));
            b->visible = true;
        }
        ShowButton(kTrackRaceButton, false);
        ShowButton(kTrackRaiseButton, true);
        if (R >= 5)
            RaiseLevelIfRich();
        SetState(kTrackBetting);
    }
    stateFrames = 0;
    camera = b2Vec2(kCameraRestX, kCameraRestY);
    speechTimeLeft = 0;
    pendingLine.clear();

    if (!tvMode && !demoMode) {
        if (betLevelRaised) {
            // Bet levels 1 to 3 map to slots 0 to 2, and higher levels share slot 2. A filled slot
            // is reused.
            int slot = std::clamp(betLevel - 1, 0, 2);
            if (!bookies[slot] && TheWorld())
                bookies[slot] = TheWorld()->TakeWildHorseNear(locationId);
            bookie = bookies[slot];
        }
        // A bookie who is the lone runner already stands in lane 0 and must not be moved to the
        // screen edge.
        if (bookie && (creatures.empty() || creatures[0] != bookie)) {
            bookie->DestroyPhysics();
            bookie->facingLeft = true;
            float x = float(App::viewRight - 48) / 16.0f + camera.x;
            bookie->PlaceAt(x, 3.5f);
            bookie->CreatePhysics(physicsWorld);
            if (bookie->HasPhysics())
                PhysAddRevoluteJoint(groundBody, bookie->limbs[0].body, bookie->limbs[0].body->GetPosition(), -5,
                                     5, false);
        }
    }

    oddsErrorEntrant = -1;
    if (R > 10 && RandomInt(10) == 0)
        oddsErrorEntrant = RandomInt(entrantCount);
    MakeOdds();
    // The first race costs nothing. Later the stake is the minimum bet or all the money, whichever
    // is less: 30 against a minimum of 50 gives 30.
    stake = R == 1 ? 0 : std::min(Money(), minBet);
    // Each lane's wild population, "-" for a creature of a stable or the player.
    std::string kinds;
    for (size_t i = 0; i < creatures.size(); ++i) {
        const Horse* c = creatures[i];
        kinds += std::string(i ? ", " : "") + (c && !c->populationName.empty() ? c->populationName : "-");
    }
    Log("race track: race %d set up with %d runners (%s)", R, entrantCount, kinds.c_str());

    if (R == 1 && !tvMode) {
        PlaySound("TitleCard");
        // Replaces the state chosen above. The camera shifts only now, because the bookie's x was
        // worked out from its resting position.
        SetState(kTrackTitleCard);
        camera.x += 12.0f + float(App::marginX) / 16.0f;
    }
    // Comes last, so this race's track was still chosen with stage 8.
    if (tutorialStage == 8)
        tutorialStage = 9;
}
