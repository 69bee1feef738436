#include "itemtextdelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include <utility>

namespace {

// Whether the style draws an item view's cell with the common code this
// delegate stands in for: Fusion does, and so does a proxy of it that
// leaves the cells alone, as the application's does.
bool DrawsCommonViewItems(const QStyle* pStyle)
{
    if (const auto* pProxy = qobject_cast<const QProxyStyle*>(pStyle))
        pStyle = pProxy->baseStyle();
    return pStyle->name() == QLatin1String("fusion");
}

// Whether the cell holds one line of text and nothing else to place beside it.
bool IsPlainText(const QStyleOptionViewItem& option)
{
    constexpr QStyleOptionViewItem::ViewItemFeatures others = QStyleOptionViewItem::WrapText
        | QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    return (option.features & QStyleOptionViewItem::HasDisplay) && !(option.features & others)
        && !(option.state & QStyle::State_Editing) && !option.text.isEmpty()
        && !option.text.contains(QChar::LineSeparator) && !option.text.contains(QLatin1Char('\n'));
}

// Lays the layout's text out as one line of the given width.
QTextLine LayOutLine(QTextLayout& layout, int nWidth)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(nWidth);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    return line;
}

} // namespace

bool CItemTextDelegate::LaysOutText(const QStyleOptionViewItem& option, const QStyle* pStyle)
{
    return IsPlainText(option) && DrawsCommonViewItems(pStyle);
}

void CItemTextDelegate::paint(
    QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* pWidget = opt.widget;
    const QStyle* pStyle = pWidget ? pWidget->style() : QApplication::style();
    if (!LaysOutText(opt, pStyle)) {
        pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, pWidget);
        return;
    }

    // The background and the selection, without the text: neither depends
    // on it when there is nothing beside the text. The focus frame goes over
    // the text, after it.
    const QString strText = std::exchange(opt.text, QString());
    opt.features &= ~QStyleOptionViewItem::HasDisplay;
    const bool bFocus = opt.state & QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_HasFocus;
    pStyle->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, pWidget);
    const int nMargin = pStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pWidget) + 1;
    const QRect textRect = pStyle->subElementRect(QStyle::SE_ItemViewItemText, &opt, pWidget)
                               .adjusted(nMargin, 0, -nMargin, 0);

    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(opt.direction);
    textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
    QTextLayout layout(strText, opt.font);
    layout.setTextOption(textOption);
    // Keeps the shaped glyphs from the layout for the drawing, which would
    // otherwise shape the text again.
    layout.setCacheEnabled(true);
    QTextLine line = LayOutLine(layout, textRect.width());
    if (line.naturalTextWidth() > textRect.width()) {
        layout.setText(QFontMetrics(opt.font).elidedText(strText, opt.textElideMode, textRect.width()));
        line = LayOutLine(layout, textRect.width());
    }
    // Placed up or down in the cell as the style places it; across, the
    // line's own alignment places it.
    const QSize size = layout.boundingRect().size().toSize();
    const int nTop = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, size, textRect).top();

    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QPalette::ColorRole role
        = opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    pPainter->save();
    pPainter->setClipRect(opt.rect);
    pPainter->setPen(opt.palette.color(group, role));
    layout.draw(pPainter, QPointF(textRect.x(), nTop));
    if (bFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.rect = pStyle->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, pWidget);
        const QPalette::ColorGroup focusGroup
            = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            focusGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        pStyle->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, pPainter, pWidget);
    }
    pPainter->restore();
}
