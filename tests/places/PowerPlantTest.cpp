// The power plant: the spin integrator and its thresholds, runners in the
// wheel, visits, loads and races that borrow a runner.
#include "SidePlaceFixture.h"

#include "engine/ByteStream.h"
#include "places/PowerPlant.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "places/SidePlaceRecords.h"
#include "world/SaveCheck.h"
#include "world/SaveGame.h"
#include "world/SaveRecords.h"
#include "world/Trailer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace {

constexpr float kTenDegrees = 2 * 3.14159265f / 36;

TEST(TurbineSpin, RisesOnlyAboveTenDegreesASecond)
{
    struct Case {
        float spin, turn, max, after;
    };
    const Case cases[] = {
        {0, 0, 80, 0},                         // standing still at rest
        {10, 0, 80, 10 - 1.0f / 30},           // 2 a second down when still
        {-10, 0, 80, -10 + 1.0f / 30},
        {0.02f, 0, 80, 0},                     // within the last step: 0
        {10, kTenDegrees, 80, 10},             // exactly 10 degrees a second holds
        {10, 2 * kTenDegrees, 80, 10 + 1.0f / 30},
        {10, 0.5f * kTenDegrees, 80, 10 - 1.0f / 60},
        {-10, -2 * kTenDegrees, 80, -10 - 1.0f / 30},
        {79.99f, 10, 80, 80},                  // clamped
        {24.99f, 10, 25, 25},                  // the developer scenario's bound
        {-79.99f, -10, 80, -80},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StepTurbineSpin(c.spin, c.turn, c.max), c.after, 1e-4f) << c.spin << " " << c.turn;
}

class PowerPlantTest : public SidePlaceTest {
protected:
    PowerPlant* Plant()
    {
        PowerPlant* plant = InSlot<PowerPlant>(kPlacePowerPlant);
        plant->Populate();
        return plant;
    }
    // Enters and lets the truck's arrival end.
    static void Visit(PowerPlant& plant)
    {
        plant.DestroyPhysics();
        ASSERT_TRUE(plant.Enter());
        plant.truckState = kTruckIdle;
    }
    // A horse put down inside the wheel, as the pointer hand would.
    Horse* Runner(PowerPlant& plant, const char* population = "horse",
                  b2Vec2 at = b2Vec2(PowerPlant::kWheelX, PowerPlant::kWheelY))
    {
        Horse* c = AddCreature(plant, population, 0, 0, true);
        c->SetPosition(at);
        const int index = plant.IndexOfCreature(c);
        plant.heldCreature = index;
        EXPECT_TRUE(plant.OnCreatureDropped(index, -1));
        return c;
    }
    // A grown horse of the island's herd standing on the plant's floor, lifted
    // by the pointer hand at its torso and let go at a point inside the wheel,
    // as a player does.
    static Horse* HandDropped(PowerPlant& plant, b2Vec2 at, const char* population = "horse")
    {
        Horse* c = AddCreature(plant, population, 12, 7, true);
        c->age = 1 + RandomInt(c->lifespan - 2); // of any age a wild horse runs at
        const b2Vec2 grip = ScreenPoint(plant, c->limbs[0].body->GetWorldCenter());
        PointerFrame(plant, grip);
        Input::leftDown = Input::leftPressed = 1;
        PointerFrame(plant, grip);
        for (int i = 0; i < 10; ++i)
            PointerFrame(plant, grip - b2Vec2(0, float(i % 2 ? 0 : 3)));
        EXPECT_EQ(plant.heldCreature, plant.IndexOfCreature(c)) << "lifted";
        const b2Vec2 to = ScreenPoint(plant, at);
        for (int i = 1; i <= 20; ++i)
            PointerFrame(plant, grip + (float(i) / 20) * (to - grip));
        for (int i = 0; i < 30; ++i)
            PointerFrame(plant, to);
        Input::leftDown = 0;
        Input::leftReleased = 1;
        PointerFrame(plant, to);
        return c;
    }
    static bool RunUntilPower(PowerPlant& plant, int frames)
    {
        for (int i = 0; i < frames && !plant.powerOn; ++i)
            plant.Update();
        return plant.powerOn;
    }
};

TEST_F(PowerPlantTest, ANewGameHasNoPowerAndTheIslandAsksThePlant)
{
    delete world->locations[kPlacePowerPlant];
    world->locations[kPlacePowerPlant] = nullptr;
    EXPECT_TRUE(world->IsPowerOn()) << "no plant on the island: nothing to wait for";
    PowerPlant* plant = Plant();
    EXPECT_FALSE(plant->powerOn);
    EXPECT_FALSE(world->IsPowerOn());
    plant->powerOn = true;
    EXPECT_TRUE(world->IsPowerOn());
}

