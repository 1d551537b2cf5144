/*
 * Runs a visit to a stable as a state machine: Enter sets it to arrived, and Update advances the
 * current state once a frame, with stateFrames as its clock. Arrival turns idle after the
 * greeting. At home the sleep button starts the night, which passes into morning and back to idle,
 * and halfway through it the World runs the nights of the stables. A breeder's stable also catches
 * up when it is entered in a later year than its last night. Leaving in the middle of a night goes
 * through FinishNight, which settles the ageing and hunger still due.
 */
#include "world/Stable.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Font.h"
#include "engine/GlyphMap.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/PlaceCatalog.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <cstdio>

StableHints StableFlags;
// Each default looks the World up when it is called, not when the table is built, so without a
// World the lookups give null and news is dropped.
StableNightServices StableServices = {
    [](int locationId) -> Horse* {
        return World::instance ? World::instance->TakeWildHorseNear(locationId) : nullptr;
    },
    [] { return Places().RacesRun(); },
    [](int stableIndex) -> Horse* {
        return World::instance ? World::instance->StudServiceHorse(stableIndex) : nullptr;
    },
    [](Horse* c, int stableIndex) {
        Location* place = World::instance && World::instance->locations ? World::instance->locations[stableIndex]
                                                                         : nullptr;
        // The horse is given up by the caller in either case: with no place to release it at, it
        // is deleted here.
        if (!place) {
            delete c;
            return;
        }
        c->DestroyPhysics();
        World::instance->ReleaseHorse(c, place->mapPosition + RandomPointInDisc(32));
    },
    [](const std::string& line) {
        if (World::instance)
            World::instance->AddNews(line);
    },
};

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kMabelVoice = 2;
constexpr int kPosterReward = 500;
constexpr int kActionF = 3; // the action keys by index: SPACE, E, R, F, RETURN
} // namespace

Stable* StableAt(int stableIndex)
{
    if (!World::instance || !World::instance->locations || stableIndex < 0 || stableIndex >= kStableCount)
        return nullptr;
    // The cast also gives null for a slot that holds another kind of place.
    return dynamic_cast<Stable*>(World::instance->locations[stableIndex]);
}

Stable::Stable(int index)
{
    // The table must be ready and stableIndex set before Row() is first used below. An index out
    // of range becomes 0, the home.
    InitStableTable();
    stableIndex = index < 0 || index >= kStableCount ? 0 : index;
    locationId = stableIndex;
    title = Row().titleFormat;
    shortName = Row().shortKey;
    backgroundColor = StableColour(stableIndex);
    keepsPlayerCreatures = IsHome();
    // With the tutorial setting off, building the home marks the shared hints as already learnt,
    // which silences them in the other stables too.
    if (IsHome() && !Settings::tut) {
        StableFlags.priceSeen = StableFlags.sleptOnce = StableFlags.hintsOff = true;
        StableFlags.barnHintPending = StableFlags.trackHintPending = false;
    }
    AddExitButton();
    if (IsHome()) {
        Button& sleep = AddTextButton(kSleepButton, "Sleep", 144, 4, false, false, true);
        sleep.w += 13;
    }
    if (stableIndex == kStableLostHorse) {
        AddSpriteButton(kLostButton, "LostButton", 1, 176, 16, 24, 24, 5, 0);
        AddButton(kPosterButton, 160, 0, 112, 96, kButtonCustom | kButtonHidden);
    }
    LayOutSpots();
}

Stable::~Stable()
{
    delete lostHorse;
    lostHorse = nullptr;
}

void Stable::LayOutSpots()
{
    // Cleared first because this runs in the constructor and again on each entry; the trailer spot
    // is measured from the view's far corner.
    spots.clear();
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    if (!IsHome())
        AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kSpotYard, 0.5f, 2, 8.25f, 4.5f);
    if (HasBarn()) {
        AddSpot(kSpotBarn, 11.5f, 2, 6, 3);
        AddSpot(kSpotTrack, 1, 8, 8, 1.5f);
    } else {
        // Without a barn the track takes the right-hand side; with one it lies below the yard,
        // which ends at y 6.5 while the track starts at 8.
        AddSpot(kSpotTrack, 11, 3, 8, 1.5f);
    }
    if (stableIndex == kStableLostHorse)
        AddSpot(kSpotDelivery, 2, 6.5f, 8, 6);
}

