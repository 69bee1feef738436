/*
 * Turns a model's engine, wheel and centre-of-gravity positions and its wing into three views at
 * one scale, optionally with a second model laid over them. The constructor takes the points and
 * wings from the models once. Layout must run next: it fixes the scale, view rectangles, legend
 * and caption for one rectangle and font, and Map, PointAt and Paint only read what it left. A
 * scale of 0 means that the views have no room: PointAt then finds nothing and Paint writes the
 * caption alone.
 */
#include "aircraftdrawing.h"

#include "aircraftmodel.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The free functions here have no tr() of their own, so they look up their texts under the class's
// name.
QString Tr(const char* pszText)
{
    return QCoreApplication::translate("CAircraftDrawing", pszText);
}

// The factor from a member's stored unit to SI: metres for positions and lengths, square metres
// for the wing area.
double ToMetres(MemberId member)
{
    return GetUnitDef(GetStoredUnit(member)).toSi;
}

bool IsCg(MemberId member)
{
    return member == MemberId::xCG || member == MemberId::xCGAtMach0 || member == MemberId::xCGAtMach2;
}

// Reads x, y and z from columns 0 to 2 of one row. The stored numbers are kept beside the metres,
// so that AircraftPointText converts straight from the stored unit and PaintView compares two
// models without conversion rounding.
AircraftPoint TablePoint(const CTableParam& table, MemberId member, AircraftPoint::Kind kind, int nRow)
{
    AircraftPoint point;
    point.kind = kind;
    point.member = member;
    point.nRow = nRow;
    const double rToMetres = ToMetres(member);
    for (int column = 0; column < 3; ++column)
        point.stored[static_cast<std::size_t>(column)] = table.GetCell(column, nRow);
    point.x = point.stored[0] * rToMetres;
    point.y = point.stored[1] * rToMetres;
    point.z = point.stored[2] * rToMetres;
    // One coordinate that is not finite drops the whole point: Layout names it in the caption, and
    // PointAt and PaintView pass over it.
    point.bFinite = std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
    return point;
}

const QColor kEngineColor(200, 40, 40);
const QColor kWheelColor(30, 90, 200);

// The largest of 1, 2 or 5 times a power of ten not above rMost; rMost itself when it is no positive number.
double RoundLength(double rMost)
{
    // Written as a negation so that NaN is caught too; the logarithm below needs a positive,
    // finite number.
    if (!(rMost > 0) || !std::isfinite(rMost))
        return rMost;
    // For 37 the power is 10: 50 is too long, 20 fits and is returned. For 0.7 the power is 0.1
    // and the result 0.5.
    const double rPower = std::pow(10.0, std::floor(std::log10(rMost)));
    for (double rStep : { 5.0, 2.0, 1.0 }) {
        if (rStep * rPower <= rMost)
            return rStep * rPower;
    }
    // Reached only when rounding leaves the power itself slightly above rMost.
    return rPower;
}

bool SameWing(const std::optional<AircraftWing>& a, const std::optional<AircraftWing>& b)
{
    // Two missing wings are alike; one missing wing is a difference.
    if (!a || !b)
        return a.has_value() == b.has_value();
    return a->rHalfSpan == b->rHalfSpan && a->rRootChord == b->rRootChord && a->rTipChord == b->rTipChord
        && a->rQuarterChordX == b->rQuarterChordX;
}

} // namespace

