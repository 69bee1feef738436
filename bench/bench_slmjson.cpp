#include "slmformat.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A model's JSON with n keys after its members: unknown ones, or repeats of
// one member, the texts build refuses.
std::string manyKeys(int n, bool repeats)
{
    CAircraftModel model;
    std::string text = slm::JsonText(slm::ToJson(model));
    text.pop_back(); // "\n"
    text.pop_back(); // "}"
    text.pop_back(); // "\n"
    for (int i = 0; i < n; ++i)
        text += repeats ? ",\n  \"wingSpan\": 1" : ",\n  \"key" + std::to_string(i) + "\": 1";
    return text + "\n}\n";
}

// A table with n rows where the model has three: parsed whole before its
// shape is refused.
std::string manyRows(int n)
{
    std::string text = "{\"cd0\": [";
    for (int i = 0; i < n; ++i)
        text += i > 0 ? ", [1, 2, 3]" : "[1, 2, 3]";
    return text + "]}";
}

std::string sample(const benchmark::State& state)
{
    const int n = int(state.range(0));
    switch (state.range(1)) {
    case 0:
        return manyKeys(n, false);
    case 1:
        return manyKeys(n, true);
    default:
        return manyRows(n);
    }
}

// The floor: nlohmann's plain parse of the same text. Its default object is a
// std::map; the ordered map slm::Json keeps searches its keys one by one, so
// parsing the whole text into that would itself grow with the square.
void BM_PlainParse(benchmark::State& state)
{
    const std::string text = sample(state);
    for (auto _ : state) {
        nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void BM_SlmJson(benchmark::State& state)
{
    const std::string text = sample(state);
    for (auto _ : state) {
        CAircraftModel model;
        try {
            slm::FromJson(slm::ParseJson(text), model);
        } catch (const slm::Error& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

// Second argument: 0 unknown keys, 1 repeated keys, 2 rows of a table.
void sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({ "n", "kind" });
    for (int kind = 0; kind < 3; ++kind)
        for (int n : { 1000, 10000, 100000 })
            bench->Args({ n, kind });
    bench->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_PlainParse)->Apply(sizes);
BENCHMARK(BM_SlmJson)->Apply(sizes);

BENCHMARK_MAIN();
