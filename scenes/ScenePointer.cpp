/*
 * Runs the player's hand over a scene, one step per UpdatePointer call. Each step first works out
 * what lies under the pointer, then handles press, hold and release, and finally petting and the
 * cursor shape. PointerPass carries findings between the stages of a single call, while the
 * hovered, pressed, held and selected indices live in Location and last between calls. Those
 * indices point into the creatures and items lists, so code that removes entries has to reset
 * them. A press that never becomes a lift ends as a click, which selects the creature.
 */
#include "scenes/Location.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "creatures/SpeechTable.h"
#include "engine/Achievements.h"
#include "engine/Draw.h"
#include "engine/Files.h"
#include "engine/Input.h"
#include "engine/MathUtil.h"
#include "engine/Particles.h"
#include "engine/Settings.h"
#include "engine/Sound.h"
#include "engine/Textures.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/MapActor.h"
#include "world/World.h"

#include <cmath>

namespace {
constexpr int kItemBriefcase = 14;
constexpr int kItemTreasureChest = 15;
constexpr int kItemTreasureMap = 18;
constexpr int kTreasurePay = 2500;
constexpr int kGhostProfile = 9;
// Y grows downward, so HoldPointer subtracts this to make a lifted creature rise above where it
// stood.
constexpr float kLiftRise = 0.55f;
// The hand's pull leans a carried creature; let go leaning more than this it
// lands on its hind or fore feet and topples, since the floor it is given lies
// just under its lowest point.
constexpr float kLandingLean = 0.3f;
// The feet are tested this far above the creature's lowest point, so one standing slightly past a
// spot's lower edge still counts as being in it.
constexpr float kSpotFeetAllowance = 0.25f;
constexpr int kFeedCursorFrames = 30;
constexpr int kPettingCursorFrom = 16;

// The kind is tested first because the items list also holds actors of other kinds, whose subKind
// must not be read as an item number.
bool IsPayingBox(const MapActor* item)
{
    return item->kind == kEntityItem && (item->subKind == kItemBriefcase || item->subKind == kItemTreasureChest);
}
} // namespace

// The hand's state of one call that the stages share.
struct Location::PointerPass {
    b2Vec2 p{0, 0};
    int limbUnder = -1;
    // Looked up only while an item is carried. ChooseCursor shows the feeding cursor for it and
    // ReleasePointer passes it on to ReleaseItem, so both act on the same creature.
    int feedTarget = -1;
    int mouthLimb = -1;
};

// Hovering must come first because the later stages act on its results. Press and hold exclude
// each other within a call, so a lift starts at the earliest one call after the press, while a
// release is tested separately and can follow a press in the same call.
void Location::UpdatePointer()
{
    PointerPass pass;
    pass.p = PointerInWorld();
    hoveredCreature = -1;
    hoveredItem = -1;
    spotDwellTimer += 1;

    // With the pointer locked, nothing is hovered and no spot is found. The result waits in a
    // local because HoverUnderPointer still compares against the previous spotUnderCursor to
    // notice a change of spot.
    int spotFound = -1;
    if (!pointerLocked)
        spotFound = HoverUnderPointer(pass);
    spotUnderCursor = spotFound;
    // Refreshed only while the button is up, so a drag keeps the answer that was worked out before
    // it, even when the pointer crosses other creatures on the way.
    if (!Input::leftDown)
        grabAllowed = hoveredCreature != -1 && CanGrabCreature(hoveredCreature, spotUnderCursor);

    if (Input::leftPressed)
        PressPointer(pass);
    else if (Input::leftDown)
        HoldPointer(pass);
    if (Input::leftReleased)
        ReleasePointer(pass);

    StepPetting(pass.p);
    // The name is checked once, after typing has ended. The selection may have changed or gone by
    // then, hence the range test.
    if (RenamePending && !IsTextInputActive()) {
        RenamePending = false;
        if (selectedCreature >= 0 && selectedCreature < int(creatures.size())) {
            const Horse* c = creatures[size_t(selectedCreature)];
            if (RecordBook::Valid(c->recordIndex) && std::string(RecordBook::Name(c->recordIndex)) == "High Achiever")
                UnlockAchievement("name");
        }
    }
    ChooseCursor(pass);
    // Taken after the release stage, so on the call that drops the creature this is already -1.
    spotUnderHeldCreature = heldCreature >= 0 ? spotUnderCursor : -1;
    if (GlobalParticles)
        GlobalParticles->Update();
    if (particles)
        particles->Update();
}

