/*
 * Draws the active document's model in three projections and lets the mouse or the keyboard pick a
 * point in them. Refresh builds a new CAircraftDrawing from the document; painting, hit tests and
 * tool tips then read that drawing until the next Refresh. A picked point leads through its member
 * to ShowRow, which asks the document to show it. The keyboard's place is an index into the
 * drawing's points, so Refresh has to test it again against each new drawing.
 */
#include "aircraftview.h"

#include "aircraftdrawing.h"
#include "aircraftmodel.h"
#include "mainframe.h"
#include "shownunits.h"
#include "skyloomdoc.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Room around the drawing, in the widget's pixels.
constexpr int kMargin = 6;

} // namespace

CAircraftView::CAircraftView(CMainFrame* pMainFrame, QWidget* pParent)
    : QWidget(pParent)
    , m_pMainFrame(pMainFrame)
{
    setObjectName(QStringLiteral("aircraftview"));
    setAccessibleName(tr("Aircraft view"));
    // Without tracking, Qt sends moves only while a button is held, and the cursor would not
    // change over a point.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent must go on filling the whole widget, since Qt no longer clears it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&CShownUnits::Instance(), &CShownUnits::changed, this, &CAircraftView::Refresh);
}

CAircraftView::~CAircraftView() = default;

QSize CAircraftView::sizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 24);
}

void CAircraftView::Refresh()
{
    // The drawing copies what it needs, so a document closed later leaves
    // nothing behind to read.
    m_pDrawing.reset();
    if (const CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument()) {
        m_pDrawing = std::make_unique<CAircraftDrawing>(
            *pDoc->m_pModel, pDoc->GetOtherModel(), CShownUnits::Instance().Get(), pDoc->GetOtherName());
        // A new drawing is laid out at once, as no resize need come before it is painted or asked
        // for a point.
        LayoutDrawing();
    }
    // The keyboard stays on its point through an edit, when the point is still there.
    const int nPoints = m_pDrawing ? static_cast<int>(m_pDrawing->GetPoints().size()) : 0;
    // With 5 points left, an index of 5 or more is dropped, and so is one whose point is no longer
    // finite. For -1 CurrentPoint gives nullptr, and the index just stays.
    if (m_nCurrent >= nPoints || (CurrentPoint() && !CurrentPoint()->bFinite))
        m_nCurrent = -1;
    Describe();
    update();
}

const AircraftPoint* CAircraftView::CurrentPoint() const
{
    if (!m_pDrawing || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_pDrawing->GetPoints().size()))
        return nullptr;
    // Points into the drawing, so it must not be kept across a Refresh.
    return &m_pDrawing->GetPoints()[static_cast<std::size_t>(m_nCurrent)];
}

void CAircraftView::Describe()
{
    QString strDescription = m_pDrawing ? m_pDrawing->GetCaption() : tr("No model is open.");
    if (const AircraftPoint* pPoint = CurrentPoint())
        strDescription = AircraftPointText(*pPoint, CShownUnits::Instance().Get()) + QStringLiteral(". ")
            + strDescription;
    setAccessibleDescription(strDescription);
}

void CAircraftView::LayoutDrawing()
{
    if (m_pDrawing)
        m_pDrawing->Layout(QRectF(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin)), font(), this);
}

void CAircraftView::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    LayoutDrawing();
}

