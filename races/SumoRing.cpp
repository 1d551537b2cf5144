#include "races/SumoRing.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Music.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFeetY = 5.4f;
constexpr float kChallengerX = 6;
constexpr float kChampionX = 14;
constexpr float kSlideIn = 6;
constexpr int kWrestlerGroup = 23;
constexpr int kChampionLayer = 0;
constexpr int kChallengerLayer = 1;
constexpr int kBrandSumo = 4;
constexpr int kGongX = 25, kGongY = 113, kGongW = 70, kGongH = 54;
constexpr int kCursorGong = 18;
constexpr int kJetEnginePrize = 13;
constexpr int kShowdownFrames = 1800;
constexpr int kResultFrames = 240;
constexpr int kPayoutFrame = 60;
constexpr int kApplauseFrames = 90;
constexpr int kCheerFrames = 120;
constexpr int kMurmurAt = 45;
constexpr int kMurmurLastFrame = 3300;
constexpr int kPrizeWait = 420;
// The belt rises 4 pixels in its second; it starts no higher than this many
// pixels below the view's top, so that it never covers the scoreboard's names.
constexpr float kBeltHighestTop = 46;
// A waiting champion keeps its stance: a torque turns its torso back level, as
// the hand's carry does (some champions' idle legs alone let them pitch over).
constexpr float kStanceTorque = 100;
constexpr float kStanceDamping = 10;

// Flips between "Ooh" and "Aah" for the whole run.
bool MurmurToggle = false;

int RandomMurmurDelay()
{
    return (RandomInt(10) + 10) * 30;
}
} // namespace

SumoRing* TheSumoRing()
{
    return World::instance ? dynamic_cast<SumoRing*>(World::instance->PlaceAt(kPlaceSumoRing)) : nullptr;
}

SumoRing::SumoRing()
{
    locationId = kPlaceSumoRing;
    title = "Sumo Ring";
    shortName = "Sumo";
    backgroundColor = Palette16[4];
    AddSpot(kSpotMat, 0, 2, 6, 5);
    AddExitButton();
    AddButton(kGongButton, kGongX, kGongY, kGongW, kGongH, kButtonCustom);
}

SumoRing::~SumoRing()
{
    challenger = champion = nullptr;
}

Horse* SumoRing::FindChampion() const
{
    if (championGone)
        return nullptr;
    for (Horse* c : creatures)
        if (!c->playerOwned)
            return c;
    return nullptr;
}

void SumoRing::SetState(int s)
{
    state = s;
    stateFrames = 0;
}

bool SumoRing::Enter()
{
    champion = FindChampion();
    if (champion) {
        champion->facingLeft = true;
        champion->collisionLayer = kChampionLayer;
        champion->PlaceAt((320.0f + float(App::marginX)) / 16 + 4, 5.5f);
    }
    ArriveByTruck(true);
    BuildPhysics(0, false);
    challenger = nullptr;
    SetState(kSumoOpening);
    boutClock = 0;
    murmurTimer = 1000;
    gongSwing = 0;
    gongTimer = crowdHits = crowdTimer = cheerTimer = 0;
    resultRecorded = false;
    if (Settings::test == "Prize")
        level = kSumoBeltLevel;
    if (level > kSumoBeltLevel)
        UnlockAchievement("s_belt");
    return true;
}

bool SumoRing::CanGrabCreature(int creature, int spot)
{
    if (championGone)
        return true;
    if (creature < 0 || creature >= int(creatures.size()))
        return false;
    return state == kSumoWaiting && creatures[size_t(creature)]->playerOwned;
}

void SumoRing::PutInRing(Horse* wrestler, float x, bool slideIn)
{
    const b2Vec2 before = wrestler->GetTorsoBase();
    wrestler->DestroyPhysics();
    wrestler->PlaceAt(x, kFeetY);
    AddCreaturePhysics(wrestler);
    wrestler->SetCollisionLayer(kWrestlerGroup, wrestler->collisionLayer);
    const b2Vec2 after = wrestler->GetTorsoBase();
    wrestler->glideOffset = slideIn ? b2Vec2(kSlideIn, 0) : before - after;
    wrestler->gliding = true;
}

