// The aircraft drawing without a window: the wing it makes of span, area and
// mean chord, what it says of each point, and the report's first page.

#include "aircraftdrawing.h"
#include "aircraftmodel.h"
#include "modelfixtures.h"
#include "modelreport.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The page is searched for pixels of exactly this colour, so it has to equal the colour the
// drawing gives its engines. Blended edge pixels do not match and are not counted.
const QColor kEngine(200, 40, 40);
// Metres in a foot. The wing is expected in metres, while the test data gives its span and chords
// in feet.
constexpr double kFoot = 0.3048;

// The model that the point texts and the report share. The table is shaped for two engines before
// rows 0 and 1 are filled. The second position is chosen to be round in feet: 3.048, 0.6096 and
// -0.3048 m are 10, 2 and -1 ft.
void TwoEngines(CAircraftModel& m)
{
    m.numberOfEngines.SetValue(2);
    m.ShapeEnginePositions();
    fixtures::SetPosition(m.enginePositions, 0, 1.5f, -3, 0.2f);
    fixtures::SetPosition(m.enginePositions, 1, 3.048f, 0.6096f, -0.3048f);
    m.wingSpan.SetValue(36);
    m.wingArea.SetValue(174);
    m.xCG.SetValue(1.5f);
}

} // namespace

class TestAircraftDrawing : public QObject
{
    Q_OBJECT

private slots:
    void wingFromSpanAreaAndMeanChord_data();
    void wingFromSpanAreaAndMeanChord();
    void pointTexts_data();
    void pointTexts();
    void reportFirstPageShowsTheAircraft();
};

void TestAircraftDrawing::wingFromSpanAreaAndMeanChord_data()
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    const float fInf = std::numeric_limits<float>::infinity();
    QTest::addColumn<float>("span");
    QTest::addColumn<float>("area");
    QTest::addColumn<float>("meanChord");
    QTest::addColumn<float>("xcg");
    // Where this is false the test stops before it looks at the chords, so the zeros in those rows
    // are mere fillers.
    QTest::addColumn<bool>("drawn");
    // Expected, in feet, and the quarter chord in metres.
    QTest::addColumn<double>("rootChord");
    QTest::addColumn<double>("tipChord");
    QTest::addColumn<double>("quarterChord");
    // 150 ft² over 30 ft: 5 ft on average.
    QTest::newRow("untapered") << 30.f << 150.f << 5.f << 2.f << true << 5.0 << 5.0 << 2.0;
    // A mean chord 4/3 of the average is a pointed wing.
    QTest::newRow("pointed") << 30.f << 150.f << 20.f / 3 << 0.f << true << 10.0 << 0.0 << 0.0;
    // Taper 1/2: 4/3 · 5 · 1.75 / 2.25 = 5.185 ft; root 2 · 5 / 1.5 ft.
    QTest::newRow("half taper") << 30.f << 150.f << 5.185185f << 0.f << true << 20.0 / 3 << 10.0 / 3 << 0.0;
    // A mean chord no straight wing of that area has: the area decides.
    QTest::newRow("chord below the area's") << 30.f << 150.f << 2.f << 0.f << true << 5.0 << 5.0 << 0.0;
    // The limit is the pointed wing's 4/3 · 5 = 6.67 ft, so 9 ft fits no taper and the average of
    // 5 ft is used for root and tip.
    QTest::newRow("chord above the area's") << 30.f << 150.f << 9.f << 0.f << true << 5.0 << 5.0 << 0.0;
    // A mean chord of 0 counts as not given: 150 / 30 = 5 ft all along the span.
    QTest::newRow("area alone") << 30.f << 150.f << 0.f << 0.f << true << 5.0 << 5.0 << 0.0;
    // Without an area the mean chord itself becomes both root and tip chord.
    QTest::newRow("chord alone") << 30.f << 0.f << 4.f << 0.f << true << 4.0 << 4.0 << 0.0;
    // A centre of gravity that is not a number does not prevent the wing; its quarter chord then
    // lies at 0.
    QTest::newRow("NaN centre of gravity") << 30.f << 150.f << 5.f << fNaN << true << 5.0 << 5.0 << 0.0;
    QTest::newRow("no span") << 0.f << 150.f << 5.f << 0.f << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("negative span") << -30.f << 150.f << 5.f << 0.f << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("infinite span") << fInf << 150.f << 5.f << 0.f << false << 0.0 << 0.0 << 0.0;
    QTest::newRow("NaN span") << fNaN << 150.f << 5.f << 0.f << false << 0.0 << 0.0 << 0.0;
    // An area of NaN and a chord of minus infinity are both unusable, so a valid span alone gives
    // no wing.
    QTest::newRow("neither area nor chord") << 30.f << fNaN << -fInf << 0.f << false << 0.0 << 0.0 << 0.0;
}

