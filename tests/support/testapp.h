#pragma once

// A small application on the framework for tests: one document type whose
// documents hold an aircraft model, a child frame split into a tree and a
// list that record their updates, and a plain main frame.

#include "aircraftmodel.h"
#include "archive.h"
#include "commandids.h"
#include "document.h"
#include "listview.h"
#include "mdichildwnd.h"
#include "mdiframewnd.h"
#include "multidoctemplate.h"
#include "splitterwnd.h"
#include "treeview.h"
#include "winapp.h"

#include <QFile>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QUndoCommand>

#include <cstdint>
#include <vector>

namespace testapp {

inline const QString kDocStrings
    = QStringLiteral("\nSkyloo\nSkyloo\nSkyloom Files (*.slm)\n.slm\n\nSkyloom.Document\nSkyloo Document");
inline const QString kRegistryKey = QStringLiteral("Local AppWizard-Generated Applications");
// Where the editor itself keeps its profile: organisation and name alike.
inline const QString kProfileName = QStringLiteral("skyloom");

// Forgets what the application left in the profile (its recent files above
// all), so that a test starts as a first run does.
inline void ClearProfile()
{
    QSettings(kRegistryKey, QStringLiteral("Skyloom")).clear();
    QSettings(kProfileName, kProfileName).clear();
}

// Points this process's profile at a folder of its own, so test programs
// running side by side never share their recent files. Make it before any
// QSettings, e.g. as a member of the test object.
class CPrivateProfile
{
public:
    CPrivateProfile() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

// A file's bytes; none when it cannot be read.
inline std::vector<std::uint8_t> FileBytesOf(const QString& strPath)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return { bytes.begin(), bytes.end() };
}

// An edit as the editor makes one: a step in the document's history.
class CSetFloat : public QUndoCommand
{
public:
    CSetFloat(CFloatParam& param, float fValue)
        : m_param(param)
        , m_fNew(fValue)
        , m_fOld(param.GetValue())
    {
    }
    void redo() override { m_param.SetValue(m_fNew); }
    void undo() override { m_param.SetValue(m_fOld); }

private:
    CFloatParam& m_param;
    float m_fNew;
    float m_fOld;
};

// A document of one aircraft model, stored as the model's bytes.
class CTestDoc : public CDocument
{
public:
    void Serialize(CArchive& ar) override { m_model.Serialize(ar); }

    CAircraftModel m_model;
};

struct UpdateRecord
{
    CView* pSender;
    ViewUpdate update;
};

// A view that counts its initial updates and records its updates.
template <class Base> class CRecordingView : public Base
{
public:
    using Base::Base;

    void OnInitialUpdate() override
    {
        ++m_nInitialUpdates;
        Base::OnInitialUpdate();
    }
    void OnUpdate(CView* pSender, const ViewUpdate& update) override
    {
        m_updates.push_back({ pSender, update });
        Base::OnUpdate(pSender, update);
    }

    int m_nInitialUpdates = 0;
    std::vector<UpdateRecord> m_updates;
};

using CTestTreeView = CRecordingView<CTreeView>;
using CTestListView = CRecordingView<CListView>;

// A tree 150 pixels wide on the left, a list on the right as the active view.
class CTestSplitFrame : public CMDIChildWnd
{
public:
    CTestTreeView* Tree() const { return dynamic_cast<CTestTreeView*>(m_wndSplitter.GetPane(0, 0)); }
    CTestListView* List() const { return dynamic_cast<CTestListView*>(m_wndSplitter.GetPane(0, 1)); }

    CSplitterWnd m_wndSplitter;

protected:
    ViewFactory m_listViewClass = RuntimeClass<CTestListView>();

    bool OnCreateClient(CCreateContext* pContext) override
    {
        if (!m_wndSplitter.CreateStatic(this, 1, 2))
            return false;
        if (!m_wndSplitter.CreateView(0, 0, pContext->m_pNewViewClass, QSize(150, 150), pContext))
            return false;
        if (!m_wndSplitter.CreateView(0, 1, m_listViewClass, QSize(400, 0), pContext))
            return false;
        SetActiveView(m_wndSplitter.GetPane(0, 1), true);
        return true;
    }
};

// The commands every test main frame offers an action for.
inline const int kStandardCommands[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_CLOSE,
    ID_FILE_SAVE,
    ID_FILE_SAVE_AS,
    ID_FILE_PRINT,
    ID_FILE_PRINT_SETUP,
    ID_FILE_MRU_FILE1,
    ID_FILE_MRU_FILE2,
    ID_FILE_MRU_FILE3,
    ID_FILE_MRU_FILE4,
    ID_APP_EXIT,
    ID_APP_ABOUT,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_UNDO,
    ID_NEXT_PANE,
    ID_PREV_PANE,
    ID_VIEW_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    ID_WINDOW_CASCADE,
    ID_WINDOW_TILE_HORZ,
    ID_WINDOW_ARRANGE,
};

class CTestApp : public CWinApp
{
public:
    explicit CTestApp(DocumentFactory documentFactory = RuntimeClass<CTestDoc>(),
        FrameFactory frameFactory = RuntimeClass<CTestSplitFrame>(),
        ViewFactory viewFactory = RuntimeClass<CTestTreeView>())
        : CWinApp(QStringLiteral("Skyloom"))
        , m_documentFactory(std::move(documentFactory))
        , m_frameFactory(std::move(frameFactory))
        , m_viewFactory(std::move(viewFactory))
    {
    }

    bool InitInstance() override
    {
        SetRegistryKey(kRegistryKey);
        LoadStdProfileSettings(4);
        AddDocTemplate(new CMultiDocTemplate(kDocStrings, m_documentFactory, m_frameFactory, m_viewFactory));
        CMDIFrameWnd* pMainFrame = CreateMainFrame();
        pMainFrame->SetTitle(QStringLiteral("Skyloom"));
        m_pMainWnd = pMainFrame;
        if (!pMainFrame->LoadFrame(128))
            return false;
        for (int nID : kStandardCommands)
            pMainFrame->CommandAction(nID);
        pMainFrame->resize(900, 600);
        pMainFrame->show();
        return true;
    }

    CMDIFrameWnd* MainFrame() const { return m_pMainWnd; }
    CMultiDocTemplate* Template() const { return GetDocTemplates().front(); }
    std::size_t DocumentCount() const { return Template()->GetDocuments().size(); }
    int WindowCount() const { return static_cast<int>(MainFrame()->GetMDIClient()->subWindowList().size()); }

protected:
    virtual CMDIFrameWnd* CreateMainFrame() { return new CMDIFrameWnd; }

    const CCommandMap* GetCommandMap() const override
    {
        static const CCommandMap map(CWinApp::GetCommandMap(),
            {
                OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
                OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
                OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
            });
        return &map;
    }

private:
    DocumentFactory m_documentFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
};

// The child frame that shows the document.
inline CTestSplitFrame* FrameOf(CDocument* pDoc)
{
    const std::vector<CMDIChildWnd*> frames = pDoc->GetFrames();
    return frames.empty() ? nullptr : dynamic_cast<CTestSplitFrame*>(frames.front());
}

} // namespace testapp
