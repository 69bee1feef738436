/*
 * Runs the table editing dialog for real and drives it by simulated mouse and keys, then checks
 * what the grid, the plot and the handed-back table hold. A test fills a CTableParam, builds a
 * CTableEditDlg on it, gives modal::Drive a function and only then calls DoModal, which blocks
 * until that function closes the dialog. Edits live in the grid until OK writes them to
 * dlg.m_table; Cancel leaves that table alone. Values are mostly compared as bit patterns, and
 * messages are answered and collected through StrictPrompts. The grid kit must be started before a
 * dialog can be made.
 */
#include "commandids.h"
#include "ddx.h"
#include "editresource.h"
#include "gridinit.h"
#include "modaldriver.h"
#include "numbertext.h"
#include "paramvalue.h"
#include "prompt.h"
#include "tableeditdlg.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using Cells = std::vector<std::uint32_t>;

// Flattens a table row after row, so the cell at column c, row r lands at index c + r * columns.
// Bits are compared instead of floats because a NaN never equals itself and -0 equals 0: a float
// comparison would fail on the first and miss a lost sign on the second.
Cells CellBits(const CTableParam& table)
{
    Cells bits;
    // Dimension 0 counts columns and dimension 1 counts rows, and GetCell takes the column first.
    // The grid's own calls take the row first and count from 1, so mixing the two orders up swaps
    // cells without a compile error.
    for (int r = 0; r < table.GetDimension(1); ++r) {
        for (int c = 0; c < table.GetDimension(0); ++c)
            bits.push_back(std::bit_cast<std::uint32_t>(table.GetCell(c, r)));
    }
    return bits;
}

