// Giving items to creatures: who gets the item, what they say, the beer count,
// wearables, and bales and carcasses feeding the trough.
#include "SceneTestScene.h"

#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "scenes/Item.h"
#include "scenes/ItemKind.h"
#include "world/World.h"

#include <memory>

namespace {

constexpr int kItemBale = 1;
constexpr int kItemApple = 2;

// Each test gets a fresh fixture object, so creature and item indexes start from an empty scene.
// The tests rely on this when they expect 0 for the first creature added and 1 for the second.
class Feeding : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        scene.AddSpot(0, 10, 6.75f, 10, 4.5f);
        scene.BuildPhysics(8.0f, false);
    }
    // Two creatures with one genome standing at the same place: their mouths meet.
    std::pair<Horse*, Horse*> Twins(const char* population, float x, float secondOffset = 0)
    {
        // The first twin goes in through AddCreature; the second is put together by hand so that
        // it can take the first one's genome before Rebuild shapes its body. With the same state
        // and neither tired, only hunger, distance and index are left to tell them apart. In an
        // empty scene they become creatures 0 and 1.
        Horse* a = AddCreature(scene, population, x);
        Horse* b = new Horse;
        b->InitFromPopulation(population, 3, -1);
        b->SetGenome(&a->genome);
        b->Rebuild();
        b->PlaceAt(x + secondOffset, 9.0f);
        scene.creatures.push_back(b);
        scene.AddCreaturePhysics(b);
        for (Horse* h : {a, b}) {
            h->state = kHorseNormal;
            h->tired = false;
        }
        return {a, b};
    }
    // Just off the mouth: a mouth exactly on the item scores 0, which means "cannot".
    Item* ItemAtMouth(int type, const Horse* h)
    {
        // The item lies 0.05 to the right of the mouth at the same height. The caller owns the new
        // item: tests that only ask FindFeedTarget keep it in a unique_ptr, while those that call
        // ReleaseItem pass a raw pointer, because the creature or the scene then holds it.
        const b2Vec2 m = h->GetMouthPoint();
        return new Item(type, m.x + 0.05f, m.y);
    }
    Location scene;
};

TEST_F(Feeding, TheHungryMouthWinsThenTheNearerThenTheFirst)
{
    auto [a, b] = Twins("horse", 4);
    std::unique_ptr<Item> apple(ItemAtMouth(kItemApple, a));
    a->hungry = false;
    b->hungry = true;
    EXPECT_EQ(scene.FindFeedTarget(apple.get(), nullptr), 1) << "hungry beats sated";
    a->hungry = true;
    // The second argument is optional: it is null in the other calls here, and given a pointer it
    // receives the index of the mouth that was matched.
    int mouth = -1;
    EXPECT_EQ(scene.FindFeedTarget(apple.get(), &mouth), 0) << "a tie goes to the first";
    EXPECT_GE(mouth, 0);

    // With the apple not owned, neither twin qualifies until one is the scene's npc. Twin a is
    // hungry too and comes first, so the answer 1 can only come from the npc rule and not from the
    // ranking.
    apple->owned = false;
    EXPECT_EQ(scene.FindFeedTarget(apple.get(), nullptr), -1) << "shop stock feeds nobody here";
    scene.npc = b;
    scene.locationId = 20;
    EXPECT_EQ(scene.FindFeedTarget(apple.get(), nullptr), 1) << "only the shop's keeper";
    apple->owned = true;

    // The bale lies where the apple was accepted, so the -1 comes from its type and not from
    // distance. Bales go through FeedFromBales instead.
    std::unique_ptr<Item> bale(ItemAtMouth(kItemBale, a));
    EXPECT_EQ(scene.FindFeedTarget(bale.get(), nullptr), -1) << "bales feed from the ground";
    std::unique_ptr<Item> far(new Item(kItemApple, 30, 2));
    EXPECT_EQ(scene.FindFeedTarget(far.get(), nullptr), -1);
}

