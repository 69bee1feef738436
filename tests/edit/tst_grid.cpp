/*
 * Drives a numeric grid widget through its own calls and through simulated mouse, keyboard and
 * clipboard input, then checks the stored cells, the focus, the current cell and the messages
 * shown. Each grid sits in a fresh dialog. Typed text waits in a line editor and reaches the grid
 * only when the cell is left or TransferCurrentCell is called, so the tests check before and after
 * that step. Rows and columns count from 1, with row 0 and column 0 holding the headers, while the
 * Qt model underneath counts from 0. Messages go through the process-wide CPromptSeam, so a test
 * that expects one discards old prompts and queues an answer before it acts.
 */
#include "commandids.h"
#include "gridinit.h"
#include "gridwnd.h"
#include "prompt.h"

#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <bit>
#include <memory>

namespace {

// A grid of rows x cols, cell (r, c) holding r.c, in a dialog with a line
// edit beside it.
struct Fixture
{
    // Initialize comes before the counts, and the counts before the values, because a cell must
    // exist to be filled. The text "2.3" goes through float and is shown as 2.3 again. From ten
    // columns on the values repeat: "1.10" becomes 1.1, the same as column 1.
    Fixture(int rows, int cols)
    {
        auto* layout = new QVBoxLayout(&dialog);
        grid = new CGXGridWnd(&dialog);
        other = new QLineEdit(&dialog);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->Initialize();
        grid->SetRowCount(rows);
        grid->SetColCount(cols);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c)
                grid->SetValueRange(CGXRange(r, c), QStringLiteral("%1.%2").arg(r).arg(c).toFloat());
        }
        dialog.resize(500, 400);
    }

    // Must succeed before any Type or Press: both send keys to the application's focus widget, and
    // there is none until a window of the application is active.
    bool Show()
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }

    // Gives each data row as one string, such as "2.1 2.2 2.3", without the headers. Text still in
    // an open editor does not show here, since only stored values are read.
    QStringList Rows() const
    {
        QStringList rows;
        for (int r = 1; r <= grid->GetRowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c <= grid->GetColCount(); ++c)
                cells.append(grid->GetValueRowCol(r, c));
            rows.append(cells.join(u' '));
        }
        return rows;
    }

    // Takes grid coordinates and subtracts 1 for the model, so (2, 2) clicks index (1, 1).
    // visualRect is in viewport coordinates, which is why the click goes to the viewport and not
    // to the grid itself.
    void ClickCell(int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    // Parent of the grid and the line edit, so both are deleted with it and the raw pointers below
    // need no cleanup.
    QDialog dialog;
    CGXGridWnd* grid;
    QLineEdit* other;
};

// Looks up the focus widget again for each character, because the first key on a cell opens an
// editor that may take the focus. Only Latin-1 text works, as toLatin1 turns other characters into
// 0.
void Type(const QString& text)
{
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// The key goes to whatever has the focus at the call: the editor while a cell is being edited,
// otherwise the grid or the line edit beside it.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Clicks given as row, col, modifier (0 none, 1 Shift, 2 Ctrl), ...
void ClickCells(Fixture& f, const QList<int>& clicks)
{
    // Reads whole groups of three and ignores an incomplete one at the end. For example { 1, 1, 0,
    // 2, 2, 1 } clicks A1 and then Shift-clicks B2, which selects the block A1 to B2.
    for (qsizetype i = 0; i + 2 < clicks.size(); i += 3) {
        const Qt::KeyboardModifiers modifiers = clicks[i + 2] == 1 ? Qt::ShiftModifier
            : clicks[i + 2] == 2                                   ? Qt::ControlModifier
                                                                   : Qt::NoModifier;
        f.ClickCell(clicks[i], clicks[i + 1], modifiers);
    }
}

// Taking the prompts also empties the seam's list, so a second call returns only what was shown
// since the first.
QStringList PromptTexts()
{
    QStringList texts;
    for (const CPromptSeam::Prompt& prompt : CPromptSeam::TakePrompts())
        texts.append(prompt.strText);
    return texts;
}

// Any focused QLineEdit counts, including the one beside the grid. A false result therefore also
// shows that the focus is not on that neighbour.
bool Editing()
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
}

// Passed through the test table as int. The arrow key rows also use -1, which is no enumerator,
// for a cell that is typed in and then switched with F2.
enum class Entry { Typed, F2, DoubleClick };

} // namespace

// Qt Test runs the private slots as tests in the order declared and calls initTestCase once before
// them. A slot named like a test plus "_data" fills the table of rows that the test then runs
// over, one call per row.
class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void columnNames_data();
    void columnNames();
    void readCellText_data();
    void readCellText();
    void headersFollowTheCounts();
    void resizeKeepsCells();
    void styleRanges();

    void typingIsStoredWhenTheCellMoves_data();
    void typingIsStoredWhenTheCellMoves();
    void enterAndEscapeReachTheDialog_data();
    void enterAndEscapeReachTheDialog();
    void transferCurrentCell();
    void refusedTextKeepsTheCell_data();
    void refusedTextKeepsTheCell();
    void keysTypedAtOnceReachTheCell_data();
    void keysTypedAtOnceReachTheCell();
    void arrowKeys_data();
    void arrowKeys();
    void deleteClearsTheSelection();
    void modifiedOnlyWhenTheUserChangedIt_data();
    void modifiedOnlyWhenTheUserChangedIt();

    void paste_data();
    void paste();
    void copy_data();
    void copy();
};

