/*
 * Edits members of a document through real modal dialogs, worked with simulated keys and mouse,
 * and checks what the model holds afterwards. A test first queues its steps with modal::Drive and
 * then calls EditValue, which stays in the dialog's loop until the steps end it. The checks after
 * that call therefore see the finished edit. Each test makes its own document and writes the
 * starting value directly into the model, which must not count as a modification. The data rows
 * pair each ending, OK or Cancel, with the stored value and the modified flag it must leave.
 */
#include "aircraftmodel.h"
#include "editresource.h"
#include "gridinit.h"
#include "memberexplanations.h"
#include "modaldriver.h"
#include "paramvalue.h"
#include "skyloomdoc.h"
#include "tableeditdlg.h"
#include "winapp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <bit>
#include <cstdint>

namespace {

// How a row closes its dialog: OK has to store the edit, Cancel has to leave the member as it was.
enum class Finish { Ok, Cancel };

// Lets the tests tell -0 from 0 and compare NaNs, which a float comparison cannot do.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// The click gives the field the focus, and Ctrl+A selects what it shows, so the typed keys replace
// the old text instead of being inserted into it.
void TypeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

void End(QDialog* dialog, Finish finish)
{
    modal::ClickButton(dialog, finish == Finish::Ok ? IDOK : IDCANCEL);
}

// Moves the list's selection with the keyboard, as the user does.
void PickWithKeys(QDialog* dialog, int downs)
{
    auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
    QVERIFY(combo && combo->isVisible());
    // The dialog opens with the focus in the list.
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    // At most one of the two loops runs: 2 presses Down twice, -1 presses Up once, and 0 leaves
    // the selection as the dialog opened it.
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    for (int i = 0; i > downs; --i)
        QTest::keyClick(combo, Qt::Key_Up);
}

const char* const kNames[] = { "Alpha", "Beta", "Gamma", "Delta" };
// Entries 0 and 2 share the value 7, so the value alone cannot tell which of them was chosen.
const int kRepeatedValues[] = { 7, 8, 7, 9 };

} // namespace

// Makes the enum usable as a data column. It specializes a Qt template, so it has to stand outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Finish)

class TestEditValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void floatValue_data();
    void floatValue();
    void intValue_data();
    void intValue();
    void boolValue_data();
    void boolValue();
    void enumValue_data();
    void enumValue();
    void tableValue_data();
    void tableValue();
    void memberOutsideTheModelOpensNothing();
    void mainWindowOwnsTheDialog();
};

void TestEditValue::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Called once, ahead of the tests, because the table dialog contains a grid.
    GXInit();
}

void TestEditValue::floatValue_data()
{
    QTest::addColumn<quint32>("initial");
    QTest::addColumn<QString>("typed"); // null: left as shown
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<quint32>("stored");
    QTest::addColumn<bool>("modified");

    const auto b = [](float f) { return quint32(Bits(f)); };
    QTest::newRow("changed") << b(35.0f) << "12.5" << Finish::Ok << b(12.5f) << true;
    // OK without typing must keep each bit, even for a value that needs eight digits.
    QTest::newRow("untouched") << b(1.0000001f) << QString() << Finish::Ok << b(1.0000001f) << false;
    // Another spelling of the same number is no change: "2.50" reads back as 2.5, so the document
    // stays unmodified.
    QTest::newRow("same value retyped") << b(2.5f) << "2.50" << Finish::Ok << b(2.5f) << false;
    // A text such as "nan" cannot carry the payload, so an untouched field has to leave the stored
    // bits alone.
    QTest::newRow("untouched NaN") << quint32(0x7fc01234) << QString() << Finish::Ok << quint32(0x7fc01234)
                                   << false;
    // The two zeros are equal as floats, so the edit counts as a change only if the bits are
    // compared.
    QTest::newRow("zero to negative zero") << b(0.0f) << "-0" << Finish::Ok << b(-0.0f) << true;
    QTest::newRow("changed, Cancel") << b(35.0f) << "12.5" << Finish::Cancel << b(35.0f) << false;
}

void TestEditValue::floatValue()
{
    QFETCH(quint32, initial);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(quint32, stored);
    QFETCH(bool, modified);

    CSkyloomDoc doc;
    CFloatParam& param = doc.m_pModel->wingSpan;
    param.SetValue(std::bit_cast<float>(std::uint32_t(initial)));
    // Capturing by reference works because EditValue runs the steps before it returns, while the
    // locals still exist.
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit float"));
        QCOMPARE(modal::Control<QLineEdit>(dialog, IDC_VALUE_NAME)->text(), QStringLiteral("wingSpan [ft]"));
        // A null string means that nothing is typed; an empty one would mean clearing the field.
        if (!typed.isNull())
            TypeInto(modal::Control<QLineEdit>(dialog, IDC_VALUE_FLOAT), typed);
        End(dialog, finish);
    });
    // Blocks until the queued steps have closed the dialog.
    doc.EditValue(MemberId::wingSpan);
    QCOMPARE(quint32(Bits(param.GetValue())), stored);
    QCOMPARE(doc.IsModified(), modified);
}