// The order matters to PointAt, which keeps the earlier of two points at equal distance: engines
// before wheels before centres of gravity, the same precedence that PaintView gives them by
// painting engines last.
std::vector<AircraftPoint> AircraftPointsOf(const CAircraftModel& model)
{
    // The max() keeps a negative dimension from turning into a huge unsigned size.
    std::vector<AircraftPoint> points;
    // The engines, the three wheels and the three centres of gravity.
    points.reserve(static_cast<std::size_t>(std::max(0, model.enginePositions.GetDimension(1))) + 6);
    for (int row = 0; row < model.enginePositions.GetDimension(1); ++row)
        points.push_back(
            TablePoint(model.enginePositions, MemberId::enginePositions, AircraftPoint::Engine, row));
    points.push_back(TablePoint(model.fwdWheelPos, MemberId::fwdWheelPos, AircraftPoint::Wheel, 0));
    points.push_back(TablePoint(model.rgtWheelPos, MemberId::rgtWheelPos, AircraftPoint::Wheel, 0));
    points.push_back(TablePoint(model.lftWheelPos, MemberId::lftWheelPos, AircraftPoint::Wheel, 0));
    // These members hold a single x, so y and z keep their defaults and x alone decides whether
    // the point is finite.
    for (MemberId member : { MemberId::xCG, MemberId::xCGAtMach0, MemberId::xCGAtMach2 }) {
        AircraftPoint point;
        point.kind = AircraftPoint::Cg;
        point.member = member;
        point.stored[0] = static_cast<const CFloatParam&>(model.GetMember(member)).GetValue();
        point.x = point.stored[0] * ToMetres(member);
        point.bFinite = std::isfinite(point.x);
        points.push_back(point);
    }
    return points;
}

QString AircraftPointName(const AircraftPoint& point)
{
    switch (point.member) {
    case MemberId::enginePositions:
        // Rows count from 0 and engines from 1: row 0 is Engine 1.
        return Tr("Engine %1").arg(point.nRow + 1);
    case MemberId::fwdWheelPos:
        return Tr("Nose wheel");
    case MemberId::rgtWheelPos:
        return Tr("Right main wheel");
    case MemberId::lftWheelPos:
        return Tr("Left main wheel");
    case MemberId::xCGAtMach0:
        return Tr("xCG at Mach 0");
    case MemberId::xCGAtMach2:
        return Tr("xCG at Mach 2");
    default:
        return Tr("xCG");
    }
}

QString AircraftPointText(const AircraftPoint& point, UnitChoice units)
{
    const UnitConversion conversion(GetStoredUnit(point.member), GetShownUnit(point.member, units));
    const QString strUnit = QString::fromUtf8(GetUnitDef(conversion.GetShownUnit()).symbol);
    const auto text
        = [&](std::size_t index) { return QString::fromStdString(conversion.Text(point.stored[index])); };
    if (IsCg(point.member))
        return Tr("%1: %2 %3").arg(AircraftPointName(point), text(0), strUnit);
    // The arg() with several arguments fills all places in one pass, so a percent sign inside a
    // name is not taken for another place.
    return Tr("%1: x %2, y %3, z %4 %5").arg(AircraftPointName(point), text(0), text(1), text(2), strUnit);
}

// Estimates a straight wing. The span must be positive and finite, and area or mean chord must
// give a chord, otherwise there is no wing. The area sets the average chord and the mean chord
// only the taper; with just one of the two usable the wing is rectangular.
std::optional<AircraftWing> AircraftWingOf(const CAircraftModel& model)
{
    const double rSpan = model.wingSpan.GetValue() * ToMetres(MemberId::wingSpan);
    const double rArea = model.wingArea.GetValue() * ToMetres(MemberId::wingArea);
    const double rMeanChord = model.wingMeanChord.GetValue() * ToMetres(MemberId::wingMeanChord);
    if (!(rSpan > 0) || !std::isfinite(rSpan))
        return std::nullopt;
    // Area over span is the average chord: 20 m² over 10 m gives 2 m. 0 marks an unusable area,
    // and the quotient is tested again below because a tiny span can make it overflow.
    const double rAreaChord = rArea > 0 && std::isfinite(rArea) ? rArea / rSpan : 0;
    const bool bMeanChord = rMeanChord > 0 && std::isfinite(rMeanChord);
    double rChord = rAreaChord;
    double rTaper = 1;
    if (rAreaChord > 0 && std::isfinite(rAreaChord) && bMeanChord) {
        // A tapered wing's mean chord is 4/3 (1 + t + t²) / (1 + t)² times
        // its area over its span, from 1 untapered to 4/3 pointed: the taper
        // t follows, one root of a quadratic whose roots are t and 1/t.
        const double r = rMeanChord / rAreaChord;
        // No straight taper gives a ratio outside this range; the wing then stays rectangular with
        // the chord from its area.
        if (r >= 1 && r <= 4.0 / 3.0) {
            const double a = r - 4.0 / 3.0;
            const double b = 2 * r - 4.0 / 3.0;
            // Picks the root not above 1, so the tip is never wider than the root. For r = 28/27,
            // a is -8/27, b is 20/27 and the square root 12/27, so t = (20 - 12) / 16 = 0.5. At r
            // = 4/3 a is 0, which would divide by zero, and the wing is pointed. The max() catches
            // rounding below zero near r = 1.
            rTaper = a == 0 ? 0 : (b - std::sqrt(std::max(0.0, b * b - 4 * a * a))) / (-2 * a);
        }
    } else if (!(rAreaChord > 0) || !std::isfinite(rAreaChord)) {
        if (!bMeanChord)
            return std::nullopt;
        rChord = rMeanChord;
    }
    AircraftWing wing;
    wing.rHalfSpan = rSpan / 2;
    // Keeps the average of root and tip at rChord: for 2 m and a taper of 0.5 the root is 2.67 m
    // and the tip 1.33 m.
    wing.rRootChord = 2 * rChord / (1 + rTaper);
    wing.rTipChord = rTaper * wing.rRootChord;
    const double rCg = model.xCG.GetValue() * ToMetres(MemberId::xCG);
    // Without a finite xCG the quarter chord goes to the origin, so the wing can still be drawn.
    wing.rQuarterChordX = std::isfinite(rCg) ? rCg : 0;
    return wing;
}

