#pragma once

#include <QPoint>
#include <QRect>
#include <QTreeWidget>

// Alignment of a list column's header and texts.
enum ListColumnFormat : int {
    LVCFMT_LEFT = 0,
    LVCFMT_RIGHT = 1,
    LVCFMT_CENTER = 2,
};

// A report list: rows of texts under column headers, one datum per row.
// Rows and columns count from 0; column 0 holds a row's label. The list
// starts without columns; the last column keeps its width.
class CListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CListCtrl(QWidget* pParent = nullptr);
    ~CListCtrl() override;

    // Inserts a column before nCol (at the end when nCol is past it);
    // nWidth −1 keeps the default width. Returns the new column's index.
    int InsertColumn(int nCol, const QString& strHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    int GetColumnCount() const { return columnCount(); }
    QString GetColumnHeading(int nCol) const;

    // Inserts a row with its label before nItem (at the end when nItem is
    // past it). Returns the new row's index, −1 when there are no columns.
    int InsertItem(int nItem, const QString& strItem);
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteAllItems();

    bool SetItemText(int nItem, int nSubItem, const QString& strText);
    QString GetItemText(int nItem, int nSubItem) const;
    // A datum of the caller's, kept with the row and never dereferenced here.
    bool SetItemData(int nItem, void* pData);
    void* GetItemData(int nItem) const;

    // The row under a point of the viewport (where mouse events on the list
    // are reported), −1 for none; *pnSubItem gets its column.
    int SubItemHitTest(const QPoint& point, int* pnSubItem = nullptr) const;
    // The cell's rectangle in the viewport; empty for none.
    QRect GetSubItemRect(int nItem, int nSubItem) const;

    // The row the user selected last, while it is still selected; −1 for none.
    int GetSelectionMark() const;
    // Selects the row and makes it current; −1 clears the selection.
    void SetSelectionMark(int nItem);

protected:
    // A text cut short by its column shows whole as a tip under the pointer.
    bool viewportEvent(QEvent* pEvent) override;
    // As in a tree control: copying belongs to the Copy command on the route.
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    Qt::Alignment ColumnAlignment(int nCol) const;
};
