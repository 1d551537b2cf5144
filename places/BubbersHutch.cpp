/*
 * Runs a one-time quest: an NPC states his terms, creatures dropped in the run are judged by their
 * ancestry and wins, and the first to pass earns the reward. Populate creates the founders and
 * stores their names, Update times the greeting and follows the speech, and OnCreatureDropped
 * hands candidates to JudgeCandidate, which relies on DescendsFromFounders. Once questDone is set,
 * judging stops and Talk turns to remarks about the winner. Founders are recognised by name rather
 * than by pointer or record, so founderNames must be filled before any judgement.
 */
#include "places/BubbersHutch.h"

#include "creatures/Horse.h"
#include "creatures/HorseBounds.h"
#include "creatures/RecordBook.h"
#include "engine/Achievements.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/StringUtil.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "world/World.h"

#include <vector>

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kGreetingFrame = 60;
constexpr float kFencePost = 0.1875f; // the width of the run's end posts
const uint32_t kBackground = PackColour(253, 255, 125);
const uint32_t kBand = PackColour(130, 215, 255);
const uint32_t kRunColour = PackColour(162, 219, 48);
const char* const kBubberSpeech[] = {
    "These horses are useless!!",
    "Take my horses and breed a racer with them!",
    "If you bring me a horse that descends from either...",
    nullptr, // the rabbits' names
    "I'll give you $2000",
    "But you must prove it's fast",
    "Your horse MUST win a race at the track",
    "And it MUST have big ears EXACTLY like these duds",
    "err.. darlings",
    "Hop to it!",
};

// Puts a creature in the run as any creature is put in a spot, then moves it
// along the run until its head and tail are inside the fence's end posts too.
void PutInRun(Location& hutch, Horse* c)
{
    hutch.PlaceCreature(c, BubbersHutch::kRun);
    const Spot& run = hutch.spots[BubbersHutch::kRun];
    // With the run at x 6 and 8 wide, the limits are 6.1875 and 13.8125. A creature wider than the
    // 7.625 between them cannot fit, so it stays where PlaceCreature put it.
    const float left = run.x + kFencePost, right = run.x + run.w - kFencePost;
    b2AABB box;
    if (!PosedBounds(*c, &box) || box.upperBound.x - box.lowerBound.x > right - left)
        return;
    // The width test above means the box can stick out on one side at most. A left edge at 6 gives
    // a shift of 0.1875, a right edge at 14 gives -0.1875.
    const float dx = box.lowerBound.x < left ? left - box.lowerBound.x
                     : box.upperBound.x > right ? right - box.upperBound.x
                                                : 0;
    const b2Vec2 base = c->GetTorsoBase() + b2Vec2(dx, 0);
    // The torso base may not land exactly on the point given, so the second call subtracts the
    // error the first one left. If aiming at 8 lands on 8.25, the second call aims at 7.75.
    c->SetPosition(base);
    c->SetPosition(base - (c->GetTorsoBase() - base));
}
} // namespace

// A depth-first walk up both parent lines with its own stack. Only parents are ever stacked, so
// the name of the starting record is not compared and a founder does not count as its own
// descendant.
bool DescendsFromFounders(int recordIndex, const std::string (&founderNames)[kHutchFounders])
{
    if (!RecordBook::Valid(recordIndex))
        return false;
    std::vector<bool> visited(size_t(RecordBook::Count()), false);
    std::vector<int> stack;
    auto pushParents = [&](const HorseRecord& r) {
        for (int parent : {r.parentA, r.parentB})
            if (RecordBook::Valid(parent) && !visited[size_t(parent)]) {
                // Marked when stacked, not when taken off, so an ancestor reached through two
                // children is stacked once.
                visited[size_t(parent)] = true;
                stack.push_back(parent);
            }
    };
    // Without this mark, a loop in the pedigree could bring the starting record back as its own
    // ancestor.
    visited[size_t(recordIndex)] = true;
    pushParents(*RecordBook::Get(recordIndex));
    while (!stack.empty()) {
        // The reference points into the book, not the stack, so it outlives the pop.
        const HorseRecord& r = *RecordBook::Get(stack.back());
        stack.pop_back();
        for (const std::string& founder : founderNames)
            if (r.name == founder)
                return true;
        pushParents(r);
    }
    return false;
}

BubbersHutch::BubbersHutch()
{
    locationId = kPlaceHutch;
    title = "Bubber's Hutch";
    shortName = "Hutch";
    AddExitButton();
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kRun, 6, 2, 8, 4);
}

void BubbersHutch::Populate()
{
    Horse* bubber = SpawnNpc("Bubber", 0, kBackground);
    founderNames[0] = CreatureName(bubber);
    founderList.clear();
    for (int i = 0; i < 3; ++i) {
        Horse* rabbit = new Horse;
        rabbit->InitFromPopulation("rabbit", 1, -1);
        PutInRun(*this, rabbit);
        rabbit->recordIndex = RecordBook::Add(true, 4 + i, -1, -1, -1);
        creatures.push_back(rabbit);
        // Plain names are kept for comparing, display names go into the spoken list. Names A, B
        // and C are spoken as "A, B, or C".
        founderNames[1 + i] = CreatureName(rabbit);
        founderList += CreatureDisplayName(rabbit);
        if (i == 0)
            founderList += ", ";
        else if (i == 1)
            founderList += ", or ";
    }
    introduced = false;
    questDone = false;
    winnerRecord = -1;
}

