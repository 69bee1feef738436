#include "gridinit.h"
#include "gridwnd.h"

#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A grid of rows x cols filled "r.c", in a dialog with a line edit beside it.
struct Fixture
{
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
                grid->SetValueRange(CGXRange(r, c), QStringLiteral("%1.%2").arg(r).arg(c));
        }
        dialog.resize(500, 400);
    }

    bool Show()
    {
        dialog.show();
        dialog.activateWindow();
        return QTest::qWaitForWindowActive(&dialog);
    }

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

    void ClickCell(int row, int col, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rect = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, rect.center());
    }

    QDialog dialog;
    CGXGridWnd* grid;
    QLineEdit* other;
};

void Type(const QString& text)
{
    for (QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void columnNames_data();
    void columnNames();
    void headersFollowTheCounts();
    void resizeKeepsCells();
    void styleRanges();

    void typingIsStoredWhenTheCellMoves_data();
    void typingIsStoredWhenTheCellMoves();
    void enterAndEscapeReachTheDialog_data();
    void enterAndEscapeReachTheDialog();
    void transferCurrentCell();

    void paste_data();
    void paste();
    void copy_data();
    void copy();
};

void TestGrid::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    GXInit();
    GXInit(); // a second start-up changes nothing
    QVERIFY(GXIsInitialized());
}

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

void TestGrid::headersFollowTheCounts()
{
    Fixture f(2, 28);
    QCOMPARE(f.grid->GetValueRowCol(0, 1), QStringLiteral("A"));
    QCOMPARE(f.grid->GetValueRowCol(0, 28), QStringLiteral("AB"));
    QCOMPARE(f.grid->GetValueRowCol(2, 0), QStringLiteral("2"));
    QCOMPARE(f.grid->GetValueRowCol(0, 0), QString());
    QCOMPARE(f.grid->model()->headerData(27, Qt::Horizontal).toString(), QStringLiteral("AB"));
    QCOMPARE(f.grid->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));

    // A header is a cell: a value of its own replaces the default.
    f.grid->SetValueRange(CGXRange(0, 2), QStringLiteral("Mach"));
    f.grid->SetValueRange(CGXRange(0, 0), QStringLiteral("y\\x"));
    QCOMPARE(f.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Mach"));
    QCOMPARE(f.grid->GetValueRowCol(0, 0), QStringLiteral("y\\x"));

    // Outside the grid there is nothing.
    QCOMPARE(f.grid->GetValueRowCol(3, 1), QString());
    QCOMPARE(f.grid->GetValueRowCol(1, 29), QString());
    QCOMPARE(f.grid->GetValueRowCol(-1, 0), QString());
}

void TestGrid::resizeKeepsCells()
{
    Fixture f(3, 3);
    QVERIFY(f.grid->SetRowCount(2));
    QVERIFY(f.grid->SetColCount(4));
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3 ", "2.1 2.2 2.3 " }));
    QCOMPARE(f.grid->GetValueRowCol(0, 4), QStringLiteral("D"));
    QVERIFY(f.grid->SetRowCount(3));
    QCOMPARE(f.grid->GetValueRowCol(3, 1), QString());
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
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3", "2.1 2.5 2.5", "3.1 2.5 2.5" }));
    QCOMPARE(f.grid->GetStyleRowCol(3, 3).GetValueType(), CGXStyle::GX_VT_NUMERIC);
    QCOMPARE(f.grid->GetStyleRowCol(1, 1).GetValueType(), CGXStyle::GX_VT_STRING);

    // A freed style carries nothing and changes nothing.
    style.Free();
    QVERIFY(!style.GetIncludeValue());
    QVERIFY(f.grid->SetStyleRange(CGXRange(1, 1, 3, 3), style));
    QCOMPARE(f.Rows(), (QStringList { "1.1 1.2 1.3", "2.1 2.5 2.5", "3.1 2.5 2.5" }));

    style.SetValue(1.0000001192092896);
    QCOMPARE(style.GetValue(), QStringLiteral("1"));

    CGXGridWnd bare;
    QVERIFY(!bare.SetStyleRange(CGXRange(1, 1), style));
    QCOMPARE(bare.GetValueRowCol(0, 1), QString());
}

