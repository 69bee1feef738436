/*
 * Drives the value edit dialog with simulated clicks and keys and checks three things: what it
 * shows, what DoModal returns and which members hold new values afterwards. A test fills the
 * dialog's members, hands a lambda to modal::Drive and then calls DoModal; the lambda works on the
 * open dialog and ends it, after which the test compares the result. Drive has to come before
 * DoModal, which does not return until the dialog has ended. Most cases are table rows giving the
 * start value, the input, the way to finish and the outcome expected.
 */
#include "editresource.h"
#include "modaldriver.h"
#include "paramvalue.h"
#include "valueeditdlg.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

namespace {

// ClickOk and PressEnter ask to accept the value, the other three to drop it. The tables pair the
// first two with IDOK, unless the input is refused, and the rest with IDCANCEL.
enum class Finish { ClickOk, PressEnter, ClickCancel, PressEscape, CloseBox };

// The user ends the dialog from the control that has the focus.
void FinishDialog(QDialog* dialog, Finish how)
{
    // Read at the moment of ending, since typing or clicking may have moved the focus. If no
    // widget has it, the key goes to the dialog itself.
    QWidget* focus = QApplication::focusWidget();
    switch (how) {
    case Finish::ClickOk:
        modal::ClickButton(dialog, IDOK);
        break;
    case Finish::PressEnter:
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Return);
        break;
    case Finish::ClickCancel:
        modal::ClickButton(dialog, IDCANCEL);
        break;
    case Finish::PressEscape:
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
        break;
    case Finish::CloseBox:
        // close() stands for the window's close box; the dialog has to treat it as a cancel, so
        // the table expects IDCANCEL and the old value.
        dialog->close();
        break;
    }
}

// Replaces the whole text of the box as a user would: click into it, select all with Ctrl+A, then
// type over the selection.
void TypeInto(QLineEdit* edit, const QString& text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // An empty string has no keys to send, so the selected old text would stay. Delete removes it
    // and leaves the box truly empty.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Makes a float from an exact bit pattern, for values that a literal cannot spell, such as a NaN
// with the payload in 0x7fc01234.
float FromBits(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// Parallel to kRepeatedValues: the name at an index belongs to the value at the same index, and
// both have the length 4 that is passed to BindChoices.
const char* const kNames[] = { "Alpha", "Beta", "Gamma", "Delta" };
// The value 7 stands at index 0 and again at index 2, so a value alone cannot tell which entry was
// picked. The tests therefore work with indexes.
const int kRepeatedValues[] = { 7, 8, 7, 9 };

} // namespace

// Lets addColumn and QFETCH carry a Finish. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Finish)

class TestValueEditDlg : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, this one once before the others. A slot whose name
    // ends in _data fills the table for the slot named without that ending, which then runs once
    // per row.
    void initTestCase();

    void layout_data();
    void layout();
    void tabOrderAndMnemonics();
    void fieldsNamedByTheirLabels_data();
    void fieldsNamedByTheirLabels();

    void typingReplacesTheValue_data();
    void typingReplacesTheValue();
    void floatBox_data();
    void floatBox();
    void intBox_data();
    void intBox();
    void badNumberRefused_data();
    void badNumberRefused();
    void refusalNamesTheValue_data();
    void refusalNamesTheValue();

    void booleanChoice_data();
    void booleanChoice();
    void enumChoice_data();
    void enumChoice();
    void enumWithoutChoices();

    void runsTwice();
};

void TestValueEditDlg::initTestCase()
{
    // Sends QStandardPaths to separate test locations, so that a run does not touch the user's own
    // files.
    QStandardPaths::setTestModeEnabled(true);
}

// Four kinds share three value controls: boolean and enum both use the choice box, so their rows
// differ in title but not in the control shown.
void TestValueEditDlg::layout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shown");

    // A row checks the type of each cell against its column, so the enumerators are cast to int
    // here and back to ParamKind in the test.
    QTest::newRow("float") << int(PARAM_FLOAT) << "Edit float" << int(IDC_VALUE_FLOAT);
    QTest::newRow("boolean") << int(PARAM_BOOL) << "Edit boolean" << int(IDC_VALUE_CHOICE);
    QTest::newRow("integer") << int(PARAM_INT) << "Edit integer" << int(IDC_VALUE_INT);
    QTest::newRow("enum") << int(PARAM_ENUM) << "Edit enum" << int(IDC_VALUE_CHOICE);
}

