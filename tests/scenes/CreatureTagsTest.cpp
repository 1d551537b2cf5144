// Name tags stay on the screen however near its edges their creatures stand,
// and tags shown together leave each other's names in sight.
#include "SceneTestScene.h"

#include "../engine/FontTestFont.h"

#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "scenes/TagLayout.h"
#include "tests/support/GlRecorder.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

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
    // The tags the last drawing made, by their grey edges: each edge is a
    // rectangle of two triangles, face height + 2 high (the pointer triangles
    // share its colour).
    std::vector<TagBox> TagFaces(float faceHeight) const
    {
        std::vector<TagBox> faces;
        for (const RecordedDraw& d : gl->draws) {
            if (d.texture != 0)
                continue;
            for (size_t v = 0; 2 * (v + 3) <= d.xy.size(); v += 3) {
                const bool edge = d.rgba.size() >= 4 * (v + 1)
                                      ? d.rgba[4 * v] == 195 && d.rgba[4 * v + 1] == 198 && d.rgba[4 * v + 2] == 201
                                      : int(d.colour[0] * 255 + 0.5f) == 195 && int(d.colour[1] * 255 + 0.5f) == 198 &&
                                            int(d.colour[2] * 255 + 0.5f) == 201;
                if (!edge)
                    continue;
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (size_t k = v; k < v + 3; ++k) {
                    x0 = std::min(x0, d.xy[2 * k]), x1 = std::max(x1, d.xy[2 * k]);
                    y0 = std::min(y0, d.xy[2 * k + 1]), y1 = std::max(y1, d.xy[2 * k + 1]);
                }
                const TagBox face{x0 + 1, y0 + 1, x1 - x0 - 2, y1 - y0 - 2};
                const bool secondHalf = !faces.empty() && faces.back().left == face.left &&
                                        faces.back().top == face.top && faces.back().width == face.width;
                if (face.height == faceHeight && !secondHalf)
                    faces.push_back(face);
            }
        }
        return faces;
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

TEST_F(CreatureTags, TagsShownTogetherLeaveEveryNameInSight)
{
    // Six horses side by side, a trailer's load, and one apart from them.
    const float xs[] = {2, 3, 4, 5, 6, 7, 16};
    Location scene;
    for (float x : xs) {
        Horse* h = AddCreature(scene, "horse", x, 8);
        h->playerOwned = true;
        RecordBook::SetName(h->recordIndex, "Hacienda Runner");
    }
    scene.camera = b2Vec2(0, scene.creatures[0]->GetTopPoint().y - 6);
    BeginBatch();
    gl->draws.clear();
    scene.DrawAllCreatureTags();
    FlushBatch();
    const std::vector<TagBox> faces = TagFaces(15);
    ASSERT_EQ(faces.size(), std::size(xs));
    for (size_t i = 0; i < faces.size(); ++i) {
        const TagBox& a = faces[i];
        EXPECT_GE(a.top - 1, 0.0f) << "tag " << i;
        EXPECT_LE(a.top + a.height + 1, 180.0f) << "tag " << i;
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(TagsOverlap(a, faces[j])) << "tags " << j << " and " << i << " overlap";
    }
    // A tag that meets no other keeps its place over its creature.
    const b2Vec2 top = scene.creatures.back()->GetTopPoint();
    EXPECT_NEAR(faces.back().top + faces.back().height, (top.y - scene.camera.y) * 16, 0.5f);
}

TEST_F(CreatureTags, ATagAboveOrBelowTheScreenComesIntoIt)
{
    // The creature's top point, in virtual pixels from the screen's top.
    for (float topY : {-60.0f, -6.0f, 8.0f, 100.0f, 190.0f}) {
        Location scene;
        Horse* h = AddCreature(scene, "giraffe", 8, 8);
        RecordBook::SetName(h->recordIndex, "giraffe");
        scene.camera = h->GetTopPoint() - b2Vec2(8, topY / 16);
        BeginBatch();
        gl->draws.clear();
        scene.DrawCreatureTag(0);
        FlushBatch();
        const std::vector<TagBox> faces = TagFaces(15);
        ASSERT_EQ(faces.size(), 1u) << topY;
        EXPECT_GE(faces[0].top - 1, 0.0f) << topY;
        EXPECT_LE(faces[0].top + 16, 180.0f) << topY;
        if (topY > 15 && topY < 180) {
            EXPECT_NEAR(faces[0].top + 15, topY, 0.5f) << "a tag in the screen stays over its creature";
        }
    }
}

} // namespace
