// The house's frame: the opening, the waiting patient's greetings and the
// doctor's payment for the cure. The ending's states are in the credits file.
#include "places/SweetiesHouse.h"

#include "places/HouseText.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Sound.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

#include <algorithm>

namespace {
constexpr int kGreetingFrame = 60;
// Far above any frame an ordinary opening reaches. StepIntro jumps the counter here when the
// doctor starts, so a count past this value also records that he has had his cue.
constexpr int kDoctorCueFrame = 600420;
constexpr int kExitShowsAfter = 600480;
constexpr int kChewCue = 179;
constexpr int kPourCue = 270;
constexpr int kSparkles = 32;
constexpr int kSparkleLife = 60;
constexpr float kSparkleSize = 0.0625f;
constexpr int kSpeechMeetPlayer = 17;
const uint32_t kSparkleColours[4] = {PackColour(54, 227, 69), PackColour(216, 219, 48), PackColour(232, 58, 87),
                                     PackColour(70, 97, 232)};
} // namespace

// Sets a lower limit on the bubble's position, for the left and top sides alone. With no margins
// the limits are 0.5 and 1.5; a margin of 40 lowers the horizontal one to (8 - 40) / 16 = -2.
void SweetiesHouse::KeepBubbleInWindow()
{
    bubble.x = std::max(bubble.x, (8.0f - float(App::marginX)) / 16);
    bubble.y = std::max(bubble.y, (24.0f - float(App::marginY)) / 16);
}

void SweetiesHouse::Update()
{
    // Counted before the state runs, so a state that sets it to 0 finds 1 on the next frame.
    frameCount += 1;
    UpdateButtons();
    UpdateCommon();
    LetPatientLie();
    KeepBubbleInWindow();
    switch (houseState) {
    case kHouseIntro: StepIntro(); break;
    case kHouseWaiting: StepWaiting(); break;
    case kHouseFormulating: StepFormulating(); break;
    case kHouseVialReady:
        if (speechTimeLeft == 0) {
            houseState = kHouseWaiting;
            TalkToPatient();
        }
        break;
    case kHouseCured:
        if (speechTimeLeft == 0) {
            SayLine(npc, "Remarkable!", false);
            houseState = kHouseFarewell;
        }
        break;
    case kHouseThanked: StepThanked(); break;
    case kHouseFarewell: StepFarewell(); break;
    case kHouseCredits: StepCredits(); break;
    default: break;
    }
    // Pays out what GreetOnArrival promised, on whichever of the two buttons comes first. Zeroing
    // the sum keeps the other button from paying it again.
    if ((clickedButton == kButtonExit || clickedButton == kButtonNextLine) && junkTotal > 0) {
        if (World::instance)
            World::instance->GainMoney(junkTotal, false);
        junkTotal = 0;
    }
    if (clickedButton == kButtonExit) {
        // Leaving during the opening counts as having seen it: the saved state is then
        // kHouseWaiting.
        if (houseState == kHouseIntro)
            houseState = kHouseWaiting;
        if (patient)
            title = std::string(CreatureName(patient)) + "'s House";
        // The roll can be cut short by leaving, so the borrowed name has to be given back here as
        // well.
        RestoreRenamedSpeaker();
        LeaveByTruck();
    }
}

void SweetiesHouse::StepIntro()
{
    if (frameCount == 1) {
        TalkToPatient();
        // The doctor's cue comes when the patient's speech ends, or at kDoctorCueFrame at the
        // latest. Setting the counter to that frame cannot trigger the branch twice, since Update
        // raises it to 600421 before the next test.
        pointerLocked = true;
    } else if ((frameCount >= 2 && frameCount < kDoctorCueFrame && speechTimeLeft == 0) ||
               frameCount == kDoctorCueFrame) {
        TalkToDoctor();
        frameCount = kDoctorCueFrame;
        pointerLocked = true;
    }
    if (frameCount > kExitShowsAfter && speechQueue.empty()) {
        ShowButton(kButtonExit, true);
        // The shift switches between 0 and 1 every 15 frames: frame 600481 / 15 gives 40032, even,
        // so 0; frame 600495 gives 40033, odd, so 1.
        if (Button* exit = FindButton(kButtonExit))
            exit->x += float((frameCount / 15) % 2);
    }
}