TEST_F(PowerPlantTest, ARunnerStaysInTheWheelAndATurningWheelBringsThePower)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    Horse* runner = Runner(*plant);
    EXPECT_TRUE(plant->IsRunner(runner));
    EXPECT_FALSE(runner->playerOwned) << "a runner stays in the plant";
    EXPECT_EQ(runner->drawLayer, -1);
    EXPECT_EQ(plant->heldCreature, -1);
    // The runner walks on the rim, inside the wheel, on the wheel's group.
    for (int i = 0; i < 300; ++i)
        plant->Update();
    EXPECT_NE(runner->motionMode, 0) << "it walks";
    EXPECT_LT((runner->GetTorsoBase() - b2Vec2(PowerPlant::kWheelX, PowerPlant::kWheelY)).Length(),
              PowerPlant::kWheelRadius);
    EXPECT_EQ(runner->collisionGroup, plant->WheelGroup());
    EXPECT_EQ(runner->stamina, runner->staminaMax) << "runners never tire in the wheel";
    EXPECT_FALSE(plant->powerOn);
    Said(*plant);
    // The wheel held at 30 degrees a second: the spin climbs 6 a second and
    // decays 2, so 70 takes about 17.5 seconds.
    int frames = 0;
    for (; frames < 20000 && !plant->powerOn; ++frames) {
        plant->turbine->SetAngularVelocity(3 * kTenDegrees);
        plant->Update();
    }
    ASSERT_TRUE(plant->powerOn) << "spin " << plant->spin;
    EXPECT_GE(frames, 900);
    EXPECT_LE(frames, 1060);
    EXPECT_EQ(plant->restoredOnce, 1);
    EXPECT_TRUE(Played("PowerOn"));
    EXPECT_EQ(Said(*plant), "Power has been restored!");
    EXPECT_TRUE(world->IsPowerOn());
}

// The island's own horses, walking as they do, light the plant: a player drops
// one into the wheel with the hand and a second beside it a few seconds later,
// and on nearly every draw of horses the power is on within a minute.
TEST_F(PowerPlantTest, TwoIslandHorsesBringThePowerWithinAMinute)
{
    constexpr int kMinute = 60 * 60;
    constexpr int kSecondDrop = 3 * 60;
    int lit = 0;
    std::string frames;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SetRandomSeed(seed);
        PowerPlant* plant = Plant();
        Visit(*plant);
        HandDropped(*plant, b2Vec2(PowerPlant::kWheelX, PowerPlant::kWheelY));
        int frame = 0;
        for (; frame < kMinute && !plant->powerOn; ++frame) {
            if (frame == kSecondDrop)
                HandDropped(*plant, b2Vec2(PowerPlant::kWheelX - 1, PowerPlant::kWheelY));
            PointerFrame(*plant, b2Vec2(300, 170));
        }
        lit += plant->powerOn;
        frames += " " + (plant->powerOn ? std::to_string(frame) : std::string("-"));
    }
    EXPECT_GE(lit, 8) << "frames to the power, by seed:" << frames;
}

TEST_F(PowerPlantTest, PowerComesOnAtSeventyAndGoesOffBelowSixtyFive)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    ASSERT_NE(plant->turbine, nullptr);
    // A still wheel: the spin falls by 1/30 a frame.
    plant->turbine->SetAngularVelocity(0);
    plant->spin = 70 + 0.5f / 30;
    plant->Update();
    EXPECT_FALSE(plant->powerOn) << "69.98 is not enough";
    plant->spin = 70 + 1.5f / 30;
    plant->Update();
    EXPECT_TRUE(plant->powerOn);
    plant->spin = 65 + 1.5f / 30;
    plant->Update();
    EXPECT_TRUE(plant->powerOn) << "65.01 keeps it";
    Said(*plant);
    plant->Update();
    EXPECT_FALSE(plant->powerOn);
    EXPECT_TRUE(Played("PowerOff"));
    EXPECT_EQ(Said(*plant), "Power is off again");
}

