#include "modaldriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>

namespace modal {

namespace {

constexpr int kPollMs = 5;
constexpr int kOpenMs = 10000;
constexpr int kActivateMs = 2000;

// The test function and data row now running.
QByteArray CurrentTest()
{
    QByteArray test = QTest::currentTestFunction();
    if (const char* pszTag = QTest::currentDataTag())
        test += QByteArray("(") + pszTag + ')';
    return test;
}

void Fail(const QByteArray& message)
{
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

// The modal dialog up now, unless it is the one that was up before.
QDialog* NewModalDialog(const QWidget* pOpenBefore)
{
    QWidget* pModal = QApplication::activeModalWidget();
    return pModal == pOpenBefore ? nullptr : qobject_cast<QDialog*>(pModal);
}

} // namespace

void Drive(std::function<void(QDialog*)> step)
{
    // A dialog may come straight away or only after the action's own event
    // loops, so the driver looks at once and then keeps looking.
    auto* pTimer = new QTimer(QCoreApplication::instance());
    pTimer->setInterval(0);
    const QPointer<QWidget> pOpenBefore = QApplication::activeModalWidget();
    const QByteArray test = CurrentTest();
    const QDeadlineTimer deadline(kOpenMs);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, step, pOpenBefore, test, deadline] {
        pTimer->setInterval(kPollMs);
        // The step refers to the test's locals: it must never run in a later test.
        if (CurrentTest() != test) {
            pTimer->stop();
            pTimer->deleteLater();
            Fail("no modal dialog opened in " + test);
            return;
        }
        QPointer<QDialog> pDialog = NewModalDialog(pOpenBefore);
        if (!pDialog) {
            if (deadline.hasExpired()) {
                pTimer->stop();
                pTimer->deleteLater();
                Fail("no modal dialog opened");
            }
            return;
        }
        pTimer->stop();
        pTimer->deleteLater();
        // QTest::qWaitForWindowActive counts the owner's activation as the dialog's.
        const bool bActive = QTest::qWaitFor(
            [pDialog] { return !pDialog || QApplication::activeWindow() == pDialog; }, kActivateMs);
        if (bActive && pDialog)
            step(pDialog);
        else
            Fail("the dialog did not become active");
        if (pDialog && pDialog->isVisible()) {
            Fail("the step left the dialog open");
            pDialog->done(QDialog::Rejected);
        }
    });
    pTimer->start();
}

void AnswerMessageBox(QString* pText)
{
    QTimer::singleShot(0, [pText] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        *pText = pBox->text();
        pBox->button(QMessageBox::Ok)->click();
    });
}

void Reactivate(QDialog* pDialog)
{
    pDialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pDialog));
}

void ClickButton(QDialog* pDialog, int nID)
{
    auto* pButton = Control<QPushButton>(pDialog, nID);
    QVERIFY2(pButton, qPrintable(QStringLiteral("no button %1").arg(nID)));
    QTest::mouseClick(pButton, Qt::LeftButton);
}

void Screenshot(QWidget* pWidget, const QString& strName, const QRect& rect)
{
    const QString strFolder = QStringLiteral(SKYLOOM_SCREENSHOT_DIR);
    QVERIFY2(QDir().mkpath(strFolder), qPrintable(strFolder));
    const QString strPath = strFolder + QLatin1Char('/') + strName + QStringLiteral(".png");
    QVERIFY2(pWidget->grab(rect).save(strPath), qPrintable(strPath));
}

NoDialogGuard::NoDialogGuard()
    : m_pOpenBefore(QApplication::activeModalWidget())
{
    // Watching until asked, not once: a dialog that came later would
    // otherwise stay open and hang the test.
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        ++m_nLooks;
        if (QDialog* pDialog = NewModalDialog(m_pOpenBefore)) {
            m_bSeen = true;
            pDialog->reject();
        }
    });
    m_timer.start();
}

bool NoDialogGuard::DialogOpened()
{
    if (m_timer.isActive()) {
        // Two looks, so the events the action posted have all run in between.
        const int nLooks = m_nLooks;
        const bool bLooked = QTest::qWaitFor([this, nLooks] { return m_nLooks >= nLooks + 2; }, kOpenMs);
        m_timer.stop();
        if (!bLooked)
            Fail("the guard never looked for a dialog");
    }
    return m_bSeen;
}

} // namespace modal
