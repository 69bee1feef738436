#include "aircraftview.h"

#include "aircraftdrawing.h"
#include "aircraftmodel.h"
#include "mainframe.h"
#include "shownunits.h"
#include "skyloomdoc.h"

#include <QHelpEvent>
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
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&CShownUnits::Instance(), &CShownUnits::changed, this, &CAircraftView::Refresh);
}

CAircraftView::~CAircraftView() = default;

QSize CAircraftView::sizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 60, fontMetrics().height() * 24);
}

CSkyloomDoc* CAircraftView::GetActiveDocument() const
{
    return dynamic_cast<CSkyloomDoc*>(m_pMainFrame->GetActiveDocument());
}

void CAircraftView::OnActiveDocumentChanged()
{
    disconnect(m_documentConnection);
    if (CSkyloomDoc* pDoc = GetActiveDocument()) {
        // Every step of the history and the start and end of comparing,
        // drawn once a burst of changes is over.
        m_documentConnection = connect(pDoc->GetCmdUINotifier(), &CCmdUINotifier::changed, this,
            &CAircraftView::Refresh, Qt::QueuedConnection);
    }
    Refresh();
}

void CAircraftView::Refresh()
{
    // The drawing copies what it needs, so a document closed later leaves
    // nothing behind to read.
    m_pDrawing.reset();
    if (const CSkyloomDoc* pDoc = GetActiveDocument()) {
        m_pDrawing = std::make_unique<CAircraftDrawing>(
            *pDoc->m_pModel, pDoc->GetOtherModel(), CShownUnits::Instance().Get(), pDoc->GetOtherName());
        LayoutDrawing();
    }
    setAccessibleDescription(m_pDrawing ? m_pDrawing->GetCaption() : tr("No model is open."));
    update();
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
        pEvent->ignore();
        return true;
    }
    QString strTip = AircraftPointText(*pPoint, CShownUnits::Instance().Get());
    if (const CSkyloomDoc* pDoc = GetActiveDocument(); bOther && pDoc)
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
    CSkyloomDoc* pDoc = GetActiveDocument();
    const AircraftPoint* pPoint = m_pDrawing ? m_pDrawing->PointAt(pEvent->position()) : nullptr;
    if (pEvent->button() != Qt::LeftButton || !pDoc || !pPoint) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    // Read before the views are told: telling them may draw this view again.
    const MemberId member = pPoint->member;
    pDoc->UpdateAllViews(nullptr, { UpdateHint::ShowMemberSection, member });
    pDoc->UpdateAllViews(nullptr, { UpdateHint::ValueChanged, member });
}

CAircraftPane::CAircraftPane(CMainFrame* pMainFrame)
    : QDockWidget(tr("Aircraft View"), pMainFrame)
    , m_pView(new CAircraftView(pMainFrame, this))
{
    setObjectName(QStringLiteral("aircraftpane"));
    setWidget(m_pView);
}

CAircraftPane::~CAircraftPane() = default;