void TestValueEditDlg::layout()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(int, shown);

    CEnumParam choices;
    // choices is declared before dlg, which receives its address further down, and so is destroyed
    // after it.
    choices.BindChoices(kNames, kRepeatedValues, 4);
    // The braces matter: with parentheses around ParamKind(kind) this line would declare a
    // function instead of a dialog.
    CValueEditDlg dlg { ParamKind(kind) };
    dlg.m_strName = QStringLiteral("Maximum rate of climb at sea level [ft/min]");
    dlg.m_fFloatValue = 35.5f;
    dlg.m_nIntValue = 4;
    dlg.m_nChoice = 1;
    // Called for the float and integer rows too, so that one setup serves all the kinds.
    dlg.SetEnumParam(&choices);

    // A failed check inside the lambda returns from the lambda alone. The flag is set after the
    // last check, so it also shows that the lambda ran to its end.
    bool checked = false;
    modal::Drive([&](QDialog* dialog) {
        QCOMPARE(dialog, &dlg);
        QCOMPARE(dialog->windowTitle(), title);
        // The size is given in dialog units, 197 by 79, and mapped to pixels by the dialog itself.
        // Pixel numbers written here would depend on the font.
        QCOMPARE(dialog->size(), dlg.MapDialogRect(QRect(0, 0, 197, 79)).size());

        // Every control where the template puts it; a combo box keeps the
        // height of its closed box, the rest of its height is the list.
        for (const CDialogItem& item : dlg.GetTemplate().items) {
            // Looked up by the template's id, so an item without a widget fails here before its
            // geometry is read.
            QWidget* widget = dlg.GetDlgItem(item.nId);
            QVERIFY(widget);
            const QRect expected = dlg.MapDialogRect(QRect(item.x, item.y, item.cx, item.cy));
            if (qobject_cast<QComboBox*>(widget))
                QCOMPARE(QRect(widget->x(), widget->y(), widget->width(), expected.height()), expected);
            else
                QCOMPARE(widget->geometry(), expected);
        }

        // Exactly one value control shows.
        for (int id : { int(IDC_VALUE_FLOAT), int(IDC_VALUE_CHOICE), int(IDC_VALUE_INT) })
            QCOMPARE(dlg.GetDlgItem(id)->isVisible(), id == shown);

        auto* name = modal::Control<QLineEdit>(dialog, IDC_VALUE_NAME);
        QCOMPARE(name->text(), dlg.m_strName);
        QVERIFY(name->isReadOnly());
        // QLabel::text() returns the ampersand as well, so this pins down the mnemonic letter
        // along with the wording.
        QCOMPARE(
            qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_STATIC_NAME))->text(), QStringLiteral("Value &name:"));
        QCOMPARE(
            qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_STATIC_DATA))->text(), QStringLiteral("&Value data:"));
        // The default button is what lets Enter in a value box act as OK, which the PressEnter
        // rows of the other tests need.
        QVERIFY(modal::Control<QPushButton>(dialog, IDOK)->isDefault());
        // The value box has the focus, its text selected, so typing replaces it.
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(shown));
        // The cast gives null for the combo box, so the selection is checked for the float and
        // integer rows alone.
        if (auto* edit = qobject_cast<QLineEdit*>(dlg.GetDlgItem(shown))) {
            // Checked first because two empty strings would make the next comparison pass without
            // any selection.
            QVERIFY(!edit->text().isEmpty());
            QCOMPARE(edit->selectedText(), edit->text());
        }

        // The row's tag goes into the name, so that the four kinds get pictures of their own.
        modal::Screenshot(dialog, QStringLiteral("valueeditdlg-%1").arg(QTest::currentDataTag()));
        checked = true;
        // Ends the modal loop; DoModal below returns once this click has closed the dialog.
        modal::ClickButton(dialog, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}

