// A game holding the developer rooms goes through the save file: the rooms
// write no record of their own, the file passes the save check, the exhibit,
// the junk and the stage's creature load back, and a second save is the same.
#include "SidePlaceSaveFixture.h"

#include "places/GifLand.h"
#include "places/JunkShop.h"
#include "places/SecretZoo.h"
#include "world/SaveCheck.h"

namespace {

class DeveloperRoomsSaveTest : public SidePlaceSaveTest {};

TEST_F(DeveloperRoomsSaveTest, TheRoomsLoadBackAsTheyWereSaved)
{
    auto* zoo = InSlot<SecretZoo>(kPlaceSecretZoo);
    zoo->Populate();
    ASSERT_TRUE(zoo->Enter());
    zoo->truckState = kTruckIdle;
    zoo->PackTrailer();
    zoo->DestroyPhysics();
    auto* shop = InSlot<JunkShop>(kPlaceJunkShop);
    shop->Populate();
    auto* stage = InSlot<GifLand>(kPlaceGifLand);
    ASSERT_TRUE(stage->Enter());
    Input::keyPressed[int(' ')] = true;
    stage->Update();
    Input::keyPressed[int(' ')] = false;
    stage->DestroyPhysics();
    const size_t zooCreatures = zoo->creatures.size();
    ASSERT_EQ(zooCreatures, size_t(1 + kZooExhibitCount));

    const Bytes first = Saved();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(CheckSaveFile(first.data(), int(first.size())), "");
    Reload();

    ASSERT_NE(At<SecretZoo>(kPlaceSecretZoo), nullptr);
    EXPECT_EQ(At<SecretZoo>(kPlaceSecretZoo)->creatures.size(), zooCreatures);
    ASSERT_NE(At<JunkShop>(kPlaceJunkShop), nullptr);
    EXPECT_EQ(At<JunkShop>(kPlaceJunkShop)->items.size(), size_t(kJunkShopItemKinds)) << "loading makes no new junk";
    ASSERT_NE(At<GifLand>(kPlaceGifLand), nullptr);
    EXPECT_EQ(At<GifLand>(kPlaceGifLand)->creatures.size(), 1u);

    const Bytes second = Saved();
    EXPECT_EQ(CheckSaveFile(second.data(), int(second.size())), "");
    EXPECT_EQ(first, second);
}

} // namespace
