#include "sectioncatalogue.h"
#include "startupprobe.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

// The floor for starting with a model named on the command line, as a
// file manager starts the editor: a main window of the editor's size with a
// menu bar and a status bar, and in an MDI area a document window that shows
// what the editor's shows after an open, with plain Qt widgets: the file
// read, its name over the sections in a tree, and the list's empty columns.
//   startup_floor_rows MODEL.slm
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2)
        return 2;
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
        return 1;

    QMainWindow window;
    QSize size(960, 680);
    if (const QScreen* pScreen = window.screen())
        size = size.boundedTo(pScreen->availableSize() * 9 / 10);
    window.resize(size);
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    auto* pArea = new QMdiArea;
    window.setCentralWidget(pArea);

    auto* pSplitter = new QSplitter;
    auto* pTree = new QTreeWidget;
    pTree->setHeaderHidden(true);
    auto* pRoot = new QTreeWidgetItem(QStringList(QFileInfo(args[1]).fileName()));
    for (ModelSection section : GetShownSections(false))
        new QTreeWidgetItem(pRoot, QStringList(QString::fromUtf8(GetSectionName(section))));
    pTree->addTopLevelItem(pRoot);
    pTree->setCurrentItem(pRoot);
    auto* pList = new QTreeWidget;
    pList->setRootIsDecorated(false);
    pList->setHeaderLabels({ QStringLiteral("Key"), QStringLiteral("Data"), QStringLiteral("Explanation") });
    pList->header()->setStretchLastSection(false);
    for (int nCol = 0; nCol < 3; ++nCol)
        pList->setColumnWidth(nCol, nCol == 0 ? 150 : 200);
    pSplitter->addWidget(pTree);
    pSplitter->addWidget(pList);
    pSplitter->setSizes({ 150, 400 });
    QMdiSubWindow* pWindow = pArea->addSubWindow(pSplitter);
    pWindow->setWindowTitle(QFileInfo(args[1]).fileName());

    StartupProbe::watch(&window);
    window.show();
    // Three quarters of the area, as the editor opens a document window.
    pWindow->resize(pArea->viewport()->size() * 3 / 4);
    pWindow->show();
    pList->setFocus();
    return app.exec();
}
