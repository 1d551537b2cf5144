/*
 * Fills a room with five wandering-free residents at creation and answers each touch with a line
 * telling the player to go. Populate makes the jockeys; Enter then brings in the trailer and
 * builds the physics. Update runs the buttons before the common work and leaves when the exit was
 * clicked. A grab leads to OnCreatureGrabbed, which takes its line from one counter shared by the
 * whole program, so the lines run on from jockey to jockey. Draw paints from back to front: wall,
 * floor, trailer, creatures, buttons.
 */
#include "places/JockeyClub.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "world/World.h"

const char* const JockeyNames[kJockeyNameCount] = {
    "Arlo", "Bono", "Cato",  "Dino", "Erno",  "Fido", "Gato", "Hiro", "Iago", "Jo\u00E3o", "Kero", "Lupo", "Mayo",
    "Nubo", "Owen", "Popo",  "Quinto", "Rufo", "Smoo", "Tiago", "Uno", "Vigo", "Wug",      "Xeno", "Yoyo", "Zolo",
};

int JockeyClubTalk = 0;

namespace {
constexpr uint32_t kClubColour = PackColour(201, 60, 89);
constexpr uint32_t kFloorColour = PackColour(99, 38, 38);
constexpr uint32_t kSkirtingColour = PackColour(143, 54, 54);
constexpr float kSkirting = 0.25f;
constexpr float kSpeechWidth = 120;
constexpr int kJockeyBrand = 7;
constexpr int kJockeyLines = 3;
const char* const kJockeyLines3[kJockeyLines] = {
    "You're not supposed to be here",
    "This place isn't built yet",
    "Be gone! Vamoose!",
};
} // namespace

const char* NextJockeyLine()
{
    const char* line = kJockeyLines3[JockeyClubTalk % kJockeyLines];
    JockeyClubTalk = (JockeyClubTalk + 1) % kJockeyLines;
    return line;
}

JockeyClub::JockeyClub()
{
    locationId = kPlaceJockeyClub;
    title = "The Jockey Club";
    shortName = "Club";
    backgroundColor = kClubColour;
    keepsPlayerCreatures = true;
    AddExitButton();
}

JockeyClub::~JockeyClub() = default;

void JockeyClub::Populate()
{
    // x runs 3, 5, 7, 9, 11, which gives five jockeys two units apart.
    for (int x = 3; x <= 11; x += 2) {
        Horse* jockey = new Horse;
        jockey->InitFromPopulation("jockey", RandomInt(5) + 1, -1);
        jockey->SetPosition(b2Vec2(float(x), 5));
        jockey->recordIndex = RecordBook::Add(false, kJockeyBrand, -1, -1, -1);
        // Names are drawn independently, so two jockeys can share one.
        SetCreatureName(jockey, JockeyNames[RandomInt(kJockeyNameCount)]);
        jockey->isNpc = true;
        creatures.push_back(jockey);
    }
}

bool JockeyClub::Enter()
{
    ChooseNpc(false);
    ArriveByTruck(true);
    BuildPhysics(0, false);
    return true;
}

void JockeyClub::Update()
{
    UpdateButtons();
    UpdateCommon();
    if (clickedButton == kButtonExit)
        LeaveByTruck();
}

void JockeyClub::Draw()
{
    ClearScreen(kClubColour);
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    // A floor under the jockeys, across the whole window, margins included.
    const float left = camera.x + float(App::viewLeft) / pixelsPerUnit;
    // The view edges are in pixels, while the transform pushed above multiplies by pixelsPerUnit;
    // dividing here gives world units that land back on the window's edges.
    const float width = float(App::viewRight - App::viewLeft) / pixelsPerUnit;
    const float bottom = camera.y + float(App::viewBottom) / pixelsPerUnit;
    FillRect(left, kClubFloorTop, width, bottom - kClubFloorTop, kFloorColour);
    FillRect(left, kClubFloorTop, width, kSkirting, kSkirtingColour);
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(false, true);
}

void JockeyClub::OnCreatureGrabbed(int index)
{
    if (index < 0 || index >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(index)];
    // The player's own creatures stay silent and do not use up a line.
    if (c->playerOwned)
        return;
    const char* line = NextJockeyLine();
    Log("jockey club: %s says \"%s\"%s%s", LoggedName(c), line, c->IsAwake() ? "" : " asleep",
        c->HasDiet() ? "" : " without a diet");
    Say(c, line, false, kSpeechWidth);
}