void TestGrid::initTestCase()
{
    // Sends the standard paths to test locations, so the run does not touch the user's own
    // settings. It comes before GXInit so that start-up already sees the redirected paths.
    QStandardPaths::setTestModeEnabled(true);
    // A message nobody expected ends the run instead of waiting for a click.
    CPromptSeam::SetStrict(true);
    GXInit();
    GXInit(); // a second start-up changes nothing
    QVERIFY(GXIsInitialized());
}

// Column names count in base 26 with digits 1 to 26 and no zero. So AZ is 1 * 26 + 26 = 52, BA is
// 2 * 26 + 1 = 53, ZZ is 26 * 26 + 26 = 702, and 703 needs a third letter. The rows sit on both
// sides of each carry.
void TestGrid::columnNames_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << 1 << "A";
    QTest::newRow("last single") << 26 << "Z";
    QTest::newRow("first double") << 27 << "AA";
    QTest::newRow("AB") << 28 << "AB";
    QTest::newRow("AZ") << 52 << "AZ";
    QTest::newRow("BA") << 53 << "BA";
    QTest::newRow("last double") << 702 << "ZZ";
    QTest::newRow("first triple") << 703 << "AAA";
}

void TestGrid::columnNames()
{
    QFETCH(int, col);
    QFETCH(QString, name);
    QCOMPARE(CGXGridWnd::GetColName(col), name);
}

// The expected value is given as the bit pattern of the float, so that a result one step off, or a
// zero with the wrong sign, fails. Rows with a refusal carry 0 as filler, which the test does not
// compare.
void TestGrid::readCellText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("bits"); // of the value read
    QTest::addColumn<QString>("refusal"); // %1: the cell; empty when it reads

    const QString number = QStringLiteral("Please enter a number in cell %1.");
    const QString finite = QStringLiteral(
        "The value in cell %1 is not a finite number: enter one such as 2.5, not inf or nan.");
    const QString range = QStringLiteral(
        "The number in cell %1 is out of range: a single-precision value lies between -3.4028235e+38 and "
        "3.4028235e+38, and one nearer zero than 1e-45 cannot be kept.");
    const QString comma
        = QStringLiteral("The number in cell %1 has a comma: the point is the decimal separator, as in 2.5.");
    const QString reads;

    QTest::newRow("plain") << "2.5" << std::bit_cast<quint32>(2.5f) << reads;
    QTest::newRow("blanks around") << " \t-0.125  " << std::bit_cast<quint32>(-0.125f) << reads;
    // Only the sign bit is set. Compared as floats, -0 and 0 would be equal and a lost sign would
    // go unnoticed.
    QTest::newRow("minus zero") << "-0" << 0x80000000u << reads;
    QTest::newRow("small") << "1.5e-7" << std::bit_cast<quint32>(1.5e-7f) << reads;
    QTest::newRow("large") << "3e20" << std::bit_cast<quint32>(3e20f) << reads;
    QTest::newRow("plus sign") << "+7" << std::bit_cast<quint32>(7.0f) << reads;
    QTest::newRow("nine digits") << "-12.0146055" << std::bit_cast<quint32>(-12.0146055f) << reads;
    // The largest finite float; the next bit pattern up is infinity.
    QTest::newRow("largest single") << "3.4028235e38" << 0x7f7fffffu << reads;
    // Bit pattern 1 is the smallest float above zero, about 1.4e-45, and 1e-45 rounds to it.
    // Together with the 1e-50 row below this fixes the lower end of the range.
    QTest::newRow("smallest subnormal") << "1e-45" << 1u << reads;

    QTest::newRow("empty") << "" << 0u << number;
    QTest::newRow("blanks only") << "   " << 0u << number;
    QTest::newRow("word") << "abc" << 0u << number;
    QTest::newRow("unit after") << "12 ft" << 0u << number;
    QTest::newRow("two points") << "1.2.3" << 0u << number;
    // A comma gets a message of its own instead of the general one asking for a number, because
    // the text is a number to users of a decimal comma.
    QTest::newRow("comma") << "1,5" << 0u << comma;
    QTest::newRow("nan") << "nan" << 0u << finite;
    QTest::newRow("inf") << " inf" << 0u << finite;
    QTest::newRow("minus infinity") << "-infinity" << 0u << finite;
    QTest::newRow("beyond single") << "1e39" << 0u << range;
    QTest::newRow("beyond single, negative") << "-3.5e38" << 0u << range;
    // Rounded to a float this would be 0, so the text is refused rather than silently stored as
    // zero.
    QTest::newRow("too small to keep") << "1e-50" << 0u << range;
}

void TestGrid::readCellText()
{
    QFETCH(QString, text);
    QFETCH(quint32, bits);
    QFETCH(QString, refusal);

    const CGXGridWnd::CellText read = CGXGridWnd::ReadCellText(text, QStringLiteral("C7"));
    // The cell name is filled in only for a real refusal, since QString::arg warns when the string
    // has no place marker.
    QCOMPARE(read.strRefusal, refusal.isEmpty() ? QString() : refusal.arg("C7"));
    QCOMPARE(read.value.has_value(), refusal.isEmpty());
    // Guards the dereference: a refused text has no value, and dereferencing an empty optional is
    // undefined.
    if (read.value) {
        QCOMPARE(std::bit_cast<quint32>(*read.value), bits);
        // What the cell then shows reads back to the same bits.
        CGXStyle style;
        style.SetValue(*read.value);
        const CGXGridWnd::CellText again = CGXGridWnd::ReadCellText(style.GetValue(), QStringLiteral("C7"));
        QVERIFY(again.value);
        QCOMPARE(std::bit_cast<quint32>(*again.value), bits);
    }
}

