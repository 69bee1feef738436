#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace modal {

// Runs step on the modal dialog as soon as its loop runs. Queue it before
// DoModal. A step that fails (or forgets to close the dialog) still ends
// the loop, so a broken test fails instead of hanging.
inline void Drive(std::function<void(QDialog*)> step)
{
    QTimer::singleShot(0, [step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTest::qFail("no modal dialog is open", __FILE__, __LINE__);
            return;
        }
        // The user works in the dialog once it is the active window.
        if (!QTest::qWaitForWindowActive(dialog))
            QTest::qFail("the dialog did not become active", __FILE__, __LINE__);
        else
            step(dialog);
        if (dialog->isVisible()) {
            QTest::qFail("the step left the dialog open", __FILE__, __LINE__);
            dialog->done(0);
        }
    });
}

// Answers the next message box with OK and keeps its text. Queue it just
// before the action that should show the box.
inline void AnswerMessageBox(QString* text)
{
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// The window manager gives the activation back to the dialog once a
// message box over it closes; the offscreen platform has none.
inline void Reactivate(QDialog* dialog)
{
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

inline QPushButton* Button(QDialog* dialog, int id)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("control%1").arg(id));
}

template <class Widget> Widget* Control(QDialog* dialog, int id)
{
    return dialog->findChild<Widget*>(QStringLiteral("control%1").arg(id));
}

inline void Click(QDialog* dialog, int id)
{
    QPushButton* button = Button(dialog, id);
    QVERIFY2(button, "no such button");
    QTest::mouseClick(button, Qt::LeftButton);
}

// Saves a picture of the dialog under the test's build folder.
inline void Screenshot(QWidget* widget, const QString& name)
{
    const QString path = QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
    QVERIFY2(widget->grab().save(path), qPrintable(path));
}

} // namespace modal
