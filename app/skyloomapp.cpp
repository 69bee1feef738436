#include "skyloomapp.h"

#include "aboutdlg.h"
#include "appresource.h"
#include "commandids.h"
#include "gridinit.h"
#include "helpwindow.h"
#include "mainframe.h"
#include "multidoctemplate.h"
#include "recovery.h"
#include "resource.h"
#include "skyloomdoc.h"
#include "skyloomview.h"
#include "splitterframe.h"
#include "stringtable.h"

#include <QApplication>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <utility>

// The resources live in a static library, so nothing would pull them in.
static void InitResources()
{
    Q_INIT_RESOURCE(skyloom);
    Q_INIT_RESOURCE(skyloom_icons);
}

CSkyloomApp::CSkyloomApp()
    : CWinApp(QString::fromUtf8(LoadResourceString(AFX_IDS_APP_TITLE)))
{
    InitResources();
    // Qt's painting splits a long line or fill among the global thread pool's
    // threads, one per core, and the first paint (the toolbar's bevel, the
    // scroll bars) would wait for them all to start: one thread is ready
    // sooner than many, for spans this short.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QCoreApplication::setApplicationVersion(QStringLiteral(SKYLOOM_VERSION));
    // The window system matches the windows to the installed desktop entry
    // by this name, for their icon and grouping.
    QGuiApplication::setDesktopFileName(QStringLiteral(SKYLOOM_APP_ID));
    m_handOverTimer.setSingleShot(true);
    QObject::connect(&m_handOverTimer, &QTimer::timeout, &m_handOverTimer, [this] { OpenFilesHandedOver(); });
}

CSkyloomApp::~CSkyloomApp() = default;

const CCommandMap* CSkyloomApp::GetCommandMap() const
{
    static const CCommandMap map(CWinApp::GetCommandMap(),
        {
            OnCommand(ID_APP_ABOUT, &CSkyloomApp::OnAppAbout),
            OnCommand(ID_HELP_FINDER, &CSkyloomApp::OnHelpFinder),
            OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
            OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
            OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
        });
    return &map;
}

bool CSkyloomApp::InitInstance()
{
    // Before any table dialog makes its grid.
    GXInit();

    // ~/.config/skyloom/skyloom.conf, where a Linux program keeps its settings.
    SetRegistryKey(QStringLiteral("skyloom"), QStringLiteral("skyloom"));
    CarryOverProfile(QStringLiteral("Local AppWizard-Generated Applications"), m_strAppName);
    LoadStdProfileSettings(4);

    AddDocTemplate(new CMultiDocTemplate(LoadString(IDR_SKYLOOMTYPE), RuntimeClass<CSkyloomDoc>(),
        RuntimeClass<CSplitterFrame>(), RuntimeClass<CSkyloomView>()));

    auto pMainFrame = std::make_unique<CMainFrame>();
    // Dialogs take the main frame's icon; the picture is read once.
    QApplication::setWindowIcon(pMainFrame->windowIcon());
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME))
        return false;
    m_pMainWnd = pMainFrame.release();
    m_pMainWnd->show();

    // What an editor that crashed left behind, before the files asked for.
    m_pDataRecoveryHandler = std::make_unique<CDataRecoveryHandler>();
    CDocument::SetRecovery(m_pDataRecoveryHandler.get());
    m_pDataRecoveryHandler->OfferRecovery(GetDocTemplates().front());

    // One that fails says why, as Open does, and the others still open.
    for (const QString& strFile : std::as_const(m_filesToOpen)) {
        CDocument* pDoc = OpenDocumentFile(strFile);
        // A compared file that cannot be read leaves its document open alone.
        if (auto* pSkyloomDoc = dynamic_cast<CSkyloomDoc*>(pDoc); pSkyloomDoc && !m_strCompareWith.isEmpty())
            pSkyloomDoc->CompareWith(m_strCompareWith);
    }
    return true;
}

void CSkyloomApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

void CSkyloomApp::OnHelpFinder()
{
    if (!m_pHelpWindow)
        m_pHelpWindow = new CHelpWindow(m_pMainWnd);
    m_pHelpWindow->show();
    m_pHelpWindow->raise();
    m_pHelpWindow->activateWindow();
}

void CSkyloomApp::OnFilesHandedOver(const QStringList& files)
{
    m_filesHandedOver += files;
    BringMainWindowForward();
    if (!m_handOverTimer.isActive())
        m_handOverTimer.start(0);
}

bool CSkyloomApp::SaveAllModified()
{
    return CWinApp::SaveAllModified() && m_filesHandedOver.isEmpty();
}

void CSkyloomApp::OpenFilesHandedOver()
{
    // A file opened under a dialog the user is answering, or a message of
    // its own on top of that dialog, would come in the way; it waits.
    if (!m_pMainWnd || QApplication::activeModalWidget()) {
        m_handOverTimer.start(200);
        return;
    }
    const QStringList files = std::exchange(m_filesHandedOver, {});
    // One that fails says why, as Open does, and the others still open.
    for (const QString& strFile : files)
        OpenDocumentFile(strFile);
    BringMainWindowForward();
}

void CSkyloomApp::BringMainWindowForward()
{
    if (!m_pMainWnd)
        return;
    if (m_pMainWnd->isMinimized())
        m_pMainWnd->setWindowState(m_pMainWnd->windowState() & ~Qt::WindowMinimized);
    m_pMainWnd->show();
    m_pMainWnd->raise();
    m_pMainWnd->activateWindow();
}