void CAircraftView::paintEvent(QPaintEvent* /*pEvent*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (m_pDrawing) {
        m_pDrawing->Paint(painter, palette());
        if (const AircraftPoint* pPoint = CurrentPoint(); pPoint && hasFocus()) {
            // A ring around the keyboard's point in every view.
            const AircraftPoint& point = *pPoint;
            // With a font 20 pixels high the ring's radius is 11.
            const qreal rRing = fontMetrics().height() * 0.55;
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            for (auto projection : { CAircraftDrawing::Top, CAircraftDrawing::Side, CAircraftDrawing::Front })
                painter.drawEllipse(m_pDrawing->Map(projection, point.x, point.y, point.z), rRing, rRing);
        }
        return;
    }
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("No model is open."));
}

bool CAircraftView::event(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QWidget::event(pEvent);
    auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    bool bOther = false;
    const AircraftPoint* pPoint = m_pDrawing ? m_pDrawing->PointAt(pHelp->pos(), &bOther) : nullptr;
    if (!pPoint) {
        QToolTip::hideText();
        // Ignored, the request goes on to the parent widget, which may have a tip of its own.
        pEvent->ignore();
        return true;
    }
    QString strTip = AircraftPointText(*pPoint, CShownUnits::Instance().Get());
    // PointAt sets bOther for a point of the model compared with; its tip names that model too.
    if (const CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument(); bOther && pDoc)
        strTip = tr("%1 in %2").arg(strTip, pDoc->GetOtherName());
    QToolTip::showText(pHelp->globalPos(), strTip, this);
    return true;
}

void CAircraftView::mouseMoveEvent(QMouseEvent* pEvent)
{
    const bool bOnPoint = m_pDrawing && m_pDrawing->PointAt(pEvent->position());
    setCursor(bOnPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(pEvent);
}

void CAircraftView::mousePressEvent(QMouseEvent* pEvent)
{
    CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument();
    const AircraftPoint* pPoint = m_pDrawing ? m_pDrawing->PointAt(pEvent->position()) : nullptr;
    if (pEvent->button() != Qt::LeftButton || !pDoc || !pPoint) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    ShowRow(pPoint->member);
}

void CAircraftView::ShowRow(MemberId member)
{
    if (CSkyloomDoc* pDoc = m_pMainFrame->GetActiveModelDocument())
        pDoc->ShowMember(member);
}

void CAircraftView::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        StepCurrentPoint(1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        StepCurrentPoint(-1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // With no point to show, the key goes to the base class, which leaves it for the parent.
        if (const AircraftPoint* pPoint = CurrentPoint())
            ShowRow(pPoint->member);
        else
            QWidget::keyPressEvent(pEvent);
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        break;
    }
}

void CAircraftView::StepCurrentPoint(int nStep)
{
    if (!m_pDrawing)
        return;
    const std::vector<AircraftPoint>& points = m_pDrawing->GetPoints();
    const int nPoints = static_cast<int>(points.size());
    // Round the drawn points, past those not drawn.
    int nNext = m_nCurrent;
    // At most one full round: when no point is finite the loop ends with m_nCurrent unchanged, and
    // with no points at all the remainder below is never taken.
    for (int nTried = 0; nTried < nPoints; ++nTried) {
        // From -1 a step forward starts at the first point and a step back at the last. With 5
        // points, 4 and a step of 1 give 10 % 5 = 0, and 0 and a step of -1 give 4 % 5 = 4; adding
        // nPoints keeps the left side from going negative.
        nNext = nNext < 0 ? (nStep > 0 ? 0 : nPoints - 1) : (nNext + nStep + nPoints) % nPoints;
        if (points[static_cast<std::size_t>(nNext)].bFinite) {
            m_nCurrent = nNext;
            break;
        }
    }
    const AircraftPoint* pPoint = CurrentPoint();
    if (!pPoint)
        return;
    Describe();
    update();
    const AircraftPoint& point = *pPoint;
    // The mouse may be elsewhere, so the tip opens at the point's place in the top view.
    const QPointF at = m_pDrawing->Map(CAircraftDrawing::Top, point.x, point.y, point.z);
    QToolTip::showText(
        mapToGlobal(at.toPoint()), AircraftPointText(point, CShownUnits::Instance().Get()), this);
}

CAircraftPane::CAircraftPane(CMainFrame* pMainFrame)
    : QDockWidget(tr("Aircraft View"), pMainFrame)
    , m_pView(new CAircraftView(pMainFrame, this))
{
    // QMainWindow's saveState and restoreState know a dock by its object name, so a state saved
    // under another name would not find it.
    setObjectName(QStringLiteral("aircraftpane"));
    setWidget(m_pView);
}

CAircraftPane::~CAircraftPane() = default;
