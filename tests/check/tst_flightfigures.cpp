#include "aircraftmodel.h"
#include "flightfigures.h"
#include "modelfixtures.h"

#include <QTest>

#include <cmath>
#include <functional>

namespace {

using Build = std::function<void(CAircraftModel&)>;

// A light single: 2400 lb on 174 ft² and 36 ft of span, one 160 hp engine,
// CLmax 0.3 + 5 × 0.28 = 1.7 but 1.5 in the last cell, cmAlpha -0.89 but
// +0.5 in the first cell.
void propeller(CAircraftModel& m)
{
    m.weightEmpty.SetValue(2400);
    m.wingArea.SetValue(174);
    m.wingSpan.SetValue(36);
    m.aspectRatio.SetValue(7.45f);
    m.engineType.SetValue(2);
    m.maxEnginePower.SetValue(160);
    m.stallSpeed.SetValue(48);
    fixtures::FillTable(m.cl0, 0.3f);
    m.cl0.SetCell(2, 2, 0.1f);
    fixtures::FillTable(m.clAlpha, 5);
    fixtures::FillTable(m.alphaStall, 0.28f);
    fixtures::FillTable(m.cmAlpha, -0.89f);
    m.cmAlpha.SetCell(0, 0, 0.5f);
}

// A fighter: 18900 lb on 300 ft² and 32.8 ft of span, though its aspect
// ratio says 3; two engines of 17000 lbf at most; CLmax 0.1 + 3.5 × 0.4.
void jet(CAircraftModel& m)
{
    m.weightEmpty.SetValue(18900);
    m.wingArea.SetValue(300);
    m.wingSpan.SetValue(32.8f);
    m.aspectRatio.SetValue(3);
    m.engineType.SetValue(1);
    m.numberOfEngines.SetValue(2);
    m.ShapeEnginePositions();
    fixtures::FillTable(m.milThrustLookUpTable, 12000);
    m.milThrustLookUpTable.SetCell(0, 0, 17000);
    m.stallSpeed.SetValue(160);
    fixtures::FillTable(m.cl0, 0.1f);
    fixtures::FillTable(m.clAlpha, 3.5f);
    fixtures::FillTable(m.alphaStall, 0.4f);
    fixtures::FillTable(m.cmAlpha, -0.35f);
}

const DerivedFigure* findFigure(const std::vector<DerivedFigure>& figures, const std::string& name)
{
    for (const DerivedFigure& figure : figures) {
        if (figure.name == name)
            return &figure;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Build)

class TestFlightFigures : public QObject
{
    Q_OBJECT

private slots:
    void figures_data();
    void figures();
    void engineDecidesTheLoading();
    void newModelHasNoNumbers();
};

void TestFlightFigures::figures_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("stated"); // NaN for none
    QTest::addColumn<bool>("disagrees");
    const double none = std::nan("");
    const Build p = propeller;
    const Build j = jet;

    // 2400 / 174
    QTest::newRow("propeller W/S") << p << "Wing loading W/S" << 13.793 << none << false;
    // 36² / 174 = 7.448, within 2% of 7.45
    QTest::newRow("propeller b²/S") << p << "Aspect ratio b²/S" << 7.448 << 7.45 << false;
    QTest::newRow("propeller CLmax") << p << "CLmax at alphaStall (row 1, column 1)" << 1.7 << none << false;
    QTest::newRow("propeller CLmax, last cell")
        << p << "CLmax at alphaStall (row 3, column 3)" << 1.5 << none << false;
    // √(2 × 2400 / (0.0023769 × 174 × 1.7)) = 82.63 ft/s = 48.95 knots, 2% off 48
    QTest::newRow("propeller stall speed")
        << p << "Stall speed from CLmax (row 1, column 1)" << 48.95 << 48.0 << false;
    // √(2 × 2400 / (0.0023769 × 174 × 1.5)) = 87.96 ft/s = 52.12 knots
    QTest::newRow("propeller stall speed, last cell")
        << p << "Stall speed from CLmax (row 3, column 3)" << 52.12 << 48.0 << false;
    // 0.89 / 5, and -0.5 / 5 ahead of the centre of gravity
    QTest::newRow("propeller static margin")
        << p << "Static margin (row 1, column 2)" << 0.178 << none << false;
    QTest::newRow("propeller unstable") << p << "Static margin (row 1, column 1)" << -0.1 << none << true;
    // 2400 / 160
    QTest::newRow("propeller W/P") << p << "Power loading W/P" << 15.0 << none << false;
    // 2400 / 36
    QTest::newRow("propeller W/b") << p << "Span loading W/b" << 66.667 << none << false;

    // 18900 / 300
    QTest::newRow("jet W/S") << j << "Wing loading W/S" << 63.0 << none << false;
    // 32.8² / 300 = 3.586, 16% off 3
    QTest::newRow("jet b²/S") << j << "Aspect ratio b²/S" << 3.5861 << 3.0 << true;
    QTest::newRow("jet CLmax") << j << "CLmax at alphaStall (row 2, column 3)" << 1.5 << none << false;
    // √(2 × 18900 / (0.0023769 × 300 × 1.5)) = 187.99 ft/s = 111.38 knots, 30% off 160
    QTest::newRow("jet stall speed") << j << "Stall speed from CLmax (row 2, column 2)" << 111.38 << 160.0
                                     << true;
    // 0.35 / 3.5
    QTest::newRow("jet static margin") << j << "Static margin (row 3, column 1)" << 0.1 << none << false;
    // 2 × 17000 / 18900
    QTest::newRow("jet T/W") << j << "Thrust loading T/W" << 1.799 << none << false;
    // 18900 / 32.8
    QTest::newRow("jet W/b") << j << "Span loading W/b" << 576.22 << none << false;
}

void TestFlightFigures::figures()
{
    QFETCH(Build, build);
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(double, stated);
    QFETCH(bool, disagrees);
    // Through the file, as the tool and the editor read a model.
    CAircraftModel built;
    build(built);
    CAircraftModel model;
    const std::vector<std::uint8_t> bytes = fixtures::StoreModel(built);
    fixtures::LoadModel(model, bytes);
    const std::vector<DerivedFigure> figures = DeriveFigures(model);
    const DerivedFigure* figure = findFigure(figures, name.toStdString());
    QVERIFY2(figure, qPrintable(name));
    // The hand-worked numbers carry four or five digits.
    QVERIFY2(std::abs(figure->value - value) <= 5e-4 * std::abs(value),
        qPrintable(QString::number(figure->value, 'g', 9)));
    if (std::isnan(stated))
        QVERIFY(std::isnan(figure->stated));
    else
        QCOMPARE(figure->stated, double(float(stated)));
    QCOMPARE(figure->bDisagrees, disagrees);
    QVERIFY(!figure->formula.empty());
}

// A propeller model has a power loading, a jet a thrust loading, a model
// without an engine neither.
void TestFlightFigures::engineDecidesTheLoading()
{
    CAircraftModel model;
    propeller(model);
    QVERIFY(findFigure(DeriveFigures(model), "Power loading W/P"));
    QVERIFY(!findFigure(DeriveFigures(model), "Thrust loading T/W"));
    model.engineType.SetValue(4);
    QVERIFY(findFigure(DeriveFigures(model), "Thrust loading T/W"));
    QVERIFY(!findFigure(DeriveFigures(model), "Power loading W/P"));
    model.engineType.SetValue(0);
    QVERIFY(!findFigure(DeriveFigures(model), "Thrust loading T/W"));
    QVERIFY(!findFigure(DeriveFigures(model), "Power loading W/P"));
}

// Nothing to divide by: every figure is "not worked out", none disagrees.
void TestFlightFigures::newModelHasNoNumbers()
{
    const CAircraftModel model;
    const std::vector<DerivedFigure> figures = DeriveFigures(model);
    QVERIFY(!figures.empty());
    for (const DerivedFigure& figure : figures) {
        QVERIFY2(!figure.bDisagrees, figure.name.c_str());
        // CLmax of a new model is 0 + 0 × 0.
        if (figure.name.starts_with("CLmax"))
            QCOMPARE(figure.value, 0.0);
        else
            QVERIFY2(std::isnan(figure.value), figure.name.c_str());
    }
}

QTEST_APPLESS_MAIN(TestFlightFigures)
#include "tst_flightfigures.moc"