void TestGrid::headersFollowTheCounts()
{
    // 28 columns reach past Z, so the default headers include the two-letter name AB.
    Fixture f(2, 28);
    QCOMPARE(f.grid->GetValueRowCol(0, 1), QStringLiteral("A"));
    QCOMPARE(f.grid->GetValueRowCol(0, 28), QStringLiteral("AB"));
    QCOMPARE(f.grid->GetValueRowCol(2, 0), QStringLiteral("2"));
    QCOMPARE(f.grid->GetValueRowCol(0, 0), QString());
    // The model counts sections from 0, so section 27 is column 28 and, in the next line, section
    // 1 is row 2.
    QCOMPARE(f.grid->model()->headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    QCOMPARE(f.grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));

    // A header is a cell: a value of its own replaces the default.
    f.grid->SetValueRange(CGXRange(0, 2), QStringLiteral("Mach"));
    f.grid->SetValueRange(CGXRange(0, 0), QStringLiteral("y\\x"));
    // Column 2 is section 1 of the model: the text set through the grid must also reach the header
    // that Qt paints.
    QCOMPARE(f.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mach"));
    QCOMPARE(f.grid->GetValueRowCol(0, 0), QStringLiteral("y\\x"));

    // Outside the grid there is nothing.
    QCOMPARE(f.grid->GetValueRowCol(3, 1), QString());
    QCOMPARE(f.grid->GetValueRowCol(1, 29), QString());
    QCOMPARE(f.grid->GetValueRowCol(-1, 0), QString());
}

// Shrinks one way and grows the other, then grows back. Row 3 returns with 0 and not its old 3.1,
// so a dropped row is really gone, and new cells start at 0 under a default header.
void TestGrid::resizeKeepsCells()
{
    Fixture f(3, 3);
    QVERIFY(f.grid->SetRowCount(2));
    QVERIFY(f.grid->SetColCount(4));
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3 0", "2.1 2.2 2.3 0" }));
    QCOMPARE(f.grid->GetValueRowCol(0, 4), QStringLiteral("D"));
    QVERIFY(f.grid->SetRowCount(3));
    QCOMPARE(f.grid->GetValueRowCol(3, 1), QStringLiteral("0"));
    // A negative count is refused with false, and the count before it stays in force.
    QVERIFY(!f.grid->SetRowCount(-1));
    QCOMPARE(f.grid->GetRowCount(), 3);
}

void TestGrid::styleRanges()
{
    Fixture f(3, 3);
    CGXStyle style;
    style.SetValue(2.5);
    // Corners in any order; cells outside the grid are left out.
    QVERIFY(f.grid->SetStyleRange(CGXRange(4, 3, 2, 2), style));
    // The corners (4, 3) and (2, 2) span rows 2 to 4 and columns 2 to 3. Row 4 does not exist, so
    // just the four cells B2 to C3 change, and the call still reports success.
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3", "2.1 2.5 2.5", "3.1 2.5 2.5" }));
    QCOMPARE(f.grid->GetStyleRowCol(3, 3).GetValueType(), CGXStyle::GX_VT_NUMERIC);
    QCOMPARE(f.grid->GetStyleRowCol(0, 1).GetValueType(), CGXStyle::GX_VT_STRING);

    // A freed style carries nothing and changes nothing.
    style.Free();
    QVERIFY(!style.GetIncludeValue());
    QVERIFY(f.grid->SetStyleRange(CGXRange(1, 1, 3, 3), style));
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3", "2.1 2.5 2.5", "3.1 2.5 2.5" }));

    // Data cells take numbers only, headers text only.
    QVERIFY(f.grid->SetValueRange(CGXRange(0, 0, 1, 1), QStringLiteral("x")));
    // This succeeds although it changes nothing: a number over a header is skipped, and column 2
    // keeps its B. In the call above, the text reached the three header cells of its range and
    // left data cell (1, 1) at 1.1.
    QVERIFY(f.grid->SetValueRange(CGXRange(0, 2), 7.0f));
    QCOMPARE(f.grid->GetValueRowCol(1, 1), QStringLiteral("1.1"));
    QCOMPARE(f.grid->GetValueRowCol(0, 1), QStringLiteral("x"));
    QCOMPARE(f.grid->GetValueRowCol(1, 0), QStringLiteral("x"));
    QCOMPARE(f.grid->GetValueRowCol(0, 2), QStringLiteral("B"));

    // A number shows every digit it needs, and no more.
    style.SetValue(1.0000001f);
    // 1.0000001f is the float just above 1. Six or seven digits would print it as 1 and lose the
    // difference; the eighth digit is enough to read the same float back.
    QCOMPARE(style.GetValue(), QStringLiteral("1.0000001"));

    // Without Initialize there are no cells to style: the call returns false, and even the header
    // of column 1 reads empty.
    CGXGridWnd bare;
    QVERIFY(!bare.SetStyleRange(CGXRange(1, 1), style));
    QCOMPARE(bare.GetValueRowCol(0, 1), QString());
}

namespace {

// The ways a user leaves a cell being typed in, as the "how" of a test.
void AddWaysOutOfACell()
{
    QTest::addColumn<int>("how");
    // These numbers are the case labels in the switch of each test that uses the rows, so a change
    // here has to be made there too. Number 4 is taken by refusedTextKeepsTheCell.
    QTest::newRow("arrow key") << 0;
    QTest::newRow("Tab") << 1;
    QTest::newRow("click on another cell") << 2;
    QTest::newRow("focus leaves the grid") << 3;
}

} // namespace

void TestGrid::typingIsStoredWhenTheCellMoves_data()
{
    AddWaysOutOfACell();
}

// Types 42 into B2 and leaves the cell in the given way. The check before leaving matters as much
// as the one after it: it shows that the old value stands until then.
void TestGrid::typingIsStoredWhenTheCellMoves()
{
    QFETCH(int, how);
    Fixture f(3, 3);
    QVERIFY(f.Show());
    f.ClickCell(2, 2);
    Type(QStringLiteral("42"));
    QCOMPARE(f.grid->GetValueRowCol(2, 2), QStringLiteral("2.2")); // still in the editor
    switch (how) {
    case 0:
        Press(Qt::Key_Down);
        break;
    case 1:
        Press(Qt::Key_Tab);
        break;
    case 2:
        f.ClickCell(1, 1);
        break;
    case 3:
        QTest::mouseClick(f.other, Qt::LeftButton);
        break;
    }
    QCOMPARE(f.grid->GetValueRowCol(2, 2), QStringLiteral("42"));
    int row = 0, col = 0;
    QVERIFY(f.grid->GetCurrentCell(row, col));
    // Down goes to B3, Tab to C2 and a click to the clicked A1. When the focus leaves the grid,
    // the current cell stays B2.
    const QList<int> expected = how == 0 ? QList<int> { 3, 2 }
        : how == 1                       ? QList<int> { 2, 3 }
        : how == 2                       ? QList<int> { 1, 1 }
                                         : QList<int> { 2, 2 };
    QCOMPARE((QList<int> { row, col }), expected);
}

void TestGrid::enterAndEscapeReachTheDialog_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("stored");

    QTest::newRow("Enter while editing") << true << int(Qt::Key_Return) << int(QDialog::Accepted) << "42";
    QTest::newRow("keypad Enter while editing")
        << true << int(Qt::Key_Enter) << int(QDialog::Accepted) << "42";
    // Escape in the editor reverts the cell only; a second one cancels.
    QTest::newRow("Escape while editing") << true << int(Qt::Key_Escape) << int(QDialog::Rejected) << "2.2";
    QTest::newRow("Enter on a cell") << false << int(Qt::Key_Return) << int(QDialog::Accepted) << "2.2";
    QTest::newRow("Escape on a cell") << false << int(Qt::Key_Escape) << int(QDialog::Rejected) << "2.2";
}