// Sizes the table, then writes the values in reading order. With 3 columns the fifth value has i =
// 4 and goes to column 4 % 3 = 1, row 4 / 3 = 1. The list should hold columns * rows values; with
// zero columns it must be empty, or the division is by zero.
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
    // Grid coordinates count the headers as row and column 0, while the model's indexes start at
    // the first data cell, hence the - 1 on both. The click goes to the viewport because
    // visualRect gives viewport coordinates.
    const QRect rect = grid.visualRect(grid.model()->index(row - 1, col - 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Keys go where the focus is, as the user's keyboard does: the first one
// opens the cell's editor, the others land in it.
void TypeKeys(const QString& text)
{
    // The focus widget is asked for again at each character: the first key goes to the grid, and
    // the editor it opens then has the focus. A pointer fetched once before the loop would keep
    // sending keys to the grid. The text must be Latin-1, since toLatin1 turns other characters
    // into 0.
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// Sends one key to whatever has the focus, so the same call means different things by state:
// Return in an open editor stores the cell and confirms the dialog, Escape there drops only the
// text being typed.
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Reads the header texts from the model, where sections count from 0, and not through
// GetValueRowCol. Comparing both against the same list shows that the header bars and the grid's
// row and column 0 agree.
QStringList ModelHeaders(const CGXGridWnd& grid, Qt::Orientation orientation)
{
    QStringList headers;
    const int count = orientation == Qt::Horizontal ? grid.model()->columnCount() : grid.model()->rowCount();
    for (int i = 0; i < count; ++i)
        headers.append(grid.model()->headerData(i, orientation).toString());
    return headers;
}

// Messages are answered from a queue for the guard's life; one more than
// queued ends the run.
struct StrictPrompts
{
    // Clears what an earlier test left behind before strict mode starts, so that a leftover answer
    // cannot serve a message of this test. The destructor does the same in reverse, also when a
    // failed check returns early.
    StrictPrompts()
    {
        CPromptSeam::Reset();
        CPromptSeam::SetStrict(true);
    }
    ~StrictPrompts()
    {
        CPromptSeam::SetStrict(false);
        CPromptSeam::Reset();
    }
    // A copy would reset the shared prompt state a second time, in the middle of the test that
    // still relies on it.
    StrictPrompts(const StrictPrompts&) = delete;
    StrictPrompts& operator=(const StrictPrompts&) = delete;

    // Hands over the messages shown so far and removes them, so a second call gives only newer
    // ones. Callers that poll must therefore add up the results; an empty list means that nothing
    // was shown since the last call.
    static QStringList Texts()
    {
        QStringList texts;
        for (const CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
            texts.append(prompt.strText);
        return texts;
    }
};

// What the plot draws, a line a series: "name: v, v, v", with nan for a gap.
QStringList PlotLines(const std::vector<TablePlotSeries>& series)
{
    // QString::number writes a double with six significant digits by default. That hides the tail
    // a float gains when widened: 1.1f is about 1.10000002 as a double and still prints as 1.1.
    // These lines thus check which cells are plotted, not their exact bits.
    QStringList lines;
    for (const TablePlotSeries& one : series) {
        QStringList values;
        for (double value : one.values)
            values.append(QString::number(value));
        lines.append(one.strName + QStringLiteral(": ") + values.join(QStringLiteral(", ")));
    }
    return lines;
}

QPalette DarkPalette()
{
    // The two-colour constructor takes the button and the window colour and works out the
    // remaining roles from them. The roles set below are those for text, backgrounds and
    // selection, fixed so that the result does not depend on that derivation.
    QPalette palette(QColor(53, 53, 56), QColor(40, 40, 43));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// Every control that shows lies inside the dialog and clear of the others,
// in its place: labels over their fields, the plot beside the grid, the
// buttons right of everything; the grid and the plot are no smaller than
// the template makes them.
void CheckLayout(const CTableEditDlg& dlg)
{
    // Collects the controls already checked, so each new one is compared with those before it and
    // a pair is tested once. A failed QVERIFY returns from this function only, not from the
    // caller.
    std::vector<const QWidget*> shown;
    for (const CDialogItem& item : dlg.GetTemplate().items) {
        const QWidget* pControl = dlg.GetDlgItem(item.nId);
        QVERIFY(pControl);
        // A control that is hidden on purpose, such as the explanation label without a text, may
        // keep a rectangle that overlaps others, so it takes no part in the overlap test. isHidden
        // asks for the control's own state, whatever its parents do.
        if (pControl->isHidden())
            continue;
        const QString name = QStringLiteral("control %1").arg(item.nId);
        QVERIFY2(dlg.rect().contains(pControl->geometry()), qPrintable(name));
        for (const QWidget* pOther : shown)
            QVERIFY2(!pOther->geometry().intersects(pControl->geometry()), qPrintable(name));
        shown.push_back(pControl);
    }
    // QRect::bottom and right are the last pixel inside the rectangle, top + height - 1 and left +
    // width - 1. A strict less-than against the neighbour's top or left therefore means no shared
    // pixel, and touching edges still pass.
    const auto place = [&dlg](int nID) { return dlg.GetDlgItem(nID)->geometry(); };
    QVERIFY(place(IDC_STATIC_NAME).bottom() < place(IDC_VALUE_NAME).top());
    QVERIFY(place(IDC_VALUE_NAME).bottom() < place(IDC_STATIC_DATA).top());
    QVERIFY(place(IDC_STATIC_DATA).bottom() < place(IDC_TABLE_GRID).top());
    QCOMPARE(place(IDC_STATIC_DATA).left(), place(IDC_TABLE_GRID).left());
    QVERIFY(place(IDC_TABLE_PLOT_BY_COLUMNS).bottom() < place(IDC_TABLE_PLOT).top());
    QVERIFY(place(IDC_TABLE_GRID).right() < place(IDC_TABLE_PLOT).left());
    QCOMPARE(place(IDC_TABLE_GRID).top(), place(IDC_TABLE_PLOT).top());
    QVERIFY(place(IDC_TABLE_PLOT).right() < place(IDOK).left());
    QVERIFY(place(IDOK).bottom() < place(IDCANCEL).top());
    // MapDialogRect turns template units into pixels for the dialog's font, so expected sizes are
    // given as template numbers, here a button of 50 by 14, and hold whatever the font. The grid
    // and the plot may be larger than their template size but not smaller.
    QCOMPARE(place(IDOK).size(), dlg.MapDialogRect(QRect(0, 0, 50, 14)).size());
    const QSize templateGrid = dlg.MapDialogRect(QRect(0, 0, 204, 116)).size();
    QVERIFY(place(IDC_TABLE_GRID).width() >= templateGrid.width());
    QVERIFY(place(IDC_TABLE_GRID).height() >= templateGrid.height());
    QVERIFY(place(IDC_TABLE_PLOT).height() >= templateGrid.height());
}

// The ways an edit is ended in editCell. ClickOk and EnterWhileEditing finish the dialog with the
// text still in the open editor, so OK has to fetch it from there; the other three store the cell
// first by leaving it.
enum class Commit { ClickOk, EnterWhileEditing, TabThenEnter, ArrowThenClickOk, ClickCellThenOk };

} // namespace

// Lets QTest carry a Commit as a column type in addColumn and QFETCH. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Commit)

class TestTableEditDlg : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the other slots. A slot with the ending _data supplies the rows
    // for the function of the same name, which then runs once a row.
    void initTestCase();

    void headersAndCells_data();
    void headersAndCells();
    void emptyTable();
    void gridAndNameNamedByTheirLabels_data();
    void gridAndNameNamedByTheirLabels();
    void explanationAboveTheGrid_data();
    void explanationAboveTheGrid();

    void editCell_data();
    void editCell();
    void untouchedCellsKeepTheirBits();
    void nonNumberRefused_data();
    void nonNumberRefused();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
    void escapeInACellRevertsOnlyThatCell();
    void typedOverTheShownTextIsStored_data();
    void typedOverTheShownTextIsStored();
    void editorOpensWithTheExactText_data();
    void editorOpensWithTheExactText();
    void deleteMakesCellsZero();
    void copyAndPasteBetweenTablesIsBitExact();
    void undoTakesBackAWholeDeleteOrPaste_data();
    void undoTakesBackAWholeDeleteOrPaste();

    void pasteIsClippedToTheTable();
    void copyGivesTabSeparatedText();

    void plotFollowsTypedAndPastedCells();
    void plotRowsOrColumnsAcross();
    void plotShowsTheOtherTableDashed_data();
    void plotShowsTheOtherTableDashed();
    void positionsShowANoteInsteadOfAPlot_data();
    void positionsShowANoteInsteadOfAPlot();
};

void TestTableEditDlg::initTestCase()
{
    // Test mode comes first so that anything stored under the standard paths goes to the test
    // locations, not to the user's own. GXInit must have run before the first DoModal: without it
    // the grid control cannot be created and DoModal returns -1.
    QStandardPaths::setTestModeEnabled(true);
    GXInit();
}

// The rows carry only sizes and expected texts. The values themselves are chosen in the test by
// the column count, so a row of another shape needs a matching branch there.
void TestTableEditDlg::headersAndCells_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("columnHeaders");
    QTest::addColumn<QStringList>("rowHeaders");
    QTest::addColumn<QStringList>("cells"); // row after row

    QTest::newRow("3 x 1") << 3 << 1 << QStringList { "A", "B", "C" } << QStringList { "1" }
                           << QStringList { "1.5", "-0.25", "1e+10" };
    // Every digit a value needs, and no more.
    QTest::newRow("2 x 3") << 2 << 3 << QStringList { "A", "B" } << QStringList { "1", "2", "3" }
                           << QStringList { "0", "1.2345679e+08", "3.1415927", "1e-05", "-0", "1.0000001" };
}

void TestTableEditDlg::headersAndCells()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, columnHeaders);
    QFETCH(QStringList, rowHeaders);
    QFETCH(QStringList, cells);

    CTableParam table;
    // The values are picked for their texts: 1e10 shows an exponent, 1.0000001 needs eight digits,
    // and -0 must keep its sign. In the 2 x 3 table the second value, 123456792, is column 1, row
    // 0, and so grid cell (1, 2).
    if (columns == 3)
        Fill(table, 3, 1, { 1.5f, -0.25f, 1e10f });
    else
        Fill(table, 2, 3, { 0.0f, 123456792.0f, 3.14159274f, 1e-5f, -0.0f, 1.0000001f });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("cl0");

    // Set as the driver's last check passes. A failed QCOMPARE inside the lambda leaves only the
    // lambda, so the flag tells after DoModal whether the checks ran to their end.
    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit arrays"));
        QCOMPARE(dialog->size(), dlg.MapDialogRect(QRect(0, 0, 444, 188)).size());
        DRIVE(CheckLayout(dlg));
        QCOMPARE(dlg.GetDlgItem(IDC_TABLE_GRID), &grid);
        QVERIFY(grid.isVisible());
        QCOMPARE(modal::Control<QLineEdit>(dialog, IDC_VALUE_NAME)->text(), QStringLiteral("cl0"));
        // Focus arrives once the window is active, which may take a few turns of the event loop,
        // so this waits for it. The Tab presses further down start from OK and need it to have
        // settled.
        QTRY_COMPARE(QApplication::focusWidget(), modal::Control<QPushButton>(dialog, IDOK));

        QCOMPARE(grid.GetRowCount(), rows);
        QCOMPARE(grid.GetColCount(), columns);
        // Row 0, column 0 is the corner where both headers meet. Row 0 holds the column letters
        // and column 0 the row numbers, so data starts at (1, 1).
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

        // Tab stops in template order, the grid first after OK; the grid
        // takes the place of its control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&grid));
        // Cancel is the last stop in the order, so Tab from it wraps round to the name box.
        // Setting the focus directly saves stepping through the stops in between.
        dlg.GetDlgItem(IDCANCEL)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_VALUE_NAME));
        checked = true;
        // Closing comes last in a driver: the click ends the modal loop, and checks on visible
        // controls would no longer hold after it.
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
    // The grid goes back to the dialog object once the loop has ended.
    QVERIFY(!dlg.m_wndGrid.parentWidget());
}