// Fills the hovered indices and the pass, and returns the index of the spot under the hand, or -1.
// While a creature is held no other creature is looked for, so hoveredCreature stays -1.
int Location::HoverUnderPointer(PointerPass& pass)
{
    const b2Vec2 p = pass.p;
    if (heldCreature == -1) {
        // Walked from the end, so where creatures overlap the one drawn last, in front, is taken.
        const std::vector<int> order = CreaturesInDrawOrder(false);
        for (size_t k = order.size(); k-- > 0;) {
            int limb = -1;
            if (creatures[size_t(order[k])]->ContainsPoint(p.x, p.y, &limb)) {
                hoveredCreature = order[k];
                pass.limbUnder = limb;
                break;
            }
        }
        if (Item* carried = ItemAt(heldItem))
            pass.feedTarget = FindFeedTarget(carried, &pass.mouthLimb);
    }
    // A creature under the pointer hides the items there. Among items the later one in the list
    // wins.
    if (hoveredCreature == -1) {
        for (size_t i = items.size(); i-- > 0;) {
            MapActor* item = items[i];
            // A box that has paid stays in scenes that keep dead items; it must not pay twice.
            if (item->dead && IsPayingBox(item))
                continue;
            if (item->ContainsPoint(p.x, p.y)) {
                hoveredItem = int(i);
                break;
            }
        }
    }
    // A carried creature is placed by its feet, not by the hand: the pointer gives x, the
    // creature's bottom gives y.
    float testY = p.y;
    if (heldCreature >= 0 && heldCreature < int(creatures.size())) {
        Horse* held = creatures[size_t(heldCreature)];
        held->SlowDown();
        testY = held->GetBottomY() - kSpotFeetAllowance;
    }
    int found = -1;
    // There is no early exit, so where spots overlap the one with the highest index wins.
    for (size_t i = 0; i < spots.size(); ++i) {
        if (PointInRect(p.x, testY, spots[i], 0))
            found = int(i);
    }
    // Only entering a different spot restarts the dwell count; moving off all spots lets it run
    // on.
    if (found != -1 && found != spotUnderCursor)
        spotDwellTimer = 0;
    return found;
}

// Decides what the press takes hold of. A creature goes before an item, and it is only remembered
// here; HoldPointer lifts it once the pointer has moved. An item is held at once.
void Location::PressPointer(PointerPass& pass)
{
    const b2Vec2 p = pass.p;
    StopTextInput();
    pressPoint = p;
    pressedCreature = hoveredCreature;
    if (pressedCreature >= 0) {
        // A result from 0 to 3 means a letter came off the creature. It becomes a new item at the
        // end of the list, and clearing pressedCreature lets the block below pick that item up
        // within the same press.
        int letter = creatures[size_t(pressedCreature)]->PluckLetter(pass.limbUnder);
        if (letter >= 0 && letter <= 3) {
            SpawnItem(kItemGuanine + letter, p.x, p.y);
            hoveredItem = int(items.size()) - 1;
            pressedCreature = -1;
        }
    }
    if (pressedCreature == -1 && hoveredItem >= 0 && hoveredItem < int(items.size())) {
        MapActor* item = items[size_t(hoveredItem)];
        if (IsPayingBox(item)) {
            if (World::instance)
                World::instance->GainMoney(kTreasurePay, false);
            item->dead = true;
            // Removing entries shifts the indices behind them, so hoveredItem is cleared straight
            // after. The box itself is never held.
            RemoveDeadItems();
            hoveredItem = -1;
        } else {
            heldItem = hoveredItem;
            OnItemGrabbed(item);
            // Keeps the item at the same place relative to the hand: pressed at (10, 5) with its
            // centre at (10.5, 5.25), it follows at an offset of (0.5, 0.25).
            dragOffset = item->centre - p;
        }
    }
    // Scripts driving the hand wait on these lines, whatever the frame rate.
    if (pressedCreature >= 0)
        Log("hand: press on creature %d, %s%s", pressedCreature, LoggedName(creatures[size_t(pressedCreature)]),
            grabAllowed ? "" : ", cannot be lifted");
    else
        Log("hand: press on %s", heldItem >= 0 ? "an item" : "nothing");
    if (pressedCreature >= 0)
        PlaySound("GrabHorse", 100, PanForX(p.x), 1.0f, false);
    else if (heldItem >= 0 && heldItem < int(items.size()))
        items[size_t(heldItem)]->PlayGrabSound(false);
    if (trailerUnloaded && !spots.empty()) {
        const Spot& t = spots[kSpotTrailer];
        if (p.x >= t.x + 14.75f && p.x < t.x + 16.125f && p.y >= t.y + 1.25f && p.y < t.y + 2.25f)
            TrailerGateTimer = 1;
    }
}