std::string Stable::ColouredTitle() const
{
    return std::string(ColorCode(stableIndex)) + title;
}

void Stable::SayLine(const std::string& line, bool queued)
{
    Say(npc, line, queued, kSpeechWidth);
}

Horse* Stable::NewStableHorse(int age, bool unnamed)
{
    // The horse is entered in the record book with -1 for both parents but put in no list: the
    // caller must keep it.
    Horse* c = new Horse;
    c->InitFromPopulation(Row().population, age, -1);
    c->recordIndex = RecordBook::Add(unnamed, stableIndex, stableIndex, -1, -1);
    return c;
}

void Stable::AddPresetHorse()
{
    Horse* c = NewStableHorse(RandomInt(5) + 1, true);
    creatures.push_back(c);
    PlaceCreature(c, kSpotYard);
}

void Stable::Populate()
{
    if (IsHome()) {
        SpawnItem(kItemHay, 7, 4.4f);
        SpawnItem(kItemHay, 7, 5.25f);
        SpawnItem(kItemHay, 7.75f, 4.4f);
        SpawnItem(kItemHay, 7.75f, 5.25f);
        return;
    }
    if (Settings::test == "Apoc")
        return;
    if (!npc) {
        Horse* owner = SpawnNpc(Row().ownerName, stableIndex, Row().colourA);
        if (owner)
            RecordBook::SetOwner(owner->recordIndex, stableIndex);
    }
    GenomeFromPopulation(&idealGenome, Row().population);
    if (stableIndex >= 2 && stableIndex <= 7) {
        Horse* ideal = NewStableHorse(RandomInt(4) + 1, true);
        // SetGenome replaces the genes the horse was made with, so the body is rebuilt before it
        // is placed.
        ideal->SetGenome(&idealGenome);
        ideal->Rebuild();
        creatures.push_back(ideal);
        PlaceCreature(ideal, kSpotYard);
    }
    // The list is filled up to five, counting those already in it, so the ideal horse of stables 2
    // to 7 takes one of the places.
    if (stableIndex >= 1 && stableIndex <= 7)
        while (creatures.size() < 5)
            AddPresetHorse();
    // The title carries the owner's name, so it can only be formed once the owner exists.
    title = FormatStableTitle(stableIndex, CreatureName(npc));
    if (stableIndex == kStableMabel) {
        if (npc)
            npc->voiceProfile = kMabelVoice;
        for (Horse* c : creatures) {
            // A genome holds two sets of alleles, kLocusCount apart. Writing both gives each horse
            // here 1 at locus 116 and 2 at locus 117 in either set.
            for (int locus : {116, 117}) {
                const uint8_t allele = locus == 116 ? 1 : 2;
                c->genome.alleles[locus] = allele;
                c->genome.alleles[kLocusCount + locus] = allele;
            }
            c->Rebuild();
            // The rebuilt body stands differently: back into the yard.
            if (c != npc)
                PlaceCreature(c, kSpotYard);
        }
    }
}

void Stable::AdvanceBootsQuest()
{
    // At most one step is taken per entry. Step 1 waits for boots lying here or worn by a
    // creature, step 2 lasts for the visit in which they are found, and the next entry ends the
    // quest at 3.
    if (bootsQuest == 0 && StableFlags.priceSeen && StableFlags.sleptOnce) {
        bootsQuest = 1;
    } else if (bootsQuest == 1) {
        bool found = false;
        for (MapActor* a : items) {
            const Item* item = dynamic_cast<Item*>(a);
            if (item && item->Type() >= kItemFirstCowboyBoots && item->Type() <= kItemLastCowboyBoots)
                found = true;
        }
        for (const Horse* c : creatures) {
            const int worn = c->wornItems[kSlotFeet];
            if (worn >= kItemFirstCowboyBoots && worn <= kItemLastCowboyBoots)
                found = true;
        }
        if (found) {
            bootsQuest = 2;
            // The owner puts on the first kind of boots only if nothing is on his feet.
            if (npc && npc->wornItems[kSlotFeet] < 0)
                npc->Wear(kItemFirstCowboyBoots);
        }
    } else if (bootsQuest == 2) {
        bootsQuest = 3;
    }
}

