#pragma once

// Drives the editor as a user does: menus opened from the menu bar and
// clicked, toolbar buttons clicked, keys typed where the focus is, items of
// the tree and cells of the list clicked. Only the suites of the application
// include it; they link the app layer it needs. Dialogs are driven with
// modaldriver.h.

#include "commandids.h"
#include "mainframe.h"
#include "mdichildwnd.h"
#include "modaldriver.h"
#include "prompt.h"
#include "skyloomdoc.h"
#include "skyloomlist.h"
#include "skyloomview.h"
#include "splitterframe.h"
#include "winapp.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

namespace driver {

inline CMainFrame* MainFrame()
{
    return qobject_cast<CMainFrame*>(AfxGetMainWnd());
}

inline CSplitterFrame* ActiveFrame()
{
    CMainFrame* pFrame = MainFrame();
    return pFrame ? qobject_cast<CSplitterFrame*>(pFrame->MDIGetActive()) : nullptr;
}

inline CSkyloomView* Tree(CSplitterFrame* pFrame = ActiveFrame())
{
    return pFrame ? dynamic_cast<CSkyloomView*>(pFrame->m_wndSplitter.GetPane(0, 0)) : nullptr;
}

inline CSkyloomList* List(CSplitterFrame* pFrame = ActiveFrame())
{
    return pFrame ? dynamic_cast<CSkyloomList*>(pFrame->m_wndSplitter.GetPane(0, 1)) : nullptr;
}

// The popup of the menu bar that holds the command's item.
inline QMenu* MenuOf(QAction* pAction)
{
    for (QAction* pTop : MainFrame()->menuBar()->actions()) {
        if (QMenu* pMenu = pTop->menu(); pMenu && pMenu->actions().contains(pAction))
            return pMenu;
    }
    return nullptr;
}

// Opens the popup from the menu bar, as a click on its title does.
inline void OpenMenu(QMenu* pMenu)
{
    MainFrame()->menuBar()->setActiveAction(pMenu->menuAction());
    QVERIFY(QTest::qWaitForWindowExposed(pMenu));
}

inline void CloseMenus()
{
    while (QWidget* pPopup = QApplication::activePopupWidget())
        pPopup->close();
}

// The state of a menu item as the user sees it with its menu open.
inline bool MenuItemEnabled(int nID, bool* pbChecked = nullptr, QString* pstrText = nullptr)
{
    QAction* pAction = MainFrame()->FindCommandAction(nID);
    QMenu* pMenu = pAction ? MenuOf(pAction) : nullptr;
    if (!pMenu)
        return false;
    OpenMenu(pMenu);
    const bool bEnabled = pAction->isEnabled();
    if (pbChecked)
        *pbChecked = pAction->isChecked();
    if (pstrText)
        *pstrText = pAction->text();
    CloseMenus();
    return bEnabled;
}

// Clicks the command's menu item. Fails when the command has no item or
// the item is disabled, so a routing fault cannot pass for a no-op.
inline void ChooseMenuItem(int nID)
{
    QAction* pAction = MainFrame()->FindCommandAction(nID);
    QVERIFY2(pAction, qPrintable(QStringLiteral("no action for command %1").arg(nID)));
    QMenu* pMenu = MenuOf(pAction);
    QVERIFY2(pMenu, qPrintable(QStringLiteral("command %1 has no menu item").arg(nID)));
    OpenMenu(pMenu);
    if (!pAction->isEnabled()) {
        CloseMenus();
        QFAIL(qPrintable(QStringLiteral("menu item %1 is disabled").arg(pAction->text())));
    }
    QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pAction).center());
}

// Opens the menu that holds the submenu nSubmenuID, opens the submenu with
// the right arrow, as the keyboard does, and clicks its item nID.
inline void ChooseSubmenuItem(int nSubmenuID, int nID)
{
    QMenu* pMenu = nullptr;
    QAction* pSubmenu = nullptr;
    for (QAction* pTop : MainFrame()->menuBar()->actions()) {
        for (QAction* pItem : pTop->menu() ? pTop->menu()->actions() : QList<QAction*>()) {
            if (pItem->data().toInt() == nSubmenuID && pItem->menu()) {
                pMenu = pTop->menu();
                pSubmenu = pItem;
            }
        }
    }
    QVERIFY2(pSubmenu, qPrintable(QStringLiteral("no submenu for command %1").arg(nSubmenuID)));
    OpenMenu(pMenu);
    QVERIFY(pSubmenu->isEnabled());
    pMenu->setActiveAction(pSubmenu);
    QTest::keyClick(pMenu, Qt::Key_Right);
    QVERIFY(QTest::qWaitForWindowExposed(pSubmenu->menu()));
    QAction* pAction = MainFrame()->FindCommandAction(nID);
    QVERIFY(pAction && pAction->isEnabled());
    QTest::mouseClick(
        pSubmenu->menu(), Qt::LeftButton, {}, pSubmenu->menu()->actionGeometry(pAction).center());
    CloseMenus();
}