// Walks the focus through the dialog by keyboard, starting from the integer box where it opens,
// and ends with Escape from wherever the mnemonics have led.
void TestValueEditDlg::tabOrderAndMnemonics()
{
    CValueEditDlg dlg(PARAM_INT);
    dlg.m_strName = QStringLiteral("Number of engine pistons");
    bool checked = false;
    modal::Drive([&](QDialog*) {
        // The focus arrives as the window is activated, which takes some turns of the event loop,
        // so the check polls instead of looking once.
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_VALUE_INT));
        // Tab stops in template order; hidden boxes are skipped.
        const QList<int> order = { IDOK, IDCANCEL, IDC_VALUE_NAME, IDC_VALUE_INT, IDOK };
        // The walk starts on the value box, the last stop, so the first Tab wraps to OK. Five Tabs
        // pass all four stops and show the wrap a second time.
        for (int id : order) {
            // The key goes to whichever widget has the focus now, so each step builds on the one
            // before it, as it does for a user.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(id));
        }
        // A label's mnemonic goes to the field under it, though the name box
        // comes before its label in the tab order.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        // The focus was on OK after the loop, so it can be in the name box only because of Alt+N.
        // The same holds for Alt+V next, which starts from the name box.
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_VALUE_NAME));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), dlg.GetDlgItem(IDC_VALUE_INT));
        checked = true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}

void TestValueEditDlg::fieldsNamedByTheirLabels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shown");
    QTest::newRow("float") << int(PARAM_FLOAT) << int(IDC_VALUE_FLOAT);
    QTest::newRow("boolean") << int(PARAM_BOOL) << int(IDC_VALUE_CHOICE);
    QTest::newRow("integer") << int(PARAM_INT) << int(IDC_VALUE_INT);
    QTest::newRow("enum") << int(PARAM_ENUM) << int(IDC_VALUE_CHOICE);
}

// A screen reader names each field by the label over it, and finds that
// label as the field's own.
void TestValueEditDlg::fieldsNamedByTheirLabels()
{
    QFETCH(int, kind);
    QFETCH(int, shown);

    CEnumParam choices;
    choices.BindChoices(kNames, kRepeatedValues, 4);
    CValueEditDlg dlg { ParamKind(kind) };
    dlg.m_strName = QStringLiteral("Number of engine pistons");
    dlg.m_nChoice = 1;
    dlg.SetEnumParam(&choices);
    bool checked = false;
    modal::Drive([&](QDialog*) {
        // The expected names are the label texts without the ampersand and the colon: "&Value
        // data:" becomes "Value data". The second entry depends on the row, because one label
        // serves whichever value box is shown.
        const struct
        {
            int nField;
            int nLabel;
            const char* pszName;
        } fields[] = {
            { IDC_VALUE_NAME, IDC_STATIC_NAME, "Value name" },
            { shown, IDC_STATIC_DATA, "Value data" },
        };
        for (const auto& field : fields) {
            QWidget* pField = dlg.GetDlgItem(field.nField);
            auto* pLabel = qobject_cast<QLabel*>(dlg.GetDlgItem(field.nLabel));
            // The buddy is the field that a label's mnemonic leads to. The data label has one
            // buddy at a time, so it has to be set for the kind being edited.
            QCOMPARE(pLabel->buddy(), pField);
            // Qt keeps the interface in a cache of its own, so the test must not delete it.
            QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pField);
            QVERIFY(pAccessible);
            // This is the name stored on the widget; the check on pAccessible below asks what an
            // assistive tool is told.
            QCOMPARE(pField->accessibleName(), QString::fromLatin1(field.pszName));
            // Qt names a combo box by its choice on Linux; the label is its relation.
            if (!qobject_cast<QComboBox*>(pField))
                QCOMPARE(pAccessible->text(QAccessible::Name), QString::fromLatin1(field.pszName));
            // Each relation is a pair of an interface and its kind. The label counts as found if
            // one of those interfaces stands for that very QLabel.
            const auto labels = pAccessible->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                [&](const auto& relation) { return relation.first->object() == pLabel; }));
        }
        // The boxes of the other kinds have no label of their own.
        for (int id : { int(IDC_VALUE_FLOAT), int(IDC_VALUE_CHOICE), int(IDC_VALUE_INT) }) {
            // The hidden boxes must not carry "Value data" as well, or the name would no longer
            // point to a single field.
            if (id != shown)
                QVERIFY(dlg.GetDlgItem(id)->accessibleName().isEmpty());
        }
        checked = true;
        modal::ClickButton(&dlg, IDCANCEL);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(checked);
}

