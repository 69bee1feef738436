/*
 * Presents a QTreeWidget as a flat table addressed by row and column numbers. Rows are top-level
 * items, and a row's texts, alignments and datum live in its item, so no separate table has to be
 * kept in step. The header item holds each column's alignment, which new rows copy; columns
 * therefore have to exist before rows are inserted. Cell accessors check their indexes and answer
 * a bad one with false, null or an empty value, while insertions clamp the position. Painting goes
 * to the item delegate.
 */
#include "listctrl.h"

#include "itemtextdelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace {

constexpr int kItemDataRole = Qt::UserRole;

} // namespace

CListCtrl::CListCtrl(QWidget* pParent)
    : QTreeWidget(pParent)
{
    // A QTreeWidget starts with one column of its own; left there, it would count as a real column
    // and be pushed along by the first InsertColumn.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view take one row's height for all rows instead of measuring each, so a row must
    // not need more height than the others.
    setUniformRowHeights(true);
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new CItemTextDelegate(this));
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(false);
    // With fixed sections, a column's number is also its place on screen.
    header()->setSectionsMovable(false);
}

CListCtrl::~CListCtrl() = default;

Qt::Alignment CListCtrl::ColumnAlignment(int nCol) const
{
    // The header item is the only record of a column's alignment.
    return Qt::Alignment::fromInt(headerItem()->textAlignment(nCol)) | Qt::AlignVCenter;
}

int CListCtrl::InsertColumn(int nCol, const QString& strHeading, int nFormat, int nWidth)
{
    const int nCount = columnCount();
    nCol = std::clamp(nCol, 0, nCount);
    // Widths belong to positions, not to texts, so they are read before the count changes and
    // handed on one place to the right.
    std::vector<int> widths;
    widths.reserve(static_cast<std::size_t>(nCount));
    for (int c = 0; c < nCount; ++c)
        widths.push_back(columnWidth(c));
    setColumnCount(nCount + 1);
    for (int c = nCol; c < nCount; ++c)
        setColumnWidth(c + 1, widths[static_cast<std::size_t>(c)]);

    // Texts right of the new column move one place on; a row's datum stays with the row.
    auto shift = [nCol, nCount](QTreeWidgetItem* pItem) {
        // Runs from the right so that no text is overwritten before it is copied. With 3 columns
        // and nCol 1, column 3 takes 2's text, column 2 takes 1's, and column 1 is then blanked.
        // Appending skips the loop.
        for (int c = nCount; c > nCol; --c) {
            pItem->setText(c, pItem->text(c - 1));
            pItem->setTextAlignment(c, Qt::Alignment::fromInt(pItem->textAlignment(c - 1)));
        }
        pItem->setText(nCol, QString());
    };
    shift(headerItem());
    for (int i = 0; i < topLevelItemCount(); ++i)
        shift(topLevelItem(i));

    Qt::Alignment alignment = Qt::AlignLeft;
    if (nFormat == LVCFMT_RIGHT)
        alignment = Qt::AlignRight;
    else if (nFormat == LVCFMT_CENTER)
        alignment = Qt::AlignHCenter;
    // Set only after the shift, which blanks this column in the header as well.
    headerItem()->setText(nCol, strHeading);
    headerItem()->setTextAlignment(nCol, alignment | Qt::AlignVCenter);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(nCol, alignment | Qt::AlignVCenter);
    if (nWidth >= 0)
        setColumnWidth(nCol, nWidth);
    return nCol;
}

QString CListCtrl::GetColumnHeading(int nCol) const
{
    return nCol >= 0 && nCol < columnCount() ? headerItem()->text(nCol) : QString();
}

int CListCtrl::InsertItem(int nItem, const QString& strItem)
{
    if (columnCount() == 0)
        return -1;
    nItem = std::clamp(nItem, 0, topLevelItemCount());
    auto* pItem = new QTreeWidgetItem;
    // The item is filled before it joins the tree, so the view sees one insertion and no change
    // per cell.
    for (int c = 0; c < columnCount(); ++c)
        pItem->setTextAlignment(c, ColumnAlignment(c));
    pItem->setText(0, strItem);
    insertTopLevelItem(nItem, pItem);
    return nItem;
}

bool CListCtrl::DeleteAllItems()
{
    // Deletes the row items but keeps the columns. Data set with SetItemData are only pointers
    // here, so whatever they point to is left alone.
    clear();
    return true;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const QString& strText)
{
    QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem || nSubItem < 0 || nSubItem >= columnCount())
        return false;
    // Qt reports every new text as a change, the same one too, and the
    // views then lay out and paint the row again.
    if (pItem->text(nSubItem) != strText)
        pItem->setText(nSubItem, strText);
    return true;
}

QString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    const QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem || nSubItem < 0 || nSubItem >= columnCount())
        return QString();
    return pItem->text(nSubItem);
}

bool CListCtrl::SetItemData(int nItem, void* pData)
{
    QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem)
        return false;
    // Kept under column 0 in a role of its own, which InsertColumn does not shift.
    pItem->setData(0, kItemDataRole, QVariant::fromValue(pData));
    return true;
}

void* CListCtrl::GetItemData(int nItem) const
{
    const QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem)
        return nullptr;
    // Null also comes back for a row whose datum was never set, so it does not prove that the row
    // is missing.
    return pItem->data(0, kItemDataRole).value<void*>();
}

int CListCtrl::SubItemHitTest(const QPoint& point, int* pnSubItem) const
{
    const QModelIndex index = indexAt(point);
    if (pnSubItem)
        *pnSubItem = index.isValid() ? index.column() : -1;
    return index.isValid() ? index.row() : -1;
}

QRect CListCtrl::GetSubItemRect(int nItem, int nSubItem) const
{
    QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem || nSubItem < 0 || nSubItem >= columnCount())
        return {};
    return visualRect(indexFromItem(pItem, nSubItem));
}

int CListCtrl::GetSelectionMark() const
{
    // Asks the selection model: an item learns of a new selection only after
    // the view's own selectionChanged has run.
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void CListCtrl::SetSelectionMark(int nItem)
{
    QTreeWidgetItem* pItem = topLevelItem(nItem);
    if (!pItem) {
        // The current item stays as it was, but GetSelectionMark then gives −1 because that item
        // is no longer selected.
        clearSelection();
        return;
    }
    setCurrentItem(pItem, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CListCtrl::viewportEvent(QEvent* pEvent)
{
    if (pEvent->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(pEvent);
    const auto* pHelp = static_cast<QHelpEvent*>(pEvent);
    const QModelIndex index = indexAt(pHelp->pos());
    const QString strText = index.data(Qt::DisplayRole).toString();
    // The cell's full size hint is compared with the width it has on screen. The rectangle given
    // to the tip makes it vanish once the pointer leaves the cell.
    if (index.isValid() && sizeHintForIndex(index).width() > visualRect(index).width())
        QToolTip::showText(pHelp->globalPos(), strText, viewport(), visualRect(index));
    else
        QToolTip::hideText();
    return true;
}

void CListCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->matches(QKeySequence::Copy)) {
        // The base class would copy the current cell's text itself; ignoring the event lets it
        // travel on to the parent widget.
        pEvent->ignore();
        return;
    }
    QTreeWidget::keyPressEvent(pEvent);
}
