#include "engine/Font.h"
#include "tests/support/GlRecorder.h"
#include "engine/Renderer.h"
#include "engine/Textures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// Every printable slot 5 pixels wide on a 256 x 64 page.
std::unique_ptr<Font> BenchFont(int page)
{
    auto font = std::make_unique<Font>();
    font->texture = page;
    font->lineHeight = 7;
    font->lineStep = 10;
    for (int slot = 18; slot < 210; ++slot) {
        Glyph& g = font->glyphs[slot];
        g.advance = 6;
        g.w = 5;
        g.h = 7;
        g.yoff = -7;
        g.u1 = 5.0f / 256;
        g.v1 = 7.0f / 64;
    }
    font->glyphs[' '].advance = 3;
    return font;
}

const char* const kSpeech = "Well howdy there, stranger! That \xC6\x80mighty fine\xE2\x85\x8F horse you've got. "
                            "Care to race it at the track this evening? The purse is $500.";
} // namespace

// One speech-bubble line after another drawn into the batch against the recording
// stand-in: one quad per glyph and one bind per string. Counter: glyphs per second.
static void BM_DrawTextLine(benchmark::State& state)
{
    GlRecord& gl = UseRecordingGl();
    gl.keepVertices = false;
    FreeTextures();
    InitGraphics();
    int page = TextureIndex("page");
    gTextures.entries[size_t(page)].glId = 1;
    std::unique_ptr<Font> font = BenchFont(page);
    const char* line = "Care to race it at the track this evening?";
    for (auto _ : state) {
        gl.draws.clear();
        gl.calls.clear();
        BeginBatch();
        for (int i = 0; i < 50; i++)
            font->DrawText(4, float(10 + i % 16 * 10), 0, 1.0f, 0xFFFFFFFF, line);
        FlushBatch();
    }
    double glyphs = double(std::strlen(line) - size_t(std::count(line, line + std::strlen(line), ' ')));
    state.counters["glyphs_per_second"] = benchmark::Counter(50.0 * glyphs * double(state.iterations()),
                                                             benchmark::Counter::kIsRate);
    FreeTextures();
    UseRealGl();
}
BENCHMARK(BM_DrawTextLine);

// Wrapping a two-sentence speech line with colour codes to a bubble's width.
static void BM_WrapSpeech(benchmark::State& state)
{
    std::unique_ptr<Font> font = BenchFont(0);
    for (auto _ : state) {
        TextBlock block = font->WrapText(120.0f, 0xFFFFFFFF, kSpeech);
        benchmark::DoNotOptimize(block.lines.data());
    }
}
BENCHMARK(BM_WrapSpeech);
