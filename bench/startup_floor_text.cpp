#include "startupprobe.h"
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

// A second floor: a bare main window that shows a line of text in a menu bar
// and a status bar, so it pays for the fonts as every window with text does.
// Built twice: at Qt's own size for such a window (200 by 100), and at the
// size the editor opens at, as large a window costs more to paint the first
// time whatever it holds.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef SKYLOOM_FLOOR_AT_EDITOR_SIZE
    QSize size(960, 680);
    if (const QScreen* pScreen = window.screen())
        size = size.boundedTo(pScreen->availableSize() * 9 / 10);
    window.resize(size);
#endif
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    StartupProbe::watch(&window);
    window.show();
    return app.exec();
}
