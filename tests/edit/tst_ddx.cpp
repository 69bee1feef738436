/*
 * Checks how numbers become text and text becomes numbers, then how dialogs are built and scaled
 * from templates. Four of the tests are table driven: the function ending in _data fills the rows,
 * and its partner fetches them by column name. Exact results are compared as bit patterns, because
 * a float comparison cannot tell 0 from -0. The tests share no fields, but two touch process
 * state: the round trip test sets the locale, which stays set, and the font test puts the
 * application font back.
 */
#include "ddx.h"
#include "dialog.h"
#include "gridstyle.h"
#include "numbertext.h"

#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace {

// Converted to QString so that a failed QCOMPARE prints both texts.
QString Shown(float value)
{
    return QString::fromStdString(ShownFloatText(value));
}

} // namespace

class TestDdx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void floatText_data();
    void floatText();
    void floatTextRoundTrips();
    void parseFloat_data();
    void parseFloat();
    void parseInt_data();
    void parseInt();
    void numberStyleShowsExactText_data();
    void numberStyleShowsExactText();

    void unknownControlClass();
    void dialogUnitsFollowTheFont();
};

void TestDdx::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestDdx::floatText_data()
{
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<QString>("text");

    // Rows carry the bits and not the float, so the sign of -0 reaches the test intact. The cast
    // matches the column type, which QFETCH requires exactly.
    const auto b = [](float f) { return quint32(std::bit_cast<std::uint32_t>(f)); };
    QTest::newRow("tenth") << b(0.1f) << "0.1";
    QTest::newRow("whole") << b(100.0f) << "100";
    // This is the float next above 1. Seven significant digits would show 1.000000, which reads
    // back as 1.
    QTest::newRow("needs eight digits") << b(1.0000001f) << "1.0000001";
    QTest::newRow("large") << b(1e10f) << "1e+10";
    QTest::newRow("largest") << b(FLT_MAX) << "3.4028235e+38";
    QTest::newRow("negative zero") << b(-0.0f) << "-0";
    // Infinity can be shown, although the parser refuses to read it back.
    QTest::newRow("infinity") << b(-std::numeric_limits<float>::infinity()) << "-inf";
}

void TestDdx::floatText()
{
    QFETCH(quint32, bits);
    QFETCH(QString, text);
    QCOMPARE(Shown(std::bit_cast<float>(std::uint32_t(bits))), text);
}

void TestDdx::floatTextRoundTrips()
{
    // Whatever the process locale says, the text reads back to the same bits.
    std::setlocale(LC_ALL, "");
    // The fixed seed gives the same values in each run, so a failure can be repeated.
    std::mt19937 random(20240613);
    for (int i = 0; i < 200000; ++i) {
        // Any 32 random bits make a float, so tiny, huge and negative values come up as often as
        // ordinary ones.
        const float value = std::bit_cast<float>(std::uint32_t(random()));
        // Infinities and NaNs, about one pattern in 256, are skipped because ParseFloatText
        // refuses them.
        if (!std::isfinite(value))
            continue;
        const std::string text = ShownFloatText(value);
        const std::optional<float> back = ParseFloatText(text);
        QVERIFY2(back, text.c_str());
        // QCOMPARE allows floats a small tolerance, so only the bits prove an exact round trip.
        QCOMPARE(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value));
    }
}

