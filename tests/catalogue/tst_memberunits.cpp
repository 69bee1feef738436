// Each member's dimension and stored unit, the conversion factors against
// their definitions, the labels in a shown unit, typed values with and
// without a unit, and the shown text of any single converting back to
// exactly its bits.

#include "aircraftmodel.h"
#include "memberunits.h"
#include "numbertext.h"
#include "sectioncatalogue.h"

#include <QTest>

#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

// Checks the path from a model member to the text a user sees and back again, without an
// application object. A member leads to its stored unit, a UnitChoice turns that into a shown unit
// and label, and a UnitConversion between the two units writes text with Text and parses it with
// Read. Unit factors and labels are held against fixed expectations, typed text against values and
// refusals, and random bit patterns go through the conversions that members really use. The tests
// share constants and helpers but no changing state, so they can run in any order.
Q_DECLARE_METATYPE(Unit)
Q_DECLARE_METATYPE(MemberId)
Q_DECLARE_METATYPE(UnitTextRefusal)

namespace {

// Lets a comparison tell 0.0 from -0.0 and one single from its neighbour, which QCOMPARE on floats
// would let pass as close enough.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

// The three systems, each with degrees off and on. A system added to UnitSystem needs its two rows
// here, or the round trip below won't cover it.
constexpr UnitChoice kChoices[] = {
    { UnitSystem::AsStored, false },
    { UnitSystem::AsStored, true },
    { UnitSystem::SI, false },
    { UnitSystem::SI, true },
    { UnitSystem::Imperial, false },
    { UnitSystem::Imperial, true },
};

// Every pair of stored and shown unit some member has in some choice.
std::vector<std::pair<Unit, Unit>> ShownConversions()
{
    // The set drops repeats, since many members share a pair, and returns the pairs in a fixed
    // order. wingSpan, for one, adds foot to foot and foot to metre; pairs with the same unit on
    // both sides stay in, as their text has to read back too.
    std::set<std::pair<Unit, Unit>> pairs;
    for (std::size_t i = 0; i < CAircraftModel::kMemberCount; ++i) {
        const auto member = static_cast<MemberId>(i);
        for (const UnitChoice choice : kChoices)
            pairs.insert({ GetStoredUnit(member), GetShownUnit(member, choice) });
    }
    return { pairs.begin(), pairs.end() };
}

} // namespace

class TestMemberUnits : public QObject
{
    Q_OBJECT

private slots:
    void factorsAreTheDefinitions_data();
    void factorsAreTheDefinitions();
    void storedUnitsFollowTheLabels();
    void shownUnitAndLabel_data();
    void shownUnitAndLabel();
    void typedValue_data();
    void typedValue();
    void shownTextReadsBackToTheStoredBits();
    void shownTextIsShortInTheShownUnit_data();
    void shownTextIsShortInTheShownUnit();
};

void TestMemberUnits::factorsAreTheDefinitions_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<double>("toSi");

    // Written out from the definitions, not from the table's own terms.
    const double lbf = 0.45359237 * 9.80665;
    QTest::newRow("ft") << Unit::Foot << 0.3048;
    QTest::newRow("ft^2") << Unit::SquareFoot << 0.09290304;
    QTest::newRow("lb") << Unit::Pound << 0.45359237;
    QTest::newRow("lbf = lb * g") << Unit::PoundForce << lbf;
    QTest::newRow("lbf as written") << Unit::PoundForce << 4.4482216152605;
    // About 14.5939 kg: the mass that one pound-force accelerates by one foot per second squared.
    QTest::newRow("slug = lbf*s^2/ft") << Unit::Slug << lbf / 0.3048;
    // About 745.7 W.
    QTest::newRow("hp = 550 ft*lbf/s") << Unit::Horsepower << 550 * 0.3048 * lbf;
    QTest::newRow("knot = 1852 m/h") << Unit::Knot << 1852.0 / 3600.0;
    QTest::newRow("deg") << Unit::Degree << 3.14159265358979323846 / 180;
    QTest::newRow("slug*ft^2") << Unit::SlugSquareFoot << lbf / 0.3048 * 0.09290304;
    QTest::newRow("lbf*ft") << Unit::PoundForceFoot << lbf * 0.3048;
    QTest::newRow("km/h") << Unit::KilometrePerHour << 1 / 3.6;
    QTest::newRow("m") << Unit::Metre << 1.0;
}

