#include "commandline.h"
#include "filename.h"
#include "singleinstance.h"
#include "skyloomapp.h"
#include "startupprobe.h"
#include "translations.h"
#include "winapp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cstdlib>

// The editor's start-up as main.cpp runs it, with the probe on the main
// frame between the start-up and the event loop: the command line read, the
// single instance claimed, the files named on the command line opened before
// the first paint. The claim is made in a runtime
// folder of the run's own, in memory as a session's is, so that no run hands
// its files to an editor the user has open; the profile is a test one.
int main(int argc, char** argv)
{
    // mkdtemp, not QTemporaryDir: that seeds Qt's global random generator
    // from the system, some 0.2 ms a real start does not spend.
    QByteArray runtime("/tmp/startup-XXXXXX");
    if (QFileInfo(QStringLiteral("/dev/shm")).isDir())
        runtime = "/dev/shm/startup-XXXXXX";
    if (!::mkdtemp(runtime.data()))
        return 1;
    const auto removeRuntime
        = qScopeGuard([&runtime] { QDir(QFile::decodeName(runtime)).removeRecursively(); });
    qputenv("XDG_RUNTIME_DIR", runtime);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(AfxDecodeFileName(QByteArray(argv[i])));
    CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral("0"));
    if (commandLine.action != CCommandLine::Run
        || !HasDisplay(arguments, QProcessEnvironment::systemEnvironment()))
        return 2;

    CWinApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    CSingleInstance instance;
    if (instance.Start(commandLine.files) != CSingleInstance::Serving)
        return 1;
    InstallTranslations(QLocale::system(), TranslationFolders());
    CSkyloomApp theApp;
    theApp.m_filesToOpen = commandLine.files;
    if (!theApp.InitInstance())
        return 1;
    StartupProbe::watch(theApp.m_pMainWnd);
    const int nExitCode = QApplication::exec();
    theApp.ExitInstance();
    return nExitCode;
}