bool SumoRing::OnCreatureDropped(int index, int spot)
{
    Horse* c = creatures[size_t(index)];
    if (championGone) {
        if (spot == kSpotMat && c->IsFit(true, false)) {
            championGone = false;
            c->playerOwned = false;
            c->isNpc = true;
            c->facingLeft = true;
            c->collisionLayer = kChampionLayer;
            champion = c;
            PutInRing(c, kChampionX, true);
            SetState(kSumoWaiting);
        }
        return true;
    }
    if (state == kSumoWaiting && spot == kSpotMat && c->IsFit(true, false)) {
        challenger = c;
        c->DestroyPhysics();
        c->facingLeft = false;
        AddCreaturePhysics(c);
        challengerSlot = index;
        challengerFall = championFall = 0;
        SetState(kSumoChallengerIn);
        boutClock = kSumoBoutFrames;
        prizeState = 0;
        PlaySound("NewChallenger", 100, -50, 1.0f);
        QueueSpeechEvent(index, c->IsCooperative() ? kSpeechWrestler : kSpeechRefuse);
        Log("Sumo ring: a challenger steps in at level %d", level);
        return true;
    }
    return spot == kSpotTrailer;
}

void SumoRing::StrikeGong()
{
    const Button* gong = FindButton(kGongButton);
    if (!gong || (gongTimer != 0 && gongTimer <= 15))
        return;
    const float px = Input::mouseX - gong->x, py = Input::mouseY - gong->y;
    const float d = std::hypot(px - gong->w / 2, py - gong->h / 2);
    if (d < 19) {
        gongPitch = 0.75f + 0.05f * std::fmax(d - 2, 0.0f);
        PlaySound("Gong", 100, -20, gongPitch);
        gongTimer = 1;
        gongSwing = 0;
        crowdTimer = 0;
        crowdHits++;
        champion = FindChampion();
        if (champion && !challenger && RandomInt(5) == 0)
            champion->Vocalize();
        return;
    }
    if (px >= 3 && px < 67 && py < 6)
        PlaySound("GongWood", 100, -20, 1.0f);
    else if (py >= 49)
        PlaySound("GongWood", 100, -20, 0.6666f);
    else if ((px >= 6 && px < 10) || (px >= 60 && px < 64))
        PlaySound("GongWoodLight", 100, -20, 1.0f);
    else
        return;
    crowdTimer = 30;
    crowdHits++;
}

void SumoRing::StepApplause()
{
    if (++crowdTimer != kApplauseFrames)
        return;
    if (crowdHits > 5 && state <= kSumoWaiting) {
        PlaySound("Clapping", 100, 0, 1.0f);
        cheerTimer = kCheerFrames;
    }
    crowdHits = 0;
}

void SumoRing::BreedChampion()
{
    Horse* c = new Horse;
    c->InitFromPopulation(SumoChampionPopulation(level, Settings::test), 1, -1);
    c->recordIndex = RecordBook::Add(true, kBrandSumo, -1, -1, -1);
    c->isNpc = true;
    c->facingLeft = true;
    c->collisionLayer = kChampionLayer;
    creatures.push_back(c);
    championDefences = 0;
    champion = c;
    PutInRing(c, kChampionX, true);
}

void SumoRing::StepChampionIn()
{
    if (stateFrames == 1) {
        boutClock = 0;
        champion = FindChampion();
        if (champion) {
            champion->collisionLayer = kChampionLayer;
            PutInRing(champion, kChampionX, false);
        } else {
            BreedChampion();
        }
        PlaySound("LerpHorse", 100, 50, 1.0f);
        return;
    }
    champion = FindChampion();
    const bool arrived = !champion || !champion->gliding;
    const bool prizeDone = prizeState == 0 || (prizeState == 2 && prizeTimer > kPrizeWait);
    if (arrived && prizeDone) {
        SetState(kSumoWaiting);
        Log("Sumo champion waits at level %d", level);
    }
}