TEST_F(PowerPlantTest, LiftingARunnerCutsThePowerAndLeavesSixtyFive)
{
    for (float sign : {1.0f, -1.0f}) {
        PowerPlant* plant = Plant();
        Visit(*plant);
        Horse* runner = Runner(*plant);
        plant->powerOn = true;
        plant->spin = sign * 80;
        plant->turbine->SetAngularVelocity(sign * 1.0f);
        plant->OnCreatureLifted(plant->IndexOfCreature(runner), -1);
        EXPECT_FALSE(plant->powerOn);
        EXPECT_EQ(plant->spin, sign * 65);
        EXPECT_NEAR(plant->turbine->GetAngularVelocity(), sign * 0.15707964f, 1e-6f);
        EXPECT_FALSE(plant->IsRunner(runner));
        EXPECT_EQ(Said(*plant), "Power is off again");
    }
}

TEST_F(PowerPlantTest, AnEnterKeepsTheSpinOnlyFromThirtyTwoAndAHalf)
{
    struct Case {
        float spin;
        bool runner, power;
        float after;
    };
    const Case cases[] = {
        {32.4f, true, false, 0},
        {-32.4f, true, false, 0},
        {32.5f, true, true, 80},
        {-40, true, true, -80},
        {40, false, true, 40}, // no runner: the spin stays and decays from there
    };
    for (const Case& c : cases) {
        PowerPlant* plant = Plant();
        Visit(*plant);
        if (c.runner)
            Runner(*plant);
        plant->spin = c.spin;
        plant->powerOn = true;
        Visit(*plant);
        EXPECT_EQ(plant->powerOn, c.power) << c.spin;
        EXPECT_EQ(plant->spin, c.after) << c.spin;
    }
}

// A pupil's hanging weight is no limb on the rim: a low-headed runner, whose
// pupils hang past the rim under its eyes, keeps running and is never set in
// the wheel's middle again (a jump of its torso from one frame to the next).
TEST_F(PowerPlantTest, PupilsPastTheRimLeaveALowRunnerWhereItIs)
{
    PowerPlant* plant = Plant();
    const b2Vec2 wheel(PowerPlant::kWheelX, PowerPlant::kWheelY);
    for (const char* population : {"dachshund", "duck", "rabbit"}) {
        SCOPED_TRACE(population);
        SetRandomSeed(5);
        Visit(*plant);
        Horse* runner = Runner(*plant, population);
        float pupilOut = 0, jump = 0;
        b2Vec2 last = runner->GetTorsoBase();
        for (int i = 0; i < 600; ++i) {
            plant->Update();
            const b2Vec2 at = runner->GetTorsoBase();
            if (i > 60)
                jump = std::max(jump, (at - last).Length());
            last = at;
            for (const Limb& limb : runner->limbs)
                if (limb.kind == kLimbPupil && limb.body)
                    pupilOut = std::max(pupilOut, (limb.body->GetWorldCenter() - wheel).Length() -
                                                      PowerPlant::kWheelRadius);
        }
        EXPECT_TRUE(plant->IsRunner(runner));
        std::printf("%s: pupils up to %.2f past the rim, torso jumps up to %.2f a frame\n", population, pupilOut,
                    jump);
        EXPECT_GT(pupilOut, 0.2f) << "its pupils hang past the rim";
        EXPECT_LT(jump, 0.5f);
        plant->runners.clear();
        plant->creatures.erase(plant->creatures.begin() + plant->IndexOfCreature(runner));
    }
}

TEST_F(PowerPlantTest, ARunnerLentToARaceIsSeatedAgain)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    Horse* runner = Runner(*plant);
    plant->spin = 80;
    plant->powerOn = true;
    // A race takes it into its own world, on its own group, far away.
    plant->DestroyPhysics();
    runner->SetPosition(b2Vec2(60, 2));
    runner->collisionGroup = 9;
    runner->drawLayer = 0;
    Visit(*plant);
    EXPECT_TRUE(plant->IsRunner(runner));
    EXPECT_EQ(runner->collisionGroup, plant->WheelGroup());
    EXPECT_EQ(runner->drawLayer, -1);
    EXPECT_LT((runner->GetTorsoBase() - b2Vec2(PowerPlant::kWheelX, PowerPlant::kWheelY)).Length(), 0.5f);
    EXPECT_TRUE(plant->powerOn);
    EXPECT_EQ(plant->spin, 80);
}

