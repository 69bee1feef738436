#include "winapp.h"

#include "commandids.h"
#include "document.h"
#include "mdichildwnd.h"
#include "multidoctemplate.h"
#include "printsetupdlg.h"
#include "prompt.h"
#include "recentfilelist.h"
#include "view.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <exception>
#include <new>

namespace {

CWinApp* s_pApp = nullptr;

// The command an event was carrying out, as the user knows it: the text of
// the action that a key, a menu or a button triggered. Empty for any other event.
QString CommandText(QObject* pReceiver)
{
    QAction* pAction = qobject_cast<QAction*>(pReceiver);
    if (!pAction) {
        if (auto* pMenu = qobject_cast<QMenu*>(pReceiver))
            pAction = pMenu->activeAction();
        else if (auto* pToolButton = qobject_cast<QToolButton*>(pReceiver))
            pAction = pToolButton->defaultAction();
    }
    QString strText;
    if (pAction)
        strText = pAction->text();
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pReceiver))
        strText = pButton->text();
    // A menu text may carry its key after a tab, and a doubled & stands for one.
    strText = strText.section(QLatin1Char('\t'), 0, 0);
    strText.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    strText.remove(QLatin1Char('&'));
    strText.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    strText = strText.trimmed();
    while (strText.endsWith(QLatin1Char('.')) || strText.endsWith(QChar(0x2026)))
        strText.chop(1);
    return strText;
}

// The events that carry out a command the user chose by a key, a menu or a button.
bool MayRunCommand(const QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

CWinApp* AfxGetApp()
{
    return s_pApp;
}

CMDIFrameWnd* AfxGetMainWnd()
{
    return s_pApp ? s_pApp->m_pMainWnd.data() : nullptr;
}

CWinApp::CWinApp(const QString& strAppName)
    : m_strAppName(strAppName.isEmpty() ? QCoreApplication::applicationName() : strAppName)
{
    Q_ASSERT_X(!s_pApp, "CWinApp", "only one application object at a time");
    s_pApp = this;
}

CWinApp::~CWinApp()
{
    CloseAllDocuments();
    // A change still waiting for the event loop is not lost.
    if (m_bProfileChanged)
        SaveStdProfileSettings();
    delete m_pMainWnd.data();
    m_templates.clear();
    if (s_pApp == this)
        s_pApp = nullptr;
}

const CCommandMap* CWinApp::GetCommandMap() const
{
    static const CCommandMap map(CCmdTarget::GetCommandMap(),
        {
            OnCommand(ID_APP_EXIT, &CWinApp::OnAppExit),
            OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile,
                &CWinApp::OnUpdateRecentFileMenu),
        });
    return &map;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    if (m_bProfileChanged)
        SaveStdProfileSettings();
    return 0;
}

int CWinApp::Run()
{
    int nExitCode = 1;
    if (InitInstance())
        nExitCode = QApplication::exec();
    const int nExitInstance = ExitInstance();
    return nExitCode != 0 ? nExitCode : nExitInstance;
}

void CWinApp::SetRegistryKey(const QString& strRegistryKey, const QString& strProfileName)
{
    m_strRegistryKey = strRegistryKey;
    m_strProfileName = strProfileName;
}

QString CWinApp::ProfileOrganization() const
{
    return m_strRegistryKey.isEmpty() ? ProfileName() : m_strRegistryKey;
}

QString CWinApp::ProfileName() const
{
    return m_strProfileName.isEmpty() ? m_strAppName : m_strProfileName;
}

void CWinApp::CarryOverProfile(const QString& strOldKey, const QString& strOldName)
{
    QSettings settings(ProfileOrganization(), ProfileName());
    if (QFileInfo::exists(settings.fileName()))
        return;
    // Only read: a QSettings writes nothing back that was not changed.
    const QSettings oldSettings(strOldKey, strOldName);
    if (oldSettings.fileName() == settings.fileName())
        return;
    const QStringList keys = oldSettings.allKeys();
    for (const QString& strKey : keys)
        settings.setValue(strKey, oldSettings.value(strKey));
    settings.sync();
}

int CWinApp::GetProfileInt(const QString& strSection, const QString& strEntry, int nDefault) const
{
    const QSettings settings(ProfileOrganization(), ProfileName());
    bool bOk = false;
    const int nValue = settings.value(strSection + QLatin1Char('/') + strEntry).toInt(&bOk);
    return bOk ? nValue : nDefault;
}

void CWinApp::WriteProfileInt(const QString& strSection, const QString& strEntry, int nValue)
{
    QSettings settings(ProfileOrganization(), ProfileName());
    settings.setValue(strSection + QLatin1Char('/') + strEntry, nValue);
}

void CWinApp::LoadStdProfileSettings(int nMaxMRU)
{
    m_pRecentFileList = std::make_unique<CRecentFileList>(nMaxMRU);
    QSettings settings(ProfileOrganization(), ProfileName());
    m_pRecentFileList->ReadList(settings);
}

void CWinApp::SaveStdProfileSettings()
{
    m_bProfileChanged = false;
    if (m_pProfileTimer)
        m_pProfileTimer->stop();
    if (!m_pRecentFileList)
        return;
    QSettings settings(ProfileOrganization(), ProfileName());
    m_pRecentFileList->WriteList(settings);
}

