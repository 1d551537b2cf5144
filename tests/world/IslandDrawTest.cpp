// The island drawn through the recording OpenGL stand-in: terrain first (and
// nothing for a cell without a sprite), then the map objects in depth order.
#include "../engine/RecordingGlFixture.h"
#include "WorldFixture.h"
#include "engine/Draw.h"
#include "engine/Renderer.h"
#include "engine/Settings.h"
#include "game/Game.h"
#include "scenes/SceneHost.h"
#include "world/DrawOrder.h"
#include "world/MapActor.h"
#include "world/Truck.h"
#include "world/WildAI.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
constexpr GLuint kTerrainGl = 100, kBuildingGl = 200, kHoleGl = 300, kCreatureGl = 400, kShadowGl = 500;
constexpr GLuint kBlinkGl = 600;

class IslandDraw : public RecordingGlTest {
protected:
    void SetUp() override
    {
        RecordingGlTest::SetUp();
        std::string base = App::baseDir;
        UseTestMaps();
        PlainNewGameSettings("small_island.tmx");
        SetSceneHost(&game);
        world = new World(-1);
        SetProgramFolders(base);
        // Our own objects only, each with a sprite of its own texture.
        for (MapActor* object : world->items)
            if (object != world->truck)
                delete object;
        world->items.assign(1, world->truck);
        world->truck->balloonUp = true; // draws only its shadow
        world->truck->centre = b2Vec2(190, 230);
        FakeSprite("BalloonShadow", kShadowGl, 8, 8);
        int terrain = FakeSprite("T", kTerrainGl, 32, 32);
        for (int i = 0; i < world->width * world->height; i++) {
            world->cells[i].sprite = terrain;
            world->cells[i].food = 0;
        }
        world->CellAt(3, 3)->sprite = -1;
        building = Add(kEntityBuilding, FakeSprite("B", kBuildingGl, 32, 32), 100, 200);
        Add(kEntityHole, FakeSprite("H", kHoleGl, 8, 8), 140, 250);
        Add(kEntityCreature, FakeSprite("C", kCreatureGl, 8, 8), 120, 160);
        FakeSprite("Blink", kBlinkGl, 32, 32);
        gl->draws.clear();
    }
    void TearDown() override
    {
        delete world;
        SetSceneHost(nullptr);
        Settings::loc = "Sweetie";
        Settings::map = "fetlox.tmx";
        Settings::tut = true;
        Settings::autosave = true;
        RecordingGlTest::TearDown();
    }
    MapActor* Add(int kind, int sprite, float x, float y)
    {
        MapActor* object = new MapActor(kind);
        object->sprite = sprite;
        object->centre = b2Vec2(x, y);
        world->items.push_back(object);
        return object;
    }
    // Textures of the draws in order, neighbours merged.
    std::vector<GLuint> TextureOrder()
    {
        std::vector<GLuint> order;
        for (const RecordedDraw& d : gl->draws)
            if (d.texture != 0 && (order.empty() || order.back() != d.texture))
                order.push_back(d.texture);
        return order;
    }
    int VerticesOf(GLuint texture)
    {
        int n = 0;
        for (const RecordedDraw& d : gl->draws)
            if (d.texture == texture)
                n += d.count;
        return n;
    }

    Game game;
    World* world = nullptr;
    MapActor* building = nullptr;
};
} // namespace

TEST_F(IslandDraw, TerrainThenObjectsInDepthOrderAndNothingForMissingSprites)
{
    world->Draw();
    FlushBatch();
    std::vector<GLuint> order = TextureOrder();
    auto at = [&](GLuint t) { return std::find(order.begin(), order.end(), t) - order.begin(); };
    ASSERT_LT(at(kTerrainGl), long(order.size()));
    // The creature's centre lies 40 above the building's, yet it is drawn over it;
    // the hole lies under the creature; the truck (lowest on screen) comes last.
    EXPECT_LT(at(kTerrainGl), at(kBuildingGl));
    EXPECT_LT(at(kBuildingGl), at(kHoleGl));
    EXPECT_LT(at(kHoleGl), at(kCreatureGl));
    EXPECT_LT(at(kCreatureGl), at(kShadowGl));
    // Every cell of the 12 x 8 map is in view; the one without a sprite is not drawn.
    EXPECT_EQ(VerticesOf(kTerrainGl), 6 * (12 * 8 - 1));
}

TEST_F(IslandDraw, BuildingsBlinkTheirSecondLookAndLitBuildingsFollowThePower)
{
    auto drawnTexture = [&](bool selected, bool alt) {
        gl->draws.clear();
        building->DrawBlinking(selected, alt);
        FlushBatch();
        return gl->draws.empty() ? 0u : gl->draws.back().texture;
    };
    gDrawFrame = 10;
    EXPECT_EQ(drawnTexture(false, false), kBuildingGl);  // no second look: never blinks
    building->altSprite = TextureIndex("Blink");
    EXPECT_EQ(drawnTexture(false, false), kBlinkGl);  // first 30 of every 60 frames
    gDrawFrame = 45;
    EXPECT_EQ(drawnTexture(false, false), kBuildingGl);
    EXPECT_EQ(drawnTexture(true, false), kBuildingGl);  // lit building with the power off
    EXPECT_EQ(drawnTexture(true, true), kBlinkGl);
    gDrawFrame = 0;
}

TEST(DrawOrder, HolesAndBuildingsLieUnderWhatIsNear)
{
    MapActor hole(kEntityHole), building(kEntityBuilding), creature(kEntityCreature);
    hole.centre.y = 300;
    building.centre.y = 300;
    creature.centre.y = 201.5f;
    EXPECT_TRUE(CompareDrawOrder(&building, &creature));  // 201 < 201.5
    creature.centre.y = 200.5f;
    EXPECT_FALSE(CompareDrawOrder(&building, &creature));
    EXPECT_TRUE(CompareDrawOrder(&hole, &creature));      // 200 < 200.5
    EXPECT_TRUE(CompareDrawOrder(&hole, &building));
    EXPECT_FALSE(CompareDrawOrder(&creature, &creature));
}

TEST_F(IslandDraw, TheWildCreaturesBubbleHangsAtItsMouthAndItsTimeRunsOut)
{
    WildAI speaker;  // not on the map: only the bubble's anchor
    speaker.centre = b2Vec2(150, 180);
    world->speechActor = &speaker;
    world->speechPoint = b2Vec2(6, -10);
    world->islandBubble.width = 40;
    world->islandBubble.height = 9;
    speaker.facing = 1;
    EXPECT_EQ(world->IslandBubbleAnchor(), b2Vec2(156, 170));
    speaker.facing = -1;  // it ends at the mirrored mouth, 20 map units wide
    EXPECT_EQ(world->IslandBubbleAnchor(), b2Vec2(124, 170));

    world->speechTimeLeft = 2;
    world->Draw();
    FlushBatch();
    EXPECT_EQ(world->speechTimeLeft, 1);
    // A speaker gone from the island leaves no bubble behind, and no time.
    world->speechActor = nullptr;
    world->Draw();
    FlushBatch();
    EXPECT_EQ(world->speechTimeLeft, 0);
}
