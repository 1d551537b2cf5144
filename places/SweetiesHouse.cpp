/*
 * Sets up the sickroom, finds who the patient is, answers clicks and drops, and draws the room
 * with its opening iris. Enter does the work of a visit in a fixed order: patient, physics, bed,
 * tipping the patient over, then the state to resume and a short run of settling steps. houseState
 * decides what a click says and what may be carried, while frameCount times the opening and is
 * pushed forward by clicks. A creature counts as sick while its state is kHorseSpecial, and
 * several methods here test for that.
 */
#include "places/SweetiesHouse.h"

#include "places/HouseText.h"

#include "creatures/Horse.h"
#include "creatures/Phenotype.h"
#include "creatures/Phys.h"
#include "creatures/Population.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Draw.h"
#include "engine/MathUtil.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "engine/Transform.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

#include <cmath>

namespace {
constexpr uint32_t kWallColour = PackColour(216, 219, 48);
constexpr uint32_t kFloorColour = PackColour(48, 162, 219);
constexpr uint32_t kDoctorColour = PackColour(48, 162, 219);
constexpr uint32_t kSweetieColour = PackColour(216, 219, 48);
constexpr uint32_t kBlack = PackColour(0, 0, 0);
constexpr int kDoctorVoice = 3;
constexpr int kSweetieVoice = 10;
constexpr int kItemVase = 17;
constexpr int kExperimentBrand = 4;
constexpr int kSweetieBrand = 6;
constexpr float kFloorY = 6.0f;
const b2Vec2 kBedCentre(10.0f, 4.5f);
constexpr float kPatientX = 8.25f;
constexpr float kPatientY = 5.0f;
constexpr float kBedEdgeY = 6.0f;
constexpr float kNoPatientScore = 10000.0f;
// Added to the distance of a creature that is on the bed but not sick, so that a sick one nearby
// is preferred.
constexpr float kAwakePenalty = 10.0f;
constexpr int kSettleSteps = 45;
// Past this turn of her torso (radians) she is over, lying in the bed.
constexpr float kLyingTilt = 1.0f;
constexpr float kSprite = 1.0f / 16;
constexpr int kIrisStart = 30;
constexpr int kIrisQuads = 64;
} // namespace

SweetiesHouse::SweetiesHouse()
{
    locationId = kPlaceSweetie;
    title = "Sweetie's House";
    shortName = "Sweetie";
    backgroundColor = kWallColour;
    AddExitButton();
    AddSpot(kSpotNpc, 0, 6, 6, 6);
    AddSpot(kSpotBed, 7, 3, 6, 3);
    AddSpot(kSpotShelf, 1, 1, 5, 5);
    AddSpot(kSpotSideTable, 18, 4, 2, 2);
}

void SweetiesHouse::Populate()
{
    Horse* doctor = SpawnNpc("Doctor Horse PhD", 0, kBlack);
    if (doctor) {
        doctor->voiceProfile = kDoctorVoice;
        doctor->avoidColour = kDoctorColour;
        doctor->wornItems[ItemKindWearSlot(kItemGlasses)] = kItemGlasses;
        // Rebuild follows the change to wornItems, so that the doctor is built with the glasses
        // on.
        doctor->Rebuild();
    }
    Horse* sweetie = new Horse;
    sweetie->avoidColour = kSweetieColour;
    sweetie->InitFromPopulation("human", 2, -1);
    sweetie->recordIndex = RecordBook::Add(false, kSweetieBrand, -1, -1, -1);
    SetCreatureName(sweetie, "Sweetie");
    sweetie->Rebuild();
    sweetie->SetState(kHorseSpecial);
    sweetie->voiceProfile = kSweetieVoice;
    sweetie->voiceName = "SweetieVoice";
    creatures.push_back(sweetie);
    // Holds only until Enter, where FindPatient clears the pointer and searches the creature list
    // again.
    patient = sweetie;
    SpawnItem(kItemVase, 18.8125f, 4.25f);
}

// Picks the creature with the lowest score, its distance from the bed's centre. A sick creature
// counts wherever it is, an awake one only above the bed's edge and with the penalty added. An
// awake creature right at the centre scores 10, so a sick one on the floor 8 units away still
// wins. On a tie the earlier creature in the list stays, and with no candidate the patient is
// null.
void SweetiesHouse::FindPatient()
{
    patient = nullptr;
    float best = kNoPatientScore;
    for (Horse* c : creatures) {
        if (c == npc)
            continue;
        const b2Vec2 p = c->GetTorsoBase();
        const bool sick = c->state == kHorseSpecial;
        float score;
        if (p.y < kBedEdgeY)
            score = (p - kBedCentre).Length() + (sick ? 0 : kAwakePenalty);
        else if (sick)
            score = (p - kBedCentre).Length();
        else
            continue;
        if (score < best) {
            best = score;
            patient = c;
        }
    }
}