// File > Open of strPath, answered in the file dialog; the model it opened.
inline CSkyloomDoc* OpenFromMenu(const QString& strPath)
{
    CPromptSeam::QueueFileName(strPath);
    ChooseMenuItem(ID_FILE_OPEN);
    CSplitterFrame* pFrame = ActiveFrame();
    return pFrame ? dynamic_cast<CSkyloomDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

inline QWidget* ToolBarButton(int nID)
{
    QAction* pAction = MainFrame()->FindCommandAction(nID);
    return pAction ? MainFrame()->m_wndToolBar->widgetForAction(pAction) : nullptr;
}

// Clicks the command's toolbar button; fails when there is none or it is disabled.
inline void ClickToolBarButton(int nID)
{
    QWidget* pButton = ToolBarButton(nID);
    QVERIFY2(pButton, qPrintable(QStringLiteral("command %1 has no toolbar button").arg(nID)));
    QVERIFY2(pButton->isEnabled(), qPrintable(QStringLiteral("toolbar button %1 is disabled").arg(nID)));
    QTest::mouseClick(pButton, Qt::LeftButton);
}

// A key press where the keyboard focus is.
inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    // Once a dialog has closed, a window manager activates the main window
    // again; the offscreen platform has none, so the test does it. If it
    // does not come, the key goes where the focus is, as a user's would.
    if (!QApplication::activeModalWidget() && !QApplication::activeWindow()) {
        MainFrame()->activateWindow();
        static_cast<void>(QTest::qWaitFor([] { return QApplication::activeWindow() == MainFrame(); }, 2000));
    }
    QWidget* pTarget = QApplication::focusWidget();
    if (!pTarget)
        pTarget = MainFrame();
    QTest::keyClick(pTarget, key, modifiers);
}

// The tree's root item, expanded with the keyboard as the user opens it.
inline QTreeWidgetItem* ExpandRoot(CSkyloomView* pTree)
{
    QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
    if (!pRoot)
        return nullptr;
    pTree->setFocus(Qt::MouseFocusReason);
    if (pTree->currentItem() != pRoot)
        QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pRoot).center());
    if (!pRoot->isExpanded())
        QTest::keyClick(pTree, Qt::Key_Plus);
    return pRoot;
}

// Clicks the section's item in the tree, opening the root first.
inline void SelectSection(CSkyloomView* pTree, const QString& strName)
{
    QTreeWidgetItem* pRoot = ExpandRoot(pTree);
    QVERIFY(pRoot);
    QVERIFY(pRoot->isExpanded());
    for (int i = 0; i < pRoot->childCount(); ++i) {
        QTreeWidgetItem* pItem = pRoot->child(i);
        if (pItem->text(0) == strName) {
            pTree->scrollToItem(pItem);
            QTest::mouseClick(pTree->viewport(), Qt::LeftButton, {}, pTree->visualItemRect(pItem).center());
            QCOMPARE(pTree->currentItem(), pItem);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no section %1 in the tree").arg(strName)));
}

inline int RowOf(const CSkyloomList* pList, const QString& strLabel)
{
    for (int i = 0; i < pList->GetItemCount(); ++i) {
        if (pList->GetItemText(i, 0) == strLabel)
            return i;
    }
    return -1;
}

inline void DoubleClickCell(CSkyloomList* pList, int nRow, int nCol)
{
    pList->scrollToItem(pList->topLevelItem(nRow));
    QTest::mouseDClick(pList->viewport(), Qt::LeftButton, {}, pList->GetSubItemRect(nRow, nCol).center());
}

inline void ClickCell(CSkyloomList* pList, int nRow, int nCol)
{
    pList->scrollToItem(pList->topLevelItem(nRow));
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->GetSubItemRect(nRow, nCol).center());
}

} // namespace driver