// Each row gives both members. The one being edited takes the typed number, while the other keeps
// its start value from the test, 1.5 or 3.
void TestValueEditDlg::typingReplacesTheValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<float>("floatValue");
    QTest::addColumn<int>("intValue");

    QTest::newRow("float") << int(PARAM_FLOAT) << "7.25" << 7.25f << 3;
    QTest::newRow("integer") << int(PARAM_INT) << "42" << 1.5f << 42;
}

// Shows that the text is selected when the dialog opens. Were the cursor merely at the end, typing
// 42 after 3 would store 342, and 7.25 after 1.5 would read 1.57.25, which is no number.
void TestValueEditDlg::typingReplacesTheValue()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(float, floatValue);
    QFETCH(int, intValue);

    CValueEditDlg dlg { ParamKind(kind) };
    dlg.m_fFloatValue = 1.5f;
    dlg.m_nIntValue = 3;
    modal::Drive([&](QDialog* dialog) {
        // No click first: the keys go where the dialog put the focus.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Checked inside the lambda, so that a refused number is reported here in plain words and
        // not just as a wrong result.
        if (dialog->isVisible())
            QFAIL("Enter after typing did not end the dialog");
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(dlg.m_fFloatValue, floatValue);
    QCOMPARE(dlg.m_nIntValue, intValue);
}

// The start and stored values are bit patterns, so that a row can demand the very same float back,
// down to the sign of zero and the payload of a NaN.
void TestValueEditDlg::floatBox_data()
{
    QTest::addColumn<quint32>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // null: left as shown
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("result");
    QTest::addColumn<quint32>("stored");

    // Gives exactly the quint32 that the two columns are declared with.
    const auto b = [](float f) { return quint32(Bits(f)); };
    // A null string, unlike an empty one, tells floatBox not to touch the box at all.
    const QString untouched;

    QTest::newRow("typed, OK") << b(1.0f) << "1"
                               << "2.5" << Finish::ClickOk << int(IDOK) << b(2.5f);
    // Blanks around the number are accepted, and the exponent form is read as well: -1.25e3 is
    // -1250.
    QTest::newRow("blanks and exponent, Enter")
        << b(0.0f) << "0"
        << "  -1.25e3 " << Finish::PressEnter << int(IDOK) << b(-1250.0f);
    QTest::newRow("plus sign") << b(0.0f) << "0"
                               << "+0.5" << Finish::ClickOk << int(IDOK) << b(0.5f);
    QTest::newRow("untouched tenth") << b(0.1f) << "0.1" << untouched << Finish::ClickOk << int(IDOK)
                                     << b(0.1f);
    // 1.0000001f is the next float above 1. Shown with seven significant digits it would read
    // 1.000000, and OK would then store plain 1.
    QTest::newRow("untouched, seven digits are not enough")
        << b(1.0000001f) << "1.0000001" << untouched << Finish::ClickOk << int(IDOK) << b(1.0000001f);
    QTest::newRow("untouched large") << b(1e10f) << "1e+10" << untouched << Finish::PressEnter << int(IDOK)
                                     << b(1e10f);
    // The text lies slightly above FLT_MAX, which is about 3.40282347e+38. It has to round back to
    // FLT_MAX and not count as out of range.
    QTest::newRow("untouched largest")
        << b(FLT_MAX) << "3.4028235e+38" << untouched << Finish::ClickOk << int(IDOK) << b(FLT_MAX);
    // Bit pattern 1 is about 1.4e-45. The single digit of 1e-45 is enough, since the nearest float
    // to that text is this same one.
    QTest::newRow("untouched smallest subnormal")
        << quint32(1) << "1e-45" << untouched << Finish::ClickOk << int(IDOK) << quint32(1);
    QTest::newRow("untouched negative zero")
        << b(-0.0f) << "-0" << untouched << Finish::ClickOk << int(IDOK) << b(-0.0f);
    // The text nan cannot carry the payload, and a typed nan is refused. The row therefore passes
    // only if an untouched box leaves the member alone.
    QTest::newRow("untouched NaN payload")
        << quint32(0x7fc01234) << "nan" << untouched << Finish::ClickOk << int(IDOK) << quint32(0x7fc01234);
    QTest::newRow("typed, Cancel") << b(1.5f) << "1.5"
                                   << "9" << Finish::ClickCancel << int(IDCANCEL) << b(1.5f);
    QTest::newRow("typed, Escape") << b(1.5f) << "1.5"
                                   << "9" << Finish::PressEscape << int(IDCANCEL) << b(1.5f);
    QTest::newRow("typed, close box") << b(1.5f) << "1.5"
                                      << "9" << Finish::CloseBox << int(IDCANCEL) << b(1.5f);
    // Cancel does not look at the text: the dialog ends at once although oops is no number, and no
    // message box is answered in this test.
    QTest::newRow("bad text, Cancel") << b(1.5f) << "1.5"
                                      << "oops" << Finish::ClickCancel << int(IDCANCEL) << b(1.5f);
}

void TestValueEditDlg::floatBox()
{
    QFETCH(quint32, initial);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(int, result);
    QFETCH(quint32, stored);

    CValueEditDlg dlg(PARAM_FLOAT);
    dlg.m_strName = QStringLiteral("Wing span [ft]");
    dlg.m_fFloatValue = FromBits(initial);
    dlg.m_nIntValue = 77; // the hidden box takes part in the exchange, unharmed

    modal::Drive([&](QDialog* dialog) {
        auto* edit = modal::Control<QLineEdit>(dialog, IDC_VALUE_FLOAT);
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->text(), shown);
        // Tests for null, not for empty: an empty string would mean clearing the box.
        if (!typed.isNull())
            TypeInto(edit, typed);
        FinishDialog(dialog, finish);
    });
    QCOMPARE(dlg.DoModal(), result);
    // Compared as bits, or the NaN row could not pass and the negative zero row would accept a
    // positive zero.
    QCOMPARE(quint32(Bits(dlg.m_fFloatValue)), stored);
    QCOMPARE(dlg.m_nIntValue, 77);
}