// A held item is set directly at the hand, whereas a held creature is only given a target to be
// pulled toward. With neither held, this decides whether the press turns into a lift.
void Location::HoldPointer(PointerPass& pass)
{
    const b2Vec2 p = pass.p;
    if (heldItem >= 0 && heldItem < int(items.size())) {
        items[size_t(heldItem)]->centre = p + dragOffset;
        return;
    }
    if (heldCreature >= 0 && heldCreature < int(creatures.size())) {
        creatures[size_t(heldCreature)]->PullToward(p + dragOffset);
        return;
    }
    if (pressedCreature < 0 || pressedCreature >= int(creatures.size()) || !grabAllowed)
        return;
    // Two screen pixels of movement separate a drag from a click, so a slightly shaky click still
    // selects instead of lifting.
    if ((p - pressPoint).Length() <= 2 / pixelsPerUnit)
        return;
    const int c = pressedCreature;
    OnCreatureGrabbed(c);
    OnCreatureLifted(c, spotUnderCursor);
    // The scene may have changed its list in the callbacks.
    if (c >= int(creatures.size()))
        return;
    Horse* h = creatures[size_t(c)];
    h->ResetCollision();
    heldCreature = selectedCreature = c;
    // Remembered as the place DropCreature sends the creature back to if the scene refuses the
    // drop.
    liftPoint = h->GetTorsoBase();
    // The target starts kLiftRise above the torso's present place. With the torso at (8, 6) and
    // the hand at (8.2, 5.5), the offset is (-0.2, -0.05), which puts the target at (8, 5.45).
    dragOffset = b2Vec2(liftPoint.x - p.x, liftPoint.y - p.y - kLiftRise);
    // The serial only grows, so the creature lifted last gets the highest drawOrder handed out
    // here.
    liftSerial += 1;
    h->drawOrder = liftSerial;
    // The torso's offset from the pointer, in screen pixels: where to hold it to put it somewhere.
    Log("hand: lifts creature %d, %s, torso at %ld,%ld from the hand", c, LoggedName(h),
        std::lround(dragOffset.x * pixelsPerUnit), std::lround(dragOffset.y * pixelsPerUnit));
    // Picking up the speaker ends its line; DrawSpeechBubble then hides the bubble's button.
    if (h == speaker)
        speechTimeLeft = 0;
}

void Location::ReleasePointer(PointerPass& pass)
{
    if (heldCreature >= 0 && heldCreature < int(creatures.size())) {
        DropCreature();
        return;
    }
    if (heldItem >= 0 && heldItem < int(items.size())) {
        MapActor* actor = items[size_t(heldItem)];
        // Taken off the list before it is handed on, so ReleaseItem decides what becomes of it.
        // Other actors return to the end of the list, where the hover search looks first.
        items.erase(items.begin() + heldItem);
        hoveredItem = heldItem = -1;
        if (actor->kind == kEntityItem)
            ReleaseItem(static_cast<Item*>(actor), hoveredCreature, pass.limbUnder, pass.feedTarget, pass.mouthLimb);
        else
            items.push_back(actor);
        return;
    }
    heldItem = -1;
    // A press that some button has claimed must not also select or deselect a creature.
    if (clickedButton == -1)
        ClickCreature();
}

namespace {
// Turns the whole creature about its torso's centre so that the torso is level,
// as the hand sets it down; its bodies move on as one with the torso.
void LevelForLanding(Horse* c)
{
    if (!c->HasPhysics())
        return;
    b2Body* root = c->limbs[0].body;
    // The remainder folds full turns away so the creature turns the short way: an angle of 7 gives
    // about 0.72 and is levelled, while 6.5 gives about 0.22 and is left alone.
    const float lean = std::remainder(root->GetAngle(), 2 * b2_pi);
    if (!std::isfinite(lean) || std::fabs(lean) <= kLandingLean)
        return;
    // Pivot and speed are read before the loop, since the loop moves the torso too and would
    // otherwise turn the other limbs about a changed centre.
    const b2Vec2 pivot = root->GetWorldCenter();
    const b2Vec2 speed = root->GetLinearVelocity();
    const b2Rot turn(-lean);
    for (Limb& limb : c->limbs) {
        if (!limb.body)
            continue;
        limb.body->SetTransform(pivot + b2Mul(turn, limb.body->GetPosition() - pivot), limb.body->GetAngle() - lean);
        limb.body->SetLinearVelocity(speed);
        limb.body->SetAngularVelocity(0);
    }
}
} // namespace

