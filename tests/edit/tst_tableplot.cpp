// The plot of a table: the series it draws from the cells, its colours in a
// light and a dark palette, and drawing any table on an image and a PDF
// page without a fault.

#include "paramvalue.h"
#include "tableplot.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// A NaN compares unequal even to itself, so the tests look for it with std::isnan and never with
// ==.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using Values = std::vector<float>;

// Cells row after row.
void Fill(CTableParam& table, int columns, int rows, const Values& values)
{
    // The table takes its size before any cell is set. Index i runs along a row first: with 3
    // columns, i = 4 lands in column 1 of row 1. The caller must pass at least columns * rows
    // values, since the vector is read unchecked.
    table.Resize(columns, rows);
    // With no columns or no rows the body never runs, so the division by columns can't meet a
    // zero.
    for (int i = 0; i < columns * rows; ++i)
        table.SetCell(i % columns, i / columns, values[static_cast<std::size_t>(i)]);
}

QPalette DarkPalette()
{
    // Roles not set here keep the values of the default palette.
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(45, 45, 48));
    palette.setColor(QPalette::WindowText, QColor(230, 230, 230));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::Text, QColor(230, 230, 230));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    return palette;
}

// Pixels of that colour in the part of the image, give or take the
// rounding of a blend.
int CountColour(const QImage& image, const QRect& part, QColor colour)
{
    int count = 0;
    // QRect's bottom() and right() name the last row and column inside it, hence <=. The part must
    // lie within the image.
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each of red, green and blue may be off by 4, but alpha must match exactly. The sum
            // of conditions binds tighter than ?:, so a pixel adds either 1 or 0.
            count += std::abs(pixel.red() - colour.red()) <= 4
                    && std::abs(pixel.green() - colour.green()) <= 4
                    && std::abs(pixel.blue() - colour.blue()) <= 4 && pixel.alpha() == colour.alpha()
                ? 1
                : 0;
        }
    }
    return count;
}

QImage Paint(const CTableParam& table, const CTableParam* pOther, const QPalette& palette,
    const QSize& size = QSize(400, 260), const TablePlotOptions& options = {})
{
    QImage image(size, QImage::Format_ARGB32);
    // Magenta marks the pixels nothing has painted yet. Callers count what is left of it to see
    // whether the plot covered its whole rectangle.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    PaintTablePlot(painter, QRectF(QPointF(0, 0), QSizeF(size)), table, pOther, options, palette);
    return image;
}

} // namespace

// Lets a QVariant carry the type, which the addColumn and QFETCH of the cell lists rely on. The
// macro has to stand at global scope, so it follows the unnamed namespace.
Q_DECLARE_METATYPE(Values)

class TestTablePlot : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data before the slot of the same name and then calls that
    // test once for each row. A renamed pair must be renamed together, or the test loses its rows.
    void seriesAcrossRowsOrColumns_data();
    void seriesAcrossRowsOrColumns();
    void labelUnit_data();
    void labelUnit();
    void valueTicksAreRoundPlainNumbers_data();
    void valueTicksAreRoundPlainNumbers();
    void coloursStandOutInLightAndDark();
    void gapsBreakTheLine_data();
    void gapsBreakTheLine();
    void anyTablePaints_data();
    void anyTablePaints();
    void paintsOnAPage();
    void labelsKeepApart_data();
    void labelsKeepApart();
};

void TestTablePlot::seriesAcrossRowsOrColumns_data()
{
    QTest::addColumn<bool>("byColumns");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QList<double>>>("values");

    // The table is 3 columns by 2 rows: {{1, 2, 3}, {4, nan, inf}}.
    QTest::newRow("rows across the columns")
        << false << QStringList { "Row 1", "Row 2" } << QList<QList<double>> { { 1, 2, 3 }, { 4, NAN, NAN } };
    // The same cells read the other way: three series of two places, where the nan and the inf
    // become the second places of columns B and C.
    QTest::newRow("columns across the rows") << true << QStringList { "Column A", "Column B", "Column C" }
                                             << QList<QList<double>> { { 1, 4 }, { 2, NAN }, { 3, NAN } };
}