// Both rows expect the same names and mnemonics, so a layout pass that moves the controls for an
// explanation must leave the links between labels and fields intact.
void TestTableEditDlg::gridAndNameNamedByTheirLabels_data()
{
    // The explanation moves the grid and its label down.
    QTest::addColumn<QString>("explanation");
    QTest::newRow("without explanation") << QString();
    QTest::newRow("with explanation")
        << QStringLiteral("Lift coefficient by angle of attack and Mach number.");
}

// A screen reader names the grid and the name box by the labels over them;
// the labels' mnemonics go there too.
void TestTableEditDlg::gridAndNameNamedByTheirLabels()
{
    QFETCH(QString, explanation);

    CTableParam table;
    Fill(table, 2, 2, { 1, 2, 3, 4 });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("cl0");
    dlg.m_strExplanation = explanation;
    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        // The table is built inside the driver, when the dialog's controls can be looked up. Its
        // order matters for the keys: Alt+N first takes the focus from its starting place to the
        // name box, then Alt+V takes it from there to the grid, so both presses have to move it.
        const struct
        {
            QWidget* pField;
            int nLabel;
            Qt::Key key;
            const char* pszName;
        } fields[] = {
            { dlg.GetDlgItem(IDC_VALUE_NAME), IDC_STATIC_NAME, Qt::Key_N, "Value name" },
            { &dlg.m_wndGrid, IDC_STATIC_DATA, Qt::Key_V, "Value data" },
        };
        for (const auto& field : fields) {
            // The label's buddy link serves both purposes: Qt takes the accessible name from the
            // label's text and sends the label's mnemonic to the buddy. The expected names hold no
            // ampersand, since the mnemonic mark is not part of the spoken name.
            QCOMPARE(qobject_cast<QLabel*>(dlg.GetDlgItem(field.nLabel))->buddy(), field.pField);
            QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(field.pField);
            QVERIFY(pAccessible);
            QCOMPARE(pAccessible->text(QAccessible::Name), QString::fromLatin1(field.pszName));
            QTest::keyClick(QApplication::focusWidget(), field.key, Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), field.pField);
        }
        // The explanation stands between the name box and the grid's label but names no field. A
        // buddy here could make it compete with the real label for the grid's name.
        QVERIFY(modal::Control<QLabel>(dialog, IDC_TABLE_EXPLANATION)->buddy() == nullptr);
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}

// A table never resized has no rows and no columns. The corner text and both header bars must
// still be there, and OK must hand back a 0 x 0 table, not one with a cell added for display.
void TestTableEditDlg::emptyTable()
{
    CTableParam table;
    CTableEditDlg dlg(table);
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
    QCOMPARE(dlg.m_table.GetDimension(0), 0);
    QCOMPARE(dlg.m_table.GetDimension(1), 0);
}

void TestTableEditDlg::explanationAboveTheGrid_data()
{
    QTest::addColumn<QString>("explanation");
    QTest::newRow("none") << QString();
    QTest::newRow("short") << QStringLiteral("Drag added by the air brakes.");
    QTest::newRow("long") << QStringLiteral(
        "Pitching-moment coefficient at zero angle of attack Cm0, dimensionless; 3x3, rows and columns not "
        "defined by the model (presumably the flight conditions), and a few more words to wrap once more.");
}

// The explanation stands whole between the name and the grid; the grid and
// its label move down, and the dialog grows, by as much as it needs.
void TestTableEditDlg::explanationAboveTheGrid()
{
    QFETCH(QString, explanation);

    CTableParam table;
    Fill(table, 3, 3, { 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("cm0");
    dlg.m_strExplanation = explanation;

    bool checked = false;
    // Filled in the first run and compared in the second, so they stand outside the lambda. They
    // are distances and not positions, because the grid moves down with the explanation while its
    // gaps to the label above and to the bottom edge stay the same.
    int gridToData = 0, gridToBottom = 0;
    modal::Drive([&](QDialog* dialog) {
        auto* pLabel = modal::Control<QLabel>(dialog, IDC_TABLE_EXPLANATION);
        QVERIFY(pLabel);
        DRIVE(CheckLayout(dlg));
        const QRect templateSize = dlg.MapDialogRect(QRect(0, 0, 444, 188));
        const QRect dataLabel = dlg.GetDlgItem(IDC_STATIC_DATA)->geometry();
        const QRect grid = dlg.m_wndGrid.geometry();
        gridToData = grid.top() - dataLabel.bottom();
        gridToBottom = dialog->height() - grid.bottom();
        QCOMPARE(dialog->width(), templateSize.width());
        QVERIFY(dialog->height() >= templateSize.height());
        // Without a text the label must be hidden and take no room, so the height equals the
        // template's 188 units exactly. The checks on the label's text and place make no sense
        // then, and the driver ends here.
        if (explanation.isEmpty()) {
            QVERIFY(!pLabel->isVisible());
            QCOMPARE(dialog->height(), templateSize.height());
            checked = true;
            modal::ClickButton(dialog, IDCANCEL);
            return;
        }
        QVERIFY(pLabel->isVisible());
        QCOMPARE(pLabel->text(), explanation);
        QVERIFY(pLabel->wordWrap());
        // Every line of it shows.
        QVERIFY(pLabel->height() >= pLabel->heightForWidth(pLabel->width()));
        // Only the long text has more than 100 characters. It cannot fit on one line at this
        // width, so a label lower than two font heights would mean that it is cut off.
        if (explanation.size() > 100)
            QVERIFY(pLabel->height() >= 2 * pLabel->fontMetrics().height());
        const QRect label = pLabel->geometry();
        QVERIFY(label.top() > dlg.GetDlgItem(IDC_VALUE_NAME)->geometry().bottom());
        QVERIFY(label.bottom() < dataLabel.top());
        QVERIFY(label.right() < dlg.GetDlgItem(IDOK)->geometry().left());
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-explanation-%1").arg(QTest::currentDataTag()));
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);

    // A second run without one starts from the template again; the grid
    // keeps its place under its label and its distance from the bottom edge.
    dlg.m_strExplanation.clear();
    // The same dialog object runs again with the text cleared. Growth from the first run must not
    // carry over: the size has to be the template's again, which would fail if the layout added to
    // already moved positions.
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->size(), dlg.MapDialogRect(QRect(0, 0, 444, 188)).size());
        DRIVE(CheckLayout(dlg));
        const QRect grid = dlg.m_wndGrid.geometry();
        QCOMPARE(grid.top() - dlg.GetDlgItem(IDC_STATIC_DATA)->geometry().bottom(), gridToData);
        QCOMPARE(dialog->height() - grid.bottom(), gridToBottom);
        QVERIFY(!modal::Control<QLabel>(dialog, IDC_TABLE_EXPLANATION)->isVisible());
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
}

void TestTableEditDlg::editCell_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Commit>("commit");
    QTest::addColumn<float>("stored");

    // The texts cover more than plain digits: an exponent, where 1.5e3 is stored as 1500, and
    // blanks before or after the number, which must not make it invalid.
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
    // Only the edited cell may change: column 2, row 1 of three columns is index 2 + 1 * 3 = 5,
    // the last one, which held 6. The first cell, 1.0000001, would show up a neighbour that went
    // through a shorter text.
    expected[2 + 1 * 3] = std::bit_cast<std::uint32_t>(stored);

    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        // Table column 2, row 1 is grid row 2, column 3 (header C).
        QCOMPARE(grid.GetValueRowCol(2, 3), QStringLiteral("6"));
        QCOMPARE(grid.GetValueRowCol(0, 3), QStringLiteral("C"));
        ClickCell(grid, 2, 3);
        TypeKeys(typed);
        // Proves that the first character opened an editor and moved the focus there. If it had
        // not, the keys below would act on the grid itself and test something else.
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
            // The cell is left, so the grid shows the stored value and not the typed text: "  2"
            // reads back as 2. The first two ways have no such check, as the dialog ends with the
            // editor still open.
            QCOMPARE(grid.GetValueRowCol(2, 3), QString::fromStdString(ShownFloatText(stored)));
            PressKey(Qt::Key_Return);
            break;
        case Commit::ArrowThenClickOk:
            PressKey(Qt::Key_Up);
            QCOMPARE(grid.GetValueRowCol(2, 3), QString::fromStdString(ShownFloatText(stored)));
            modal::ClickButton(dialog, IDOK);
            break;
        case Commit::ClickCellThenOk:
            ClickCell(grid, 1, 1);
            QCOMPARE(grid.GetValueRowCol(2, 3), QString::fromStdString(ShownFloatText(stored)));
            modal::ClickButton(dialog, IDOK);
            break;
        }
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(dlg.m_table.GetCell(2, 1), stored);
    QCOMPARE(CellBits(dlg.m_table), expected);
}

