#include "aircraftmodel.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "paintcount.h"
#include "processidle.h"
#include "sectioncatalogue.h"
#include "shownunits.h"
#include "skyloomapp.h"
#include "skyloomdoc.h"
#include "skyloomlist.h"
#include "skyloomview.h"
#include "splitterframe.h"
#include "storedvalue.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <utility>

// What a user waits for: a model file opened into its window, and a click
// on the largest section until its 27 rows are listed and painted, each with
// the event loop's work that follows it. Both go through the real
// application, document and views.
namespace {

QString s_strModelPath;
QString s_strOtherPath;

CProcessIdle* s_pIdle = nullptr;

void ProcessEventsUntilIdle()
{
    s_pIdle->Run();
}

CSplitterFrame* FrameOf(CDocument* pDoc)
{
    const std::vector<CMDIChildWnd*> frames = pDoc->GetFrames();
    return frames.empty() ? nullptr : qobject_cast<CSplitterFrame*>(frames.front());
}

CSkyloomView* TreeOf(CSplitterFrame* pFrame)
{
    return dynamic_cast<CSkyloomView*>(pFrame->m_wndSplitter.GetPane(0, 0));
}

CSkyloomList* ListOf(CSplitterFrame* pFrame)
{
    return dynamic_cast<CSkyloomList*>(pFrame->m_wndSplitter.GetPane(0, 1));
}

// Opens the model into a new window and runs the loop until its tree is
// painted; null, with the benchmark stopped, where either fails.
CSplitterFrame* OpenPainted(benchmark::State& state, CPaintCount& painted)
{
    CDocument* pDoc = AfxGetApp()->OpenDocumentFile(s_strModelPath);
    CSplitterFrame* pFrame = pDoc ? FrameOf(pDoc) : nullptr;
    if (!pFrame) {
        state.SkipWithError("the model did not open");
        return nullptr;
    }
    painted.Watch(TreeOf(pFrame)->viewport());
    ProcessEventsUntilIdle();
    if (painted.Take() == 0) {
        state.SkipWithError("the tree was not painted");
        return nullptr;
    }
    return pFrame;
}

QTreeWidgetItem* SectionItem(CSkyloomView* pTree, int section)
{
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    for (int i = 0; pRoot && i < pRoot->childCount(); ++i) {
        if (pRoot->child(i)->data(0, Qt::UserRole).toInt() == section)
            return pRoot->child(i);
    }
    return nullptr;
}

// Readies a click on a section as the editor leaves a window after an open:
// the root opened (without a click, which would move the focus) and the
// focus in the list.
void ReadyForAClick(CSplitterFrame* pFrame)
{
    TreeOf(pFrame)->topLevelItem(0)->setExpanded(true);
    ListOf(pFrame)->setFocus(Qt::OtherFocusReason);
    ProcessEventsUntilIdle();
}

// Clicks the largest section with the mouse, as a user does, and runs the
// loop until its 27 rows are listed and painted; false, with the benchmark
// stopped, where they are not or the list was painted more than once.
bool ShowControlSurfaces(benchmark::State& state, CSplitterFrame* pFrame, CPaintCount& painted)
{
    CSkyloomView* pTree = TreeOf(pFrame);
    CSkyloomList* pList = ListOf(pFrame);
    QTreeWidgetItem* pItem = SectionItem(pTree, SECTION_CONTROL_SURFACES);
    if (!pItem || !QApplication::focusWidget() || QApplication::focusWidget() != pList) {
        state.SkipWithError("the window is not ready for a click");
        return false;
    }
    painted.Watch(pList->viewport());
    QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pItem).center());
    ProcessEventsUntilIdle();
    if (pTree->currentItem() != pItem || pList->GetItemCount() != 27 || painted.Take() != 1) {
        state.SkipWithError("the section did not fill and paint once");
        return false;
    }
    return true;
}

