#include "gridwnd.h"
#include "paramvalue.h"
#include "tableeditdlg.h"

#include <QStandardPaths>
#include <QtTest>

#include <stdexcept>

// Without the grid kit's start-up there is no grid: the table dialog cannot
// be made and a grid refuses to initialise.
class TestGridNoInit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void gridRefuses();
    void tableDialogCannotBeMade();
};

void TestGridNoInit::gridRefuses()
{
    CGXGridWnd grid;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, grid.Initialize());
    QVERIFY(!grid.IsInitialized());
    QVERIFY(!grid.SetRowCount(3));
}

void TestGridNoInit::tableDialogCannotBeMade()
{
    CTableParam table;
    table.Resize(2, 1);
    table.SetCell(1, 0, 4.5f);
    CTableEditDlg dlg(table);
    QTest::ignoreMessage(QtWarningMsg, "Dialog 132: cannot create control 1018 of window class \"GXWND\"");
    QCOMPARE(dlg.DoModal(), -1);
    QCOMPARE(dlg.m_table.GetCell(1, 0), 4.5f);
    QCOMPARE(dlg.m_table.GetDimension(0), 2);
}

QTEST_MAIN(TestGridNoInit)
#include "tst_gridnoinit.moc"
