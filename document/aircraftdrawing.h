#pragma once

#include "memberunits.h"
#include "modelmembers.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class CAircraftModel;
class QPainter;
class QPaintDevice;
class QPalette;

// One place of the aircraft the model gives: an engine, a wheel or a centre
// of gravity, in metres. The model does not say which column is which axis:
// they are taken as x forward, y right, z down, in the table's column order.
struct AircraftPoint
{
    enum Kind { Engine, Wheel, Cg };

    Kind kind = Engine;
    MemberId member = MemberId::enginePositions;
    // The engine's row, from 0; 0 for the others.
    int nRow = 0;
    // As stored: x, y and z, or the centre of gravity's x alone.
    std::array<float, 3> stored {};
    // In metres.
    double x = 0;
    double y = 0;
    double z = 0;
    // False when a coordinate is NaN or infinite: such a point is not drawn.
    bool bFinite = true;
};

// Every engine, the three wheels and the three centres of gravity of the model.
std::vector<AircraftPoint> AircraftPointsOf(const CAircraftModel& model);
// "Engine 2", "Nose wheel", "xCG at Mach 0".
QString AircraftPointName(const AircraftPoint& point);
// The name and the stored numbers in the shown unit: "Engine 2: x 1.5, y -3, z 0.2 m".
QString AircraftPointText(const AircraftPoint& point, UnitChoice units);

// The wing as drawn from above: a straight tapered wing whose span, area and
// mean chord are the model's, its quarter chord straight across at xCG.
struct AircraftWing
{
    // Half span, root chord and tip chord, in metres.
    double rHalfSpan = 0;
    double rRootChord = 0;
    double rTipChord = 0;
    // Where the quarter chord line crosses the x axis.
    double rQuarterChordX = 0;
};
// None when the span is not a finite number above 0, or neither the area
// nor the mean chord gives a chord.
std::optional<AircraftWing> AircraftWingOf(const CAircraftModel& model);

// The model from the top (x/y), the side (x/z) and the front (y/z), all at
// one scale, with a legend, a scale bar in the shown length unit and a
// caption that says what is assumed. A compared model's points are drawn
// hollow, joined to ours where they differ. Painted on the screen, a
// printer or a PDF alike; its mapping is public for hit tests.
class CAircraftDrawing
{
public:
    enum Projection { Top, Side, Front };

    // The models are read here once; the drawing keeps no reference to them.
    CAircraftDrawing(const CAircraftModel& model, const CAircraftModel* pOther, UnitChoice units,
        const QString& strOtherName = QString());

    // Places the three views, the legend and the caption in rect, measuring
    // text in font on the device (the screen's resolution when none).
    void Layout(const QRectF& rect, const QFont& font, const QPaintDevice* pDevice = nullptr);
    void Paint(QPainter& painter, const QPalette& palette) const;

    // Where a point in metres lands in a view; a view that did not fit is
    // an empty rectangle and every point lands at its corner.
    QPointF Map(Projection projection, double x, double y, double z) const;
    QRectF GetViewRect(Projection projection) const { return m_views[projection]; }
    // Pixels per metre; 0 when the views did not fit.
    double GetScale() const { return m_rScale; }
    QString GetCaption() const { return m_strCaption; }
    // The scale bar's label, as "5 m", and its length in pixels; 0 when it is not drawn.
    QString GetScaleBarText() const { return m_strScaleBar; }
    qreal GetScaleBarLength() const { return m_rScaleBar; }
    // The drawn point nearest pos within the symbol's reach in any view, ours
    // before the other model's; nullptr for none. pbOther tells whose it is.
    const AircraftPoint* PointAt(const QPointF& pos, bool* pbOther = nullptr) const;
    const std::vector<AircraftPoint>& GetPoints() const { return m_points; }
    const std::vector<AircraftPoint>& GetOtherPoints() const { return m_otherPoints; }

private:
    void PaintView(QPainter& painter, const QPalette& palette, Projection projection) const;
    void PaintLegend(QPainter& painter, const QPalette& palette) const;
    void PaintSymbol(QPainter& painter, const QPalette& palette, const AircraftPoint& point,
        const QPointF& centre, bool bHollow) const;
    QPointF Place(const AircraftPoint& point, Projection projection) const
    {
        return Map(projection, point.x, point.y, point.z);
    }

    std::vector<AircraftPoint> m_points;
    std::vector<AircraftPoint> m_otherPoints;
    std::optional<AircraftWing> m_wing;
    std::optional<AircraftWing> m_otherWing;
    UnitChoice m_units;
    QString m_strOtherName;
    QString m_strCaption;

    QFont m_font;
    // Half a symbol's width, in the device's pixels.
    qreal m_rSymbol = 4;
    qreal m_rLineHeight = 12;
    std::array<QRectF, 3> m_views {};
    std::array<QRectF, 3> m_titles {};
    // A mark of the legend with its text after it; placed from the legend's top left.
    struct LegendEntry
    {
        AircraftPoint::Kind kind;
        bool bHollow;
        QString strText;
        QPointF place;
    };
    std::vector<LegendEntry> m_legend;
    // The middle of the scale bar's line, from the legend's top.
    qreal m_rScaleBarLine = 0;
    qreal m_rScaleBar = 0;
    QString m_strScaleBar;
    QRectF m_legendRect;
    QRectF m_captionRect;
    double m_rScale = 0;
    // The corner of the space drawn, in metres: x and y and z at their least.
    double m_rMinX = 0;
    double m_rMinY = 0;
    double m_rMaxY = 0;
    double m_rMinZ = 0;
};

// Lays the drawing out in rect and paints it in black on white, as a report prints it.
void PaintAircraftDrawing(
    QPainter& painter, const QRectF& rect, const CAircraftModel& model, UnitChoice units);
