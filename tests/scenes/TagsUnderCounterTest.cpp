// With Alt held every creature shows its name tag; tags of creatures near the top
// left corner reach up under the island's money counter, which stays readable
// because it is drawn over them.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/App.h"
#include "engine/Font.h"
#include "engine/GlApi.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "scenes/Location.h"
#include "tests/support/GlRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr int kScanLeftAlt = 226;

bool Is(const RecordedTriangle& t, int r, int g, int b)
{
    return t.r == r && t.g == g && t.b == b;
}

class TagsUnderCounter : public WorldTest {};
} // namespace

TEST_F(TagsUnderCounter, TheMoneyCounterIsDrawnOverTheTagsBelowIt)
{
    SetRandomSeed(4242);
    Build();
    world->money = 12345;
    GlRecord& gl = UseRecordingRenderer();
    std::unique_ptr<Font> font = MakeTestFont();
    Font* savedMoney = Font::classified;
    Font* savedTags = Font::habitNarrowBold;
    Font::classified = Font::habitNarrowBold = font.get();
    Location scene;
    // Three creatures side by side whose tops lie 10 pixels below the screen's top.
    for (int i = 0; i < 3; ++i) {
        Horse* c = new Horse;
        c->InitFromPopulation("horse", 3, -1);
        c->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
        RecordBook::SetName(c->recordIndex, "Hacienda Runner");
        c->playerOwned = true;
        c->PlaceAt(1.5f + 1.5f * float(i), 9);
        scene.creatures.push_back(c);
    }
    scene.camera = b2Vec2(0, scene.creatures[0]->GetTopPoint().y - 10.0f / 16);
    Input::scanDown[kScanLeftAlt] = 1;
    BeginBatch();
    gl.draws.clear();
    scene.DrawButtons(true, true);
    FlushBatch();
    Input::scanDown[kScanLeftAlt] = 0;

    // The counter: a white strip at the top left underlined in (255, 199, 104).
    const std::vector<RecordedTriangle> tris = RecordedTriangles(gl);
    int underline = -1, lastTagOverCounter = -1, tagsOverCounter = 0;
    float right = -1e9f;
    for (size_t i = 0; i < tris.size(); ++i)
        if (Is(tris[i], 255, 199, 104)) {
            underline = int(i);
            right = std::max(right, tris[i].x1);
        }
    ASSERT_GE(underline, 0) << "no money counter drawn";
    const float top = float(App::viewTop) + 4, bottom = top + 14, left = float(App::viewLeft);
    // The tags' grey frame (#C3C6C9) where it lies over the counter's strip.
    for (size_t i = 0; i < tris.size(); ++i) {
        const RecordedTriangle& t = tris[i];
        if (Is(t, 195, 198, 201) && t.x0 < right && t.x1 > left && t.y0 < bottom && t.y1 > top) {
            lastTagOverCounter = int(i);
            ++tagsOverCounter;
        }
    }
    EXPECT_GT(tagsOverCounter, 0) << "no tag reaches the counter: the case shows nothing";
    EXPECT_LT(lastTagOverCounter, underline) << "a tag is drawn over the money counter";

    Font::classified = savedMoney;
    Font::habitNarrowBold = savedTags;
    FreeTextures();
    UseRealGl();
}
