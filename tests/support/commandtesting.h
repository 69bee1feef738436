#pragma once

#include "mdiframewnd.h"

#include <QAction>
#include <QString>
#include <QTest>

// Triggers a command as a click on its menu item would. Fails the test when
// the main frame has no action for the command or the action is disabled,
// so a routing fault shows as a failure instead of as nothing happening.
#define TRIGGER_COMMAND(pMainFrame, nID)                                                                \
    do {                                                                                                \
        QAction* pAction_ = (pMainFrame)->FindCommandAction(nID);                                       \
        QVERIFY2(pAction_, qPrintable(QStringLiteral("no action for command %1").arg(nID)));            \
        QVERIFY2(pAction_->isEnabled(), qPrintable(QStringLiteral("command %1 is disabled").arg(nID))); \
        pAction_->trigger();                                                                            \
    } while (false)

// The state the user sees, read from the action without recomputing it.
inline bool IsCommandEnabled(const CMDIFrameWnd* pMainFrame, int nID)
{
    const QAction* pAction = pMainFrame->FindCommandAction(nID);
    return pAction && pAction->isEnabled();
}

inline bool IsCommandChecked(const CMDIFrameWnd* pMainFrame, int nID)
{
    const QAction* pAction = pMainFrame->FindCommandAction(nID);
    return pAction && pAction->isChecked();
}