void TestEditValue::intValue_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("modified");

    QTest::newRow("changed") << 4 << "6" << Finish::Ok << 6 << true;
    QTest::newRow("untouched") << 4 << QString() << Finish::Ok << 4 << false;
    // The sign changes the text but not the number, so nothing is modified.
    QTest::newRow("same value retyped") << 4 << "+4" << Finish::Ok << 4 << false;
    QTest::newRow("changed, Cancel") << 4 << "6" << Finish::Cancel << 4 << false;
}

void TestEditValue::intValue()
{
    QFETCH(int, initial);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(int, stored);
    QFETCH(bool, modified);

    CSkyloomDoc doc;
    CIntParam& param = doc.m_pModel->numberOfEnginePistons;
    param.SetValue(initial);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit integer"));
        if (!typed.isNull())
            TypeInto(modal::Control<QLineEdit>(dialog, IDC_VALUE_INT), typed);
        End(dialog, finish);
    });
    doc.EditValue(MemberId::numberOfEnginePistons);
    QCOMPARE(param.GetValue(), stored);
    QCOMPARE(doc.IsModified(), modified);
}

void TestEditValue::boolValue_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("downs"); // negative: up
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("modified");

    // Any byte other than 0 shows as True, but OK writes a plain 1. The document is thus modified
    // although the selection did not move.
    QTest::newRow("byte 2 opens True, stores 1") << 2 << "True" << 0 << Finish::Ok << 1 << true;
    QTest::newRow("false to true") << 0 << "False" << 1 << Finish::Ok << 1 << true;
    QTest::newRow("true to false") << 1 << "True" << -1 << Finish::Ok << 0 << true;
    QTest::newRow("true kept") << 1 << "True" << 0 << Finish::Ok << 1 << false;
    // The selection moves to False before Cancel, and the odd byte 255 must still survive
    // unchanged.
    QTest::newRow("byte 255, Cancel") << 255 << "True" << -1 << Finish::Cancel << 255 << false;
}

void TestEditValue::boolValue()
{
    QFETCH(int, initial);
    QFETCH(QString, shown);
    QFETCH(int, downs);
    QFETCH(Finish, finish);
    QFETCH(int, stored);
    QFETCH(bool, modified);

    CSkyloomDoc doc;
    CBoolParam& param = doc.m_pModel->fixedGears;
    // The member holds a raw byte rather than a bool, which is why 2 and 255 can be set at all.
    param.SetValue(std::uint8_t(initial));
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit boolean"));
        // Checked before the keys are sent, since they move the selection away from what the
        // dialog opened with.
        QCOMPARE(modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE)->currentText(), shown);
        PickWithKeys(dialog, downs);
        End(dialog, finish);
    });
    doc.EditValue(MemberId::fixedGears);
    QCOMPARE(int(param.GetValue()), stored);
    QCOMPARE(doc.IsModified(), modified);
}

void TestEditValue::enumValue_data()
{
    QTest::addColumn<bool>("repeated"); // the list with a repeated value, or the engine types
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("downs");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("modified");

    QTest::newRow("engine type changed") << false << 0 << 2 << Finish::Ok << 2 << 2 << true;
    QTest::newRow("engine type untouched") << false << 3 << 0 << Finish::Ok << 3 << 3 << false;
    QTest::newRow("engine type, Cancel") << false << 0 << 2 << Finish::Cancel << 0 << 0 << false;
    // Choosing the later entry of a repeated value selects the first one.
    QTest::newRow("repeated value, same value") << true << 7 << 2 << Finish::Ok << 7 << 0 << false;
    // The value 8 is entry 1, and one Down reaches entry 2 with the value 7. Only the value is
    // kept, so the selected index becomes 0, the first entry with 7.
    QTest::newRow("repeated value, other value") << true << 8 << 1 << Finish::Ok << 7 << 0 << true;
    // The value 7 opens at entry 0, and three Downs reach entry 3 with the value 9.
    QTest::newRow("repeated list, last entry") << true << 7 << 3 << Finish::Ok << 9 << 3 << true;
}

void TestEditValue::enumValue()
{
    QFETCH(bool, repeated);
    QFETCH(int, initial);
    QFETCH(int, downs);
    QFETCH(Finish, finish);
    QFETCH(int, value);
    QFETCH(int, selected);
    QFETCH(bool, modified);

    CSkyloomDoc doc;
    CEnumParam& param = doc.m_pModel->engineType;
    if (repeated)
        param.BindChoices(kNames, kRepeatedValues, 4);
    // Set after the choices are bound, so that the value is looked up in the list the row is
    // about.
    param.SetValue(initial);
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit enum"));
        auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
        QCOMPARE(combo->count(), param.GetChoiceCount());
        QCOMPARE(combo->currentText(), QString::fromUtf8(param.GetText()));
        PickWithKeys(dialog, downs);
        End(dialog, finish);
    });
    doc.EditValue(MemberId::engineType);
    QCOMPARE(param.GetValue(), value);
    // Checked apart from the value, because two entries of the repeated list share 7.
    QCOMPARE(param.GetSelectedIndex(), selected);
    QCOMPARE(doc.IsModified(), modified);
}

