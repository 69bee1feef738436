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

#include <QDir>
#include <QFileInfo>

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

} // namespace

CDocument::CDocument()
{
    QObject::connect(&m_undoStack, &QUndoStack::cleanChanged, [this] { UpdateFrameTitles(); });
    QObject::connect(&m_undoStack, &QUndoStack::indexChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
    QObject::connect(&m_undoStack, &QUndoStack::cleanChanged, GetCmdUINotifier(), &CCmdUINotifier::changed);
}

CDocument::~CDocument()
{
    // Disconnect early: the history's own destruction must not reach the frames.
    QObject::disconnect(&m_undoStack, nullptr, nullptr, nullptr);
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
    SetModifiedFlag(false);
    return true;
}

QString CDocument::ReadFile(const QString& strPathName, const std::function<void(CArchive&)>& read)
{
    try {
        const std::vector<std::uint8_t> bytes
            = ReadModelFileBytes(AfxEncodeFileName(strPathName).toStdString());
        LoadModelBytes(bytes, read);
    } catch (const CFileException& e) {
        if (e.m_cause == CFileException::fileNotFound)
            return tr("the file does not exist");
        if (e.m_cause == CFileException::invalidFile && S_ISDIR(e.m_nFileType))
            return tr("it is a folder, not a file");
        // The system's own words, as for any other file.
        if (e.m_nOsError != 0)
            return QString::fromLocal8Bit(std::strerror(e.m_nOsError));
        return QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        return tr("there is not enough memory");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

bool CDocument::OnOpenDocument(const QString& strPathName)
{
    const QString strCause = ReadFile(strPathName, [this](CArchive& ar) {
        DeleteContents();
        Serialize(ar);
    });
    if (!strCause.isEmpty()) {
        DeleteContents();
        ReportSaveLoadException(strPathName, strCause, false);
        return false;
    }
    m_undoStack.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& strPathName)
{
    QString strCause;
    std::vector<std::uint8_t> bytes;
    try {
        CArchive ar(bytes);
        Serialize(ar);
    } catch (const std::bad_alloc&) {
        strCause = tr("there is not enough memory");
    } catch (const std::exception& e) {
        strCause = QString::fromUtf8(e.what());
    }

    if (strCause.isEmpty()) {
        try {
            WriteFileReplacing(AfxEncodeFileName(strPathName).toStdString(), bytes);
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
    SetModifiedFlag(false);
    return true;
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
