#pragma once

#include <QProcessEnvironment>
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
    // --new-instance: this editor neither hands its files to a running one
    // nor takes the files later starts hand over.
    bool bNewInstance = false;
};

// arguments as main receives them, the program's name first.
CCommandLine ParseCommandLine(const QStringList& arguments, const QString& strVersion);

// Whether the windows have somewhere to go, before the QApplication is made,
// which would abort without a display: a platform named by -platform or
// QT_QPA_PLATFORM other than xcb and wayland (offscreen, say) is taken at its
// word; otherwise X11 needs DISPLAY and Wayland WAYLAND_DISPLAY (or, when
// named, its default socket in the runtime folder).
bool HasDisplay(const QStringList& arguments, const QProcessEnvironment& environment);
