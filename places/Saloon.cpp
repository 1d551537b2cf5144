/*
 * Runs the bar room: seats its residents, deals out their gossip, steps the ride, sells beer and
 * passes button presses on to the TV. Enter resets the state of a visit and Update advances it
 * frame by frame, except while the newspaper is open, which halts everything else. A ride begins
 * in OnCreatureDropped, which sets rider, mount and rideTimer together; StepRide carries it
 * through and EndRide clears all of it. Gossip is chosen once per visit into arrays parallel to
 * the creature list and is only looked up when a creature is clicked.
 */
#include "places/Saloon.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "places/SaloonTables.h"
#include "scenes/ItemKind.h"
#include "world/World.h"
#include "world/WorldLimits.h"

#include <algorithm>
#include <cmath>

namespace {
const uint32_t kSaloonOrange = PackColour(255, 175, 64);
constexpr int kResidentBrand = 7;
constexpr float kSpeechWidth = 120;
// World units between the torso bases of the dropped creature and its rider.
constexpr float kRideReach = 2;
// Values of rideTimer, which starts at 1, so the rider is joined to the mount on the first
// StepRide after the drop.
constexpr int kRideMountFrame = 1;
constexpr int kRideStartFrame = 30;
constexpr int kGreetFrame = 60;
constexpr int kCursorInspect = 4;
constexpr int kCursorHand = 2;
constexpr int kCursorPoint = 9;
constexpr float kBubbleBorder = 4;
// No flag marks the bartender: FindBartender takes the creature nearest to this point.
const b2Vec2 kBartenderPost(3, 8.5f);
constexpr float kBartenderReach = 100;
// Below the floor the scene has ground for this far.
constexpr float kFloorBelowView = 2;
constexpr float kTrailerMargin = 1;

// "%s" in a gossip line replaced by the name, without handing the name to printf.
std::string FillName(const std::string& line, const std::string& name)
{
    std::string out = line;
    // Only the first placeholder is replaced; a line without one comes back unchanged.
    const size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, name);
    return out;
}
} // namespace

Saloon::Saloon()
{
    locationId = kPlaceSaloon;
    title = "Saloon";
    shortName = "Saloon";
    backgroundColor = kSaloonOrange;
    keepsPlayerCreatures = true;
    AddExitButton();
    AddButton(kTvPowerButton, 84, 60, 4, 5, kButtonCustom);
    AddButton(kTvPauseButton, 26, 59, 6, 7, kButtonCustom);
    AddButton(kTvNormalButton, 32, 59, 6, 7, kButtonCustom);
    AddButton(kTvFasterButton, 38, 59, 6, 7, kButtonCustom);
    AddButton(kBeerTapButton, 93, 81, 11, 11, kButtonCustom);
    AddButton(kNewspaperButton, 117, 80, 21, 21, kButtonCustom | kButtonHidden);
}

Saloon::~Saloon()
{
    rider = mount = nullptr;
    rideJoint = nullptr;
}

// Seat 0 faces right and gets no beer; the other seats face left, each with a beer beside it. The
// isNpc flag set here is what SeatResidents later looks for.
void Saloon::Populate()
{
    for (int i = 0; i < kSaloonSeatCount; ++i) {
        Horse* c = new Horse;
        c->avoidColour = kSaloonOrange;
        c->InitFromPopulation("human", 1 + RandomInt(5), -1);
        c->facingLeft = i > 0;
        c->SetPosition(SaloonSeats[i]);
        c->recordIndex = RecordBook::Add(false, kResidentBrand, -1, -1, -1);
        SetCreatureName(c, SaloonNames[RandomInt(kSaloonNameCount)]);
        c->isNpc = true;
        c->drawLayer = -1;
        creatures.push_back(c);
        if (i > 0)
            SpawnItem(kItemBeer, SaloonSeats[i].x + 1, SaloonSeats[i].y + 0.25f);
    }
}

// The residents take their seats again. Only creatures with the resident flag
// that are not the player's count: a horse the player left here is no resident.
void Saloon::SeatResidents()
{
    int seat = 0;
    std::vector<Horse*> seated;
    for (Horse* c : creatures) {
        // Residents beyond the number of seats are not seated and fall under the bounds check of
        // the second loop.
        if (seat >= kSaloonSeatCount)
            break;
        if (!c->isNpc || c->playerOwned)
            continue;
        c->SetPosition(SaloonSeats[seat++]);
        c->hungry = c->tired = false;
        if (c->state == kHorseAsleep)
            c->SetState(kHorseNormal);
        seated.push_back(c);
    }
    for (Horse* c : creatures) {
        if (std::find(seated.begin(), seated.end(), c) != seated.end())
            continue;
        const b2Vec2 base = c->GetTorsoBase();
        // Creatures without a seat, the player's included, keep their place unless it lies outside
        // x 1 to 19 or y 2 to 10.
        if (base.x < 1 || base.x > 19 || base.y < 2 || base.y > 10)
            c->SetPosition(b2Vec2(RandomFloatRange(3, 16), 4));
    }
}