// Covers the path from a key in a cell to the closing of the dialog. Enter has to store the open
// editor first and then press the default button; Escape has to discard the text and needs a
// second press to cancel the dialog.
void TestGrid::enterAndEscapeReachTheDialog()
{
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, stored);

    Fixture f(3, 3);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f.dialog);
    // A QDialog answers Enter by clicking its default button, so an Enter that gets through the
    // grid ends in accept.
    ok->setDefault(true);
    f.dialog.layout()->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &f.dialog, &QDialog::accept);
    // What the dialog's OK handler reads.
    QString atAccept;
    // Reads the cell at the moment of acceptance. Looking only after the dialog closed would also
    // pass if 42 were stored too late for the code that handles OK.
    QObject::connect(&f.dialog, &QDialog::accepted, [&] { atAccept = f.grid->GetValueRowCol(2, 2); });

    QVERIFY(f.Show());
    f.ClickCell(2, 2);
    if (editing)
        Type(QStringLiteral("42"));
    Press(Qt::Key(key));
    // After the first Escape the dialog must still be open, with the focus back on the grid, the
    // old value in place and no modified mark. Without the focus on the grid, the second Escape
    // would not test the path from a cell.
    if (editing && key == Qt::Key_Escape) {
        QVERIFY(f.dialog.isVisible());
        QVERIFY(!Editing());
        QCOMPARE(QApplication::focusWidget(), f.grid);
        QCOMPARE(f.grid->GetValueRowCol(2, 2), stored);
        QVERIFY(!f.grid->IsModifiedRowCol(2, 2));
        Press(Qt::Key_Escape);
    }
    // Polls while events run, so it also passes when the dialog closes a little after the key.
    QTRY_VERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), result);
    QCOMPARE(f.grid->GetValueRowCol(2, 2), stored);
    if (result == QDialog::Accepted)
        QCOMPARE(atAccept, stored);
}

// The result tells whether there was an open editor to store: false before typing, true for the
// 7.5, and false again because the first transfer closed the editor.
void TestGrid::transferCurrentCell()
{
    Fixture f(2, 2);
    QVERIFY(f.Show());
    QVERIFY(!f.grid->TransferCurrentCell());
    f.ClickCell(1, 2);
    Type(QStringLiteral("7.5"));
    QVERIFY(f.grid->TransferCurrentCell());
    QCOMPARE(f.grid->GetValueRowCol(1, 2), QStringLiteral("7.5"));
    QVERIFY(!f.grid->TransferCurrentCell());
}

void TestGrid::refusedTextKeepsTheCell_data()
{
    AddWaysOutOfACell();
    QTest::newRow("stored as OK stores it") << 4; // TransferCurrentCell
}

