#include "document.h"

#include "archive.h"
#include "commandids.h"
#include "filename.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "modelfile.h"
#include "multidoctemplate.h"
#include "prompt.h"
#include "view.h"
#include "winapp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include <sys/stat.h>

namespace {

// A cause as it reads after a colon: no full stop of its own.
QString Cause(QString strCause)
{
    while (strCause.endsWith(QLatin1Char('.')))
        strCause.chop(1);
    return strCause.isEmpty() ? CDocument::tr("unknown error") : strCause;
}

std::string NativePath(const QString& strPathName)
{
    return AfxEncodeFileName(strPathName).toStdString();
}

// Runs a read or write; the cause of its failure in a message's words, or ""
// on success. pMissing tells a file that is not there from one that cannot
// be read.
QString Attempt(const std::function<void()>& action, bool* pMissing = nullptr)
{
    if (pMissing)
        *pMissing = false;
    try {
        action();
    } catch (const CFileException& e) {
        if (e.m_cause == CFileException::fileNotFound) {
            if (pMissing)
                *pMissing = true;
            return CDocument::tr("the file does not exist");
        }
        if (e.m_cause == CFileException::invalidFile && S_ISDIR(e.m_nFileType))
            return CDocument::tr("it is a folder, not a file");
        // The system's own words, as for any other file.
        if (e.m_nOsError != 0)
            return QString::fromLocal8Bit(std::strerror(e.m_nOsError));
        return QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        return CDocument::tr("there is not enough memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString AbsolutePath(const QString& strPathName)
{
    return strPathName.isEmpty() ? QString() : QFileInfo(strPathName).absoluteFilePath();
}

CDocumentRecovery* s_pRecovery = nullptr;

// The time a burst of writes to a file (a tool's temporary file, its rename,
// the folder's update) takes to settle.
constexpr int kDiskSettleMs = 200;
// How many autosave delays changes may wait for their copy while they go on.
constexpr int kAutosaveMaxDelays = 4;

} // namespace

// One watcher for every open document's file, and for the folder of a file
// that is gone, to tell when it comes back. A folder is watched only then:
// the kernel's first watch on a folder walks every name it has cached there,
// which in a busy folder costs more than the rest of opening a model.
struct CDocument::FileWatch
{
    QFileSystemWatcher watcher;
    std::vector<CDocument*> documents;

    static FileWatch*& Instance()
    {
        static FileWatch* pWatch = nullptr;
        return pWatch;
    }

    FileWatch()
    {
        const auto notify = [this](const QString& strPath) {
            for (CDocument* pDoc : documents) {
                if (pDoc->m_strPathName == strPath
                    || QFileInfo(pDoc->m_strPathName).absolutePath() == strPath)
                    pDoc->ScheduleDiskCheck();
            }
        };
        QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, &watcher, notify);
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &watcher, notify);
    }

    // Also after a rename put a new file in the place of the one watched,
    // which the watcher forgets with the old file.
    static void Watch(CDocument* pDoc)
    {
        if (pDoc->m_strPathName.isEmpty()) {
            Unwatch(pDoc);
            return;
        }
        FileWatch*& pWatch = Instance();
        if (!pWatch)
            pWatch = new FileWatch;
        if (std::find(pWatch->documents.begin(), pWatch->documents.end(), pDoc) == pWatch->documents.end())
            pWatch->documents.push_back(pDoc);
        if (QFileInfo::exists(pDoc->m_strPathName)) {
            if (!pWatch->watcher.files().contains(pDoc->m_strPathName))
                pWatch->watcher.addPath(pDoc->m_strPathName);
        } else {
            const QString strFolder = QFileInfo(pDoc->m_strPathName).absolutePath();
            if (!pWatch->watcher.directories().contains(strFolder) && QFileInfo(strFolder).isDir())
                pWatch->watcher.addPath(strFolder);
        }
        pWatch->Prune();
    }

    static void Unwatch(CDocument* pDoc)
    {
        FileWatch*& pWatch = Instance();
        if (!pWatch)
            return;
        std::erase(pWatch->documents, pDoc);
        if (pWatch->documents.empty()) {
            delete pWatch;
            pWatch = nullptr;
            return;
        }
        pWatch->Prune();
    }

    // Stops watching what no document shows any more, and the folders whose
    // documents' files are all there.
    void Prune()
    {
        QStringList unused;
        for (const QString& strPath : watcher.files()) {
            if (std::none_of(documents.begin(), documents.end(),
                    [&strPath](CDocument* pDoc) { return pDoc->m_strPathName == strPath; }))
                unused.append(strPath);
        }
        for (const QString& strPath : watcher.directories()) {
            if (std::none_of(documents.begin(), documents.end(), [&strPath](CDocument* pDoc) {
                    return QFileInfo(pDoc->m_strPathName).absolutePath() == strPath
                        && !QFileInfo::exists(pDoc->m_strPathName);
                }))
                unused.append(strPath);
        }
        if (!unused.isEmpty())
            watcher.removePaths(unused);
    }
};

CDocument::CDocument()
{
    QObject::connect(&m_undoStack, &QUndoStack::cleanChanged, [this] {
        UpdateFrameTitles();
        OnHistoryChanged();
    });
    QObject::connect(&m_undoStack, &QUndoStack::indexChanged, [this] { OnHistoryChanged(); });
    QObject::connect(&m_undoStack, &QUndoStack::indexChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
    QObject::connect(&m_undoStack, &QUndoStack::cleanChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
}

CDocument::~CDocument()
{
    // Disconnect early: the history's own destruction must not reach the frames.
    QObject::disconnect(&m_undoStack, nullptr, nullptr, nullptr);
    FileWatch::Unwatch(this);
    if (s_pRecovery)
        s_pRecovery->RemoveRecoveryData(this);
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

const CCommandMap* CDocument::GetCommandMap() const
{
    static const CCommandMap map(CCmdTarget::GetCommandMap(),
        {
            OnCommand(ID_FILE_CLOSE, &CDocument::OnFileClose),
            OnCommand(ID_FILE_SAVE, &CDocument::OnFileSave),
            OnCommand(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
        });
    return &map;
}

void CDocument::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
    UpdateFrameTitles();
}

void CDocument::SetPathName(const QString& strPathName, bool bAddToMRU)
{
    const QFileInfo info(strPathName);
    m_strPathName = info.absoluteFilePath();
    if (m_lastIo && m_strLastIoPath == m_strPathName) {
        m_disk = m_lastIo;
        m_seen = m_lastIo;
    } else {
        // Never read or written here: what is there now is all the user knows.
        m_disk.reset();
        m_seen = ReadDiskContent(m_strPathName);
    }
    FileWatch::Watch(this);
    SetTitle(AfxDisplayFileName(info.fileName()));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::SetModifiedFlag(bool bModified)
{
    // The history tells the frames when its clean state changes.
    if (bModified)
        m_undoStack.resetClean();
    else
        m_undoStack.setClean();
}

void CDocument::UpdateFrameTitles()
{
    for (CMDIChildWnd* pFrame : GetFrames())
        pFrame->OnUpdateFrameTitle();
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    if (pView->m_pDocument)
        pView->m_pDocument->RemoveView(pView);
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;

    // Only a template's document is ours to delete; one made on its own
    // belongs to whoever made it.
    if (m_viewList.empty() && m_bAutoDelete && m_pDocTemplate)
        OnCloseDocument();
}

std::vector<CMDIChildWnd*> CDocument::GetFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (CView* pView : m_viewList) {
        CMDIChildWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(frames.begin(), frames.end(), pFrame) == frames.end())
            frames.push_back(pFrame);
    }
    return frames;
}

void CDocument::UpdateAllViews(CView* pSender, const ViewUpdate& update)
{
    // A view may refill itself in OnUpdate; walk a copy in case the list changes.
    const std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        if (pView != pSender)
            pView->OnUpdate(pSender, update);
    }
    // What the commands act on may have changed with it (a comparison starting).
    CmdUIChanged();
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_undoStack.clear();
    m_strPathName.clear();
    m_disk.reset();
    m_seen.reset();
    FileWatch::Unwatch(this);
    SetModifiedFlag(false);
    return true;
}

QString CDocument::ReadFile(const QString& strPathName, const std::function<void(CArchive&)>& read)
{
    return Attempt([&] { LoadModelBytes(ReadModelFileBytes(NativePath(strPathName)), read); });
}

CDocument::DiskContent CDocument::ReadDiskContent(const QString& strPathName)
{
    DiskContent content;
    content.strCause
        = Attempt([&] { content.bytes = ReadModelFileBytes(NativePath(strPathName)); }, &content.bMissing);
    content.bReadable = content.strCause.isEmpty();
    if (!content.bReadable)
        content.bytes.clear();
    return content;
}

void CDocument::RecordDiskIo(const QString& strPathName, std::vector<std::uint8_t> bytes)
{
    DiskContent content;
    content.bytes = std::move(bytes);
    m_strLastIoPath = AbsolutePath(strPathName);
    m_lastIo = content;
    if (m_strLastIoPath == m_strPathName) {
        m_disk = content;
        m_seen = std::move(content);
    }
}

bool CDocument::OnOpenDocument(const QString& strPathName)
{
    std::vector<std::uint8_t> bytes;
    const QString strCause = Attempt([&] {
        bytes = ReadModelFileBytes(NativePath(strPathName));
        LoadModelBytes(bytes, [this](CArchive& ar) {
            DeleteContents();
            Serialize(ar);
        });
    });
    if (!strCause.isEmpty()) {
        DeleteContents();
        ReportSaveLoadException(strPathName, strCause, false);
        return false;
    }
    m_undoStack.clear();
    SetModifiedFlag(false);
    RecordDiskIo(strPathName, std::move(bytes));
    return true;
}

bool CDocument::OnSaveDocument(const QString& strPathName)
{
    if (!ConfirmOverwrite(strPathName))
        return false;

    std::vector<std::uint8_t> bytes;
    QString strCause = Attempt([&] {
        CArchive ar(bytes);
        Serialize(ar);
    });
    if (strCause.isEmpty()) {
        // The writer's own words say which step failed.
        try {
            WriteFileReplacing(NativePath(strPathName), bytes);
        } catch (const std::bad_alloc&) {
            strCause = tr("there is not enough memory");
        } catch (const std::exception& e) {
            strCause = QString::fromUtf8(e.what());
        }
    }

    if (!strCause.isEmpty()) {
        ReportSaveLoadException(strPathName, strCause, true);
        return false;
    }
    RecordDiskIo(strPathName, std::move(bytes));
    SetModifiedFlag(false);
    return true;
}

bool CDocument::ConfirmOverwrite(const QString& strPathName)
{
    // A file of another name was chosen in the Save As dialog, which asked.
    if (AbsolutePath(strPathName) != m_strPathName)
        return true;
    const DiskContent now = ReadDiskContent(strPathName);
    // Saving a file that went away brings it back; it overwrites nothing.
    if (now.bMissing || (m_disk && now == *m_disk))
        return true;
    const QString strText = tr("\"%1\" was changed by another program since it was opened or saved here. "
                               "Overwrite it with this document?")
                                .arg(AfxDisplayFileName(QDir::toNativeSeparators(m_strPathName)));
    return AfxMessageBox(strText, MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void CDocument::ScheduleDiskCheck()
{
    if (!m_pDiskTimer) {
        m_pDiskTimer = std::make_unique<QTimer>();
        m_pDiskTimer->setSingleShot(true);
        m_pDiskTimer->setInterval(kDiskSettleMs);
        QObject::connect(m_pDiskTimer.get(), &QTimer::timeout, m_pDiskTimer.get(), [this] { CheckDisk(); });
    }
    m_pDiskTimer->start();
}

void CDocument::CheckDisk()
{
    if (m_strPathName.isEmpty())
        return;
    // One question at a time, and none under a dialog that edits the data
    // a reload would replace.
    if (m_bCheckingDisk || QApplication::activeModalWidget()) {
        m_pDiskTimer->start();
        return;
    }
    FileWatch::Watch(this);
    DiskContent now = ReadDiskContent(m_strPathName);
    if (m_seen && now == *m_seen)
        return;
    const bool bWasMissing = m_seen && m_seen->bMissing;
    m_seen = now;
    // Back as it was read or saved here, after it was gone for a while.
    if (bWasMissing && m_disk && now == *m_disk)
        return;

    const QString strFile = AfxDisplayFileName(QDir::toNativeSeparators(m_strPathName));
    m_bCheckingDisk = true;
    if (now.bMissing) {
        // The window holds the only copy now.
        SetModifiedFlag(true);
        AfxMessageBox(tr("\"%1\" was deleted or moved by another program. "
                         "The document stays open; saving it writes the file again.")
                          .arg(strFile),
            MB_OK | MB_ICONWARNING);
    } else if (!now.bReadable) {
        SetModifiedFlag(true);
        AfxMessageBox(tr("\"%1\" was changed by another program and cannot be read: %2. "
                         "The document stays as it was.")
                          .arg(strFile, Cause(now.strCause)),
            MB_OK | MB_ICONWARNING);
    } else if (IsModified()) {
        AfxMessageBox(tr("\"%1\" was changed by another program. Your unsaved changes are kept; "
                         "saving them will ask before overwriting the file.")
                          .arg(strFile),
            MB_OK | MB_ICONWARNING);
    } else {
        const bool bReload
            = AfxMessageBox(tr("\"%1\" was changed by another program. Reload it?").arg(strFile),
                  MB_YESNO | MB_ICONQUESTION)
            == IDYES;
        // Kept as it was, the window holds what the file no longer does:
        // closing it asks to save.
        if (!bReload || !ReloadFromDisk())
            SetModifiedFlag(true);
    }
    m_bCheckingDisk = false;
}

namespace {

// The document's data as bytes, to put back should a read over it fail.
std::optional<std::vector<std::uint8_t>> Snapshot(CDocument& doc)
{
    std::vector<std::uint8_t> bytes;
    if (!Attempt([&] {
            CArchive ar(bytes);
            doc.Serialize(ar);
        }).isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace

bool CDocument::LoadKeeping(const QString& strPathName, std::vector<std::uint8_t>& bytes)
{
    const std::optional<std::vector<std::uint8_t>> snapshot = Snapshot(*this);
    if (!snapshot) {
        ReportSaveLoadException(strPathName, tr("there is not enough memory"), false);
        return false;
    }
    const auto load = [this](CArchive& ar) {
        DeleteContents();
        Serialize(ar);
    };
    const QString strCause = Attempt([&] {
        bytes = ReadModelFileBytes(NativePath(strPathName));
        LoadModelBytes(bytes, load);
    });
    if (strCause.isEmpty())
        return true;
    Attempt([&] { LoadModelBytes(*snapshot, load); });
    ReportSaveLoadException(strPathName, strCause, false);
    return false;
}

bool CDocument::ReloadFromDisk()
{
    std::vector<std::uint8_t> bytes;
    if (!LoadKeeping(m_strPathName, bytes))
        return false;
    m_undoStack.clear();
    SetModifiedFlag(false);
    RecordDiskIo(m_strPathName, std::move(bytes));
    OnReloaded();
    return true;
}

bool CDocument::OnRecoverDocument(
    const QString& strCopyPath, const QString& strPathName, const std::vector<std::uint8_t>* pReadBytes)
{
    std::vector<std::uint8_t> bytes;
    if (!LoadKeeping(strCopyPath, bytes))
        return false;
    m_undoStack.clear();
    if (!strPathName.isEmpty()) {
        // A later save asks if the file changed since the work began, or
        // failing that knowledge, from what it holds now.
        if (pReadBytes) {
            RecordDiskIo(strPathName, *pReadBytes);
        } else if (const DiskContent now = ReadDiskContent(strPathName); now.bReadable) {
            RecordDiskIo(strPathName, now.bytes);
        } else {
            m_strLastIoPath.clear();
            m_lastIo.reset();
        }
        SetPathName(strPathName, false);
    }
    SetModifiedFlag(true);
    OnReloaded();
    return true;
}

void CDocument::OnReloaded()
{
    // The views rebuild themselves; none of them may close us meanwhile.
    const bool bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    for (CMDIChildWnd* pFrame : GetFrames())
        pFrame->InitialUpdateFrame(this, false);
    m_bAutoDelete = bAutoDelete;
}

void CDocument::SetRecovery(CDocumentRecovery* pRecovery)
{
    s_pRecovery = pRecovery;
}

CDocumentRecovery* CDocument::GetRecovery()
{
    return s_pRecovery;
}

void CDocument::OnHistoryChanged()
{
    if (!s_pRecovery)
        return;
    if (!IsModified()) {
        if (m_pAutosaveTimer)
            m_pAutosaveTimer->stop();
        s_pRecovery->RemoveRecoveryData(this);
        return;
    }
    if (!m_pAutosaveTimer) {
        m_pAutosaveTimer = std::make_unique<QTimer>();
        m_pAutosaveTimer->setSingleShot(true);
        QObject::connect(
            m_pAutosaveTimer.get(), &QTimer::timeout, m_pAutosaveTimer.get(), [this] { AutoSave(); });
    }
    // A few seconds after the last change, not during a burst of them; but
    // never more than a few delays after the first change still uncopied.
    const auto now = std::chrono::steady_clock::now();
    if (!m_pAutosaveTimer->isActive())
        m_autosaveWaitingSince = now;
    const std::chrono::milliseconds delay(s_pRecovery->GetAutosaveDelay());
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_autosaveWaitingSince);
    m_pAutosaveTimer->start(
        std::clamp(kAutosaveMaxDelays * delay - waited, std::chrono::milliseconds(0), delay));
}

void CDocument::AutoSave()
{
    if (m_pAutosaveTimer)
        m_pAutosaveTimer->stop();
    if (!s_pRecovery || !IsModified())
        return;
    if (const std::optional<std::vector<std::uint8_t>> bytes = Snapshot(*this))
        s_pRecovery->SaveRecoveryData(this, *bytes);
}

void CDocument::ReportSaveLoadException(const QString& strPathName, const QString& strCause, bool bSaving)
{
    const QString strFile
        = AfxDisplayFileName(QDir::toNativeSeparators(QFileInfo(strPathName).absoluteFilePath()));
    const QString strText = bSaving ? tr("Cannot save \"%1\": %2.") : tr("Cannot open \"%1\": %2.");
    AfxMessageBox(strText.arg(strFile, Cause(strCause)), MB_OK | MB_ICONERROR);
}

void CDocument::OnCloseDocument()
{
    // Closed without saving, the changes were let go.
    if (m_pAutosaveTimer)
        m_pAutosaveTimer->stop();
    if (s_pRecovery)
        s_pRecovery->RemoveRecoveryData(this);
    FileWatch::Unwatch(this);
    // The frames' views leave one by one; they must not close us again meanwhile.
    const bool bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = false;
    for (CMDIChildWnd* pFrame : GetFrames())
        pFrame->DestroyWindow();
    DeleteContents();
    m_bAutoDelete = bAutoDelete;
    if (m_bAutoDelete)
        delete this;
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    const QString strName
        = m_strPathName.isEmpty() ? m_strTitle : AfxDisplayFileName(QDir::toNativeSeparators(m_strPathName));
    switch (AfxMessageBox(tr("Save changes to %1?").arg(strName), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return true;
    default:
        return false;
    }
}

bool CDocument::CanCloseFrame(CMDIChildWnd* pFrame)
{
    for (CMDIChildWnd* pOther : GetFrames()) {
        if (pOther != pFrame)
            return true;
    }
    return SaveModified();
}

bool CDocument::DoSave(const QString& strPathName, bool bReplace)
{
    QString strNewName = strPathName;
    if (strNewName.isEmpty()) {
        QString strFilter;
        QString strExt;
        if (m_pDocTemplate) {
            strFilter = m_pDocTemplate->GetDocString(CMultiDocTemplate::filterName);
            strExt = m_pDocTemplate->GetDocString(CMultiDocTemplate::filterExt);
        }
        QString strProposed = m_strPathName;
        if (strProposed.isEmpty()) {
            // A title may hold characters no file name can, such as a slash.
            strProposed = m_strTitle;
            strProposed.replace(QLatin1Char('/'), QLatin1Char('_'));
            if (!strExt.isEmpty() && QFileInfo(strProposed).suffix().isEmpty())
                strProposed += strExt;
        }
        if (strExt.startsWith(QLatin1Char('.')))
            strExt.remove(0, 1);
        strNewName = AfxPromptSaveFileName(strProposed, strFilter, strExt);
        if (strNewName.isEmpty())
            return false;
    }

    if (!OnSaveDocument(strNewName))
        return false;
    if (bReplace)
        SetPathName(strNewName);
    return true;
}

bool CDocument::DoFileSave()
{
    const QFileInfo info(m_strPathName);
    if (m_strPathName.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(QString());
}
