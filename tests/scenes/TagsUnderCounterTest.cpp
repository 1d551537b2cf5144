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

struct Triangle {
    float x0, y0, x1, y1; // bounding box, virtual pixels
    int r, g, b;
};

// Every triangle the batch handed over, in drawing order, with its colour.
std::vector<Triangle> Triangles(const GlRecord& gl)
{
    std::vector<Triangle> out;
    for (const RecordedDraw& d : gl.draws) {
        if (d.mode != GL_TRIANGLES)
            continue;
        for (size_t v = 0; v + 2 < d.xy.size() / 2; v += 3) {
            Triangle t{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0};
            for (size_t k = v; k < v + 3; ++k) {
                t.x0 = std::min(t.x0, d.xy[2 * k]);
                t.x1 = std::max(t.x1, d.xy[2 * k]);
                t.y0 = std::min(t.y0, d.xy[2 * k + 1]);
                t.y1 = std::max(t.y1, d.xy[2 * k + 1]);
            }
            if (d.rgba.size() >= 4 * (v + 1)) {
                t.r = d.rgba[4 * v], t.g = d.rgba[4 * v + 1], t.b = d.rgba[4 * v + 2];
            } else {
                t.r = int(d.colour[0] * 255 + 0.5f), t.g = int(d.colour[1] * 255 + 0.5f);
                t.b = int(d.colour[2] * 255 + 0.5f);
            }
            out.push_back(t);
        }
    }
    return out;
}

bool Is(const Triangle& t, int r, int g, int b)
{
    return t.r == r && t.g == g && t.b == b;
}

class TagsUnderCounter : public WorldTest {};
} // namespace

TEST_F(TagsUnderCounter, TheMoneyCounterIsDrawnOverTheTagsBelowIt)
{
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
    const std::vector<Triangle> tris = Triangles(gl);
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
        const Triangle& t = tris[i];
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