// The user is told once, the refused cell is current again, and its value
// and every other cell stay as they were.
void TestGrid::refusedTextKeepsTheCell()
{
    QFETCH(int, how);
    Fixture f(3, 3);
    QVERIFY(f.Show());
    // With a header of its own the column is named by that text, so the message below says cell
    // Mach2 and not B2.
    f.grid->SetValueRange(CGXRange(0, 2), QStringLiteral("Mach"));
    f.ClickCell(2, 2);
    Type(QStringLiteral("2.2.2"));
    // Throws away prompts left from before, so that the count below covers this refusal alone. The
    // answer is queued before the cell is left, because in strict mode a message without one ends
    // the run.
    CPromptSeam::TakePrompts();
    CPromptSeam::QueueAnswer(IDOK);
    switch (how) {
    case 0:
        Press(Qt::Key_Down);
        break;
    case 1:
        Press(Qt::Key_Tab);
        break;
    case 2:
        f.ClickCell(1, 1);
        break;
    case 3:
        QTest::mouseClick(f.other, Qt::LeftButton);
        break;
    case 4:
        // TransferCurrentCell returns true for refused text as well, so its result does not mean
        // that the value was stored. The refusal is kept until ReportRefusedCell shows it.
        QVERIFY(f.grid->TransferCurrentCell());
        QVERIFY(f.grid->ReportRefusedCell());
        break;
    }
    QStringList told;
    // The message may come only after events have run, so this polls. Each take empties the list,
    // which is why the texts are added up in told rather than compared directly.
    QTRY_VERIFY((told += PromptTexts(), !told.isEmpty()));
    // Leaves time for a second message to appear; the next line then fails if the user was told
    // twice.
    QTest::qWait(20);
    QCOMPARE(told + PromptTexts(), QStringList { "Please enter a number in cell Mach2." });
    QVERIFY(!f.grid->ReportRefusedCell());
    QVERIFY(!Editing());
    // Holds even for the click on the line edit: the focus comes back from there to the refused
    // cell.
    QCOMPARE(QApplication::focusWidget(), f.grid);
    int row = 0, col = 0;
    QVERIFY(f.grid->GetCurrentCell(row, col));
    QCOMPARE((QList<int> { row, col }), (QList<int> { 2, 2 }));
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" }));
    QVERIFY(!f.grid->IsModifiedRowCol(2, 2));
}

void TestGrid::keysTypedAtOnceReachTheCell_data()
{
    QTest::addColumn<int>("clicks"); // on the same cell
    QTest::addColumn<int>("pause"); // ms after the first key; -1: none

    // Longer than the double-click interval, so a timer that runs for that time after the click
    // has expired before the remaining keys arrive.
    const int longerThanADoubleClick = QApplication::doubleClickInterval() + 100;
    QTest::newRow("new cell") << 1 << -1;
    QTest::newRow("current cell clicked again") << 2 << -1;
    QTest::newRow("current cell, a pause after the first key") << 2 << longerThanADoubleClick;
    QTest::newRow("new cell, a pause after the first key") << 1 << longerThanADoubleClick;
}

void TestGrid::keysTypedAtOnceReachTheCell()
{
    QFETCH(int, clicks);
    QFETCH(int, pause);
    Fixture f(3, 3);
    QVERIFY(f.Show());
    if (clicks == 2) {
        f.ClickCell(2, 2);
        // Separates the two clicks. Too close together they could count as a double-click, which
        // opens the editor and would test another path.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
    }
    f.ClickCell(2, 2);
    // No wait after the click: every key goes to the grid that has the focus.
    QWidget* target = QApplication::focusWidget();
    QCOMPARE(target, f.grid);
    if (pause < 0) {
        // Unlike Type, this sends each key to the grid found before typing, even after an editor
        // has opened. The grid has to pass the later keys on, or the cell would end up with less
        // than 7.5.
        QTest::keyClicks(target, QStringLiteral("7.5"));
    } else {
        QTest::keyClicks(target, QStringLiteral("7"));
        QTest::qWait(pause);
        QTest::keyClicks(target, QStringLiteral(".5"));
    }
    QVERIFY(f.grid->TransferCurrentCell());
    QCOMPARE(f.grid->GetValueRowCol(2, 2), QStringLiteral("7.5"));
}

void TestGrid::arrowKeys_data()
{
    QTest::addColumn<int>("entry"); // Entry
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QList<int>>("current"); // row, col after the arrow

    // B2 stays current where the arrow moves the caret instead of the cell.
    const QList<int> same { 2, 2 };
    // Typed: the arrow stores the cell and moves.
    QTest::newRow("typed, Left") << int(Entry::Typed) << int(Qt::Key_Left) << "9" << QList<int> { 2, 1 };
    QTest::newRow("typed, Right") << int(Entry::Typed) << int(Qt::Key_Right) << "9" << QList<int> { 2, 3 };
    QTest::newRow("typed, Up") << int(Entry::Typed) << int(Qt::Key_Up) << "9" << QList<int> { 1, 2 };
    QTest::newRow("typed, Down") << int(Entry::Typed) << int(Qt::Key_Down) << "9" << QList<int> { 3, 2 };
    // F2 or a double-click: the arrow moves the caret; "1" lands where it is.
    QTest::newRow("F2, Left") << int(Entry::F2) << int(Qt::Key_Left) << "2.219" << same;
    QTest::newRow("F2, Right") << int(Entry::F2) << int(Qt::Key_Right) << "2.291" << same;
    QTest::newRow("F2, Up") << int(Entry::F2) << int(Qt::Key_Up) << "2.291" << same;
    QTest::newRow("F2, Down") << int(Entry::F2) << int(Qt::Key_Down) << "2.291" << same;
    QTest::newRow("double-click, Left") << int(Entry::DoubleClick) << int(Qt::Key_Left) << "2.219" << same;
    QTest::newRow("double-click, Down") << int(Entry::DoubleClick) << int(Qt::Key_Down) << "2.291" << same;
    // F2 in a typed cell turns the arrows over to the caret.
    QTest::newRow("typed, F2, Left") << -1 << int(Qt::Key_Left) << "2.219" << same;
}

