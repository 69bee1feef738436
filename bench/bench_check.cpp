#include "aircraftmodel.h"
#include "appresource.h"
#include "checkpane.h"
#include "mainframe.h"
#include "modelcheck.h"
#include "modelfixtures.h"
#include "paintcount.h"
#include "processidle.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "storedvalue.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QIcon>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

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

// Every rule over the model and its file, findings included; their texts
// are written by whoever shows them.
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

// Counts the paint events a list's viewport gets and the rows put into
// it, so that a step shows that the list was refilled and painted by the
// event loop, as a user sees it.
class CListUpdates : public QObject
{
public:
    explicit CListUpdates(QTreeWidget* pList)
        : m_paints(pList->viewport())
    {
        connect(pList->model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { m_nRows += last - first + 1; });
    }
    // Whether the list got rows and a paint since the last call.
    bool Take()
    {
        const bool bPainted = m_paints.Take() > 0;
        return std::exchange(m_nRows, 0) > 0 && bPainted;
    }

private:
    CPaintCount m_paints;
    int m_nRows = 0;
};

// A finding's row as the pane lists it.
struct FindingRow
{
    QIcon icon;
    QStringList texts;
    QString tip;
};

std::vector<FindingRow> rowsOf(const QTreeWidget& list)
{
    std::vector<FindingRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = list.topLevelItem(i);
        FindingRow row { pItem->icon(0), {}, pItem->toolTip(0) };
        for (int column = 0; column < list.columnCount(); ++column)
            row.texts.append(pItem->text(column));
        rows.push_back(row);
    }
    return rows;
}

// The floor of the pane's recheck: the least that showing the same findings
// needs. A bare list of the pane's size and columns is refilled with the
// pane's rows, as the pane fills its own, and painted.
void fillFloor(QTreeWidget& floor, const std::vector<FindingRow>& rows)
{
    floor.clear();
    QList<QTreeWidgetItem*> items;
    for (const FindingRow& row : rows) {
        auto* pItem = new QTreeWidgetItem(row.texts);
        pItem->setIcon(0, row.icon);
        for (int column = 0; column < floor.columnCount(); ++column)
            pItem->setToolTip(column, row.tip);
        items.append(pItem);
    }
    floor.addTopLevelItems(items);
    for (int column = 0; column < floor.columnCount() - 1; ++column)
        floor.resizeColumnToContents(column);
}

// An edit through the document until the Check pane lists the findings
// again and every view has caught up, to be well inside one frame at 60 Hz
// (16.7 ms); beside it in turn the floor, the pane's rows refilled into a
// bare list. The model is the one of arbitrary values (68 findings).
void BM_CheckPaneRecheckAfterEdit(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto* pDoc = dynamic_cast<CSkyloomDoc*>(AfxGetApp()->OpenDocumentFile(s_strModelPath));
    auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (!pDoc || !pMainFrame) {
        state.SkipWithError("cannot open the model");
        return;
    }
    if (!pMainFrame->GetCheckPane() || pMainFrame->GetCheckPane()->isHidden())
        pMainFrame->ExecuteCommand(ID_VIEW_CHECK_MODEL);
    s_pIdle->Run();
    QTreeWidget* pList = pMainFrame->GetCheckPane()->GetFindingList();
    const std::vector<FindingRow> rows = rowsOf(*pList);

    QTreeWidget floor;
    floor.setRootIsDecorated(false);
    floor.setUniformRowHeights(true);
    QStringList labels;
    for (int column = 0; column < pList->columnCount(); ++column)
        labels.append(pList->headerItem()->text(column));
    floor.setHeaderLabels(labels);
    floor.resize(pList->size());
    floor.show();
    s_pIdle->Run();

    const StoredValue before = TakeStoredValue(pDoc->m_pModel->GetMember(MemberId::minG));
    CAircraftModel changed;
    changed.minG.SetValue(
        static_cast<const CFloatParam&>(pDoc->m_pModel->GetMember(MemberId::minG)).GetValue() + 1);
    const StoredValue after = TakeStoredValue(changed.minG);
    CListUpdates paneUpdates(pList);
    CListUpdates floorUpdates(&floor);
    Clock::duration floorTime {};
    Clock::duration recheckTime {};
    bool bChanged = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        fillFloor(floor, rows);
        s_pIdle->Run();
        const Clock::time_point middle = Clock::now();
        bChanged = !bChanged;
        pDoc->ApplyValue(MemberId::minG, bChanged ? after : before);
        s_pIdle->Run();
        floorTime += middle - start;
        recheckTime += Clock::now() - middle;
        if (!paneUpdates.Take() || !floorUpdates.Take()) {
            state.SkipWithError("the pane or the floor was not refilled and painted");
            break;
        }
    }
    const double iterations = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["recheck_ms"]
        = std::chrono::duration<double, std::milli>(recheckTime).count() / iterations;
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / iterations;
    state.counters["times_floor"]
        = double(recheckTime.count()) / double(std::max<Clock::rep>(floorTime.count(), 1));
    state.counters["findings"] = double(pList->topLevelItemCount());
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
    if (!fixtures::WriteArbitraryModelFile(s_strModelPath.toStdString()))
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
