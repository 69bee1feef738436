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
        (pMainFrame)->UpdateCommandUIIfPending();                                                       \
        QAction* pAction_ = (pMainFrame)->FindCommandAction(nID);                                       \
        QVERIFY2(pAction_, qPrintable(QStringLiteral("no action for command %1").arg(nID)));            \
        QVERIFY2(pAction_->isEnabled(), qPrintable(QStringLiteral("command %1 is disabled").arg(nID))); \
        pAction_->trigger();                                                                            \
    } while (false)

// The state the user sees, read from the action once the recompute the frame
// was asked for has run. Without such a request nothing is recomputed, so a
// change nobody told the frame of shows as a stale state.
inline bool IsCommandEnabled(CMDIFrameWnd* pMainFrame, int nID)
{
    pMainFrame->UpdateCommandUIIfPending();
    const QAction* pAction = pMainFrame->FindCommandAction(nID);
    return pAction && pAction->isEnabled();
}

inline bool IsCommandChecked(CMDIFrameWnd* pMainFrame, int nID)
{
    pMainFrame->UpdateCommandUIIfPending();
    const QAction* pAction = pMainFrame->FindCommandAction(nID);
    return pAction && pAction->isChecked();
}