void SweetiesHouse::StepWaiting()
{
    // Tested before the greeting, so a patient already cured at frame 60 gets the cure scene and
    // not a welcome.
    if (frameCount >= kGreetingFrame && patient && patient->state != kHorseSpecial) {
        CureMoment();
        return;
    }
    if (frameCount == kGreetingFrame) {
        GreetOnArrival();
        return;
    }
    // The exact tick makes the doctor remark once per meal and not on every frame of it.
    if (patient && npc && patient->carried && patient->carryTicks == kChewCue) {
        const Item* food = dynamic_cast<const Item*>(patient->carried);
        if (food && food->Type() != kItemVial)
            SayLine(npc, "Studies have shown that to be an ineffective treatment for " +
                             Coloured(kTextRed, "horse flu"), false);
    }
}

// The first case that fits wins, so the order is a ranking: missing characters, then a player who
// can afford the cure, then shelf news, then small talk. Money for sold junk was already paid by
// AppraiseShelfOnEnter; the line merely reports it.
void SweetiesHouse::GreetOnArrival()
{
    const int money = World::instance ? World::instance->money : 0;
    if (!patient) {
        SayLine(npc, "The patient has escaped", false);
    } else if (!npc) {
        SayLine(patient, "Where's the doctor?!", false);
    } else if (money >= kCurePrice) {
        TalkToDoctor();
    } else if (trophyState == 1) {
        SayLine(patient, "Put that trophy on my shelf so I can admire it", false);
        // Moves the hint past state 1, so it is given once.
        trophyState = 2;
    } else if (experimentMade) {
        SayLine(patient, "I experimented with some of that " + Coloured(kTextRed, "DNA") + " you left here", false);
    } else if (junkSold >= 1) {
        SayLine(patient, "I sold some of that junk for $" + std::to_string(junkSold), false);
        SayLine(patient, "Here take it", true);
    } else if (money == 0) {
        // Unlike the junk money, this is not paid yet: Update hands it over on the next-line or
        // exit button.
        junkTotal = 50;
        SayLine(patient, "I've sold some stocks and bonds for $50", false);
        SayLine(patient, "Here take it", true);
    } else {
        SayLine(patient, "It's so nice to see you!", false);
        // The first smart creature of the player's other than the patient is introduced, and the
        // search stops there.
        for (int i = 0; i < int(creatures.size()); ++i) {
            Horse* c = creatures[size_t(i)];
            if (c->playerOwned && c != patient && c->IsSmart()) {
                QueueSpeechEvent(i, kSpeechMeetPlayer);
                break;
            }
        }
    }
}

void SweetiesHouse::StepFormulating()
{
    // Timed to a single frame: one line still queued and exactly kPourCue left of the current
    // speech.
    if (speechTimeLeft == kPourCue && speechQueue.size() == 1)
        PlaySound("Pour", 100, 0, 1.0f, false);
    if (!speechQueue.empty())
        return;
    // The vial appears only once the price is paid.
    if (!World::instance || !World::instance->SpendMoney(kCurePrice, false, false)) {
        houseState = kHouseWaiting;
        return;
    }
    Item* vial = SpawnItem(kItemVial, 8, 8);
    Genome g;
    GenomeFromPopulation(&g, "freak");
    // Both copies of the locus are set, since IsCureVial requires allele 3 in each. Otherwise
    // AppraiseShelf would count the vial as ordinary DNA.
    g.alleles[216] = g.alleles[kLocusCount + 216] = 3;
    vial->SetGenome(g);
    cureReady = true;
    EmitSparkles(vial->centre);
    PlaySound("PrizeAppear", 100, 0, 1.0f, false);
    houseState = kHouseVialReady;
}

void SweetiesHouse::EmitSparkles(b2Vec2 at)
{
    if (!particles)
        return;
    // One random vector gives both the start offset and the speed, so each spark flies outward: v
    // = (0.4, 0) starts 0.1 to the right and moves at 0.8.
    for (int i = 0; i < kSparkles; ++i) {
        const b2Vec2 v = RandomVectorUpTo(1);
        particles->Emit(-1, at + 0.25f * v, 2 * v, 0, 0, kSparkleColours[RandomInt(4)], kSparkleLife, kSparkleSize);
    }
}
