#pragma once

#include <QStyledItemDelegate>

// Paints a list's or a tree's cells as the style does, but lays a cell's
// line of text out once: the style lays it out three times (to place it, to
// see whether it must be cut short and to draw it), which is most of what
// filling a list costs. Cells with an icon, a check box, wrapped or several
// lines, and every cell under a style other than Fusion, are left to the
// style.
class CItemTextDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Whether the cell's text is laid out here rather than by the style; the
    // option as initStyleOption fills it.
    static bool LaysOutText(const QStyleOptionViewItem& option, const QStyle* pStyle);
};