// Allows a relative difference of four double epsilons, about 9e-16, because multiplying the same
// factors in another order can change the last bits. For the foot that is less than 3e-16.
void TestMemberUnits::factorsAreTheDefinitions()
{
    QFETCH(Unit, unit);
    QFETCH(double, toSi);
    // The same quantity, whichever order the factors are multiplied in.
    QVERIFY2(std::abs(GetUnitDef(unit).toSi - toSi) <= 4 * DBL_EPSILON * toSi,
        qPrintable(QString::number(GetUnitDef(unit).toSi, 'g', 17)));
    // The definition found must name the unit it was asked for, which catches an entry in the
    // wrong place even if its factor would pass.
    QCOMPARE(GetUnitDef(unit).unit, unit);
}

void TestMemberUnits::storedUnitsFollowTheLabels()
{
    // A label's bracketed unit names the stored unit; the table tells where
    // a label has none or a misleading one.
    int radians = 0;
    for (std::size_t i = 0; i < CAircraftModel::kMemberCount; ++i) {
        const auto member = static_cast<MemberId>(i);
        const Unit stored = GetStoredUnit(member);
        // Counted before the label is looked at, so radian members whose label names no unit are
        // counted too. Rates in radians per second are another unit and stay out.
        if (stored == Unit::Radian)
            ++radians;
        const QString label = QString::fromUtf8(GetMemberRow(member).label);
        // Members with no stored unit are passed over even if their label has a bracket. That
        // covers wingEfficiency, which is labelled [lb] but dimensionless.
        if (stored == Unit::None || !label.endsWith(u']'))
            continue;
        // Takes what stands between the last "[" and the closing "]" and drops blanks: "wingSpan
        // [ft]" gives "ft".
        const QString bracket = label.mid(label.lastIndexOf(u'[') + 1).chopped(1).remove(u' ');
        if (bracket.compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0)
            continue; // "Trim G Factor [n/a]" counts in g, as its explanation says
        // An empty result means that the label's unit isn't known at all, which fails here just
        // like a unit that differs from the stored one.
        const std::optional<Unit> named = FindUnit(bracket.toStdString());
        QVERIFY2(named && *named == stored, qPrintable(label));
    }
    // A fixed count, so a member that gains or loses the radian as its stored unit shows up here
    // even when its label can't tell. Adding such a member means changing this number.
    QCOMPARE(radians, 18);
    QCOMPARE(GetMemberDimension(MemberId::wingEfficiency), Dimension::Dimensionless);
    QCOMPARE(GetMemberDimension(MemberId::fuelFlow), Dimension::NotKnown);
}

void TestMemberUnits::shownUnitAndLabel_data()
{
    QTest::addColumn<MemberId>("member");
    // Passed as an int and cast back in the test, since UnitSystem is not among the types declared
    // as metatypes above.
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<Unit>("shown");
    QTest::addColumn<QString>("label");

    const int stored = int(UnitSystem::AsStored);
    const int si = int(UnitSystem::SI);
    const int imperial = int(UnitSystem::Imperial);
    QTest::newRow("as stored") << MemberId::wingSpan << stored << false << Unit::Foot << "wingSpan [ft]";
    QTest::newRow("SI length") << MemberId::wingSpan << si << false << Unit::Metre << "wingSpan [m]";
    QTest::newRow("imperial metres") << MemberId::xCG << imperial << false << Unit::Foot << "xCG [ft]";
    QTest::newRow("SI inertia") << MemberId::Ix << si << false << Unit::KilogramSquareMetre
                                << "Ix [kg\u00b7m\u00b2]";
    QTest::newRow("SI moment, spaced label")
        << MemberId::starterMoment << si << false << Unit::NewtonMetre << "Starter Moment [N\u00b7m]";
    // Mass in the imperial choice is shown in slugs, not pounds.
    QTest::newRow("imperial mass") << MemberId::weightEmpty << imperial << false << Unit::Slug
                                   << "weightEmpty [slug]";
    QTest::newRow("SI speed") << MemberId::stallSpeed << si << false << Unit::MetrePerSecond
                              << "Stall Speed [m/s]";
    // The angle setting works on its own: with everything else as stored, a radian member still
    // turns to degrees.
    QTest::newRow("degrees as stored")
        << MemberId::rudderLimit << stored << true << Unit::Degree << "Rudder Limit [deg]";
    QTest::newRow("radians in SI") << MemberId::rudderLimit << si << false << Unit::Radian
                                   << "Rudder Limit [rad]";
    QTest::newRow("rate in degrees") << MemberId::maxRollRate << imperial << true << Unit::DegreePerSecond
                                     << "Max Roll rate [deg/s]";
    QTest::newRow("time everywhere") << MemberId::controlLag << si << true << Unit::Second
                                     << "Control Lag [s]";
    // A load factor stays in g under SI and isn't turned into metres per second squared.
    QTest::newRow("load factor") << MemberId::maxG << si << false << Unit::G << "maxG [g]";
    // Without a known unit there is nothing to convert, so neither SI nor degrees changes the
    // label.
    QTest::newRow("not known stays") << MemberId::alphaStall << si << true << Unit::None << "alphaStall";
    QTest::newRow("misleading label stays")
        << MemberId::wingEfficiency << si << false << Unit::None << "wingEfficiency [lb]";
}