// For the caret rows, End and 9 turn 2.2 into 2.29, then the arrow is pressed and 1 typed. Left
// puts the caret before the 9 and gives 2.219; the other arrows leave it at the end and give
// 2.291. The digit 1 thus shows where the caret was.
void TestGrid::arrowKeys()
{
    QFETCH(int, entry);
    QFETCH(int, key);
    QFETCH(QString, stored);
    QFETCH(QList<int>, current);

    Fixture f(3, 3);
    QVERIFY(f.Show());
    f.ClickCell(2, 2);
    if (entry == int(Entry::Typed)) {
        Type(QStringLiteral("9"));
    } else {
        if (entry == int(Entry::F2))
            Press(Qt::Key_F2);
        else if (entry == int(Entry::DoubleClick))
            QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {},
                f.grid->visualRect(f.grid->model()->index(1, 1)).center());
        else {
            // Reached by entry -1. Typing the cell's own text opens the editor in the mode where
            // arrows leave the cell, and F2 then has to switch it, so the expected result equals
            // that of the F2 rows.
            Type(QStringLiteral("2.2"));
            Press(Qt::Key_F2);
        }
        QVERIFY(Editing());
        Press(Qt::Key_End);
        Type(QStringLiteral("9"));
    }
    Press(Qt::Key(key));
    int row = 0, col = 0;
    QVERIFY(f.grid->GetCurrentCell(row, col));
    QCOMPARE((QList<int> { row, col }), current);
    // The arrow has already stored and closed a typed cell. In the other rows the editor must
    // still be open, and the text is stored explicitly before the final check.
    if (entry == int(Entry::Typed)) {
        QVERIFY(!Editing());
    } else {
        QVERIFY(Editing());
        Type(QStringLiteral("1"));
        QVERIFY(f.grid->TransferCurrentCell());
    }
    QCOMPARE(f.grid->GetValueRowCol(2, 2), stored);
}

void TestGrid::deleteClearsTheSelection()
{
    Fixture f(3, 3);
    QVERIFY(f.Show());
    f.ClickCell(1, 1);
    f.ClickCell(2, 2, Qt::ShiftModifier);
    Press(Qt::Key_Delete);
    // The click and Shift-click select A1 to B2, and each of these cells gets the default cleared
    // value 0.
    QCOMPARE(f.Rows(), (QStringList { "0 0 1.3", "0 0 2.3", "3.1 3.2 3.3" }));

    // Applies to later deletions only: C3 becomes -0.5 while the cells cleared before stay 0.
    f.grid->SetClearedValue(-0.5f);
    f.ClickCell(3, 3);
    Press(Qt::Key_Delete);
    QCOMPARE(f.Rows(), (QStringList { "0 0 1.3", "0 0 2.3", "3.1 3.2 -0.5" }));
    // The modified mark belongs on the cells the user cleared, A1 to B2 and C3, and on no other,
    // although the program filled them all.
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c)
            QCOMPARE(f.grid->IsModifiedRowCol(r, c), (r <= 2 && c <= 2) || (r == 3 && c == 3));
    }
    // In an editor, Delete is the editor's.
    f.ClickCell(1, 3);
    Press(Qt::Key_F2);
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    QVERIFY(f.grid->TransferCurrentCell());
    // Home and Delete cut the 1 from 1.3, and the remaining .3 reads as 0.3. Had the grid handled
    // the key, the cell would hold -0.5.
    QCOMPARE(f.grid->GetValueRowCol(1, 3), QStringLiteral("0.3"));
    QCOMPARE(f.grid->GetValueRowCol(1, 2), QStringLiteral("0"));
}

void TestGrid::modifiedOnlyWhenTheUserChangedIt_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("text");

    // The mark follows the user's action and not a comparison of values: typing or pasting the
    // same 2.2 sets it, while opening and leaving the editor does not.
    QTest::newRow("typed its own text") << 0 << true << "2.2";
    QTest::newRow("F2, then left") << 1 << false << "2.2";
    QTest::newRow("typed, then Escape") << 2 << false << "2.2";
    QTest::newRow("pasted its own text") << 3 << true << "2.2";
    // A value set by the program clears the mark that the typed 7 had left on the cell.
    QTest::newRow("typed, then set by the program") << 4 << false << "5";
}

void TestGrid::modifiedOnlyWhenTheUserChangedIt()
{
    QFETCH(int, how);
    QFETCH(bool, modified);
    QFETCH(QString, text);

    Fixture f(3, 3);
    QVERIFY(f.Show());
    f.ClickCell(2, 2);
    switch (how) {
    case 0:
        Type(QStringLiteral("2.2"));
        Press(Qt::Key_Down);
        break;
    case 1:
        Press(Qt::Key_F2);
        Press(Qt::Key_Tab);
        break;
    case 2:
        Type(QStringLiteral("2.2"));
        Press(Qt::Key_Escape);
        break;
    case 3:
        QGuiApplication::clipboard()->setText(QStringLiteral("2.2"));
        Press(Qt::Key_V, Qt::ControlModifier);
        break;
    case 4:
        Type(QStringLiteral("7"));
        Press(Qt::Key_Down);
        f.grid->SetValueRange(CGXRange(2, 2), 5.0f);
        break;
    }
    // Each way must leave the editor closed, since text still in it would make the two checks
    // below look at a half-finished edit.
    QVERIFY(!Editing());
    QCOMPARE(f.grid->GetValueRowCol(2, 2), text);
    QCOMPARE(f.grid->IsModifiedRowCol(2, 2), modified);
    QVERIFY(!f.grid->IsModifiedRowCol(1, 1));
}

