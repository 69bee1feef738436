#include "editresource.h"
#include "gridinit.h"
#include "modaldriver.h"
#include "paramvalue.h"
#include "tableeditdlg.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardPaths>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <vector>

namespace {

using Cells = std::vector<std::uint32_t>;

Cells CellBits(const CTableParam& table)
{
    Cells bits;
    for (int r = 0; r < table.GetDimension(1); ++r) {
        for (int c = 0; c < table.GetDimension(0); ++c)
            bits.push_back(std::bit_cast<std::uint32_t>(table.GetCell(c, r)));
    }
    return bits;
}

void Fill(CTableParam& table, int columns, int rows, std::initializer_list<float> values)
{
    table.Resize(columns, rows);
    int i = 0;
    for (float value : values) {
        table.SetCell(i % columns, i / columns, value);
        ++i;
    }
}

// Clicks the data cell in grid row, column (both from 1).
void ClickCell(CGXGridWnd& grid, int row, int col, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = grid.visualRect(grid.model()->index(row - 1, col - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Keys go where the focus is, as the user's keyboard does: the first one
// opens the cell's editor, the others land in it.
void TypeKeys(const QString& text)
{
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QStringList ModelHeaders(const CGXGridWnd& grid, Qt::Orientation orientation)
{
    QStringList headers;
    const int count = orientation == Qt::Horizontal ? grid.model()->columnCount() : grid.model()->rowCount();
    for (int i = 0; i < count; ++i)
        headers.append(grid.model()->headerData(i, orientation).toString());
    return headers;
}

enum class Commit { ClickOk, EnterWhileEditing, TabThenEnter, ArrowThenClickOk, ClickCellThenOk };

} // namespace

Q_DECLARE_METATYPE(Commit)

class TestTableEditDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void headersAndCells_data();
    void headersAndCells();
    void emptyTable();

    void editCell_data();
    void editCell();
    void untouchedCellsKeepTheirBits();
    void nonNumberRefused_data();
    void nonNumberRefused();
    void cancelStoresNothing_data();
    void cancelStoresNothing();

    void pasteIsClippedToTheTable();
    void copyGivesTabSeparatedText();
};

void TestTableEditDlg::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    GXInit();
}

void TestTableEditDlg::headersAndCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("columnHeaders");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QStringList>("cells"); // row after row

    QTest::newRow("3 x 1") << 3 << 1 << QStringList { "A", "B", "C" } << QStringList { "1" }
                           << QStringList { "1.5", "-0.25", "1e+10" };
    QTest::newRow("2 x 3") << 2 << 3 << QStringList { "A", "B" } << QStringList { "1", "2", "3" }
                           << QStringList { "0", "1.234568e+08", "3.141593", "1e-05", "-0", "1" };
}

void TestTableEditDlg::headersAndCells()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, columnHeaders);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QStringList, cells);

    CTableParam table;
    if (columns == 3)
        Fill(table, 3, 1, { 1.5f, -0.25f, 1e10f });
    else
        Fill(table, 2, 3, { 0.0f, 123456792.0f, 3.14159274f, 1e-5f, -0.0f, 1.0000001f });
    CTableEditDlg dlg(&table);
    dlg.m_strName = QStringLiteral("cl0");

    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit arrays"));
        QCOMPARE(dialog->size(), dlg.MapDialogRect(QRect(0, 0, 355, 188)).size());
        for (const CDialogItem& item : dlg.GetTemplate().items)
            QCOMPARE(dlg.GetDlgItem(item.nId)->geometry(),
                dlg.MapDialogRect(QRect(item.x, item.y, item.cx, item.cy)));
        QCOMPARE(dlg.GetDlgItem(IDC_TABLE_GRID), &grid);
        QVERIFY(grid.isVisible());
        QCOMPARE(modal::Control<QLineEdit>(dialog, IDC_VALUE_NAME)->text(), QStringLiteral("cl0"));
        QTRY_COMPARE(QApplication::focusWidget(), modal::Control<QPushButton>(dialog, IDOK));

        QCOMPARE(grid.GetRowCount(), rows);
        QCOMPARE(grid.GetColCount(), columns);
        QCOMPARE(grid.GetValueRowCol(0, 0), QStringLiteral("y\\x"));
        QStringList gridColumns, gridRows, gridCells;
        for (int c = 1; c <= columns; ++c)
            gridColumns.append(grid.GetValueRowCol(0, c));
        for (int r = 1; r <= rows; ++r) {
            gridRows.append(grid.GetValueRowCol(r, 0));
            for (int c = 1; c <= columns; ++c) {
                gridCells.append(grid.GetValueRowCol(r, c));
                QCOMPARE(grid.GetStyleRowCol(r, c).GetValueType(), CGXStyle::GX_VT_NUMERIC);
            }
        }
        QCOMPARE(gridColumns, columnHeaders);
        QCOMPARE(gridRows, rowHeaders);
        QCOMPARE(gridCells, cells);
        // What the header bars show.
        QCOMPARE(ModelHeaders(grid, Qt::Horizontal), columnHeaders);
        QCOMPARE(ModelHeaders(grid, Qt::Vertical), rowHeaders);

        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-%1").arg(columns == 3 ? "3x1" : "2x3"));

        // Tab stops in template order; the grid takes the place of its control.
        for (QWidget* next :
            { dlg.GetDlgItem(IDCANCEL), dlg.GetDlgItem(IDC_VALUE_NAME), static_cast<QWidget*>(&grid) }) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
    // The grid goes back to the dialog object once the loop has ended.
    QVERIFY(!dlg.m_wndGrid.parentWidget());
}

