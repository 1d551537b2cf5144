// The places that take or pay money show the island's money counter over
// their picture: the paddock (its fees) and the sumo ring (its prizes).
#include "../engine/FontTestFont.h"
#include "../world/WorldFixture.h"

#include "engine/App.h"
#include "engine/Font.h"
#include "engine/GlApi.h"
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"
#include "races/Paddock.h"
#include "races/SumoRing.h"
#include "races/SumoRingRecord.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class PlaceMoneyShown : public WorldTest {};

// The counter's strip is underlined in (255, 199, 104).
bool DrewMoneyLine(const GlRecord& gl)
{
    const auto line = [](float r, float g, float b) {
        return int(r * 255 + 0.5f) == 255 && int(g * 255 + 0.5f) == 199 && int(b * 255 + 0.5f) == 104;
    };
    for (const RecordedDraw& d : gl.draws) {
        if (line(d.colour[0], d.colour[1], d.colour[2]))
            return true;
        for (size_t i = 0; i + 2 < d.rgba.size(); i += 4)
            if (line(d.rgba[i] / 255.0f, d.rgba[i + 1] / 255.0f, d.rgba[i + 2] / 255.0f))
                return true;
    }
    return false;
}
} // namespace

TEST_F(PlaceMoneyShown, ThePaddockAndTheSumoRingShowTheMoney)
{
    Build();
    GlRecord& gl = UseRecordingRenderer();
    std::unique_ptr<Font> font = MakeTestFont();
    Font* saved = Font::classified;
    Font::classified = font.get();
    // The test island has neither place: both are set in their slots.
    delete world->locations[kPlacePaddock];
    world->locations[kPlacePaddock] = new Paddock;
    delete world->locations[kPlaceSumoRing];
    world->locations[kPlaceSumoRing] = new SumoRing;
    for (int slot : {kPlacePaddock, kPlaceSumoRing}) {
        Location* place = world->locations[slot];
        BeginBatch();
        gl.draws.clear();
        place->Draw();
        FlushBatch();
        EXPECT_TRUE(DrewMoneyLine(gl)) << place->title;
    }
    Font::classified = saved;
    FreeTextures();
    UseRealGl();
}
