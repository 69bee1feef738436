#include "startupprobe.h"
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

// A second floor: a bare main window that shows a line of text in a menu bar
// and a status bar, so it pays for the fonts as every window with text does.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    StartupProbe::watch(&window);
    window.show();
    return app.exec();
}