// Needs a valid heldCreature, which ReleasePointer checks. Putting the npc in the trailer makes it
// the player's, the empty npc spot appoints a new one, and elsewhere the scene's OnCreatureDropped
// accepts or refuses.
void Location::DropCreature()
{
    const int index = heldCreature;
    Horse* c = creatures[size_t(index)];
    if (spotUnderCursor == kSpotTrailer && c == npc && !c->playerOwned) {
        c->playerOwned = true;
        c->isNpc = false;
        npc = nullptr;
    } else if (spotUnderCursor == kSpotNpc && !npc) {
        MakeNpc(index);
        QueueSpeechEvent(index, kSpeechInCharge);
    } else {
        const bool accepted = OnCreatureDropped(index, spotUnderCursor);
        // The place may have taken the creature away for good (the garage's vat).
        if (IndexOfCreature(c) < 0) {
            heldCreature = selectedCreature = pressedCreature = -1;
            return;
        }
        if (!accepted) {
            const b2Vec2 base = c->GetTorsoBase();
            PlaySound("DropHorseFail", 100, PanForX(base.x), 1.0f, false);
            // The creature is placed at liftPoint at once, and glideOffset keeps how far off it
            // was let go: dropped at (12, 5) after a lift from (8, 6), it is (4, -1). The base
            // must therefore be read before SetPosition.
            c->glideOffset = base - liftPoint;
            c->gliding = true;
            c->SetPosition(liftPoint);
        } else if (Settings::debug && Input::scanDown[SDL_SCANCODE_LCTRL]) {
            c->DestroyPhysics();
            c->facingLeft = !c->facingLeft;
            AddCreaturePhysics(c);
        }
    }
    LevelForLanding(c);
    AddCreaturePhysics(c);
    // A place chosen by hand in the trailer becomes the creature's home, to which PackTrailer and
    // GatherPlayerCreatures return it.
    if (spotUnderCursor == kSpotTrailer)
        c->restPoint = c->GetTorsoBase();
    FeedFromBales();
    heldCreature = selectedCreature = pressedCreature = -1;
    Log("hand: drops creature %d, %s", index, LoggedName(c));
}

// Pressing empty ground arrives here with pressedCreature at -1 and so clears the selection.
void Location::ClickCreature()
{
    const int previous = selectedCreature;
    selectedCreature = pressedCreature;
    if (selectedCreature < 0 || selectedCreature >= int(creatures.size()))
        return;
    Horse* c = creatures[size_t(selectedCreature)];
    Log("hand: click selects creature %d, %s", selectedCreature, LoggedName(c));
    OnCreatureGrabbed(pressedCreature);
    // The callback may change the selection or the list, so the same creature must still be found
    // at the index before it is used.
    if (selectedCreature < 0 || selectedCreature >= int(creatures.size()) || creatures[size_t(selectedCreature)] != c)
        return;
    World* world = World::instance;
    if (c->voiceProfile == kGhostProfile && c->IsSmart() && world && !world->ghostRewardGiven) {
        // With the time at zero the first line shows at once. It sets the full time again, so the
        // second Say by the same speaker goes to the queue.
        speechTimeLeft = 0;
        speechEventKey = -1;
        Say(c, "Thank you for bringing me back to life!", false, 120);
        Say(c, "Have this treasure map", false, 120);
        const b2Vec2 at = c->GetTorsoBase() + b2Vec2(1, -1);
        SpawnItem(kItemTreasureMap, at.x, at.y);
        PlaySound("PrizeAppear", 100, 0, 1.0f, false);
        world->ghostRewardGiven = true;
    } else if (c->playerOwned && c->IsSmart() && speechTimeLeft == 0) {
        // A click on a creature that was already selected gives idle talk; a newly selected one
        // greets.
        QueueSpeechEvent(selectedCreature, previous == pressedCreature ? kSpeechIdle : kSpeechHello);
    }
}

