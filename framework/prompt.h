#pragma once

#include <QString>

#include <vector>

class QWidget;

// Buttons and icon of a message box, combined with |.
enum MessageBoxStyle : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};

// Message boxes and the Open and Save As dialogs go through these three, so
// a test can answer them without a dialog (see CPromptSeam).

// The owner of a dialog or message box that names none: the modal dialog
// being shown, else the visible main window, else the active window.
QWidget* AfxGetDialogOwner();

// A message box captioned with the application's name, owned by
// AfxGetDialogOwner(). Returns IDOK, IDCANCEL, IDYES or IDNO (commandids.h).
int AfxMessageBox(const QString& strText, unsigned nType = MB_OK | MB_ICONWARNING);

// The Open and Save As file dialogs. strFilter is a name filter such as
// "Skyloom Files (*.slm)"; strDefaultExt an extension without the dot, added
// when the user types a name without one. Empty when the user cancels.
QString AfxPromptOpenFileName(const QString& strFilter);
QString AfxPromptSaveFileName(
    const QString& strProposedPath, const QString& strFilter, const QString& strDefaultExt);

// The answers a test queues, taken in order instead of showing a dialog, and
// in strict mode a record of every question asked.
class CPromptSeam
{
public:
    enum Kind { MessageBox, OpenFile, SaveFile };

    struct Prompt
    {
        Kind kind;
        // The message, or the path a Save As proposed.
        QString strText;
        unsigned nType = 0;
        QString strFilter;
        QString strDefaultExt;
    };

    static void QueueAnswer(int nAnswer);
    // An empty path answers like a cancelled file dialog.
    static void QueueFileName(const QString& strPath);

    // The questions asked in strict mode since the last call, oldest first.
    static std::vector<Prompt> TakePrompts();

    // Strict, for tests: every question is recorded, and one without a
    // queued answer ends the process with its text, so a test never waits
    // for a user who is not there. The program runs without it and keeps
    // no record.
    static void SetStrict(bool bStrict);

    // Forgets queued answers and recorded questions.
    static void Reset();
};