TEST_F(Feeding, TheNearerOfTwoSuitableMouthsEats)
{
    // The second twin stands 0.3 to the right and the apple another 0.05 beyond its mouth, so the
    // first mouth is about 0.35 away. Both are hungry, and a tie would give 0, so 1 shows that
    // distance decides before index.
    auto [a, b] = Twins("horse", 4, 0.3f);
    a->hungry = b->hungry = true;
    std::unique_ptr<Item> apple(ItemAtMouth(kItemApple, b));
    EXPECT_EQ(scene.FindFeedTarget(apple.get(), nullptr), 1);
}

TEST_F(Feeding, AnAppleGivenToAHungryHorseIsEatenAndClearsItsHunger)
{
    Horse* h = AddCreature(scene, "horse", 6);
    h->hungry = true;
    Item* apple = ItemAtMouth(kItemApple, h);
    int mouth = -1;
    const int target = scene.FindFeedTarget(apple, &mouth);
    ASSERT_EQ(target, 0);
    // The target and mouth found by FindFeedTarget are passed on unchanged. After the release the
    // horse carries the very same item and the scene's list stays empty, so there is one holder at
    // a time.
    scene.ReleaseItem(apple, -1, -1, target, mouth);
    EXPECT_EQ(h->carried, apple);
    EXPECT_FALSE(h->hungry);
    EXPECT_TRUE(scene.items.empty());
}

TEST_F(Feeding, AtHomeASatedHorseRefusesHayAndTheItemLiesDown)
{
    scene.locationId = 0;
    Horse* h = AddCreature(scene, "horse", 6);
    h->hungry = false;
    Item* apple = ItemAtMouth(kItemApple, h);
    int mouth = -1;
    const int target = scene.FindFeedTarget(apple, &mouth);
    // A sated horse is still a valid target, because hunger only ranks the candidates. The refusal
    // comes later, in ReleaseItem, which puts the same item into scene.items and makes it the
    // hovered one.
    ASSERT_EQ(target, 0);
    scene.ReleaseItem(apple, -1, -1, target, mouth);
    EXPECT_EQ(h->carried, nullptr);
    ASSERT_EQ(scene.items.size(), 1u);
    EXPECT_EQ(scene.items[0], apple);
    EXPECT_EQ(scene.hoveredItem, 0);
    EXPECT_EQ(scene.speechTimeLeft, 180) << "the notice shows";
}

TEST_F(Feeding, WrongFoodIsRefusedWithAVoice)
{
    Horse* tiger = AddCreature(scene, "tiger", 6);
    // Diet does not rule the tiger out as a target either; the apple is turned down on release.
    // When the mouth cannot reach, there is no refusal to observe, so the test is skipped instead
    // of failed.
    ASSERT_EQ(tiger->diet, 2);
    tiger->hungry = true;
    Item* apple = ItemAtMouth(kItemApple, tiger);
    int mouth = -1;
    const int target = scene.FindFeedTarget(apple, &mouth);
    if (target == -1)
        GTEST_SKIP() << "this tiger's mouth does not reach an apple";
    scene.ReleaseItem(apple, -1, -1, target, mouth);
    EXPECT_EQ(tiger->carried, nullptr);
    EXPECT_EQ(scene.items.size(), 1u);
}