void TestAircraftDrawing::wingFromSpanAreaAndMeanChord()
{
    QFETCH(float, span);
    QFETCH(float, area);
    QFETCH(float, meanChord);
    QFETCH(float, xcg);
    QFETCH(bool, drawn);
    QFETCH(double, rootChord);
    QFETCH(double, tipChord);
    QFETCH(double, quarterChord);
    CAircraftModel model;
    model.wingSpan.SetValue(span);
    model.wingArea.SetValue(area);
    model.wingMeanChord.SetValue(meanChord);
    model.xCG.SetValue(xcg);
    const std::optional<AircraftWing> wing = AircraftWingOf(model);
    QCOMPARE(wing.has_value(), drawn);
    // The comparison above has already settled whether there should be a wing; the checks below
    // dereference it and need one.
    if (!wing)
        return;
    QVERIFY(std::abs(wing->rHalfSpan - span * kFoot / 2) < 1e-6);
    // The tolerance is 2 mm, since some mean chords, such as 5.185185, are rounded before the
    // taper is worked out from them. For the half taper the root is expected at 6.667 ft, or 2.032
    // m.
    QVERIFY2(
        std::abs(wing->rRootChord - rootChord * kFoot) < 2e-3, qPrintable(QString::number(wing->rRootChord)));
    QVERIFY2(
        std::abs(wing->rTipChord - tipChord * kFoot) < 2e-3, qPrintable(QString::number(wing->rTipChord)));
    // Not converted from feet: xCG is stored in metres, and the value 2 comes back as 2.
    QCOMPARE(wing->rQuarterChordX, quarterChord);
}

void TestAircraftDrawing::pointTexts_data()
{
    // The indices hold for the two engines of TwoEngines; with another number of engines all
    // points after them would shift.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("text");
    // Engines first, then the nose, right and left wheels, then the three
    // centres of gravity.
    QTest::newRow("engine 1") << 0 << int(UnitSystem::AsStored) << "Engine 1: x 1.5, y -3, z 0.2 m";
    // The stored metres divided by 0.3048: 3.048 gives 10, 0.6096 gives 2 and -0.3048 gives -1.
    QTest::newRow("engine 2 in feet") << 1 << int(UnitSystem::Imperial) << "Engine 2: x 10, y 2, z -1 ft";
    QTest::newRow("nose wheel") << 2 << int(UnitSystem::SI) << "Nose wheel: x 0, y 0, z 0 m";
    QTest::newRow("right wheel") << 3 << int(UnitSystem::AsStored) << "Right main wheel: x 0, y 0, z 0 m";
    QTest::newRow("left wheel") << 4 << int(UnitSystem::AsStored) << "Left main wheel: x 0, y 0, z 0 m";
    QTest::newRow("centre of gravity") << 5 << int(UnitSystem::AsStored) << "xCG: 1.5 m";
    QTest::newRow("at Mach 0") << 6 << int(UnitSystem::AsStored) << "xCG at Mach 0: 0 m";
    QTest::newRow("at Mach 2") << 7 << int(UnitSystem::Imperial) << "xCG at Mach 2: 0 ft";
}

void TestAircraftDrawing::pointTexts()
{
    QFETCH(int, index);
    QFETCH(int, system);
    QFETCH(QString, text);
    CAircraftModel model;
    TwoEngines(model);
    const std::vector<AircraftPoint> points = AircraftPointsOf(model);
    // Two engines, three wheels and three centres of gravity make eight. A failed QCOMPARE leaves
    // the function, so the indexing below, up to 7, stays within the vector.
    QCOMPARE(points.size(), std::size_t(8));
    UnitChoice units;
    units.system = static_cast<UnitSystem>(system);
    QCOMPARE(AircraftPointText(points[static_cast<std::size_t>(index)], units), text);
}

// The title block holds the drawing, and nothing of it spills onto the
// blocks below; the PDF's first page reads what it assumes.
void TestAircraftDrawing::reportFirstPageShowsTheAircraft()
{
    CAircraftModel model;
    TwoEngines(model);
    CModelReport report(model, QStringLiteral("twin.slm"));
    // An A4 page at about 96 dots per inch: 3780 dots per metre make 794 pixels 210 mm and 1123
    // pixels 297 mm. The resolution is set before Layout, which takes the image as its device.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.setDotsPerMeterX(3780);
    page.setDotsPerMeterY(3780);
    // A new QImage has uninitialised pixels; without the fill, leftovers could be taken for engine
    // pixels.
    page.fill(Qt::white);
    report.Layout(page);
    QVERIFY(report.GetPageCount() > 0);
    {
        // The inner block ends the painter before the pixels are read back.
        QPainter painter(&page);
        report.PaintPage(painter, 0);
    }
    const QRectF title = report.GetBlocks().front().rect;
    // Counted so that the search cannot pass emptily: a page without any engine pixel would
    // satisfy the check inside the loop.
    int nEngine = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) != kEngine)
                continue;
            ++nEngine;
            QVERIFY2(title.contains(QPointF(x, y)), qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        }
    }
    QVERIFY(nEngine > 0);

    // A missing pdftotext fails the test instead of skipping it.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(), "pdftotext is needed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPdf = dir.filePath(QStringLiteral("twin.pdf"));
    // The export answers with a text that is empty on success; comparing with an empty QString
    // shows the message when it fails.
    QCOMPARE(ExportReportPdf(report, strPdf,
                 QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                     QPageLayout::Millimeter)),
        QString());
    QProcess process;
    // The options -f 1 and -l 1 limit the output to the first page, and the final dash sends it to
    // standard output.
    process.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), strPdf,
            QStringLiteral("-") });
    // False when the program could not be started as well as when it takes longer than a minute.
    QVERIFY(process.waitForFinished(60000));
    // Line breaks and runs of spaces become single spaces, so the sentence is found even where the
    // page wraps it.
    const QString strText = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    QVERIFY2(strText.contains(QStringLiteral("x forward, y right, z down, in the table's column order")),
        qPrintable(strText));
}

// Painting text needs the fonts of a GUI application, which this macro sets up before the tests
// run.
QTEST_MAIN(TestAircraftDrawing)
#include "tst_aircraftdrawing.moc"