void TestDdx::parseFloat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusal"); // FloatTextRefusal
    QTest::addColumn<float>("value");

    // The refusals are kept as int, a type Qt Test can already store and print, so the enum needs
    // no registration.
    const int reads = int(FloatTextRefusal::None);
    const int notNumber = int(FloatTextRefusal::NotANumber);
    const int range = int(FloatTextRefusal::OutOfRange);
    const int comma = int(FloatTextRefusal::DecimalComma);
    const int notFinite = int(FloatTextRefusal::NotFinite);
    QTest::newRow("plain") << "1.5" << reads << 1.5f;
    QTest::newRow("blanks around") << " \t2 " << reads << 2.0f;
    QTest::newRow("exponent") << "1.5e3" << reads << 1500.0f;
    QTest::newRow("plus sign") << "+0.25" << reads << 0.25f;
    QTest::newRow("leading point") << "-.5" << reads << -0.5f;
    QTest::newRow("infinity") << "inf" << notFinite << 0.0f;
    QTest::newRow("minus infinity") << " -inf " << notFinite << 0.0f;
    QTest::newRow("nan") << "nan" << notFinite << 0.0f;
    // The smallest subnormal is about 1.4e-45, and 1e-45 rounds to it. The row with 1e-50 lies far
    // below half of that and would become 0, so it is refused as out of range.
    QTest::newRow("smallest subnormal") << "1e-45" << reads << std::bit_cast<float>(1u);
    // A comma gets its own refusal only where it stands as the decimal sign of a number that would
    // otherwise read. Two commas, or one among letters, are plainly not a number.
    QTest::newRow("comma") << "3,5" << comma << 0.0f;
    QTest::newRow("comma and blanks") << " -0,25 " << comma << 0.0f;
    QTest::newRow("two commas") << "1,2,3" << notNumber << 0.0f;
    QTest::newRow("comma among letters") << "a,b" << notNumber << 0.0f;
    QTest::newRow("two points") << "1.2.3" << notNumber << 0.0f;
    QTest::newRow("letters") << "abc" << notNumber << 0.0f;
    QTest::newRow("unit after") << "12 ft" << notNumber << 0.0f;
    QTest::newRow("empty") << "" << notNumber << 0.0f;
    QTest::newRow("blanks only") << "   " << notNumber << 0.0f;
    QTest::newRow("two signs") << "+-1" << notNumber << 0.0f;
    // The whole text must be a decimal number; reading just the leading 0 would hide the mistake.
    QTest::newRow("hexadecimal") << "0x10" << notNumber << 0.0f;
    QTest::newRow("beyond single") << "1e39" << range << 0.0f;
    // The largest float is about 3.40282347e38, and texts up to about 3.40282357e38 still round to
    // it. This one lies just above that limit.
    QTest::newRow("just beyond the largest") << "3.4028236e38" << range << 0.0f;
    QTest::newRow("beyond single, negative") << "-1e39" << range << 0.0f;
    QTest::newRow("too small to keep") << "1e-50" << range << 0.0f;
}

void TestDdx::parseFloat()
{
    QFETCH(QString, text);
    QFETCH(int, refusal);
    QFETCH(float, value);
    // Refused rows hold 0 as a filler that is not compared.
    const bool reads = refusal == int(FloatTextRefusal::None);
    const std::optional<float> parsed = ParseFloatText(text.toStdString());
    QCOMPARE(parsed.has_value(), reads);
    if (reads)
        QCOMPARE(*parsed, value);

    // A refused text leaves the value alone.
    float read = 7.0f;
    QCOMPARE(int(ReadFloatText(text.toStdString(), read)), refusal);
    // No row expects 7, so finding it here proves that the value was not written.
    QCOMPARE(read, reads ? value : 7.0f);
}

void TestDdx::parseInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "42" << true << 42;
    QTest::newRow("blanks and sign") << " -17 " << true << -17;
    QTest::newRow("plus sign") << "+8" << true << 8;
    QTest::newRow("largest") << "2147483647" << true << std::numeric_limits<int>::max();
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    // One more than the largest int is refused, neither wrapped nor clamped.
    QTest::newRow("too large") << "2147483648" << false << 0;
    // The text must be used up: "1.5" is not cut to 1, and "1e3" is not read as 1 or 1000.
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("exponent") << "1e3" << false << 0;
    QTest::newRow("letters after") << "12abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestDdx::parseInt()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, value);
    const std::optional<int> parsed = ParseIntText(text.toStdString());
    QCOMPARE(parsed.has_value(), reads);
    if (reads)
        QCOMPARE(*parsed, value);
}

