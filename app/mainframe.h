#pragma once

#include "mdiframewnd.h"

#include <QMetaObject>
#include <QString>

#include <array>
#include <functional>
#include <span>
#include <vector>

class CAircraftPane;
class CCheckPane;
class CDerivedPane;
class CLockKeyState;
class CSkyloomDoc;
class QDockWidget;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QUndoGroup;

// One command as the user meets it. The menus, the keys, the toolbar, the
// status-bar prompts and the tooltips are all made from these rows; the
// texts are translated under CMainFrame.
struct CCommandInfo
{
    int nID;
    // nullptr where the route names the item, as for the recent files.
    const char* pszText;
    // "; " between keys; the first is the one the menu shows.
    const char* pszKeys;
    // nullptr for none.
    const char* pszPrompt;
    const char* pszTip;
    // The toolbar's picture, drawn at the build as the name with ".argb" and "@2x.argb".
    const char* pszImage;
};

std::span<const CCommandInfo> CommandTable();
// nullptr for an id that is no command of the table.
const CCommandInfo* FindCommandInfo(int nID);

// The main window: menu bar, accelerators, toolbar and status bar around
// the area that holds the documents' windows.
class CMainFrame : public CMDIFrameWnd
{
    Q_OBJECT

public:
    CMainFrame();
    ~CMainFrame() override;

    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;

    // The status bar's panes in order: the message pane, then the lock keys.
    static const int indicators[4];

    // The message pane's text: a prompt, else the active view's text (the
    // selected parameter's explanation), else "Ready".
    QString GetMessageText() const;
    // The text of a lock-key pane: its name while the key is on, else empty.
    QString GetIndicatorText(int nID) const;
    CLockKeyState& GetLockKeyState() const { return *m_pLockKeys; }
    QMenu* GetWindowMenu() const { return m_pWindowMenu; }
    // The histories of the open documents; the active one is the active window's.
    QUndoGroup* GetUndoGroup() const { return m_pUndoGroup; }

    void OnMessageTextChanged() override;

    // The active window's model; null while no window is active.
    CSkyloomDoc* GetActiveModelDocument() const;

    // Null until View > Check Model first shows the pane.
    CCheckPane* GetCheckPane() const { return m_pCheckPane; }

    // Window > Tabbed Documents: tabs or windows, kept in the profile.
    void OnWindowTabbed();
    void OnUpdateWindowTabbed(CCmdUI* pCmdUI);
    void SetTabbedDocuments(bool bTabbed);
    void NameTabs();
    void OnViewCheckModel();
    void OnUpdateViewCheckModel(CCmdUI* pCmdUI);
    void OnViewUnits(int nID);
    void OnUpdateViewUnits(CCmdUI* pCmdUI);
    CDerivedPane* GetDerivedPane() const { return m_pDerivedPane; }
    void OnViewDerivedFigures();
    void OnUpdateViewDerivedFigures(CCmdUI* pCmdUI);
    // Null until View > Aircraft View first shows the pane.
    CAircraftPane* GetAircraftPane() const { return m_pAircraftPane; }
    void OnViewAircraftView();
    void OnUpdateViewAircraftView(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

signals:
    // Another window became active, or the active model took a step of its
    // history, was read again, began or ended comparing or took another
    // name: the panes that show it are out of date. Sent once a burst of
    // changes is over; a section chosen is none.
    void activeModelChanged();

protected:
    // Commands, menus, toolbar, status bar; −1 when any of them fails.
    int OnCreate() override;
    const CCommandMap* GetCommandMap() const override;
    bool event(QEvent* pEvent) override;
    // Model files dropped on the window open as File > Open opens them.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // The toolbar is shown and hidden through the View menu only.
    QMenu* createPopupMenu() override { return nullptr; }

private:
    // Every command's action, with its text, keys, prompt, tip and image;
    // false when a key or an image cannot be read.
    bool LoadCommands();
    void LoadMenus();
    void LoadToolBar();
    bool CreateStatusBar();
    // Shows a hidden pane or hides a shown one, giving it nSize across its dock the first time.
    void TogglePane(QDockWidget* pPane, bool& bSized, Qt::DockWidgetArea area, int nSize);
    // Docks a pane made hidden, which refresh fills from the active model.
    void AddPane(QDockWidget* pPane, Qt::DockWidgetArea area, const std::function<void()>& refresh);
    void CreateCheckPane();
    void CreateDerivedPane();
    void CreateAircraftPane();

    void SetMessageText(const QString& strPrompt);
    // What the pane rests on when no prompt is up.
    void ShowIdleMessage();
    void UpdateIndicators();
    void UpdateWindowList();
    void FollowActiveHistory();
    // Listens to the active document from now on, and says it changed.
    void FollowActiveModel();
    // Says activeModelChanged once, when the changes of the moment are over.
    void AfterActiveModelChanges();
    // The local model files among what is being dragged.
    static QStringList DroppedModelFiles(const QMimeData* pData);

    QLabel* m_pMessagePane = nullptr;
    std::array<QLabel*, 3> m_indicatorPanes {};
    CLockKeyState* m_pLockKeys;
    QUndoGroup* m_pUndoGroup;
    QMenu* m_pWindowMenu = nullptr;
    CCheckPane* m_pCheckPane = nullptr;
    bool m_bCheckPaneSized = false;
    CDerivedPane* m_pDerivedPane = nullptr;
    bool m_bDerivedPaneSized = false;
    CAircraftPane* m_pAircraftPane = nullptr;
    bool m_bAircraftPaneSized = false;
    std::vector<QAction*> m_windowListActions;
    QMetaObject::Connection m_activeModelConnection;
    bool m_bActiveModelChangePending = false;
};