void TestTablePlot::seriesAcrossRowsOrColumns()
{
    QFETCH(bool, byColumns);
    QFETCH(QStringList, names);
    QFETCH(QList<QList<double>>, values);

    CTableParam table;
    Fill(table, 3, 2, { 1, 2, 3, 4, kNaN, kInf });
    const std::vector<TablePlotSeries> series = TablePlotSeriesOf(table, byColumns);
    // A failed QCOMPARE leaves the test function, so checking the count first keeps the indexing
    // of names and values below in range.
    QCOMPARE(static_cast<int>(series.size()), names.size());
    for (std::size_t s = 0; s < series.size(); ++s) {
        QCOMPARE(series[s].strName, names[static_cast<int>(s)]);
        const QList<double>& expected = values[static_cast<int>(s)];
        QCOMPARE(static_cast<int>(series[s].values.size()), expected.size());
        for (std::size_t i = 0; i < series[s].values.size(); ++i) {
            // A NaN in the expected list stands for a gap. The infinity in the table must arrive
            // as NaN too, since an infinite value would fail the isnan check.
            const double want = expected[static_cast<int>(i)];
            const double got = series[s].values[i];
            // Every cell that is not a finite number is a gap.
            QVERIFY2(std::isnan(want) ? std::isnan(got) : got == want,
                qPrintable(QStringLiteral("series %1, place %2: %3").arg(s).arg(i).arg(got)));
        }
    }
    // The x axis is labelled with the grid's other headers.
    QCOMPARE(TablePlotPlaceName(0, byColumns), byColumns ? QStringLiteral("1") : QStringLiteral("A"));
    // Places count from 0. The letters A to Z cover 0 to 25, so 26 is the first two-letter name,
    // while the row numbers start at 1 and give 27.
    QCOMPARE(TablePlotPlaceName(26, byColumns), byColumns ? QStringLiteral("27") : QStringLiteral("AA"));
}

void TestTablePlot::labelUnit_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("unit");
    QTest::newRow("unit") << "Engine Positions [m]"
                          << "m";
    QTest::newRow("compound unit") << "Starter Moment [lbf * ft]"
                                   << "lbf * ft";
    // Blanks after the closing bracket must not hide the unit, although other text after it does,
    // as in "a [m] b".
    QTest::newRow("trailing blanks") << "Fwd Wheel Pos [m]  "
                                     << "m";
    QTest::newRow("none") << "cl0"
                          << "";
    QTest::newRow("a question") << "Fixed Gears ?"
                                << "";
    QTest::newRow("brackets not at the end") << "a [m] b"
                                             << "";
    // A label that ends in a bracket but never opens one yields an empty unit.
    QTest::newRow("closing bracket only") << "odd]"
                                          << "";
}

void TestTablePlot::labelUnit()
{
    QFETCH(QString, label);
    QFETCH(QString, unit);
    QCOMPARE(LabelUnit(label), unit);
}

// Every series reads against the plot's background, in either palette, and
// neighbouring series differ from each other.
void TestTablePlot::coloursStandOutInLightAndDark()
{
    for (const QPalette& palette : { QPalette(Qt::white), DarkPalette() }) {
        // Lightness runs from 0 to 255. The dark base (30, 30, 32) has 31, so a series colour
        // there needs at least 111; on a white base of 255 it may have at most 175.
        const int nBase = palette.color(QPalette::Base).lightness();
        for (int s = 0; s < 8; ++s) {
            const QColor colour = TablePlotColor(palette, s);
            QVERIFY2(std::abs(colour.lightness() - nBase) >= 80,
                qPrintable(QStringLiteral("series %1 on base lightness %2").arg(s).arg(nBase)));
            // Hue is an angle, so the shorter way round counts: 350 and 20 differ by 330 as
            // numbers but by 30 on the circle, which just passes. The last round asks for the
            // colour of index 8 as well.
            const int nHueStep = std::abs(colour.hslHue() - TablePlotColor(palette, s + 1).hslHue());
            QVERIFY(std::min(nHueStep, 360 - nHueStep) >= 30);
        }
    }
    // The hues start from the palette's own highlight.
    QPalette green;
    green.setColor(QPalette::Highlight, QColor(0, 160, 0));
    // Just the hue is compared, which leaves the lightness free to follow the background.
    QCOMPARE(TablePlotColor(green, 0).hslHue(), QColor(0, 160, 0).hslHue());
}

void TestTablePlot::gapsBreakTheLine_data()
{
    QTest::addColumn<Values>("cells");
    QTest::addColumn<bool>("drawnInTheMiddle");
    QTest::newRow("joined") << Values { 1, 2, 3 } << true;
    QTest::newRow("nan between") << Values { 1, kNaN, 3 } << false;
    QTest::newRow("infinity between") << Values { 1, kInf, 3 } << false;
}