void TestMemberUnits::shownUnitAndLabel()
{
    QFETCH(MemberId, member);
    QFETCH(int, system);
    QFETCH(bool, degrees);
    QFETCH(Unit, shown);
    QFETCH(QString, label);
    const UnitChoice choice { UnitSystem(system), degrees };
    QCOMPARE(GetShownUnit(member, choice), shown);
    QCOMPARE(QString::fromStdString(GetShownLabel(member, choice)), label);
}

void TestMemberUnits::typedValue_data()
{
    QTest::addColumn<Unit>("stored");
    QTest::addColumn<Unit>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<UnitTextRefusal>("refusal");
    QTest::addColumn<float>("value");

    const auto ok = UnitTextRefusal::None;
    const auto wrong = UnitTextRefusal::WrongDimension;
    const auto nan = UnitTextRefusal::NotANumber;
    // Converted once, from the decimal: the float nearest 10 / 0.3048.
    QTest::newRow("metres into feet") << Unit::Foot << Unit::Foot << "10 m" << ok << float(10 / 0.3048);
    // The number and its unit may touch. Here the typed unit is also the shown one, and the result
    // is the same as in the row above, where feet were shown.
    QTest::newRow("metres into feet, no blank")
        << Unit::Foot << Unit::Metre << "10m" << ok << float(10 / 0.3048);
    // A bare number counts in the shown unit, not the stored one: 10 is taken as metres and stored
    // as about 32.8084 ft.
    QTest::newRow("no unit: the shown one") << Unit::Foot << Unit::Metre << "10" << ok << float(10 / 0.3048);
    QTest::newRow("degrees into radians")
        << Unit::Radian << Unit::Radian << "30 deg" << ok << float(30 * 3.14159265358979323846 / 180);
    // The typed unit wins over the shown one. As it is also the stored unit, 100 comes through
    // unchanged instead of going to m/s and back.
    QTest::newRow("knots into m/s shown") << Unit::Knot << Unit::MetrePerSecond << "100 kt" << ok << 100.0f;
    QTest::newRow("exponent and pound-force")
        << Unit::PoundForce << Unit::Newton << "2.5e3 lbf" << ok << 2500.0f;
    QTest::newRow("stored unit typed reads as a single")
        << Unit::Foot << Unit::Metre << "13.6866665 ft" << ok << 13.6866665f;
    // A known unit of another dimension is refused as WrongDimension, while a word that is no unit
    // at all, as in "12 parsecs", makes the whole text NotANumber.
    QTest::newRow("mass into a length") << Unit::Foot << Unit::Metre << "12 kg" << wrong << 0.0f;
    QTest::newRow("unit into a plain number") << Unit::None << Unit::None << "3 m" << wrong << 0.0f;
    QTest::newRow("not a unit") << Unit::Foot << Unit::Metre << "12 parsecs" << nan << 0.0f;
    QTest::newRow("two points") << Unit::Foot << Unit::Metre << "1.2.3" << nan << 0.0f;
    QTest::newRow("comma") << Unit::Foot << Unit::Metre << "2,5 m" << UnitTextRefusal::DecimalComma << 0.0f;
    QTest::newRow("infinity") << Unit::Foot << Unit::Metre << "inf m" << UnitTextRefusal::NotFinite << 0.0f;
    QTest::newRow("nan") << Unit::Radian << Unit::Degree << "nan" << UnitTextRefusal::NotFinite << 0.0f;
    // 1.1e38 fits a single as typed, but in feet it is about 3.6e38, above the largest single of
    // about 3.4e38. The range is judged after the conversion.
    QTest::newRow("beyond a single once converted")
        << Unit::Foot << Unit::Metre << "1.1e38" << UnitTextRefusal::OutOfRange << 0.0f;
    // 1e-46 ft is about 3e-47 m, far below the smallest subnormal of about 1.4e-45. It would round
    // to zero, so it is refused instead of being stored as 0.
    QTest::newRow("too small to keep once converted")
        << Unit::Metre << Unit::Foot << "1e-46" << UnitTextRefusal::OutOfRange << 0.0f;
}

void TestMemberUnits::typedValue()
{
    QFETCH(Unit, stored);
    QFETCH(Unit, shown);
    QFETCH(QString, text);
    QFETCH(UnitTextRefusal, refusal);
    QFETCH(float, value);
    const UnitConversion conversion(stored, shown);
    // A marker that no row expects as its value. After a refusal it must still be there, so Read
    // may write its output only when it accepts the text.
    float read = 7.0f;
    QCOMPARE(conversion.Read(text.toStdString(), read), refusal);
    QCOMPARE(Bits(read), Bits(refusal == UnitTextRefusal::None ? value : 7.0f));
}

