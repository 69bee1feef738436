#include "aircraftmodel.h"
#include "document.h"
#include "mainframe.h"
#include "modelfixtures.h"
#include "processidle.h"
#include "processstats.h"
#include "skyloomapp.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

// Memory that stays behind after a document window is opened and closed:
// the growth of the resident set over many open/close cycles in one process,
// per cycle. Beside it, in the same rounds, the floor: a bare window with a
// tree opened and closed in the same MDI area.
//   bench_memory [CYCLES [ROUNDS]]     (1000 cycles in 10 rounds by default)
namespace {

bool OpenAndClose(const QString& strPath, CProcessIdle& idle)
{
    CDocument* pDoc = AfxGetApp()->OpenDocumentFile(strPath);
    if (!pDoc)
        return false;
    idle.Run();
    pDoc->OnCloseDocument();
    idle.Run();
    return true;
}

void FloorWindow(QMdiArea* pArea, CProcessIdle& idle)
{
    auto* pWindow = new QMdiSubWindow;
    pWindow->setAttribute(Qt::WA_DeleteOnClose);
    pWindow->setWidget(new QTreeWidget);
    pArea->addSubWindow(pWindow);
    pWindow->show();
    idle.Run();
    pWindow->close();
    idle.Run();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = QApplication::arguments();
    const int nCycles = args.size() > 1 ? args[1].toInt() : 1000;
    const int nRounds = args.size() > 2 ? args[2].toInt() : 10;
    if (nCycles < 1 || nRounds < 1 || nCycles % nRounds != 0) {
        std::fprintf(stderr, "usage: bench_memory [CYCLES [ROUNDS]], CYCLES a multiple of ROUNDS\n");
        return 2;
    }

    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("bench.slm"));
    if (!fixtures::WriteArbitraryModelFile(strPath.toStdString()))
        return 1;

    CSkyloomApp theApp;
    if (!theApp.InitInstance())
        return 1;
    CProcessIdle idle;
    QMdiArea* pArea = dynamic_cast<CMainFrame*>(theApp.m_pMainWnd.data())->GetMDIClient();

    // The first windows fill the caches every window shares (fonts, styles).
    for (int i = 0; i < 20; ++i) {
        FloorWindow(pArea, idle);
        if (!OpenAndClose(strPath, idle))
            return 1;
    }

    const int nPerRound = nCycles / nRounds;
    std::vector<double> floorRounds;
    std::vector<double> openRounds;
    double floorTotal = 0;
    double openTotal = 0;
    for (int round = 0; round < nRounds; ++round) {
        const double before = double(ResidentKb());
        for (int i = 0; i < nPerRound; ++i)
            FloorWindow(pArea, idle);
        const double between = double(ResidentKb());
        for (int i = 0; i < nPerRound; ++i) {
            if (!OpenAndClose(strPath, idle))
                return 1;
        }
        const double after = double(ResidentKb());
        floorRounds.push_back((between - before) / nPerRound);
        openRounds.push_back((after - between) / nPerRound);
        floorTotal += between - before;
        openTotal += after - between;
    }
    std::printf("%d cycles in %d rounds; resident set growth per cycle, overall and median of the rounds\n",
        nCycles, nRounds);
    std::printf(
        "floor (bare MDI window)    %7.3f kB   %7.3f kB\n", floorTotal / nCycles, Median(floorRounds));
    std::printf("open and close a model     %7.3f kB   %7.3f kB\n", openTotal / nCycles, Median(openRounds));
    theApp.ExitInstance();
    return 0;
}