void TestTableEditDlg::untouchedCellsKeepTheirBits()
{
    // Seven digits cannot carry most of these; OK must not round them.
    CTableParam table;
    // The list holds values that text handles badly: a NaN with extra bits (0x7fc01234), which the
    // text nan cannot carry, the largest float, the smallest one above zero (bits 1) and -0. Cells
    // that were not edited therefore have to keep their floats and not be read back from the shown
    // text.
    Fill(table, 3, 3,
        { 1.0000001f, 3.14159274f, 16777216.0f, 123456792.0f, FLT_MAX, std::bit_cast<float>(0x7fc01234u),
            std::bit_cast<float>(1u), -0.0f, 0.1f });
    Cells before = CellBits(table);
    Cells expected = before;
    // Column 0, row 2 is index 6, and the same cell is grid row 3, column 1 in the click below. It
    // is the one that held the smallest float.
    expected[0 + 2 * 3] = std::bit_cast<std::uint32_t>(8.0f);

    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 1), QStringLiteral("1.0000001"));
        // One other cell changes; its neighbours must not.
        ClickCell(dlg.m_wndGrid, 3, 1);
        TypeKeys(QStringLiteral("8"));
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(CellBits(dlg.m_table), expected);
}

void TestTableEditDlg::nonNumberRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column"); // table column and row of the bad cell
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("message"); // %1: the cell
    QTest::addColumn<int>("leave"); // 0 a click on another cell, 1 Enter, 2 a click on OK

    // One text for each kind of refusal, with the cell's name put in for %1. A name is the column
    // letter and the row counted from 1, so table column 1, row 1 is B2.
    const QString number = QStringLiteral("Please enter a number in cell %1.");
    const QString comma
        = QStringLiteral("The number in cell %1 has a comma: the point is the decimal separator, as in 2.5.");
    const QString range
        = QStringLiteral("The number in cell %1 is out of range: a single-precision value lies "
                         "between -3.4028235e+38 and 3.4028235e+38, and one nearer zero than "
                         "1e-45 cannot be kept.");
    const QString finite = QStringLiteral(
        "The value in cell %1 is not a finite number: enter one such as 2.5, not inf or nan.");
    QTest::newRow("comma") << "3,5" << 1 << 1 << "B2" << comma << 0;
    QTest::newRow("two points") << "1.2.3" << 2 << 0 << "C1" << number << 1;
    QTest::newRow("typo") << "0.5x" << 0 << 1 << "A2" << number << 2;
    QTest::newRow("letters") << "abc" << 2 << 1 << "C2" << number << 0;
    QTest::newRow("emptied") << "" << 1 << 0 << "B1" << number << 1;
    // 1e39 lies above the largest float, about 3.4e38, and 1e-50 would become 0. Both are
    // well-formed numbers, so they get the range message and not the one for text that is no
    // number; nan and inf get a third.
    QTest::newRow("too large") << "1e39" << 0 << 0 << "A1" << range << 2;
    QTest::newRow("too large, negative") << "-4e38" << 2 << 1 << "C2" << range << 0;
    QTest::newRow("too small to keep") << "1e-50" << 1 << 1 << "B2" << range << 1;
    QTest::newRow("nan") << "nan" << 0 << 1 << "A2" << finite << 2;
    QTest::newRow("infinity") << "-inf" << 2 << 0 << "C1" << finite << 0;
}