bool BubbersHutch::Enter()
{
    // The NPC must be chosen first, since the loop below tells the residents of the run from him
    // by pointer.
    ChooseNpc(false);
    for (Horse* c : creatures)
        if (c != npc)
            PutInRun(*this, c);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    talking = false;
    frameCount = 0;
    return true;
}

void BubbersHutch::Talk(bool clicked)
{
    if (!questDone) {
        if (clicked || !introduced) {
            talking = true;
            // The null entry of the table stands for founderList, which is known only once the
            // rabbits have been made.
            for (const char* line : kBubberSpeech)
                Say(npc, line ? line : founderList, true, kSpeechWidth);
        } else {
            Say(npc, "Any luck?", false, kSpeechWidth);
        }
        return;
    }
    // Three outcomes: the winner is here ("is" fast), only other creatures the player doesn't own
    // are here ("was" fast), or neither (he misses the winner).
    bool winnerHere = false, anyResident = false;
    for (Horse* c : creatures) {
        if (c != npc && !c->playerOwned)
            anyResident = true;
        if (c->recordIndex == winnerRecord)
            winnerHere = true;
    }
    if (anyResident || winnerHere)
        SayF(npc, "%s sure %s fast!", winnerName.c_str(), winnerHere ? "is" : "was");
    else
        SayF(npc, "I sure do miss %s", winnerName.c_str());
}

void BubbersHutch::Update()
{
    ++frameCount;
    UpdateButtons();
    UpdateCommon();
    // Enter resets frameCount, so the greeting comes once per visit.
    if (frameCount == kGreetingFrame && npc)
        Talk(false);
    // The introduction counts as given only when its queue has run out. Leaving earlier keeps
    // introduced false, and the whole speech starts again on the next visit.
    if (talking && speechQueue.empty()) {
        talking = false;
        introduced = true;
    }
    if (clickedButton == kButtonExit) {
        title = StrFormat("%s's Hutch", CreatureName(npc));
        LeaveByTruck();
    }
}

void BubbersHutch::OnCreatureGrabbed(int creature)
{
    // Grabs during the long speech are ignored, or its lines would be queued a second time.
    if (npc && !talking && creature >= 0 && creature < int(creatures.size()) && creatures[size_t(creature)] == npc)
        Talk(true);
}

bool BubbersHutch::IsFounderName(const char* name) const
{
    for (const std::string& founder : founderNames)
        if (founder == name)
            return true;
    return false;
}

bool BubbersHutch::OnCreatureDropped(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(creature)];
    if (spot == kSpotTrailer) {
        // Until the quest is done, loading a resident into the trailer makes it the player's.
        // Afterwards a drop there leaves ownership as it is.
        if (!questDone)
            c->playerOwned = true;
        return true;
    }
    // JudgeCandidate reads the record without a null check, so a valid index is its precondition.
    if (spot != kRun || !RecordBook::Valid(c->recordIndex))
        return true;
    // A founder, or the winner after the quest, goes back to the hutch when put in the run.
    if ((questDone && c->recordIndex == winnerRecord) || IsFounderName(CreatureName(c)))
        c->playerOwned = false;
    if (npc && !questDone)
        JudgeCandidate(c);
    return true;
}

void BubbersHutch::JudgeCandidate(Horse* c)
{
    const bool descendant = DescendsFromFounders(c->recordIndex, founderNames);
    const HorseRecord* record = RecordBook::Get(c->recordIndex);
    if ((descendant && record->wins >= 1) || Settings::test == "Hutch") {
        // The reward line cuts off any speech still running, which is why success is handled
        // before the talking test.
        speechTimeLeft = 0;
        speechQueue.clear();
        Say(npc, "Wow you did it! Here's your reward", false, kSpeechWidth);
        UnlockAchievement("bubber");
        questDone = true;
        if (World::instance)
            World::instance->GainMoney(kHutchReward, false);
        c->playerOwned = false;
        winnerName = CreatureDisplayName(c);
        winnerRecord = c->recordIndex;
        return;
    }
    if (talking)
        return;
    if (descendant) {
        SayF(npc, "%s hasn't won a race", CreatureDisplayName(c));
        Say(npc, "I want a winner", true, kSpeechWidth);
    } else if (!IsFounderName(CreatureName(c))) {
        // A founder dropped here gets no reply, as it is neither a descendant nor a stranger.
        Say(npc, "That horse isn't a descendant of", false, kSpeechWidth);
        Say(npc, founderList, true, kSpeechWidth);
    }
}

void BubbersHutch::Draw()
{
    ClearScreen(kBackground);
    DrawTopBand(kBand);
    const int house = TextureIndex("HutchHouse");
    DrawSprite(house, 55, 6);
    DrawSprite(house + 1, 224, 32);
    // Sprites are repeated leftwards every 9 pixels until the margin is covered. With no margin
    // they stand at 50, 41 and so on down to -4.
    for (float x = 50; x > -9 - float(App::marginX); x -= 9)
        DrawSprite(house + 2, x, 55);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    FillRectR(spots[kRun], kRunColour);
    DrawSpotOutline(kRun);
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);
}