void TestValueEditDlg::intBox_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("stored");

    QTest::newRow("typed, OK") << 5 << "42" << Finish::ClickOk << int(IDOK) << 42;
    QTest::newRow("blanks and sign, Enter") << 5 << " -17 " << Finish::PressEnter << int(IDOK) << -17;
    QTest::newRow("plus sign") << 5 << "+8" << Finish::ClickOk << int(IDOK) << 8;
    QTest::newRow("largest") << 0 << "2147483647" << Finish::ClickOk << int(IDOK) << 2147483647;
    // The limit comes from numeric_limits because -2147483648 is a minus sign applied to
    // 2147483648, which is too large for an int. The expression would have a wider type than the
    // column.
    QTest::newRow("smallest") << 0 << "-2147483648" << Finish::ClickOk << int(IDOK)
                              << std::numeric_limits<int>::min();
    // QString() is null, so intBox skips the typing and OK has to give -123 back.
    QTest::newRow("untouched") << -123 << QString() << Finish::ClickOk << int(IDOK) << -123;
    QTest::newRow("typed, Cancel") << 5 << "42" << Finish::ClickCancel << int(IDCANCEL) << 5;
    QTest::newRow("typed, Escape") << 5 << "42" << Finish::PressEscape << int(IDCANCEL) << 5;
}

void TestValueEditDlg::intBox()
{
    QFETCH(int, initial);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(int, result);
    QFETCH(int, stored);

    CValueEditDlg dlg(PARAM_INT);
    dlg.m_strName = QStringLiteral("Number of engine pistons");
    dlg.m_nIntValue = initial;
    // The float box is hidden here but its member must come through unchanged, the counterpart of
    // the 77 in floatBox.
    dlg.m_fFloatValue = 2.5f;

    modal::Drive([&](QDialog* dialog) {
        auto* edit = modal::Control<QLineEdit>(dialog, IDC_VALUE_INT);
        QVERIFY(edit && edit->isVisible());
        QCOMPARE(edit->text(), QString::number(initial));
        if (!typed.isNull())
            TypeInto(edit, typed);
        FinishDialog(dialog, finish);
    });
    QCOMPARE(dlg.DoModal(), result);
    QCOMPARE(dlg.m_nIntValue, stored);
    QCOMPARE(dlg.m_fFloatValue, 2.5f);
}