void TestTableEditDlg::nonNumberRefused()
{
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    QFETCH(int, leave);

    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    const Cells before = CellBits(table);

    // Strict prompts are on before the dialog starts, and a single answer is queued further down.
    // A second message for the same bad text would find no answer and end the run.
    StrictPrompts prompts;
    CTableEditDlg dlg(table);
    bool refused = false;
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        // The shown text from before the edit, compared again after the refusal to prove that the
        // grid fell back to it.
        const QString old = grid.GetValueRowCol(row + 1, column + 1);
        // A good edit elsewhere stays in the grid, and reaches the table with the mended cell.
        ClickCell(grid, row == 0 ? 2 : 1, 1 + (column + 1) % 3);
        TypeKeys(QStringLiteral("9"));
        ClickCell(grid, row + 1, column + 1);
        // An empty text cannot be typed, and typing would replace the old content anyway. F2 opens
        // the editor on the present text, which is then selected and deleted, leaving an empty
        // editor to be refused.
        if (typed.isEmpty()) {
            PressKey(Qt::Key_F2);
            PressKey(Qt::Key_A, Qt::ControlModifier);
            PressKey(Qt::Key_Backspace);
        } else
            TypeKeys(typed);

        // Queued before the cell is left, because the message can come up within that very click
        // or key press. The click on another cell uses a third column: for bad cell B2 the good
        // edit went to C1 and this click goes to A1, so the three never coincide.
        CPromptSeam::QueueAnswer(IDOK);
        if (leave == 0)
            ClickCell(grid, row == 0 ? 2 : 1, 1 + (column + 2) % 3);
        else if (leave == 1)
            PressKey(Qt::Key_Return);
        else
            modal::ClickButton(dialog, IDOK);
        // Told once, when the cell is left.
        QStringList told;
        // Waits until a message arrives. Each poll removes what it reads, so the texts are added
        // to told; asking afresh after the loop would find nothing. The short wait that follows
        // gives a wrong second message time to appear before the final comparison.
        QTRY_VERIFY((told += StrictPrompts::Texts(), !told.isEmpty()));
        QTest::qWait(20);
        QCOMPARE(told + StrictPrompts::Texts(), QStringList { message.arg(cell) });
        QVERIFY(dialog->isVisible());
        // The refused cell keeps its value, and the table the dialog hands back is as it was.
        QCOMPARE(grid.GetValueRowCol(row + 1, column + 1), old);
        QVERIFY(!grid.IsModifiedRowCol(row + 1, column + 1));
        // The good 9 is already in the grid at this point, yet the dialog's table is still
        // untouched: cells reach it together when OK succeeds, not one by one.
        QCOMPARE(CellBits(dlg.m_table), before);
        int currentRow = 0, currentCol = 0;
        // The refused cell must be current again and the grid must hold the focus, with no editor
        // left open. Otherwise the 3.5 typed next would land in the cell that was clicked, or
        // behind the rejected text.
        QVERIFY(grid.GetCurrentCell(currentRow, currentCol));
        QCOMPARE(currentRow, row + 1);
        QCOMPARE(currentCol, column + 1);
        QCOMPARE(dialog->focusWidget(), &grid);

        // Mended, the same OK goes through.
        TypeKeys(QStringLiteral("3.5"));
        PressKey(Qt::Key_Return);
        refused = true;
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QVERIFY(refused);
    QCOMPARE(dlg.m_table.GetCell(column, row), 3.5f);
    // The same formula that placed the good edit: for bad cell column 1, row 1 it gives column 2,
    // row 0. Its 9 has to arrive although the first attempt to leave was refused.
    const int other = (column + 1) % 3;
    QCOMPARE(dlg.m_table.GetCell(other, row == 0 ? 1 : 0), 9.0f);
}

void TestTableEditDlg::cancelStoresNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape while editing, then again") << 1;
    QTest::newRow("Escape after the edit") << 2;
    QTest::newRow("close box") << 3;
    // Nothing is stored, so nothing is refused either.
    QTest::newRow("Cancel button over a text that is no number") << 4;
}

void TestTableEditDlg::cancelStoresNothing()
{
    QFETCH(int, how);

    CTableParam table;
    Fill(table, 2, 2, { 1.0000001f, 2.0f, 3.0f, 4.0f });
    const Cells before = CellBits(table);
    // No answer is queued, so a message in any of these cases fails the test by itself. That
    // matters most for the text 5x, which OK would refuse.
    StrictPrompts prompts;
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        TypeKeys(how == 4 ? QStringLiteral("5x") : QStringLiteral("55"));
        // Down stores the 55 in the grid and closes the editor. One Escape is then enough to
        // cancel the dialog, while in case 1 the editor is still open and takes the first Escape
        // for itself.
        if (how == 2) {
            PressKey(Qt::Key_Down);
            QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 2), QStringLiteral("55"));
        }
        switch (how) {
        case 0:
            modal::ClickButton(dialog, IDCANCEL);
            break;
        case 1:
            // The first Escape reverts the cell; the dialog stays.
            PressKey(Qt::Key_Escape);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 2), QStringLiteral("2"));
            PressKey(Qt::Key_Escape);
            break;
        case 2:
            PressKey(Qt::Key_Escape);
            break;
        case 3:
            dialog->close();
            break;
        case 4:
            modal::ClickButton(dialog, IDCANCEL);
            break;
        }
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    // Leaves time for a message that would be posted only after the dialog has closed.
    QTest::qWait(20);
    QVERIFY(StrictPrompts::Texts().isEmpty());
    QCOMPARE(CellBits(dlg.m_table), before);
}

void TestTableEditDlg::pasteIsClippedToTheTable()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    // Three rows of three, with line ends as spreadsheets write them. The line end after the last
    // row does not start a fourth one: the message below speaks of 3 rows.
    QGuiApplication::clipboard()->setText(QStringLiteral("9\t8\t7\r\n6\t5\t4\r\n3\t2\t1\r\n"));

    StrictPrompts prompts;
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        // The answer has to be waiting before Ctrl+V, since the message comes up while the key is
        // being handled.
        CPromptSeam::QueueAnswer(IDOK);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        // The user is told what was left out.
        QCOMPARE(StrictPrompts::Texts(),
            QStringList { "Only 2 of the 3 rows and 2 of the 3 columns on the clipboard fit into the table "
                          "from cell B1; the rest was not pasted." });
        QCOMPARE(dlg.m_wndGrid.GetRowCount(), 2);
        QCOMPARE(dlg.m_wndGrid.GetColCount(), 3);
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-pasted"));
        PressKey(Qt::Key_Return);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(dlg.m_table.GetDimension(0), 3);
    QCOMPARE(dlg.m_table.GetDimension(1), 2);
    // From B1 there is room for two columns and two rows, so 9 8 and 6 5 go in. The third column
    // (7, 4) and the third row are dropped, and column A keeps 1 and 4. Nothing wraps into the
    // next row.
    const std::vector<float> expected = { 1.0f, 9.0f, 8.0f, 4.0f, 6.0f, 5.0f };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(dlg.m_table.GetCell(i % 3, i / 3), expected[i]);
}

void TestTableEditDlg::copyGivesTabSeparatedText()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.5f, 2.0f, 3.0f, 4.0f, -5.25f, 6e-7f });
    // An old clipboard text could otherwise pass for the result of a copy that never happened.
    QGuiApplication::clipboard()->clear();
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        // Shift+click extends the selection from B1 to C2, a block of two by two. It copies with a
        // tab between cells and a newline between rows, and none after the last row.
        ClickCell(dlg.m_wndGrid, 2, 3, Qt::ShiftModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier);
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2\t3\n-5.25\t6e-07"));
}

void TestTableEditDlg::escapeInACellRevertsOnlyThatCell()
{
    CTableParam table;
    Fill(table, 2, 2, { 1.0000001f, 2.0f, 3.0f, 4.0f });
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        ClickCell(grid, 2, 1);
        TypeKeys(QStringLiteral("9"));
        // Leaving A2 with the arrow stores the 9 in the grid and makes B2 current, so the 55 opens
        // a second editor. The Escape that follows has only this second text to drop.
        PressKey(Qt::Key_Right);
        TypeKeys(QStringLiteral("55"));
        PressKey(Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid.GetValueRowCol(2, 2), QStringLiteral("4"));
        QCOMPARE(grid.GetValueRowCol(2, 1), QStringLiteral("9"));
        QCOMPARE(QApplication::focusWidget(), &grid);
        // The edit stored before the Escape stays, and Enter now means OK.
        PressKey(Qt::Key_Return);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    // Row after row: the 9 at index 2 is column 0, row 1, and index 3 still holds the 4 that the
    // Escape brought back.
    const Cells expected = { std::bit_cast<std::uint32_t>(1.0000001f), std::bit_cast<std::uint32_t>(2.0f),
        std::bit_cast<std::uint32_t>(9.0f), std::bit_cast<std::uint32_t>(4.0f) };
    QCOMPARE(CellBits(dlg.m_table), expected);
}