void CWinApp::AddDocTemplate(CMultiDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

std::vector<CMultiDocTemplate*> CWinApp::GetDocTemplates() const
{
    std::vector<CMultiDocTemplate*> templates;
    for (const auto& pTemplate : m_templates)
        templates.push_back(pTemplate.get());
    return templates;
}

CDocument* CWinApp::OpenDocumentFile(const QString& strFileName)
{
    if (strFileName.isEmpty() || m_templates.empty())
        return nullptr;
    for (const auto& pTemplate : m_templates) {
        if (CDocument* pDoc = pTemplate->FindDocument(strFileName)) {
            const std::vector<CMDIChildWnd*> frames = pDoc->GetFrames();
            if (!frames.empty())
                frames.front()->ActivateFrame();
            AddToRecentFileList(pDoc->GetPathName());
            return pDoc;
        }
    }
    // One document type: the first template opens every file.
    return m_templates.front()->OpenDocumentFile(strFileName);
}

void CWinApp::AddToRecentFileList(const QString& strPathName)
{
    if (!m_pRecentFileList)
        return;
    // Writing the profile syncs it to the disk: not on the way of every open,
    // and only when the list changed.
    if (m_pRecentFileList->Add(strPathName))
        SaveRecentFilesLater();
    CmdUIChanged();
}

void CWinApp::SaveRecentFilesLater()
{
    m_bProfileChanged = true;
    if (!m_pProfileTimer) {
        m_pProfileTimer = std::make_unique<QTimer>();
        m_pProfileTimer->setSingleShot(true);
        m_pProfileTimer->setInterval(0);
        QObject::connect(m_pProfileTimer.get(), &QTimer::timeout, m_pProfileTimer.get(),
            [this] { SaveStdProfileSettings(); });
    }
    m_pProfileTimer->start();
}

bool CWinApp::SaveAllModified()
{
    for (const auto& pTemplate : m_templates) {
        if (!pTemplate->SaveAllModified())
            return false;
    }
    return true;
}

void CWinApp::CloseAllDocuments()
{
    for (const auto& pTemplate : m_templates)
        pTemplate->CloseAllDocuments();
}

QPrinter& CWinApp::GetPrinter()
{
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>();
    return *m_pPrinter;
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

void CWinApp::OnFileOpen()
{
    QString strFilter;
    if (!m_templates.empty())
        strFilter = m_templates.front()->GetDocString(CMultiDocTemplate::filterName);
    const QString strFileName = AfxPromptOpenFileName(strFilter);
    if (!strFileName.isEmpty())
        OpenDocumentFile(strFileName);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintSetupDialog dialog(&GetPrinter(), m_pMainWnd);
    dialog.exec();
}

void CWinApp::OnAppExit()
{
    // The main frame's close asks to save and closes the documents.
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(int nID)
{
    const int nIndex = nID - ID_FILE_MRU_FILE1;
    if (!m_pRecentFileList || nIndex < 0 || nIndex >= m_pRecentFileList->GetCount())
        return;
    // The open says why it failed; an entry that cannot be opened goes.
    if (!OpenDocumentFile((*m_pRecentFileList)[nIndex])) {
        m_pRecentFileList->Remove(nIndex);
        SaveRecentFilesLater();
    }
}

void CWinApp::ProcessWndProcException(const QString& strWhat, const QString& strCause)
{
    QString strReason = strCause;
    while (strReason.endsWith(QLatin1Char('.')))
        strReason.chop(1);
    if (strReason.isEmpty())
        strReason = tr("unknown error");
    const QString strText = strWhat.isEmpty() ? tr("The last action failed: %1.").arg(strReason)
                                              : tr("\"%1\" failed: %2.").arg(strWhat, strReason);
    if (m_bReportingFailure) {
        // A handler that fails again while the box is up, such as a paint, would stack boxes without end.
        std::fprintf(stderr, "%s\n", strText.toLocal8Bit().constData());
        return;
    }
    m_bReportingFailure = true;
    // From the event loop, once the failed event has unwound and any menu has closed.
    QTimer::singleShot(0, qApp, [strText] {
        AfxMessageBox(strText, MB_OK | MB_ICONERROR);
        if (CWinApp* pApp = AfxGetApp())
            pApp->m_bReportingFailure = false;
    });
}

CWinApplication::CWinApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool CWinApplication::notify(QObject* pReceiver, QEvent* pEvent)
{
    // The handler may delete what it was sent to before it fails.
    QPointer<QObject> pCommandReceiver;
    if (MayRunCommand(pEvent))
        pCommandReceiver = pReceiver;
    QString strCause;
    try {
        return QApplication::notify(pReceiver, pEvent);
    } catch (const std::bad_alloc&) {
        strCause = CWinApp::tr("there is not enough memory");
    } catch (const std::exception& e) {
        strCause = QString::fromUtf8(e.what());
    } catch (...) {
        strCause = CWinApp::tr("unknown error");
    }
    const QString strWhat = pCommandReceiver ? CommandText(pCommandReceiver) : QString();
    if (CWinApp* pApp = AfxGetApp())
        pApp->ProcessWndProcException(strWhat, strCause);
    else
        std::fprintf(
            stderr, "%s: %s\n", strWhat.toLocal8Bit().constData(), strCause.toLocal8Bit().constData());
    return false;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    const int nIndex = pCmdUI->m_nID - ID_FILE_MRU_FILE1;
    const int nCount = m_pRecentFileList ? m_pRecentFileList->GetCount() : 0;
    if (nIndex < nCount) {
        pCmdUI->SetText(m_pRecentFileList->GetDisplayName(nIndex));
        // The menu shortens the path; the status bar gives it whole.
        pCmdUI->SetStatusTip(QDir::toNativeSeparators((*m_pRecentFileList)[nIndex]));
        pCmdUI->Show(true);
        pCmdUI->Enable(true);
    } else if (nIndex == 0) {
        // The empty list keeps one greyed placeholder in the menu.
        pCmdUI->SetText(tr("Recent File"));
        pCmdUI->SetStatusTip(QString());
        pCmdUI->Show(true);
        pCmdUI->Enable(false);
    } else {
        pCmdUI->Show(false);
        pCmdUI->Enable(false);
    }
}