// These rows run with no name set on the dialog, so the messages are in their general form.
// refusalNamesTheValue covers the wording with a name.
void TestValueEditDlg::badNumberRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<QString>("message");

    const QString number = QStringLiteral("Please enter a number.");
    const QString integer = QStringLiteral("Please enter an integer.");
    const QString comma
        = QStringLiteral("The number has a comma: the point is the decimal separator, as in 2.5.");
    const QString range = QStringLiteral("The number is out of range: a single-precision value lies between "
                                         "-3.4028235e+38 and 3.4028235e+38, and one nearer zero than 1e-45 "
                                         "cannot be kept.");
    const QString notFinite
        = QStringLiteral("The value is not a finite number: enter one such as 2.5, not inf or nan.");
    QTest::newRow("float comma") << int(PARAM_FLOAT) << "3,5" << Finish::ClickOk << comma;
    QTest::newRow("float two points") << int(PARAM_FLOAT) << "1.2.3" << Finish::PressEnter << number;
    QTest::newRow("float letters") << int(PARAM_FLOAT) << "abc" << Finish::ClickOk << number;
    // The empty string takes the Delete branch of TypeInto, which clears the 1.25 that the box
    // showed.
    QTest::newRow("float empty") << int(PARAM_FLOAT) << "" << Finish::ClickOk << number;
    QTest::newRow("float trailing text") << int(PARAM_FLOAT) << "12 ft" << Finish::ClickOk << number;
    // 1e39 is a proper number but above the largest float, about 3.4e+38, so the message speaks of
    // the range and not of the form.
    QTest::newRow("float too large") << int(PARAM_FLOAT) << "1e39" << Finish::ClickOk << range;
    // Not zero, yet a float would round it to zero. It is refused, so that the user does not lose
    // the number without being told.
    QTest::newRow("float too small") << int(PARAM_FLOAT) << "-1e-60" << Finish::PressEnter << range;
    // C number parsers such as strtod read 0x10 as 16; the dialog must not.
    QTest::newRow("float hexadecimal") << int(PARAM_FLOAT) << "0x10" << Finish::ClickOk << number;
    QTest::newRow("float infinity") << int(PARAM_FLOAT) << "-inf" << Finish::ClickOk << notFinite;
    QTest::newRow("float nan") << int(PARAM_FLOAT) << "nan" << Finish::PressEnter << notFinite;
    QTest::newRow("int fraction") << int(PARAM_INT) << "1.5" << Finish::ClickOk << integer;
    // 1e3 is a whole number in value, but the integer box takes digits with an optional sign and
    // has no exponent form.
    QTest::newRow("int exponent") << int(PARAM_INT) << "1e3" << Finish::PressEnter << integer;
    QTest::newRow("int letters after") << int(PARAM_INT) << "12abc" << Finish::ClickOk << integer;
    // An integer, but not one of 32 bits: asking for an integer would not say what is wrong.
    const QString intRange
        = QStringLiteral("The integer is out of range: it lies between -2147483648 and 2147483647.");
    // One more than the largest 32-bit integer, so this is the nearest value that must fail;
    // intBox accepts 2147483647.
    QTest::newRow("int too large") << int(PARAM_INT) << "2147483648" << Finish::ClickOk << intRange;
    QTest::newRow("int too small") << int(PARAM_INT) << " -99999999999" << Finish::PressEnter << intRange;
    QTest::newRow("int empty") << int(PARAM_INT) << "" << Finish::ClickOk << integer;
}

void TestValueEditDlg::refusalNamesTheValue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    QTest::newRow("float")
        << int(PARAM_FLOAT) << "inf"
        << "The value for wingSpan [ft] is not a finite number: enter one such as 2.5, not "
           "inf or nan.";
    QTest::newRow("integer") << int(PARAM_INT) << "4.5"
                             << "Please enter an integer for Pistons.";
    // 3000000000 would fit 32 bits without a sign, but the limit is that of a signed integer.
    QTest::newRow("integer out of range")
        << int(PARAM_INT) << "3000000000"
        << "The integer for Pistons is out of range: it lies between -2147483648 and 2147483647.";
}

