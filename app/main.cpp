#include "commandline.h"
#include "modelreport.h"
#include "skyloomapp.h"
#include "translations.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CCommandLine commandLine = ParseCommandLine(arguments, QStringLiteral(SKYLOOM_VERSION));
    switch (commandLine.action) {
    case CCommandLine::ShowText:
        std::fputs(commandLine.strText.toLocal8Bit().constData(), stdout);
        return 0;
    case CCommandLine::Fail:
        std::fprintf(stderr, "skyloom: %s\n", commandLine.strText.toLocal8Bit().constData());
        return 2;
    case CCommandLine::ExportPdf: {
        // Fonts and pages need an application, but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const QString strError = ExportModelFileReport(commandLine.files.front(), commandLine.strExportTo);
        if (strError.isEmpty())
            return 0;
        std::fprintf(stderr, "skyloom: %s\n", strError.toLocal8Bit().constData());
        return 2;
    }
    case CCommandLine::Run:
        break;
    }

    QApplication app(argc, argv);
    InstallTranslations(QLocale::system(), TranslationFolders());
    CSkyloomApp theApp;
    theApp.m_filesToOpen = commandLine.files;
    theApp.m_strCompareWith = commandLine.strCompareWith;
    return theApp.Run();
}