CAircraftDrawing::CAircraftDrawing(
    const CAircraftModel& model, const CAircraftModel* pOther, UnitChoice units, const QString& strOtherName)
    : m_points(AircraftPointsOf(model))
    , m_wing(AircraftWingOf(model))
    , m_units(units)
    , m_strOtherName(strOtherName)
{
    // Without a second model both stay empty, and the later code tests for that instead of keeping
    // a flag.
    if (pOther) {
        m_otherPoints = AircraftPointsOf(*pOther);
        m_otherWing = AircraftWingOf(*pOther);
    }
}

// Has to run again when the rectangle, font or device changes. The steps build on each other: the
// extents come first, the caption's wrapped height limits the legend, the legend's top limits the
// views, and the scale bar needs the final scale.
void CAircraftDrawing::Layout(const QRectF& rect, const QFont& font, const QPaintDevice* pDevice)
{
    m_font = font;
    // Text is measured for the device it will be painted on, since the resolution changes the size
    // of the same font.
    const QFontMetricsF metrics = pDevice ? QFontMetricsF(font, pDevice) : QFontMetricsF(font);
    m_rLineHeight = metrics.height();
    m_rSymbol = std::max<qreal>(2, m_rLineHeight * 0.3);

    // The space drawn: every point, both wings and the origin.
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    double minZ = 0;
    double maxZ = 0;
    const auto take = [&](double x, double y, double z) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    };
    QStringList left;
    for (const auto* pPoints : { &m_points, &m_otherPoints }) {
        for (const AircraftPoint& point : *pPoints) {
            if (point.bFinite)
                take(point.x, point.y, point.z);
            else if (pPoints == &m_points)
                left.append(AircraftPointName(point));
            else
                left.append(Tr("%1 of %2").arg(AircraftPointName(point), m_strOtherName));
        }
    }
    for (const auto* pWing : { &m_wing, &m_otherWing }) {
        if (!*pWing)
            continue;
        const AircraftWing& wing = **pWing;
        // x points forward, so the leading edge lies a quarter chord ahead of the quarter-chord
        // line and the trailing edge three quarters behind: a 4 m root with its quarter chord at x
        // 10 reaches from 11 to 7.
        take(wing.rQuarterChordX + wing.rRootChord / 4, -wing.rHalfSpan, 0);
        take(wing.rQuarterChordX - 3 * wing.rRootChord / 4, wing.rHalfSpan, 0);
        take(wing.rQuarterChordX + wing.rTipChord / 4, 0, 0);
        take(wing.rQuarterChordX - 3 * wing.rTipChord / 4, 0, 0);
    }
    // Every axis at least a quarter of the longest, so that a flat side
    // view still has room for its symbols, and a margin around.
    double rLongest = std::max({ maxX - minX, maxY - minY, maxZ - minZ });
    // With everything at the origin the extent is 0; taking 1 m instead keeps the scales below
    // from dividing by zero.
    if (!(rLongest > 0) || !std::isfinite(rLongest))
        rLongest = 1;
    const auto widen = [rLongest](double& lo, double& hi) {
        // With a longest axis of 20 m and a z extent of 1 m, 4 m are missing. Each end moves out
        // by 2 m for that and 1 m as margin, which makes 7 m.
        const double rMissing = std::max(0.0, rLongest / 4 - (hi - lo));
        lo -= rMissing / 2 + rLongest * 0.05;
        hi += rMissing / 2 + rLongest * 0.05;
    };
    widen(minX, maxX);
    widen(minY, maxY);
    widen(minZ, maxZ);
    // Map measures from these edges. The front view runs y backwards and so needs the largest y
    // too.
    m_rMinX = minX;
    m_rMinY = minY;
    m_rMaxY = maxY;
    m_rMinZ = minZ;
    const double rX = maxX - minX;
    const double rY = maxY - minY;
    const double rZ = maxZ - minZ;

    m_strCaption = Tr("Assumed: x forward, y right, z down, in the table's column order; the wing straight "
                      "and tapered from span, area and mean chord, its quarter chord at xCG and z 0.");
    if (!m_wing)
        m_strCaption += QLatin1Char(' ') + Tr("No wing: its span, area and mean chord give none.");
    if (!left.isEmpty())
        m_strCaption
            += QLatin1Char(' ') + Tr("Not drawn, not finite: %1.").arg(left.join(QStringLiteral(", ")));

    const qreal rWidth = rect.width();
    // The height of 1e9 leaves the width as the only limit, so the result is the full height of
    // the wrapped text.
    const qreal rCaptionHeight
        = metrics.boundingRect(QRectF(0, 0, std::max<qreal>(rWidth, 1), 1e9), Qt::TextWordWrap, m_strCaption)
              .height();
    m_captionRect = QRectF(rect.left(), rect.bottom() - rCaptionHeight, rWidth, rCaptionHeight);

    // What each mark is, in as many lines as it takes, the scale bar last.
    const qreal rLegendLine = m_rLineHeight * 1.4;
    m_legend = { { AircraftPoint::Engine, false, Tr("Engine"), {} },
        { AircraftPoint::Wheel, false, Tr("Wheel"), {} },
        { AircraftPoint::Cg, false, Tr("Centre of gravity"), {} } };
    if (!m_otherPoints.empty())
        m_legend.push_back({ AircraftPoint::Engine, true, m_strOtherName, {} });
    qreal x = 0;
    int nLine = 0;
    // Places are relative to m_legendRect, so moving that rectangle later carries the entries
    // along. An entry that would pass the right edge starts a new line, unless it is the first on
    // its line; PaintLegend shortens one that is too wide.
    for (LegendEntry& entry : m_legend) {
        const qreal rEntry = 3 * m_rSymbol + metrics.horizontalAdvance(entry.strText);
        if (x > 0 && x + rEntry > rWidth) {
            x = 0;
            ++nLine;
        }
        entry.place = QPointF(x + m_rSymbol, (nLine + 0.5) * rLegendLine);
        x += rEntry + m_rLineHeight;
    }
    // The bar's real length depends on the scale, which is not known yet, so room is kept for its
    // upper limit and a sample label.
    if (x + rWidth / 5 + metrics.horizontalAdvance(QStringLiteral("5000 ft")) + m_rSymbol > rWidth)
        ++nLine;
    m_rScaleBarLine = (nLine + 0.5) * rLegendLine;
    const qreal rLegendHeight = (nLine + 1) * rLegendLine;
    m_legendRect = QRectF(
        rect.left(), m_captionRect.top() - rLegendHeight - m_rLineHeight * 0.2, rWidth, rLegendHeight);

    // Three views at one scale: the side view above the top view, sharing
    // the x axis, the front view beside the side view, sharing z; or all
    // three in a row or a column, whichever draws them largest.
    const qreal rPad = m_rSymbol + 2;
    const qreal rTitle = m_rLineHeight * 1.2;
    const qreal rGap = m_rLineHeight * 0.6;
    const qreal rHeight = m_legendRect.top() - rect.top();
    enum Arrangement { Grid, Row, Column };
    // Each scale is the smaller of what width and height allow after gaps, titles and two pads per
    // view. Side, front and top views side by side need 2 rX + rY of width; stacked they need 2 rZ
    // + rY of height. The entries must stand in the order of Arrangement, because the index of the
    // largest is cast to it; on a tie the first wins.
    const double scales[] = {
        std::min(
            (rWidth - rGap - 4 * rPad) / (rX + rY), (rHeight - 2 * rTitle - rGap - 4 * rPad) / (rZ + rY)),
        std::min(
            (rWidth - 2 * rGap - 6 * rPad) / (2 * rX + rY), (rHeight - rTitle - 2 * rPad) / std::max(rY, rZ)),
        std::min((rWidth - 2 * rPad) / std::max(rX, rY),
            (rHeight - 3 * rTitle - 2 * rGap - 6 * rPad) / (2 * rZ + rY)),
    };
    const auto arrangement = static_cast<Arrangement>(
        std::max_element(std::begin(scales), std::end(scales)) - std::begin(scales));
    // A rectangle too small for the text gives negative scales, which become 0. So does a scale
    // that would draw the longest extent less than one unit long.
    m_rScale = std::max(scales[arrangement], 0.0);
    if (!std::isfinite(m_rScale) || m_rScale * rLongest < 1)
        m_rScale = 0;
    const auto size = [this, rPad](double a, double b) {
        return QSizeF(a * m_rScale + 2 * rPad, b * m_rScale + 2 * rPad);
    };
    const QSizeF side = size(rX, rZ);
    const QSizeF front = size(rY, rZ);
    const QSizeF top = size(rX, rY);
    // Cleared before the early return, so that a Layout without room leaves no rectangles from an
    // earlier one.
    m_views = {};
    m_titles = {};
    m_rScaleBar = 0;
    m_strScaleBar.clear();
    if (m_rScale == 0)
        return;
    const auto besides = [&](const QRectF& left, const QSizeF& next) {
        return QRectF(QPointF(left.right() + rGap, left.top()), next);
    };
    const auto below = [&](const QRectF& above, const QSizeF& next) {
        return QRectF(QPointF(above.left(), above.bottom() + rGap + rTitle), next);
    };
    // The side view is placed first, shifted so that the arrangement is centred, and the others
    // hang from its edges.
    switch (arrangement) {
    case Grid: {
        const qreal rUsed = side.width() + front.width() + rGap;
        m_views[Side] = QRectF(QPointF(rect.left() + (rWidth - rUsed) / 2, rect.top() + rTitle), side);
        m_views[Front] = besides(m_views[Side], front);
        m_views[Top] = below(m_views[Side], top);
        break;
    }
    case Row: {
        const qreal rUsed = side.width() + front.width() + top.width() + 2 * rGap;
        m_views[Side] = QRectF(QPointF(rect.left() + (rWidth - rUsed) / 2, rect.top() + rTitle), side);
        m_views[Front] = besides(m_views[Side], front);
        m_views[Top] = besides(m_views[Front], top);
        break;
    }
    case Column: {
        const qreal rUsed = std::max(side.width(), front.width());
        m_views[Side] = QRectF(QPointF(rect.left() + (rWidth - rUsed) / 2, rect.top() + rTitle), side);
        m_views[Top] = below(m_views[Side], top);
        m_views[Front] = below(m_views[Top], front);
        break;
    }
    }
    // The scale bar, a round length in the shown length unit at most a fifth of the width long.
    const UnitDef& def = GetUnitDef(GetShownUnit(MemberId::enginePositions, m_units));
    // A fifth of the width over the scale is metres, and toSi takes that to the shown unit. In
    // metres, a width of 600 at a scale of 10 allows 12 m, which is rounded to 10 m, a bar 100
    // long.
    const double rLength = RoundLength(rWidth / 5 / m_rScale / def.toSi);
    m_rScaleBar = rLength * def.toSi * m_rScale;
    if (!(m_rScaleBar > 0) || !std::isfinite(m_rScaleBar))
        m_rScaleBar = 0;
    m_strScaleBar = Tr("%1 %2").arg(QString::number(rLength, 'g', 6), QString::fromUtf8(def.symbol));

    // The legend and the caption right below the views.
    qreal rBottom = rect.top();
    for (const QRectF& view : m_views)
        rBottom = std::max(rBottom, view.bottom());
    // Until here both rectangles sit at the bottom of rect, and there they stay when no view fits.
    // Now they close up to the lowest view.
    m_legendRect.moveTop(rBottom + rGap / 2);
    m_captionRect.moveTop(m_legendRect.bottom() + rGap / 2);
    for (const Projection projection : { Top, Side, Front }) {
        const QRectF& view = m_views[projection];
        m_titles[projection] = QRectF(view.left(), view.top() - rTitle, view.width(), rTitle);
    }
}