// With a name, the message says which value the number was meant for.
void TestValueEditDlg::refusalNamesTheValue()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    CValueEditDlg dlg { ParamKind(kind) };
    dlg.m_strName = kind == PARAM_FLOAT ? QStringLiteral("wingSpan [ft]") : QStringLiteral("Pistons");
    dlg.m_fFloatValue = 1.25f;
    dlg.m_nIntValue = 7;
    QString shownMessage;
    modal::Drive([&](QDialog* dialog) {
        auto* edit = modal::Control<QLineEdit>(dialog, kind == PARAM_FLOAT ? IDC_VALUE_FLOAT : IDC_VALUE_INT);
        TypeInto(edit, typed);
        // Set up before OK is clicked, because the refusal puts up its message box during that
        // click and something has to answer it.
        modal::AnswerMessageBox(&shownMessage);
        FinishDialog(dialog, Finish::ClickOk);
        QVERIFY(dialog->isVisible());
        // The refusal left the dialog open, so Escape is needed to let DoModal return.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QCOMPARE(shownMessage, message);
    QCOMPARE(dlg.m_fFloatValue, 1.25f);
    QCOMPARE(dlg.m_nIntValue, 7);
}

// Follows one refusal through: the message appears, the dialog stays open, the text is kept for
// correction, and cancelling afterwards leaves both members as they were.
void TestValueEditDlg::badNumberRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(Finish, finish);
    QFETCH(QString, message);

    const int boxId = kind == PARAM_FLOAT ? IDC_VALUE_FLOAT : IDC_VALUE_INT;
    CValueEditDlg dlg { ParamKind(kind) };
    dlg.m_fFloatValue = 1.25f;
    dlg.m_nIntValue = 3;

    bool refused = false;
    modal::Drive([&](QDialog* dialog) {
        auto* edit = modal::Control<QLineEdit>(dialog, boxId);
        TypeInto(edit, typed);
        QString shownMessage;
        modal::AnswerMessageBox(&shownMessage);
        FinishDialog(dialog, finish);

        QCOMPARE(shownMessage, message);
        QVERIFY(dialog->isVisible());
        // Asks the dialog for its own focus child, which does not depend on whether the window is
        // active after the message box has closed.
        QCOMPARE(dialog->focusWidget(), edit);
        QCOMPARE(edit->text(), typed);
        // The refused text is selected as a whole, so the next key typed replaces it.
        QCOMPARE(edit->selectedText(), typed);
        refused = true;
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QCOMPARE(dlg.DoModal(), int(IDCANCEL));
    QVERIFY(refused);
    QCOMPARE(dlg.m_fFloatValue, 1.25f);
    QCOMPARE(dlg.m_nIntValue, 3);
}

// The choice is an index that doubles as the truth value, 0 for False and 1 for True, so one Down
// or Up turns one into the other.
void TestValueEditDlg::booleanChoice_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("key"); // 0: no key
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("choice");

    QTest::newRow("false kept") << 0 << "False" << 0 << Finish::ClickOk << int(IDOK) << 0;
    QTest::newRow("true kept") << 1 << "True" << 0 << Finish::PressEnter << int(IDOK) << 1;
    QTest::newRow("false to true") << 0 << "False" << int(Qt::Key_Down) << Finish::ClickOk << int(IDOK) << 1;
    QTest::newRow("true to false") << 1 << "True" << int(Qt::Key_Up) << Finish::PressEnter << int(IDOK) << 0;
    QTest::newRow("picked, Cancel") << 0 << "False" << int(Qt::Key_Down) << Finish::ClickCancel
                                    << int(IDCANCEL) << 0;
}

void TestValueEditDlg::booleanChoice()
{
    QFETCH(int, initial);
    QFETCH(QString, shown);
    QFETCH(int, key);
    QFETCH(Finish, finish);
    QFETCH(int, result);
    QFETCH(int, choice);

    CValueEditDlg dlg(PARAM_BOOL);
    dlg.m_nChoice = initial;
    modal::Drive([&](QDialog* dialog) {
        auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
        QVERIFY(combo && combo->isVisible());
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("False"));
        QCOMPARE(combo->itemText(1), QStringLiteral("True"));
        QCOMPARE(combo->currentText(), shown);
        // The list has the focus from the start.
        QTRY_COMPARE(QApplication::focusWidget(), combo);
        // Key 0 stands for no key press, so those rows finish with the entry as it was shown.
        if (key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        FinishDialog(dialog, finish);
    });
    QCOMPARE(dlg.DoModal(), result);
    QCOMPARE(dlg.m_nChoice, choice);
}

void TestValueEditDlg::enumChoice_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("downs");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("choice");

    QTest::newRow("kept") << 1 << 0 << Finish::ClickOk << int(IDOK) << 1;
    // Two steps down from index 0 reach index 2, whose value 7 is also that of index 0. A dialog
    // that looked the entry up by its value would return 0 here.
    QTest::newRow("later entry") << 0 << 2 << Finish::PressEnter << int(IDOK) << 2;
    // From index 1 two steps lead to 3, the last of the four entries.
    QTest::newRow("last entry") << 1 << 2 << Finish::ClickOk << int(IDOK) << 3;
    QTest::newRow("picked, Escape") << 0 << 2 << Finish::PressEscape << int(IDCANCEL) << 0;
}