void SumoRing::StepChallengerIn()
{
    if (!challenger) {
        SetState(kSumoWaiting);
        return;
    }
    if (stateFrames == 1) {
        selectedCreature = -1;
        challenger->DestroyPhysics();
        challenger->PlaceAt(kChallengerX, kFeetY);
        AddCreaturePhysics(challenger);
        challenger->SetCollisionLayer(kWrestlerGroup, kChallengerLayer);
    }
    if (stateFrames >= kShowdownFrames || gongTimer == 1) {
        PlayMusic("SumoBattle", true);
        if (challenger->IsCooperative())
            challenger->StartMoving(0);
        champion = FindChampion();
        if (champion) {
            Log("Sumo ring: bout begun, champion's front at %.2f", double(champion->GetLeadingEdgeX()));
            champion->StartMoving(0);
        }
        murmurTimer = RandomMurmurDelay();
        SetState(kSumoBout);
    }
}

void SumoRing::KeepWrestlerInRing(Horse* wrestler, int layer, bool cooperativeOnly)
{
    if (!wrestler)
        return;
    if (wrestler->collisionGroup != kWrestlerGroup || wrestler->collisionLayer != layer) {
        const b2Vec2 base = wrestler->GetTorsoBase();
        wrestler->DestroyPhysics();
        const float front = base.x + (wrestler->facingLeft ? -wrestler->torsoHalfLength : wrestler->torsoHalfLength);
        wrestler->PlaceAt(front, kFeetY);
        AddCreaturePhysics(wrestler);
        wrestler->SetCollisionLayer(kWrestlerGroup, layer);
    }
    if (wrestler->motionMode == kMotionGait && !wrestler->IsAwake())
        wrestler->StopMoving();
    if (stateFrames % 60 == 0 && wrestler->motionMode != kMotionGait && wrestler->IsAwake() &&
        (!cooperativeOnly || wrestler->IsCooperative()))
        wrestler->StartMoving(0);
}

// A champion standing idle may sag backwards on its own legs; one whose front
// has left the ring before the bout would lose it untouched, so it walks back in.
void SumoRing::KeepChampionInRing()
{
    champion = FindChampion();
    if (!champion || champion->gliding || champion->GetLeadingEdgeX() <= kSumoRightEdge)
        return;
    champion->StopMoving();
    champion->collisionLayer = kChampionLayer;
    PutInRing(champion, kChampionX, false);
}

void SumoRing::HoldChampionsStance()
{
    champion = FindChampion();
    if (!champion || !champion->HasPhysics())
        return;
    b2Body* root = champion->limbs[0].body;
    if (root->GetType() != b2_dynamicBody)
        return;
    const float angle = SumoTiltDegrees(root->GetAngle()) * float(M_PI) / 180;
    root->ApplyTorque(-kStanceTorque * angle - kStanceDamping * root->GetAngularVelocity(), true);
}

void SumoRing::StepMurmur()
{
    if (murmurTimer == kMurmurAt) {
        const bool close = stateFrames < kMurmurLastFrame && challenger->GetLeadingEdgeX() > kSumoLeftEdge + 0.5f &&
                           champion->GetLeadingEdgeX() < kSumoRightEdge - 0.5f && challengerFall < 30 &&
                           championFall < 30;
        if (close) {
            PlaySound(MurmurToggle ? "Aah" : "Ooh", 80, RandomPick2(-75, 75), 0.85f);
            MurmurToggle = !MurmurToggle;
            murmurTimer--;
        }
    } else if (murmurTimer > 0 && --murmurTimer == 0) {
        murmurTimer = RandomMurmurDelay();
    }
}