void TestEditValue::tableValue_data()
{
    QTest::addColumn<QString>("typed"); // into table column 1, row 2; null: no edit
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<float>("stored");
    QTest::addColumn<bool>("modified");

    QTest::newRow("cell changed") << "0.75" << Finish::Ok << 0.75f << true;
    // The untouched cell must keep its last bit, which separates it from 1.
    QTest::newRow("untouched") << QString() << Finish::Ok << 1.0000001f << false;
    // Typed is changed, even when the text is what the cell showed.
    QTest::newRow("shown text retyped") << "1" << Finish::Ok << 1.0f << true;
    QTest::newRow("other text, same number") << "1.0" << Finish::Ok << 1.0f << true;
    QTest::newRow("cell changed, Cancel") << "0.75" << Finish::Cancel << 1.0000001f << false;
}

void TestEditValue::tableValue()
{
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(float, stored);
    QFETCH(bool, modified);

    CSkyloomDoc doc;
    CTableParam& param = doc.m_pModel->cl0;
    // All nine cells start with the same value, so a cell changed by mistake stands out in the
    // checks at the end.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            param.SetCell(c, r, 1.0000001f);
    }
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit arrays"));
        QCOMPARE(modal::Control<QLineEdit>(dialog, IDC_VALUE_NAME)->text(), QStringLiteral("cl0"));
        // The document finds what the member means; the dialog only shows it.
        auto* pExplanation = modal::Control<QLabel>(dialog, IDC_TABLE_EXPLANATION);
        QVERIFY(pExplanation && pExplanation->isVisible());
        QCOMPARE(pExplanation->text(), QString::fromUtf8(GetMemberExplanation(MemberId::cl0)));
        // The unchecked cast relies on a table member opening a CTableEditDlg.
        CGXGridWnd& grid = static_cast<CTableEditDlg*>(dialog)->m_wndGrid;
        QCOMPARE(grid.GetRowCount(), 3);
        QCOMPARE(grid.GetColCount(), 3);
        if (!typed.isNull()) {
            // The grid's model takes row before column, while GetCell takes column before row:
            // index(2, 1) here is GetCell(1, 2) below.
            const QRect rect = grid.visualRect(grid.model()->index(2, 1));
            // Item views receive their mouse events in the viewport, so the click goes there and
            // not to the grid itself.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, rect.center());
            // The focus widget is asked for again at each key, because the first key can open an
            // editor in the cell that takes the focus.
            for (QChar ch : typed)
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
        // No Enter or Tab comes first, so OK itself has to take over the text still being typed.
        End(dialog, finish);
    });
    doc.EditValue(MemberId::cl0);
    QCOMPARE(std::bit_cast<std::uint32_t>(param.GetCell(1, 2)), Bits(stored));
    // The next cell in the same row shows that the edit stayed within its own cell.
    QCOMPARE(std::bit_cast<std::uint32_t>(param.GetCell(2, 2)), Bits(1.0000001f));
    QCOMPARE(doc.IsModified(), modified);
}

void TestEditValue::memberOutsideTheModelOpensNothing()
{
    CSkyloomDoc doc;
    modal::NoDialogGuard guard;
    // The first number past the last member and a negative one try both ends of the valid range.
    doc.EditValue(MemberId(CAircraftModel::kMemberCount));
    doc.EditValue(MemberId(-1));
    QVERIFY(!guard.DialogOpened());
    QVERIFY(!doc.IsModified());
}

void TestEditValue::mainWindowOwnsTheDialog()
{
    CWinApp app(QStringLiteral("Skyloom"));
    app.m_pMainWnd = new CMDIFrameWnd;
    app.m_pMainWnd->show();
    // The main window has to be on screen before a dialog opens over it.
    QVERIFY(QTest::qWaitForWindowExposed(app.m_pMainWnd));

    CSkyloomDoc doc;
    QWidget* owner = nullptr;
    modal::Drive([&](QDialog* dialog) {
        // Noted while the dialog is open and compared after EditValue returns, when only the main
        // window is still needed.
        owner = dialog->parentWidget();
        // Having a parent must not turn the dialog into an embedded child; it stays a window of
        // its own.
        QVERIFY(dialog->isWindow());
        End(dialog, Finish::Cancel);
    });
    doc.EditValue(MemberId::maxG);
    QCOMPARE(owner, app.m_pMainWnd.data());
}

QTEST_MAIN(TestEditValue)
#include "tst_editvalue.moc"