void TestGrid::typingIsStoredWhenTheCellMoves_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("arrow key") << 0;
    QTest::newRow("Tab") << 1;
    QTest::newRow("click on another cell") << 2;
    QTest::newRow("focus leaves the grid") << 3;
}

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
    QTest::newRow("Escape while editing") << true << int(Qt::Key_Escape) << int(QDialog::Rejected) << "2.2";
    QTest::newRow("Enter on a cell") << false << int(Qt::Key_Return) << int(QDialog::Accepted) << "2.2";
    QTest::newRow("Escape on a cell") << false << int(Qt::Key_Escape) << int(QDialog::Rejected) << "2.2";
}

void TestGrid::enterAndEscapeReachTheDialog()
{
    QFETCH(bool, editing);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, stored);

    Fixture f(3, 3);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f.dialog);
    ok->setDefault(true);
    f.dialog.layout()->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &f.dialog, &QDialog::accept);
    // What the dialog's OK handler reads.
    QString atAccept;
    QObject::connect(&f.dialog, &QDialog::accepted, [&] { atAccept = f.grid->GetValueRowCol(2, 2); });

    QVERIFY(f.Show());
    f.ClickCell(2, 2);
    if (editing)
        Type(QStringLiteral("42"));
    Press(Qt::Key(key));
    QTRY_VERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), result);
    QCOMPARE(f.grid->GetValueRowCol(2, 2), stored);
    if (result == QDialog::Accepted)
        QCOMPARE(atAccept, stored);
}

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

void TestGrid::paste_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("one value") << 2 << 2 << "x" << QStringList { "1.1 1.2 1.3", "2.1 x 2.3", "3.1 3.2 3.3" };
    QTest::newRow("block from a spreadsheet") << 1 << 1 << "a\tb\r\nc\td\r\n"
                                              << QStringList { "a b 1.3", "c d 2.3", "3.1 3.2 3.3" };
    QTest::newRow("clipped right and below")
        << 2 << 2 << "a\tb\tc\nd\te\tf\ng\th\ti" << QStringList { "1.1 1.2 1.3", "2.1 a b", "3.1 d e" };
    QTest::newRow("ragged lines") << 1 << 2 << "a\nb\tc\td\n\te"
                                  << QStringList { "1.1 a 1.3", "2.1 b c", "3.1  e" };
    QTest::newRow("no current cell: from A1")
        << 0 << 0 << "a\tb" << QStringList { "a b 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" };
    QTest::newRow("empty clipboard") << 1 << 1 << ""
                                     << QStringList { "1.1 1.2 1.3", "2.1 2.2 2.3", "3.1 3.2 3.3" };
}

void TestGrid::paste()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, rows);

    Fixture f(3, 3);
    QVERIFY(f.Show());
    if (row > 0) {
        f.ClickCell(row, col);
    } else {
        f.other->setFocus();
        QTest::mouseClick(f.other, Qt::LeftButton);
    }
    QGuiApplication::clipboard()->setText(clipboard);
    if (row > 0)
        Press(Qt::Key_V, Qt::ControlModifier);
    else
        f.grid->Paste();
    QCOMPARE(f.Rows(), rows);
    QCOMPARE(f.grid->GetRowCount(), 3);
    QCOMPARE(f.grid->GetColCount(), 3);
}

void TestGrid::copy_data()
{
    QTest::addColumn<QList<int>>("clicks"); // row, col, modifier (0 none, 1 Shift, 2 Ctrl), ...
    QTest::addColumn<QString>("text");

    QTest::newRow("one cell") << QList<int> { 2, 3, 0 } << "2.3";
    QTest::newRow("block") << QList<int> { 1, 1, 0, 2, 2, 1 } << "1.1\t1.2\n2.1\t2.2";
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
    QGuiApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // What was copied pastes back unchanged.
    QCOMPARE(f.grid->CopyText(), text);
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