void TestValueEditDlg::enumChoice()
{
    QFETCH(int, initial);
    QFETCH(int, downs);
    QFETCH(Finish, finish);
    QFETCH(int, result);
    QFETCH(int, choice);

    CEnumParam param;
    param.BindChoices(kNames, kRepeatedValues, 4);
    CValueEditDlg dlg(PARAM_ENUM);
    dlg.SetEnumParam(&param);
    dlg.m_nChoice = initial;
    modal::Drive([&](QDialog* dialog) {
        auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
        QVERIFY(combo && combo->isVisible());
        QCOMPARE(combo->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(combo->itemText(i), QString::fromUtf8(kNames[i]));
        QCOMPARE(combo->currentIndex(), initial);
        // FinishDialog sends Enter or Escape to the focus widget, so the focus is put on the list
        // first.
        combo->setFocus();
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        FinishDialog(dialog, finish);
    });
    QCOMPARE(dlg.DoModal(), result);
    QCOMPARE(dlg.m_nChoice, choice);
}

// An enum parameter with no choices bound must still open and accept OK, with an index of -1 going
// in and coming out.
void TestValueEditDlg::enumWithoutChoices()
{
    CEnumParam param;
    CValueEditDlg dlg(PARAM_ENUM);
    dlg.SetEnumParam(&param);
    dlg.m_nChoice = param.GetSelectedIndex();
    modal::Drive([&](QDialog* dialog) {
        auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
        QCOMPARE(combo->count(), 0);
        // An empty QComboBox has no current entry and reports -1 for it.
        QCOMPARE(combo->currentIndex(), -1);
        FinishDialog(dialog, Finish::ClickOk);
    });
    QCOMPARE(dlg.DoModal(), int(IDOK));
    QCOMPARE(dlg.m_nChoice, -1);
}

void TestValueEditDlg::runsTwice()
{
    // The controls are made again for every run; the list is not filled twice.
    CValueEditDlg dlg(PARAM_BOOL);
    dlg.m_nChoice = 0;
    for (int run = 0; run < 2; ++run) {
        modal::Drive([&](QDialog* dialog) {
            auto* combo = modal::Control<QComboBox>(dialog, IDC_VALUE_CHOICE);
            QCOMPARE(combo->count(), 2);
            // The first run starts at 0 and Down moves it to 1. The second run opens at that
            // stored 1, so the expected index equals the run number.
            QCOMPARE(combo->currentIndex(), run);
            combo->setFocus();
            // In the second run the last entry is already current, so Down changes nothing and the
            // choice stays 1.
            QTest::keyClick(combo, Qt::Key_Down);
            FinishDialog(dialog, Finish::PressEnter);
        });
        QCOMPARE(dlg.DoModal(), int(IDOK));
        QCOMPARE(dlg.m_nChoice, 1);
    }
    // Once DoModal has returned, the control is gone and the member is detached from it, which
    // leaves the object ready for another run.
    QVERIFY(!dlg.GetDlgItem(IDC_VALUE_CHOICE));
    QVERIFY(!dlg.m_comboChoice.IsAttached());
}

// QTEST_MAIN sets up the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestValueEditDlg)
#include "tst_valueeditdlg.moc"
