#include "skyloomapp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CSkyloomApp theApp;
    return theApp.Run();
}