// The floor for an open: a bare MDI window with a tree, shown, painted and
// closed in the same main frame, with the same follow-up work.
void BM_FloorWindow(benchmark::State& state)
{
    QMdiArea* pArea = AfxGetMainWnd()->GetMDIClient();
    CPaintCount painted;
    for (auto _ : state) {
        auto* pWindow = new QMdiSubWindow;
        pWindow->setAttribute(Qt::WA_DeleteOnClose);
        auto* pTree = new QTreeWidget;
        pWindow->setWidget(pTree);
        painted.Watch(pTree->viewport());
        pArea->addSubWindow(pWindow);
        pWindow->show();
        ProcessEventsUntilIdle();
        if (painted.Take() == 0) {
            state.SkipWithError("the window was not painted");
            break;
        }
        state.PauseTiming();
        pWindow->close();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
}

void BM_OpenModel(benchmark::State& state)
{
    CPaintCount painted;
    for (auto _ : state) {
        CSplitterFrame* pFrame = OpenPainted(state, painted);
        if (!pFrame)
            break;
        state.PauseTiming();
        pFrame->GetActiveDocument()->OnCloseDocument();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
}

void BM_FillControlSurfaces(benchmark::State& state)
{
    CDocument* pDoc = AfxGetApp()->OpenDocumentFile(s_strModelPath);
    CSplitterFrame* pFrame = pDoc ? FrameOf(pDoc) : nullptr;
    if (!pFrame) {
        state.SkipWithError("the model did not open");
        return;
    }
    QTreeWidgetItem* pRoot = TreeOf(pFrame)->topLevelItem(0);
    ReadyForAClick(pFrame);
    CPaintCount painted;
    for (auto _ : state) {
        if (!ShowControlSurfaces(state, pFrame, painted))
            break;
        state.PauseTiming();
        TreeOf(pFrame)->setCurrentItem(pRoot);
        ReadyForAClick(pFrame);
        state.ResumeTiming();
    }
    pDoc->OnCloseDocument();
}

// The same click with the values shown as stored (0) and converted to SI
// with angles in degrees (1): every row of the section is converted and
// searched for its shortest text in the shown unit. Run them interleaved
// (--benchmark_enable_random_interleaving=true) and compare the two.
void BM_FillControlSurfacesInUnits(benchmark::State& state)
{
    const UnitChoice before = CShownUnits::Instance().Get();
    CShownUnits::Instance().Set(state.range(0) == 0 ? UnitChoice {} : UnitChoice { UnitSystem::SI, true });
    BM_FillControlSurfaces(state);
    CShownUnits::Instance().Set(before);
}

// The two together, as a user meets them: a model opened into a new window,
// then a click on its largest section, to the painted list with the
// follow-up work done. A user expects it within one 60 Hz frame.
void BM_OpenAndShowControlSurfaces(benchmark::State& state)
{
    CPaintCount painted;
    for (auto _ : state) {
        CSplitterFrame* pFrame = OpenPainted(state, painted);
        if (!pFrame)
            break;
        state.PauseTiming();
        ReadyForAClick(pFrame);
        state.ResumeTiming();
        if (!ShowControlSurfaces(state, pFrame, painted))
            break;
        state.PauseTiming();
        pFrame->GetActiveDocument()->OnCloseDocument();
        ProcessEventsUntilIdle();
        state.ResumeTiming();
    }
}

// Ctrl+Z on a table edit made in another section: the table gets its cells
// back, the tree selects the table's section and the list is refilled and
// painted with the row selected. A user expects it within one 60 Hz frame.
void BM_UndoTableEdit(benchmark::State& state)
{
    CDocument* pDoc = AfxGetApp()->OpenDocumentFile(s_strModelPath);
    auto* pSkyloomDoc = dynamic_cast<CSkyloomDoc*>(pDoc);
    CSplitterFrame* pFrame = pDoc ? FrameOf(pDoc) : nullptr;
    if (!pFrame || !pSkyloomDoc) {
        state.SkipWithError("the model did not open");
        return;
    }
    CSkyloomView* pTree = TreeOf(pFrame);
    CSkyloomList* pList = ListOf(pFrame);
    QTreeWidgetItem* pGeometric = SectionItem(pTree, SECTION_GEOMETRIC);
    CTableParam& table = pSkyloomDoc->m_pModel->cd0;
    CTableParam edited;
    RestoreStoredValue(edited, TakeStoredValue(table));
    edited.SetCell(1, 1, edited.GetCell(1, 1) + 1.0f);
    const StoredValue after = TakeStoredValue(edited);
    CPaintCount painted;
    painted.Watch(pList->viewport());
    for (auto _ : state) {
        state.PauseTiming();
        pSkyloomDoc->ApplyValue(MemberId::cd0, after);
        pTree->setCurrentItem(pGeometric);
        ProcessEventsUntilIdle();
        painted.Take();
        state.ResumeTiming();

        pDoc->GetUndoStack()->undo();
        ProcessEventsUntilIdle();
        if (pSkyloomDoc->GetCurrentSection() != SECTION_DRAG || pList->GetSelectionMark() != 0
            || painted.Take() == 0) {
            state.SkipWithError("the undo did not show the table");
            break;
        }
    }
    pDoc->OnCloseDocument();
}

// An edit in the largest section while it is shown: the row's new text,
// painted. Compared, the edit also recomputes every difference from a model
// that differs in nearly every member and marks the section's rows again;
// without a comparison it is that case's floor.
void EditShownRow(benchmark::State& state, bool bCompared)
{
    CDocument* pDoc = AfxGetApp()->OpenDocumentFile(s_strModelPath);
    auto* pSkyloomDoc = dynamic_cast<CSkyloomDoc*>(pDoc);
    CSplitterFrame* pFrame = pDoc ? FrameOf(pDoc) : nullptr;
    if (!pFrame || !pSkyloomDoc || (bCompared && !pSkyloomDoc->CompareWith(s_strOtherPath))) {
        state.SkipWithError("the models did not open");
        return;
    }
    CSkyloomView* pTree = TreeOf(pFrame);
    CSkyloomList* pList = ListOf(pFrame);
    pTree->setCurrentItem(SectionItem(pTree, SECTION_CONTROL_SURFACES));
    ProcessEventsUntilIdle();
    CFloatParam one;
    one.SetValue(1.0f);
    CFloatParam two;
    two.SetValue(2.0f);
    const StoredValue values[] = { TakeStoredValue(one), TakeStoredValue(two) };
    int nEdit = 0;
    CPaintCount painted;
    painted.Watch(pList->viewport());
    for (auto _ : state) {
        pSkyloomDoc->ApplyValue(MemberId::flapsDragFactor, values[nEdit++ % 2]);
        ProcessEventsUntilIdle();
        if (pList->GetItemCount() != 27 || pSkyloomDoc->IsComparing() != bCompared || painted.Take() == 0) {
            state.SkipWithError("the section is not shown");
            break;
        }
    }
    pDoc->SetModifiedFlag(false);
    pDoc->OnCloseDocument();
}

void BM_EditShownRow(benchmark::State& state)
{
    EditShownRow(state, false);
}

void BM_EditShownRowCompared(benchmark::State& state)
{
    EditShownRow(state, true);
}

BENCHMARK(BM_FloorWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoTableEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillControlSurfaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillControlSurfacesInUnits)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndShowControlSurfaces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditShownRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditShownRowCompared)->Unit(benchmark::kMicrosecond);

} // namespace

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
    s_strOtherPath = dir.filePath(QStringLiteral("other.slm"));
    if (!fixtures::WriteArbitraryModelFile(s_strModelPath.toStdString())
        || !fixtures::WriteArbitraryModelFile(s_strOtherPath.toStdString(), 43))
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
