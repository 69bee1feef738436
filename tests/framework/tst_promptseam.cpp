// The prompt seam: queued answers stand in for the user, and questions are
// kept only while a test has asked for them, so the program keeps nothing.

#include "commandids.h"
#include "prompt.h"

#include <QApplication>
#include <QTest>

// The seam's state is static and outlives a test function, so cleanup restores it after each data
// row; otherwise one row's strict mode or leftovers would reach the next.
class TestPromptSeam : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void queuedAnswerIsRecordedOnlyWhenStrict_data();
    void queuedAnswerIsRecordedOnlyWhenStrict();
};

void TestPromptSeam::cleanup()
{
    CPromptSeam::SetStrict(false);
    CPromptSeam::Reset();
}

void TestPromptSeam::queuedAnswerIsRecordedOnlyWhenStrict_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("strict");

    // Three kinds in two modes make six rows, named like "open, as shipped" and "open, strict".
    for (const bool strict : { false, true }) {
        const char* mode = strict ? "strict" : "as shipped";
        QTest::addRow("message box, %s", mode) << int(CPromptSeam::MessageBox) << strict;
        QTest::addRow("open, %s", mode) << int(CPromptSeam::OpenFile) << strict;
        QTest::addRow("save as, %s", mode) << int(CPromptSeam::SaveFile) << strict;
    }
}

// The queued answer must come back in either mode; strictness decides only whether the question is
// recorded.
void TestPromptSeam::queuedAnswerIsRecordedOnlyWhenStrict()
{
    QFETCH(int, kind);
    QFETCH(bool, strict);
    CPromptSeam::SetStrict(strict);

    // Many questions, as a long session asks them.
    const QString strPath = QStringLiteral("/models/a.slm");
    // Each pass queues one answer and asks one question that uses it up, so 100 passes should
    // leave 100 records when strict and none otherwise.
    for (int i = 0; i < 100; ++i) {
        switch (kind) {
        case CPromptSeam::MessageBox:
            CPromptSeam::QueueAnswer(IDNO);
            QCOMPARE(AfxMessageBox(QStringLiteral("Save changes?"), MB_YESNOCANCEL), IDNO);
            break;
        case CPromptSeam::OpenFile:
            CPromptSeam::QueueFileName(strPath);
            QCOMPARE(AfxPromptOpenFileName(QStringLiteral("Skyloom Files (*.slm)")), strPath);
            break;
        case CPromptSeam::SaveFile:
            CPromptSeam::QueueFileName(strPath);
            QCOMPARE(AfxPromptSaveFileName(strPath, QStringLiteral("Skyloom Files (*.slm)"), "slm"), strPath);
            break;
        }
    }

    const std::vector<CPromptSeam::Prompt> prompts = CPromptSeam::TakePrompts();
    QCOMPARE(prompts.size(), strict ? std::size_t(100) : std::size_t(0));
    for (const CPromptSeam::Prompt& prompt : prompts)
        QCOMPARE(int(prompt.kind), kind);
    // The first TakePrompts handed the records over, so a second finds nothing in either mode.
    QVERIFY(CPromptSeam::TakePrompts().empty());
}

QTEST_MAIN(TestPromptSeam)
#include "tst_promptseam.moc"