// Takes metres to a position in one view, inside its padding. A view left empty by a Layout
// without room gives its corner for every point.
QPointF CAircraftDrawing::Map(Projection projection, double x, double y, double z) const
{
    const QRectF& view = m_views[projection];
    const qreal rPad = m_rSymbol + 2;
    if (view.isEmpty())
        return view.topLeft();
    const QPointF origin = view.topLeft() + QPointF(rPad, rPad);
    switch (projection) {
    case Top:
        return origin + QPointF((x - m_rMinX) * m_rScale, (y - m_rMinY) * m_rScale);
    case Side:
        return origin + QPointF((x - m_rMinX) * m_rScale, (z - m_rMinZ) * m_rScale);
    case Front:
        // y is mirrored, so that larger y lies further left, as the right side does when the
        // aircraft is seen from ahead.
        return origin + QPointF((m_rMaxY - y) * m_rScale, (z - m_rMinZ) * m_rScale);
    }
    return origin;
}

// Returns the nearest point whose symbol lies within reach in one of the three views, or nullptr.
// The result points into this drawing's own lists, so it must not outlive the drawing.
const AircraftPoint* CAircraftDrawing::PointAt(const QPointF& pos, bool* pbOther) const
{
    if (m_rScale == 0)
        return nullptr;
    const qreal rReach = m_rSymbol + 2;
    const AircraftPoint* pNearest = nullptr;
    qreal rNearest = std::numeric_limits<qreal>::max();
    for (const auto* pPoints : { &m_points, &m_otherPoints }) {
        for (const AircraftPoint& point : *pPoints) {
            if (!point.bFinite)
                continue;
            for (const Projection projection : { Top, Side, Front }) {
                const QPointF delta = Place(point, projection) - pos;
                const qreal rDistance = std::hypot(delta.x(), delta.y());
                if (rDistance <= rReach && rDistance < rNearest) {
                    rNearest = rDistance;
                    pNearest = &point;
                }
            }
        }
        // Ours win wherever one is within reach.
        if (pNearest)
            break;
    }
    // The address tells which list the point came from. Without a hit the flag is set to false;
    // callers that don't care may pass nullptr.
    if (pbOther)
        *pbOther = pNearest && !m_otherPoints.empty() && pNearest >= m_otherPoints.data()
            && pNearest < m_otherPoints.data() + m_otherPoints.size();
    return pNearest;
}

