#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

CCommandLine ParseCommandLine(const QStringList& arguments, const QString& strVersion)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CCommandLine", "Edits aircraft flight models."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
        QCoreApplication::translate("CCommandLine", "Model files (.slm) to open."),
        QStringLiteral("[FILE...]"));

    CCommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CCommandLine::Fail;
        result.strText = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.action = CCommandLine::ShowText;
        result.strText = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CCommandLine::ShowText;
        result.strText = QStringLiteral("skyloom ") + strVersion + QLatin1Char('\n');
        return result;
    }
    result.files = parser.positionalArguments();
    return result;
}
