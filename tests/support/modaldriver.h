#pragma once

// Drives modal dialogs as a user does, for every GUI suite: a step runs on
// the dialog once it is up and active, and a broken step or a dialog that
// never comes fails the test instead of hanging it.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace modal {

// Runs step on the next modal dialog once that dialog is the active window.
// Queue it before the action that opens the dialog. The test fails when no
// dialog comes, when it does not become active, or when the step leaves it
// open; the dialog is then closed, so the action's loop ends.
void Drive(std::function<void(QDialog*)> step);

// Answers the next message box with OK and keeps its text. Queue it just
// before the action that should show the box.
void AnswerMessageBox(QString* pText);

// The window manager gives the activation back to the dialog once a
// message box over it closes; the offscreen platform has none.
void Reactivate(QDialog* pDialog);

// The dialog's control of that id, made from its template.
template <class Widget> Widget* Control(QDialog* pDialog, int nID)
{
    return pDialog->findChild<Widget*>(QStringLiteral("control%1").arg(nID));
}

// Clicks the dialog's button of that id; fails when there is none.
void ClickButton(QDialog* pDialog, int nID);

// Saves a picture of the widget, or of that part of it, as name.png in the
// build's screenshot folder.
void Screenshot(
    QWidget* pWidget, const QString& strName, const QRect& rect = QRect(QPoint(0, 0), QSize(-1, -1)));

// Notes whether a modal dialog opened while it watched, and closes any at once.
class NoDialogGuard
{
public:
    NoDialogGuard();
    NoDialogGuard(const NoDialogGuard&) = delete;
    NoDialogGuard& operator=(const NoDialogGuard&) = delete;

    // Call once the action is over; it lets pending events run first.
    bool DialogOpened();

private:
    QTimer m_timer;
    QPointer<QWidget> m_pOpenBefore;
    int m_nLooks = 0;
    bool m_bSeen = false;
};

} // namespace modal

// Fail the calling test at once when a helper has failed.
#define DRIVE(call)                     \
    do {                                \
        call;                           \
        if (QTest::currentTestFailed()) \
            return;                     \
    } while (false)
