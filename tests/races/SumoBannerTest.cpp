// The banner's row under the sumo ring's scoreboard stays readable: a tall
// wrestler's horn or antlers reach up into it, and pass behind each name.
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "creatures/Horse.h"
#include "creatures/RecordBook.h"
#include "engine/Draw.h"
#include "engine/Font.h"
#include "engine/GlApi.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "races/SumoRing.h"
#include "tests/support/GlRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The triangle's colour packed as the game packs it, alpha left out.
uint32_t Rgb(const RecordedTriangle& t)
{
    return PackColour(uint8_t(t.r), uint8_t(t.g), uint8_t(t.b)) & 0x00FFFFFF;
}

bool Overlaps(const RecordedTriangle& t, const Rect& r)
{
    return t.x0 < r.x + r.w && t.x1 > r.x && t.y0 < r.y + r.h && t.y1 > r.y;
}

bool Covers(const RecordedTriangle& t, const Rect& r)
{
    return t.x0 <= r.x + 0.01f && t.y0 <= r.y + 0.01f && t.x1 >= r.x + r.w - 0.01f && t.y1 >= r.y + r.h - 0.01f;
}

// What the picture shows of one name: counted over the triangles in drawing order.
struct NameCheck {
    int crossing = 0;          // the wrestlers' triangles in the name's box
    int drawnOverName = 0;     // triangles of other colours after the name's first glyph
    bool plateOverCrossing = false;
    int glyphs = 0;
};

NameCheck CheckName(const std::vector<RecordedTriangle>& tris, const Rect& box, uint32_t nameColour,
                    uint32_t bannerColour)
{
    NameCheck check;
    // The name's box, a little inside the plate (its margin is banner only).
    const Rect inner{box.x + kBannerPlateMargin, box.y + kBannerPlateMargin, box.w - 2 * kBannerPlateMargin,
                     box.h - 2 * kBannerPlateMargin};
    int lastCrossing = -1, firstGlyph = -1;
    for (size_t i = 0; i < tris.size(); ++i) {
        const RecordedTriangle& t = tris[i];
        if (!Overlaps(t, inner))
            continue;
        if (Rgb(t) == (nameColour & 0x00FFFFFF)) {
            check.glyphs++;
            if (firstGlyph < 0)
                firstGlyph = int(i);
            continue;
        }
        if (firstGlyph >= 0) {
            check.drawnOverName++;
            continue;
        }
        if (Rgb(t) == (bannerColour & 0x00FFFFFF) && Covers(t, box)) {
            check.plateOverCrossing = lastCrossing >= 0 || check.plateOverCrossing;
            continue;
        }
        if (Rgb(t) != (bannerColour & 0x00FFFFFF)) {
            check.crossing++;
            lastCrossing = int(i);
            check.plateOverCrossing = false;
        }
    }
    return check;
}

class SumoBanner : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        SetRandomSeed(2929);
        Build();
        ring = new SumoRing;
        delete world->locations[kPlaceSumoRing];
        world->locations[kPlaceSumoRing] = ring;
        gl = &UseRecordingRenderer();
    }
    void TearDown() override
    {
        FreeTextures();
        UseRealGl();
        WorldTest::TearDown();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            ring->Update();
            for (Horse* c : ring->creatures) {
                c->gliding = false;
                c->glideOffset.SetZero();
            }
        }
    }
    void EnterAndWait(int level)
    {
        ring->level = level;
        ASSERT_TRUE(ring->Enter());
        ring->truckState = kTruckIdle;
        for (int i = 0; i < 400 && ring->state != kSumoWaiting; ++i)
            Frames(1);
        ASSERT_EQ(ring->state, kSumoWaiting);
        ASSERT_NE(ring->FindChampion(), nullptr);
    }
    Horse* Challenge(const char* population, const char* name)
    {
        Horse* h = new Horse;
        h->InitFromPopulation(population, 3, -1);
        h->recordIndex = RecordBook::Add(false, 0, 0, -1, -1);
        RecordBook::SetName(h->recordIndex, name);
        h->playerOwned = true;
        ring->creatures.push_back(h);
        ring->AddCreaturePhysics(h);
        EXPECT_TRUE(ring->OnCreatureDropped(int(ring->creatures.size()) - 1, SumoRing::kSpotMat));
        return h;
    }
    // The wrestler moved so that its top stands 4 pixels under the view's top at
    // virtual x: its head reaches through the banner's row there, whatever its
    // size.
    void Rear(Horse* c, float x)
    {
        const b2Vec2 top = c->GetTopPoint();
        const b2Vec2 shift = b2Vec2(ring->camera.x + x / 16, ring->camera.y + 4.0f / 16) - top;
        for (Limb& limb : c->limbs)
            if (limb.body) {
                limb.body->SetTransform(limb.body->GetPosition() + shift, limb.body->GetAngle());
                limb.pose.x += shift.x;
                limb.pose.y += shift.y;
            }
    }
    std::vector<RecordedTriangle> Picture()
    {
        BeginBatch();
        gl->draws.clear();
        ring->Draw();
        FlushBatch();
        return RecordedTriangles(*gl);
    }
    void ExpectReadable(const std::vector<RecordedTriangle>& tris, Horse* c, float x, int align,
                        const std::string& what)
    {
        const char* name = CreatureDisplayName(c);
        const Rect box = BannerPlate(*Font::capyBold, x, kBannerRowY, align, name);
        const int brand = CreatureBrand(c);
        const NameCheck check = CheckName(tris, box, brand >= 0 && brand < 16 ? Palette16[brand] : kWhite,
                                          kNamedColours[6]);
        EXPECT_GT(check.glyphs, 0) << what << ": the name " << name << " is not drawn";
        EXPECT_GT(check.crossing, 0) << what << ": nothing reaches the name: the case shows nothing";
        EXPECT_TRUE(check.plateOverCrossing) << what << ": the wrestler is drawn over " << name;
        EXPECT_EQ(check.drawnOverName, 0) << what << ": something is drawn over " << name;
    }

    SumoRing* ring = nullptr;
    GlRecord* gl = nullptr;
    TestFontIn names{Font::capyBold};
    TestFontIn titles{Font::picory};
};

// The level 3 impala and the level 6 moose, reared up so that their horn and
// antlers reach through the row whatever their size.
TEST_F(SumoBanner, TheChampionsHornsPassBehindItsName)
{
    for (int level : {3, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EnterAndWait(level);
        Horse* champion = ring->FindChampion();
        Rear(champion, 185);
        ExpectReadable(Picture(), champion, 172, 0, champion->populationName);
        for (Horse* c : ring->creatures)
            delete c;
        ring->creatures.clear();
        ring->champion = ring->challenger = nullptr;
        ring->DestroyPhysics();
    }
}

// A moose challenger on the mat, its name right-aligned before "VS".
TEST_F(SumoBanner, AMooseChallengersAntlersPassBehindItsOwnName)
{
    EnterAndWait(1);
    Horse* moose = Challenge("moose", "Norse Horse");
    Frames(2);
    ASSERT_EQ(ring->state, kSumoChallengerIn);
    Rear(moose, 135);
    const std::vector<RecordedTriangle> tris = Picture();
    ExpectReadable(tris, moose, 148, 1, "the challenger");
}

} // namespace
