/*
 * Keeps private copies of a table and an optional second one and paints them as a plot, and pairs
 * such a plot with a text in a tip window. The setters store their input and call update(), so the
 * painting comes later from the event loop and reads only the members. The tip is one reusable
 * window: ShowTip fills it, places it and starts its timer. While it is up it filters the whole
 * application's events to learn when to hide, and hideEvent takes the filter off and stops the
 * timer.
 */
#include "tableplotwnd.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

CTablePlotWnd::CTablePlotWnd(QWidget* pParent)
    : QWidget(pParent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

CTablePlotWnd::~CTablePlotWnd() = default;

void CTablePlotWnd::CopyTable(const CTableParam& from, CTableParam& to)
{
    // The size has to be set before the cells are written. Dimension 0 counts columns and
    // dimension 1 rows, and cells are addressed column first.
    to.Resize(from.GetDimension(0), from.GetDimension(1));
    for (int r = 0; r < from.GetDimension(1); ++r) {
        for (int c = 0; c < from.GetDimension(0); ++c)
            to.SetCell(c, r, from.GetCell(c, r));
    }
}

void CTablePlotWnd::SetTable(const CTableParam& table)
{
    CopyTable(table, m_table);
    update();
}

void CTablePlotWnd::SetOtherTable(const CTableParam* pOther)
{
    // emplace() drops any earlier copy and starts from an empty table, so the caller's table need
    // not outlive the call.
    if (pOther)
        CopyTable(*pOther, m_other.emplace());
    else
        m_other.reset();
    update();
}

void CTablePlotWnd::SetOptions(const TablePlotOptions& options)
{
    m_options = options;
    update();
}

void CTablePlotWnd::SetByColumns(bool bByColumns)
{
    m_options.bByColumns = bByColumns;
    update();
}

std::vector<TablePlotSeries> CTablePlotWnd::GetSeries() const
{
    return TablePlotSeriesOf(m_table, m_options.bByColumns);
}

std::vector<TablePlotSeries> CTablePlotWnd::GetOtherSeries() const
{
    return m_other ? TablePlotSeriesOf(*m_other, m_options.bByColumns) : std::vector<TablePlotSeries>();
}

QSize CTablePlotWnd::sizeHint() const
{
    // Sizes count in font heights, so the plot grows with its labels: a height of 16 gives a hint
    // of 320 by 208.
    const int u = fontMetrics().height();
    return { 20 * u, 13 * u };
}

QSize CTablePlotWnd::minimumSizeHint() const
{
    const int u = fontMetrics().height();
    return { 10 * u, 7 * u };
}

void CTablePlotWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTablePlot(painter, QRectF(rect()), m_table, m_other ? &*m_other : nullptr, m_options, palette());
}

CTablePlotTip::CTablePlotTip(QWidget* pParent)
    : QFrame(pParent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    , m_pText(new QLabel(this))
    , m_pPlot(new CTablePlotWnd(this))
    , m_pHideTimer(new QTimer(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    // The plot in the tip's own colours, so a dark tip gets a dark plot.
    QPalette plotColours = palette();
    plotColours.setColor(QPalette::Base, plotColours.color(QPalette::ToolTipBase));
    plotColours.setColor(QPalette::Text, plotColours.color(QPalette::ToolTipText));
    m_pPlot->setPalette(plotColours);
    // Taking the activation would send another window a WindowDeactivate, on which eventFilter
    // hides the tip.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Plain text keeps a "<" in the text from being read as markup.
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(true);
    m_pText->setForegroundRole(QPalette::ToolTipText);
    const int u = fontMetrics().height();
    m_pPlot->setFixedSize(18 * u, 11 * u);
    m_pText->setMaximumWidth(m_pPlot->width());
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(u / 3, u / 4, u / 3, u / 3);
    pLayout->setSpacing(u / 4);
    pLayout->addWidget(m_pText);
    pLayout->addWidget(m_pPlot);
    m_pHideTimer->setSingleShot(true);
    connect(m_pHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

CTablePlotTip::~CTablePlotTip()
{
    // A tip destroyed while shown no longer reaches this class's hideEvent, so the filter is taken
    // off here too.
    qApp->removeEventFilter(this);
}

void CTablePlotTip::ShowTip(const QPoint& globalPos, const QRect& globalPlace, const QString& strText,
    const CTableParam* pTable, const CTableParam* pOther, const TablePlotOptions& options)
{
    // One tip at a time, as with the plain ones.
    QToolTip::hideText();
    m_place = globalPlace;
    m_pText->setText(strText);
    // SetTable takes a reference, so an empty table stands in for none and replaces the cells of
    // the previous tip.
    static const CTableParam none;
    m_pPlot->SetTable(pTable ? *pTable : none);
    m_pPlot->SetOtherTable(pTable ? pOther : nullptr);
    m_pPlot->SetOptions(options);
    // Has to come before adjustSize: a hidden plot takes no room in the layout.
    m_pPlot->setVisible(pTable != nullptr);
    adjustSize();

    // Below and right of the pointer, kept on its screen.
    QRect frame(globalPos + QPoint(2, 16), size());
    if (const QScreen* pScreen = QGuiApplication::screenAt(globalPos)) {
        const QRect screen = pScreen->availableGeometry();
        if (frame.right() > screen.right())
            frame.moveRight(screen.right());
        // Flipped above the pointer rather than pushed up, which could put the tip under the
        // pointer.
        if (frame.bottom() > screen.bottom())
            frame.moveBottom(globalPos.y() - 4);
        // Left and top are checked last, so a tip larger than the screen keeps its upper left
        // corner in view.
        if (frame.left() < screen.left())
            frame.moveLeft(screen.left());
        if (frame.top() < screen.top())
            frame.moveTop(screen.top());
    }
    move(frame.topLeft());
    if (!isVisible())
        qApp->installEventFilter(this);
    show();
    raise();
    // Longer texts stay longer: 100 characters give 14 seconds. Starting a running timer begins
    // the wait anew.
    m_pHideTimer->start(10000 + 40 * static_cast<int>(strText.size()));
}

QString CTablePlotTip::GetText() const
{
    return m_pText->text();
}

void CTablePlotTip::hideEvent(QHideEvent* pEvent)
{
    qApp->removeEventFilter(this);
    m_pHideTimer->stop();
    QFrame::hideEvent(pEvent);
}

bool CTablePlotTip::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Events of every object in the application pass here. They are only watched: the base returns
    // false, so a click that hides the tip still does its work.
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::MouseMove: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (!m_place.contains(pMouse->globalPosition().toPoint()))
            hide();
        break;
    }
    case QEvent::Leave:
        // A move out of the window may bring no move event.
        if (!m_place.contains(QCursor::pos()))
            hide();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(pWatched, pEvent);
}