void TestTableEditDlg::emptyTable()
{
    CTableParam table;
    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dlg.m_wndGrid.GetRowCount(), 0);
        QCOMPARE(dlg.m_wndGrid.GetColCount(), 0);
        QCOMPARE(dlg.m_wndGrid.GetValueRowCol(0, 0), QStringLiteral("y\\x"));
        QVERIFY(dlg.m_wndGrid.verticalHeader()->width() > 0);
        QVERIFY(dlg.m_wndGrid.horizontalHeader()->height() > 0);
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-empty"));
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(table.GetDimension(0), 0);
    QCOMPARE(table.GetDimension(1), 0);
}

void TestTableEditDlg::editCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Commit>("commit");
    QTest::addColumn<float>("stored");

    QTest::newRow("click OK") << "42" << Commit::ClickOk << 42.0f;
    QTest::newRow("Enter while editing") << "1.5e3" << Commit::EnterWhileEditing << 1500.0f;
    QTest::newRow("Tab, then Enter") << "  2" << Commit::TabThenEnter << 2.0f;
    QTest::newRow("arrow, then click OK") << "-0.125 " << Commit::ArrowThenClickOk << -0.125f;
    QTest::newRow("other cell, then OK") << "7" << Commit::ClickCellThenOk << 7.0f;
}

void TestTableEditDlg::editCell()
{
    QFETCH(QString, typed);
    QFETCH(Commit, commit);
    QFETCH(float, stored);

    CTableParam table;
    Fill(table, 3, 2, { 1.0000001f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    Cells expected = CellBits(table);
    expected[2 + 1 * 3] = std::bit_cast<std::uint32_t>(stored);

    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        // Table column 2, row 1 is grid row 2, column 3 (header C).
        QCOMPARE(grid.GetValueRowCol(2, 3), QStringLiteral("6"));
        QCOMPARE(grid.GetValueRowCol(0, 3), QStringLiteral("C"));
        ClickCell(grid, 2, 3);
        TypeKeys(typed);
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        switch (commit) {
        case Commit::ClickOk:
            modal::ClickButton(dialog, IDOK);
            break;
        case Commit::EnterWhileEditing:
            PressKey(Qt::Key_Return);
            break;
        case Commit::TabThenEnter:
            PressKey(Qt::Key_Tab);
            QCOMPARE(grid.GetValueRowCol(2, 3), typed);
            PressKey(Qt::Key_Return);
            break;
        case Commit::ArrowThenClickOk:
            PressKey(Qt::Key_Up);
            QCOMPARE(grid.GetValueRowCol(2, 3), typed);
            modal::ClickButton(dialog, IDOK);
            break;
        case Commit::ClickCellThenOk:
            ClickCell(grid, 1, 1);
            QCOMPARE(grid.GetValueRowCol(2, 3), typed);
            modal::ClickButton(dialog, IDOK);
            break;
        }
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(table.GetCell(2, 1), stored);
    QCOMPARE(CellBits(table), expected);
}

void TestTableEditDlg::untouchedCellsKeepTheirBits()
{
    // Seven digits cannot carry most of these; OK must not round them.
    CTableParam table;
    Fill(table, 3, 3,
        { 1.0000001f, 3.14159274f, 16777216.0f, 123456792.0f, FLT_MAX, std::bit_cast<float>(0x7fc01234u),
            std::bit_cast<float>(1u), -0.0f, 0.1f });
    Cells before = CellBits(table);
    Cells expected = before;
    expected[0 + 2 * 3] = std::bit_cast<std::uint32_t>(8.0f);

    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 1), QStringLiteral("1"));
        // One other cell changes; its neighbours must not.
        ClickCell(dlg.m_wndGrid, 3, 1);
        TypeKeys(QStringLiteral("8"));
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(CellBits(table), expected);
}