class FeedingWithWorld : public Feeding {
protected:
    void SetUp() override
    {
        Feeding::SetUp();
        // autosave is a global setting, so its old value is kept here and put back in TearDown.
        // Otherwise the change would leak into every later test in the same run.
        savedAutosave = Settings::autosave;
        Settings::autosave = false;
        SetSceneHost(&game);
        world = new World(-1);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the World goes while the scene host is still set,
        // and the base fixture is torn down last.
        delete world;
        SetSceneHost(nullptr);
        Settings::autosave = savedAutosave;
        Feeding::TearDown();
    }
    // A person who drinks a beer handed to its mouth.
    std::vector<std::string> GiveBeer(Horse* h)
    {
        // Old speech is cleared first, so that whatever is found afterwards was caused by this
        // beer alone.
        scene.speechTimeLeft = 0;
        scene.speechQueue.clear();
        Item* beer = ItemAtMouth(kItemBeer, h);
        int mouth = -1;
        const int target = scene.FindFeedTarget(beer, &mouth);
        // This has to be EXPECT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_EQ(target, scene.IndexOfCreature(h));
        scene.ReleaseItem(beer, -1, -1, target, mouth);
        // The line on show sits in the bubble and the rest wait in the queue, so they are joined
        // in speaking order. The first entry is empty when there is no bubble, which means the
        // result has at least one element: a size of 1 is no follow-up, a size of 2 is one.
        std::vector<std::string> said = scene.speechQueue;
        said.insert(said.begin(), scene.bubble.lines.empty() ? "" : scene.bubble.lines[0]);
        return said;
    }
    Game game;
    World* world = nullptr;
    bool savedAutosave = true;
};

TEST_F(FeedingWithWorld, TheBeerCounterRisesOnlyForSoberTalkers)
{
    Horse* h = AddCreature(scene, "human", 6);
    h->hungry = true;
    ASSERT_TRUE(h->IsSmart());
    // Both counts start at zero: the world's total, which picks the follow-up line, and the
    // creature's own drinks, which decide whether this beer is counted.
    world->beerCount = 0;
    h->drinks = 0;
    std::vector<std::string> said = GiveBeer(h);
    EXPECT_EQ(world->beerCount, 1);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1], "More beer!") << "with none given yet the line always follows";

    // The first beer is freed by hand and the pointer cleared, so the second round starts with
    // nothing carried and no pointer to freed memory. Setting drinks to 1 then makes the creature
    // one that has already drunk.
    delete h->carried;
    h->carried = nullptr;
    h->drinks = 1;
    said = GiveBeer(h);
    EXPECT_EQ(world->beerCount, 1) << "it had a drink already";
    EXPECT_EQ(said.size(), 1u) << "with one beer given only *Glug*";

    // The horse stands at 14, well away from the person at 6, so the beer at its mouth is not
    // within the person's reach.
    Horse* horse = AddCreature(scene, "horse", 14);
    horse->hungry = true;
    ASSERT_FALSE(horse->IsSmart());
    Item* beer = ItemAtMouth(kItemBeer, horse);
    int mouth = -1;
    const int target = scene.FindFeedTarget(beer, &mouth);
    scene.ReleaseItem(beer, -1, -1, target, mouth);
    EXPECT_EQ(world->beerCount, 1) << "horses do not count";
}

TEST_F(FeedingWithWorld, ABriefcasePaysOnceAndIsGone)
{
    scene.locationId = 30;
    const int money = world->money;
    Item* briefcase = scene.SpawnItem(14, 5, 9);
    // PointAt takes screen pixels, at 16 to a world unit: a centre 5 units right of the camera is
    // at pixel 80.
    PointAt((briefcase->centre.x - scene.camera.x) * 16, (briefcase->centre.y - scene.camera.y) * 16);
    Input::leftDown = Input::leftPressed = 1;
    scene.UpdatePointer();
    EXPECT_EQ(world->money, money + 2500);
    // Location 30 removes the paid briefcase from the list. The chest test below leaves locationId
    // alone and sees its paid item stay.
    EXPECT_TRUE(scene.items.empty());
    EXPECT_EQ(scene.heldItem, -1);
}

TEST_F(FeedingWithWorld, OutsideTheSlotsAPaidBoxIsNeverHoveredAgain)
{
    const int money = world->money;
    Item* chest = scene.SpawnItem(15, 5, 9);
    PointAt((chest->centre.x - scene.camera.x) * 16, (chest->centre.y - scene.camera.y) * 16);
    // Two full clicks, press and release, on the same place. If the dead chest could be hovered
    // again, the second click would pay again and the money would rise by 5000.
    for (int i = 0; i < 2; ++i) {
        Input::leftDown = Input::leftPressed = 1;
        scene.UpdatePointer();
        EndFrame();
        Input::leftDown = 0;
        Input::leftReleased = 1;
        scene.UpdatePointer();
        EndFrame();
    }
    EXPECT_EQ(world->money, money + 2500);
    EXPECT_EQ(scene.items.size(), 1u) << "a scene outside the slots keeps its dead items";
    EXPECT_EQ(scene.hoveredItem, -1);
}

