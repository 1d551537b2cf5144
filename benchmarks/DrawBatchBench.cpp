#include "engine/Draw.h"
#include "engine/GlApi.h"
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <benchmark/benchmark.h>

#include <string>

// A frame of 2,000 sprites from one atlas, queued and flushed through the batch
// against the recording stand-in (vertices not kept), so only the batch is timed.
// Counters: sprites per second, and the draw calls one frame costs.
static void BM_BatchFrameOf2000AtlasSprites(benchmark::State& state)
{
    constexpr int kSprites = 2000;
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    FreeTextures();
    InitGraphics();
    int atlas = TextureIndex("sheet");
    gTextures.entries[size_t(atlas)].glId = 1;
    ApplyAtlasDescription(R"(<a><s n="Frame" x="0" y="0" w="16" h="16" c="16" hx="50%" hy="100%"/></a>)", atlas, 256,
                          256);
    int first = FindTexture("Frame");

    size_t drawCalls = 0;
    for (auto _ : state) {
        gl.draws.clear();
        gl.calls.clear();
        BeginBatch();
        for (int i = 0; i < kSprites; i++)
            DrawSprite(first + (i & 15), float(i % 320), float(i % 180));
        FlushBatch();
        drawCalls = gl.draws.size();
    }
    state.counters["sprites_per_second"] =
        benchmark::Counter(double(kSprites) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls_per_frame"] = double(drawCalls);
    FreeTextures();
    UseRealGl();
}
BENCHMARK(BM_BatchFrameOf2000AtlasSprites);