bool Stable::Enter()
{
    LayOutSpots();
    if (!IsHome()) {
        ChooseNpc(true);
        // A single SimulateNight call is made, however many years have passed since the last one.
        if (World::instance && World::instance->year > lastNightYear)
            SimulateNight(true);
    }
    // Strays go back to the yard before BuildPhysics runs below; the owner keeps his place.
    for (Horse* c : creatures)
        if (c != npc && !StandsIn(*c, spots[kSpotYard]))
            PlaceCreature(c, kSpotYard);
    if (stableIndex == kStableLostHorse) {
        // The pointer is null before the first visit and again after the reward is paid, so a
        // later entry brings a new lost horse.
        if (!lostHorse) {
            lostHorse = NewStableHorse(1, true);
        }
        ShowButton(kLostButton, true);
        ShowButton(kPosterButton, false);
    }
    ArriveByTruck(true);
    BuildPhysics(0, false);
    if (stableIndex == kStableBob)
        AdvanceBootsQuest();
    if (npc)
        npc->WaveExtras();
    ShowButton(kSleepButton, IsHome());
    // Pointers from an earlier visit may name horses that are gone by now, so the barn starts
    // empty.
    barnA = barnB = nullptr;
    lostHorseFound = barnDoorFlag = false;
    StableFlags.studLineToggle = false;
    state = kStableArrived;
    stateFrames = 0;
    offer = 0;
    return true;
}

bool Stable::InSpot(b2Vec2 p, int spot) const
{
    // A spot this stable lacks counts as not hit. Left and top edges belong to a spot, right and
    // bottom do not: the yard covers x from 0.5 up to but not including 8.75.
    if (spot < 0 || spot >= int(spots.size()))
        return false;
    const Spot& s = spots[size_t(spot)];
    return p.x >= s.x && p.x < s.x + s.w && p.y >= s.y && p.y < s.y + s.h;
}

void Stable::StartMusic()
{
    PlayMusic(IsHome() ? shortName : "Stable", true);
}

void Stable::SayBootsLines()
{
    if (bootsQuest == 1) {
        SayLine("Where did I put my boots?!", true);
        SayLine("Oh I remember", true);
        SayLine("I buried them just south of my apple tree", true);
        SayLine("Can you go dig them up?", true);
        if (World::instance && World::instance->tools[kToolShovel].count == 0)
            SayLine("You'll need a shovel", true);
    } else {
        SayLine("Those are my boots", true);
        SayLine("But you can have 'em", true);
        SayLine("I got new ones", true);
    }
}

void Stable::OnCreatureGrabbed(int creature)
{
    if (creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc || !npc)
        return;
    if (stableIndex == kStableBob && (bootsQuest == 1 || bootsQuest == 2))
        SayBootsLines();
    else
        SayLine(Row().chatter, false);
}

// Besides refreshing a breeder's title this starts the departure; Update calls it when the exit
// button is clicked.
void Stable::UpdateTitle()
{
    if (!IsHome())
        title = FormatStableTitle(stableIndex, CreatureName(npc));
    LeaveByTruck();
}

void Stable::FinishNight()
{
    // StepNight clears tiredness at frame 45 and StepMorning adds the year at frame 30, so between
    // the two the year is still due. Leaving at morning frame 29 adds a year and hunger, at frame
    // 40 only hunger. Early in the night nothing changes, as if nobody had slept.
    const bool ages = (state == kStableNight && stateFrames > 45) || (state == kStableMorning && stateFrames < 30);
    const bool hungerOnly = state == kStableMorning && stateFrames >= 30;
    if (!ages && !hungerOnly)
        return;
    for (Horse* c : creatures) {
        if (ages && c->age < c->lifespan)
            c->age++;
        c->hungry = true;
    }
    state = kStableIdle;
    stateFrames = 0;
}

