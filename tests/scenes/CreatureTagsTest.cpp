// Name tags of creatures standing at the screen's edges stay on the screen.
#include "SceneTestScene.h"

#include "../engine/FontTestFont.h"

#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "tests/support/GlRecorder.h"

#include <algorithm>
#include <memory>

namespace {

class CreatureTags : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        font = MakeTestFont();
        saved = Font::habitNarrowBold;
        Font::habitNarrowBold = font.get();
        gl = &UseRecordingRenderer();
    }
    void TearDown() override
    {
        Font::habitNarrowBold = saved;
        FreeTextures();
        UseRealGl();
        SceneTest::TearDown();
    }
    // The leftmost and rightmost virtual pixel of what the creature's tag draws.
    std::pair<float, float> TagSpan(Location& scene, int index)
    {
        BeginBatch();
        gl->draws.clear();
        scene.DrawCreatureTag(index);
        FlushBatch();
        float lo = 1e9f, hi = -1e9f;
        for (const RecordedDraw& d : gl->draws)
            for (size_t i = 0; i + 1 < d.xy.size(); i += 2) {
                lo = std::min(lo, d.xy[i]);
                hi = std::max(hi, d.xy[i]);
            }
        return {lo, hi};
    }

    std::unique_ptr<Font> font;
    Font* saved = nullptr;
    GlRecord* gl = nullptr;
};

TEST_F(CreatureTags, ATagAtTheScreensEdgeIsDrawnWhole)
{
    struct Case {
        const char* name;
        bool npc;
        float topX; // the creature's top point, in virtual pixels
    };
    const Case cases[] = {
        {"Normal Neighbor", true, 6},   {"Normal Neighbor", true, 314}, {"Quite A Long Horse Name", false, 6},
        {"Quite A Long Horse Name", false, 314}, {"Bo", false, 5},     {"Bo", true, 315},
        {"Normal Neighbor", true, 160}, // in the middle: centred over the creature
    };
    for (const Case& c : cases) {
        Location scene;
        Horse* h = AddCreature(scene, "horse", 0, 8);
        h->isNpc = c.npc;
        h->playerOwned = !c.npc;
        RecordBook::SetName(h->recordIndex, c.name);
        scene.camera = h->GetTopPoint() - b2Vec2(c.topX / 16, 4);
        const auto [lo, hi] = TagSpan(scene, 0);
        EXPECT_GE(lo, 0.0f) << c.name << " at " << c.topX;
        EXPECT_LE(hi, 320.0f) << c.name << " at " << c.topX;
        if (c.topX == 160) {
            EXPECT_NEAR((lo + hi) / 2, 160, 2) << c.name;
        }
        // The rename button lies within the tag.
        const Button* rename = scene.FindButton(kButtonRename);
        ASSERT_NE(rename, nullptr);
        EXPECT_GE(rename->x, lo) << c.name << " at " << c.topX;
        EXPECT_LE(rename->x + rename->w, hi) << c.name << " at " << c.topX;
    }
}

} // namespace