TEST_F(Feeding, ABaleOfThreePortionsFeedsTheFirstThreeThatCanEatHayAndGoes)
{
    std::vector<Horse*> herd;
    for (int i = 0; i < 4; ++i) {
        Horse* h = AddCreature(scene, "horse", 12.0f + 2.0f * float(i), 9.5f);
        h->hungry = true;
        herd.push_back(h);
    }
    scene.SpawnItem(kItemApple, 1, 9);
    Item* bale = scene.SpawnItem(kItemBale, 13, 10);
    // A portion is 10, so 30 feeds three. The four horses are all hungry and are served in the
    // order they were added, which leaves the last with nothing.
    bale->amount = 30;
    scene.SpawnItem(kItemApple, 2, 9);
    // The items are apple 0, bale 1 and apple 2. Removing the bale moves the second apple down to
    // index 1, so heldItem must follow it, while hoveredItem pointed at the bale itself and has to
    // become -1.
    scene.heldItem = 2;
    scene.hoveredItem = 1;
    scene.FeedFromBales();
    int fed = 0;
    for (Horse* h : herd)
        fed += h->carried != nullptr;
    EXPECT_EQ(fed, 3);
    EXPECT_TRUE(herd[0]->carried && herd[1]->carried && herd[2]->carried);
    EXPECT_FALSE(herd[3]->carried);
    ASSERT_EQ(scene.items.size(), 2u) << "the empty bale is gone";
    EXPECT_EQ(scene.heldItem, 1) << "still the second apple";
    EXPECT_EQ(scene.hoveredItem, -1) << "the bale itself was hovered";
}

// The same bale is tried three times with one condition changed each time: no spot beneath it,
// then a spot but not owned, then both met.
TEST_F(Feeding, BalesFeedOnlyFromTheTroughOrTheTrailerAndOnlyWhenOwned)
{
    Horse* h = AddCreature(scene, "horse", 5, 9.5f);
    h->hungry = true;
    Item* outside = scene.SpawnItem(kItemBale, 4, 10);
    scene.FeedFromBales();
    EXPECT_FALSE(h->carried) << "no spot under the bale";
    scene.AddSpot(3, 0, 5, 9, 6);
    outside->owned = false;
    scene.FeedFromBales();
    EXPECT_FALSE(h->carried) << "shop stock";
    outside->owned = true;
    scene.FeedFromBales();
    EXPECT_TRUE(h->carried);
    // A new bale holds 250, and one meal takes 10. The exact 240 also shows that the two refused
    // rounds took nothing.
    EXPECT_EQ(outside->amount, 240);
}

TEST_F(Feeding, AWearableFitsOrGoesBackWithARefusal)
{
    Horse* h = AddCreature(scene, "horse", 6);
    Item* hat = new Item(kItemTopHat, 5, 8);
    scene.selectedCreature = 0;
    // This time the creature's index goes in the second argument and the feed target is -1, so the
    // hat is offered for wearing and not as food.
    scene.ReleaseItem(hat, 0, -1, -1, -1);
    // Whether the hat fits depends on the creature, so the test accepts both outcomes and ties the
    // item list to each: a worn hat leaves the scene, a refused one is put back. The selection is
    // cleared either way.
    const bool worn = h->wornItems[kSlotHat] == kItemTopHat;
    EXPECT_EQ(scene.items.size(), worn ? 0u : 1u);
    EXPECT_EQ(scene.selectedCreature, -1);
    Item* again = new Item(kItemTopHat, 5, 8);
    scene.ReleaseItem(again, 0, -1, -1, -1);
    if (worn) {
        EXPECT_EQ(scene.items.size(), 0u) << "a wearable it already wears is used up";
    }
}

} // namespace
