// The developer lab keeps no record of its own: a game with the lab and its
// creatures goes through the save file, passes the save check, loads back with
// the lab in its slot, and saves again to the same bytes.
#include "SidePlaceSaveFixture.h"

#include "places/LabLocation.h"
#include "world/SaveCheck.h"

namespace {

class LabSaveTest : public SidePlaceSaveTest {};

TEST_F(LabSaveTest, AGameWithTheLabLoadsBackAndSavesTheSameBytes)
{
    world->tickCount = 100;
    auto* lab = InSlot<LabLocation>(kPlaceDevLab);
    ASSERT_TRUE(lab->Enter());
    Input::mouseX = 100;
    Input::mouseY = 100;
    lab->Spawn(false);
    Input::mouseX = 200;
    lab->Spawn(false);
    // Left the way Escape and U leave: the bodies go, the creatures stay.
    game.current = lab;
    lab->ExitLab();

    const Bytes first = Saved();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSaveFile(first.data(), int(first.size())), "");

    delete world;
    world = nullptr;
    game.current = game.pending = nullptr;
    world = new World(1);
    auto* back = dynamic_cast<LabLocation*>(world->PlaceAt(kPlaceDevLab));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->creatures.size(), 2u);
    ASSERT_TRUE(back->Enter());
    back->DestroyPhysics();

    const Bytes second = Saved();
    EXPECT_EQ(CheckSaveFile(second.data(), int(second.size())), "");
    EXPECT_EQ(first, second);
}

} // namespace