// Places are settled before BuildPhysics, and the chat arrays are sized after the truck's arrival,
// so that their indices match the creature list as it then stands.
bool Saloon::Enter()
{
    visits = AddWithin(visits, 1, 0, kMaxDeedCount);
    SeatResidents();
    ArriveByTruck(true);
    BuildPhysics(0, false);
    // Both names are drawn anew each visit. With no world or no horse to pick, the entry stays
    // empty and the loop below falls back to mood 0.
    for (auto& name : gossipNames) {
        Horse* horse = World::instance ? World::instance->PickRandomStableHorse() : nullptr;
        name = horse ? std::optional<std::string>(CreatureDisplayName(horse)) : std::nullopt;
    }
    const size_t n = creatures.size();
    chatTopic.assign(n, 0);
    chatSubject.assign(n, 0);
    chatMood.assign(n, 0);
    // Subject 1 comes up one time in three, otherwise 0. If that subject has a name, three
    // creatures in four gossip about it, and one in five of those is keen: 15% get mood 2, 60%
    // mood 1 and 25% mood 0. The topic is drawn within the count for its mood, so it must be
    // chosen after the mood.
    for (size_t i = 0; i < n; ++i) {
        chatSubject[i] = RandomInt(3) == 0 ? 1 : 0;
        if (gossipNames[chatSubject[i]] && RandomInt(4) != 0) {
            const bool keen = RandomInt(5) == 0;
            chatMood[i] = keen ? 2 : 1;
            chatTopic[i] = RandomInt(keen ? SaloonChatterCount[2] : SaloonChatterCount[1]);
        } else {
            chatMood[i] = 0;
            chatTopic[i] = RandomInt(SaloonChatterCount[0]);
        }
    }
    StartTv();
    rider = mount = nullptr;
    rideJoint = nullptr;
    rideTimer = 0;
    // Counting restarts here, so the greeting comes once per visit, when Update reaches
    // kGreetFrame.
    frames = 0;
    tvSpeed = 1;
    ShowButton(kNewspaperButton, NewspaperAvailable());
    newspaperOpen = false;
    return true;
}

// Needs a second visit and at least one championship won by some stable, unless the "News" test
// setting is on.
bool Saloon::NewspaperAvailable() const
{
    if (Settings::test == "News")
        return true;
    if (visits <= 1 || !World::instance)
        return false;
    const int32_t* won = World::instance->stableChampionships;
    return std::any_of(won, won + kStableSlots, [](int32_t n) { return n > 0; });
}

bool Saloon::RunsWorld()
{
    if (tvOn || newspaperOpen)
        return false;
    return TvRunsWorld();
}

void Saloon::OnTruckLeft()
{
    EndRide();
    StopTv();
}

// An index past the chat arrays, such as a creature added after Enter, gives an empty line, which
// OnCreatureGrabbed treats as nothing to say. A missing name is filled in as empty text.
std::string Saloon::GossipLine(int i) const
{
    if (i < 0 || i >= int(chatMood.size()) || i >= int(chatSubject.size()) || i >= int(chatTopic.size()))
        return "";
    const auto& name = gossipNames[chatSubject[size_t(i)] ? 1 : 0];
    return FillName(SaloonChatterLine(chatMood[size_t(i)], chatTopic[size_t(i)]), name ? *name : "");
}

void Saloon::OnCreatureGrabbed(int i)
{
    if (i < 0 || i >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(i)];
    if (c->playerOwned || c == rider || c == mount)
        return;
    const std::string line = GossipLine(i);
    if (line.empty())
        return;
    Say(c, line, false, kSpeechWidth);
    // The bubble's place is adjusted only while there is speech to show.
    if (speechTimeLeft <= 0)
        return;
    // Keep the bubble's right edge on the screen, margin included.
    const float right = camera.x + (320 + float(App::marginX)) / pixelsPerUnit;
    // bubble.x is in world units but its width is in pixels: at 16 pixels a unit, a width of 120
    // plus the border of 4 takes 7.75 units.
    const float over = bubble.x + (bubble.width + kBubbleBorder) / pixelsPerUnit - right;
    if (over > 0) {
        bubble.x -= over;
        // Buttons are placed in pixels, so the shift is converted back: 0.5 units at 16 pixels a
        // unit moves the button by 8.
        if (Button* next = FindButton(kButtonNextLine))
            next->x -= over * pixelsPerUnit;
    }
}