// A one-row table of three columns: the middle place is drawn only when it
// holds a number, and no line bridges a gap.
void TestTablePlot::gapsBreakTheLine()
{
    QFETCH(Values, cells);
    QFETCH(bool, drawnInTheMiddle);

    CTableParam table;
    // The three cells make one series with three places, and the second is the one that changes
    // between the data rows.
    Fill(table, 3, 1, cells);
    const QPalette palette(Qt::white);
    const QImage image = Paint(table, nullptr, palette);
    // Two line heights of the default font are cut off at the bottom to keep the legend out of the
    // count.
    const QColor colour = TablePlotColor(palette, 0);
    // Above the legend, whose sample line is in the series' colour too.
    const int nPlotBottom = image.height() - 2 * QFontMetrics(QFont()).height();
    // The left third must show the series' colour. Otherwise an empty middle would also pass for a
    // plot that drew no series at all.
    QVERIFY(CountColour(image, QRect(0, 0, image.width() / 3, nPlotBottom), colour) > 0);
    // In the image 400 pixels wide this band covers x from 180 to 219. A line from the first place
    // to the third would have to cross it.
    const QRect middle(image.width() * 45 / 100, 0, image.width() / 10, nPlotBottom);
    QCOMPARE(CountColour(image, middle, colour) > 0, drawnInTheMiddle);
    QCOMPARE(CountColour(image, image.rect(), Qt::magenta), 0);
}

void TestTablePlot::anyTablePaints_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<Values>("cells");
    QTest::addColumn<bool>("withOther");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("pointsDrawn");

    const QSize normal(400, 260);
    QTest::newRow("no cells") << 0 << 0 << Values {} << false << normal << false;
    QTest::newRow("nothing finite") << 2 << 2 << Values { kNaN, kInf, -kInf, kNaN } << false << normal
                                    << false;
    // Equal cells leave a value range of zero width, which the axis must cope with. The round
    // brackets matter: Values(3, 2.5f) is three copies, while braces would list two values.
    QTest::newRow("flat") << 3 << 1 << Values(3, 2.5f) << false << normal << true;
    QTest::newRow("flat zero") << 3 << 1 << Values(3, 0.0f) << false << normal << true;
    QTest::newRow("one cell") << 1 << 1 << Values { -7 } << false << normal << true;
    // The difference between the two extremes is about 6.8e38, which overflows a float but fits in
    // a double. The third cell is the smallest positive float.
    QTest::newRow("whole float range")
        << 3 << 1 << Values { -FLT_MAX, FLT_MAX, FLT_TRUE_MIN } << false << normal << true;
    // These are three neighbouring floats, about 1.2e-7 apart, so no float lies between them for a
    // tick or a point.
    QTest::newRow("steps below float precision")
        << 3 << 1 << Values { 1.0f, 1.0000001f, 1.0000002f } << false << normal << true;
    QTest::newRow("many columns") << 60 << 1 << Values(60, 1.0f) << false << normal << true;
    QTest::newRow("with another shape") << 3 << 2 << Values { 1, 2, 3, 4, 5, 6 } << true << normal << true;
    // Here no point is expected, but the 12 by 9 rectangle must still be filled.
    QTest::newRow("too small for a plot") << 3 << 1 << Values { 1, 2, 3 } << false << QSize(12, 9) << false;
}

// Whatever the cells, the plot fills its rectangle, stays inside it, and
// shows a point for every finite value where there is room.
void TestTablePlot::anyTablePaints()
{
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(Values, cells);
    QFETCH(bool, withOther);
    QFETCH(QSize, size);
    QFETCH(bool, pointsDrawn);

    CTableParam table;
    Fill(table, columns, rows, cells);
    CTableParam other;
    // Filled for every row but handed over just when withOther is set. Its 2 columns and 4 rows
    // differ from the tested shape, and it ends in a gap.
    Fill(other, 2, 4, { 0, 1, 2, 3, 4, 5, 6, kNaN });

    for (const QPalette& palette : { QPalette(Qt::white), DarkPalette() }) {
        // Drawn inside a frame of untouched pixels.
        QImage image(size + QSize(20, 20), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        TablePlotOptions options;
        options.strXTitle = QStringLiteral("Columns");
        options.strYTitle = QStringLiteral("m");
        options.strOtherName = QStringLiteral("other.slm");
        PaintTablePlot(painter, QRectF(QPointF(10, 10), QSizeF(size)), table, withOther ? &other : nullptr,
            options, palette);
        // Ends the painting before the pixels are read.
        painter.end();

        const QRect inside(QPoint(10, 10), size);
        // No magenta inside means the whole rectangle was painted. The next check wants the frame
        // intact: for 400 by 260 the image has 117600 pixels, of which 117600 - 104000 = 13600
        // must stay magenta.
        QCOMPARE(CountColour(image, inside, Qt::magenta), 0);
        QCOMPARE(CountColour(image, image.rect(), Qt::magenta),
            image.width() * image.height() - size.width() * size.height());
        QCOMPARE(CountColour(image, inside, TablePlotColor(palette, 0)) > 0, pointsDrawn);
        // The tag is a plain char pointer; comparing it with a QByteArray compares the text and
        // not the addresses.
        if (QTest::currentDataTag() == QByteArray("with another shape")) {
            // The other table's second column has no counterpart here; its colour shows all the same.
            QVERIFY(CountColour(image, inside, TablePlotColor(palette, 1)) > 0);
        }
    }
}

// The same call draws on a page at printer resolution.
void TestTablePlot::paintsOnAPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString strPath = dir.filePath(QStringLiteral("plot.pdf"));
    CTableParam table;
    Fill(table, 3, 3, { 1, 2, 3, 2, 3, 4, kNaN, 4, 6 });
    {
        // The inner block destroys the painter first and then the writer, which completes the PDF
        // before the file is opened for reading below.
        QPdfWriter writer(strPath);
        // The resolution is set before width() and height() are read, because both are given in
        // dots at that resolution.
        writer.setResolution(600);
        QPainter painter(&writer);
        const QRectF rect(0, 0, writer.width(), writer.height() / 2.0);
        PaintTablePlot(painter, rect, table, nullptr, TablePlotOptions {}, QPalette(Qt::white));
    }
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(file.size() > 1000);
}