// Needs the physics world and does nothing without it. The post takes its filter from npc's
// collisionGroup, so npc has to be settled before this is called, as Enter does with ChooseNpc.
void SweetiesHouse::BuildBed()
{
    if (!physicsWorld)
        return;
    b2Body* bed = PhysCreateBody(physicsWorld, b2Vec2(7, 6), true);
    const b2Vec2 boxes[3][2] = {{{0, -3}, {0.25f, 2}}, {{5.75f, -3}, {0.25f, 2}}, {{0, -1}, {6, 1}}};
    for (const auto& box : boxes)
        if (b2Fixture* f = PhysAddBox(bed, box[0], box[1], false, 1, 1, 0))
            PhysSetFixtureFilter(f, firstFloorLayer, 1, 255);
    b2Body* post = PhysCreateBody(physicsWorld, b2Vec2(-0.75f, 8.5f), true);
    b2Fixture* f = PhysAddBox(post, b2Vec2(0, 0), b2Vec2(0.25f, 2), false, 1, 1, 0);
    if (f && npc)
        PhysSetFixtureFilter(f, npc->collisionGroup, 1, 255);
}

// Gives the torso a single turning push, scaled by strength so that stronger creatures get a
// harder one. A creature without a body is left alone, so physics must be added before the call.
void SweetiesHouse::TipIntoBed(Horse* c)
{
    if (c && !c->limbs.empty() && c->limbs[0].body)
        c->limbs[0].body->ApplyAngularImpulse(4 * c->strength, true);
}

// Once tipped over, the sick patient lies limp: her joints keep their limits,
// but no motor holds an arm or a leg out, so she comes to rest on the mattress
// rather than propped on them above it. Standing, her motors keep her stiff, so
// that the tip puts her over.
void SweetiesHouse::LetPatientLie()
{
    if (!patient || patient->state != kHorseSpecial || !patient->HasPhysics())
        return;
    // The remainder folds full turns away, leaving an angle between -pi and pi: a torso at 6.0
    // radians is really only about 0.28 from upright and does not count as lying.
    const float tilt = std::fabs(std::remainder(patient->limbs[0].body->GetAngle(), 2 * b2_pi));
    if (tilt < kLyingTilt)
        return;
    for (Limb& limb : patient->limbs) {
        // The jaw is passed over, so its motor goes on working while the rest of the body is limp.
        if (!limb.joint || limb.kind == kLimbJaw)
            continue;
        PhysEnableMotor(limb.joint, false);
        if (limb.joint->GetType() == e_revoluteJoint)
            static_cast<b2RevoluteJoint*>(limb.joint)->EnableLimit(false);
    }
}

// Applies only while the house is still in its opening, and a recognised scenario ends that
// opening by moving on to kHouseWaiting. An unknown test name changes nothing.
void SweetiesHouse::RunDeveloperScenario()
{
    if (houseState != kHouseIntro)
        return;
    if (Settings::test == "CureMoney") {
        if (World::instance)
            World::instance->money += kCurePrice;
    } else if (Settings::test == "CureVial") {
        Item* vial = SpawnItem(kItemVial, 8, 7);
        Genome g;
        GenomeFromPopulation(&g, "freak");
        // Sets both copies of locus 216, since the second set of alleles starts at kLocusCount.
        // The next line sets locus 210 in the first copy only.
        g.alleles[216] = g.alleles[kLocusCount + 216] = 3;
        g.alleles[210] = 1;
        vial->SetGenome(g);
    } else if (Settings::test == "Credits") {
        if (patient) {
            patient->state = kHorseNormal;
            patient->voiceName.clear();
        }
    } else {
        return;
    }
    houseState = kHouseWaiting;
}

bool SweetiesHouse::Enter()
{
    ArriveByTruck(houseState > kHouseIntro);
    FindPatient();
    if (patient) {
        patient->facingLeft = true;
        patient->traits |= kTraitSmart;
        patient->PlaceAt(kPatientX, kPatientY);
    }
    ChooseNpc(false);
    BuildPhysics(kFloorY, false);
    BuildBed();
    TipIntoBed(patient);
    // A patient who is no longer sick means the cure has been given. Credits and done also go back
    // to kHouseThanked, so the ending starts over on each visit.
    if ((patient && patient->state != kHorseSpecial) || houseState == kHouseCredits || houseState == kHouseDone)
        houseState = kHouseThanked;
    // Cleared before the shelf is appraised, so that results of an earlier visit do not carry
    // over.
    junkTotal = 0;
    junkSold = 0;
    experimentMade = false;
    if (patient && houseState == kHouseWaiting)
        AppraiseShelfOnEnter();
    // Comes after the appraisal, so a scenario that moves the house to kHouseWaiting does not have
    // the shelf appraised on this visit.
    RunDeveloperScenario();
    // A cure left half made is not resumed: the house waits again, and the doctor must be spoken
    // to once more.
    if (houseState == kHouseFormulating || houseState == kHouseVialReady)
        houseState = kHouseWaiting;
    frameCount = 0;
    cureReady = false;
    creditsStep = 0;
    ShowButton(kButtonExit, houseState > kHouseIntro);
    // Runs 45 steps at once within Enter, so the patient has time to tip over and settle before
    // the visit goes on. LetPatientLie follows each step because it acts only once the tilt has
    // passed its limit.
    if (patient)
        for (int i = 0; i < kSettleSteps; ++i) {
            UpdateCommon();
            LetPatientLie();
        }
    return true;
}

