#include "platform/AudioKit.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Mixing 32 voices (pitched, panned, half of them looping) one block at a time.
// The counter RealTimeFraction is the mixing time over the audio time it produced.
static void BM_Mix32Voices(benchmark::State& state)
{
    constexpr int kVoices = 32;
    constexpr int kBlock = 1024;
    auto source = std::make_shared<AudioSource>();
    source->samples.resize(kAudioRate * 2);
    for (size_t i = 0; i < source->samples.size(); i++)
        source->samples[i] = int16_t(8000.0 * std::sin(double(i) * 0.05));
    AudioContext context;
    context.SetMasterVolume(2.0f);
    for (int v = 0; v < kVoices; v++) {
        AudioPlayParams params;
        params.looped = true;
        params.volume = 0.1f;
        params.pan = float(v) / kVoices;
        params.pitch = 0.75f + 0.02f * float(v);
        context.Play(source, params);
    }
    std::vector<int16_t> out(kBlock * 2);
    for (auto _ : state) {
        context.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    // Audio seconds over elapsed seconds, inverted: elapsed time per second of audio.
    const double audioSeconds = double(state.iterations()) * kBlock / kAudioRate;
    state.counters["RealTimeFraction"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix32Voices);