void CAircraftDrawing::Paint(QPainter& painter, const QPalette& palette) const
{
    // Gives the caller back its own font, pen, brush and render hints afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_font);
    if (m_rScale > 0) {
        for (const Projection projection : { Top, Side, Front })
            PaintView(painter, palette, projection);
        PaintLegend(painter, palette);
    }
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(m_captionRect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_strCaption);
    painter.restore();
}

void CAircraftDrawing::PaintView(QPainter& painter, const QPalette& palette, Projection projection) const
{
    // Indexed by projection, so the titles must stand in the order of its values. The macro only
    // marks them for translation; Tr() looks them up when painting.
    static const char* const kTitles[] = { QT_TRANSLATE_NOOP("CAircraftDrawing", "Top: x \u2192, y \u2193"),
        QT_TRANSLATE_NOOP("CAircraftDrawing", "Side: x \u2192, z \u2193"),
        QT_TRANSLATE_NOOP("CAircraftDrawing", "Front: y \u2190, z \u2193") };
    const QRectF& view = m_views[projection];
    const QColor text = palette.color(QPalette::Text);
    QColor faint = text;
    faint.setAlphaF(0.35);
    painter.setPen(text);
    const QFontMetricsF metrics(m_font, painter.device());
    painter.drawText(m_titles[projection], Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(Tr(kTitles[projection]), Qt::ElideRight, m_titles[projection].width()));
    // A pen of width 0 is one device pixel wide whatever the painter's scaling.
    painter.setPen(QPen(faint, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(view);
    // An inner save, so that the clip ends with this view and doesn't cut off the next view's
    // title.
    painter.save();
    painter.setClipRect(view);

    // The axes through the origin.
    painter.setPen(QPen(faint, 0, Qt::DashLine));
    const QPointF origin = Map(projection, 0, 0, 0);
    painter.drawLine(QPointF(view.left(), origin.y()), QPointF(view.right(), origin.y()));
    painter.drawLine(QPointF(origin.x(), view.top()), QPointF(origin.x(), view.bottom()));

    const auto paintWing = [&](const AircraftWing& wing, bool bOther) {
        const double q = wing.rQuarterChordX;
        const double h = wing.rHalfSpan;
        QColor fill = text;
        fill.setAlphaF(0.12);
        painter.setBrush(bOther ? QBrush(Qt::NoBrush) : QBrush(fill));
        painter.setPen(QPen(text, 0, bOther ? Qt::DashLine : Qt::SolidLine));
        // From above the six corners run round the outline: root and tip leading edge, tip and
        // root trailing edge, then the other tip. Lying flat at z 0, the wing is only a line in
        // the other two views: its root chord from the side, its span from the front.
        if (projection == Top) {
            const QPolygonF outline { Map(Top, q + wing.rRootChord / 4, 0, 0),
                Map(Top, q + wing.rTipChord / 4, h, 0), Map(Top, q - 3 * wing.rTipChord / 4, h, 0),
                Map(Top, q - 3 * wing.rRootChord / 4, 0, 0), Map(Top, q - 3 * wing.rTipChord / 4, -h, 0),
                Map(Top, q + wing.rTipChord / 4, -h, 0) };
            painter.drawPolygon(outline);
        } else if (projection == Side) {
            painter.drawLine(
                Map(Side, q - 3 * wing.rRootChord / 4, 0, 0), Map(Side, q + wing.rRootChord / 4, 0, 0));
        } else {
            painter.drawLine(Map(Front, 0, -h, 0), Map(Front, 0, h, 0));
        }
    };
    if (m_wing)
        paintWing(*m_wing, false);
    // An equal wing is left out, as its dashes would only run over the solid outline.
    if (m_otherWing && !SameWing(m_wing, m_otherWing))
        paintWing(*m_otherWing, true);

    // The other model's points, hollow, joined to ours where they moved.
    for (const AircraftPoint& other : m_otherPoints) {
        if (!other.bFinite)
            continue;
        // The row tells the engines apart. An engine that only the other model has finds no
        // partner and gets its hollow symbol without a joining line.
        const auto ours = std::find_if(m_points.begin(), m_points.end(), [&](const AircraftPoint& point) {
            return point.member == other.member && point.nRow == other.nRow;
        });
        if (ours != m_points.end() && ours->bFinite && ours->stored != other.stored) {
            painter.setPen(QPen(text, 0, Qt::DotLine));
            painter.drawLine(Place(*ours, projection), Place(other, projection));
        }
        PaintSymbol(painter, palette, other, Place(other, projection), true);
    }
    // Engines over wheels over the centres of gravity, which often share a place.
    for (const auto kind : { AircraftPoint::Cg, AircraftPoint::Wheel, AircraftPoint::Engine }) {
        for (const AircraftPoint& point : m_points) {
            if (point.bFinite && point.kind == kind)
                PaintSymbol(painter, palette, point, Place(point, projection), false);
        }
    }
    painter.restore();
}

void CAircraftDrawing::PaintSymbol(QPainter& painter, const QPalette& palette, const AircraftPoint& point,
    const QPointF& centre, bool bHollow) const
{
    // The centres of gravity at Mach 0 and Mach 2 are drawn smaller, to set them apart from xCG.
    const qreal r
        = point.kind == AircraftPoint::Cg && point.member != MemberId::xCG ? m_rSymbol * 0.7 : m_rSymbol;
    const QColor color = point.kind == AircraftPoint::Engine ? kEngineColor
        : point.kind == AircraftPoint::Wheel                 ? kWheelColor
                                                             : palette.color(QPalette::Text);
    painter.setPen(QPen(color, std::max<qreal>(1, m_rSymbol * 0.35)));
    // Hollow symbols are filled with the background colour, so the lines beneath don't show
    // through.
    painter.setBrush(bHollow ? QBrush(palette.color(QPalette::Base)) : QBrush(color));
    const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    switch (point.kind) {
    case AircraftPoint::Engine:
        painter.drawEllipse(box);
        break;
    case AircraftPoint::Wheel:
        painter.drawRect(box);
        break;
    case AircraftPoint::Cg:
        // A centre-of-gravity mark: a circle quartered.
        painter.setBrush(palette.color(QPalette::Base));
        painter.drawEllipse(box);
        if (!bHollow) {
            // Angles run counter-clockwise from the right, so these are the upper right and lower
            // left quarters. Each arc is joined to the centre and closed into a wedge.
            QPainterPath quarters(centre);
            quarters.arcTo(box, 0, 90);
            quarters.closeSubpath();
            quarters.moveTo(centre);
            quarters.arcTo(box, 180, 90);
            quarters.closeSubpath();
            painter.fillPath(quarters, color);
        }
        break;
    }
}

void CAircraftDrawing::PaintLegend(QPainter& painter, const QPalette& palette) const
{
    const QColor text = palette.color(QPalette::Text);
    const QFontMetricsF metrics(m_font, painter.device());
    const QPointF origin = m_legendRect.topLeft();
    for (const LegendEntry& entry : m_legend) {
        // A stand-alone point that carries only what PaintSymbol reads, kind and member. Naming
        // xCG gives the centre-of-gravity mark its full size.
        AircraftPoint point;
        point.kind = entry.kind;
        point.member = entry.kind == AircraftPoint::Cg ? MemberId::xCG : MemberId::enginePositions;
        const QPointF centre = origin + entry.place;
        PaintSymbol(painter, palette, point, centre, entry.bHollow);
        // Set again for each entry, because PaintSymbol leaves its own pen behind.
        painter.setPen(text);
        const QRectF textRect(centre.x() + 2 * m_rSymbol, centre.y() - m_rLineHeight,
            m_legendRect.right() - centre.x() - 2 * m_rSymbol, 2 * m_rLineHeight);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(entry.strText, Qt::ElideRight, textRect.width()));
    }

    const qreal rBar = m_rScaleBar;
    const qreal rLabel = metrics.horizontalAdvance(m_strScaleBar);
    // The bar is left out when it has no length or when bar, gap and label together are wider than
    // the legend.
    if (rBar == 0 || rBar + rLabel + m_rSymbol > m_legendRect.width())
        return;
    const qreal y = origin.y() + m_rScaleBarLine;
    const qreal rRight = m_legendRect.right();
    // Bar and label are set against the right edge, the label outermost, on the line that Layout
    // kept for them.
    const qreal rBarLeft = rRight - rLabel - m_rSymbol - rBar;
    painter.setPen(QPen(text, std::max<qreal>(1, m_rSymbol * 0.3)));
    painter.drawLine(QPointF(rBarLeft, y), QPointF(rBarLeft + rBar, y));
    for (qreal x : { rBarLeft, rBarLeft + rBar })
        painter.drawLine(QPointF(x, y - m_rSymbol), QPointF(x, y + m_rSymbol));
    painter.drawText(QRectF(rRight - rLabel, y - m_rLineHeight, rLabel, 2 * m_rLineHeight),
        Qt::AlignRight | Qt::AlignVCenter, m_strScaleBar);
}

// Draws one model in a single call, with the painter's own font and device for measuring. The
// fixed black on white makes the result independent of the application's colours, such as a dark
// theme.
void PaintAircraftDrawing(
    QPainter& painter, const QRectF& rect, const CAircraftModel& model, UnitChoice units)
{
    CAircraftDrawing drawing(model, nullptr, units);
    drawing.Layout(rect, painter.font(), painter.device());
    QPalette palette;
    for (const auto role : { QPalette::Text, QPalette::WindowText })
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    drawing.Paint(painter, palette);
}
