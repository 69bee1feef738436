#include "aircraftmodel.h"
#include "archive.h"
#include "modelfixtures.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

std::vector<std::uint8_t> sampleFile(int engines)
{
    CAircraftModel model;
    fixtures::FillArbitrary(model, 42, engines, fixtures::Bits::Textual);
    return fixtures::StoreModel(model);
}

// The floor: copying the file's bytes, as a load can at best do.
void BM_CopyBytes(benchmark::State& state)
{
    const auto file = sampleFile(int(state.range(0)));
    std::vector<std::uint8_t> copy(file.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), file.data(), file.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

// A load as the editor does it: a fresh model, then the file's bytes into it.
void BM_LoadModel(benchmark::State& state)
{
    const auto file = sampleFile(int(state.range(0)));
    for (auto _ : state) {
        CAircraftModel model;
        CArchive ar { std::span<const std::uint8_t>(file) };
        model.Serialize(ar);
        benchmark::DoNotOptimize(&model);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

// What a load costs before it reads a byte: building the record.
void BM_ConstructModel(benchmark::State& state)
{
    for (auto _ : state) {
        CAircraftModel model;
        benchmark::DoNotOptimize(&model);
    }
}

void BM_StoreModel(benchmark::State& state)
{
    const auto file = sampleFile(int(state.range(0)));
    CAircraftModel model;
    fixtures::LoadModel(model, file);
    std::vector<std::uint8_t> out;
    out.reserve(file.size());
    for (auto _ : state) {
        out.clear();
        CArchive ar(out);
        model.Serialize(ar);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}

} // namespace

BENCHMARK(BM_CopyBytes)->Arg(1)->Arg(6);
BENCHMARK(BM_LoadModel)->Arg(1)->Arg(6);
BENCHMARK(BM_ConstructModel);
BENCHMARK(BM_StoreModel)->Arg(1)->Arg(6);

BENCHMARK_MAIN();