TEST_F(PowerPlantTest, ThePhysicistsRemarks)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    for (int i = 0; i < 60; ++i)
        plant->Update();
    EXPECT_EQ(Said(*plant), "The power plant has malfunctioned | How am I going to get the turbine to spin?!");
    plant->restoredOnce = 1;
    plant->Update();
    plant->Remark();
    EXPECT_EQ(Said(*plant), "The turbine stopped again");
    plant->powerOn = true;
    plant->Remark();
    EXPECT_EQ(Said(*plant), "Power is on");
    plant->Remark();
    EXPECT_EQ(Said(*plant), "Don't worry I buried all the plutonium");
    plant->Remark();
    EXPECT_EQ(Said(*plant), "Power is on");
    // The plutonium remark comes once a visit, whatever the power.
    plant->powerOn = false;
    ASSERT_FALSE(plant->items.empty());
    plant->OnItemGrabbed(plant->items[0]);
    EXPECT_EQ(Said(*plant), "Don't worry I buried all the plutonium");
    plant->OnItemGrabbed(plant->items[0]);
    EXPECT_EQ(Said(*plant), "");
}

TEST_F(PowerPlantTest, OnePlutoniumAYear)
{
    auto plutonium = [](PowerPlant& plant) {
        int n = 0;
        for (MapActor* a : plant.items)
            if (const Item* item = dynamic_cast<Item*>(a); item && item->Type() == kItemPlutonium)
                n++;
        return n;
    };
    PowerPlant* plant = Plant();
    Visit(*plant);
    EXPECT_EQ(plutonium(*plant), 1) << "the first visit of the game";
    Visit(*plant);
    EXPECT_EQ(plutonium(*plant), 1);
    world->year += 1;
    Visit(*plant);
    EXPECT_EQ(plutonium(*plant), 2);
}

TEST_F(PowerPlantTest, DroppedOnTheRimItSparksAndIsNotPutToWork)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    Horse* c = AddCreature(*plant, "horse", 0, 0, true);
    // Torso base just inside reach, the body across the rim.
    c->SetPosition(b2Vec2(PowerPlant::kWheelX + 2.9f, PowerPlant::kWheelY));
    const int index = plant->IndexOfCreature(c);
    EXPECT_TRUE(plant->OnCreatureDropped(index, -1));
    EXPECT_TRUE(Played("HorseTouchingTurbine"));
    EXPECT_FALSE(plant->IsRunner(c));
    EXPECT_TRUE(c->playerOwned);
    EXPECT_EQ(c->drawLayer, 0);
}

// Let go by the hand anywhere on or about the wheel's rim, a moose with its
// antlers or a tall horse ends, within its first seconds, running in the wheel
// with its whole body inside the rim, or standing on the plant's floor: never
// hanging in the air in front of the wheel.
TEST_F(PowerPlantTest, ACreatureLetGoOnTheRimEndsInTheWheelOrOnTheFloor)
{
    PowerPlant* plant = Plant();
    const b2Vec2 wheel(PowerPlant::kWheelX, PowerPlant::kWheelY);
    int runners = 0, onFloor = 0;
    for (const char* population : {"moose", "horse"}) {
        for (int k = 0; k < 20; ++k) {
            Visit(*plant);
            const float a = float(k) * 2 * 3.14159265f / 20;
            const float radii[] = {0.3f, 2.7f, 3.2f, 3.7f};
            const float r = radii[k % 4];
            const b2Vec2 at = wheel + r * b2Vec2(std::cos(a), -std::sin(a));
            SCOPED_TRACE(std::string(population) + " let go at " + std::to_string(at.x) + "," +
                         std::to_string(at.y));
            Horse* c = HandDropped(*plant, at, population);
            ASSERT_EQ(plant->heldCreature, -1);
            for (int i = 0; i < 30 * 60; ++i)
                PointerFrame(*plant, b2Vec2(300, 170));
            ASSERT_TRUE(c->HasPhysics());
            if (plant->IsRunner(c)) {
                ++runners;
                EXPECT_EQ(c->collisionGroup, plant->WheelGroup());
                for (const Limb& limb : c->limbs) {
                    if (limb.body && limb.solid) {
                        EXPECT_LT((limb.body->GetWorldCenter() - wheel).Length(), PowerPlant::kWheelRadius)
                            << "a runner reaches out of the wheel";
                    }
                }
            } else {
                ++onFloor;
                EXPECT_NE(c->collisionGroup, plant->WheelGroup()) << "held by the rim, not running";
                EXPECT_NEAR(c->GetBottomY(), plant->FloorStripY(c->collisionGroup), 0.3f)
                    << "not standing on the floor";
            }
            plant->runners.clear();
            plant->creatures.erase(plant->creatures.begin() + plant->IndexOfCreature(c));
            c->DestroyPhysics();
            delete c;
        }
    }
    EXPECT_GT(runners, 0) << "no drop was taken into the wheel: the case shows nothing";
    EXPECT_GT(onFloor, 0) << "no drop was refused: the case shows nothing";
}