// Petting counts calls in which the pointer moves more than a screen pixel over one awake
// creature. Pauses shorter than 30 calls keep the count, and moving to another creature starts it
// afresh.
void Location::StepPetting(b2Vec2 p)
{
    const float moved = std::fmax(std::fabs(p.x - lastPointer.x), std::fabs(p.y - lastPointer.y));
    const bool overAwake = hoveredCreature >= 0 && hoveredCreature < int(creatures.size()) &&
                           creatures[size_t(hoveredCreature)]->IsAwake();
    if (moved > 1 / pixelsPerUnit && overAwake) {
        if (hoveredCreature != pettingTarget) {
            pettingTarget = hoveredCreature;
            pettingTimer = 0;
        }
        pettingTimer += 1;
        pettingIdle = 0;
        // Tested for equality so the hearts come once. The count then runs past 60, and only a
        // pause of 30 calls or a change of creature allows them again.
        if (pettingTimer == 60) {
            Horse* c = creatures[size_t(pettingTarget)];
            Log("petting: hearts over creature %d", pettingTarget);
            c->Vocalize();
            static const int heart = TextureIndex("PoofHeart");
            if (particles)
                for (const b2Vec2& h : c->GetHeadPoints(true))
                    particles->Emit(heart, b2Vec2(h.x - 0.5f, h.y - 0.5f), b2Vec2(0, -0.25f), 0, 0, kWhite, 60,
                                    0.0625f);
            QueueSpeechEvent(pettingTarget, kSpeechLikeThis);
        }
    } else {
        pettingIdle += 1;
        if (pettingIdle == 30) {
            pettingTimer = 0;
            pettingTarget = -1;
        }
    }
    lastPointer = p;
}

// For use without UpdatePointer. If both ran in one frame, the second would see no movement and
// count an idle step.
void Location::UpdatePetting()
{
    StepPetting(PointerInWorld());
}

// The first matching case wins, so feeding and carrying go before whatever is merely hovered.
void Location::ChooseCursor(const PointerPass& pass)
{
    const bool hovered = hoveredCreature >= 0 && hoveredCreature < int(creatures.size());
    if (pass.feedTarget != -1)
        cursorShape = kCursorFeed + (spotDwellTimer / kFeedCursorFrames) % 2;
    else if (heldItem != -1 || heldCreature != -1 || (pressedCreature != -1 && Input::leftDown && grabAllowed))
        cursorShape = kCursorClosedHand;
    else if (pettingTarget != -1 && pettingTimer >= kPettingCursorFrom && pettingTimer <= 60)
        cursorShape = kCursorPetting;
    else if (hoveredButton == kButtonStats)
        cursorShape = kCursorArrow;
    else if (hovered && creatures[size_t(hoveredCreature)]->IsAwake() && IsNpcHovered(hoveredCreature))
        cursorShape = kCursorTalk;
    else if ((hovered && grabAllowed) || hoveredItem != -1)
        cursorShape = kCursorOpenHand;
    else if (hoveredButton == kButtonPrize)
        cursorShape = kCursorPrize;
    else
        cursorShape = kCursorArrow;
}

void Location::EmitExclaim(Horse* creature)
{
    if (!creature || !particles)
        return;
    static const int exclaim = TextureIndex("PoofExclaim");
    float vx = 0;
    if (!creature->limbs.empty() && creature->limbs[0].body)
        vx = 0.75f * creature->limbs[0].body->GetLinearVelocity().x;
    // This colour stays when the creature has no valid record or its stable number lies outside
    // the 16 palette entries.
    uint32_t brand = kNamedColours[20];
    if (RecordBook::Valid(creature->recordIndex)) {
        int stable = RecordBook::Get(creature->recordIndex)->brandStable;
        if (stable >= 0 && stable < 16)
            brand = Palette16[stable];
    }
    for (const b2Vec2& h : creature->GetHeadPoints(true)) {
        const b2Vec2 at(h.x, h.y - 0.25f);
        // Both sprites share place, speed and lifetime, so the white and the coloured part travel
        // as one mark.
        particles->Emit(exclaim + 1, at, b2Vec2(vx, -0.1875f), 0, 0, kWhite, 60, 0.03125f);
        particles->Emit(exclaim, at, b2Vec2(vx, -0.1875f), 0, 0, brand, 60, 0.03125f);
    }
}