void Stable::Leave()
{
    FinishNight();
}

void Stable::Update()
{
    UpdateButtons();
    UpdateCommon();
    BindActionKey(kActionF, kLostButton);
    BindActionKey(kActionF, kPosterButton);
    BindActionKey(kActionF, kSleepButton);
    // The right edge is 320 pixels turned into world units and shifted by the camera. A walking
    // creature stops once its front passes it or goes below x 0.
    const float right = 320 / pixelsPerUnit + camera.x;
    for (Horse* c : creatures)
        if (c->motionMode == kMotionGait && (c->GetLeadingEdgeX() < 0 || c->GetLeadingEdgeX() >= right))
            c->StopMoving();

    if (state == kStableArrived) {
        // The greeting is said once, because the state turns idle in the same frame; that happens
        // without an owner too.
        if (stateFrames == 60) {
            if (stableIndex == kStableBob && (bootsQuest == 1 || bootsQuest == 2) && !creatures.empty() &&
                creatures[0] == npc) {
                SayBootsLines();
            } else if (npc) {
                SayF(npc, Row().greeting, CreatureDisplayName(npc));
                if (!StableFlags.priceSeen)
                    SayLine("Grab and pick up a horse, if you wanna trade", true);
            }
            state = kStableIdle;
            stateFrames = 0;
        } else {
            stateFrames++;
        }
    } else if (state == kStableMating) {
        StepBarn();
    } else if (state == kStableNight) {
        StepNight();
    } else if (state == kStableMorning) {
        StepMorning();
    } else {
        // Idle frames are counted as well, since the sleep button's bobbing is timed by them.
        stateFrames++;
    }
    if (IsHome()) {
        UpdateSleepButton();
        StepHints();
    }
    if (stableIndex == kStableLostHorse)
        StepLostHorse();
    if (state == kStableIdle && Input::keyPressed['g'] && hoveredCreature >= 0 &&
        hoveredCreature < int(creatures.size()) && creatures[size_t(hoveredCreature)]->playerOwned)
        creatures[size_t(hoveredCreature)]->StartMoving(0);
    // The exit is ignored during mating, night and morning, so a click cannot cut those scenes
    // short.
    if (clickedButton == kButtonExit && (state == kStableArrived || state == kStableIdle))
        UpdateTitle();
}

void Stable::StartNight()
{
    state = kStableNight;
    stateFrames = 0;
    // This also ends the bobbing of the sleep button and is one of the two conditions for the
    // boots quest.
    StableFlags.sleptOnce = true;
    if (Settings::logStables)
        for (const Horse* c : creatures)
            Log("%s: %s is %d at night", title.c_str(), LoggedName(c), c->age);
}

void Stable::StepNight()
{
    stateFrames++;
    // Frames rise by one here, so this block runs exactly once a night, halfway through its 90
    // frames.
    if (stateFrames == 45) {
        pressedButton = -1;
        for (Horse* c : creatures) {
            c->tired = false;
            c->SetState(kHorseNormal);
            if (c->agedOvernight > 0)
                c->agedOvernight--;
        }
        barnDoorFlag = false;
        // Sleeping at home ends the island's day: every stable runs its night.
        if (World::instance) {
            World::instance->nights = AddWithin(World::instance->nights, 1, 0, kMaxNights);
            World::instance->RunStableNights();
        }
        selectedCreature = -1;
        PlaySound("Cuckoo");
    }
    if (stateFrames >= 90) {
        state = kStableMorning;
        stateFrames = 0;
    }
}