void TestDdx::numberStyleShowsExactText_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("minus zero") << -0.0f << "-0";
    QTest::newRow("one and a bit") << 1.0000001f << "1.0000001";
    QTest::newRow("a tenth") << 0.1f << "0.1";
    // Floats near 13.7 lie about 0.00000095 apart, closer than the 0.000001 steps of eight digits,
    // so a ninth can be needed.
    QTest::newRow("nine digits") << 13.6866665f << "13.6866665";
    QTest::newRow("large") << 1e10f << "1e+10";
    QTest::newRow("small") << -2.5e-7f << "-2.5e-07";
    QTest::newRow("largest") << 3.4028235e38f << "3.4028235e+38";
}

void TestDdx::numberStyleShowsExactText()
{
    // A grid cell shows a number in full: its text reads back to its bits.
    QFETCH(float, value);
    QFETCH(QString, text);
    CGXStyle style;
    style.SetValue(value);
    // A style set from a float holds a number, not the text it shows.
    QCOMPARE(style.GetValueType(), CGXStyle::GX_VT_NUMERIC);
    QCOMPARE(style.GetValue(), text);
    const std::optional<float> back = ParseFloatText(text.toStdString());
    QVERIFY(back);
    QCOMPARE(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value));
}

void TestDdx::unknownControlClass()
{
    // A template naming a window class nobody registered cannot be made.
    static const CDialogTemplate tmpl {
        900,
        "Broken",
        100,
        50,
        0,
        {
            { IDOK, CDialogItem::Button, nullptr, "OK", 5, 5, 40, 14,
                CDialogItem::Visible | CDialogItem::TabStop },
            { 5, CDialogItem::Custom, "NOSUCH", "", 5, 25, 40, 14, CDialogItem::Visible },
        },
    };
    CDialog dlg(tmpl);
    // Must come before DoModal. Qt Test swallows this exact warning and fails the test if it does
    // not appear.
    QTest::ignoreMessage(QtWarningMsg, "Dialog 900: cannot create control 5 of window class \"NOSUCH\"");
    // The result -1 comes back without a dialog loop, so nothing has to be queued to close the
    // dialog.
    QCOMPARE(dlg.DoModal(), -1);
    QVERIFY(!dlg.isVisible());
    // The OK button stands before the failing control in the template, yet it must not be left
    // behind.
    QVERIFY(!dlg.GetDlgItem(IDOK));
}

void TestDdx::dialogUnitsFollowTheFont()
{
    // The same template is twice as large in a font twice as large; the base
    // units are whole pixels, as in the dialog manager, so only about.
    static const CDialogTemplate tmpl { 901, "Units", 200, 80, 0, {} };
    const QFont original = QApplication::font();
    QFont font = original;
    font.setPixelSize(12);
    QApplication::setFont(font);
    CDialog small(tmpl);
    small.setFont(font);
    const QRect a = small.MapDialogRect(QRect(0, 0, 200, 80));
    font.setPixelSize(24);
    CDialog large(tmpl);
    large.setFont(font);
    const QRect b = large.MapDialogRect(QRect(0, 0, 200, 80));
    // Put back before the checks, because a failing check returns at once and would leave the
    // large font to later tests.
    QApplication::setFont(original);

    QVERIFY(a.width() > 0 && a.height() > 0);
    // Allows for rounding. With base widths of 7 and 13 pixels, 200 units become 350 and 650: 50
    // short of double, within the allowed 58.
    QVERIFY2(qAbs(b.width() - 2 * a.width()) <= a.width() / 6,
        qPrintable(QStringLiteral("%1 %2").arg(a.width()).arg(b.width())));
    QVERIFY2(qAbs(b.height() - 2 * a.height()) <= a.height() / 6,
        qPrintable(QStringLiteral("%1 %2").arg(a.height()).arg(b.height())));
}

QTEST_MAIN(TestDdx)
#include "tst_ddx.moc"