void TestGrid::paste_data()
{
    QTest::addColumn<QList<int>>("clicks"); // as ClickCells; none: the focus is elsewhere
    QTest::addColumn<QString>("typed"); // typed into the current cell before pasting
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("note"); // the message about what was left out or refused

    // Groups as ClickCells takes them: a plain click on B2, and below it a click followed by a
    // Shift-click that selects a block.
    const QList<int> b2 { 2, 2, 0 };
    const QList<int> a1ToB2 { 1, 1, 0, 2, 2, 1 };
    const QList<int> a1ToC3 { 1, 1, 0, 3, 3, 1 };
    const QString block3 = QStringLiteral("10\t20\t30\n40\t50\t60\n70\t80\t90");
    const QString none;
    const QStringList untouched { "1.1 1.2 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" };

    QTest::newRow("one value") << b2 << none << "99"
                               << QStringList { "1.1 1.2 1.3", "2.1 99 2.3", "3.1 3.2 3.3" } << none;
    QTest::newRow("block from a spreadsheet")
        << QList<int> { 1, 1, 0 } << none << "10\t20\r\n30\t40\r\n"
        << QStringList { "10 20 1.3", "30 40 2.3", "3.1 3.2 3.3" } << none;
    // From B2 there is room for 2 rows and 2 columns, so 10, 20, 40 and 50 land and the rest is
    // cut. The note gives what fits, the size of the clipboard block and the starting cell.
    QTest::newRow("clipped right and below")
        << b2 << none << block3 << QStringList { "1.1 1.2 1.3", "2.1 10 20", "3.1 40 50" }
        << "Only 2 of the 3 rows and 2 of the 3 columns on the clipboard fit into the table from cell B2; "
           "the rest was not pasted.";
    // A short line and an empty field leave their cells alone.
    QTest::newRow("ragged lines, one cut")
        << QList<int> { 1, 2, 0 } << none << "10\n20\t30\t40\n\t50"
        << QStringList { "1.1 10 1.3", "2.1 20 30", "3.1 3.2 50" }
        << "Only 3 of the 3 rows and 2 of the 3 columns on the clipboard fit into the table from cell B1; "
           "the rest was not pasted.";
    // Empty fields at the end of a line and blank lines at the end paste
    // nothing, so nothing of them is left out.
    QTest::newRow("empty last column and blank lines")
        << b2 << none << "10\t20\t\r\n30\t\t\r\n\r\n\n"
        << QStringList { "1.1 1.2 1.3", "2.1 10 20", "3.1 30 3.3" } << none;
    // Without a single filled field nothing is pasted, and no note appears even though the
    // separators alone would span more columns than fit.
    QTest::newRow("only blanks between fields") << b2 << none << "\t\n\t\t\n" << untouched << none;
    // With no clicks the test calls Paste directly, because Ctrl+V would go to the line edit that
    // has the focus.
    QTest::newRow("no current cell: from A1")
        << QList<int>() << none << "10\t20" << QStringList { "10 20 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" }
        << none;
    QTest::newRow("empty clipboard") << QList<int> { 1, 1, 0 } << none << "" << untouched << none;
    // The numbers are stored, not their spelling: 1.5e-7 shows as 1.5e-07 and +3e20 as 3e+20,
    // while the sign of -0 is kept.
    QTest::newRow("exact texts") << QList<int> { 1, 1, 0 } << none << " -0\t1.5e-7\t+3e20"
                                 << QStringList { "-0 1.5e-07 3e+20", "2.1 2.2 2.3", "3.1 3.2 3.3" } << none;

    // The line end after 99 does not make it a block, so it still counts as one value and fills
    // all four selected cells.
    QTest::newRow("one value fills the selection")
        << a1ToB2 << none << "99\r\n"
        << QStringList { "99 99 1.3", "99 99 2.3", "3.1 3.2 3.3" } << none;
    QTest::newRow("one value fills cells apart")
        << QList<int> { 1, 1, 0, 3, 3, 2 } << none << "99"
        << QStringList { "99 1.2 1.3", "2.1 2.2 2.3", "3.1 3.2 99" } << none;
    QTest::newRow("block into the selection from its top-left")
        << a1ToC3 << none << block3 << QStringList { "10 20 30", "40 50 60", "70 80 90" } << none;
    // Pasting starts at B2, the top-left of the selection, and not at C3 where the selection was
    // begun.
    QTest::newRow("selection drawn upwards")
        << QList<int> { 3, 3, 0, 2, 2, 1 } << none << "10\t20\n30\t40"
        << QStringList { "1.1 1.2 1.3", "2.1 10 20", "3.1 30 40" } << none;
    // A block is pasted once and not repeated to fill the selection; only a single value is
    // spread.
    QTest::newRow("small block into a larger selection")
        << a1ToC3 << none << "10\t20" << QStringList { "10 20 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" } << none;
    QTest::newRow("block beyond the table from a selection")
        << QList<int> { 2, 2, 0, 3, 3, 1 } << none << block3
        << QStringList { "1.1 1.2 1.3", "2.1 10 20", "3.1 40 50" }
        << "Only 2 of the 3 rows and 2 of the 3 columns on the clipboard fit into the table from cell B2; "
           "the rest was not pasted.";
    // A tab or a second line makes the clipboard a block, which goes to the grid from the current
    // cell. The 9 still in the editor is dropped, and B2 ends up as 10.
    QTest::newRow("block while editing goes to the grid")
        << b2 << "9"
        << "10\t20\n30\t40" << QStringList { "1.1 1.2 1.3", "2.1 10 20", "3.1 30 40" } << none;
    QTest::newRow("lines while editing go to the grid")
        << b2 << "9"
        << "10\n20\n"
        << QStringList { "1.1 1.2 1.3", "2.1 10 2.3", "3.1 20 3.3" } << none;
    // A single value is inserted as text behind the typed 9, which makes 95.
    QTest::newRow("one value while editing goes into the text")
        << b2 << "9"
        << "5" << QStringList { "1.1 1.2 1.3", "2.1 95 2.3", "3.1 3.2 3.3" } << none;

    // One field that is no number, and nothing is pasted.
    QTest::newRow("refused: a word in the block")
        << b2 << none << "10\t20\n30\tabc" << untouched << "Please enter a number in cell C3.";
    // The message names A1, the first cell of the selection, although the value was meant for four
    // cells.
    QTest::newRow("refused: nan filling the selection")
        << a1ToB2 << none << "nan" << untouched
        << "The value in cell A1 is not a finite number: enter one such as 2.5, not inf or nan.";
    QTest::newRow("refused: beyond a single")
        << b2 << none << "1e39" << untouched
        << "The number in cell B2 is out of range: a single-precision value lies between -3.4028235e+38 and "
           "3.4028235e+38, and one nearer zero than 1e-45 cannot be kept.";
    // From B3 only one row fits, so abc and def fall outside the table. They bring no refusal,
    // just the note about the cut.
    QTest::newRow("what is cut is not read")
        << QList<int> { 3, 2, 0 } << none << "1\t2\nabc\tdef"
        << QStringList { "1.1 1.2 1.3", "2.1 2.2 2.3", "3.1 1 2" }
        << "Only 1 of the 2 rows and 2 of the 2 columns on the clipboard fit into the table from cell B3; "
           "the rest was not pasted.";
    // The refused paste also discards the 9 in the editor: B2 goes back to 2.2 and does not become
    // 9.
    QTest::newRow("refused while editing: the cell keeps its value")
        << b2 << "9"
        << "1,5\t2" << untouched
        << "The number in cell B2 has a comma: the point is the decimal separator, as in 2.5.";
}