void TestTableEditDlg::typedOverTheShownTextIsStored_data()
{
    QTest::addColumn<float>("initial");
    QTest::addColumn<QString>("shown");

    // Seven digits would round every one of these.
    QTest::newRow("one and a bit") << 1.0000001f << "1.0000001";
    QTest::newRow("large") << 123456792.0f << "1.2345679e+08";
    QTest::newRow("pi") << 3.14159274f << "3.1415927";
    QTest::newRow("nine digits") << 13.6866665f << "13.6866665";
    QTest::newRow("minus zero") << -0.0f << "-0";
}

// What a cell shows is its value: typed again, it stores the same bits.
void TestTableEditDlg::typedOverTheShownTextIsStored()
{
    QFETCH(float, initial);
    QFETCH(QString, shown);

    CTableParam table;
    // The value under test starts in the second cell, and its shown text is typed into the first,
    // over 0.5. If the text is exact, both cells end with the same bits.
    Fill(table, 2, 1, { 0.5f, initial });
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dlg.m_wndGrid.GetValueRowCol(1, 2), shown);
        ClickCell(dlg.m_wndGrid, 1, 1);
        TypeKeys(shown);
        // Stores the editor's text without moving to another cell, so the modified mark can be
        // checked while the same cell stays current.
        QVERIFY(dlg.m_wndGrid.TransferCurrentCell());
        QVERIFY(dlg.m_wndGrid.IsModifiedRowCol(1, 1));
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    const Cells expected { std::bit_cast<std::uint32_t>(initial), std::bit_cast<std::uint32_t>(initial) };
    QCOMPARE(CellBits(dlg.m_table), expected);
}

void TestTableEditDlg::editorOpensWithTheExactText_data()
{
    QTest::addColumn<int>("entry"); // 0 F2, 1 a double-click
    QTest::addColumn<float>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // what the last digit becomes

    // Seven digits showed -12.01461 and 13.68667 here, and a changed digit
    // stored that rounded text.
    QTest::newRow("F2") << 0 << -12.0146055f << "-12.0146055"
                        << "-12.0146050";
    QTest::newRow("double-click") << 1 << 13.6866665f << "13.6866665"
                                  << "13.6866660";
}

// Changing one digit of a cell changes only that digit: the editor opens
// with every digit of the value, and stores exactly what the user typed.
void TestTableEditDlg::editorOpensWithTheExactText()
{
    QFETCH(int, entry);
    QFETCH(float, initial);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    // The reader returns a value that must be present before it is dereferenced, so each typed
    // text in the data has to be a valid number.
    const float expected = *ParseFloatText(typed.toStdString());
    // Guards the test data. Between 8 and 16 neighbouring floats lie about 0.00000095 apart, and
    // the change from -12.0146055 to -12.0146050 is only about half of that. If both texts gave
    // the same float, the test would pass without proving anything.
    QVERIFY(std::bit_cast<std::uint32_t>(expected) != std::bit_cast<std::uint32_t>(initial));

    CTableParam table;
    Fill(table, 2, 2, { 1.0f, initial, initial, 4.0f });
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        CGXGridWnd& grid = dlg.m_wndGrid;
        QCOMPARE(grid.GetValueRowCol(1, 2), shown);
        ClickCell(grid, 1, 2);
        // Both ways open the editor on the cell's present text, unlike typing a character, which
        // starts a new one. Model index (0, 1) is the cell that the grid calls (1, 2).
        if (entry == 0)
            PressKey(Qt::Key_F2);
        else
            QTest::mouseDClick(
                grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 1)).center());
        auto* pEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(pEditor);
        QCOMPARE(pEditor->text(), shown);
        // End puts the cursor behind the last digit and drops any selection, so Backspace removes
        // that one digit and not the whole text.
        PressKey(Qt::Key_End);
        PressKey(Qt::Key_Backspace);
        TypeKeys(typed.right(1));
        QCOMPARE(pEditor->text(), typed);
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-editing-%1").arg(QTest::currentDataTag()));
        PressKey(Qt::Key_Return);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    // The same starting value stands in two cells, and only the one at index 1 was edited. The
    // copy at index 2 shows that its neighbour's new text did not reach it.
    const Cells after { std::bit_cast<std::uint32_t>(1.0f), std::bit_cast<std::uint32_t>(expected),
        std::bit_cast<std::uint32_t>(initial), std::bit_cast<std::uint32_t>(4.0f) };
    QCOMPARE(CellBits(dlg.m_table), after);
}

void TestTableEditDlg::deleteMakesCellsZero()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    CTableEditDlg dlg(table);
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        ClickCell(dlg.m_wndGrid, 2, 3, Qt::ShiftModifier);
        PressKey(Qt::Key_Delete);
        QCOMPARE(dlg.m_wndGrid.GetValueRowCol(2, 3), QStringLiteral("0"));
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    // Deleted cells must hold plain zero, bits 0. A sign kept from the -2 would give -0, which
    // compares equal as a float but not here. Cells 0 and 3, column A, lie outside the selection.
    const Cells expected
        = { std::bit_cast<std::uint32_t>(1.0f), 0u, 0u, std::bit_cast<std::uint32_t>(4.0f), 0u, 0u };
    QCOMPARE(CellBits(dlg.m_table), expected);
}

void TestTableEditDlg::undoTakesBackAWholeDeleteOrPaste_data()
{
    QTest::addColumn<bool>("paste"); // else Delete
    QTest::addColumn<QStringList>("changed"); // the grid's rows after the change

    QTest::newRow("Delete") << false << QStringList { "1 0 0", "4 0 0" };
    QTest::newRow("paste") << true << QStringList { "1 7 8", "4 9 -0" };
}

