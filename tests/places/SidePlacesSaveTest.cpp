// A whole game with the side places in their slots goes through the save file:
// the file passes the save check, loads back with the places' state, and saves
// again to the same bytes.
#include "SidePlaceSaveFixture.h"

#include "places/BubbersHutch.h"
#include "places/HermitCave.h"
#include "places/PowerPlant.h"
#include "places/YonderAcres.h"
#include "places/ZoologistTent.h"
#include "world/SaveCheck.h"

namespace {

class SidePlacesSaveTest : public SidePlaceSaveTest {};

TEST_F(SidePlacesSaveTest, TheSidePlacesLoadBackAsTheyWereSaved)
{
    world->tickCount = 100;
    auto* plant = InSlot<PowerPlant>(kPlacePowerPlant);
    plant->Populate();
    plant->DestroyPhysics();
    ASSERT_TRUE(plant->Enter());
    Horse* runner = AddCreature(*plant, "horse", 0, 0, true);
    runner->SetPosition(b2Vec2(PowerPlant::kWheelX, PowerPlant::kWheelY));
    plant->OnCreatureDropped(plant->IndexOfCreature(runner), -1);
    plant->powerOn = true;
    plant->restoredOnce = 1;
    plant->DestroyPhysics();
    auto* tent = InSlot<ZoologistTent>(kPlaceZoologist);
    tent->Populate();
    tent->goalIndex = 1;
    tent->tentState = kTentComplete;
    tent->diversityExplained = true;
    auto* hutch = InSlot<BubbersHutch>(kPlaceHutch);
    hutch->Populate();
    hutch->introduced = true;
    auto* farm = InSlot<YonderAcres>(kPlaceAcres);
    farm->Populate();
    farm->talkStage = 2;
    auto* cave = InSlot<HermitCave>(kPlaceCave);
    cave->Populate();
    cave->storyTold = true;
    const std::string rabbit = hutch->founderNames[2];

    const Bytes first = Saved();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSaveFile(first.data(), int(first.size())), "");
    Reload();

    auto* plantBack = At<PowerPlant>(kPlacePowerPlant);
    ASSERT_NE(plantBack, nullptr);
    EXPECT_TRUE(plantBack->powerOn);
    EXPECT_EQ(plantBack->runners.size(), 1u);
    EXPECT_TRUE(world->IsPowerOn());
    ASSERT_NE(At<ZoologistTent>(kPlaceZoologist), nullptr);
    EXPECT_EQ(At<ZoologistTent>(kPlaceZoologist)->tentState, kTentComplete);
    EXPECT_TRUE(world->IsZoologistOnSecondGoal());
    ASSERT_NE(At<BubbersHutch>(kPlaceHutch), nullptr);
    EXPECT_EQ(At<BubbersHutch>(kPlaceHutch)->founderNames[2], rabbit);
    ASSERT_NE(At<YonderAcres>(kPlaceAcres), nullptr);
    EXPECT_EQ(At<YonderAcres>(kPlaceAcres)->talkStage, 2);
    ASSERT_NE(At<HermitCave>(kPlaceCave), nullptr);
    EXPECT_TRUE(At<HermitCave>(kPlaceCave)->storyTold);

    // Saved again after the load, the file is the same to the byte.
    const Bytes second = Saved();
    EXPECT_EQ(CheckSaveFile(second.data(), int(second.size())), "");
    EXPECT_EQ(first, second);
}

} // namespace