// The macro needs just the class declaration, so the slots defined further down run as well.
QTEST_MAIN(TestTablePlot)
void TestTablePlot::valueTicksAreRoundPlainNumbers_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QStringList>("texts"); // bottom to top
    QTest::addColumn<int>("exponent");

    // The span of 22 over maxTicks 1 gives a step of 20, and the ends move out to multiples of it.
    // That makes four texts, so maxTicks guides the step and is no upper limit on the labels.
    QTest::newRow("tens") << 39.0 << 61.0 << 1 << QStringList { "20", "40", "60", "80" } << 0;
    // Here 170 / 4 = 42.5 becomes a step of 50, and the ends widen from -60 and 110 to -100 and
    // 150.
    QTest::newRow("through zero") << -60.0 << 110.0 << 4
                                  << QStringList { "-100", "-50", "0", "50", "100", "150" } << 0;
    QTest::newRow("hundredths") << 0.005 << 0.021 << 2 << QStringList { "0", "0.01", "0.02", "0.03" } << 0;
    // Neither end is a multiple of 0.1, so the axis grows to 0.3 on both sides. Zero must read
    // "0", without a sign or decimals.
    QTest::newRow("tenths over zero")
        << -0.25 << 0.25 << 5 << QStringList { "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3" } << 0;
    QTest::newRow("thousands") << 1000.0 << 9000.0 << 4
                               << QStringList { "0", "2000", "4000", "6000", "8000", "10000" } << 0;
    // Large values move their power of ten into the exponent: the text "3" with exponent 7 stands
    // for 3e7. The tiny row does the same downwards, with "2" and -6 for 2e-6.
    QTest::newRow("millions") << 0.0 << 3e7 << 3 << QStringList { "0", "1", "2", "3" } << 7;
    QTest::newRow("tiny") << 0.0 << 2e-6 << 2 << QStringList { "0", "1", "2" } << -6;
}

void TestTablePlot::valueTicksAreRoundPlainNumbers()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, maxTicks);
    QFETCH(QStringList, texts);
    QFETCH(int, exponent);
    const TablePlotAxis axis = TablePlotValueAxis(lo, hi, maxTicks);
    QCOMPARE(axis.texts, texts);
    QCOMPARE(axis.nExponent, exponent);
    // The ticks cover the values they are for.
    QVERIFY(axis.lo <= lo && axis.hi >= hi);
}

#include "tst_tableplot.moc"

void TestTablePlot::labelsKeepApart_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<Values>("cells");
    QTest::addColumn<bool>("byColumns");

    QTest::newRow("small steps") << 3 << Values { 1e-7f, 3e-7f, -2e-7f } << false;
    QTest::newRow("long numbers") << 3 << Values { 12345.678f, 12345.679f, 12345.6785f } << false;
    QTest::newRow("negative") << 4 << Values { -1234.5f, -0.001f, -987.25f, -50.0f } << false;
    QTest::newRow("large") << 2 << Values { -3.5e9f, 7.25e9f } << false;
    QTest::newRow("whole float range") << 3 << Values { -FLT_MAX, FLT_MAX, FLT_TRUE_MIN } << false;
    QTest::newRow("many columns") << 60 << Values(60, 0.5f) << false;
    // One column of 40 cells read by columns gives a single series with 40 places along the x
    // axis.
    QTest::newRow("many rows across") << 1 << Values(40, -0.25f) << true;
    QTest::newRow("flat") << 3 << Values(3, 2.5f) << false;
    // A legend of many rows gives way to the lines.
    QTest::newRow("many series") << 2 << Values(24, 1e-5f) << false;
}