void SumoRing::StepBout()
{
    boutClock--;
    champion = FindChampion();
    if (!challenger || !champion) {
        StopMusic();
        SetState(kSumoTimeUp);
        return;
    }
    if (Settings::test == "Sumo" && Input::keyPressed['s'] && !challenger->limbs.empty()) {
        b2Body* root = challenger->limbs[0].body;
        if (root && root->GetType() == b2_dynamicBody) {
            root->SetAwake(true);
            root->ApplyForce(b2Vec2(10 * root->GetMass(), 0), root->GetPosition(), true);
        }
    }
    if (stateFrames > kSumoJudgingStarts) {
        auto tilt = [](const Horse* h) {
            const b2Body* root = h->limbs.empty() ? nullptr : h->limbs[0].body;
            return SumoTiltDegrees(root ? root->GetAngle() : 0.0f);
        };
        challengerFall = NextSumoFall(challengerFall, tilt(challenger), false);
        championFall = NextSumoFall(championFall, tilt(champion), true);
        const int result = JudgeSumoFrame(challenger->GetLeadingEdgeX(), challengerFall, champion->GetLeadingEdgeX(),
                                          championFall);
        if (result != 0) {
            Log("Sumo ring: the %s wins at level %d", result == kSumoChallengerWon ? "challenger" : "champion", level);
            PlaySound("Clapping", 100, 0, 1.0f);
            StopMusic();
            SetState(result);
            cheerTimer = kCheerFrames;
            return;
        }
        if (stateFrames >= kSumoBoutFrames) {
            Log("Sumo ring: time up at level %d", level);
            StopMusic();
            SetState(kSumoTimeUp);
            return;
        }
        StepMurmur();
    }
    if (stateFrames > 1) {
        KeepWrestlerInRing(challenger, kChallengerLayer, true);
        KeepWrestlerInRing(champion, kChampionLayer, false);
    }
}

void SumoRing::SendChallengerHome()
{
    Horse* c = challenger;
    if (!c || !c->playerOwned)
        return;
    c->MakeTired();
    c->StopMoving();
    const b2Vec2 base = c->GetTorsoBase();
    c->DestroyPhysics();
    c->collisionLayer = 0;
    c->restPoint = TrailerStandPoint(c, c->restPoint);
    c->SetPosition(c->restPoint);
    AddCreaturePhysics(c);
    c->glideOffset = base - c->GetTorsoBase();
    c->gliding = true;
}

// The win is recorded together with the payout: the old champion goes free and
// the level rises at once, so neither leaving nor saving can undo one without
// the other, and the same bout cannot pay twice.
void SumoRing::RecordChallengerWin()
{
    if (resultRecorded)
        return;
    resultRecorded = true;
    if (World::instance)
        World::instance->GainMoney(prize, false);
    challengerSlot = IndexOfCreature(challenger);
    QueueSpeechEvent(challengerSlot, kSpeechIWon);
    if (level == 1)
        UnlockAchievement("sumo");

    Horse* old = FindChampion();
    if (old) {
        old->StopMoving();
        old->DestroyPhysics();
        const int at = IndexOfCreature(old);
        if (at >= 0)
            creatures.erase(creatures.begin() + at);
        if (World::instance)
            World::instance->ReleaseHorse(old, mapPosition + RandomPointInDisc(32));
        else
            delete old;
    }
    champion = nullptr;
    hoveredCreature = selectedCreature = pressedCreature = -1;
    challengerSlot = IndexOfCreature(challenger);
    if (level < kSumoBeltLevel) {
        if (challenger)
            challenger->MakeTired();
    } else if (challenger) {
        Horse* belt = challenger;
        belt->StopMoving();
        belt->playerOwned = false;
        belt->isNpc = true;
        belt->DestroyPhysics();
        belt->facingLeft = true;
        belt->collisionLayer = kChampionLayer;
        AddCreaturePhysics(belt);
        championDefences = 0;
        champion = belt;
        challenger = nullptr;
        if (level == kSumoBeltLevel)
            PresentPrize(kJetEnginePrize, b2Vec2(160, 56));
        UnlockAchievement("s_belt");
    }
    level++;
    prize = SumoPrizeForLevel(level);
    Log("Sumo ring: prize paid, level %d, money %d", level, World::instance ? World::instance->money : 0);
}