bool Saloon::IsNpcHovered(int i)
{
    if (i < 0 || i >= int(creatures.size()))
        return false;
    const Horse* c = creatures[size_t(i)];
    return !c->playerOwned && c != rider && c != mount;
}

// An awake creature that is not the player's cannot be picked up; one that is not awake can.
bool Saloon::CanGrabCreature(int i, int spot)
{
    if (i < 0 || i >= int(creatures.size()))
        return false;
    const Horse* c = creatures[size_t(i)];
    return c->playerOwned || !c->IsAwake();
}

// Lifting either partner ends the ride at once, so the joint does not tie the lifted creature to
// the other.
void Saloon::OnCreatureLifted(int i, int spot)
{
    if (i < 0 || i >= int(creatures.size()))
        return;
    const Horse* c = creatures[size_t(i)];
    if (c == rider || c == mount)
        EndRide();
}

// Starts a ride when a player's creature is dropped outside the trailer within reach of one that
// is not the player's. The first match in list order rides, not the nearest. Nothing starts while
// another ride is under way, and the drop is accepted in every case.
bool Saloon::OnCreatureDropped(int i, int spot)
{
    if (rideTimer > 0 || rider || spot == kSpotTrailer || i < 0 || i >= int(creatures.size()))
        return true;
    Horse* h = creatures[size_t(i)];
    if (!h->playerOwned)
        return true;
    const b2Vec2 base = h->GetTorsoBase();
    for (Horse* c : creatures) {
        if (c == h || c->playerOwned || (c->GetTorsoBase() - base).Length() > kRideReach)
            continue;
        rider = c;
        mount = h;
        rideTimer = 1;
        hoveredCreature = selectedCreature = -1;
        // The mount has to face right for the ride. Its bodies were built for the old direction,
        // so they are destroyed and built again after the flag changes.
        if (h->facingLeft) {
            h->facingLeft = false;
            h->DestroyPhysics();
            AddCreaturePhysics(h);
        }
        break;
    }
    return true;
}

void Saloon::EndRide()
{
    // The joint went with the bodies when either creature lost its physics.
    if (rideJoint && physicsWorld) {
        // The stored pointer is only compared with the world's live joints, not followed, since
        // Box2D frees a joint together with either of its bodies.
        for (b2Joint* j = physicsWorld->GetJointList(); j; j = j->GetNext())
            if (j == rideJoint) {
                physicsWorld->DestroyJoint(rideJoint);
                break;
            }
    }
    if (mount)
        mount->StopMoving();
    rider = mount = nullptr;
    rideJoint = nullptr;
    rideTimer = 0;
}