void TestTableEditDlg::nonNumberRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column"); // table column and row of the bad cell
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");

    QTest::newRow("comma") << "3,5" << 1 << 1 << "B2";
    QTest::newRow("two points") << "1.2.3" << 2 << 0 << "C1";
    QTest::newRow("typo") << "0.5x" << 0 << 1 << "A2";
    QTest::newRow("letters") << "abc" << 2 << 1 << "C2";
    QTest::newRow("emptied") << "" << 1 << 0 << "B1";
}

void TestTableEditDlg::nonNumberRefused()
{
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, cell);

    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    const Cells before = CellBits(table);

    CTableEditDlg dlg(&table);
    bool refused = false;
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        // A good edit elsewhere is not stored while another cell is refused.
        ClickCell(grid, row == 0 ? 2 : 1, 1 + (column + 1) % 3);
        TypeKeys(QStringLiteral("9"));
        ClickCell(grid, row + 1, column + 1);
        if (typed.isEmpty()) {
            PressKey(Qt::Key_F2);
            PressKey(Qt::Key_A, Qt::ControlModifier);
            PressKey(Qt::Key_Backspace);
        } else
            TypeKeys(typed);
        ClickCell(grid, row == 0 ? 2 : 1, 1 + (column + 2) % 3);

        QString message;
        modal::AnswerMessageBox(&message);
        modal::ClickButton(dialog, IDOK);
        QCOMPARE(message, QStringLiteral("Please enter a number in cell %1.").arg(cell));
        QVERIFY(dialog->isVisible());
        QCOMPARE(CellBits(table), before);
        int currentRow = 0, currentCol = 0;
        QVERIFY(grid.GetCurrentCell(currentRow, currentCol));
        QCOMPARE(currentRow, row + 1);
        QCOMPARE(currentCol, column + 1);
        QCOMPARE(dialog->focusWidget(), &grid);
        modal::Reactivate(dialog);

        // Mended, the same OK goes through.
        TypeKeys(QStringLiteral("3.5"));
        PressKey(Qt::Key_Return);
        refused = true;
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QVERIFY(refused);
    QCOMPARE(table.GetCell(column, row), 3.5f);
    const int other = (column + 1) % 3;
    QCOMPARE(table.GetCell(other, row == 0 ? 1 : 0), 9.0f);
}

void TestTableEditDlg::cancelStoresNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape while editing") << 1;
    QTest::newRow("Escape after the edit") << 2;
    QTest::newRow("close box") << 3;
}

void TestTableEditDlg::cancelStoresNothing()
{
    QFETCH(int, how);

    CTableParam table;
    Fill(table, 2, 2, { 1.0000001f, 2.0f, 3.0f, 4.0f });
    const Cells before = CellBits(table);
    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        TypeKeys(QStringLiteral("55"));
        if (how == 2) {
            PressKey(Qt::Key_Down);
            QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 2), QStringLiteral("55"));
        }
        switch (how) {
        case 0:
            modal::ClickButton(dialog, IDCANCEL);
            break;
        case 1:
        case 2:
            PressKey(Qt::Key_Escape);
            break;
        case 3:
            dialog->close();
            break;
        }
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QCOMPARE(CellBits(table), before);
}

void TestTableEditDlg::pasteIsClippedToTheTable()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    QGuiApplication::clipboard()->setText(QStringLiteral("9\t8\t7\r\n6\t5\t4\r\n3\t2\t1\r\n"));

    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg.m_wndGrid.GetRowCount(), 2);
        QCOMPARE(dlg.m_wndGrid.GetColCount(), 3);
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-pasted"));
        PressKey(Qt::Key_Return);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(table.GetDimension(0), 3);
    QCOMPARE(table.GetDimension(1), 2);
    const std::vector<float> expected = { 1.0f, 9.0f, 8.0f, 4.0f, 6.0f, 5.0f };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(table.GetCell(i % 3, i / 3), expected[i]);
}

void TestTableEditDlg::copyGivesTabSeparatedText()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.5f, 2.0f, 3.0f, 4.0f, -5.25f, 6e-7f });
    QGuiApplication::clipboard()->clear();
    CTableEditDlg dlg(&table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        ClickCell(dlg.m_wndGrid, 2, 3, Qt::ShiftModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier);
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t3\n-5.25\t6e-07"));
}

QTEST_MAIN(TestTableEditDlg)
#include "tst_tableeditdlg.moc"