void SumoRing::FinishResult()
{
    if (state == kSumoChallengerWon)
        RecordChallengerWin();
    if (state == kSumoChampionWon)
        championDefences = AddWithin(championDefences, 1, 0, kMaxDeedCount);
    SendChallengerHome();
    challenger = nullptr;
    resultRecorded = false;
    prize = SumoPrizeForLevel(level);
    SetState(kSumoChampionIn);
}

void SumoRing::StepResult()
{
    if (stateFrames == 1) {
        champion = FindChampion();
        if (challenger)
            challenger->StopMoving();
        if (champion)
            champion->StopMoving();
        Horse* winner = state == kSumoChallengerWon ? challenger : state == kSumoChampionWon ? champion : nullptr;
        if (winner) {
            winner->Vocalize();
            if (RecordBook::Valid(winner->recordIndex))
                RecordBook::Get(winner->recordIndex)->sumoWins++;
            ParticleSystem* sparks = particles ? particles : GlobalParticles;
            b2Vec2 at = winner->GetTopPoint();
            at.y = std::max(at.y, camera.y + kBeltHighestTop / pixelsPerUnit);
            if (sparks)
                sparks->Emit(TextureIndex("SumoBelt"), at, b2Vec2(0, -0.25f), 0, 0, kWhite, 60, 0.0625f);
        }
    }
    if (state == kSumoChallengerWon && stateFrames == kPayoutFrame)
        RecordChallengerWin();
    if (stateFrames > kResultFrames || (stateFrames > kPayoutFrame && Input::leftReleased))
        FinishResult();
}

void SumoRing::ClickExit()
{
    if (challenger) {
        challenger->SetCollisionLayer(challenger->collisionGroup, 0);
        if (state >= kSumoBout && challenger->playerOwned)
            challenger->MakeTired();
        challenger->StopMoving();
    }
    champion = FindChampion();
    if (champion)
        champion->StopMoving();
    SetState(kSumoWaiting);
    LeaveByTruck();
}

void SumoRing::Update()
{
    ShowButton(kButtonExit, true);
    UpdateButtons();
    UpdateCommon();
    BindActionKey(3, kGongButton);
    stateFrames++;
    if (hoveredButton == kGongButton)
        cursorShape = kCursorGong;
    if (clickedButton == kGongButton)
        StrikeGong();
    StepApplause();

    switch (state) {
    case kSumoOpening:
        if (stateFrames == 60 && !championGone)
            SetState(kSumoChampionIn);
        break;
    case kSumoChampionIn:
        StepChampionIn();
        HoldChampionsStance();
        break;
    case kSumoWaiting:
        KeepChampionInRing();
        HoldChampionsStance();
        break;
    case kSumoChallengerIn:
        KeepChampionInRing();
        HoldChampionsStance();
        StepChallengerIn();
        break;
    case kSumoBout:
        StepBout();
        break;
    case kSumoChallengerWon:
    case kSumoChampionWon:
    case kSumoTimeUp:
        StepResult();
        break;
    default:
        break;
    }
    if (clickedButton == kButtonExit)
        ClickExit();
}

// Runs only before a save: a bout that had started leaves the challenger tired.
// A paid win is already recorded, so the money stays.
void SumoRing::Leave()
{
    if (challenger && state >= kSumoBout && challenger->playerOwned)
        challenger->MakeTired();
}

bool SumoRing::ReleaseChampion()
{
    if (level <= kSumoBeltLevel || championGone)
        return false;
    Horse* c = FindChampion();
    if (!c)
        return false;
    const int at = IndexOfCreature(c);
    if (at < 0)
        return false;
    creatures.erase(creatures.begin() + at);
    c->StopMoving();
    c->DestroyPhysics();
    championGone = true;
    champion = nullptr;
    if (challenger == c)
        challenger = nullptr;
    hoveredCreature = selectedCreature = pressedCreature = heldCreature = -1;
    return true;
}
