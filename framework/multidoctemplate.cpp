#include "multidoctemplate.h"

#include "document.h"
#include "filename.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "prompt.h"
#include "winapp.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

// The same path, or paths whose links end at the same file. A name is
// looked up by its own bytes, which need not be UTF-8; what cannot be
// looked up (a file gone, or never there) is only ever its own path.
bool IsSameFile(const QString& strPath, const QString& strOther)
{
    const QString strClean = QDir::cleanPath(QFileInfo(strPath).absoluteFilePath());
    if (strClean == QDir::cleanPath(QFileInfo(strOther).absoluteFilePath()))
        return true;
    std::error_code error;
    const std::filesystem::path file
        = std::filesystem::canonical(AfxEncodeFileName(strPath).toStdString(), error);
    if (error)
        return false;
    const std::filesystem::path other
        = std::filesystem::canonical(AfxEncodeFileName(strOther).toStdString(), error);
    return !error && file == other;
}

} // namespace

CMultiDocTemplate::CMultiDocTemplate(const QString& strDocStrings, DocumentFactory documentFactory,
    FrameFactory frameFactory, ViewFactory viewFactory)
    : m_docStrings(strDocStrings.split(QLatin1Char('\n')))
    , m_documentFactory(std::move(documentFactory))
    , m_frameFactory(std::move(frameFactory))
    , m_viewFactory(std::move(viewFactory))
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    CloseAllDocuments();
    // Whatever did not close with its frames no longer has a template.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
}

QString CMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    return index < m_docStrings.size() ? m_docStrings.at(index) : QString();
}

CDocument* CMultiDocTemplate::CreateNewDocument()
{
    CDocument* pDoc = m_documentFactory ? m_documentFactory() : nullptr;
    if (pDoc)
        AddDocument(pDoc);
    return pDoc;
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end())
        return;
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    std::erase(m_docList, pDoc);
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CMDIChildWnd* pFrame = m_frameFactory ? m_frameFactory() : nullptr;
    if (!pFrame)
        return nullptr;
    // Added hidden: the frame shows at its initial update.
    if (CMDIFrameWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->GetMDIClient()->addSubWindow(pFrame);

    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_viewFactory;
    // A frame that fails takes its views along; the document must outlive them.
    const bool bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = false;
    const bool bCreated = pFrame->LoadFrame(&context);
    if (!bCreated)
        delete pFrame;
    pDoc->m_bAutoDelete = bAutoDelete;
    return bCreated ? pFrame : nullptr;
}

void CMultiDocTemplate::InitialUpdateFrame(CMDIChildWnd* pFrame, CDocument* pDoc, bool bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc)
{
    QString strBase = GetDocString(docName);
    if (strBase.isEmpty())
        strBase = tr("Untitled");
    pDoc->SetTitle(strBase + QString::number(m_nUntitledCount + 1));
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& strPathName, bool bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox(tr("Cannot make a new document."), MB_OK | MB_ICONERROR);
        return nullptr;
    }

    if (strPathName.isEmpty()) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            delete pDoc;
            return nullptr;
        }
    } else {
        // The document reports its own failure; no frame exists yet to take down.
        if (!pDoc->OnOpenDocument(strPathName)) {
            delete pDoc;
            return nullptr;
        }
        pDoc->SetPathName(strPathName, false);
    }

    CMDIChildWnd* pFrame = CreateNewFrame(pDoc);
    if (!pFrame) {
        AfxMessageBox(tr("Cannot make a window for %1.").arg(pDoc->GetTitle()), MB_OK | MB_ICONERROR);
        delete pDoc;
        return nullptr;
    }

    if (strPathName.isEmpty()) {
        ++m_nUntitledCount;
    } else if (CWinApp* pApp = AfxGetApp()) {
        pApp->AddToRecentFileList(pDoc->GetPathName());
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

CDocument* CMultiDocTemplate::FindDocument(const QString& strPathName) const
{
    for (CDocument* pDoc : m_docList) {
        if (!pDoc->GetPathName().isEmpty() && IsSameFile(pDoc->GetPathName(), strPathName))
            return pDoc;
    }
    return nullptr;
}

bool CMultiDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> documents = m_docList;
    for (CDocument* pDoc : documents) {
        if (!pDoc->SaveModified())
            return false;
    }
    return true;
}

void CMultiDocTemplate::CloseAllDocuments()
{
    const std::vector<CDocument*> documents = m_docList;
    for (CDocument* pDoc : documents) {
        // Closing one may close others with it; only those still here are ours.
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end())
            pDoc->OnCloseDocument();
    }
}
