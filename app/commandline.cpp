/*
 * Turns the program's arguments into a CCommandLine that says what to do, and judges whether a
 * display can be reached. ParseCommandLine declares its options, parses, and then answers in a
 * fixed order: a parse error, help, version, export, compare, and last a plain opening of files.
 * It prints nothing and never exits; texts and errors go back in strText with the action.
 * HasDisplay does without the parser and reads the raw arguments and the environment it is given.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

CCommandLine ParseCommandLine(const QStringList& arguments, const QString& strVersion)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CCommandLine", "Edits aircraft flight models."));
    // Not Qt's addHelpOption: it also offers --help-all, for Qt's own options,
    // which the editor does not take.
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
        QCoreApplication::translate("CCommandLine", "Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption compare(QStringLiteral("compare"),
        QCoreApplication::translate("CCommandLine",
            "Opens the first file compared with the second, which is only read "
            "(for git difftool: skyloom --compare \"$LOCAL\" \"$REMOTE\")."));
    parser.addOption(compare);
    const QCommandLineOption exportPdf(QStringLiteral("export-pdf"),
        QCoreApplication::translate("CCommandLine",
            "Writes the printed report of the first file to the second as PDF, and exits "
            "(skyloom --export-pdf MODEL.slm OUT.pdf); needs no display."));
    parser.addOption(exportPdf);
    const QCommandLineOption newInstance(QStringLiteral("new-instance"),
        QCoreApplication::translate(
            "CCommandLine", "Starts an editor of its own instead of handing the files to the one running."));
    parser.addOption(newInstance);
    // Qt takes it from the arguments itself, once the application is made.
    const QCommandLineOption platform(QStringLiteral("platform"),
        QCoreApplication::translate("CCommandLine",
            "Shows the windows on the Qt platform NAME (xcb, wayland, offscreen), whatever QT_QPA_PLATFORM "
            "says."),
        QStringLiteral("NAME"));
    parser.addOption(platform);
    // The rest of the options every Qt program takes; QApplication reads and
    // removes them itself, so here they are only passed by, unlisted.
    static const char* const kQtValueOptions[] = { "style", "stylesheet", "platformpluginpath",
        "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowicon", "icon", "qwindowtitle",
        "title", "session", "display", "name", "visual", "qmljsdebugger" };
    static const char* const kQtFlagOptions[] = { "reverse", "widgetcount", "nograb", "dograb", "sync" };
    for (const char* pszName : kQtValueOptions) {
        QCommandLineOption option(QString::fromLatin1(pszName));
        // The value name is what makes the parser take a value: "-style fusion" is used up whole,
        // where a flag would leave fusion among the files.
        option.setValueName(QStringLiteral("VALUE"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* pszName : kQtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(pszName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // Qt's own options are single words after one dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addPositionalArgument(QStringLiteral("files"),
        QCoreApplication::translate("CCommandLine", "Model files (.slm) to open."),
        QStringLiteral("[FILE...]"));

    CCommandLine result;
    // parse, unlike process, neither prints nor exits, so the error can be handed back. It takes
    // the first argument for the program's name and skips it.
    if (!parser.parse(arguments)) {
        result.action = CCommandLine::Fail;
        result.strText = parser.errorText();
        return result;
    }
    // parse does not act on help or version by itself. Help is asked first, so it wins when both
    // are given.
    if (parser.isSet(help)) {
        result.action = CCommandLine::ShowText;
        result.strText = parser.helpText();
        // The usage line names the program as the user types it: without an
        // application Qt cannot name it, with one it gives the whole path.
        QString strProgram = QFileInfo(arguments.value(0)).fileName();
        if (strProgram.isEmpty())
            strProgram = QStringLiteral("skyloom");
        const QString strNamed = QCoreApplication::instance() ? QCoreApplication::arguments().value(0)
                                                              : QStringLiteral("<executable_name>");
        // An empty name would be found at 0 and the program's name put before the whole text,
        // hence the -1. Only the first match is replaced, so /usr/bin/skyloom becomes skyloom
        // there.
        const qsizetype nAt = strNamed.isEmpty() ? -1 : result.strText.indexOf(strNamed);
        if (nAt >= 0)
            result.strText.replace(nAt, strNamed.size(), strProgram);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CCommandLine::ShowText;
        result.strText = QStringLiteral("skyloom ") + strVersion + QLatin1Char('\n');
        return result;
    }
    result.files = parser.positionalArguments();
    // Set before the branches below, so that exporting and comparing carry it too.
    result.bNewInstance = parser.isSet(newInstance);
    if (parser.isSet(exportPdf)) {
        if (result.files.size() != 2 || parser.isSet(compare)) {
            result.action = CCommandLine::Fail;
            result.strText = QCoreApplication::translate(
                "CCommandLine", "--export-pdf takes two files: the model to report and the PDF to write.");
            // A failed result carries its message but no files to open.
            result.files.clear();
            return result;
        }
        result.action = CCommandLine::ExportPdf;
        // For "MODEL.slm OUT.pdf" this takes OUT.pdf out and leaves the model alone in files.
        result.strExportTo = result.files.takeLast();
        return result;
    }
    if (parser.isSet(compare)) {
        if (result.files.size() != 2) {
            result.action = CCommandLine::Fail;
            result.strText = QCoreApplication::translate("CCommandLine",
                "--compare takes two model files: the one to open and the one to compare it with.");
            result.files.clear();
            return result;
        }
        // The action stays as constructed: comparing is an ordinary opening of the one file left,
        // with strCompareWith set beside it.
        result.strCompareWith = result.files.takeLast();
    }
    return result;
}

bool HasDisplay(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QString strPlatforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // The option overrides the variable, and the last one given wins. The loop stops one short of
    // the end, so there is always a value after the option to read.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") || arguments[i] == QLatin1String("--platform"))
            strPlatforms = arguments[i + 1];
    }
    bool bX11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // Qt's -display names the X server in DISPLAY's place.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        // The option can add an X server but not take one away: with DISPLAY set, an empty value
        // changes nothing.
        if (arguments[i] == QLatin1String("-display") || arguments[i] == QLatin1String("--display"))
            bX11 = bX11 || !arguments[i + 1].isEmpty();
    }
    const bool bWaylandDisplay = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    // With no platform named, either kind of display will do.
    if (strPlatforms.isEmpty())
        return bX11 || bWaylandDisplay;
    // Named, Wayland's platform finds the compositor's default socket without the variable.
    const QString strRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // With XDG_RUNTIME_DIR at /run/user/1000 this looks for /run/user/1000/wayland-0. Only whether
    // it exists is tested, not whether a compositor answers.
    const bool bWayland = bWaylandDisplay
        || (!strRuntime.isEmpty()
            && QFileInfo::exists(QDir(strRuntime).filePath(QStringLiteral("wayland-0"))));
    // Qt tries a list separated by semicolons in turn; each may carry options after a colon.
    for (const QString& strEntry : strPlatforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Cuts the options off, so "xcb:name=value" is compared as "xcb". In "wayland;xcb" one
        // entry that can be shown is enough for the whole list.
        const QString strPlatform = strEntry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (strPlatform == QLatin1String("xcb")) {
            if (bX11)
                return true;
        } else if (strPlatform.startsWith(QLatin1String("wayland"))) {
            // The prefix test above lets variants such as wayland-egl share this condition.
            if (bWayland)
                return true;
        } else {
            // Any other platform, offscreen for one, is taken to need neither X11 nor Wayland.
            return true;
        }
    }
    // Reached when the list names only X11 and Wayland platforms and none has its display, or
    // holds nothing but separators.
    return false;
}