TEST_F(PowerPlantTest, ALoadKeepsThePowerUntilTheNextVisitSwitchesItOffWithoutAWord)
{
    PowerPlant* plant = Plant();
    Visit(*plant);
    Runner(*plant);
    plant->powerOn = true;
    plant->restoredOnce = 1;
    plant->spin = 80;
    plant->DestroyPhysics();
    ByteStream::Reset(-1);
    WriteLocation(plant);
    plant->Save();
    std::vector<uint8_t> first(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());

    auto* loaded = InSlot<PowerPlant>(kPlacePowerPlant); // the old plant goes
    ByteStream::LoadBytes(first.data(), int(first.size()));
    ReadLocation(loaded);
    loaded->Load();
    EXPECT_TRUE(loaded->powerOn);
    EXPECT_EQ(loaded->restoredOnce, 1);
    EXPECT_EQ(loaded->spin, 0) << "the spin is not saved";
    ASSERT_EQ(loaded->runners.size(), 1u);
    Horse* runner = loaded->runners[0];
    EXPECT_NE(runner, loaded->npc);
    ByteStream::Reset(-1);
    WriteLocation(loaded);
    loaded->Save();
    std::vector<uint8_t> second(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    EXPECT_EQ(first, second);
    EXPECT_TRUE(world->IsPowerOn()) << "the island keeps the power until the plant is entered";

    // The first visit finds no stored spin: the power goes off at Enter,
    // silently, and the runner is seated to bring the wheel up again.
    gSidePlaceSounds.clear();
    Visit(*loaded);
    EXPECT_FALSE(loaded->powerOn);
    EXPECT_FALSE(world->IsPowerOn());
    EXPECT_EQ(loaded->spin, 0);
    EXPECT_TRUE(loaded->IsRunner(runner));
    EXPECT_EQ(runner->collisionGroup, loaded->WheelGroup());
    EXPECT_EQ(Said(*loaded), "");
    for (int i = 0; i < 90; ++i)
        loaded->Update();
    EXPECT_FALSE(Played("PowerOff"));
    EXPECT_EQ(Said(*loaded), "The turbine stopped again") << "the remark, and no word of the power going off";

    // The own record alone passes the save check and ends where it should.
    ByteStream::Reset(-1);
    loaded->Save();
    std::vector<uint8_t> own(ByteStream::Data(), ByteStream::Data() + ByteStream::Size());
    SaveCursor in(own.data(), int(own.size()));
    EXPECT_TRUE(CheckPowerPlantRecord(in));
    EXPECT_EQ(in.Left(), 0);
}

// Over many seeds the player's horses are lifted about the plant and let go in
// the wheel, on its rim, on the floor and in the trailer, while the island
// steps along at every speed; a save made in the plant and loaded again still
// holds each of them, as a runner in the wheel or as the player's, and the
// runners are found again in the wheel.
TEST_F(PowerPlantTest, NoHorseIsLostToLiftsAndDropsThroughASave)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fetlox_plant_kept_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string savedDir = App::saveDir;
    App::saveDir = folder.string() + "/";
    constexpr int kSeeds = 12;
    constexpr int kDrops = 30;
    int runnerLifts = 0;
    int runnersSaved = 0;
    const b2Vec2 wheel(PowerPlant::kWheelX, PowerPlant::kWheelY);
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Seeded first: the load at the end of the last seed reseeded from the clock.
        SetRandomSeed(seed);
        Build();
        ResetPreviousSavePlace();
        ClearInput();
        PowerPlant* plant = Plant();

        // One to three horses in the trailer.
        Trailer* trailer = Trailer::instance;
        ASSERT_NE(trailer, nullptr);
        const b2Vec2 box = trailer->boxSize;
        std::set<int> players;
        const int horses = 1 + RandomInt(3);
        for (int i = 0; i < horses; ++i) {
            Horse* own = new Horse;
            own->InitFromPopulation("horse", 3, -1);
            own->recordIndex = RecordBook::Add(true, 0, 0, -1, -1);
            own->playerOwned = true;
            own->restPoint = plant->viewSize - box + b2Vec2(RandomFloatRange(1, box.x - 1), box.y - 1);
            trailer->creatures.push_back(own);
            players.insert(own->recordIndex);
        }
        world->currentLocation = kPlacePowerPlant;
        Visit(*plant);
        const Spot trailerSpot = plant->spots[kSpotTrailer];

        // A frame of the game in the plant: the island's steps, then the plant's.
        auto frame = [&](b2Vec2 pointer) {
            for (int i = 0; i < StepsPerFrame[world->speedIndex]; ++i)
                world->Tick(false);
            Input::mouseX = pointer.x;
            Input::mouseY = pointer.y;
            plant->Tick();
            ClearInputEdges();
        };
        for (int drop = 0; drop < kDrops; ++drop) {
            world->speedIndex = drop % 6;
            std::vector<Horse*> ours;
            for (Horse* c : plant->creatures)
                if (players.count(c->recordIndex) && c->HasPhysics())
                    ours.push_back(c);
            ASSERT_FALSE(ours.empty()) << "drop " << drop;
            Horse* c = ours[size_t(RandomInt(int(ours.size())))];
            runnerLifts += plant->IsRunner(c);
            b2Vec2 to;
            // The last one goes into the wheel, so most saves hold a runner.
            switch (drop == kDrops - 1 ? 0 : RandomInt(4)) {
            case 0: // inside the wheel; the last one near the middle, clear of the rim
                to = wheel + RandomVectorUpTo(drop == kDrops - 1 ? 0.5f : 2.5f);
                break;
            case 1: { // on or about the rim
                const float a = RandomFloatRange(0, 2 * 3.14159265f);
                to = wheel + RandomFloatRange(2.8f, 4.2f) * b2Vec2(std::cos(a), std::sin(a));
                break;
            }
            case 2: // the plant's floor beside the wheel
                to = b2Vec2(RandomFloatRange(10, 13), RandomFloatRange(4, 6.5f));
                break;
            default: // the trailer
                to = b2Vec2(trailerSpot.x + RandomFloatRange(1, trailerSpot.w - 1),
                            trailerSpot.y + RandomFloatRange(1, trailerSpot.h - 1));
                break;
            }
            const b2Vec2 grip = ScreenPoint(*plant, c->limbs[0].body->GetWorldCenter());
            const b2Vec2 target = ScreenPoint(*plant, to);
            frame(grip);
            Input::leftDown = Input::leftPressed = 1;
            frame(grip);
            for (int i = 0; i < 10; ++i)
                frame(grip - b2Vec2(0, float(i % 2 ? 0 : 3)));
            const int steps = 5 + RandomInt(30);
            for (int i = 1; i <= steps; ++i)
                frame(grip + (float(i) / float(steps)) * (target - grip));
            for (int i = RandomInt(40); i > 0; --i)
                frame(target);
            Input::leftDown = 0;
            Input::leftReleased = 1;
            frame(target);
            for (int i = 20 + RandomInt(100); i > 0; --i)
                frame(b2Vec2(300, 170));
        }
        std::set<int> runners;
        for (Horse* c : plant->runners)
            runners.insert(c->recordIndex);
        runnersSaved += int(runners.size());
        SaveGame(world, 1);

        delete world;
        world = nullptr;
        game.current = game.pending = nullptr;
        world = new World(1);
        auto* back = dynamic_cast<PowerPlant*>(world->locations[kPlacePowerPlant]);
        ASSERT_NE(back, nullptr);
        std::set<int> kept, keptRunners;
        for (Horse* c : Trailer::instance->creatures) {
            EXPECT_TRUE(c->playerOwned);
            kept.insert(c->recordIndex);
        }
        for (Horse* c : back->creatures) {
            if (c->playerOwned)
                kept.insert(c->recordIndex);
            else if (back->IsRunner(c))
                keptRunners.insert(c->recordIndex);
        }
        EXPECT_EQ(keptRunners, runners);
        std::set<int> all = kept;
        all.insert(keptRunners.begin(), keptRunners.end());
        EXPECT_EQ(all, players) << runners.size() << " runners";
        Visit(*back);
        for (Horse* c : back->runners)
            EXPECT_LT((c->GetTorsoBase() - wheel).Length(), PowerPlant::kWheelRadius) << CreatureName(c);
    }
    // The runs lifted runners out of the wheel and saved some in it.
    EXPECT_GT(runnerLifts, kSeeds);
    EXPECT_GT(runnersSaved, kSeeds / 2);
    App::saveDir = savedDir;
    ResetPreviousSavePlace();
    fs::remove_all(folder);
}

} // namespace