// At every size the dialog, the tip and the report draw a plot, no two
// labels touch and every one is inside the plot's rectangle.
void TestTablePlot::labelsKeepApart()
{
    QFETCH(int, columns);
    QFETCH(Values, cells);
    QFETCH(bool, byColumns);

    CTableParam table;
    // The row count follows from the cells: 24 cells in 2 columns make 12 rows, thus 12 series
    // when read by rows. The number of cells should be a multiple of columns, as a remainder is
    // dropped.
    Fill(table, columns, static_cast<int>(cells.size()) / columns, cells);
    TablePlotOptions options;
    options.bByColumns = byColumns;
    options.strXTitle = QStringLiteral("Column A\u2026");
    options.strYTitle = QStringLiteral("lbf");

    // Nothing is painted on these images; they just give the font metrics a screen and a page
    // resolution to measure for.
    QImage screen(1, 1, QImage::Format_ARGB32);
    QImage page(1, 1, QImage::Format_ARGB32);
    // A page at 300 dots per inch.
    page.setDotsPerMeterX(11811);
    // 300 dots per inch divided by 0.0254 metres per inch is about 11811 dots per metre.
    page.setDotsPerMeterY(11811);
    for (const QImage* pDevice : { &screen, &page }) {
        const QFontMetricsF metrics(QFont(), pDevice);
        // All sizes below are multiples of the line height, so both devices go through the same
        // proportions despite their different resolutions.
        const double u = metrics.height();
        // From the least the dialog's plot gets up to a wide one, the tip's
        // in between; and a size just above and below each step.
        for (double width = 9 * u; width <= 40 * u; width += 1.37 * u) {
            for (double height = 5 * u; height <= 24 * u; height += 0.91 * u) {
                // The corner is off the origin, so a layout that forgets to add the rectangle's
                // position puts labels outside and fails.
                const QRectF rect(3, 5, width, height);
                const TablePlotLayout layout = LayOutTablePlot(metrics, rect, table, nullptr, options);
                // From 12 by 9 line heights on, a plot with labels on both axes is required.
                // Smaller sizes may go without, and then whatever labels remain are still checked.
                if (width >= 12 * u && height >= 9 * u)
                    QVERIFY2(layout.bPlot && layout.valueLabels.size() >= 2 && !layout.placeLabels.empty(),
                        qPrintable(QStringLiteral("no plot in %1 x %2").arg(width).arg(height)));
                // The pointers lead into layout, which lives until the end of this round, so the
                // list is built anew for each size.
                std::vector<const TablePlotLayout::Label*> labels;
                for (const auto* pSet : { &layout.valueLabels, &layout.placeLabels }) {
                    for (const TablePlotLayout::Label& label : *pSet)
                        labels.push_back(&label);
                }
                for (const TablePlotLayout::Label* pLabel :
                    { &layout.scale, &layout.xTitle, &layout.yTitle }) {
                    // These three labels are optional, and one without text takes no part in the
                    // checks.
                    if (!pLabel->strText.isEmpty())
                        labels.push_back(pLabel);
                }
                for (std::size_t i = 0; i < labels.size(); ++i) {
                    const QRectF& a = labels[i]->rect;
                    QVERIFY2(rect.contains(a),
                        qPrintable(QStringLiteral("\"%1\" outside in %2 x %3")
                                       .arg(labels[i]->strText)
                                       .arg(width)
                                       .arg(height)));
                    // Starting at i + 1 checks each pair once and never a label against itself.
                    for (std::size_t j = i + 1; j < labels.size(); ++j) {
                        // A pixel between them at least.
                        const QRectF& b = labels[j]->rect;
                        // Each rectangle grows by half a pixel on every side, so two labels need a
                        // gap of at least 1. One ending at 20 and another starting at 20.8 on the
                        // same line grow to 20.5 and 20.3, overlap and fail.
                        QVERIFY2(
                            !a.adjusted(-0.5, -0.5, 0.5, 0.5).intersects(b.adjusted(-0.5, -0.5, 0.5, 0.5)),
                            qPrintable(QStringLiteral("\"%1\" touches \"%2\" in %3 x %4")
                                           .arg(labels[i]->strText, labels[j]->strText)
                                           .arg(width)
                                           .arg(height)));
                    }
                }
            }
        }
    }
}