void TestMemberUnits::shownTextReadsBackToTheStoredBits()
{
    // Random bit patterns over every conversion a member shows in, and the
    // edges of a single: the shown text read back gives the stored bits.
    constexpr int kRandom = 1'000'000;
    const std::vector<std::pair<Unit, Unit>> conversions = ShownConversions();
    QVERIFY(conversions.size() > 10);
    // Both zeros, the smallest and largest subnormals, the smallest normal and the largest finite
    // values. FLT_MAX is the hard one: in radians shown as degrees its text is about 1.9e40, more
    // than a single holds, and it must still be read back without a refusal.
    const std::vector<float> edges = { 0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(), std::bit_cast<float>(0x007fffffu), FLT_MIN, FLT_MAX,
        -FLT_MAX, 1.0f, 13.6866665f, -12.0146055f };
    // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
    std::mt19937 random(20261219);
    int checked = 0;
    for (const auto& [stored, shown] : conversions) {
        const UnitConversion conversion(stored, shown);
        std::vector<float> values = edges;
        // Shares the patterns out over the conversions. The added one makes up for the division
        // rounding down, so at least kRandom are tried in total.
        const int count = kRandom / static_cast<int>(conversions.size()) + 1;
        for (int i = 0; i < count; ++i) {
            // A quarter subnormal, the rest any bits.
            std::uint32_t bits = random();
            // Keeps the sign and the 23 fraction bits and clears the exponent, which leaves a
            // subnormal or a zero. Plain random bits would hit an exponent of zero just once in
            // 256.
            if (i % 4 == 0)
                bits &= 0x807fffffu;
            values.push_back(std::bit_cast<float>(bits));
        }
        for (const float value : values) {
            const std::string text = conversion.Text(value);
            // NaN and the infinities are written as words. Read refuses such words as NotFinite,
            // so these values get their text checked and skip the way back.
            if (!std::isfinite(value)) {
                QCOMPARE(text, std::string(std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf"));
                continue;
            }
            float back = 0.0f;
            // Comparing the bits afterwards means that -0.0 has to keep its sign through the text.
            const UnitTextRefusal refusal = conversion.Read(text, back);
            if (refusal != UnitTextRefusal::None || Bits(back) != Bits(value))
                QFAIL(qPrintable(QStringLiteral("%1 -> %2: %3 reads back as %4")
                                     .arg(GetUnitDef(stored).symbol, GetUnitDef(shown).symbol,
                                         QString::fromStdString(text))
                                     .arg(Bits(back), 8, 16, QLatin1Char('0'))));
            ++checked;
        }
    }
    // Shows that the loop did its work: only about one in 256 of the patterns left unmasked is a
    // NaN or an infinity, so nearly all values should get this far.
    QVERIFY(checked >= kRandom * 3 / 4);
}

void TestMemberUnits::shownTextIsShortInTheShownUnit_data()
{
    QTest::addColumn<Unit>("stored");
    QTest::addColumn<Unit>("shown");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("feet in metres") << Unit::Foot << Unit::Metre << 100.0f << "30.48";
    // The single nearest 0.3048 isn't exactly 0.3048, yet the text is a plain "1", because 1 ft
    // converts back to that same single.
    QTest::newRow("metres in feet") << Unit::Metre << Unit::Foot << 0.3048f << "1";
    // The stored single is only close to pi / 6, so a direct conversion gives slightly more or
    // less than 30. The short text is right because it reads back to the same bits.
    QTest::newRow("radians in degrees")
        << Unit::Radian << Unit::Degree << float(3.14159265358979323846 / 6) << "30";
    QTest::newRow("knots in m/s") << Unit::Knot << Unit::MetrePerSecond << 0.0f << "0";
    QTest::newRow("minus zero") << Unit::Foot << Unit::Metre << -0.0f << "-0";
    QTest::newRow("small stays exponent") << Unit::Foot << Unit::Metre << 1e-20f << "3.048e-21";
    // With the same unit on both sides nothing is converted, and the text keeps the nine digits of
    // the value.
    QTest::newRow("identity") << Unit::Foot << Unit::Foot << 13.6866665f << "13.6866665";
}

void TestMemberUnits::shownTextIsShortInTheShownUnit()
{
    QFETCH(Unit, stored);
    QFETCH(Unit, shown);
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(UnitConversion(stored, shown).Text(value)), text);
}

QTEST_APPLESS_MAIN(TestMemberUnits)
#include "tst_memberunits.moc"