// Any creature outside the trailer counts, the player's included. The result is null when none
// stands within kBartenderReach of the post.
Horse* Saloon::FindBartender() const
{
    Horse* best = nullptr;
    float bestDistance = kBartenderReach;
    for (Horse* c : creatures) {
        const b2Vec2 base = c->GetTorsoBase();
        if (InTrailerArea(base))
            continue;
        const float d = (base - kBartenderPost).Length();
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

void Saloon::StepRide()
{
    if (rideTimer <= 0 || !rider || !mount)
        return;
    if (rideTimer == kRideMountFrame)
        rideJoint = rider->MountOn(mount);
    if (rideTimer == kRideStartFrame) {
        mount->StartMoving(0);
        Say(rider, "Yeehaw!", false, kSpeechWidth);
    }
    // The timer goes from 1 to kRideFrames, so a ride that is not cut short lasts 359 steps.
    if (++rideTimer >= kRideFrames)
        EndRide();
}

// Layer -1 is drawn behind the bar and layer 0 in front of it. The edge is level at y 5.5 and
// slants along y = 12 - x on the left. A creature in front counts as 0.5 lower, which stops
// flicker at the edge: at x 3 the edge is y 9, so at y 8.5 one already behind stays behind, while
// one in front reads 9 and stays in front.
void Saloon::StepLayers()
{
    for (Horse* c : creatures) {
        const b2Vec2 base = c->GetTorsoBase();
        const float y = base.y + (c->drawLayer == 0 ? 0.5f : 0);
        c->drawLayer = y < 5.5f || y < 12 - base.x ? -1 : 0;
    }
    // Must follow the loop, which has just given the rider a layer from its own height. The rider
    // takes its mount's layer and collision group and a draw order one higher.
    if (rideTimer > 0 && rider && mount) {
        rider->drawLayer = mount->drawLayer;
        if (rider->collisionGroup != mount->collisionGroup)
            rider->SetCollisionLayer(mount->collisionGroup, rider->collisionLayer);
        rider->drawOrder = mount->drawOrder + 1;
    }
}

// Nothing walls the ends of the saloon's floor: a player's creature that slid or
// staggered past the edge of the room could be neither seen nor reached, and
// would stay behind when the truck leaves. It goes back into the trailer.
void Saloon::KeepPlayersCreaturesInTheRoom()
{
    // Without spots there is no trailer to put anything back into.
    if (spots.empty())
        return;
    for (size_t i = 0; i < creatures.size(); ++i) {
        Horse* c = creatures[i];
        if (!c->playerOwned || int(i) == heldCreature || c == mount)
            continue;
        const b2Vec2 base = c->GetTorsoBase();
        // There is no upper limit on height: only the two sides and the ground below the view
        // count as lost.
        if (base.x >= 0 && base.x <= viewSize.x && base.y <= viewSize.y + kFloorBelowView)
            continue;
        // A rest point already in the trailer is kept; otherwise a new one is picked there, clear
        // of the edges.
        if (!InTrailerArea(c->restPoint))
            c->restPoint = RandomPointInRect(spots[kSpotTrailer], kTrailerMargin);
        c->SetPosition(c->restPoint);
        AddCreaturePhysics(c);
    }
}

// The newspaper hint is given once, not once per visit, because Enter leaves newsHintGiven alone.
void Saloon::Greet()
{
    Horse* bartender = FindBartender();
    if (!bartender)
        return;
    const Button* paper = FindButton(kNewspaperButton);
    if (paper && paper->visible && !newsHintGiven) {
        newsHintGiven = true;
        Say(bartender, "Read the latest \"Sporting News\"?", false, kSpeechWidth);
    } else {
        Say(bartender, "What'll it be?", false, kSpeechWidth);
    }
    bartender->WaveExtras();
}

void Saloon::PourBeer()
{
    if (World::instance && World::instance->SpendMoney(kBeerPrice, false, false)) {
        // Screen pixels turned into world units: the beer lands around (7.25, 6.25), up to 0.375
        // off either way.
        SpawnItem(kItemBeer, (116 + RandomFloatRange(-6, 6)) / 16, (100 + RandomFloatRange(-6, 6)) / 16);
        PlaySound("Pour", 100, 0, 1.0f);
    } else {
        Say(FindBartender(), "Sorry sodbuster, no cash, no beer", false, kSpeechWidth);
    }
}

// One chain of branches, so at most one action runs per frame. The power branch needs a race
// track; without one, the press falls through to the later tests.
void Saloon::ClickButtons()
{
    const bool* key = Input::scanPressed;
    if ((clickedButton == kTvPowerButton || key[SDL_SCANCODE_UP]) && raceTrack) {
        tvOn = tvOn ? 0 : 1;
        PlaySound("TVButton", 100, 0, 1.0f);
    } else if (clickedButton == kTvPauseButton || key[SDL_SCANCODE_DOWN]) {
        tvSpeed = tvSpeed == 0 ? 1 : 0;
        PlaySound("TVButton", 100, 0, 1.0f);
    } else if (clickedButton == kTvNormalButton || key[SDL_SCANCODE_LEFT]) {
        tvSpeed = 1;
        PlaySound("TVButton", 100, 0, 1.0f);
    } else if (clickedButton == kTvFasterButton || key[SDL_SCANCODE_RIGHT]) {
        tvSpeed = FasterTvSpeed(tvSpeed);
        PlaySound("TVButton", 100, 0, 1.0f);
    } else if (clickedButton == kBeerTapButton) {
        PourBeer();
    } else if (clickedButton == kNewspaperButton) {
        PlaySound("OpenNews", 100, 0, 1.0f);
        newspaperOpen = true;
        speechTimeLeft = 0;
    } else if (clickedButton == kButtonExit) {
        // A paused or sped-up TV goes back to normal speed before the truck leaves.
        tvSpeed = 1;
        LeaveByTruck();
    }
}

void Saloon::Update()
{
    // While the paper is open the frame count, ride and TV stand still; releasing the left button
    // closes it.
    if (newspaperOpen) {
        if (Input::leftReleased) {
            PlaySound("CloseNews", 100, 0, 1.0f);
            newspaperOpen = false;
        }
        return;
    }
    frames++;
    StepRide();
    UpdateButtons();
    UpdateCommon();
    BindActionKey(3, kBeerTapButton);
    BindActionKey(2, kNewspaperButton);
    if (hoveredButton == kNewspaperButton)
        cursorShape = kCursorInspect;
    else if (hoveredButton == kBeerTapButton)
        cursorShape = kCursorHand;
    else if (hoveredButton >= kTvPowerButton && hoveredButton <= kTvFasterButton)
        cursorShape = kCursorPoint;
    // Creatures are put back before StepLayers, so their layer comes from the new position.
    // ClickButtons runs last and acts on the buttons that UpdateButtons handled earlier in the
    // frame.
    KeepPlayersCreaturesInTheRoom();
    StepLayers();
    if (frames == kGreetFrame)
        Greet();
    StepTv();
    ClickButtons();
}
