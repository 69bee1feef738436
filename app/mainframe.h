#pragma once

#include "mdiframewnd.h"

#include <QString>

#include <array>
#include <vector>

class CCheckPane;
class CLockKeyState;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QUndoGroup;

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

    // Null until View > Check Model first shows the pane.
    CCheckPane* GetCheckPane() const { return m_pCheckPane; }

    void OnViewCheckModel();
    void OnUpdateViewCheckModel(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

protected:
    // Menu and accelerators, toolbar, status bar; −1 when any of them fails.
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
    bool LoadMenuAndAccelerators();
    bool LoadToolBar();
    bool CreateStatusBar();
    void CreateCheckPane();
    QAction* SetUpCommand(int nID);

    void SetMessageText(const QString& strPrompt);
    // What the pane rests on when no prompt is up.
    void ShowIdleMessage();
    void UpdateIndicators();
    void UpdateWindowList();
    void FollowActiveHistory();
    // The local model files among what is being dragged.
    static QStringList DroppedModelFiles(const QMimeData* pData);

    QLabel* m_pMessagePane = nullptr;
    std::array<QLabel*, 3> m_indicatorPanes {};
    CLockKeyState* m_pLockKeys;
    QUndoGroup* m_pUndoGroup;
    QMenu* m_pWindowMenu = nullptr;
    CCheckPane* m_pCheckPane = nullptr;
    bool m_bCheckPaneSized = false;
    std::vector<QAction*> m_windowListActions;
};
