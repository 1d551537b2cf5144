/*
 * Runs a farm where ownership of a creature is what changes hands: dropping an old one in the
 * pasture costs the fee and clears playerOwned, and dropping it on the trailer during the same
 * visit reverses both. Enter resets the visit's counters and its list of retired creatures, then
 * Update times the greeting and the favourite's call by frame number. Bitsy's talk is driven by
 * two values: talkStage, which is saved, and talkIndex, which starts again at 0 on each visit.
 */
#include "places/YonderAcres.h"

#include "creatures/Horse.h"
#include "creatures/SpeechTable.h"
#include "engine/ByteStream.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "places/SidePlaceRecords.h"
#include "world/SaveCheck.h"
#include "world/World.h"

#include <algorithm>

Horse* AcresFavourite = nullptr;

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kGreetingFrame = 60;
constexpr int kFavouriteCallFrame = 150;
constexpr int kScratchFrames = 60;
const uint32_t kOpaqueBlack = PackColour(0, 0, 0);
const uint32_t kSky = PackColour(253, 255, 125);
const uint32_t kBand = PackColour(130, 215, 255);
constexpr float kSprite = 1.0f / 16;
// The talk's last stage: a horse has been scratched here.
constexpr int kLastTalkStage = 3;
} // namespace

YonderAcres::YonderAcres()
{
    locationId = kPlaceAcres;
    title = "O'er Yonder Acres";
    shortName = "Acres";
    AddExitButton();
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kPasture, 6, 2, 8, 4);
}

void YonderAcres::Populate()
{
    SpawnNpc("Bitsy", 0, kOpaqueBlack);
}

bool YonderAcres::Enter()
{
    ChooseNpc(false);
    // Runs before ArriveByTruck, so it scatters the creatures already on the farm over the
    // pasture, at a new spot each visit.
    for (Horse* c : creatures) {
        if (c == npc)
            continue;
        c->facingLeft = RandomBool();
        c->SetPosition(RandomPointInRect(spots[kPasture], 0));
    }
    ArriveByTruck(true);
    BuildPhysics(0, false);
    retiredThisVisit.clear();
    frames = 0;
    talkIndex = 0;
    return true;
}

void YonderAcres::Talk(const char* line, bool queued)
{
    Say(npc, line, queued, kSpeechWidth);
}

bool YonderAcres::InRetiredThisVisit(const Horse* creature) const
{
    return std::find(retiredThisVisit.begin(), retiredThisVisit.end(), creature) != retiredThisVisit.end();
}

// An old creature can be picked up whoever owns it. That is what lets a horse just retired, no
// longer the player's, be carried back to the trailer.
bool YonderAcres::CanGrabCreature(int creature, int spot)
{
    if (creature >= 0 && creature < int(creatures.size()) && creatures[size_t(creature)]->IsTooOld())
        return true;
    return Location::CanGrabCreature(creature, spot);
}

// Returns false to refuse the drop. In the pasture the fee is the last test, so a creature turned
// away for its age costs nothing.
bool YonderAcres::OnCreatureDropped(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(creature)];
    if (spot == kPasture) {
        if (!c->playerOwned)
            return true;
        if (!c->IsTooOld()) {
            Talk("I only take care of old horses", false);
            return false;
        }
        if (!World::instance || !World::instance->SpendMoney(kRetirementFee, false, false)) {
            Talk("It'll cost $100", false);
            return false;
        }
        c->playerOwned = false;
        retiredOnce = true;
        SayF(npc, "I'll take good care of %s", CreatureDisplayName(c));
        QueueSpeechEvent(creature, kSpeechVisitMe);
        retiredThisVisit.push_back(c);
        return true;
    }
    // The refund needs a creature that is not owned and was retired on this visit. Taking it back
    // sets playerOwned, so a second drop on the trailer pays nothing, though the creature stays in
    // the list. Retiring it again costs the fee again.
    if (spot == kSpotTrailer && !c->playerOwned && InRetiredThisVisit(c)) {
        Talk("Oh, you changed your mind", false);
        c->playerOwned = true;
        if (World::instance)
            World::instance->GainMoney(kRetirementFee, false);
    }
    return true;
}

