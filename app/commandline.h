#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of the editor. Read before any window exists,
// so --help and --version work without a display.
struct CCommandLine
{
    enum Action { Run, ShowText, Fail, ExportPdf };

    Action action = Run;
    // The help or version text for ShowText, the complaint for Fail.
    QString strText;
    QStringList files;
    // With --compare: the file the one in files is compared with.
    QString strCompareWith;
    // With --export-pdf: the PDF to write the report of the one in files to.
    QString strExportTo;
};

// arguments as main receives them, the program's name first.
CCommandLine ParseCommandLine(const QStringList& arguments, const QString& strVersion);
