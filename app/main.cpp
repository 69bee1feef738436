#include "commandline.h"
#include "filename.h"
#include "modelreport.h"
#include "singleinstance.h"
#include "skyloomapp.h"
#include "translations.h"
#include "winapp.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // A file name need not be UTF-8; its bytes are kept as they are.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(AfxDecodeFileName(QByteArray(argv[i])));
    CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral(SKYLOOM_VERSION));
    if (commandLine.action == CCommandLine::ShowText || commandLine.action == CCommandLine::Fail) {
        // The help and the complaints in the user's language, before any
        // display is needed; a start that runs the editor has no text to
        // translate here, and no application to make twice.
        int nTextArgs = 1;
        const QCoreApplication textApp(nTextArgs, argv);
        InstallTranslations(QLocale::system(), TranslationFolders());
        commandLine = ParseCommandLine(arguments, QStringLiteral(SKYLOOM_VERSION));
    }
    switch (commandLine.action) {
    case CCommandLine::ShowText:
        std::fputs(commandLine.strText.toLocal8Bit().constData(), stdout);
        return 0;
    case CCommandLine::Fail:
        std::fprintf(stderr, "skyloom: %s\n", commandLine.strText.toLocal8Bit().constData());
        return 2;
    case CCommandLine::ExportPdf: {
        // Fonts and pages need an application, but no screen: whatever
        // platform Qt's options or the environment name, none is shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int nAppArgs = 1;
        QApplication app(nAppArgs, argv);
        // The report in the user's language, as the editor prints it.
        InstallTranslations(QLocale::system(), TranslationFolders());
        const QString strError = ExportModelFileReport(commandLine.files.front(), commandLine.strExportTo);
        if (strError.isEmpty())
            return 0;
        std::fprintf(stderr, "skyloom: %s\n", strError.toLocal8Bit().constData());
        return 2;
    }
    case CCommandLine::Run:
        break;
    }

    // Qt would abort, and tell the user to reinstall.
    if (!HasDisplay(arguments, QProcessEnvironment::systemEnvironment())) {
        std::fputs("skyloom: no display to show the editor on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
            stderr);
        return 2;
    }

    CWinApplication app(argc, argv);
    CSingleInstance instance;
    // A comparison is asked of an editor of its own: the running one takes files only.
    if (!commandLine.bNewInstance
        && instance.Start(commandLine.files, commandLine.strCompareWith.isEmpty())
            == CSingleInstance::HandedOver)
        return 0;

    InstallTranslations(QLocale::system(), TranslationFolders());
    CSkyloomApp theApp;
    theApp.m_filesToOpen = commandLine.files;
    theApp.m_strCompareWith = commandLine.strCompareWith;
    QObject::connect(&instance, &CSingleInstance::filesReceived, &instance,
        [&theApp](const QStringList& files) { theApp.OnFilesHandedOver(files); });
    return theApp.Run();
}
