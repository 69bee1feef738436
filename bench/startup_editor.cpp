#include "skyloomapp.h"
#include "startupprobe.h"
#include "translations.h"

#include <QApplication>
#include <QStandardPaths>

// The editor's start-up as main.cpp runs it, with the probe on the main
// frame between the start-up and the event loop. Files named on the command
// line are opened before the first paint.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Read and write a test profile, not the user's recent files.
    QStandardPaths::setTestModeEnabled(true);
    InstallTranslations(QLocale::system(), TranslationFolders());
    CSkyloomApp theApp;
    // Model files to open, as the editor's own command line gives them.
    theApp.m_filesToOpen = QApplication::arguments().mid(1);
    if (!theApp.InitInstance())
        return 1;
    StartupProbe::watch(theApp.m_pMainWnd);
    const int nExitCode = QApplication::exec();
    theApp.ExitInstance();
    return nExitCode;
}
