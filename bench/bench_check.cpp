#include "aircraftmodel.h"
#include "appresource.h"
#include "checkpane.h"
#include "mainframe.h"
#include "modelcheck.h"
#include "modelfixtures.h"
#include "processidle.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "storedvalue.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

QString s_strModelPath;
CProcessIdle* s_pIdle = nullptr;

// A twin-engine model with every value set, so that no rule is skipped for
// inputs that are all zero, and the bytes it is read from.
// With bSigned, the coefficients the flight-mechanics rules read have the
// signs those rules expect and a lift at the stall between 0.5 and 3.5: a
// full model as an engineer keeps one, where arbitrary values give a
// finding in about half the cells.
struct Sample
{
    explicit Sample(bool bSigned = false)
    {
        fixtures::FillArbitrary(model, 42, 2, fixtures::Bits::Textual);
        if (bSigned) {
            for (CTableParam* table : { &model.cmq, &model.cLp, &model.cnr, &model.cmAlphaDot, &model.cmAlpha,
                     &model.CLBeta, &model.cyBeta })
                setSign(*table, -1);
            for (CTableParam* table :
                { &model.clq, &model.cnBeta, &model.clAlpha, &model.cd0, &model.cdAlpha })
                setSign(*table, 1);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column)
                    model.alphaStall.SetCell(column, row,
                        (1.5f - model.cl0.GetCell(column, row)) / model.clAlpha.GetCell(column, row));
            }
        }
        file = fixtures::StoreModel(model);
    }
    static void setSign(CTableParam& table, float sign)
    {
        for (int row = 0; row < table.GetDimension(1); ++row) {
            for (int column = 0; column < table.GetDimension(0); ++column)
                table.SetCell(column, row, sign * (std::abs(table.GetCell(column, row)) + 0.01f));
        }
    }
    CAircraftModel model;
    std::vector<std::uint8_t> file;
};

float readEveryNumber(const CAircraftModel::ConstMemberList& members)
{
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
    return sum;
}

// The floor: reading every number of the model once, as the finite-number
// rule must at least.
void BM_ReadEveryNumber(benchmark::State& state)
{
    const Sample sample;
    const CAircraftModel::ConstMemberList members = sample.model.Members();
    for (auto _ : state)
        benchmark::DoNotOptimize(readEveryNumber(members));
}

// Every rule over the model and its file, findings included.
void BM_CheckModel(benchmark::State& state)
{
    const Sample sample(state.range(0) != 0);
    for (auto _ : state) {
        std::vector<CheckFinding> findings = CheckModel(sample.model, sample.file);
        benchmark::DoNotOptimize(findings.data());
    }
    state.counters["findings"] = double(CheckModel(sample.model, sample.file).size());
}

// The check as a multiple of the floor, both timed here in turn, so that
// one run gives the ratio to hold below 5.
void BM_CheckOverFloor(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const Sample sample(state.range(0) != 0);
    const CAircraftModel::ConstMemberList members = sample.model.Members();
    Clock::duration floor {};
    Clock::duration check {};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 16; ++i)
            benchmark::DoNotOptimize(readEveryNumber(members));
        const Clock::time_point middle = Clock::now();
        for (int i = 0; i < 16; ++i) {
            std::vector<CheckFinding> findings = CheckModel(sample.model, sample.file);
            benchmark::DoNotOptimize(findings.data());
        }
        floor += middle - start;
        check += Clock::now() - middle;
    }
    state.counters["times_floor"] = double(check.count()) / double(floor.count());
    state.counters["findings"] = double(CheckModel(sample.model, sample.file).size());
}

// An edit in the editor until the Check pane lists the findings again and
// every view has caught up: to be well inside one frame at 60 Hz (16.7 ms).
void BM_CheckPaneRecheckAfterEdit(benchmark::State& state)
{
    auto* pDoc = dynamic_cast<CSkyloomDoc*>(AfxGetApp()->OpenDocumentFile(s_strModelPath));
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pDoc || !pMainFrame) {
        state.SkipWithError("cannot open the model");
        return;
    }
    if (!pMainFrame->GetCheckPane() || pMainFrame->GetCheckPane()->isHidden())
        pMainFrame->ExecuteCommand(ID_VIEW_CHECK_MODEL);
    s_pIdle->Run();
    const StoredValue before = TakeStoredValue(pDoc->m_pModel->GetMember(MemberId::minG));
    CAircraftModel changed;
    changed.minG.SetValue(
        static_cast<const CFloatParam&>(pDoc->m_pModel->GetMember(MemberId::minG)).GetValue() + 1);
    const StoredValue after = TakeStoredValue(changed.minG);
    bool bChanged = false;
    for (auto _ : state) {
        bChanged = !bChanged;
        pDoc->ApplyValue(MemberId::minG, bChanged ? after : before);
        s_pIdle->Run();
    }
    state.counters["findings"] = double(pMainFrame->GetCheckPane()->GetFindingList()->topLevelItemCount());
    pDoc->SetModifiedFlag(false);
    pDoc->OnCloseDocument();
    s_pIdle->Run();
}

} // namespace

BENCHMARK(BM_ReadEveryNumber);
// 0: arbitrary values, 1: signed as the rules expect.
BENCHMARK(BM_CheckModel)->Arg(0)->Arg(1);
BENCHMARK(BM_CheckOverFloor)->Arg(0)->Arg(1);
BENCHMARK(BM_CheckPaneRecheckAfterEdit)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    CProcessIdle idle;
    s_pIdle = &idle;

    QTemporaryDir dir;
    s_strModelPath = dir.filePath(QStringLiteral("bench.slm"));
    CAircraftModel model;
    fixtures::FillArbitrary(model, 42, 2, fixtures::Bits::Textual);
    if (!fixtures::WriteModelFile(s_strModelPath.toStdString(), model))
        return 1;

    CSkyloomApp theApp;
    if (!theApp.InitInstance())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theApp.ExitInstance();
    return 0;
}
