#pragma once

#include "gridstyle.h"

#include <QTableView>

class QHeaderView;

class CDialog;
class CGXGridData;
class CGXCellDelegate;

// A spreadsheet grid: row 0 holds the column headers, column 0 the row
// headers, and both are cells like any other (the corner (0, 0) included).
// Headers default to the letters A, B, ..., Z, AA, ... and the numbers 1, 2, ...
// The user moves with the mouse, the arrows and Tab, types into a cell, and
// copies or pastes tab-separated text. As in a spreadsheet, a cell entered by
// typing is left with the arrows, one entered with F2 or a double-click keeps
// them for its caret; Escape in a cell reverts it. Enter, and Escape outside
// a cell, go to the dialog.
class CGXGridWnd : public QTableView
{
    Q_OBJECT

public:
    explicit CGXGridWnd(QWidget* pParent = nullptr);
    ~CGXGridWnd() override;

    // Takes the place of control nID of a running dialog.
    bool SubclassDlgItem(int nID, CDialog* pParent);
    // Creates the cells and default headers. Throws std::logic_error when
    // GXInit has not run.
    void Initialize();
    bool IsInitialized() const { return m_pData != nullptr; }

    // Data rows and columns, headers not counted; added or removed at the end.
    bool SetRowCount(int nRows);
    bool SetColCount(int nCols);
    int GetRowCount() const;
    int GetColCount() const;

    bool SetStyleRange(const CGXRange& range, const CGXStyle& style);
    bool SetValueRange(const CGXRange& range, const QString& text);
    CGXStyle GetStyleRowCol(int nRow, int nCol) const;
    // The text a cell shows; a header without a value of its own gives its default.
    QString GetValueRowCol(int nRow, int nCol) const;
    // Whether the user changed the data cell (typed, pasted or cleared it)
    // since the program last set its value.
    bool IsModifiedRowCol(int nRow, int nCol) const;
    // What Delete puts in the selected cells; empty unless set.
    void SetClearedValue(const QString& text) { m_strClearedValue = text; }

    // Data cells only (row and column from 1).
    bool SetCurrentCell(int nRow, int nCol);
    bool GetCurrentCell(int& nRow, int& nCol) const;
    // Stores an edit still open in the current cell; false if there was none.
    bool TransferCurrentCell();

    // The selected cells (or the current one) as tab-separated lines: a
    // cell's exact text where it has one and the user left it alone.
    void Copy();
    // Clipboard text from the selection's top-left cell on (else the current
    // cell, else A1); one value fills every selected cell. What does not fit
    // in the grid is left out, and the user is told so.
    void Paste();
    QString CopyText() const;
    void PasteText(const QString& text);

    // "A" for column 1, "Z" for 26, "AA" for 27.
    static QString GetColName(int nCol);

    // The selected data cells, or the current one; empty when neither.
    QModelIndexList SelectedCells() const;

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize HeaderSectionSize(QHeaderView* pHeader, const QString& text) const;
    void ClearSelectedCells();
    friend class CGXCellDelegate;

    CGXGridData* m_pData = nullptr;
    CGXCellDelegate* m_pDelegate = nullptr;
    QString m_strClearedValue;
    // Set while a key the grid got is handed to the open cell editor.
    bool m_bForwardingKey = false;
};
