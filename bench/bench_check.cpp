#include "aircraftmodel.h"
#include "modelcheck.h"
#include "modelfixtures.h"

#include <benchmark/benchmark.h>

namespace {

// A twin-engine model with every value set, so that no rule is skipped for
// inputs that are all zero, and the bytes it is read from.
struct Sample
{
    Sample()
    {
        fixtures::FillArbitrary(model, 42, 2, fixtures::Bits::Textual);
        file = fixtures::StoreModel(model);
    }
    CAircraftModel model;
    std::vector<std::uint8_t> file;
};

// The floor: reading every number of the model once, as the finite-number
// rule must at least.
void BM_ReadEveryNumber(benchmark::State& state)
{
    const Sample sample;
    const CAircraftModel::ConstMemberList members = sample.model.Members();
    for (auto _ : state) {
        float sum = 0;
        for (const auto& member : members) {
            if (member.value->GetKind() == PARAM_FLOAT) {
                sum += static_cast<const CFloatParam*>(member.value)->GetValue();
            } else if (member.value->GetKind() == PARAM_TABLE) {
                const auto* table = static_cast<const CTableParam*>(member.value);
                for (int row = 0; row < table->GetDimension(1); ++row)
                    for (int column = 0; column < table->GetDimension(0); ++column)
                        sum += table->GetCell(column, row);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// Every rule over the model and its file, findings included.
void BM_CheckModel(benchmark::State& state)
{
    const Sample sample;
    for (auto _ : state) {
        std::vector<CheckFinding> findings = CheckModel(sample.model, sample.file);
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["findings"] = double(CheckModel(sample.model, sample.file).size());
}

} // namespace

BENCHMARK(BM_ReadEveryNumber);
BENCHMARK(BM_CheckModel);

BENCHMARK_MAIN();