void YonderAcres::OnCreatureGrabbed(int creature)
{
    if (!npc || creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc ||
        !HasAwakeNpc())
        return;
    // The hint needs someone besides Bitsy to scratch.
    if (talkStage == 1 && creatures.size() >= 2) {
        Talk("Horses like to be ℗scratched", false);
        Talk("Wiggle your hand over a horse to ℗scratch⅏ it", true);
        Talk("Try it", true);
        talkStage = 2;
        talkIndex = 0;
        return;
    }
    switch (talkIndex) {
    case 0:
        Talk("I'll take care of your old horses for $100", false);
        // Going back to stage 1 brings the hint round again: until a horse is scratched, and while
        // another creature is there, her offer and the hint take turns. The later lines come up
        // when she is alone or at the last stage.
        if (talkStage != kLastTalkStage)
            talkStage = 1;
        break;
    case 1:
        Talk("They'll be fed and sheltered and taken good care of in retirement", false);
        break;
    case 2:
        Talk("$100 is not much. What are the other options?", false);
        break;
    default:
        Talk("And you can come back any time to visit your old friends", false);
        break;
    }
    // Wraps from 3 to 0, so the four lines repeat.
    talkIndex = (talkIndex + 1) % 4;
}

void YonderAcres::Update()
{
    ++frames;
    UpdateButtons();
    UpdateCommon();
    if (frames == 1) {
        // The pointer may date from an earlier visit, so it is dropped before anything uses it.
        AcresFavourite = nullptr;
    } else if (pettingTimer == kScratchFrames && pettingTarget >= 0 && pettingTarget < int(creatures.size()) &&
               talkStage < kLastTalkStage) {
        SayF(npc, "%s likes it!", CreatureDisplayName(creatures[size_t(pettingTarget)]));
        talkIndex = 0;
        talkStage = kLastTalkStage;
    }
    if (frames == kGreetingFrame) {
        std::vector<Horse*> residents;
        for (Horse* c : creatures)
            if (c != npc && !c->playerOwned)
                residents.push_back(c);
        if (residents.empty()) {
            // With no residents to report on, she greets the player as if she herself had been
            // picked up.
            OnCreatureGrabbed(IndexOfCreature(npc));
        } else {
            AcresFavourite = residents[size_t(RandomInt(int(residents.size())))];
            static const char* const kNews[3] = {"%s was a good horse today", "%s ate some hay today",
                                                 "%s had a nice walk today"};
            SayF(npc, kNews[RandomInt(3)], CreatureDisplayName(AcresFavourite));
        }
    }
    // The favourite was chosen 90 frames earlier and may have left the list since. The lookup
    // compares pointers and comes before the call, so a creature no longer listed is not touched.
    if (frames == kFavouriteCallFrame && AcresFavourite && IndexOfCreature(AcresFavourite) >= 0)
        AcresFavourite->Vocalize();
    if (clickedButton == kButtonExit)
        LeaveByTruck();
}

void YonderAcres::Draw()
{
    ClearScreen(kSky);
    DrawTopBand(kBand);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawSpotOutline(kPasture);
    const int stable = TextureIndex("AcresStable");
    DrawSpriteScaled(stable, 0, 0, kSprite, kSprite);
    // The negative width mirrors the picture, so it extends left from x = 20 and faces its twin at
    // x = 0. Both come before DrawScene, which puts the creatures in front.
    DrawSpriteScaled(stable, 20, 0, -kSprite, kSprite);
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);
}

// The record: how far Bitsy's talk has come, and whether a horse was ever retired.
void YonderAcres::Save()
{
    // Load and CheckYonderAcresRecord read the fields in this same order, so the three have to
    // change together.
    ByteStream::WriteInt(talkStage);
    ByteStream::WriteBool(retiredOnce);
}

void YonderAcres::Load()
{
    talkStage = ByteStream::ReadInt();
    retiredOnce = ByteStream::ReadBool();
}

bool CheckYonderAcresRecord(SaveCursor& in)
{
    in.IntIn(0, kLastTalkStage, "farm talk stage");
    // The flag is read past without a range check, which keeps the cursor in step for whatever
    // follows.
    in.Int();
    return in.Ok();
}