// One Delete or one paste is one step of the dialog's history, however many
// cells it changes: Ctrl+Z takes it back whole, Ctrl+Y brings it again.
void TestTableEditDlg::undoTakesBackAWholeDeleteOrPaste()
{
    QFETCH(bool, paste);
    QFETCH(QStringList, changed);
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, -2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    const Cells before = CellBits(table);
    // The texts of the starting values, which both the grid and, in another form, the plot have to
    // return to after the undo.
    const QStringList shown { "1 -2 3", "4 5 6" };
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\r\n9\t-0\r\n"));
    CTableEditDlg dlg(table);
    // Reads the whole grid as one line a row, so that a step undone only for some of its cells
    // shows up in the comparison.
    const auto rows = [&dlg] {
        QStringList lines;
        for (int r = 1; r <= 2; ++r) {
            QStringList cells;
            for (int c = 1; c <= 3; ++c)
                cells.append(dlg.m_wndGrid.GetValueRowCol(r, c));
            lines.append(cells.join(u' '));
        }
        return lines;
    };
    modal::Drive([&](QDialog* dialog) {
        ClickCell(dlg.m_wndGrid, 1, 2);
        ClickCell(dlg.m_wndGrid, 2, 3, Qt::ShiftModifier);
        PressKey(paste ? Qt::Key_V : Qt::Key_Delete, paste ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(rows(), changed);
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rows(), shown);
        // The plot has to follow an undo as it follows an edit, since the cells change without
        // anything being typed.
        QCOMPARE(PlotLines(dlg.m_wndPlot.GetSeries()), (QStringList { "Row 1: 1, -2, 3", "Row 2: 4, 5, 6" }));
        PressKey(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(rows(), changed);
        // The change is taken back once more before OK, so the stored table must equal the
        // original bit for bit, including cells that were zero or pasted over in between.
        PressKey(Qt::Key_Z, Qt::ControlModifier);
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(CellBits(dlg.m_table), before);
}

void TestTableEditDlg::copyAndPasteBetweenTablesIsBitExact()
{
    // Seven digits would round most of these.
    CTableParam source;
    Fill(source, 3, 3,
        { 1.0000001f, 3.14159274f, 123456792.0f, FLT_MAX, std::bit_cast<float>(1u), -0.0f, 0.1f,
            -std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7fc01234u) });
    CTableParam target;
    Fill(target, 3, 3, { 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f, 5.0f });
    const Cells untouched = CellBits(target);

    QGuiApplication::clipboard()->clear();
    CTableEditDlg from(source);
    modal::Drive([&](QDialog* dialog) {
        // An edited cell copies as the value the user gave it.
        ClickCell(from.m_wndGrid, 3, 2);
        TypeKeys(QStringLiteral("2.50"));
        ClickCell(from.m_wndGrid, 1, 1);
        ClickCell(from.m_wndGrid, 3, 3, Qt::ShiftModifier);
        PressKey(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(from.m_wndGrid.GetValueRowCol(1, 1), QStringLiteral("1.0000001"));
        QCOMPARE(from.m_wndGrid.GetValueRowCol(3, 3), QStringLiteral("nan"));
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(from.DoModal(), int(IDCANCEL));
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied,
        QStringLiteral("1.0000001\t3.1415927\t1.2345679e+08\n3.4028235e+38\t1e-45\t-0\n0.1\t2.5\tnan"));

    StrictPrompts prompts;
    CTableEditDlg into(target);
    modal::Drive([&](QDialog* dialog) {
        // A table cell holds no NaN typed or pasted: the block is refused whole.
        ClickCell(into.m_wndGrid, 1, 1);
        CPromptSeam::QueueAnswer(IDOK);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(StrictPrompts::Texts(),
            QStringList {
                "The value in cell C3 is not a finite number: enter one such as 2.5, not inf or nan." });
        // Eight of the nine values could be pasted, but a block goes in whole or not at all, so
        // all cells must still show the 5 they started with.
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c)
                QCOMPARE(into.m_wndGrid.GetValueRowCol(r, c), QStringLiteral("5"));
        }
        // Without the NaN every value comes across bit for bit.
        QGuiApplication::clipboard()->setText(copied.chopped(3) + QStringLiteral("0"));
        PressKey(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(StrictPrompts::Texts().isEmpty());
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(into.DoModal(), int(IDOK));

    // The first dialog was cancelled, so source still has its old cells. The two that differ on
    // the clipboard are put in by hand: index 7, the edited 2.5, and index 8, the 0 in place of
    // the NaN.
    Cells expected = CellBits(source);
    expected[7] = std::bit_cast<std::uint32_t>(2.5f);
    expected[8] = 0u;
    QCOMPARE(CellBits(into.m_table), expected);
    // The dialog works on a table of its own. OK changes dlg.m_table only, and the caller has to
    // take the result from there.
    QCOMPARE(CellBits(target), untouched);
}

// The test functions defined below this point run as well: QtTest finds them through the class's
// meta-object, which lists the declared slots, not by their place in the source. The generated
// code included next needs the full class definition before it.
QTEST_MAIN(TestTableEditDlg)
#include "tst_tableeditdlg.moc"

// The plot follows the cells the grid stores, typed or pasted; a text
// being typed, or one the grid refuses, leaves it as it was.
void TestTableEditDlg::plotFollowsTypedAndPastedCells()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    const Cells before = CellBits(table);
    QGuiApplication::clipboard()->setText(QStringLiteral("7\t8\n-1\t0.5\n"));

    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("Fwd Wheel Pos [m]");
    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        const CTablePlotWnd& plot = dlg.m_wndPlot;
        const QStringList first { "Row 1: 1, 2, 3", "Row 2: 4, 5, 6" };
        QVERIFY(plot.isVisible());
        QVERIFY(plot.geometry().left() > dlg.m_wndGrid.geometry().right());
        QCOMPARE(PlotLines(plot.GetSeries()), first);
        // The axis title is the unit in square brackets at the end of the name. A name without one
        // leaves the title empty.
        QCOMPARE(plot.GetOptions().strYTitle, QStringLiteral("m"));

        ClickCell(dlg.m_wndGrid, 1, 2);
        TypeKeys(QStringLiteral("9"));
        QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QCOMPARE(PlotLines(plot.GetSeries()), first);
        PressKey(Qt::Key_Escape);
        QCOMPARE(PlotLines(plot.GetSeries()), first);

        // Stored by moving on, the typed value goes to the plot.
        TypeKeys(QStringLiteral("-2.5"));
        // Down stores -2.5 in B1 and moves to B2, so the text typed next belongs to B2 and Up is
        // what leaves that cell.
        PressKey(Qt::Key_Down);
        QCOMPARE(PlotLines(plot.GetSeries()), (QStringList { "Row 1: 1, -2.5, 3", "Row 2: 4, 5, 6" }));

        // Refused, it does not.
        QString shown;
        // The answer is arranged before the bad text is left, because the message box blocks in
        // its own loop. This test uses the real box and not the prompt queue, so the dialog has to
        // be made active again afterwards for the keys to reach it.
        modal::AnswerMessageBox(&shown);
        TypeKeys(QStringLiteral("9x"));
        PressKey(Qt::Key_Up);
        QTRY_VERIFY(!shown.isEmpty());
        modal::Reactivate(dialog);
        QCOMPARE(PlotLines(plot.GetSeries()), (QStringList { "Row 1: 1, -2.5, 3", "Row 2: 4, 5, 6" }));

        ClickCell(dlg.m_wndGrid, 1, 1);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        // Pasted at A1, the block of two by two covers columns A and B; the 3 and the 6 in column
        // C stay. It also replaces the -2.5 typed before.
        QCOMPARE(PlotLines(plot.GetSeries()), (QStringList { "Row 1: 7, 8, 3", "Row 2: -1, 0.5, 6" }));
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-plot-pasted"));
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
    QCOMPARE(CellBits(dlg.m_table), before);
}

// The check box swaps the series: one a column across the rows, and back.
// The choice stays for the dialog's next run.
void TestTableEditDlg::plotRowsOrColumnsAcross()
{
    CTableParam table;
    Fill(table, 3, 2, { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("cl0");
    const QStringList byRows { "Row 1: 1, 2, 3", "Row 2: 4, 5, 6" };
    // The same six cells read the other way: three series of two values instead of two series of
    // three.
    const QStringList byColumns { "Column A: 1, 4", "Column B: 2, 5", "Column C: 3, 6" };

    modal::Drive([&](QDialog* dialog) {
        auto* pBox = modal::Control<QCheckBox>(dialog, IDC_TABLE_PLOT_BY_COLUMNS);
        QVERIFY(pBox);
        QCOMPARE(pBox->text(), QStringLiteral("Plot &columns across rows"));
        QVERIFY(!pBox->isChecked());
        QCOMPARE(PlotLines(dlg.m_wndPlot.GetSeries()), byRows);
        QCOMPARE(dlg.m_wndPlot.GetOptions().strXTitle, QStringLiteral("Column A\u2026"));
        // A label without a unit gives the values no title.
        QCOMPARE(dlg.m_wndPlot.GetOptions().strYTitle, QString());

        QTest::mouseClick(pBox, Qt::LeftButton);
        QCOMPARE(PlotLines(dlg.m_wndPlot.GetSeries()), byColumns);
        QCOMPARE(dlg.m_wndPlot.GetOptions().strXTitle, QStringLiteral("Row 1\u2026"));
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-plot-columns"));
        // Its mnemonic works from the grid, and toggles it back.
        ClickCell(dlg.m_wndGrid, 1, 1);
        // The box is toggled three times: the click gives columns, Alt+C gives rows again, and
        // Space gives columns. It is therefore checked when OK is clicked, and the second run
        // below expects exactly that state.
        PressKey(Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(PlotLines(dlg.m_wndPlot.GetSeries()), byRows);
        QCOMPARE(QApplication::focusWidget(), pBox);
        PressKey(Qt::Key_Space);
        QVERIFY(pBox->isChecked());
        modal::ClickButton(dialog, IDOK);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));

    modal::Drive([&](QDialog* dialog) {
        QVERIFY(modal::Control<QCheckBox>(dialog, IDC_TABLE_PLOT_BY_COLUMNS)->isChecked());
        QCOMPARE(PlotLines(dlg.m_wndPlot.GetSeries()), byColumns);
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
}

void TestTableEditDlg::plotShowsTheOtherTableDashed_data()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// While comparing, the other model's table is plotted too, named in the
// legend, in the palette of the application however dark.
void TestTableEditDlg::plotShowsTheOtherTableDashed()
{
    QFETCH(bool, dark);

    const QPalette before = QApplication::palette();
    // Set before the dialog is made, so its controls start out with these colours.
    if (dark)
        QApplication::setPalette(DarkPalette());
    // The palette belongs to the whole application, and a failed check returns early. Restoring it
    // in a destructor keeps the dark colours from reaching later tests on every way out.
    struct RestorePalette
    {
        QPalette palette;
        ~RestorePalette() { QApplication::setPalette(palette); }
    } restore { before };

    CTableParam table;
    Fill(table, 3, 4, { 0.0f, 1.2f, -0.4f, 0.0f, 1.3f, -0.4f, 0.0f, 1.5f, -0.3f, 0.0f, 1.6f, -0.2f });
    CTableParam other;
    // The other table has three rows against four, so the two must be allowed to differ in size:
    // each gives as many series as it has rows.
    Fill(other, 3, 3, { 0.0f, 1.1f, -0.4f, 0.1f, 1.4f, -0.45f, 0.0f, 1.5f, -0.3f });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("Engine Positions [m]");
    // The dialog gets a pointer, so the other table must live as long as the dialog does. It is
    // declared first and so destroyed after it.
    dlg.m_pOtherTable = &other;
    dlg.m_strOtherName = QStringLiteral("b.slm");

    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        const CTablePlotWnd& plot = dlg.m_wndPlot;
        QCOMPARE(PlotLines(plot.GetOtherSeries()),
            (QStringList { "Row 1: 0, 1.1, -0.4", "Row 2: 0.1, 1.4, -0.45", "Row 3: 0, 1.5, -0.3" }));
        QCOMPARE(plot.GetSeries().size(), std::size_t(4));
        QCOMPARE(plot.GetOptions().strOtherName, QStringLiteral("b.slm"));
        QCOMPARE(plot.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-plot-%1").arg(QTest::currentDataTag()));
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}

// Both rows use the same name and the same cells. Only m_bPositionTable differs, so it alone may
// decide between the plot and the note; the word Positions in the name must not.
void TestTableEditDlg::positionsShowANoteInsteadOfAPlot_data()
{
    QTest::addColumn<bool>("positions");
    QTest::newRow("positions") << true;
    QTest::newRow("other table") << false;
}

// Rows that are points in space get no lines across x, y and z; the grid
// stays as it is.
void TestTableEditDlg::positionsShowANoteInsteadOfAPlot()
{
    QFETCH(bool, positions);

    CTableParam table;
    Fill(table, 3, 2, { 1.0f, -2.0f, 0.5f, 1.5f, 2.0f, 0.5f });
    CTableEditDlg dlg(table);
    dlg.m_strName = QStringLiteral("Engine Positions [m]");
    dlg.m_bPositionTable = positions;
    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        // The plot and its check box go together, since the choice of rows or columns means
        // nothing without a plot. The note shows exactly when they do not.
        QCOMPARE(dlg.m_wndPlot.isVisible(), !positions);
        QCOMPARE(dlg.m_wndByColumns.isVisible(), !positions);
        QCOMPARE(dlg.m_wndPositionsNote.isVisible(), positions);
        // The note and the plot are of different types, so one side is cast to give the expression
        // a common pointer type. Whichever is shown must stand right of the grid and within the
        // dialog.
        QWidget* pBeside = positions ? static_cast<QWidget*>(&dlg.m_wndPositionsNote) : &dlg.m_wndPlot;
        QVERIFY(pBeside->geometry().left() > dlg.m_wndGrid.geometry().right());
        QVERIFY(dialog->rect().contains(pBeside->geometry()));
        QVERIFY(dlg.m_wndGrid.isVisible());
        // Grid row 2, column 2 is the fifth value, 2.0, at index 1 + 1 * 3 = 4. The grid keeps its
        // cells whether or not they are plotted.
        QCOMPARE(dlg.m_wndGrid.GetFloatRowCol(2, 2), 2.0f);
        modal::Screenshot(dialog, QStringLiteral("tableeditdlg-%1").arg(QTest::currentDataTag()));
        checked = true;
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}
