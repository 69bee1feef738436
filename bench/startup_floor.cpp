#include "startupprobe.h"

#include <QApplication>
#include <QMainWindow>

// The floor for start-up: a bare Qt program that shows an empty main window.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    StartupProbe::watch(&window);
    window.show();
    return app.exec();
}
