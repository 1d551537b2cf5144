/*
 * Times writing and reading back 1000 small mixed records through the one stream that ByteStream's
 * static calls share. WriteRecord sets the layout for both benchmarks. One rewrites the stream on
 * every pass; the other fills it once, untimed, and then times the reads.
 */
#include "engine/ByteStream.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
// One creature-sized record: a mix of the value kinds the save file writes.
void WriteRecord(int i)
{
    ByteStream::WriteInt(i);
    ByteStream::WriteFloat(float(i) * 0.5f);
    ByteStream::WriteVec2(b2Vec2(1.0f, 2.0f));
    ByteStream::WriteBool(i & 1);
    ByteStream::WriteColor(0xFF336699u);
    ByteStream::WriteString("Thunder Hooves");
}
} // namespace

static void BM_ByteStreamWrite(benchmark::State& state)
{
    for (auto _ : state) {
        ByteStream::Reset(250000);
        for (int i = 0; i < 1000; i++)
            WriteRecord(i);
        benchmark::DoNotOptimize(ByteStream::Data());
    }
    // Every pass writes the same records after a Reset, so the final size stands for each pass.
    state.SetBytesProcessed(state.iterations() * ByteStream::Size());
}
BENCHMARK(BM_ByteStreamWrite);

static void BM_ByteStreamRead(benchmark::State& state)
{
    ByteStream::Reset(250000);
    for (int i = 0; i < 1000; i++)
        WriteRecord(i);
    const int size = ByteStream::Size();
    std::string scratch;
    for (auto _ : state) {
        // Each pass reads all 1000 records, so it must start from the first again.
        ByteStream::LoadFile(true, "");
        for (int i = 0; i < 1000; i++) {
            // The reads must match WriteRecord's writes in type and order.
            benchmark::DoNotOptimize(ByteStream::ReadInt());
            benchmark::DoNotOptimize(ByteStream::ReadFloat());
            benchmark::DoNotOptimize(ByteStream::ReadVec2());
            benchmark::DoNotOptimize(ByteStream::ReadBool());
            benchmark::DoNotOptimize(ByteStream::ReadColor());
            benchmark::DoNotOptimize(ByteStream::ReadString(scratch));
        }
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_ByteStreamRead);