// The patient stays put until the state is past kHouseCured, that is from kHouseThanked on. Other
// creatures follow the base class rule.
bool SweetiesHouse::CanGrabCreature(int creature, int spot)
{
    if (creature >= 0 && creature < int(creatures.size()) && creatures[size_t(creature)] == patient)
        return houseState > kHouseCured;
    return Location::CanGrabCreature(creature, spot);
}

bool SweetiesHouse::IsNpcHovered(int creature)
{
    if (patient && creature >= 0 && creature < int(creatures.size()) && creatures[size_t(creature)] == patient)
        return true;
    return Location::IsNpcHovered(creature);
}

void SweetiesHouse::OnCreatureGrabbed(int creature)
{
    // Clicks in the first 60 frames are ignored. After that, a click in the opening can only move
    // frameCount forward: at frame 200 the doctor takes it to 421, while the patient leaves it at
    // 200.
    if (frameCount <= 60 || creature < 0 || creature >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(creature)];
    if (houseState == kHouseIntro) {
        if (c == patient && frameCount < 120)
            frameCount = 121;
        else if (c == npc && frameCount < 420)
            frameCount = 421;
    }
    if (c == npc)
        TalkToDoctor();
    else if (c == patient)
        TalkToPatient();
}

bool SweetiesHouse::OnCreatureDropped(int creature, int spot)
{
    if (creature < 0 || creature >= int(creatures.size()))
        return true;
    Horse* c = creatures[size_t(creature)];
    if (c == patient && spot == kSpotTrailer) {
        c->playerOwned = true;
        return true;
    }
    // With the patient gone, another creature laid on the bed can fall ill, unless it is the
    // doctor or HasPureLocus5 holds. Physics is added before TipIntoBed, which needs a torso body.
    // Going back to kHouseIntro also makes HouseInOpening true again.
    if (!patient && spot == kSpotBed && c != npc && !c->HasPureLocus5()) {
        patient = c;
        c->facingLeft = true;
        c->traits |= kTraitSmart;
        c->PlaceAt(kPatientX, kPatientY);
        AddCreaturePhysics(c);
        c->SetState(kHorseSpecial);
        TipIntoBed(c);
        SayLine(c, "Oh no I have " + Coloured(kTextRed, "horse flu") + "!", false);
        c->playerOwned = false;
        houseState = kHouseIntro;
    }
    return true;
}

void SweetiesHouse::OnItemDropped(MapActor* actor, int spot)
{
    Item* item = dynamic_cast<Item*>(actor);
    if (!item || spot != kSpotShelf)
        return;
    PlaySound("PutOnShelf", 100, -50, 1.0f, false);
    if (IsItemType(item->Type()))
        SayLine(patient, "What a lovely " + ItemKindName(item->Type()) + "!", false);
}

void SweetiesHouse::Leave()
{
    // A name borrowed for the credits must not outlast the visit.
    RestoreRenamedSpeaker();
}

void SweetiesHouse::SayLine(Horse* who, const std::string& line, bool queued, float width)
{
    Say(who, line, queued, width);
}

void SweetiesHouse::TalkToPatient()
{
    // Tested before houseState, so that a ready cure overrides the lines of the current state.
    if (cureReady)
        SayLine(patient, "Pour it into my mouth", false);
    else if (houseState == kHouseIntro) {
        SayLine(patient, "Help, I have " + Coloured(kTextRed, "horse flu") + "!", false, 80);
        speechQueue.push_back("");
    } else if (houseState == kHouseWaiting)
        SayLine(patient, "Show me any trophies that you win", false);
    else if (houseState == kHouseDone)
        SayLine(patient, "My hero!", false);
}

