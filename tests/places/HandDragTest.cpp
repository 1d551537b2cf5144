// The hand carrying a horse out of the truck's trailer into the gene lab's
// chamber, as a player does: the horse must arrive whole, however fast the
// pointer goes, and come to rest on the lab's floor.
#include "SidePlaceFixture.h"

#include "creatures/Phys.h"
#include "places/GeneLab.h"
#include "places/PowerPlant.h"
#include "world/Trailer.h"

#include <algorithm>
#include <string>

namespace {

// Where the hand lets go, above the chamber (virtual pixels).
const b2Vec2 kChamberPoint(35, 60);
// Above the trailer's far end, where a fling across the lab starts.
const b2Vec2 kTrailerEnd(310, 100);

class HandDragTest : public SidePlaceTest {
protected:
    void SetUp() override
    {
        SidePlaceTest::SetUp();
        if (auto* plant = dynamic_cast<PowerPlant*>(world->locations[kPlacePowerPlant]))
            plant->powerOn = true;
    }
    // A horse of the population stands in the trailer; the truck has just arrived
    // with it in a new lab.
    Horse* ArriveWith(const char* population, uint64_t seed)
    {
        SetRandomSeed(seed);
        Horse* h = new Horse;
        h->InitFromPopulation(population, 0, -1);
        h->age = 2;
        h->playerOwned = true;
        h->hungry = h->tired = false;
        h->facingLeft = seed % 2 == 1;
        h->restPoint = b2Vec2(14, 8.25f);
        Trailer::instance->creatures.push_back(h);
        lab = InSlot<GeneLab>(kPlaceGeneLab);
        lab->Populate();
        lab->DestroyPhysics();
        EXPECT_TRUE(lab->Enter());
        lab->truckState = kTruckIdle;
        EXPECT_EQ(lab->IndexOfCreature(h), int(lab->creatures.size()) - 1);
        for (int i = 0; i < 60; ++i)
            Frame(60, 150);
        return h;
    }
    void Frame(float x, float y) { PointerFrame(*lab, b2Vec2(x, y)); }
    b2Vec2 ToScreen(b2Vec2 p) const { return ScreenPoint(*lab, p); }

    GeneLab* lab = nullptr;
};

bool HasBrow(const Horse& h)
{
    for (const Limb& limb : h.limbs)
        if (limb.kind == kLimbEyebrow && limb.body)
            return true;
    return false;
}

int Joints(const Horse& h)
{
    int n = 0;
    for (const Limb& limb : h.limbs)
        n += limb.joint ? 1 : 0;
    return n;
}

// Empty when every joint still holds its two limbs together.
std::string Tear(const Horse& h)
{
    for (const Limb& limb : h.limbs) {
        if (limb.parent >= 0 && limb.body && !limb.joint)
            return "limb " + std::to_string(limb.index) + " came off";
        if (limb.joint && (limb.joint->GetAnchorA() - limb.joint->GetAnchorB()).Length() > 0.25f)
            return "limb " + std::to_string(limb.index) + " stretched away";
    }
    return "";
}

TEST_F(HandDragTest, AHorseCarriedOutOfTheTrailerStaysWholeAndLandsOnTheChamberFloor)
{
    const char* populations[] = {"crazy horse", "horse", "moose", "fish"};
    // Pointer frames from the trailer to the chamber: a glide, a quick sweep, and
    // a fling within one frame from the trailer's far end.
    const int paces[] = {40, 6, 1};
    int withBrows = 0;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        for (int pace : paces) {
            const char* population = populations[seed % 4];
            Horse* h = ArriveWith(population, seed);
            const std::string which = std::string(population) + " seed " + std::to_string(seed) + " pace " +
                                      std::to_string(pace);
            withBrows += HasBrow(*h) && pace == 1 ? 1 : 0;
            const int joints = Joints(*h);
            ASSERT_TRUE(Tear(*h).empty()) << which << ": before the hand";

            // The hand over the torso, pressed, lifting once it has moved.
            const b2Vec2 grip = ToScreen(h->limbs[0].body->GetWorldCenter());
            Frame(grip.x, grip.y);
            Input::leftDown = Input::leftPressed = 1;
            Frame(grip.x, grip.y);
            for (int i = 0; i < 10; ++i)
                Frame(grip.x, grip.y - float(i % 2 ? 0 : 3));
            ASSERT_EQ(lab->heldCreature, lab->IndexOfCreature(h)) << which;
            const b2Vec2 from = pace == 1 ? kTrailerEnd : grip;
            if (pace == 1) {
                for (int i = 1; i <= 40; ++i)
                    Frame(grip.x + float(i) / 40 * (from.x - grip.x), grip.y + float(i) / 40 * (from.y - grip.y));
                for (int i = 0; i < 30; ++i)
                    Frame(from.x, from.y);
            }
            for (int i = 1; i <= pace; ++i) {
                const b2Vec2 at = from + (float(i) / float(pace)) * (kChamberPoint - from);
                Frame(at.x, at.y);
                EXPECT_EQ(Tear(*h), "") << which << " carried, frame " << i;
            }
            for (int i = 0; i < 120; ++i)
                Frame(kChamberPoint.x, kChamberPoint.y);
            EXPECT_EQ(Tear(*h), "") << which << " held over the chamber";
            Input::leftDown = 0;
            Input::leftReleased = 1;
            Frame(kChamberPoint.x, kChamberPoint.y);
            for (int i = 0; i < 180; ++i)
                Frame(60, 150);

            EXPECT_EQ(Tear(*h), "") << which << " let go";
            EXPECT_EQ(Joints(*h), joints) << which;
            // At rest on the floor strip of its own layer, in the chamber.
            const float stripTop = lab->camera.y + (h->GetCollisionGroup() - 1) / 4;
            EXPECT_LE(h->GetBottomY(), stripTop + 0.05f) << which << ": through the floor";
            EXPECT_LT(h->GetBottomY(), lab->camera.y + lab->viewSize.y) << which;
            const std::vector<Horse*> chamber = lab->ChamberCreatures();
            EXPECT_NE(std::find(chamber.begin(), chamber.end(), h), chamber.end())
                << which << ": not in the chamber, torso at " << h->GetTorsoBase().x << ", " << h->GetTorsoBase().y;
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(withBrows, 0) << "no horse with eyebrows was carried";
}

} // namespace
