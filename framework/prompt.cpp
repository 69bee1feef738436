/*
 * Puts the program's questions to the user, or answers them from queues filled beforehand. Each
 * prompt takes the same path: it is recorded if strict mode is on, then the oldest queued reply is
 * returned, and with none queued strict mode ends the process while normal mode shows the real
 * dialog. The queues, the record and the mode are one state shared by the whole process.
 */
#include "prompt.h"

#include "commandids.h"
#include "winapp.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include <deque>
#include <utility>

namespace {

// Open and Save As take from the same file name queue, so names must be queued in the order the
// prompts will come.
struct SeamState
{
    std::deque<int> answers;
    std::deque<QString> fileNames;
    std::vector<CPromptSeam::Prompt> asked;
    bool bStrict = false;
};

SeamState& Seam()
{
    // Made on the first call, so it is ready however early a prompt or a queued answer comes.
    static SeamState state;
    return state;
}

void Record(CPromptSeam::Prompt prompt)
{
    SeamState& seam = Seam();
    if (seam.bStrict)
        seam.asked.push_back(std::move(prompt));
}

[[noreturn]] void FailUnanswered(const char* pszWhat, const QString& strText)
{
    // qFatal ends the process, so the callers need no return value after this.
    qFatal("%s without a queued answer: %s", pszWhat, qPrintable(strText));
}

} // namespace

QWidget* AfxGetDialogOwner()
{
    // A question asked from inside a modal dialog belongs on top of it.
    if (QWidget* pModal = QApplication::activeModalWidget())
        return pModal;
    if (QWidget* pMainWnd = AfxGetMainWnd(); pMainWnd && pMainWnd->isVisible())
        return pMainWnd;
    // May be null, which leaves the dialog without a parent.
    return QApplication::activeWindow();
}

namespace {

QString Caption()
{
    if (CWinApp* pApp = AfxGetApp())
        return pApp->m_strAppName;
    return QCoreApplication::applicationName();
}

QString FilterWithAllFiles(const QString& strFilter)
{
    // "Text (*.txt)" becomes "Text (*.txt);;All Files (*)", with the caller's filter first and so
    // preselected.
    return strFilter.isEmpty() ? QObject::tr("All Files (*)")
                               : strFilter + QStringLiteral(";;") + QObject::tr("All Files (*)");
}

int ShowMessageBox(const QString& strText, unsigned nType)
{
    QMessageBox box(AfxGetDialogOwner());
    box.setWindowTitle(Caption());
    box.setText(strText);
    // nType holds two independent fields: the mask 0xF0 picks the icon and 0x0F the buttons. MB_OK
    // | MB_ICONERROR gives the critical icon and, through the default case below, a single Ok
    // button.
    switch (nType & 0xF0) {
    case MB_ICONERROR:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONWARNING:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    switch (nType & 0x0F) {
    case MB_OKCANCEL:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNOCANCEL:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        return IDCANCEL;
    }
}

} // namespace

int AfxMessageBox(const QString& strText, unsigned nType)
{
    SeamState& seam = Seam();
    // Recorded before the queue is looked at, so that answered prompts are listed too.
    Record({ CPromptSeam::MessageBox, strText, nType, {}, {} });
    // Queued answers are used outside strict mode as well, and are returned without a check
    // against the buttons in nType.
    if (!seam.answers.empty()) {
        const int nAnswer = seam.answers.front();
        seam.answers.pop_front();
        return nAnswer;
    }
    if (seam.bStrict)
        FailUnanswered("Message box", strText);
    return ShowMessageBox(strText, nType);
}

QString AfxPromptOpenFileName(const QString& strFilter)
{
    SeamState& seam = Seam();
    Record({ CPromptSeam::OpenFile, {}, 0, strFilter, {} });
    // An empty queued name reads as a cancelled dialog, which also gives an empty string.
    if (!seam.fileNames.empty()) {
        QString strPath = seam.fileNames.front();
        seam.fileNames.pop_front();
        return strPath;
    }
    if (seam.bStrict)
        FailUnanswered("Open dialog", strFilter);
    return QFileDialog::getOpenFileName(
        AfxGetDialogOwner(), QObject::tr("Open"), QString(), FilterWithAllFiles(strFilter));
}

QString AfxPromptSaveFileName(
    const QString& strProposedPath, const QString& strFilter, const QString& strDefaultExt)
{
    SeamState& seam = Seam();
    Record({ CPromptSeam::SaveFile, strProposedPath, 0, strFilter, strDefaultExt });
    if (!seam.fileNames.empty()) {
        QString strPath = seam.fileNames.front();
        seam.fileNames.pop_front();
        return strPath;
    }
    if (seam.bStrict)
        FailUnanswered("Save As dialog", strProposedPath);

    QFileDialog dialog(AfxGetDialogOwner(), QObject::tr("Save As"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(FilterWithAllFiles(strFilter));
    // A name typed without a suffix gets this one.
    dialog.setDefaultSuffix(strDefaultExt);
    dialog.selectFile(strProposedPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CPromptSeam::QueueAnswer(int nAnswer)
{
    Seam().answers.push_back(nAnswer);
}

void CPromptSeam::QueueFileName(const QString& strPath)
{
    Seam().fileNames.push_back(strPath);
}

std::vector<CPromptSeam::Prompt> CPromptSeam::TakePrompts()
{
    // The exchange empties the record, so a prompt is handed out once.
    return std::exchange(Seam().asked, {});
}

void CPromptSeam::SetStrict(bool bStrict)
{
    Seam().bStrict = bStrict;
}

void CPromptSeam::Reset()
{
    // Leftover replies would go to the next prompts, whatever those ask. The strict mode itself
    // stays as it was set.
    SeamState& seam = Seam();
    seam.answers.clear();
    seam.fileNames.clear();
    seam.asked.clear();
}
