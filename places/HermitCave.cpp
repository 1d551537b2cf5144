/*
 * Stocks a cave with a hermit, hot sauce and fossils, and has the hermit tell a long story on each
 * visit. Enter restarts the frame count, Update queues the lines at a fixed frame, and once the
 * speech runs out storyTold is set. That flag decides whether grabbing him gets an answer, and it
 * is the one value saved for the place.
 */
#include "places/HermitCave.h"

#include "creatures/Horse.h"
#include "creatures/Population.h"
#include "engine/ByteStream.h"
#include "engine/Draw.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "places/SidePlaceRecords.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/SaveCheck.h"
#include "world/World.h"

const char* const kHermitStory[kHermitStoryLines] = {
    "Welcome weary traveler",
    "Let me tell you a story",
    "...",
    "Did you know that in the year 400 B.C.",
    "a horse ran from Athens to the Plains Of Marathon in just 20 minutes",
    "It had to warn everyone about an army that was invading.",
    "The only reason the horse got there so fast is because it drank a bottle of hot sauce.",
    "That's why we call it a Marathon.",
    "You want a fast horse? Feed it hot sauce and it'll go fast.",
    "Unfair you say? Unsporting?",
    "But isn't it unfair that some horses have better genes than others?",
    "Hot sauce just levels the playing field.",
    "What if every horse eats hot sauce, you ask?",
    "Well... I'll tell you something partner: ",
    "Every horse IS eating hot sauce.",
    "Any you know what?",
    "Horse racing is still a beautiful sport.",
};

namespace {
constexpr float kSpeechWidth = 120;
constexpr int kStoryFrame = 60;
const uint32_t kOpaqueBlack = PackColour(0, 0, 0);
const uint32_t kCaveDark = PackColour(17, 11, 3);
const uint32_t kHermitVoice = PackColour(214, 124, 109);
const b2Vec2 kSauceSpots[3] = {{3.25f, 8.125f}, {4.25f, 8.375f}, {5.0625f, 8.6875f}};
const b2Vec2 kFossilPixels[3] = {{39, 116}, {119, 145}, {133, 154}};
// The first fossil dealt is the namesake's.
const char* const kFossilPopulations[3] = {"human", "tiger", "bear"};
} // namespace

HermitCave::HermitCave()
{
    locationId = kPlaceCave;
    title = "Cave";
    shortName = "Cave";
    AddExitButton();
    AddSpot(kSpotTrailer, viewSize.x - 10, viewSize.y - 4.5f, 10, 4.5f);
}

void HermitCave::Populate()
{
    Horse* hermit = SpawnNpc("Vudi Duzozudu", 0, kOpaqueBlack);
    for (int kind : {kItemGlasses, kItemBallAndChain}) {
        const int slot = ItemKindWearSlot(kind);
        if (slot >= 0 && slot < kWearSlotCount)
            hermit->wornItems[slot] = kind;
    }
    // Rebuilt after the wear slots are filled, so that the glasses and the ball and chain are part
    // of the result.
    hermit->Rebuild();
    for (const b2Vec2& p : kSauceSpots)
        SpawnItem(kItemHotSauce, p.x, p.y);
    // Only the positions are shuffled; the populations are dealt in fixed order, so the first
    // always gets origin 1, wherever it lies.
    const std::vector<int> spots = ShuffledRange(3);
    for (int i = 0; i < 3; ++i) {
        const b2Vec2 p = kFossilPixels[spots[size_t(i)]];
        // Picture pixels become world units at 16 to the unit: (39, 116) lands at (2.4375, 7.25).
        Item* fossil = SpawnItem(kItemFossil, p.x / 16, p.y / 16);
        if (!fossil)
            continue;
        Genome genome;
        GenomeFromPopulation(&genome, kFossilPopulations[i]);
        fossil->SetGenome(genome);
        fossil->origin = i == 0 ? 1 : 0;
    }
    storyTold = false;
}

bool HermitCave::Enter()
{
    ArriveByTruck(true);
    ChooseNpc(false);
    if (npc)
        npc->PlaceAt(6.125f, 7.25f);
    textColor = kHermitVoice;
    BuildPhysics(0, false);
    frames = 0;
    return true;
}

void HermitCave::Update()
{
    ++frames;
    UpdateButtons();
    UpdateCommon();
    if (frames == kStoryFrame)
        for (const char* line : kHermitStory)
            Say(npc, line, true, kSpeechWidth);
    // Waits for a frame after the one that queues the lines, then takes silence as the end of the
    // story. Leaving earlier keeps the flag as it was.
    if (frames > kStoryFrame && speechTimeLeft == 0)
        storyTold = true;
    if (clickedButton == kButtonExit)
        LeaveByTruck();
}

void HermitCave::OnCreatureGrabbed(int creature)
{
    if (!npc || creature < 0 || creature >= int(creatures.size()) || creatures[size_t(creature)] != npc)
        return;
    // storyTold survives from earlier visits, so the frame test is also needed: without it he
    // would talk of hearing the story again before this visit's telling had begun.
    if (!storyTold || frames < kStoryFrame + 1)
        return;
    Say(npc, "If you want to hear my story again", true, kSpeechWidth);
    Say(npc, "You'll have to leave and come back", true, kSpeechWidth);
}

void HermitCave::Draw()
{
    // The cave picture is drawn before the camera transform, in screen pixels, so it stays put if
    // the camera moves.
    ClearScreen(kCaveDark);
    DrawSpriteScaled(TextureIndex("HermitCave"), 6, 8, 2, 1);
    DrawSpriteScaled(TextureIndex("clop"), 106, 26, 0.25f, 0.25f);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);
}

// The record: whether the story has been heard to its end.
void HermitCave::Save()
{
    ByteStream::WriteBool(storyTold);
}

void HermitCave::Load()
{
    // Must read exactly what Save writes, or whatever follows in the stream would be read from the
    // wrong place.
    storyTold = ByteStream::ReadBool();
}

bool CheckHermitCaveRecord(SaveCursor& in)
{
    // Steps over the record's single value without judging it; only the cursor's state decides the
    // result. A field added to Save needs a matching read here.
    in.Int();
    return in.Ok();
}