void Stable::StepMorning()
{
    stateFrames++;
    if (stateFrames == 30) {
        for (Horse* c : creatures) {
            // Ageing stops at the lifespan, so the age never passes it here.
            if (c->state != kHorseDead && c->age < c->lifespan)
                c->age++;
            if (Settings::logStables)
                Log("%s: %s is %d in the morning", title.c_str(), LoggedName(c), c->age);
        }
        PlaySound("HorsesAge");
    }
    if (stateFrames == 150) {
        for (size_t i = 0; i < creatures.size(); ++i) {
            if (!creatures[i]->HasDiet())
                continue;
            creatures[i]->hungry = true;
            QueueSpeechEvent(int(i), 30);
        }
        // Feeding comes after the loop so that the bales can serve the horses that have just
        // become hungry.
        FeedFromBales();
        state = kStableIdle;
        stateFrames = 0;
    }
}

void Stable::UpdateSleepButton()
{
    Button* sleep = FindButton(kSleepButton);
    if (!sleep)
        return;
    bool anyTired = false, anyHungry = false, allHungry = true;
    Horse* hungryOne = nullptr;
    int hungryCount = 0, playerCount = 0;
    for (Horse* c : creatures) {
        playerCount++;
        anyTired |= c->tired;
        if (c->hungry) {
            anyHungry = true;
            // This ends up as the last hungry horse found; it is named only when the count is 1,
            // so it is then the right one.
            hungryOne = c;
            hungryCount++;
        } else {
            allHungry = false;
        }
    }
    sleep->visible = playerCount > 0;
    sleep->kind = anyHungry ? 2 : 1;
    // Until the first sleep the button draws attention to itself: at rest for frames 0 to 14, one
    // pixel higher for 15 to 29, and so on.
    const bool bob = anyTired && !StableFlags.sleptOnce && pressedButton != kSleepButton;
    sleep->y = float(App::viewTop) + 4 - (bob ? float((stateFrames / 15) % 2) : 0);
    if (clickedButton != kSleepButton || state != kStableIdle)
        return;
    // Tiredness is tested first, so hungry horses that are all rested get the notice about
    // tiredness.
    if (!anyTired) {
        ShowNotice(10, 3, 10, "None of your horses are tired");
    } else if (anyHungry) {
        if (hungryCount == 1) {
            char line[256];
            std::snprintf(line, sizeof line, "%s is hungry!", CreatureDisplayName(hungryOne));
            ShowNotice(10, 3, 10, line);
        } else {
            ShowNotice(10, 3, 10, allHungry ? "All your horses are hungry!" : "Some horses are hungry!");
        }
    } else {
        StartNight();
        // The button stays pressed until StepNight releases it at frame 45.
        pressedButton = kSleepButton;
    }
}

void Stable::StepHints()
{
    // Only a click on bare ground gives a hint; one on a button, creature or item has its own
    // meaning.
    if (!Input::leftPressed || hoveredButton >= 0 || hoveredCreature >= 0 || hoveredItem >= 0)
        return;
    const b2Vec2 p = PointerInWorld();
    if (StableFlags.barnHintPending && InSpot(p, kSpotBarn))
        ShowNotice(10, 3, 10, "Drag horses into the barn");
    else if (StableFlags.trackHintPending && InSpot(p, kSpotTrack))
        ShowNotice(10, 3, 10, "Drag a horse onto the track");
}

void Stable::StepLostHorse()
{
    // The reward waits until the owner has finished speaking and nothing is queued. Clearing the
    // flag keeps it from being paid twice.
    if (lostHorseFound && speechTimeLeft <= 0 && speechQueue.empty()) {
        delete lostHorse;
        lostHorse = nullptr;
        ShowButton(kLostButton, false);
        ShowButton(kPosterButton, false);
        if (World::instance)
            World::instance->GainMoney(kPosterReward, false);
        lostHorseFound = false;
        UnlockAchievement("lost");
    }
    // The two buttons swap places, so a click on one hides it and brings up the other.
    if (clickedButton == kLostButton) {
        SayLine("I lost my horse", false);
        ShowButton(kLostButton, false);
        ShowButton(kPosterButton, true);
    } else if (clickedButton == kPosterButton) {
        ShowButton(kPosterButton, false);
        ShowButton(kLostButton, true);
    }
}

bool Stable::PosterShown()
{
    const Button* b = FindButton(kPosterButton);
    return b && b->visible && lostHorse;
}
