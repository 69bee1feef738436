#pragma once

#include "cmdtarget.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>

#include <map>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CView;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The application's main window: an MDI area for the documents' child
// frames, and the owner of every command's QAction. A command goes to the
// first target on the route that handles it (active view, its document,
// active child frame, this frame, the application); one nobody handles is
// disabled. UpdateCommandUI recomputes every action's state from the route;
// it runs after every command, when a menu made with AddMenu opens, and once
// after a burst of changes the targets on the route tell of (the active
// window, the active pane, a view's selection, a document's history).
class CMDIFrameWnd : public QMainWindow, public CCmdTarget
{
    Q_OBJECT

public:
    explicit CMDIFrameWnd(QWidget* pParent = nullptr);
    ~CMDIFrameWnd() override;

    // Creates the frame's bars and panes through OnCreate; false when that fails.
    virtual bool LoadFrame(int nIDResource);

    QMdiArea* GetMDIClient() const { return m_pMDIClient; }
    CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CMDIChildWnd* pFrame);
    CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    // The action of a command, made on first use with its current state;
    // set its text, shortcut, icon, status tip and tooltip, and put it in
    // menus and toolbars. Triggering it runs the command through the route.
    QAction* CommandAction(int nID);
    // nullptr when no action was made for the id.
    QAction* FindCommandAction(int nID) const;

    // A menu of the menu bar whose items are brought up to date as it opens.
    QMenu* AddMenu(const QString& strTitle);

    // Runs a command as the user's click would: only while the route enables
    // it. False when it was not carried out.
    bool ExecuteCommand(int nID);
    // The state of one command from the route; disabled when nobody handles it.
    CCmdUI QueryCommandUI(int nID);
    void UpdateCommandUI();
    // Something the states depend on has changed: they are recomputed once
    // the event loop turns, or before a key or a click that comes first.
    void RequestCommandUIUpdate();
    // Runs the recompute that was asked for, if it has not run yet.
    void UpdateCommandUIIfPending();
    std::vector<CCmdTarget*> GetCommandRoute() const;

    // The active view's message text (CView::GetMessageText) may have changed;
    // runs too when the active window or pane changes. A frame with a status
    // bar shows it there.
    virtual void OnMessageTextChanged() { }

    // The frame's own title; the active document's title is added to it.
    void SetTitle(const QString& strTitle);
    virtual void OnUpdateFrameTitle();

    void OnMDIWindowCmd(int nID);
    void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);
    // Toolbar and status bar: the first of the frame's own QToolBar and QStatusBar.
    void OnBarCheck(int nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);

protected:
    // The toolbar, the status bar and the like are made here; −1 fails the frame.
    virtual int OnCreate();
    // Asks to save modified documents; a Cancel keeps everything open.
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    const CCommandMap* GetCommandMap() const override;

private:
    bool RouteCommand(int nID, CCmdUI* pCmdUI);
    void UpdateAction(QAction* pAction, int nID, const std::vector<CCmdTarget*>& route);
    // Listens to the targets on the route for changes of their commands' states.
    void ListenAlong(const std::vector<CCmdTarget*>& route);
    void ApplyCommandUI(QAction* pAction, const CCmdUI& cmdUI, bool bHandled);
    void OnFocusChanged(QWidget* pOld, QWidget* pNow);
    QWidget* FindControlBar(int nID) const;
    void ArrangeIconicWindows();
    void CascadeWindows();
    void TileWindowsHorizontally();
    // The visible, not minimized windows, the active one last.
    std::vector<QMdiSubWindow*> ArrangedWindows() const;

    QMdiArea* m_pMDIClient;
    std::map<int, QAction*> m_actions;
    QString m_strTitle;
    // What OnUpdateFrameTitle made of it; the window keeps no other title.
    QString m_strShownTitle;
    QMetaObject::Connection m_focusConnection;
    std::vector<QPointer<CCmdUINotifier>> m_listenedNotifiers;
    bool m_bCommandUIPending = false;
    // Watches the input while a recompute is pending.
    QObject* m_pPendingInputFilter;
};