// Each row sets up selection, typed text and clipboard in that order, pastes, and then compares
// the whole table, so a stray change in any cell fails.
void TestGrid::paste()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, typed);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, rows);
    QFETCH(QString, note);

    Fixture f(3, 3);
    QVERIFY(f.Show());
    if (!clicks.isEmpty()) {
        ClickCells(f, clicks);
    } else {
        // Moves the focus away from the grid, which leaves it without a current cell.
        f.other->setFocus();
        QTest::mouseClick(f.other, Qt::LeftButton);
    }
    Type(typed);
    QGuiApplication::clipboard()->setText(clipboard);
    CPromptSeam::TakePrompts();
    // An answer is queued only when a note is expected. In the other rows a message would find
    // none and end the run under the strict setting.
    if (!note.isEmpty())
        CPromptSeam::QueueAnswer(IDOK);
    if (!clicks.isEmpty())
        Press(Qt::Key_V, Qt::ControlModifier);
    else
        f.grid->Paste();
    // What is left in an editor is stored as the cell is left.
    f.grid->TransferCurrentCell();
    QCOMPARE(f.Rows(), rows);
    // A block larger than the room left is cut; it must not add rows or columns.
    QCOMPARE(f.grid->GetRowCount(), 3);
    QCOMPARE(f.grid->GetColCount(), 3);
    // Compares the full list, so a second message fails as well as a wrong one.
    QCOMPARE(PromptTexts(), note.isEmpty() ? QStringList() : QStringList { note });
}

void TestGrid::copy_data()
{
    QTest::addColumn<QList<int>>("clicks"); // row, col, modifier (0 none, 1 Shift, 2 Ctrl), ...
    QTest::addColumn<QString>("text");

    QTest::newRow("one cell") << QList<int> { 2, 3, 0 } << "2.3";
    // Tabs separate the columns and a newline the rows, with no newline after the last row.
    QTest::newRow("block") << QList<int> { 1, 1, 0, 2, 2, 1 } << "1.1\t1.2\n2.1\t2.2";
    // The text covers the rectangle around the selection, here A1 to C3. Cells in it that are not
    // selected become empty fields, which a later paste leaves alone.
    QTest::newRow("apart: blanks between") << QList<int> { 1, 1, 0, 3, 3, 2 } << "1.1\t\t\n\t\t\n\t\t3.3";
}

void TestGrid::copy()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, text);

    Fixture f(3, 3);
    QVERIFY(f.Show());
    for (qsizetype i = 0; i + 2 < clicks.size(); i += 3) {
        const Qt::KeyboardModifiers modifiers = clicks[i + 2] == 1 ? Qt::ShiftModifier
            : clicks[i + 2] == 2                                   ? Qt::ControlModifier
                                                                   : Qt::NoModifier;
        f.ClickCell(clicks[i], clicks[i + 1], modifiers);
    }
    // Removes what an earlier test left, so that a Ctrl+C that does nothing cannot pass on old
    // text.
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // What was copied pastes back unchanged.
    QCOMPARE(f.grid->CopyText(), text);
}

// The macro supplies main with the application object that widgets need. The moc file is included
// after the class because a class with Q_OBJECT defined in a source file needs its meta-object
// code in the same place.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