void SweetiesHouse::TalkToDoctor()
{
    const int money = World::instance ? World::instance->money : 0;
    const std::string price = ColourOn(kTextGold) + "$" + std::to_string(kCurePrice);
    const std::string betHint = "Go bet on " + Coloured(kTextBlue, "Horse Races") + " to make money";
    if (cureReady) {
        SayLine(npc, "That vial contains the cure", false);
    } else if (houseState == kHouseIntro) {
        SayLine(npc, "I'm afraid the treatment costs " + price, false);
        SayLine(npc, betHint, true);
    } else if (houseState == kHouseWaiting) {
        // No money is taken here; only the state changes. Having left kHouseWaiting, a second
        // click cannot start the formula again.
        if (money >= kCurePrice) {
            SayLine(npc, "You now have " + price, false);
            SayLine(npc, "I'll formulate the cure", true);
            SayLine(npc, "(formulating...)", true);
            SayLine(npc, "Here is is", true);
            houseState = kHouseFormulating;
        } else if (talkCount == 0) {
            SayLine(npc, "The treatment for " + Coloured(kTextRed, "horse flu") + " costs " + price, false);
            if (World::instance && World::instance->targetLocation == kPlaceRaceTrack)
                SayLine(npc, betHint, true);
        } else if (talkCount == 1) {
            // With 60000 in hand the doctor asks for the missing 2375.
            SayLine(npc, "You need " + Coloured(kTextGold, "$" + std::to_string(kCurePrice - money)) + " more dollars",
                    false);
        } else {
            SayLine(npc, "They say the cure to " + Coloured(kTextRed, "horse flu") + " comes from " +
                             Coloured(kTextRed, "DNA"), false);
        }
        // Steps through 0, 1 and 2 and back, so repeated clicks go round the three hints.
        talkCount = (talkCount + 1) % 3;
    } else if (houseState == kHouseDone) {
        SayLine(npc, "Well done, player", false);
    }
}

void SweetiesHouse::DrawRoom()
{
    const float mx = float(App::marginX), my = float(App::marginY);
    ClearScreen(kWallColour);
    FillRect(-mx, 96, 320 + 2 * mx, my + 84, kFloorColour);
    if (cureReady)
        DrawSpriteScaled(TextureIndex("Plinth"), 128, 140, 1, 1);
    // Up to PopTransform, positions are in world units, and sprites are scaled by 1/16 to suit.
    // The background before it and the buttons after it use screen pixels.
    PushTransform(b2Vec2(-camera.x * pixelsPerUnit, -camera.y * pixelsPerUnit), 0,
                  b2Vec2(pixelsPerUnit, pixelsPerUnit));
    const int shelf = TextureIndex("Shelf");
    DrawSpriteScaled(shelf, 1, 6, kSprite, kSprite);
    DrawSpriteScaled(shelf + 1, 7, 6, kSprite, kSprite);
    DrawSpriteScaled(shelf + 2, 18.25f, 6, kSprite, kSprite);
    DrawTrailer(true);
    DrawScene(1);
    PopTransform();
    DrawButtons(true, true);
}

void SweetiesHouse::Draw()
{
    const float r = float(frameCount - kIrisStart);
    // The program's first frame shows the shut iris alone, so that the window appears
    // at once: the room is gone through (its bubble and trailer gate keep their pace)
    // but none of it reaches OpenGL, its images and shaders wait for the next frame,
    // still in the dark.
    if (houseState == kHouseIntro && r <= 0 && App::frame == 0) {
        DiscardDrawing(true);
        DrawRoom();
        DiscardDrawing(false);
        ClearScreen(kBlack);
        return;
    }
    DrawRoom();
    // A ring of 64 black quads reaches from the iris radius far past the window, around the centre
    // at 160, 90. Up to frame 30 the radius is 0 and the room is hidden; at frame 130 the hole is
    // 100 pixels in radius. The ring stops at 320, well beyond the 184 or so pixels to a corner of
    // the 320 by 180 area.
    if (houseState == kHouseIntro && r < 320) {
        const float far = 10000;
        const float radius = std::fmax(r, 0.0f);
        for (int i = 0; i < kIrisQuads; ++i) {
            const float a0 = 2 * kPi * float(i) / kIrisQuads, a1 = 2 * kPi * float(i + 1) / kIrisQuads;
            FillQuad(160 + std::cos(a0) * radius, 90 - std::sin(a0) * radius, 160 + std::cos(a0) * far,
                     90 - std::sin(a0) * far, 160 + std::cos(a1) * far, 90 - std::sin(a1) * far,
                     160 + std::cos(a1) * radius, 90 - std::sin(a1) * radius, kBlack);
        }
    }
}

// A null place, or one of another class, fails the cast and gives false.
bool HouseInOpening(const Location* place)
{
    const SweetiesHouse* house = dynamic_cast<const SweetiesHouse*>(place);
    return house && house->houseState == kHouseIntro;
}
